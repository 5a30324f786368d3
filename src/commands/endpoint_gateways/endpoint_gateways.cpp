/*
 * Builds the endpoint gateway command object and the helpers its commands share. One helper
 * resolves gateway IDs from the argument or from flags, and another reads every page of the
 * reserved IPs bound to a gateway. The constructor makes one client from the plugin context and
 * takes the core config, and every command reuses both for its requests. FetchIps returns the
 * gathered list and any paging error together, so each caller decides how a failure shows.
 */
#include "commands/endpoint_gateways/endpoint_gateways.hpp"

#include <algorithm>
#include <atomic>
#include <thread>

#include "api/services/platform.hpp"
#include "client/endpoint_gateways/endpoint_gateways.hpp"
#include "commands/common/factories.hpp"
#include "commands/common/name_lookup.hpp"
#include "commands/common/pages.hpp"

namespace qv::commands::endpoint_gateways {

// The client is owned here. ui_ and context_ are only references, so both must outlive this
// object.
EndpointGateway::EndpointGateway(sdk::terminal::UI& ui, sdk::context::PluginContext& context)
    : ui_(ui),
      context_(context),
      client_(std::make_unique<client::endpoint_gateways::Client>(common::NewEndpointGatewaysClient(context))),
      config_(api::services::GetCoreConfig()) {}

// Defaulted in this source file, where the client type is complete, because the unique_ptr deleter
// needs the full type.
EndpointGateway::~EndpointGateway() = default;

// The gateway comes from the ENDPOINT_GATEWAY argument, the id flag or the n name flag. With slice
// set, several gateways can be named in one call, which delete uses.
Result<common::InputValues> EndpointGateway::GetEndpointGatewayIDs(InvocationContext& ctx, bool slice) {
  return common::ResolveInputs(ctx, context_, ui_,
                               {{.ResourceType = common::kEndpointGateway,
                                 .ArgName = "ENDPOINT_GATEWAY",
                                 .IDFlag = "id",
                                 .NameFlag = "n",
                                 .IsSlice = slice}});
}

Result<std::string> EndpointGateway::GetEndpointGatewayID(InvocationContext& ctx) {
  auto values = GetEndpointGatewayIDs(ctx, false);
  if (!values) return Fail(values.error());
  // Using front() on both levels assumes that a successful resolve yields at least one input with
  // at least one value.
  return values->front().front();
}

IpsResult EndpointGateway::FetchIps(const std::string& gateway_id) {
  IpsResult result;
  result.Error = common::ForEachPage(
      [&](const std::string& start) {
        client::endpoint_gateways::ListPrivateEndpointsParams params;
        params.EndpointGatewayID = gateway_id;
        // An empty start token asks for the first page. Later tokens are handed in by ForEachPage.
        if (!start.empty()) params.Start = start;
        return client_->ListPrivateEndpoints(params);
      },
      [&](const models::ReservedIPCollectionEndpointGatewayContext& page) { common::Append(result.List, page.Ips); });
  return result;
}

}  // namespace qv::commands::endpoint_gateways
