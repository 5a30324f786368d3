/*
 * Binds each dedicated host operation to an HTTP method, a path template and a response list, then
 * forwards each Client method to api::Call with its descriptor. The descriptors are constexpr
 * values built by MakeOp in an anonymous namespace. Each one names which params members fill the
 * body (Body), a {name} segment of the template (Path) or a query key (Query). Each Client method
 * passes the shared APIClient, one descriptor and the caller's params to Call and returns what
 * Call returns, adding no state or checks of its own. Hosts live under the plural
 * /dedicated_hosts, while groups and profiles live under the singular /dedicated_host.
 */
#include "client/dedicated_hosts/dedicated_hosts.hpp"

namespace qv::client::dedicated_hosts {

namespace {

using api::Body;
using api::kAccepted;
using api::kNoContent;
using api::Listed;
using api::MakeOp;
using api::Ok;
using api::Path;
using api::Query;

// ---- Host groups ----

constexpr auto kCreateDedicatedHostGroup = MakeOp<CreateDedicatedHostGroupParams, CreateDedicatedHostGroupCreated>(
    "CreateDedicatedHostGroup", "POST", "/dedicated_host/groups", {Body<&CreateDedicatedHostGroupParams::Body>()},
    {Ok<&CreateDedicatedHostGroupCreated::Payload>(201), Listed(400)});
// The delete response list names kAccepted and kNoContent together, the two cases of
// AcceptedOrNoContent, and then 404.
constexpr auto kDeleteDedicatedHostGroup =
    MakeOp<IDParams, api::AcceptedOrNoContent>("DeleteDedicatedHostGroup", "DELETE", "/dedicated_host/groups/{id}",
                                               {Path<&IDParams::ID>("id")}, {kAccepted, kNoContent, Listed(404)});
constexpr auto kGetDedicatedHostGroup = MakeOp<IDParams, GetDedicatedHostGroupOK>(
    "GetDedicatedHostGroup", "GET", "/dedicated_host/groups/{id}", {Path<&IDParams::ID>("id")},
    {Ok<&GetDedicatedHostGroupOK::Payload>(200), Listed(404)});
// Member names differ from wire keys: ResourceGroupID goes out as resource_group.id and ZoneName
// as zone.name. Like every list here except the disk list, only 200 is in its response list.
constexpr auto kListDedicatedHostGroups = MakeOp<ListDedicatedHostGroupsParams, ListDedicatedHostGroupsOK>(
    "ListDedicatedHostGroups", "GET", "/dedicated_host/groups",
    {Query<&ListDedicatedHostGroupsParams::Limit>("limit"),
     Query<&ListDedicatedHostGroupsParams::ResourceGroupID>("resource_group.id"),
     Query<&ListDedicatedHostGroupsParams::Sort>("sort"), Query<&ListDedicatedHostGroupsParams::Start>("start"),
     Query<&ListDedicatedHostGroupsParams::ZoneName>("zone.name")},
    {Ok<&ListDedicatedHostGroupsOK::Payload>(200)});
// A patch binds both a Body and a Path segment, and its response list adds 400 to the 404 that the
// read lists.
constexpr auto kUpdateDedicatedHostGroup = MakeOp<UpdateDedicatedHostGroupParams, UpdateDedicatedHostGroupOK>(
    "UpdateDedicatedHostGroup", "PATCH", "/dedicated_host/groups/{id}",
    {Body<&UpdateDedicatedHostGroupParams::Body>(), Path<&UpdateDedicatedHostGroupParams::ID>("id")},
    {Ok<&UpdateDedicatedHostGroupOK::Payload>(200), Listed(400), Listed(404)});

// ---- Host profiles ----

constexpr auto kGetDedicatedHostProfile = MakeOp<GetDedicatedHostProfileParams, GetDedicatedHostProfileOK>(
    "GetDedicatedHostProfile", "GET", "/dedicated_host/profiles/{name}",
    {Path<&GetDedicatedHostProfileParams::Name>("name")}, {Ok<&GetDedicatedHostProfileOK::Payload>(200), Listed(404)});
// Profiles offer only paging through limit and start, with no filter keys.
constexpr auto kListDedicatedHostProfiles = MakeOp<ListDedicatedHostProfilesParams, ListDedicatedHostProfilesOK>(
    "ListDedicatedHostProfiles", "GET", "/dedicated_host/profiles",
    {Query<&ListDedicatedHostProfilesParams::Limit>("limit"), Query<&ListDedicatedHostProfilesParams::Start>("start")},
    {Ok<&ListDedicatedHostProfilesOK::Payload>(200)});

// ---- Hosts ----

constexpr auto kCreateHost = MakeOp<CreateHostParams, CreateHostCreated>(
    "CreateHost", "POST", "/dedicated_hosts", {Body<&CreateHostParams::Body>()},
    {Ok<&CreateHostCreated::Payload>(201), Listed(400)});
// Reuses IDParams from the group operations but under the plural /dedicated_hosts prefix, so the
// same ID value lands in a different path here than in DeleteDedicatedHostGroup.
constexpr auto kDeleteHost = MakeOp<IDParams, api::AcceptedOrNoContent>(
    "DeleteHost", "DELETE", "/dedicated_hosts/{id}", {Path<&IDParams::ID>("id")}, {kAccepted, kNoContent, Listed(404)});
constexpr auto kGetHost =
    MakeOp<IDParams, GetHostOK>("GetHost", "GET", "/dedicated_hosts/{id}", {Path<&IDParams::ID>("id")},
                                {Ok<&GetHostOK::Payload>(200), Listed(404)});
// Takes six query keys, the most of any list here. For example, DedicatedHostGroupID is sent under
// dedicated_host_group.id and a ZoneName of z1 under zone.name.
constexpr auto kListHosts = MakeOp<ListHostsParams, ListHostsOK>(
    "ListHosts", "GET", "/dedicated_hosts",
    {Query<&ListHostsParams::DedicatedHostGroupID>("dedicated_host_group.id"), Query<&ListHostsParams::Limit>("limit"),
     Query<&ListHostsParams::ResourceGroupID>("resource_group.id"), Query<&ListHostsParams::Sort>("sort"),
     Query<&ListHostsParams::Start>("start"), Query<&ListHostsParams::ZoneName>("zone.name")},
    {Ok<&ListHostsOK::Payload>(200)});
constexpr auto kUpdateHost =
    MakeOp<UpdateHostParams, UpdateHostOK>("UpdateHost", "PATCH", "/dedicated_hosts/{id}",
                                           {Body<&UpdateHostParams::Body>(), Path<&UpdateHostParams::ID>("id")},
                                           {Ok<&UpdateHostOK::Payload>(200), Listed(400), Listed(404)});

// ---- Host disks ----

constexpr auto kGetDedicatedHostDisk = MakeOp<GetDedicatedHostDiskParams, GetDedicatedHostDiskOK>(
    "GetDedicatedHostDisk", "GET", "/dedicated_hosts/{dedicated_host_id}/disks/{id}",
    {Path<&GetDedicatedHostDiskParams::DedicatedHostID>("dedicated_host_id"),
     Path<&GetDedicatedHostDiskParams::ID>("id")},
    {Ok<&GetDedicatedHostDiskOK::Payload>(200), Listed(404)});
// Unlike the other lists it has no limit or start, binds a path segment instead, and is the only
// list whose response list includes 404.
constexpr auto kListDedicatedHostDisks = MakeOp<ListDedicatedHostDisksParams, ListDedicatedHostDisksOK>(
    "ListDedicatedHostDisks", "GET", "/dedicated_hosts/{dedicated_host_id}/disks",
    {Path<&ListDedicatedHostDisksParams::DedicatedHostID>("dedicated_host_id")},
    {Ok<&ListDedicatedHostDisksOK::Payload>(200), Listed(404)});
// Worked example: DedicatedHostID h1 and ID d1 fill the template as /dedicated_hosts/h1/disks/d1,
// and the patch Body is bound as well.
constexpr auto kUpdateDedicatedHostDisk = MakeOp<UpdateDedicatedHostDiskParams, UpdateDedicatedHostDiskOK>(
    "UpdateDedicatedHostDisk", "PATCH", "/dedicated_hosts/{dedicated_host_id}/disks/{id}",
    {Body<&UpdateDedicatedHostDiskParams::Body>(),
     Path<&UpdateDedicatedHostDiskParams::DedicatedHostID>("dedicated_host_id"),
     Path<&UpdateDedicatedHostDiskParams::ID>("id")},
    {Ok<&UpdateDedicatedHostDiskOK::Payload>(200), Listed(400), Listed(404)});

}  // namespace

// http and base_url are taken by value and moved into client_, while context is passed on by
// reference.
Client::Client(sdk::context::PluginContext& context, std::shared_ptr<sdk::http::Transport> http, std::string base_url)
    : client_(context, std::move(http), std::move(base_url)) {}

using api::AcceptedOrNoContent;
using api::Call;

Result<CreateDedicatedHostGroupCreated> Client::CreateDedicatedHostGroup(CreateDedicatedHostGroupParams& p) {
  return Call(client_, kCreateDedicatedHostGroup, p);
}
// Group reads and deletes take the same IDParams as the host ones. Which path the ID lands in is
// decided only by the method called.
Result<AcceptedOrNoContent> Client::DeleteDedicatedHostGroup(IDParams& p) {
  return Call(client_, kDeleteDedicatedHostGroup, p);
}
Result<GetDedicatedHostGroupOK> Client::GetDedicatedHostGroup(IDParams& p) {
  return Call(client_, kGetDedicatedHostGroup, p);
}
Result<ListDedicatedHostGroupsOK> Client::ListDedicatedHostGroups(ListDedicatedHostGroupsParams& p) {
  return Call(client_, kListDedicatedHostGroups, p);
}
Result<UpdateDedicatedHostGroupOK> Client::UpdateDedicatedHostGroup(UpdateDedicatedHostGroupParams& p) {
  return Call(client_, kUpdateDedicatedHostGroup, p);
}

Result<GetDedicatedHostProfileOK> Client::GetDedicatedHostProfile(GetDedicatedHostProfileParams& p) {
  return Call(client_, kGetDedicatedHostProfile, p);
}
Result<ListDedicatedHostProfilesOK> Client::ListDedicatedHostProfiles(ListDedicatedHostProfilesParams& p) {
  return Call(client_, kListDedicatedHostProfiles, p);
}

Result<CreateHostCreated> Client::CreateHost(CreateHostParams& p) { return Call(client_, kCreateHost, p); }
Result<AcceptedOrNoContent> Client::DeleteHost(IDParams& p) { return Call(client_, kDeleteHost, p); }
Result<GetHostOK> Client::GetHost(IDParams& p) { return Call(client_, kGetHost, p); }
Result<ListHostsOK> Client::ListHosts(ListHostsParams& p) { return Call(client_, kListHosts, p); }
Result<UpdateHostOK> Client::UpdateHost(UpdateHostParams& p) { return Call(client_, kUpdateHost, p); }

// Disk calls need the owning host's ID beside the disk ID, since the two fill separate segments of
// the path.
Result<GetDedicatedHostDiskOK> Client::GetDedicatedHostDisk(GetDedicatedHostDiskParams& p) {
  return Call(client_, kGetDedicatedHostDisk, p);
}
Result<ListDedicatedHostDisksOK> Client::ListDedicatedHostDisks(ListDedicatedHostDisksParams& p) {
  return Call(client_, kListDedicatedHostDisks, p);
}
Result<UpdateDedicatedHostDiskOK> Client::UpdateDedicatedHostDisk(UpdateDedicatedHostDiskParams& p) {
  return Call(client_, kUpdateDedicatedHostDisk, p);
}

}  // namespace qv::client::dedicated_hosts
