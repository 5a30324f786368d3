// The SSH key family: the command object that carries every command of the `key` tree,
// and the key services the creation dialogues of instances and bare metal servers use
// (fetch all, fill in group names, the numbered list). Actions read their options,
// call the client and hand the records to the printers of display.hpp.
#pragma once

#include <functional>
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
namespace qv::client::keys {
class Client;
}
namespace qv::models {
struct Key;
}

namespace qv::commands::keys {

using plugin::cli::InvocationContext;
using KeyList = std::vector<std::optional<models::Key>>;
// Keys shown where they are: pointers into the lists that hold them.
using KeyRefs = std::vector<const std::optional<models::Key>*>;

// The one message of the key fetch task. With Error set, List holds the pages read
// before the failure and is not to be used.
struct KeysResult {
  KeyList List;
  std::optional<qv::Error> Error;
};

class Keys {
 public:
  Keys(sdk::terminal::UI& ui, sdk::context::PluginContext& context);
  ~Keys();

  // key_commands.cpp
  Result<void> List(InvocationContext& ctx);
  Result<void> Get(InvocationContext& ctx);
  Result<void> Create(InvocationContext& ctx);
  Result<void> Set(InvocationContext& ctx);
  Result<void> Delete(InvocationContext& ctx);

  // Every key over all pages, in API order, in one list; FetchPages keeps them in their
  // pages, `arrived` seeing each as its page comes in (on the fetching task).
  KeysResult FetchAll();
  common::ListedPages<models::Key> FetchPages(
      const std::function<void(const std::optional<models::Key>&)>& arrived = {});
  // Fills in the group names the API leaves out.
  void AddResourceGroupName(KeyList& keys);
  // Sorts `keys` in place by name and prints them as JSON or a table, numbered from 1
  // for choosing: row N is element N of `keys` afterwards. Returns `keys`.
  KeyList& PrintList(const InvocationContext& ctx, KeyList& keys, bool numbered);
  // Prints the keys pointed at, in that order, as JSON or a table.
  void PrintRefs(const InvocationContext& ctx, const KeyRefs& keys, bool numbered);

 private:
  // getKeyIDs: the key(s) of the invocation (ID flag `id`, name flag `n`).
  Result<std::vector<std::string>> GetKeyIDs(InvocationContext& ctx, bool slice);

  sdk::terminal::UI& ui_;
  sdk::context::PluginContext& context_;
  std::unique_ptr<client::keys::Client> client_;
  std::shared_ptr<sdk::config::ReadWriter> config_;
};

}  // namespace qv::commands::keys
