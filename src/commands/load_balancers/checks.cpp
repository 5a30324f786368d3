// The family checks of the load balancer commands (network or application, and the
// values each family takes) and the wait until a load balancer takes the next change.
#include "client/load_balancers/load_balancers.hpp"
#include "commands/common/display.hpp"
#include "commands/load_balancers/load_balancers.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/featureflag/featureflag.hpp"
#include "plugin/i18n/i18n.hpp"
#include "plugin/utils/utils.hpp"

namespace qv::commands::load_balancers {

namespace {

// The number of polls before WaitForActive gives up with "Timeout". The longest wait is this many
// sleeps plus the requests made between them.
constexpr int kWaitPolls = 60;

}  // namespace

// Allowed values by kind and family. The network family gets narrower sets, and an unknown kind
// yields an empty list, which ValidateEnum then receives.
std::vector<std::string> NLBAllowedValues(int kind, bool network) {
  switch (kind) {
    case kPoolProtocol:
    case kListenerProtocol:
      if (network) return {"tcp"};
      return {"tcp", "http", "https"};
    case kPoolHealthType:
      if (network) return {"tcp", "http"};
      return {"tcp", "http", "https"};
    case kPoolHealthTypeWithURL:
      if (network) return {"http"};
      return {"http", "https"};
    default:
      return {};
  }
}

Result<void> CheckNLBValue(int kind, const std::string& value, bool network, const std::string& input_name) {
  const std::vector<std::string> allowed = NLBAllowedValues(kind, network);
  const plugin::Fields fields = {{"ArgFlagName", input_name}, {"Values", plugin::definitions::Join(allowed, ", ")}};
  std::string message;
  // The health monitor URL kind gets its own text, which names the flag. Every other kind gets the
  // general options sentence, worded for the family.
  if (kind == kPoolHealthTypeWithURL)
    message = network ? plugin::TranslateText(
                            "--health-monitor-url is only applicable to {{.Values}} {{.ArgFlagName}} of network load "
                            "balancer.",
                            fields)
                      : plugin::TranslateText(
                            "--health-monitor-url is only applicable to {{.Values}} {{.ArgFlagName}} of application "
                            "load balancer.",
                            fields);
  else
    message = network ? plugin::TranslateText("Options for {{.ArgFlagName}} of network load balancer are {{.Values}}.",
                                              fields)
                      : plugin::TranslateText(
                            "Options for {{.ArgFlagName}} of application load balancer are {{.Values}}.", fields);
  // The same allowed list feeds both the message and the check, so the two cannot drift apart.
  return common::ValidateEnum(allowed, value, input_name, message);
}

Result<void> WaitForActive(client::load_balancers::Client& client, const std::string& id,
                           const std::function<void()>& sleep) {
  for (int poll = 0; poll < kWaitPolls; ++poll) {
    // Sleeping first means the first status read comes one interval after the call.
    sleep();
    client::load_balancers::LoadBalancerParams params;
    params.ID = id;
    auto got = client.GetLoadBalancer(params);
    if (!got) return Fail(got.error());
    // A missing payload or status reads as empty, which keeps the loop going.
    const std::string status =
        got->Payload && got->Payload->ProvisioningStatus ? *got->Payload->ProvisioningStatus : "";
    // Either final status ends the wait without error, while a failed request ends it at once.
    if (status == "active" || status == "failed") return {};
  }
  return Fail("Timeout");
}

Result<bool> Load::IsNLB(const std::string& id) {
  // With the feature off, no request is made and every load balancer counts as application.
  if (!plugin::IsFeatureEnabled("NETWORK_LOADBALANCER")) return false;
  client::load_balancers::LoadBalancerParams params;
  params.ID = id;
  auto got = client_->GetLoadBalancer(params);
  if (!got)
    return Fail(common::FailedTo(plugin::TranslateText("Failed to fetch load balancer data."), got.error(), ui_));
  const auto& lb = got->Payload;
  // A missing profile or family also counts as application.
  if (!lb || !lb->Profile || !lb->Profile->Family) return false;
  const std::string& family = *lb->Profile->Family;
  // Only these two spellings match, so "NETWORK" yields false.
  return family == "Network" || family == "network";
}

Result<void> Load::ValidateNLBEnum(int kind, const std::string& value, bool network, const std::string& input_name) {
  return CheckNLBValue(kind, value, network, input_name);
}

Result<void> Load::WaitForLBActive(const std::string& id) { return WaitForActive(*client_, id, Sleep); }

}  // namespace qv::commands::load_balancers
