// The printers of the subnet family: the subnet table, the key/value view of one subnet
// (with what sits in it, attached_display.cpp) and the reserved IP table. No API calls.
#pragma once

#include <optional>
#include <vector>

#include "commands/common/display.hpp"
#include "models/instance.hpp"
#include "models/load_balancer.hpp"
#include "models/reserved_ip.hpp"
#include "models/subnet.hpp"
#include "models/vpn_gateway.hpp"
#include "support/error.hpp"

namespace qv::commands::subnets {

using sdk::terminal::UI;

// The subnets pointed at, in that order; "No subnets were found." for none.
void PrintSubnetTable(UI& ui, const std::vector<const std::optional<models::Subnet>*>& subnets, bool numbered);
// SubnetsSortByName: VPC name, then zone name, then name (named ones first), by bytes.
bool SubnetBefore(const std::optional<models::Subnet>& a, const std::optional<models::Subnet>& b);
void PrintSubnet(UI& ui, const models::Subnet& subnet);
// The key/value rows of that view.
std::vector<std::vector<std::string>> SubnetRows(const models::Subnet& subnet);

// One network interface in the subnet with the instance it belongs to; every key is
// written, null when absent.
struct NetworkInterface {
  std::optional<std::string> ID;
  std::optional<std::string> Name;
  std::optional<std::string> PrimaryIPV4Address;
  std::optional<std::string> InstanceID;
  std::optional<std::string> InstanceName;
  static const api::RecordInfo& Info();
};

// A subnet with what sits in it. A list is absent when it was not collected (or its
// lookup failed), and present, maybe empty, when it was.
struct SubnetAttachedResources {
  const models::Subnet* Subnet = nullptr;
  common::RecordList<models::ReservedIP> ReservedIPs;
  common::RecordList<models::Instance> Instances;
  std::optional<std::vector<NetworkInterface>> Interfaces;
  common::RecordList<models::VPNGateway> VpnGateways;
  common::RecordList<models::LoadBalancer> LoadBalancers;
};

// The subnet's rows, then one section table for each list present.
void PrintSubnet(UI& ui, const SubnetAttachedResources& view);
// {"subnet": ..., then each list that is not empty}.
Result<void> WriteSubnetAttachedJSON(UI& ui, const SubnetAttachedResources& view);

// The reserved IPs of a subnet in the given order.
void PrintReservedIPTable(UI& ui, const std::vector<std::optional<models::ReservedIP>>& ips);

}  // namespace qv::commands::subnets
