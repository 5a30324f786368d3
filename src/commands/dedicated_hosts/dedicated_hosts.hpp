// The dedicated host command family: the command object that carries every command of
// the `dedicated-host` tree (hosts, host groups, host profiles and host disks), and the
// services the instance commands use to let a user place an instance on a host or in a
// host group (fetch all, print the numbered list). Actions read their options, call the
// client and hand the records to the printers of display.hpp.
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
namespace qv::api {
struct AcceptedOrNoContent;
}
namespace qv::client::dedicated_hosts {
class Client;
struct IDParams;
}  // namespace qv::client::dedicated_hosts
namespace qv::commands::common {
struct DeleteTexts;
}
namespace qv::models {
struct DedicatedHost;
struct DedicatedHostGroup;
}  // namespace qv::models

namespace qv::commands::dedicated_hosts {

using plugin::cli::InvocationContext;
using HostList = std::vector<std::optional<models::DedicatedHost>>;
using HostGroupList = std::vector<std::optional<models::DedicatedHostGroup>>;

// The one message of the host fetch task. With Error set, List holds the hosts of the
// pages read before the failure.
struct DHsResult {
  HostList List;
  std::optional<qv::Error> Error;
};

// The one message of the host group fetch task, as DHsResult.
struct DHGsResult {
  HostGroupList List;
  std::optional<qv::Error> Error;
};

class DedicatedHosts {
 public:
  DedicatedHosts(sdk::terminal::UI& ui, sdk::context::PluginContext& context);
  ~DedicatedHosts();

  // Hosts (hosts.cpp)
  Result<void> List(InvocationContext& ctx);
  Result<void> Get(InvocationContext& ctx);
  Result<void> Create(InvocationContext& ctx);
  Result<void> Set(InvocationContext& ctx);
  Result<void> Delete(InvocationContext& ctx);

  // Host groups (host_groups.cpp)
  Result<void> ListGroups(InvocationContext& ctx);
  Result<void> GetGroup(InvocationContext& ctx);
  Result<void> CreateGroup(InvocationContext& ctx);
  Result<void> SetGroup(InvocationContext& ctx);
  Result<void> DeleteGroup(InvocationContext& ctx);

  // Host profiles (profiles.cpp)
  Result<void> ListProfiles(InvocationContext& ctx);
  Result<void> GetProfile(InvocationContext& ctx);

  // Host disks (disks.cpp)
  Result<void> ListDisks(InvocationContext& ctx);
  Result<void> GetDisk(InvocationContext& ctx);
  Result<void> SetDisk(InvocationContext& ctx);

  // Every host over all pages; meant to run as a background task (Spawn).
  DHsResult FetchAll();
  // Sorts `hosts` in place (zone, host group, then host name) and prints them as JSON
  // or as a table; numbered from 1 for choosing, so that row k is hosts[k-1].
  void PrintList(const InvocationContext& ctx, HostList& hosts, bool numbered);

  // Every host group over all pages; meant to run as a background task (Spawn).
  DHGsResult FetchAllGroups();
  // Sorts `groups` in place (zone, then group name) and prints them as FetchAll's
  // hosts are printed.
  void PrintGroupList(const InvocationContext& ctx, HostGroupList& groups, bool numbered);

 private:
  // getHostIDs: the host input (positional HOST, --id or -n), one or several.
  Result<common::InputValues> GetHostIDs(InvocationContext& ctx, bool slice);
  Result<std::string> GetHostID(InvocationContext& ctx);
  // getHostGroupIDs: the host group input (positional HOST_GROUP, --id or -n).
  Result<common::InputValues> GetHostGroupIDs(InvocationContext& ctx, bool slice);
  Result<std::string> GetHostGroupID(InvocationContext& ctx);
  // getDiskID: the host (HOST, --host-id or --host-name) and its disk (DISK, --id or
  // -n, a name looked up among that host's disks), as {host ID, disk ID}.
  Result<std::pair<std::string, std::string>> GetDiskID(InvocationContext& ctx);

  using IDsInput = Result<common::InputValues> (DedicatedHosts::*)(InvocationContext&, bool);
  using Remover =
      Result<api::AcceptedOrNoContent> (client::dedicated_hosts::Client::*)(client::dedicated_hosts::IDParams&);
  // The delete flow over the one or several IDs of the input `ids`, each deleted with
  // `remove`.
  Result<void> DeleteEach(InvocationContext& ctx, const common::DeleteTexts& texts, IDsInput ids, Remover remove);

  sdk::terminal::UI& ui_;
  sdk::context::PluginContext& context_;
  std::unique_ptr<client::dedicated_hosts::Client> client_;
  std::shared_ptr<sdk::config::ReadWriter> config_;
};

}  // namespace qv::commands::dedicated_hosts
