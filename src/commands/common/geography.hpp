// The region and zone commands: list and show the regions of the regional API, and
// the zones of the targeted region.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "client/geography/geography.hpp"
#include "plugin/cli/cli.hpp"

namespace qv::sdk::terminal {
class UI;
}
namespace qv::sdk::config {
class ReadWriter;
}

namespace qv::commands::common {

class Regions {
 public:
  // Reads the regions from the targeted region when the regions cache lists it, else
  // from na-south.
  Regions(sdk::terminal::UI& ui, sdk::context::PluginContext& context);
  Result<void> List(plugin::cli::InvocationContext& ctx);
  Result<void> Get(plugin::cli::InvocationContext& ctx);

 private:
  sdk::terminal::UI& ui_;
  sdk::context::PluginContext& context_;
  std::optional<Error> endpoint_error_;  // declared before client_, which sets it
  std::unique_ptr<client::geography::Client> client_;
  std::shared_ptr<sdk::config::ReadWriter> config_;
};

class Zones {
 public:
  Zones(sdk::terminal::UI& ui, sdk::context::PluginContext& context);
  Result<void> List(plugin::cli::InvocationContext& ctx);
  Result<void> Get(plugin::cli::InvocationContext& ctx);
  client::geography::Client& Client() { return *client_; }

 private:
  sdk::terminal::UI& ui_;
  sdk::context::PluginContext& context_;
  std::optional<Error> endpoint_error_;  // declared before client_, which sets it
  std::unique_ptr<client::geography::Client> client_;
  std::shared_ptr<sdk::config::ReadWriter> config_;
};

using ZoneList = std::vector<std::optional<models::Zone>>;

// Sorts `zones` in place by name and prints them as JSON when the invocation asks for
// it, else as a table; `numbered` puts 1, 2, ... in front of the rows (for choosing).
void PrintZoneList(sdk::terminal::UI& ui, const plugin::cli::InvocationContext& ctx, ZoneList& zones, bool numbered);

}  // namespace qv::commands::common
