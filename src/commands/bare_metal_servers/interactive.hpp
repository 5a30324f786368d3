// The state of one interactive creation of a server (`create -i`): the command objects
// of the families it offers lists from, everything fetched at the start, and the
// answers. interactive.cpp asks the questions; interactive_summary.cpp turns the answers
// into the create body, the summary and the equivalent command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "api/services/resource_groups.hpp"
#include "commands/bare_metal_servers/bare_metal_servers.hpp"
#include "commands/common/geography.hpp"
#include "commands/images/images.hpp"
#include "commands/keys/keys.hpp"
#include "commands/security_groups/security_groups.hpp"
#include "commands/subnets/subnets.hpp"
#include "commands/vpc/vpc.hpp"
#include "models/bare_metal_server.hpp"
#include "models/image.hpp"
#include "models/key.hpp"
#include "models/security_group.hpp"
#include "models/subnet.hpp"
#include "models/vpc.hpp"

namespace qv::commands::bare_metal_servers {

// What the summary shows of one secondary interface.
struct NetworkInterfaceConfig {
  std::string Name, SubnetName, PrimaryIPv4Address, SecurityGroupNames;
  bool AllowIPSpoofing = false, EnableInfrastructureNat = false;
  std::string InterfaceType;
  std::vector<int64_t> AllowedVlans;
  int64_t Vlan = 0;
  bool AllowInterfaceToFloat = false;
};

struct Provision {
  Provision(BareMetalServers& cmd, sdk::terminal::UI& ui, sdk::context::PluginContext& context,
            InvocationContext& cli)
      : cmd(cmd), geo(ui, context), images(ui, context), subnets(ui, context), groups(ui, context),
        vpcs(ui, context), keys(ui, context), ui(ui), context(context), cli(cli) {}

  BareMetalServers& cmd;
  common::Zones geo;
  commands::images::Images images;
  commands::subnets::Subnets subnets;
  security_groups::SecurityGroups groups;
  vpc::Vpcs vpcs;
  commands::keys::Keys keys;
  sdk::terminal::UI& ui;
  sdk::context::PluginContext& context;
  InvocationContext& cli;

  // Fetched at the start; the VPCs, subnets and groups are replaced when the dialogue
  // creates a VPC or a subnet.
  commands::images::ImageList image_list;
  ProfileList profile_list;
  vpc::VPCList vpc_list;
  commands::subnets::SubnetList subnet_list;
  security_groups::SecurityGroupList group_list;
  commands::keys::KeyList key_list;

  // The answers.
  std::string name;
  models::Image image;
  std::string zone;
  models::BareMetalServerProfile profile;
  models::BareMetalServerPrimaryNetworkInterfacePrototype primary_nic;
  std::string vpc_id;
  models::Subnet primary_subnet;
  std::vector<std::string> primary_group_names;
  security_groups::SecurityGroupList groups_in_vpc;  // as offered, in the order shown
  std::vector<int> default_group_numbers;            // from 1, in groups_in_vpc
  std::vector<models::BareMetalServerNetworkInterfacePrototype> secondary_nics;
  std::vector<NetworkInterfaceConfig> secondary_configs;
  std::string user_data;
  std::vector<models::Key> selected_keys;
  api::services::ResourceGroup resource_group;
  bool secure_boot = false;
  bool tpm = false;
  std::string tpm_mode;  // "tpm_2" or "tpm_2_with_txt" when the module is enabled
};

// interactive_summary.cpp
models::BareMetalServerPrototype ServerPrototype(const Provision& p);
// The option words of the equivalent create command line, in pairs.
std::vector<std::string> CommandWords(const Provision& p);
// The summary of the answers, then the command line.
void PrintConfiguration(const Provision& p, const std::vector<std::string>& words);
// The words joined by blanks, each quoted for a POSIX shell where it needs it.
std::string ShellCommandLine(const std::vector<std::string>& words);

}  // namespace qv::commands::bare_metal_servers
