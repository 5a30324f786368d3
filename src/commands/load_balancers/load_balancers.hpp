// The load balancer command family: the command object that carries every command of
// the `load-balancer` tree, the inputs that name a load balancer, the family checks
// (network or application) and the wait until a load balancer takes the next change.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "commands/common/params.hpp"
#include "plugin/cli/cli.hpp"
#include "support/error.hpp"

namespace qv::sdk::terminal {
class UI;
}
namespace qv::sdk::context {
class PluginContext;
}
namespace qv::sdk::config {
class ReadWriter;
}
namespace qv::client::load_balancers {
class Client;
}
namespace qv::models {
struct LoadBalancer;
struct LoadBalancerProfile;
}  // namespace qv::models

namespace qv::commands::load_balancers {

using plugin::cli::InvocationContext;

// Which value ValidateNLBEnum checks; the allowed values differ by family.
enum NLBValueKind : int {
  kPoolProtocol = 0,
  kPoolHealthType = 1,
  kPoolHealthTypeWithURL = 2,
  kListenerProtocol = 3,
};

// The allowed values of a kind for a family, in order; none for an unknown kind.
std::vector<std::string> NLBAllowedValues(int kind, bool network);
// ValidateNLBEnum without the command object: a usage error worded for the family.
Result<void> CheckNLBValue(int kind, const std::string& value, bool network, const std::string& input_name);

// Polls the load balancer, each read after one `sleep`, until its provisioning status
// is "active" or "failed"; at most 60 reads, then the error "Timeout". A failed read
// is returned at once.
Result<void> WaitForActive(client::load_balancers::Client& client, const std::string& id,
                           const std::function<void()>& sleep);

class Load {
 public:
  Load(sdk::terminal::UI& ui, sdk::context::PluginContext& context);
  ~Load();

  // balancers.cpp
  Result<void> List(InvocationContext& ctx);
  Result<void> Get(InvocationContext& ctx);
  Result<void> StatisticsList(InvocationContext& ctx);
  Result<void> Create(InvocationContext& ctx);
  Result<void> Set(InvocationContext& ctx);
  Result<void> Delete(InvocationContext& ctx);

  // profiles.cpp
  Result<void> ProfileList(InvocationContext& ctx);
  Result<void> ProfileGet(InvocationContext& ctx);

  // The key/value view of one load balancer.
  void Print(const models::LoadBalancer& lb);

  // checks.cpp: isNLB (false without NETWORK_LOADBALANCER; a failed read is reported),
  // validateNLBEnum and waitForLBActive with this object's sleeper.
  Result<bool> IsNLB(const std::string& id);
  Result<void> ValidateNLBEnum(int kind, const std::string& value, bool network, const std::string& input_name);
  Result<void> WaitForLBActive(const std::string& id);

  // The pause before each read of the readiness wait (tests make it instant).
  std::function<void()> Sleep;

 private:
  // getLoadBalancerIDs: the load balancer input (positional LOAD_BALANCER_ID, --id or -n).
  Result<common::InputValues> GetLoadBalancerIDs(InvocationContext& ctx, bool slice);
  // getLoadBalancerID: the one load balancer of the invocation.
  Result<std::string> GetLoadBalancerID(InvocationContext& ctx);
  // getAllProfiles: every profile of the region over all pages, in the API's order.
  Result<std::vector<models::LoadBalancerProfile>> GetAllProfiles();

  sdk::terminal::UI& ui_;
  sdk::context::PluginContext& context_;
  std::unique_ptr<client::load_balancers::Client> client_;
  std::shared_ptr<sdk::config::ReadWriter> config_;
};

}  // namespace qv::commands::load_balancers
