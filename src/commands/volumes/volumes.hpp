// The volume command family: the command object that carries every command of the
// `volume` tree (volumes and their profiles), and the services the instance commands
// use: every volume profile fetched at once and the numbered profile list.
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
namespace qv::client::storage {
class Client;
}
namespace qv::models {
struct Volume;
struct VolumeProfile;
}  // namespace qv::models

namespace qv::commands::volumes {

using plugin::cli::InvocationContext;
using VolumeList = std::vector<std::optional<models::Volume>>;
using VolumeProfileList = std::vector<std::optional<models::VolumeProfile>>;

// The one message of the profile list task. With Error set, List holds the profiles
// of the pages read before the failure.
struct VolumeProfilesResult {
  VolumeProfileList List;
  std::optional<qv::Error> Error;
};

class Volumes {
 public:
  Volumes(sdk::terminal::UI& ui, sdk::context::PluginContext& context);
  ~Volumes();

  // volume_commands.cpp
  Result<void> List(InvocationContext& ctx);
  Result<void> Get(InvocationContext& ctx);
  Result<void> Create(InvocationContext& ctx);
  Result<void> Set(InvocationContext& ctx);
  Result<void> Delete(InvocationContext& ctx);

  // profiles.cpp
  Result<void> ListProfiles(InvocationContext& ctx);
  Result<void> GetProfile(InvocationContext& ctx);

  // Every volume profile over all pages; runs as a background task.
  VolumeProfilesResult FetchAllProfiles();
  // Sorts `profiles` in place (general-purpose, 5iops-tier, the other named ones by
  // name, the custom family, the unnamed) and prints them as JSON when the output
  // format of `ctx` is JSON, else as a table, numbered from 1 for choosing. Returns
  // the sorted list: row k is its entry k.
  VolumeProfileList PrintProfileList(const InvocationContext& ctx, VolumeProfileList& profiles, bool numbered);

 private:
  // The VOLUME input (--id / -n): one value, or every value when `slice`.
  Result<std::vector<std::string>> GetVolIDs(InvocationContext& ctx, bool slice);
  Result<std::string> GetVolID(InvocationContext& ctx);
  // Every volume over all pages, kept in its page.
  common::ListedPages<models::Volume> FetchVolumePages();

  sdk::terminal::UI& ui_;
  sdk::context::PluginContext& context_;
  std::unique_ptr<client::storage::Client> client_;
  std::shared_ptr<sdk::config::ReadWriter> config_;
};

}  // namespace qv::commands::volumes
