// The flow log collector family of the fake regional API, on top of the store of
// RegionalApi: collectors (a new one is pending for a few requests, then stable) on each
// kind of target, a VPC, a subnet, an instance or an instance's network interface,
// found in the collections of those resources (an interface among the references of
// its instance's `network_interfaces`). A create fills the target's keys and the
// collector's VPC from the target; the list filters by resource group and target.
//
// Refused: a create whose target is none of those or that names no bucket (400), a
// second collector on the same target and a name already taken (409).
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "fake/fake_server.hpp"
#include "fake/regional_api.hpp"

namespace qv::fake {

class FlowLogsApi {
 public:
  using Json = nlohmann::json;

  // Registers the routes on `server`; both must outlive this object.
  FlowLogsApi(FakeServer& server, RegionalApi& api);

 private:
  Reply Create(const LoggedRequest& req);
  // The collector's target as a reply shows it, with "vpc" the target's VPC; null when
  // no resource has the ID.
  Json FindTarget(const std::string& id) const;

  FakeServer& server_;
  RegionalApi& api_;
};

}  // namespace qv::fake
