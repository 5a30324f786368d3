/*
 * Builds the load balancer command object and the helpers its command files share. Positional
 * integer inputs get a strict decimal parser, and error messages get the input's name as it was
 * typed. The Get...IDs methods only describe their inputs to ResolveInputs, which returns one list
 * of values per input in the order given; callers index the result as [input][value].
 * DeleteInLoadBalancer turns a prepared delete into a sequential one that waits on the parent load
 * balancer, through WaitForLBActive and the object's Sleep, between deletions.
 */
#include "commands/load_balancers/load_balancers.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <thread>

#include "api/services/platform.hpp"
#include "client/load_balancers/load_balancers.hpp"
#include "commands/common/factories.hpp"
#include "commands/common/name_lookup.hpp"
#include "commands/load_balancers/display.hpp"
#include "plugin/cli/flags.hpp"
#include "plugin/errors/errors.hpp"

namespace qv::commands::load_balancers {

// Sleep is a public member so it can be replaced; by default each pause lasts three seconds. The
// client comes from the plugin context and the config from the core config.
Load::Load(sdk::terminal::UI& ui, sdk::context::PluginContext& context)
    : Sleep([] { std::this_thread::sleep_for(std::chrono::seconds(3)); }),
      ui_(ui),
      context_(context),
      client_(std::make_unique<client::load_balancers::Client>(common::NewLoadBalancerClient(context))),
      config_(api::services::GetCoreConfig()) {}

// The destructor is defaulted here, where Client is a complete type, because the header only
// forward-declares it and std::unique_ptr needs the full type to delete it.
Load::~Load() = default;

void Load::Print(const models::LoadBalancer& lb) { PrintLoadBalancer(ui_, lb); }

// start skips one leading sign. Text that is empty, only a sign, or has any non-digit after the
// sign is rejected before parsing.
std::optional<int64_t> ParseDecimal(const std::string& text) {
  size_t start = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
  if (start == text.size() || text.find_first_not_of("0123456789", start) != std::string::npos) return std::nullopt;
  int64_t value = 0;
  // std::from_chars accepts a leading '-' but not '+', so a '+' is stepped over here. For example
  // "+42" gives 42 and "-7" gives -7.
  const char* begin = text.data() + (text[0] == '+' ? 1 : 0);
  auto [end, ec] = std::from_chars(begin, text.data() + text.size(), value);
  // A value outside the int64_t range, such as "9223372036854775808", makes from_chars report
  // result_out_of_range, and the function returns nothing.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

Result<int64_t> IntegerInput(const InvocationContext& ctx, const std::string& text, const std::string& flag,
                             const std::string& message) {
  // Any positional argument switches to parsing text and ignores the flag; with none, the flag's
  // Int64 value is returned without checking text.
  if (ctx.NArg() == 0) return ctx.Int64(flag);
  auto value = ParseDecimal(text);
  if (!value) return Fail(plugin::errors::InvalidUsageError(message));
  return *value;
}

std::string InputName(const InvocationContext& ctx, const std::string& arg, const std::string& flag) {
  return ctx.NArg() > 0 ? arg : flag;
}

// The listener entry has no ResourceType or NameFlag, so listeners are taken by ID only. The load
// balancer can also be found by name.
Result<common::InputValues> Load::GetLBAndListenerIDs(InvocationContext& ctx, bool slice) {
  return common::ResolveInputs(ctx, context_, ui_,
                               {{.ResourceType = common::kLoadBalancer,
                                 .ArgName = "LOAD_BALANCER_ID",
                                 .IDFlag = "load-balancer-id",
                                 .NameFlag = "load-balancer-name"},
                                {.ArgName = "LISTENER_ID", .IDFlag = "id", .IsSlice = slice}});
}

// The policy flags are parameters because the policy commands use --id and -n, while commands
// below a policy use --policy-id and --policy-name.
Result<common::InputValues> Load::GetLBListenerAndPolicyIDs(InvocationContext& ctx, bool slice,
                                                            const std::string& policy_id,
                                                            const std::string& policy_name) {
  return common::ResolveInputs(ctx, context_, ui_,
                               {{.ResourceType = common::kLoadBalancer,
                                 .ArgName = "LOAD_BALANCER_ID",
                                 .IDFlag = "load-balancer-id",
                                 .NameFlag = "load-balancer-name"},
                                {.ArgName = "LISTENER_ID", .IDFlag = "listener-id"},
                                {.ResourceType = common::kListenerPolicy,
                                 .ArgName = "POLICY_ID",
                                 .IDFlag = policy_id,
                                 .NameFlag = policy_name,
                                 .IsSlice = slice}});
}

Result<common::InputValues> Load::GetLBAndPoolIDs(InvocationContext& ctx, bool slice, const std::string& pool_id,
                                                  const std::string& pool_name) {
  return common::ResolveInputs(ctx, context_, ui_,
                               {{.ResourceType = common::kLoadBalancer,
                                 .ArgName = "LOAD_BALANCER_ID",
                                 .IDFlag = "load-balancer-id",
                                 .NameFlag = "load-balancer-name"},
                                {.ResourceType = common::kLoadBalancerPool,
                                 .ArgName = "POOL_ID",
                                 .IDFlag = pool_id,
                                 .NameFlag = pool_name,
                                 .IsSlice = slice}});
}

Result<void> Load::DeleteInLoadBalancer(common::DeleteParams& p) {
  // Sequential deletion is forced here, and between two deletions WaitForLBActive waits on the
  // first parent ID, the load balancer.
  p.IsSequential = true;
  p.WaitResourceStatusFunc = [this](const std::vector<std::string>& parents) {
    return WaitForLBActive(parents.front());
  };
  return common::DeleteResources(p);
}

Result<common::InputValues> Load::GetLoadBalancerIDs(InvocationContext& ctx, bool slice) {
  return common::ResolveInputs(ctx, context_, ui_,
                               {{.ResourceType = common::kLoadBalancer,
                                 .ArgName = "LOAD_BALANCER_ID",
                                 .IDFlag = "id",
                                 .NameFlag = "n",
                                 .IsSlice = slice}});
}

Result<std::string> Load::GetLoadBalancerID(InvocationContext& ctx) {
  auto values = GetLoadBalancerIDs(ctx, false);
  if (!values) return Fail(values.error());
  // The first value of the first and only input is returned, the single load balancer ID resolved
  // with slice false.
  return values->front().front();
}

}  // namespace qv::commands::load_balancers
