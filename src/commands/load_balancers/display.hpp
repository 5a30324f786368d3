// The printers of the load balancer family: the family's headings, the load balancer
// table and view, the statistics and the profiles. No API calls here.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "commands/common/display.hpp"
#include "models/load_balancer.hpp"
#include "models/load_balancer_listener.hpp"
#include "models/load_balancer_listener_policy.hpp"
#include "models/load_balancer_listener_policy_rule.hpp"
#include "models/load_balancer_pool.hpp"
#include "models/load_balancer_pool_member.hpp"
#include "models/load_balancer_profile.hpp"
#include "sdk/terminal/ui.hpp"

namespace qv::sdk::terminal {
class UI;
}

namespace qv::commands::load_balancers {

using sdk::terminal::UI;
using LoadBalancerList = std::vector<std::optional<models::LoadBalancer>>;
// Load balancers shown where they are: pointers into the pages that hold them.
using LoadBalancerRefs = std::vector<const std::optional<models::LoadBalancer>*>;

// The headings of every load balancer view, translated once, in the order they are set.
// A text that occurs twice is a heading of its own each time.
struct Headings {
  std::string Action, ID, Href, Name, Created, Condition, Field, Value, SecurityGroups, RuleType, HostName, IsPublic,
      Listeners, OperatingStatus, Pools, PrivateIPs, ProvisionStatus, PublicIPs, Subnets, ResourceGroup, Rules,
      CertificateInstance, ConnectionLimit, Port, Priority, Protocol, InstanceGroup, DefaultPool, Policies,
      ActiveConnections, ConnectionRate, DataProcessedThisMonth, Throughput, Algorithm, HealthMonitor, Delay, Retries,
      Timeout, HealthMonitorType, HealthMonitorPort, HTTPStatusCode, SessionPersistence, SessionPersistenceType,
      CookieName, Members, Target, URL, Weight, Health, HealthMonitorURL, Family, SupportedLoggingTypes,
      DatapathLoggingActive, ProxyProtocol, AcceptProxyProtocol, SecurityGroupsSupported;
};
const Headings& LBHeadings();

// "Application" without a profile, else the profile's family, "-" when it has none.
std::string FamilyText(const models::LoadBalancer& lb);

// Whether a family text is the application family, without regard to letter case.
bool IsApplicationFamily(const std::string& family);

// The load balancers in the given order; "No load balancers were found." for none.
void PrintLoadBalancers(UI& ui, const LoadBalancerRefs& lbs);
void PrintLoadBalancer(UI& ui, const models::LoadBalancer& lb);
void PrintStatistics(UI& ui, const models::LoadBalancerStatistics& statistics);
// The profile table; the get view of one profile.
void PrintProfiles(UI& ui, const std::vector<models::LoadBalancerProfile>& profiles);
void PrintProfile(UI& ui, const models::LoadBalancerProfile& profile);

// What lies in a load balancer (item_display.cpp): each list table, in the order
// given, and the key/value view of one item.
template <class T>
using Items = std::vector<std::optional<T>>;
void PrintListeners(UI& ui, const Items<models::LoadBalancerListener>& listeners);
void PrintListener(UI& ui, const models::LoadBalancerListener& listener);
void PrintPolicies(UI& ui, const Items<models::LoadBalancerListenerPolicy>& policies);
void PrintPolicy(UI& ui, const models::LoadBalancerListenerPolicy& policy);
void PrintPolicyRules(UI& ui, const Items<models::LoadBalancerListenerPolicyRule>& rules);
void PrintPolicyRule(UI& ui, const models::LoadBalancerListenerPolicyRule& rule);
void PrintPools(UI& ui, const Items<models::LoadBalancerPool>& pools);
void PrintPool(UI& ui, const models::LoadBalancerPool& pool);
void PrintMembers(UI& ui, const Items<models::LoadBalancerPoolMember>& members);
void PrintMember(UI& ui, const models::LoadBalancerPoolMember& member);

// The items of a list reply (none when it holds no list): as JSON, else the line
// `none` when there are none, else their table.
template <class C, class T>
Result<void> ShowItems(UI& ui, bool json, const std::optional<C>& reply, std::optional<Items<T>> C::*list,
                       const std::string& none, void (*print)(UI&, const Items<T>&)) {
  const Items<T> items = reply && (*reply).*list ? *((*reply).*list) : Items<T>{};
  if (json) return common::WriteRecordJSON(items, ui);
  if (items.empty())
    ui.Print(none);
  else
    print(ui, items);
  return {};
}

// The member's address, else its instance ID, else "-".
std::string MemberTargetText(const std::optional<models::LoadBalancerPoolMemberTarget>& target);

}  // namespace qv::commands::load_balancers
