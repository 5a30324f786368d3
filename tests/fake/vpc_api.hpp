// The VPC family of the fake regional API, on top of the generic collections of
// RegionalApi: VPCs (a new one is pending for a few requests, then available) with their
// default network ACL, routing table and security group, address prefixes, routing
// tables with their routes, and the route list of a VPC with its zone filter.
#pragma once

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
  // "vpc-1", "vpc-2", ...). With `pending_requests`, its status is "pending" until that
  // many more requests have come (RegionalApi::ChangeAfterRequests), then its own
  // ("available" when it names none). Returns the stored VPC.
  Json AddVpc(Json vpc, int pending_requests = 0);

 private:
  Reply Create(const LoggedRequest& req);
  Reply Delete(const LoggedRequest& req);
  Reply DefaultRoutingTable(const LoggedRequest& req);
  Reply DefaultSecurityGroup(const LoggedRequest& req);
  Reply ListRoutes(const LoggedRequest& req);
  // The stored VPC, or null.
  Json Vpc(const std::string& id) const;

  FakeServer& server_;
  RegionalApi& api_;
};

}  // namespace qv::fake
