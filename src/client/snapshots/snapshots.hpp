// Snapshots of block storage volumes in the regional API: made from a volume, listed,
// read, renamed, and deleted one by one or all those of one source volume. Written as
// the VPC family client is (client/vpc/vpc.hpp).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "api/client/api_client.hpp"
#include "api/client/operation.hpp"
#include "models/snapshot.hpp"

namespace qv::client::snapshots {

// ---- Params ----

// A snapshot by its ID: DeleteSnapshot, GetSnapshot.
struct SnapshotParams : api::Params {
  std::string ID;
};

struct CreateSnapshotParams : api::Params {
  std::optional<models::SnapshotPrototype> Body;
};
// Required: the operation refuses an empty or blank ID before sending anything.
struct DeleteSnapshotsParams : api::Params {
  std::string SourceVolumeID;
};
struct ListSnapshotsParams : api::Params {
  std::optional<int32_t> Limit;
  std::optional<std::string> Name;
  std::optional<std::string> ResourceGroupID;
  std::optional<std::string> Sort;
  std::optional<std::string> SourceImageCrn;
  std::optional<std::string> SourceImageID;
  std::optional<std::string> SourceVolumeCrn;
  std::optional<std::string> SourceVolumeID;
  std::optional<std::string> Start;
};
struct UpdateSnapshotParams : api::Params {
  std::optional<models::SnapshotPatch> Body;
  std::string ID;
};

// ---- Results ----

struct CreateSnapshotCreated {
  std::optional<models::Snapshot> Payload;
};
struct GetSnapshotOK {
  std::optional<models::Snapshot> Payload;
};
struct ListSnapshotsOK {
  std::optional<models::SnapshotCollection> Payload;
};
struct UpdateSnapshotOK {
  std::optional<models::Snapshot> Payload;
};

// ---- Operations ----

class Client {
 public:
  // NewClient: no HTTP client means one per request from the context's settings.
  Client(sdk::context::PluginContext& context, std::shared_ptr<sdk::http::Transport> http, std::string base_url);

  Result<CreateSnapshotCreated> CreateSnapshot(CreateSnapshotParams& params);
  Result<api::AcceptedOrNoContent> DeleteSnapshot(SnapshotParams& params);
  // Answered with 204 alone: on success only NoContent is present.
  Result<api::AcceptedOrNoContent> DeleteSnapshots(DeleteSnapshotsParams& params);
  Result<GetSnapshotOK> GetSnapshot(SnapshotParams& params);
  Result<ListSnapshotsOK> ListSnapshots(ListSnapshotsParams& params);
  Result<UpdateSnapshotOK> UpdateSnapshot(UpdateSnapshotParams& params);

 private:
  api::APIClient client_;
};

}  // namespace qv::client::snapshots
