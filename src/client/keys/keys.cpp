/*
 * The five key operations are set down as constexpr descriptors: create, delete, get, list and
 * update on /keys and /keys/{id}. Each descriptor names its method, path, params bindings and
 * listed status codes. Each Client method is a single line that passes client_, its descriptor and
 * the caller's params to api::Call.
 */
#include "client/keys/keys.hpp"

namespace qv::client::keys {

namespace {

using api::Body;
using api::Listed;
using api::MakeOp;
using api::Ok;
using api::Path;
using api::Query;

constexpr auto kCreateKey = MakeOp<CreateKeyParams, CreateKeyCreated>(
    "CreateKey", "POST", "/keys", {Body<&CreateKeyParams::Body>()}, {Ok<&CreateKeyCreated::Payload>(201), Listed(400)});
// Both kAccepted and kNoContent are listed to fit AcceptedOrNoContent. Unlike the instance
// template delete, it lists 400 where that one lists 409.
constexpr auto kDeleteKey =
    MakeOp<KeyParams, api::AcceptedOrNoContent>("DeleteKey", "DELETE", "/keys/{id}", {Path<&KeyParams::ID>("id")},
                                                {api::kAccepted, api::kNoContent, Listed(400), Listed(404)});
constexpr auto kGetKey = MakeOp<KeyParams, GetKeyOK>("GetKey", "GET", "/keys/{id}", {Path<&KeyParams::ID>("id")},
                                                     {Ok<&GetKeyOK::Payload>(200), Listed(404)});
// Only 200 is listed, and Limit and Start are bound to the query values "limit" and "start".
constexpr auto kListKeys = MakeOp<ListKeysParams, ListKeysOK>(
    "ListKeys", "GET", "/keys", {Query<&ListKeysParams::Limit>("limit"), Query<&ListKeysParams::Start>("start")},
    {Ok<&ListKeysOK::Payload>(200)});
constexpr auto kUpdateKey = MakeOp<UpdateKeyParams, UpdateKeyOK>(
    "UpdateKey", "PATCH", "/keys/{id}", {Body<&UpdateKeyParams::Body>(), Path<&UpdateKeyParams::ID>("id")},
    {Ok<&UpdateKeyOK::Payload>(200), Listed(400), Listed(404)});

}  // namespace

Client::Client(sdk::context::PluginContext& context, std::shared_ptr<sdk::http::Transport> http, std::string base_url)
    : client_(context, std::move(http), std::move(base_url)) {}

using api::AcceptedOrNoContent;
using api::Call;

Result<CreateKeyCreated> Client::CreateKey(CreateKeyParams& p) { return Call(client_, kCreateKey, p); }
Result<AcceptedOrNoContent> Client::DeleteKey(KeyParams& p) { return Call(client_, kDeleteKey, p); }
Result<GetKeyOK> Client::GetKey(KeyParams& p) { return Call(client_, kGetKey, p); }
Result<ListKeysOK> Client::ListKeys(ListKeysParams& p) { return Call(client_, kListKeys, p); }
Result<UpdateKeyOK> Client::UpdateKey(UpdateKeyParams& p) { return Call(client_, kUpdateKey, p); }

}  // namespace qv::client::keys
