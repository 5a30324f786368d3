// The flow log collector command family: the command object that carries every command
// of the `flow-log` tree, and the views of a collector.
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
namespace qv::client::flow_log_collectors {
class Client;
}
namespace qv::models {
struct FlowLogCollector;
}  // namespace qv::models

namespace qv::commands::flow_logs {

using plugin::cli::InvocationContext;

class FlowLogCollectors {
 public:
  FlowLogCollectors(sdk::terminal::UI& ui, sdk::context::PluginContext& context);
  ~FlowLogCollectors();

  Result<void> List(InvocationContext& ctx);
  Result<void> Get(InvocationContext& ctx);
  Result<void> Create(InvocationContext& ctx);
  Result<void> Set(InvocationContext& ctx);
  Result<void> Delete(InvocationContext& ctx);

 private:
  Result<common::InputValues> GetFlowLogIDs(InvocationContext& ctx, bool slice);
  Result<std::string> GetFlowLogID(InvocationContext& ctx);

  sdk::terminal::UI& ui_;
  sdk::context::PluginContext& context_;
  std::unique_ptr<client::flow_log_collectors::Client> client_;
  std::shared_ptr<sdk::config::ReadWriter> config_;
};

// The table of collectors, one row each.
void PrintFlowLogTable(sdk::terminal::UI& ui, const std::vector<std::optional<models::FlowLogCollector>>& collectors);
// The key/value view of one collector.
void PrintFlowLog(sdk::terminal::UI& ui, const models::FlowLogCollector& collector);

}  // namespace qv::commands::flow_logs
