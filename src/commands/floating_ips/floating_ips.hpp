// The floating IP command family: the command object that carries every command of
// the `floating-ip` tree. Actions read their options, call the client and hand the
// records to the printers of display.hpp; PrintFloatingIP there also serves the
// instance and bare metal server commands.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commands/common/pages.hpp"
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
namespace qv::client::floating_ips {
class Client;
}
namespace qv::client::compute {
class Client;
}
namespace qv::models {
struct FloatingIP;
struct Instance;
}  // namespace qv::models

namespace qv::commands::floating_ips {

using plugin::cli::InvocationContext;
using FloatingIPList = std::vector<std::optional<models::FloatingIP>>;
using InstanceList = std::vector<std::optional<models::Instance>>;

class FloatingIPs {
 public:
  FloatingIPs(sdk::terminal::UI& ui, sdk::context::PluginContext& context);
  ~FloatingIPs();

  // floating_ip_commands.cpp
  Result<void> List(InvocationContext& ctx);
  Result<void> Get(InvocationContext& ctx);
  Result<void> Create(InvocationContext& ctx);
  Result<void> Set(InvocationContext& ctx);
  Result<void> Delete(InvocationContext& ctx);

 private:
  // The FLOATING_IP input (--id / -n): one value, or every value when `slice`.
  Result<std::vector<std::string>> GetFloatingIPIDs(InvocationContext& ctx, bool slice);
  Result<std::string> GetFloatingIPID(InvocationContext& ctx);
  // Every floating IP over all pages, kept in its page.
  common::ListedPages<models::FloatingIP> FetchPages();
  // Every instance of the account over all pages, to name interface targets.
  Result<InstanceList> GetAllInstances();
  // The interface that --target-instance-name and --target-interface-name name; ""
  // when neither is given. Lookup failures are reported here.
  Result<std::string> ResolveTargetNames(InvocationContext& ctx, bool json);

  sdk::terminal::UI& ui_;
  sdk::context::PluginContext& context_;
  std::unique_ptr<client::floating_ips::Client> client_;
  std::unique_ptr<client::compute::Client> compute_;
  std::shared_ptr<sdk::config::ReadWriter> config_;
};

}  // namespace qv::commands::floating_ips
