/*
 * Binds each flow-log-collector method of Client to one constant operation description and
 * forwards the call through api::Call on the shared client_. Each description names the operation,
 * its HTTP method and path template, binds params fields to the body, the {id} placeholder or
 * query parameters, and gives the reply statuses it expects, with Ok marking the status that fills
 * Payload.
 */
#include "client/flow_log_collectors/flow_log_collectors.hpp"

namespace qv::client::flow_log_collectors {

namespace {

using api::Body;
using api::kAccepted;
using api::kNoContent;
using api::Listed;
using api::MakeOp;
using api::Ok;
using api::Path;
using api::Query;

constexpr auto kCreateFlowLogCollector = MakeOp<CreateFlowLogCollectorParams, CreateFlowLogCollectorCreated>(
    "CreateFlowLogCollector", "POST", "/flow_log_collectors", {Body<&CreateFlowLogCollectorParams::Body>()},
    {Ok<&CreateFlowLogCollectorCreated::Payload>(201), Listed(400), Listed(409)});
// Unlike the floating-IP delete, 409 is not listed here, so a conflict reply takes the way of
// unlisted statuses.
constexpr auto kDeleteFlowLogCollector = MakeOp<FlowLogCollectorParams, api::AcceptedOrNoContent>(
    "DeleteFlowLogCollector", "DELETE", "/flow_log_collectors/{id}", {Path<&FlowLogCollectorParams::ID>("id")},
    {kAccepted, kNoContent, Listed(404)});
constexpr auto kGetFlowLogCollector = MakeOp<FlowLogCollectorParams, GetFlowLogCollectorOK>(
    "GetFlowLogCollector", "GET", "/flow_log_collectors/{id}", {Path<&FlowLogCollectorParams::ID>("id")},
    {Ok<&GetFlowLogCollectorOK::Payload>(200), Listed(404)});
// Five optional filters go out as query parameters; the dotted wire names resource_group.id,
// target.id and target.resource_type differ from the field names, so renaming a field leaves the
// request unchanged while renaming a string changes what the server sees.
constexpr auto kListFlowLogCollectors = MakeOp<ListFlowLogCollectorsParams, ListFlowLogCollectorsOK>(
    "ListFlowLogCollectors", "GET", "/flow_log_collectors",
    {Query<&ListFlowLogCollectorsParams::Limit>("limit"),
     Query<&ListFlowLogCollectorsParams::ResourceGroupID>("resource_group.id"),
     Query<&ListFlowLogCollectorsParams::Start>("start"), Query<&ListFlowLogCollectorsParams::TargetID>("target.id"),
     Query<&ListFlowLogCollectorsParams::TargetResourceType>("target.resource_type")},
    {Ok<&ListFlowLogCollectorsOK::Payload>(200)});
// Update expects 400 and 404 but not 409, unlike the floating-IP update.
constexpr auto kUpdateFlowLogCollector = MakeOp<UpdateFlowLogCollectorParams, UpdateFlowLogCollectorOK>(
    "UpdateFlowLogCollector", "PATCH", "/flow_log_collectors/{id}",
    {Body<&UpdateFlowLogCollectorParams::Body>(), Path<&UpdateFlowLogCollectorParams::ID>("id")},
    {Ok<&UpdateFlowLogCollectorOK::Payload>(200), Listed(400), Listed(404)});

}  // namespace

// The context, transport and base URL become the one APIClient all five operations share.
Client::Client(sdk::context::PluginContext& context, std::shared_ptr<sdk::http::Transport> http, std::string base_url)
    : client_(context, std::move(http), std::move(base_url)) {}

using api::AcceptedOrNoContent;
using api::Call;

Result<CreateFlowLogCollectorCreated> Client::CreateFlowLogCollector(CreateFlowLogCollectorParams& p) {
  return Call(client_, kCreateFlowLogCollector, p);
}
// Returns the shared api::AcceptedOrNoContent, not a result struct of this family.
Result<AcceptedOrNoContent> Client::DeleteFlowLogCollector(FlowLogCollectorParams& p) {
  return Call(client_, kDeleteFlowLogCollector, p);
}
Result<GetFlowLogCollectorOK> Client::GetFlowLogCollector(FlowLogCollectorParams& p) {
  return Call(client_, kGetFlowLogCollector, p);
}
Result<ListFlowLogCollectorsOK> Client::ListFlowLogCollectors(ListFlowLogCollectorsParams& p) {
  return Call(client_, kListFlowLogCollectors, p);
}
Result<UpdateFlowLogCollectorOK> Client::UpdateFlowLogCollector(UpdateFlowLogCollectorParams& p) {
  return Call(client_, kUpdateFlowLogCollector, p);
}

}  // namespace qv::client::flow_log_collectors
