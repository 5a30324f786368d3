// The file share command family: the command object that carries every command of the
// `share` tree, its `profile` and `target` subgroups included. Actions read their
// options, call the client and hand the records to the printers of display.hpp.
#pragma once

#include <memory>
#include <string>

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
namespace qv::client::shares {
class Client;
}

namespace qv::commands::shares {

using plugin::cli::InvocationContext;

class Shares {
 public:
  Shares(sdk::terminal::UI& ui, sdk::context::PluginContext& context);
  ~Shares();

  // file_shares.cpp
  Result<void> List(InvocationContext& ctx);
  Result<void> Get(InvocationContext& ctx);
  Result<void> Create(InvocationContext& ctx);
  Result<void> Set(InvocationContext& ctx);
  Result<void> Delete(InvocationContext& ctx);

  // profiles.cpp
  Result<void> ListProfiles(InvocationContext& ctx);
  Result<void> GetProfile(InvocationContext& ctx);

  // targets.cpp
  Result<void> TargetsList(InvocationContext& ctx);
  Result<void> TargetGet(InvocationContext& ctx);
  Result<void> TargetCreate(InvocationContext& ctx);
  Result<void> TargetSet(InvocationContext& ctx);
  Result<void> TargetDelete(InvocationContext& ctx);

 private:
  // getShareIDs: the SHARE_ID input (positional, --id or -n), one or several.
  Result<common::InputValues> GetShareIDs(InvocationContext& ctx, bool slice);
  // getShareID: the one share of the invocation.
  Result<std::string> GetShareID(InvocationContext& ctx);
  // getShareAndTargetIDs: the share (positional, --share-id or --share-name), then its
  // targets (positional, --id or -n, looked up inside the share).
  Result<common::InputValues> GetShareAndTargetIDs(InvocationContext& ctx, bool slice);

  sdk::terminal::UI& ui_;
  sdk::context::PluginContext& context_;
  std::unique_ptr<client::shares::Client> client_;
  std::shared_ptr<sdk::config::ReadWriter> config_;
};

}  // namespace qv::commands::shares
