// Reserving and rebinding floating IPs in the fake regional API, over the generic
// collection /v1/floating_ips: a reserve names exactly one of a zone and a target
// interface, gets an address and is available at once; a target interface, on reserve
// or update, must be one of an instance's and is stored as its full reference, the
// floating IP then in the instance's zone.
#pragma once

#include <mutex>
#include <optional>

#include <nlohmann/json.hpp>

#include "fake/fake_server.hpp"
#include "fake/regional_api.hpp"

namespace qv::fake {

class FloatingIPApi {
 public:
  // Registers the routes on `server` (after the network family's, so that they win);
  // both must outlive this object.
  FloatingIPApi(FakeServer& server, RegionalApi& api);

 private:
  // Sets the target and zone of `ip` from the instance interface `nic_id`; the 404
  // reply when no instance has it.
  std::optional<Reply> BindTo(nlohmann::json& ip, const std::string& nic_id) const;

  FakeServer& server_;
  RegionalApi& api_;
  std::mutex mu_;
  int next_ = 1;
};

}  // namespace qv::fake
