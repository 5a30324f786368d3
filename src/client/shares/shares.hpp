// File shares of the regional API, the mount targets of each share, and the share
// profiles (addressed by name, under "/share/profiles"). Written as the VPC family
// client is (client/vpc/vpc.hpp), but the two deletes answer 202 with the record being
// deleted or 204 with nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "api/client/api_client.hpp"
#include "api/client/operation.hpp"
#include "models/share.hpp"
#include "models/share_profile.hpp"
#include "models/share_target.hpp"

namespace qv::client::shares {

// ---- Params ----

// A share by its ID: DeleteShare, GetShare.
struct ShareParams : api::Params {
  std::string ID;
};
// A target of a share: DeleteShareTarget, GetShareTarget.
struct ShareTargetParams : api::Params {
  std::string ID;
  std::string ShareID;
};
// A share profile by its name: GetShareProfile.
struct ShareProfileParams : api::Params {
  std::string Name;
};

struct CreateShareParams : api::Params {
  std::optional<models::SharePrototype> Body;
};
struct CreateShareTargetParams : api::Params {
  std::optional<models::ShareTargetPrototype> Body;
  std::string ShareID;
};
struct ListShareProfilesParams : api::Params {
  std::optional<int32_t> Limit;
  std::optional<std::string> Sort;
  std::optional<std::string> Start;
};
// Not paged: one reply holds all the targets of the share.
struct ListShareTargetsParams : api::Params {
  std::optional<std::string> Name;
  std::string ShareID;
};
struct ListSharesParams : api::Params {
  std::optional<int32_t> Limit;
  std::optional<std::string> Name;
  std::optional<std::string> ResourceGroupID;
  std::optional<std::string> Sort;
  std::optional<std::string> Start;
};
struct UpdateShareParams : api::Params {
  std::optional<models::SharePatch> Body;
  std::string ID;
};
struct UpdateShareTargetParams : api::Params {
  std::optional<models::ShareTargetPatch> Body;
  std::string ID;
  std::string ShareID;
};

// ---- Results ----

struct CreateShareCreated {
  std::optional<models::Share> Payload;
};
struct CreateShareTargetCreated {
  std::optional<models::ShareTarget> Payload;
};
// Exactly one is present: Accepted (202, the share being deleted) or NoContent (204).
struct DeleteShareAcceptedOrNoContent {
  std::optional<models::Share> Accepted;
  std::optional<api::NoContent> NoContent;
};
// Exactly one is present: Accepted (202, the target being deleted) or NoContent (204).
struct DeleteShareTargetAcceptedOrNoContent {
  std::optional<models::ShareTarget> Accepted;
  std::optional<api::NoContent> NoContent;
};
struct GetShareOK {
  std::optional<models::Share> Payload;
};
struct GetShareProfileOK {
  std::optional<models::ShareProfile> Payload;
};
struct GetShareTargetOK {
  std::optional<models::ShareTarget> Payload;
};
struct ListShareProfilesOK {
  std::optional<models::ShareProfileCollection> Payload;
};
struct ListShareTargetsOK {
  std::optional<models::ShareTargetCollection> Payload;
};
struct ListSharesOK {
  std::optional<models::ShareCollection> Payload;
};
struct UpdateShareOK {
  std::optional<models::Share> Payload;
};
struct UpdateShareTargetOK {
  std::optional<models::ShareTarget> Payload;
};

// ---- Operations ----

class Client {
 public:
  // NewClient: no HTTP client means one per request from the context's settings.
  Client(sdk::context::PluginContext& context, std::shared_ptr<sdk::http::Transport> http, std::string base_url);

  Result<CreateShareCreated> CreateShare(CreateShareParams& params);
  Result<CreateShareTargetCreated> CreateShareTarget(CreateShareTargetParams& params);
  Result<DeleteShareAcceptedOrNoContent> DeleteShare(ShareParams& params);
  Result<DeleteShareTargetAcceptedOrNoContent> DeleteShareTarget(ShareTargetParams& params);
  Result<GetShareOK> GetShare(ShareParams& params);
  Result<GetShareProfileOK> GetShareProfile(ShareProfileParams& params);
  Result<GetShareTargetOK> GetShareTarget(ShareTargetParams& params);
  Result<ListShareProfilesOK> ListShareProfiles(ListShareProfilesParams& params);
  Result<ListShareTargetsOK> ListShareTargets(ListShareTargetsParams& params);
  Result<ListSharesOK> ListShares(ListSharesParams& params);
  Result<UpdateShareOK> UpdateShare(UpdateShareParams& params);
  Result<UpdateShareTargetOK> UpdateShareTarget(UpdateShareTargetParams& params);

 private:
  api::APIClient client_;
};

}  // namespace qv::client::shares
