/*
 * Each instance console, disk and template operation is set down once as a constexpr descriptor
 * built by MakeOp. A descriptor holds the operation's name, its HTTP method and path template, its
 * bindings from params fields to body, path and query, and the status codes it lists. Each Client
 * method hands its descriptor and the caller's params to api::Call together with client_, the one
 * APIClient the constructor builds. The descriptors sit in an unnamed namespace, so only this file
 * can see them. Each one must be defined above the method that uses it.
 */
#include "client/instances/instances.hpp"

namespace qv::client::instances {

namespace {

using api::Body;
using api::kAccepted;
using api::kNoContent;
using api::Listed;
using api::MakeOp;
using api::Ok;
using api::Path;
using api::Query;

// ---- Console and disks of an instance ----

constexpr auto kCreateInstanceConsoleAccessToken =
    MakeOp<CreateInstanceConsoleAccessTokenParams, CreateInstanceConsoleAccessTokenOK>(
        "CreateInstanceConsoleAccessToken", "POST", "/instances/{instance_id}/console_access_token",
        {Body<&CreateInstanceConsoleAccessTokenParams::Body>(),
         Path<&CreateInstanceConsoleAccessTokenParams::InstanceID>("instance_id")},
        {Ok<&CreateInstanceConsoleAccessTokenOK::Payload>(200), Listed(400), Listed(404)});
// The string given to each Path binding matches a {…} placeholder in the path: ID fills {id} and
// InstanceID fills {instance_id}, so renaming one side means renaming the other.
constexpr auto kGetInstanceDisk = MakeOp<GetInstanceDiskParams, GetInstanceDiskOK>(
    "GetInstanceDisk", "GET", "/instances/{instance_id}/disks/{id}",
    {Path<&GetInstanceDiskParams::ID>("id"), Path<&GetInstanceDiskParams::InstanceID>("instance_id")},
    {Ok<&GetInstanceDiskOK::Payload>(200), Listed(404)});
// Name is bound as the query value "name", while InstanceID fills the path, so one descriptor
// mixes path and query bindings.
constexpr auto kListInstanceDisks = MakeOp<ListInstanceDisksParams, ListInstanceDisksOK>(
    "ListInstanceDisks", "GET", "/instances/{instance_id}/disks",
    {Path<&ListInstanceDisksParams::InstanceID>("instance_id"), Query<&ListInstanceDisksParams::Name>("name")},
    {Ok<&ListInstanceDisksOK::Payload>(200), Listed(404)});
// A PATCH with a body and two path values. It lists 400 and 404 besides the 200 that fills
// Payload.
constexpr auto kUpdateInstanceDisk = MakeOp<UpdateInstanceDiskParams, UpdateInstanceDiskOK>(
    "UpdateInstanceDisk", "PATCH", "/instances/{instance_id}/disks/{id}",
    {Body<&UpdateInstanceDiskParams::Body>(), Path<&UpdateInstanceDiskParams::ID>("id"),
     Path<&UpdateInstanceDiskParams::InstanceID>("instance_id")},
    {Ok<&UpdateInstanceDiskOK::Payload>(200), Listed(400), Listed(404)});

// ---- Instance templates: the path's "instance" is singular ----

constexpr auto kCreateInstanceTemplate = MakeOp<CreateInstanceTemplateParams, CreateInstanceTemplateCreated>(
    "CreateInstanceTemplate", "POST", "/instance/templates",
    {Body<&CreateInstanceTemplateParams::Body>(), Query<&CreateInstanceTemplateParams::DryRun>("dry_run")},
    {Ok<&CreateInstanceTemplateCreated::Payload>(201), Listed(400)});
// Both kAccepted and kNoContent are listed, and these match the AcceptedOrNoContent result type.
// Of the operations in this file, only this one lists 409.
constexpr auto kDeleteInstanceTemplate = MakeOp<InstanceTemplateParams, api::AcceptedOrNoContent>(
    "DeleteInstanceTemplate", "DELETE", "/instance/templates/{id}", {Path<&InstanceTemplateParams::ID>("id")},
    {kAccepted, kNoContent, Listed(404), Listed(409)});
constexpr auto kGetInstanceTemplate = MakeOp<InstanceTemplateParams, GetInstanceTemplateOK>(
    "GetInstanceTemplate", "GET", "/instance/templates/{id}", {Path<&InstanceTemplateParams::ID>("id")},
    {Ok<&GetInstanceTemplateOK::Payload>(200), Listed(404)});
// Limit and Start become the query values "limit" and "start". Only 200 is listed, with no other
// code.
constexpr auto kGetInstanceTemplates = MakeOp<GetInstanceTemplatesParams, GetInstanceTemplatesOK>(
    "GetInstanceTemplates", "GET", "/instance/templates",
    {Query<&GetInstanceTemplatesParams::Limit>("limit"), Query<&GetInstanceTemplatesParams::Start>("start")},
    {Ok<&GetInstanceTemplatesOK::Payload>(200)});
constexpr auto kUpdateInstanceTemplate = MakeOp<UpdateInstanceTemplateParams, UpdateInstanceTemplateOK>(
    "UpdateInstanceTemplate", "PATCH", "/instance/templates/{id}",
    {Body<&UpdateInstanceTemplateParams::Body>(), Path<&UpdateInstanceTemplateParams::ID>("id")},
    {Ok<&UpdateInstanceTemplateOK::Payload>(200), Listed(400), Listed(404)});

}  // namespace

// The transport and base URL are moved into client_, which is the only state a Client holds.
Client::Client(sdk::context::PluginContext& context, std::shared_ptr<sdk::http::Transport> http, std::string base_url)
    : client_(context, std::move(http), std::move(base_url)) {}

using api::AcceptedOrNoContent;
using api::Call;

// This is a POST, yet its descriptor expects 200 rather than 201 for the token payload, unlike
// CreateInstanceTemplate.
Result<CreateInstanceConsoleAccessTokenOK> Client::CreateInstanceConsoleAccessToken(
    CreateInstanceConsoleAccessTokenParams& p) {
  return Call(client_, kCreateInstanceConsoleAccessToken, p);
}
Result<GetInstanceDiskOK> Client::GetInstanceDisk(GetInstanceDiskParams& p) {
  return Call(client_, kGetInstanceDisk, p);
}
Result<ListInstanceDisksOK> Client::ListInstanceDisks(ListInstanceDisksParams& p) {
  return Call(client_, kListInstanceDisks, p);
}
Result<UpdateInstanceDiskOK> Client::UpdateInstanceDisk(UpdateInstanceDiskParams& p) {
  return Call(client_, kUpdateInstanceDisk, p);
}

// DryRun is bound to the "dry_run" query value next to the body. The payload is read from a 201
// reply.
Result<CreateInstanceTemplateCreated> Client::CreateInstanceTemplate(CreateInstanceTemplateParams& p) {
  return Call(client_, kCreateInstanceTemplate, p);
}
Result<AcceptedOrNoContent> Client::DeleteInstanceTemplate(InstanceTemplateParams& p) {
  return Call(client_, kDeleteInstanceTemplate, p);
}
Result<GetInstanceTemplateOK> Client::GetInstanceTemplate(InstanceTemplateParams& p) {
  return Call(client_, kGetInstanceTemplate, p);
}
Result<GetInstanceTemplatesOK> Client::GetInstanceTemplates(GetInstanceTemplatesParams& p) {
  return Call(client_, kGetInstanceTemplates, p);
}
Result<UpdateInstanceTemplateOK> Client::UpdateInstanceTemplate(UpdateInstanceTemplateParams& p) {
  return Call(client_, kUpdateInstanceTemplate, p);
}

}  // namespace qv::client::instances
