// The printers of the load balancer family: the family's headings, the load balancer
// table and view, the statistics and the profiles. No API calls here.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "models/load_balancer.hpp"
#include "models/load_balancer_profile.hpp"

namespace qv::sdk::terminal {
class UI;
}

namespace qv::commands::load_balancers {

using sdk::terminal::UI;
using LoadBalancerList = std::vector<std::optional<models::LoadBalancer>>;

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
void PrintLoadBalancers(UI& ui, const LoadBalancerList& lbs);
void PrintLoadBalancer(UI& ui, const models::LoadBalancer& lb);
void PrintStatistics(UI& ui, const models::LoadBalancerStatistics& statistics);
// The profile table; the get view of one profile.
void PrintProfiles(UI& ui, const std::vector<models::LoadBalancerProfile>& profiles);
void PrintProfile(UI& ui, const models::LoadBalancerProfile& profile);

}  // namespace qv::commands::load_balancers
