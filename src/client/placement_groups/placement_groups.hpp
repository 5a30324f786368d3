// The placement group family of the regional API: placement groups, which say how the
// instances placed in them are spread. Written as the VPC client is (client/vpc/vpc.hpp).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "api/client/api_client.hpp"
#include "api/client/operation.hpp"
#include "models/placement_group.hpp"

namespace qv::client::placement_groups {

// ---- Params ----

// A placement group by its ID: DeletePlacementGroup, GetPlacementGroup.
struct PlacementGroupParams : api::Params {
  std::string ID;
};

struct CreatePlacementGroupParams : api::Params {
  std::optional<models::PlacementGroupPrototype> Body;
};
struct ListPlacementGroupsParams : api::Params {
  std::optional<int32_t> Limit;
  std::optional<std::string> Name;
  std::optional<std::string> Start;
};
struct UpdatePlacementGroupParams : api::Params {
  std::optional<models::PlacementGroupPatch> Body;
  std::string ID;
};

// ---- Results ----

struct CreatePlacementGroupCreated {
  std::optional<models::PlacementGroup> Payload;
};
struct GetPlacementGroupOK {
  std::optional<models::PlacementGroup> Payload;
};
struct ListPlacementGroupsOK {
  std::optional<models::PlacementGroupCollection> Payload;
};
struct UpdatePlacementGroupOK {
  std::optional<models::PlacementGroup> Payload;
};

// ---- Operations ----

class Client {
 public:
  // NewClient: no HTTP client means one per request from the context's settings.
  Client(sdk::context::PluginContext& context, std::shared_ptr<sdk::http::Transport> http, std::string base_url);

  Result<CreatePlacementGroupCreated> CreatePlacementGroup(CreatePlacementGroupParams& params);
  Result<api::AcceptedOrNoContent> DeletePlacementGroup(PlacementGroupParams& params);
  Result<GetPlacementGroupOK> GetPlacementGroup(PlacementGroupParams& params);
  Result<ListPlacementGroupsOK> ListPlacementGroups(ListPlacementGroupsParams& params);
  Result<UpdatePlacementGroupOK> UpdatePlacementGroup(UpdatePlacementGroupParams& params);

 private:
  api::APIClient client_;
};

}  // namespace qv::client::placement_groups
