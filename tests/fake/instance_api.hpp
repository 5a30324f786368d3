// The instance families of the fake regional API, on top of the generic collections of
// RegionalApi: instances with their lifecycle (a new one is pending for a few requests,
// then running; start, stop, reboot and reset pass through a status of their own), the
// network interfaces of an instance with their floating IP bindings and their addresses
// reserved in their subnets, its volume attachments (a volume is attached to one instance
// at a time, in the instance's zone, and lists its attachment; a boot volume made for an
// instance is a volume of /v1/volumes), disks, console access tokens and initialization
// values; instance profiles with fixed, range, enum and dependent figures; and instance
// templates. A create refuses what it names that does not exist or does not agree: an
// image, key, VPC, subnet, security group, volume or placement target that is not
// there, a subnet or volume of another zone, subnets of two VPCs.
//
// An instance lives in the generic collection /v1/instances, which reads, lists, patches
// and deletes it; what hangs off it is kept here, by instance, and copied into the
// instance's references after each change. It goes with the instance: a delete releases
// the interfaces' addresses and floating IPs, deletes the volumes that go with the
// instance and detaches the others.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "fake/fake_server.hpp"
#include "fake/platform_services.hpp"
#include "fake/regional_api.hpp"

namespace qv::fake {

class InstanceApi {
 public:
  using Json = nlohmann::json;

  // Registers the routes and the profiles on `server`; both must outlive this object.
  // The profiles: "bx2-2x8" (fixed figures), "bx2d-2x8" (with an instance disk),
  // "gx2-8x64x1v100" (with a GPU) and "cx2-flex" (range, enum and dependent figures).
  InstanceApi(FakeServer& server, RegionalApi& api);

  // Stores an instance as a create with this body does, running at once; the body may
  // name its "id", and what it names must exist as for a create. Its primary interface
  // is "<id>-nic0", further ones "<id>-nic1", ...; its boot attachment "<id>-boot", data
  // attachments "<id>-att1", ...; disks "<id>-disk1", .... Returns the instance, or null
  // with the reply of a create that refuses it in `refused`.
  Json AddInstance(Json prototype, Reply* refused = nullptr);
  // Deletes a stored instance as its DELETE does (what hangs off it goes or is let go);
  // false when there is none.
  bool RemoveInstance(const std::string& id);
  // What GetInstanceInitialization gives for an instance; a create sets the keys alone.
  void SetInitialization(const std::string& instance_id, Json initialization);
  // The address a console access token gives from now on: `url`, or `forced_url` for a
  // token asked with force when that is not empty ("" for the fake's own address).
  void SetConsoleURL(std::string url, std::string forced_url = "");

  // The global catalog's entries of the profiles, with the figures the profiles have.
  static void AddProfileCatalog(PlatformServices& platform);

 private:
  // What hangs off one instance.
  struct Parts {
    std::vector<Json> nics;
    std::vector<Json> attachments;
    std::vector<Json> disks;
    Json initialization = Json{{"keys", Json::array()}};
  };
  using Fn = std::function<Reply(const LoggedRequest&, const std::string& instance_id, Parts&)>;

  void InstanceRoutes();
  void NetworkInterfaceRoutes();
  void FloatingIPRoutes();
  void AttachmentRoutes();
  void DiskRoutes();
  void ProfileRoutes();
  void TemplateRoutes();
  // A handler for a path under an instance: refuses incomplete requests, answers 404 for
  // an unknown instance, and runs `fn` under the lock.
  Handler Within(const std::string& id_param, Fn fn);

  // Called with mu_ held.
  Reply MakeInstance(Json body, int requests);
  static std::vector<Json> Interfaces(const Json& body);
  std::optional<Reply> BadReferences(const Json& body) const;
  void DeleteInstance(const std::string& id);
  std::optional<Reply> MergeTemplate(Json& body) const;
  void Placements(const Json& body, const Json& primary, Json& record) const;
  Json PlacementTarget(const std::string& id) const;
  // 400 for a body whose placement target is in none of the placement collections.
  std::optional<Reply> BadPlacement(const Json& body) const;
  void AttachParts(const Json& instance, const Json& body, std::vector<Json> nics, const Json& profile);
  std::optional<Reply> CheckVolumes(const Json& body, const std::string& zone) const;
  std::optional<Reply> VolumeRefused(const Json& proto, const std::string& zone, int missing_status) const;
  bool VolumeAttached(const std::string& volume_id) const;
  Json NewInterface(const std::string& instance_id, const std::string& id, const Json& proto, bool primary,
                    Reply* refused);
  Json NewAttachment(const Json& instance, const std::string& id, const Json& proto, bool boot);
  Json AttachedVolume(const Json& volume, const Json& instance);
  Json InterfaceNamed(const std::string& nic_id) const;
  void Refresh(const std::string& instance_id);
  Parts* Live(const std::string& instance_id);
  std::string NewID(const std::string& kind);
  Reply ChangeInstance(const LoggedRequest& req);
  Reply Act(const LoggedRequest& req, const std::string& instance_id);
  Reply CreateTemplate(const LoggedRequest& req);
  Json GroupOf(const std::string& id) const;

  FakeServer& server_;
  RegionalApi& api_;
  std::mutex mu_;
  std::map<std::string, Parts> parts_;  // instance id -> what hangs off it
  std::string console_url_, forced_console_url_;
  int next_id_ = 1;
};

}  // namespace qv::fake
