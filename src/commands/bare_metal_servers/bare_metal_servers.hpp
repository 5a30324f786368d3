// The bare metal server command family: the command object that carries every command
// of the `bare-metal-server` tree. Actions read their inputs, call the client and hand
// the records to the printers of display.hpp.
#pragma once

#include <memory>
#include <optional>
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
namespace qv::client::bare_metal_servers {
class Client;
}
namespace qv::models {
struct BareMetalServer;
struct BareMetalServerProfile;
struct BareMetalServerTrustedPlatformModulePrototype;
}
namespace qv::commands::common {
class InterfaceFloatingIPs;
}

namespace qv::commands::bare_metal_servers {

using plugin::cli::InvocationContext;

// The usage error "options for NAME are CHOICES" of a flag given a value it does not take.
Error OptionsError(const std::string& name, const std::string& choices);
// The trusted platform module part from --enable-tpm and --tpm-mode, both taken exactly
// as written; none when both are empty.
Result<std::optional<models::BareMetalServerTrustedPlatformModulePrototype>> ReadTPMFlags(
    const InvocationContext& ctx);

using ProfileList = std::vector<std::optional<models::BareMetalServerProfile>>;

// The one message of the profile fetch: every profile in reply order, or the profiles
// read before the error that ended it.
struct ProfilesResult {
  ProfileList List;
  std::optional<qv::Error> Error;
};

class BareMetalServers {
 public:
  BareMetalServers(sdk::terminal::UI& ui, sdk::context::PluginContext& context);
  ~BareMetalServers();

  // servers.cpp
  Result<void> List(InvocationContext& ctx);
  Result<void> Get(InvocationContext& ctx);
  // actions.cpp
  Result<void> Set(InvocationContext& ctx);
  Result<void> Delete(InvocationContext& ctx);
  Result<void> Restart(InvocationContext& ctx);
  Result<void> Stop(InvocationContext& ctx);
  Result<void> Start(InvocationContext& ctx);
  Result<void> GetConsole(InvocationContext& ctx);
  // initialization.cpp
  Result<void> Init(InvocationContext& ctx);
  // create.cpp
  Result<void> Create(InvocationContext& ctx);
  // disks.cpp
  Result<void> ListDisks(InvocationContext& ctx);
  Result<void> GetDisk(InvocationContext& ctx);
  Result<void> SetDisk(InvocationContext& ctx);
  // interface_floating_ips.cpp
  Result<void> ListInterfaceFloatingIP(InvocationContext& ctx);
  Result<void> GetInterfaceFloatingIP(InvocationContext& ctx);
  Result<void> AddInterfaceFloatingIP(InvocationContext& ctx);
  Result<void> RemoveInterfaceFloatingIP(InvocationContext& ctx);
  // network_interfaces.cpp
  Result<void> ListNics(InvocationContext& ctx);
  Result<void> GetNic(InvocationContext& ctx);
  Result<void> CreateNic(InvocationContext& ctx);
  Result<void> SetNic(InvocationContext& ctx);
  Result<void> DeleteNic(InvocationContext& ctx);
  // profiles.cpp
  Result<void> ListProfiles(InvocationContext& ctx);
  Result<void> GetProfile(InvocationContext& ctx);
  // Every profile over all pages (run as a background task).
  ProfilesResult FetchAllProfiles();
  // JSON of the profiles as given when `ctx` asks for it (returning none), else the
  // sorted table, numbered from 1 when asked; returns the profiles in printed order.
  ProfileList PrintProfileList(const InvocationContext& ctx, const ProfileList& profiles, bool numbered);
  // interactive.cpp: the creation dialogue of `create -i`.
  Result<void> CreateInteractive(InvocationContext& ctx);

 private:
  // SERVER (an argument, --id or -n): one ID, or every ID when `several`.
  Result<std::vector<std::string>> GetIDs(InvocationContext& ctx, bool several);
  Result<std::string> GetID(InvocationContext& ctx);
  // SERVER (--server-id / --server-name), then the server's item: a disk (SERVER_DISK)
  // or an interface (NIC), by --id / -n.
  Result<std::vector<std::string>> GetDiskID(InvocationContext& ctx);
  Result<std::vector<std::string>> GetNicID(InvocationContext& ctx);
  Result<common::InputValues> GetNicIDs(InvocationContext& ctx, bool several);
  // SERVER by --server-id / --server-name.
  Result<std::string> GetServerID(InvocationContext& ctx);
  // SERVER, NIC (--nic-id / --nic-name) and FLOATING_IP (--id / -n, among all
  // floating IPs of the region).
  Result<std::vector<std::string>> GetServerNicFipID(InvocationContext& ctx);
  // The interface floating IP commands' flow over this object's client and inputs.
  common::InterfaceFloatingIPs InterfaceFloatingIPFlow();
  // The key/value view of one server; it reads the server's interfaces once. A failed
  // read is reported after the view and ends the command with status 1.
  Result<void> Print(const models::BareMetalServer& server);

  sdk::terminal::UI& ui_;
  sdk::context::PluginContext& context_;
  std::unique_ptr<client::bare_metal_servers::Client> client_;
  std::shared_ptr<sdk::config::ReadWriter> config_;
};

}  // namespace qv::commands::bare_metal_servers
