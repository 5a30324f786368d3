// The dedicated host family of the regional API: dedicated hosts and their disks under
// "/dedicated_hosts", host groups and host profiles under "/dedicated_host/groups" and
// "/dedicated_host/profiles". The operations on hosts themselves carry no
// "DedicatedHost" in their names (CreateHost, ListHosts). Written as the VPC client is
// (client/vpc/vpc.hpp).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "api/client/api_client.hpp"
#include "api/client/operation.hpp"
#include "models/dedicated_host.hpp"
#include "models/dedicated_host_disk.hpp"
#include "models/dedicated_host_group.hpp"
#include "models/dedicated_host_profile.hpp"

namespace qv::client::dedicated_hosts {

// ---- Params ----

// A host or a host group by its ID: DeleteDedicatedHostGroup, DeleteHost,
// GetDedicatedHostGroup, GetHost.
struct IDParams : api::Params {
  // Fills the {id} segment of /dedicated_host/groups/{id} or /dedicated_hosts/{id}, depending on
  // which operation it is passed to.
  std::string ID;
};

struct CreateDedicatedHostGroupParams : api::Params {
  // Bound as the body of the POST to /dedicated_host/groups. Create structs carry no ID.
  std::optional<models::DedicatedHostGroupPrototype> Body;
};
struct CreateHostParams : api::Params {
  std::optional<models::DedicatedHostPrototype> Body;
};
struct GetDedicatedHostDiskParams : api::Params {
  // DedicatedHostID fills {dedicated_host_id} and ID fills the disk's {id}.
  std::string DedicatedHostID;
  std::string ID;
};
// A profile by its name.
struct GetDedicatedHostProfileParams : api::Params {
  // Fills the {name} segment of /dedicated_host/profiles/{name}.
  std::string Name;
};
struct ListDedicatedHostDisksParams : api::Params {
  // The only list params with no Limit or Start. The host ID here is a path segment, not a query
  // key.
  std::string DedicatedHostID;
};
struct ListDedicatedHostGroupsParams : api::Params {
  // Each optional field here is bound as a query key. ResourceGroupID and ZoneName go out as
  // resource_group.id and zone.name.
  std::optional<int32_t> Limit;
  std::optional<std::string> ResourceGroupID;
  std::optional<std::string> Sort;
  std::optional<std::string> Start;
  std::optional<std::string> ZoneName;
};
struct ListDedicatedHostProfilesParams : api::Params {
  std::optional<int32_t> Limit;
  std::optional<std::string> Start;
};
struct ListHostsParams : api::Params {
  // Same keys as the group list, plus dedicated_host_group.id taken from DedicatedHostGroupID.
  std::optional<std::string> DedicatedHostGroupID;
  std::optional<int32_t> Limit;
  std::optional<std::string> ResourceGroupID;
  std::optional<std::string> Sort;
  std::optional<std::string> Start;
  std::optional<std::string> ZoneName;
};
struct UpdateDedicatedHostDiskParams : api::Params {
  // The patch body plus both path IDs, the host's first.
  std::optional<models::DedicatedHostDiskPatch> Body;
  std::string DedicatedHostID;
  std::string ID;
};
struct UpdateDedicatedHostGroupParams : api::Params {
  std::optional<models::DedicatedHostGroupPatch> Body;
  std::string ID;
};
struct UpdateHostParams : api::Params {
  std::optional<models::DedicatedHostPatch> Body;
  std::string ID;
};

// ---- Results ----

struct CreateDedicatedHostGroupCreated {
  // Payload is the member that the 201 entry of the create response list is bound to. Every result
  // below holds one optional Payload.
  std::optional<models::DedicatedHostGroup> Payload;
};
struct CreateHostCreated {
  std::optional<models::DedicatedHost> Payload;
};
struct GetDedicatedHostDiskOK {
  std::optional<models::DedicatedHostDisk> Payload;
};
struct GetDedicatedHostGroupOK {
  std::optional<models::DedicatedHostGroup> Payload;
};
struct GetDedicatedHostProfileOK {
  std::optional<models::DedicatedHostProfile> Payload;
};
struct GetHostOK {
  std::optional<models::DedicatedHost> Payload;
};
struct ListDedicatedHostDisksOK {
  // Holds a collection, as each List result here does, rather than one item.
  std::optional<models::DedicatedHostDiskCollection> Payload;
};
struct ListDedicatedHostGroupsOK {
  std::optional<models::DedicatedHostGroupCollection> Payload;
};
struct ListDedicatedHostProfilesOK {
  std::optional<models::DedicatedHostProfileCollection> Payload;
};
struct ListHostsOK {
  std::optional<models::DedicatedHostCollection> Payload;
};
struct UpdateDedicatedHostDiskOK {
  std::optional<models::DedicatedHostDisk> Payload;
};
struct UpdateDedicatedHostGroupOK {
  std::optional<models::DedicatedHostGroup> Payload;
};
struct UpdateHostOK {
  std::optional<models::DedicatedHost> Payload;
};

// ---- Operations ----

class Client {
 public:
  // NewClient: no HTTP client means one per request from the context's settings.
  Client(sdk::context::PluginContext& context, std::shared_ptr<sdk::http::Transport> http, std::string base_url);

  Result<CreateDedicatedHostGroupCreated> CreateDedicatedHostGroup(CreateDedicatedHostGroupParams& params);
  Result<CreateHostCreated> CreateHost(CreateHostParams& params);
  // Group and host deletes share IDParams, as do group and host reads.
  Result<api::AcceptedOrNoContent> DeleteDedicatedHostGroup(IDParams& params);
  Result<api::AcceptedOrNoContent> DeleteHost(IDParams& params);
  Result<GetDedicatedHostDiskOK> GetDedicatedHostDisk(GetDedicatedHostDiskParams& params);
  Result<GetDedicatedHostGroupOK> GetDedicatedHostGroup(IDParams& params);
  Result<GetDedicatedHostProfileOK> GetDedicatedHostProfile(GetDedicatedHostProfileParams& params);
  Result<GetHostOK> GetHost(IDParams& params);
  Result<ListDedicatedHostDisksOK> ListDedicatedHostDisks(ListDedicatedHostDisksParams& params);
  Result<ListDedicatedHostGroupsOK> ListDedicatedHostGroups(ListDedicatedHostGroupsParams& params);
  Result<ListDedicatedHostProfilesOK> ListDedicatedHostProfiles(ListDedicatedHostProfilesParams& params);
  Result<ListHostsOK> ListHosts(ListHostsParams& params);
  Result<UpdateDedicatedHostDiskOK> UpdateDedicatedHostDisk(UpdateDedicatedHostDiskParams& params);
  Result<UpdateDedicatedHostGroupOK> UpdateDedicatedHostGroup(UpdateDedicatedHostGroupParams& params);
  Result<UpdateHostOK> UpdateHost(UpdateHostParams& params);

 private:
  // The sole data member. Every method hands it to api::Call together with one descriptor.
  api::APIClient client_;
};

}  // namespace qv::client::dedicated_hosts
