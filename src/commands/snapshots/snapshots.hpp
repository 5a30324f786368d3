// The snapshot command family: the command object that carries every command of the
// `snapshot` tree, and the services the instance commands use: every snapshot fetched
// at once and the numbered snapshot list.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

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
namespace qv::client::snapshots {
class Client;
}
namespace qv::models {
struct Snapshot;
}

namespace qv::commands::snapshots {

using plugin::cli::InvocationContext;
using SnapshotList = std::vector<std::optional<models::Snapshot>>;

// The one message of the list task; with Error set, the list is empty.
struct SnapshotsResult {
  SnapshotList Snapshots;
  std::optional<qv::Error> Error;
};

class Snapshots {
 public:
  Snapshots(sdk::terminal::UI& ui, sdk::context::PluginContext& context);
  ~Snapshots();

  // snapshot_commands.cpp
  Result<void> List(InvocationContext& ctx);
  Result<void> Get(InvocationContext& ctx);
  Result<void> Create(InvocationContext& ctx);
  Result<void> Set(InvocationContext& ctx);
  Result<void> Delete(InvocationContext& ctx);
  // delete-from-source: every snapshot of each volume given.
  Result<void> DeleteByVolume(InvocationContext& ctx);

  // Every snapshot over all pages, of the source volume that --volume of `ctx` names
  // when it has that option set; runs as a background task.
  SnapshotsResult GetAllSnapshots(const InvocationContext& ctx);
  // Sorts `snapshots` in place by name (the unnamed last) and prints them: as JSON
  // when `format` is "JSON", else as a table, numbered from 1 for choosing. Afterwards
  // row k is entry k of `snapshots`.
  Result<void> PrintList(SnapshotList& snapshots, const std::string& format, bool numbered);

 private:
  // The SNAPSHOT input (--id / -n): one value, or every value when `slice`.
  Result<std::vector<std::string>> GetIDs(InvocationContext& ctx, bool slice);
  Result<std::string> GetID(InvocationContext& ctx);

  sdk::terminal::UI& ui_;
  sdk::context::PluginContext& context_;
  std::unique_ptr<client::snapshots::Client> client_;
  std::shared_ptr<sdk::config::ReadWriter> config_;
};

}  // namespace qv::commands::snapshots
