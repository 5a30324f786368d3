// The bare metal server family of the fake regional API: servers with their lifecycle
// (a new or started server is "starting", then "running"; a stopped one "stopping",
// then "stopped"; a restarted one "restarting", then "running", each passing status
// lasting RegionalApi::PendingRequests() requests), what a create names existing and
// agreeing as for an instance, the interfaces' addresses reserved in their subnets until
// the interface or the server goes, the start, stop and
// restart actions and the conflicts they meet, console access tokens, initialization
// data, profiles, a server's disks (renamed only) and its network interfaces of every
// kind (pci, vlan, hipersocket) with the floating IPs bound to them.
//
// Servers live in the generic collection "/v1/bare_metal_servers", which lists and reads
// them; their interfaces, disks and initialization are kept here, and every server reply
// shows its current interfaces and disks.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "fake/fake_server.hpp"
#include "fake/regional_api.hpp"

namespace qv::fake {

class BareMetalServersApi {
 public:
  using Json = nlohmann::json;

  static constexpr const char* kServers = "/v1/bare_metal_servers";

  // Registers the routes on `server`, with the profiles "bx2-metal-192x768" and
  // "cx2-metal-96x192"; both must outlive this object. Floating IPs come from the
  // "/v1/floating_ips" collection that NetworkApi registers.
  BareMetalServersApi(FakeServer& server, RegionalApi& api);

  // Stores a server (ID "bms-1", "bms-2", ... when it names none) with the members it
  // lacks: "running", the first profile, a primary PCI interface (ID: the server's
  // followed by "-nic", in subnet "subnet-1", with the members its
  // "primary_network_interface" gives; as seeded, it reserves no address) and one disk
  // (the server's ID and "-disk"). Returns the server as a read shows it.
  Json AddServer(Json server);
  // Adds an interface to a stored server as a create would (ID "bmnic-1", ... when it
  // names none; "interface_type" "pci" when it names none). Returns it.
  Json AddNetworkInterface(const std::string& server_id, Json nic);
  // Stores a profile under its "name", with href and resource_type added.
  void AddProfile(Json profile);
  // What the initialization read gives for a stored server (a create sets the image and
  // keys alone).
  void SetInitialization(const std::string& server_id, Json initialization);
  // The href of every console access token from now on, with the console type and the
  // force mark added to its query ("?type=serial&force=false"); "" restores the
  // server's own ws URL.
  void SetConsoleURL(std::string url);

 private:
  // What a server has besides its own record.
  struct Parts {
    std::vector<Json> nics;  // the primary first
    std::vector<Json> disks;
    Json initialization;
  };
  using Nics = std::vector<Json>;

  void ServerRoutes();
  void ActionRoutes();
  void ProfileRoutes();
  void DiskRoutes();
  void NicRoutes();
  void FloatingIPRoutes();

  Reply CreateServer(const LoggedRequest& req);
  Reply ListServers(const LoggedRequest& req);
  Reply UpdateServer(const LoggedRequest& req);
  Reply Action(const LoggedRequest& req, const std::string& action);
  Reply ConsoleToken(const LoggedRequest& req);  // with mu_ held
  Reply CreateNic(const LoggedRequest& req, Parts& parts);
  Reply UpdateNic(const LoggedRequest& req, Json& nic);
  Reply DeleteNic(Parts& parts, Nics::iterator nic);
  Reply BindFloatingIP(const LoggedRequest& req, Json& nic);
  Reply UnbindFloatingIP(const LoggedRequest& req, Json& nic);

  // A handler that runs `fn(req, parts)` under the lock once the request is complete
  // and the server ":id" exists.
  template <class Fn>
  Handler WithServer(Fn fn);
  // The same, with the server's interface ":nic_id": `fn(req, parts, nic)`.
  template <class Fn>
  Handler WithNic(Fn fn);

  // Called with mu_ held.
  Json Shown(Json server) const;
  Json NewNic(const std::string& server_id, Json body, const std::string& type, Reply* refused);
  Json NewServer(Json server, const Json& profile);
  Json Profile(const std::string& name) const;
  std::string Next(const std::string& prefix);
  void Settle(const std::string& id, const std::string& passing, const std::string& settled);

  FakeServer& server_;
  RegionalApi& api_;
  mutable std::mutex mu_;
  std::map<std::string, Parts> parts_;  // server id -> its interfaces, disks, initialization
  std::vector<Json> profiles_;
  std::string console_url_;
  int next_id_ = 1;
  int next_address_ = 1;  // of the MAC and IP addresses of new interfaces
};

}  // namespace qv::fake
