/*
 * Resolves the inputs the bare metal server commands take, either a server or an item that belongs
 * to a server, and builds the command object with its client and core configuration. Each resolver
 * passes an ordered list of input descriptions to ResolveInputs, which returns one list of values
 * per description in the same order. The single-value resolvers keep the first value of each list.
 * Inputs for a server's items always put the server first, given by --server-id or --server-name.
 */
#include "commands/bare_metal_servers/bare_metal_servers.hpp"

#include <algorithm>
#include <cctype>

#include "api/services/platform.hpp"
#include "commands/common/display.hpp"
#include "plugin/errors/errors.hpp"
#include "support/gofmt.hpp"
#include "client/bare_metal_servers/bare_metal_servers.hpp"
#include "commands/common/factories.hpp"
#include "commands/common/name_lookup.hpp"
#include "commands/common/params.hpp"

namespace qv::commands::bare_metal_servers {

namespace {

// The server input of the commands on a server's items.
common::ArgFlagParam ServerInput() {
  // This description is shared by the disk, interface and floating IP resolvers, so the server
  // comes first in each of them.
  return {.ResourceType = common::kBareMetalServer, .ArgName = "SERVER", .IDFlag = "server-id",
          .NameFlag = "server-name"};
}

// Every resolved input's first value, in order.
std::vector<std::string> Firsts(const common::InputValues& values) {
  std::vector<std::string> ids;
  // Every resolved input must hold at least one value. A single-value input's first value is its
  // only value.
  for (const auto& v : values) ids.push_back(v.front());
  return ids;
}

}  // namespace

// Fills Titles().OptionsFormat with the flag name and the choices text. For example, ("type",
// "soft, hard") is the call Stop makes.
Error OptionsError(const std::string& name, const std::string& choices) {
  return plugin::errors::InvalidUsageError(Sprintf(common::Titles().OptionsFormat, {name, choices}));
}

// The client is built from the plugin context. config_ holds the core configuration that the
// progress messages read.
BareMetalServers::BareMetalServers(sdk::terminal::UI& ui, sdk::context::PluginContext& context)
    : ui_(ui),
      context_(context),
      client_(std::make_unique<client::bare_metal_servers::Client>(common::NewBareMetalServersClient(context))),
      config_(api::services::GetCoreConfig()) {}

BareMetalServers::~BareMetalServers() = default;

// Describes a single SERVER input. With several true, its value list can hold many IDs, and all of
// them are returned.
Result<std::vector<std::string>> BareMetalServers::GetIDs(InvocationContext& ctx, bool several) {
  auto values = common::ResolveInputs(ctx, context_, ui_,
                                      {{.ResourceType = common::kBareMetalServer,
                                        .ArgName = "SERVER",
                                        .IDFlag = "id",
                                        .NameFlag = "n",
                                        .IsSlice = several}});
  if (!values) return Fail(values.error());
  // Only one input is described, so its value list is the whole answer.
  return values->front();
}

Result<std::string> BareMetalServers::GetID(InvocationContext& ctx) {
  auto ids = GetIDs(ctx, false);
  if (!ids) return Fail(ids.error());
  // With several false, the first value is the single server ID.
  return ids->front();
}

// Returns [server ID, disk ID], in that order.
Result<std::vector<std::string>> BareMetalServers::GetDiskID(InvocationContext& ctx) {
  auto values = common::ResolveInputs(
      ctx, context_, ui_,
      {ServerInput(),
       {.ResourceType = common::kBareMetalServerDisk, .ArgName = "SERVER_DISK", .IDFlag = "id", .NameFlag = "n"}});
  if (!values) return Fail(values.error());
  return Firsts(*values);
}

Result<std::string> BareMetalServers::GetServerID(InvocationContext& ctx) {
  auto values = common::ResolveInputs(ctx, context_, ui_, {ServerInput()});
  if (!values) return Fail(values.error());
  // Only the server input is described, so this is its first value.
  return values->front().front();
}

// Returns the raw value lists: the server's list first, then the NIC list, which may hold several
// IDs when several is true.
Result<common::InputValues> BareMetalServers::GetNicIDs(InvocationContext& ctx, bool several) {
  return common::ResolveInputs(ctx, context_, ui_,
                               {ServerInput(),
                                {.ResourceType = common::kBareMetalServerNetworkInterface,
                                 .ArgName = "NIC",
                                 .IDFlag = "id",
                                 .NameFlag = "n",
                                 .IsSlice = several}});
}

Result<std::vector<std::string>> BareMetalServers::GetNicID(InvocationContext& ctx) {
  auto values = GetNicIDs(ctx, false);
  if (!values) return Fail(values.error());
  // Returns [server ID, interface ID].
  return Firsts(*values);
}

// Returns [server ID, interface ID, floating IP ID], in the order the inputs are described.
Result<std::vector<std::string>> BareMetalServers::GetServerNicFipID(InvocationContext& ctx) {
  // A floating IP name is looked up among all floating IPs of the region: that lister
  // takes no parents.
  auto values = common::ResolveInputs(ctx, context_, ui_,
                                      {ServerInput(),
                                       {.ResourceType = common::kBareMetalServerNetworkInterface,
                                        .ArgName = "NIC_NAME",
                                        .IDFlag = "nic-id",
                                        .NameFlag = "nic-name"},
                                       {.ResourceType = common::kFloatingIP,
                                        .ArgName = "FLOATING_IP",
                                        .IDFlag = "id",
                                        .NameFlag = "n"}});
  if (!values) return Fail(values.error());
  return Firsts(*values);
}

}  // namespace qv::commands::bare_metal_servers
