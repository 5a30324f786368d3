// The storage families of the fake regional API, on top of the seeded collections of
// StorageRecords:
// - volumes, made in a zone of the region with a name of their own and changed within the
//   capacity and IOPS bounds of their profile (the tiered profiles set the IOPS, "custom"
//   takes them); an attached volume refuses deletion with 409; a made volume is found by
//   the search service's CRN query; the profiles are read by name;
// - snapshots, made from a stored volume and listed by their source; one that is not
//   deletable refuses deletion with 409; the collection DELETE removes the snapshots of
//   the volume its "source_volume.id" names, and refuses a call without one;
// - backup policies and file shares, whose plans and targets live under them and are
//   named in them (a share has one target per VPC: a second is refused with 409; a
//   target may name its subnet alone, and is then in the subnet's VPC).
//   Deleting a policy, plan, share or target answers 202 with the record being deleted.
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "fake/fake_server.hpp"
#include "fake/regional_api.hpp"
#include "fake/storage_records.hpp"

namespace qv::fake {

// A volume as the API shows one, completed where it names nothing (profile
// "general-purpose", 100 GB, zone "us-south-1", the default resource group, status
// "available", no attachments, the profile's IOPS); the name is left to the caller.
nlohmann::json CompleteVolume(const RegionalApi& api, nlohmann::json volume);
// Lists the attachment (with "id", "name", "type", "device", "href", "instance" and, for
// a boot volume, "delete_volume_on_instance_delete") in the stored volume's
// `volume_attachments`, and drops it again; a volume that lists one refuses deletion.
void LinkAttachment(RegionalApi& api, const std::string& volume_id, const nlohmann::json& attachment);
void UnlinkAttachment(RegionalApi& api, const std::string& volume_id, const std::string& attachment_id);

class StorageApi {
 public:
  using Json = nlohmann::json;

  // Registers the routes on the started `server`, with the records of StorageRecords and
  // volume "vol-1" ("boot-volume" in us-south-1, unattached, the source of snapshot
  // "snap-1"), records of the fake's own that a seed removes (RegionalApi::SeedBuiltin).
  // Both must outlive this object.
  StorageApi(FakeServer& server, RegionalApi& api);

  // Stores a volume with what a create gives one where it names none (CompleteVolume;
  // a name of its own). Returns the stored volume.
  Json AddVolume(Json volume);
  // The share profiles, as StorageRecords::SetShareProfiles takes them.
  void SetShareProfiles(std::vector<Json> profiles) { records_.SetShareProfiles(std::move(profiles)); }
  // Replaces the volume profiles (each with "name" and, when it has one, "family");
  // replies add the href.
  void SetVolumeProfiles(std::vector<Json> profiles);
  // The profiles of the start: general-purpose, 5iops-tier and 10iops-tier of the
  // "tiered" family and custom of the "custom" family.
  void ResetVolumeProfiles();
  // Attaches a stored volume to an instance ("boot" or "data").
  void Attach(const std::string& volume_id, const std::string& instance_id, const std::string& type = "data");

 private:
  // A plan of a policy or a target of a share: where the children live and what the
  // parent is called in errors. The parent names its children under `segment`.
  struct Children {
    const char* parents;  // "/v1/backup_policies"
    const char* segment;  // "plans"
    const char* what;     // "Backup policy"
    // Shapes a new child from its body; a reply refuses it.
    std::optional<Reply> (StorageApi::*shape)(const LoggedRequest& req, Json& child);
    bool mounted;  // a target, which gets a mount path
  };
  static const Children kPlans;
  static const Children kTargets;

  void VolumeRoutes();
  void SnapshotRoutes();
  void PolicyRoutes();
  void ShareRoutes();
  void ParentRoutes(const Children& c, Reply (StorageApi::*create)(const LoggedRequest&));

  Reply CreateVolume(const LoggedRequest& req);
  Reply UpdateVolume(const LoggedRequest& req);
  Reply DeleteVolume(const LoggedRequest& req);
  Reply CreateSnapshot(const LoggedRequest& req);
  Reply DeleteSnapshot(const LoggedRequest& req);
  Reply DeleteSnapshots(const LoggedRequest& req);
  Reply CreatePolicy(const LoggedRequest& req);
  Reply ListPolicies(const LoggedRequest& req);
  Reply CreateShare(const LoggedRequest& req);
  // A new plan or target shaped from its body, under the parent that `req` names if
  // any; a reply refuses it.
  std::optional<Reply> ShapePlan(const LoggedRequest& req, Json& plan);
  std::optional<Reply> ShapeTarget(const LoggedRequest& req, Json& target);

  // The children's list, create, patch and delete, which keep the parent's references.
  Reply ListChildren(const Children& c, const LoggedRequest& req);
  Reply AddChild(const Children& c, const std::string& parent_id, Json child);
  Reply PatchChild(const Children& c, const LoggedRequest& req);
  Reply DeleteChild(const Children& c, const LoggedRequest& req);
  void SyncReferences(const Children& c, const std::string& parent_id);

  // The stored resource of `collection` removed and answered 202 as being deleted.
  Reply DeletedReply(const std::string& collection, const std::string& id, const std::string& what);
  // The resource group an identity in a body names, as replies show it; the default one
  // when the body names none.
  Json Group(const Json& body) const;
  // The volume profiles as replies show them.
  std::vector<Json> VolumeProfiles() const;

  FakeServer& server_;
  RegionalApi& api_;
  StorageRecords records_;
  mutable std::mutex mu_;
  std::vector<Json> volume_profiles_;  // guarded by mu_
};

}  // namespace qv::fake
