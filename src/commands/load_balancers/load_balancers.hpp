// The load balancer command family: the command object that carries every command of
// the `load-balancer` tree, the inputs that name a load balancer, the family checks
// (network or application) and the wait until a load balancer takes the next change.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commands/common/delete_flow.hpp"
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
struct LoadBalancerPool;
struct LoadBalancerPoolPatch;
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

// A signed decimal 64-bit integer, or nothing: no base prefix, no blanks.
std::optional<int64_t> ParseDecimal(const std::string& text);
// The integer of an input that is a positional text or an integer flag: the parsed
// text with positional arguments (else the usage error `message`), else the flag's value.
Result<int64_t> IntegerInput(const InvocationContext& ctx, const std::string& text, const std::string& flag,
                             const std::string& message);
// The name of an input in a message: the positional name when the command line has
// positional arguments, else the flag's name.
std::string InputName(const InvocationContext& ctx, const std::string& arg, const std::string& flag);

// The values of the pool options that qv checks: the algorithms, the proxy protocol
// settings and the session persistence types of create or (with "none") update.
const std::vector<std::string>& PoolAlgorithms();
const std::vector<std::string>& ProxyProtocolValues();
std::vector<std::string> SessionPersistenceTypes(bool update);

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

  // listeners.cpp
  Result<void> ListenersList(InvocationContext& ctx);
  Result<void> ListenerGet(InvocationContext& ctx);
  Result<void> ListenersCreate(InvocationContext& ctx);
  Result<void> ListenersSet(InvocationContext& ctx);
  Result<void> ListenersDelete(InvocationContext& ctx);

  // policies.cpp
  Result<void> PoliciesList(InvocationContext& ctx);
  Result<void> ListenerPolicyGet(InvocationContext& ctx);
  Result<void> ListenerPolicyCreate(InvocationContext& ctx);
  Result<void> ListenerPolicySet(InvocationContext& ctx);
  Result<void> ListenerPolicyDelete(InvocationContext& ctx);

  // rules.cpp
  Result<void> PolicyRulesList(InvocationContext& ctx);
  Result<void> PolicyRule(InvocationContext& ctx);
  Result<void> PolicyRuleCreate(InvocationContext& ctx);
  Result<void> PolicyRuleUpdate(InvocationContext& ctx);
  Result<void> PolicyRuleDelete(InvocationContext& ctx);

  // pools.cpp
  Result<void> PoolsList(InvocationContext& ctx);
  Result<void> PoolGet(InvocationContext& ctx);
  Result<void> PoolsCreate(InvocationContext& ctx);
  Result<void> PoolsSet(InvocationContext& ctx);
  Result<void> PoolsDelete(InvocationContext& ctx);

  // members.cpp
  Result<void> MembersList(InvocationContext& ctx);
  Result<void> MemberGet(InvocationContext& ctx);
  Result<void> MemberCreate(InvocationContext& ctx);
  Result<void> MemberSet(InvocationContext& ctx);
  Result<void> MemberDelete(InvocationContext& ctx);
  Result<void> MembersSet(InvocationContext& ctx);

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
  // getLBAndListenerIDs: the load balancer (--load-balancer-id or --load-balancer-name)
  // and its listener (--id), one or, for `slice`, several.
  Result<common::InputValues> GetLBAndListenerIDs(InvocationContext& ctx, bool slice);
  // getLBListenerAndPolicyIDs: load balancer, listener (--listener-id) and policy, the
  // policy under `policy_id` and `policy_name` (--id and -n, or --policy-id and
  // --policy-name), one or several.
  Result<common::InputValues> GetLBListenerAndPolicyIDs(InvocationContext& ctx, bool slice,
                                                        const std::string& policy_id = "id",
                                                        const std::string& policy_name = "n");
  // getLBAndPoolIDs: load balancer and pool, the pool under `pool_id` and `pool_name`.
  Result<common::InputValues> GetLBAndPoolIDs(InvocationContext& ctx, bool slice, const std::string& pool_id = "id",
                                              const std::string& pool_name = "n");
  // getLBListenerPolicyRuleIDs: load balancer, listener, policy (--policy-id or
  // --policy-name) and rule (--id), one rule or several.
  Result<common::InputValues> GetLBListenerPolicyRuleIDs(InvocationContext& ctx, bool slice);
  // getLBPoolAndMemberIDs: load balancer, pool (--pool-id or --pool-name) and member (--id).
  Result<common::InputValues> GetLBPoolAndMemberIDs(InvocationContext& ctx, bool slice);
  // The pool an update reads at most once, for the settings it keeps; its failure is
  // already reported.
  using PoolReader = std::function<Result<const models::LoadBalancerPool*>()>;
  // updateSessionPersistence: the patch's session persistence from the options, merged
  // with the pool's own.
  Result<void> UpdateSessionPersistence(InvocationContext& ctx, const PoolReader& read_pool,
                                        models::LoadBalancerPoolPatch& patch);
  // The sequential delete of what lies in a load balancer: one after another, waiting
  // for the load balancer (the first parent) between two.
  Result<void> DeleteInLoadBalancer(common::DeleteParams& p);

  sdk::terminal::UI& ui_;
  sdk::context::PluginContext& context_;
  std::unique_ptr<client::load_balancers::Client> client_;
  std::shared_ptr<sdk::config::ReadWriter> config_;
};

}  // namespace qv::commands::load_balancers
