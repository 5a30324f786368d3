// The VPC family of the fake regional API, on top of the generic collections of
// RegionalApi: VPCs (a new one is pending for a few reads, then available) with their
// default network ACL, routing table and security group, address prefixes, routing
// tables with their routes, and the route list of a VPC with its zone filter.
#pragma once

#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

#include "fake/fake_server.hpp"
#include "fake/regional_api.hpp"

namespace qv::fake {

class VpcApi {
 public:
  using Json = nlohmann::json;

  // Registers the routes on `server`; both must outlive this object.
  VpcApi(FakeServer& server, RegionalApi& api);

  // Stores a VPC with a default network ACL, routing table and security group of its
  // own (IDs: the VPC's followed by "-acl", "-rt" and "-sg"; a VPC without ID gets
  // "vpc-1", "vpc-2", ...). With `pending_reads`, its status is "pending" for that many
  // reads of it, then its own ("available" when it names none); lists show the same.
  // Returns the stored VPC.
  Json AddVpc(Json vpc, int pending_reads = 0);
  // How many reads a VPC made by a create stays pending (2 at first).
  void SetPendingReads(int reads);

 private:
  Reply Create(const LoggedRequest& req);
  Reply DefaultRoutingTable(const LoggedRequest& req);
  Reply DefaultSecurityGroup(const LoggedRequest& req);
  Reply ListRoutes(const LoggedRequest& req);
  // The stored VPC, or null.
  Json Vpc(const std::string& id) const;
  std::string NewID();  // "vpc-1", "vpc-2", ...

  FakeServer& server_;
  RegionalApi& api_;
  std::mutex mu_;
  int pending_reads_ = 2;
  int next_id_ = 1;
};

}  // namespace qv::fake
