// The network and security group families of the fake regional API, on top of the
// generic collections of RegionalApi: subnets with their bindings to a network ACL, a
// public gateway and a routing table; reserved IPs under subnets; floating IPs; public
// gateways; network ACLs with rules kept in the order their `before` gives; security
// groups with their (unpaged) rules, targets and network interface bindings; and the
// filters the list operations send.
#pragma once

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "fake/fake_server.hpp"
#include "fake/regional_api.hpp"

namespace qv::fake {

class NetworkApi {
 public:
  using Json = nlohmann::json;

  // Registers the routes on `server`; both must outlive this object.
  NetworkApi(FakeServer& server, RegionalApi& api);

  // Resources that a security group can be bound to. A network interface (its
  // resource_type is set to "network_interface") is a target too; other targets are
  // load balancers and endpoint gateways. Each needs an "id"; href and crn are added.
  Json AddNetworkInterface(Json nic);
  Json AddTarget(Json target);
  // Binds the added resource `id` to the group `group_id`, as a PUT of it does (it is
  // a target of the group, references.hpp); and forgets every binding.
  void Bind(const std::string& group_id, const std::string& id);
  void ClearBindings();

  // The rules of a network ACL in list order, each with its `before`: those its record
  // holds.
  std::vector<Json> AclRules(const std::string& acl_id) const;
  // Replaces the rules of a stored network ACL with `rules`, in list order, completed as
  // a create completes them.
  void SeedAclRules(const std::string& acl_id, std::vector<Json> rules);

 private:
  using Rules = std::vector<Json>;
  // The routes of one binding of a subnet ("network_acl", ...).
  void SubnetBinding(const std::string& kind);
  void AclRuleRoutes();
  void SecurityGroupRuleRoutes();
  void BindingRoutes(const std::string& kind);

  Json BoundResource(const Json& subnet, const std::string& kind) const;
  Json Bindable(const std::string& id) const;
  Json NewAclRule(const std::string& acl_id, Json rule);
  std::string NewRuleID(const std::string& prefix, const Rules& rules);
  Reply CreateSubnet(const LoggedRequest& req);
  Reply CreateReservedIP(const LoggedRequest& req);
  Reply CreateACL(const LoggedRequest& req);
  Reply CreateSecurityGroup(const LoggedRequest& req);
  Reply CreatePublicGateway(const LoggedRequest& req);
  Reply DeletePublicGateway(const std::string& id);

  FakeServer& server_;
  RegionalApi& api_;
  mutable std::mutex mu_;
  std::map<std::string, Json> bindable_;  // id -> network interface or target
  int next_id_ = 1;                       // of rules
  std::set<std::string> gateway_ips_;     // floating IPs made with a public gateway
};

}  // namespace qv::fake
