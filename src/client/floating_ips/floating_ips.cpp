/*
 * Binds each floating-IP method of Client to one constant operation description, and each method
 * only hands its params and that description to api::Call on the shared client_. A description
 * holds the operation name, the HTTP method, a path template, the bindings that carry params
 * fields into the body, a {placeholder} of the path or a query parameter, and the reply statuses
 * it expects. Ok pairs a success status with the Payload field it fills, and Listed names an error
 * status the operation expects.
 */
#include "client/floating_ips/floating_ips.hpp"

namespace qv::client::floating_ips {

namespace {

using api::Body;
using api::kAccepted;
using api::kNoContent;
using api::Listed;
using api::MakeOp;
using api::Ok;
using api::Path;
using api::Query;

constexpr auto kCreateFloatingIP = MakeOp<CreateFloatingIPParams, CreateFloatingIPCreated>(
    "CreateFloatingIP", "POST", "/floating_ips", {Body<&CreateFloatingIPParams::Body>()},
    {Ok<&CreateFloatingIPCreated::Payload>(201), Listed(400), Listed(409)});
// A delete has no payload: kAccepted and kNoContent stand for 202 and 204, and 404 and 409 are the
// expected failures.
constexpr auto kDeleteFloatingIP = MakeOp<FloatingIPParams, api::AcceptedOrNoContent>(
    "DeleteFloatingIP", "DELETE", "/floating_ips/{id}", {Path<&FloatingIPParams::ID>("id")},
    {kAccepted, kNoContent, Listed(404), Listed(409)});
constexpr auto kGetFloatingIP = MakeOp<FloatingIPParams, GetFloatingIPOK>(
    "GetFloatingIP", "GET", "/floating_ips/{id}", {Path<&FloatingIPParams::ID>("id")},
    {Ok<&GetFloatingIPOK::Payload>(200), Listed(404)});
// The only list call names no error status, so anything but 200 takes the way of unlisted
// statuses; Limit and Start go out as the query parameters limit and start.
constexpr auto kListFloatingIps = MakeOp<ListFloatingIpsParams, ListFloatingIpsOK>(
    "ListFloatingIps", "GET", "/floating_ips",
    {Query<&ListFloatingIpsParams::Limit>("limit"), Query<&ListFloatingIpsParams::Start>("start")},
    {Ok<&ListFloatingIpsOK::Payload>(200)});
// Body and path binding side by side: the PATCH body comes from Body and {id} from ID, and 400,
// 404 and 409 are the expected failures.
constexpr auto kUpdateFloatingIP = MakeOp<UpdateFloatingIPParams, UpdateFloatingIPOK>(
    "UpdateFloatingIP", "PATCH", "/floating_ips/{id}",
    {Body<&UpdateFloatingIPParams::Body>(), Path<&UpdateFloatingIPParams::ID>("id")},
    {Ok<&UpdateFloatingIPOK::Payload>(200), Listed(400), Listed(404), Listed(409)});

}  // namespace

// Every method below goes through this one APIClient, built from the context, the transport and
// the base URL.
Client::Client(sdk::context::PluginContext& context, std::shared_ptr<sdk::http::Transport> http, std::string base_url)
    : client_(context, std::move(http), std::move(base_url)) {}

using api::AcceptedOrNoContent;
using api::Call;

Result<CreateFloatingIPCreated> Client::CreateFloatingIP(CreateFloatingIPParams& p) {
  return Call(client_, kCreateFloatingIP, p);
}
Result<AcceptedOrNoContent> Client::DeleteFloatingIP(FloatingIPParams& p) {
  return Call(client_, kDeleteFloatingIP, p);
}
Result<GetFloatingIPOK> Client::GetFloatingIP(FloatingIPParams& p) { return Call(client_, kGetFloatingIP, p); }
Result<ListFloatingIpsOK> Client::ListFloatingIps(ListFloatingIpsParams& p) {
  return Call(client_, kListFloatingIps, p);
}
Result<UpdateFloatingIPOK> Client::UpdateFloatingIP(UpdateFloatingIPParams& p) {
  return Call(client_, kUpdateFloatingIP, p);
}

}  // namespace qv::client::floating_ips
