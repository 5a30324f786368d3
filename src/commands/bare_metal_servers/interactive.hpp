// The state of one interactive creation of a server (`create -i`): the command objects
// of the families it offers lists from, everything fetched at the start, and the
// answers. interactive.cpp asks the questions; interactive_summary.cpp turns the answers
// into the create body, the summary and the equivalent command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "commands/bare_metal_servers/bare_metal_servers.hpp"
#include "commands/common/creation_dialogue.hpp"
#include "models/bare_metal_server.hpp"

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

// The shared answers (common::DialogueState) and the server's own.
struct Provision : common::DialogueState {
  Provision(BareMetalServers& cmd, sdk::terminal::UI& ui, sdk::context::PluginContext& context, InvocationContext& cli)
      : common::DialogueState(ui, context, cli), cmd(cmd) {}

  BareMetalServers& cmd;
  ProfileList profile_list;  // fetched at the start

  models::BareMetalServerProfile profile;
  models::BareMetalServerPrimaryNetworkInterfacePrototype primary_nic;
  std::vector<models::BareMetalServerNetworkInterfacePrototype> secondary_nics;
  std::vector<NetworkInterfaceConfig> secondary_configs;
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

}  // namespace qv::commands::bare_metal_servers
