// The delete flow every delete command shares: resolve the IDs, ask once, delete (at
// most eight at a time, or one after another), then report which deletions succeeded and which
// failed, as messages or as a JSON list.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "commands/common/params.hpp"
#include "support/error.hpp"

namespace qv::sdk::context {
class PluginContext;
}
namespace qv::sdk::config {
class ReadWriter;
}
namespace qv::sdk::terminal {
class UI;
}
namespace qv::plugin::cli {
class InvocationContext;
}

namespace qv::commands::common {

using MsgTemplateWithAllIDs =
    std::function<std::string(const std::vector<std::string>& parents, const std::string& ids)>;
using MsgTemplate = std::function<std::string(const std::string& ids)>;

// What a delete command hands the flow. The flow only reads it; in concurrent mode
// DeleteFunc runs on up to eight threads at once.
struct DeleteParams {
  // The resolved inputs: every one but the last holds one parent ID first, the last
  // holds the IDs to delete.
  std::function<Result<InputValues>(plugin::cli::InvocationContext&)> GetIDs;
  // Deletes one resource, given the parent IDs followed by its ID.
  std::function<Result<void>(const std::vector<std::string>& ids)> DeleteFunc;
  sdk::context::PluginContext* Context = nullptr;  // not consulted by the flow
  sdk::config::ReadWriter* CoreConfig = nullptr;   // not consulted by the flow
  plugin::cli::InvocationContext* CliContext = nullptr;
  sdk::terminal::UI* UI = nullptr;
  MsgTemplateWithAllIDs ConfirmMsg;
  MsgTemplateWithAllIDs DeletingMsg;
  MsgTemplate SDeletedMsg;  // exactly one deleted
  MsgTemplate MDeletedMsg;  // several deleted
  MsgTemplate FailedMsg;
  // Sequential mode: waits, given the parent IDs, until the parent takes the next
  // deletion; an error whose text is "Timeout" means the wait ran out. May be empty.
  std::function<Result<void>(const std::vector<std::string>& parents)> WaitResourceStatusFunc;
  bool IsSequential = false;
};

// The texts of one delete command (translation ids) and the fields they fill. The
// question and the progress line get the joined IDs under `id_field` and the parent
// IDs under `parent_fields` in order; the progress line also AccountName and Username.
struct DeleteTexts {
  const char* confirm;
  const char* deleting;
  const char* deleted;       // one ID, under deleted_field
  const char* deleted_many;  // the joined IDs, under "IDs"
  const char* failed;        // the joined IDs, under "IDs"
  const char* id_field;
  const char* deleted_field = "ID";
  std::array<const char*, 3> parent_fields = {};
  const char* confirm_id_field = nullptr;  // the question's own name for the IDs, when it has one
  bool plain_ids = false;                  // the progress line leaves the IDs uncoloured
};

// The parameters of a delete in `ctx`, with the messages made from `texts` (copied).
// The caller adds GetIDs, DeleteFunc and, for a sequential delete, the wait.
DeleteParams NewDeleteParams(plugin::cli::InvocationContext& ctx, sdk::terminal::UI& ui,
                             sdk::context::PluginContext& context, sdk::config::ReadWriter& config,
                             const DeleteTexts& texts);

// The outcome of one deletion, in ID order; JSON output lists them.
struct DeleteResult {
  std::string ID;
  bool Result = false;
  std::optional<qv::Error> Error;
};

// The whole flow; the command returns its result. Declining the question prints
// "Aborted." and succeeds. Any failed deletion ends with status 1, in JSON output too
// (after the list, which shows the failures).
Result<void> DeleteResources(DeleteParams& params);

}  // namespace qv::commands::common
