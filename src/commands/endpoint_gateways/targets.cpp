// The target listing: the services an endpoint gateway can be created for, from the
// search service, the content catalogue and the one infrastructure service.
#include "api/services/content.hpp"
#include "api/services/search.hpp"
#include "commands/common/display.hpp"
#include "commands/endpoint_gateways/endpoint_gateways.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/featureflag/featureflag.hpp"
#include "sdk/context/plugin_context.hpp"
#include "sdk/terminal/ui.hpp"
#include "support/json.hpp"

namespace qv::commands::endpoint_gateways {

namespace {

using plugin::TranslateText;

// These resource type strings match the ones TargetTemplate sets when a gateway is created.
constexpr const char* kCloudService = "provider_cloud_service";
constexpr const char* kInfrastructureService = "provider_infrastructure_service";

// The domain names of a search item: one per text host of its `dns_host` (a text or
// a list; other elements skipped), joined to `dns_domain` when there is one.
std::vector<std::string> TargetFQDNs(const api::services::Item& item) {
  std::vector<std::string> names;
  // An item without the VPE extension gets no domain names.
  if (!item.Doc.Extensions || !item.Doc.Extensions->VPEExtension) return names;
  const api::services::VPEExtension& vpe = *item.Doc.Extensions->VPEExtension;
  std::vector<std::string> hosts;
  // DNSHost is a JSON value. A single text becomes one host; in a list, each non-text element is
  // dropped.
  if (vpe.DNSHost.is_string()) {
    hosts.push_back(vpe.DNSHost.get<std::string>());
  } else if (vpe.DNSHost.is_array()) {
    for (const auto& h : vpe.DNSHost)
      if (h.is_string()) hosts.push_back(h.get<std::string>());
  }
  for (const std::string& host : hosts) {
    // Example: hosts "api" and "" with domain "example.com" give "api.example.com" and
    // "example.com". Without a domain, the hosts are used as they are.
    if (vpe.DNSDomain.empty())
      names.push_back(host);
    else
      names.push_back(host.empty() ? vpe.DNSDomain : host + "." + vpe.DNSDomain);
  }
  return names;
}

// The location field of a CRN (its sixth, colon-separated); "" when it has fewer.
std::string CRNLocation(const std::string& crn) {
  // The end of the text counts as a final colon. Example: "a:b:c:d:e:loc" has five colons, so
  // field reaches 5 at the end and "loc" is returned.
  size_t field = 0, start = 0;
  for (size_t i = 0; i <= crn.size(); ++i) {
    if (i < crn.size() && crn[i] != ':') continue;
    if (field == 5) return crn.substr(start, i - start);
    ++field;
    start = i + 1;
  }
  return "";
}

}  // namespace

// Collects cloud-service targets from search, then optionally from the catalogue, and finally the
// fixed infrastructure service. It prints them in that order.
Result<void> EndpointGateway::ListTargets(InvocationContext& ctx) {
  auto format = plugin::definitions::CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  common::PrintListCommandContext(ui_, ctx, context_, *config_,
                                  TranslateText("resources to be set as endpoint gateway target"), false, "");
  auto items = api::services::ListVPETargets(context_);
  if (!items) return Fail(common::FailedTo(TranslateText("Failed to list target resources."), items.error(), ui_));
  std::vector<ServiceTarget> targets;
  // Search items become cloud-service rows, with the item's region as the location.
  for (const api::services::Item& item : *items)
    targets.push_back({.CRN = item.CRN,
                       .Name = item.Name,
                       .ResourceType = kCloudService,
                       .FQDNs = TargetFQDNs(item),
                       .Location = item.Region});
  // Catalogue objects for the current region are added only while ENDPOINT_GATEWAY_REGISTRATION is
  // on. Their location comes from the service CRN.
  if (plugin::IsFeatureEnabled("ENDPOINT_GATEWAY_REGISTRATION")) {
    auto objects = api::services::ListVPEServiceObjects(context_.CurrentRegion().Name, context_);
    if (!objects)
      return Fail(common::FailedTo(TranslateText("Failed to list target resources from content management service."),
                                   objects.error(), ui_));
    for (const api::services::CMObject& o : *objects)
      targets.push_back({.ParentID = o.ParentID,
                         .CRN = o.Data.ServiceCRN,
                         .Name = o.Label,
                         .ResourceType = kCloudService,
                         .EndpointType = o.Data.EndpointType,
                         .FQDNs = o.Data.FQDNs,
                         .Location = CRNLocation(o.Data.ServiceCRN)});
  }
  // One fixed infrastructure service is always appended last, with only a name and a type.
  targets.push_back({.Name = "corvane-ntp-server", .ResourceType = kInfrastructureService});
  if (*format == "JSON") return WriteTargetsJSON(targets, ui_);
  for (const ServiceTarget& t : targets) PrintTargetItem(ui_, t);
  return {};
}

}  // namespace qv::commands::endpoint_gateways
