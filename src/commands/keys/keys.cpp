/*
 * Key services shared by the key commands and the server creation dialogues. The constructor
 * builds a key client from the plugin context and takes the core config. FetchPages pulls every
 * page of the key list, and FetchAll flattens those pages into one list. AddResourceGroupName
 * fills in group names in place. PrintList sorts the list and then passes pointers to PrintRefs,
 * which picks JSON or a table.
 */
#include "commands/keys/keys.hpp"

#include <algorithm>

#include "api/services/platform.hpp"
#include "client/keys/keys.hpp"
#include "commands/common/display.hpp"
#include "commands/common/factories.hpp"
#include "commands/common/listing.hpp"
#include "commands/common/name_lookup.hpp"
#include "commands/common/order.hpp"
#include "commands/common/pages.hpp"
#include "commands/common/params.hpp"
#include "commands/common/resource_groups.hpp"
#include "commands/keys/display.hpp"
#include "plugin/definitions/syntax_flags.hpp"

namespace qv::commands::keys {

Keys::Keys(sdk::terminal::UI& ui, sdk::context::PluginContext& context)
    : ui_(ui),
      context_(context),
      client_(std::make_unique<client::keys::Client>(common::NewKeyClient(context))),
      config_(api::services::GetCoreConfig()) {}

Keys::~Keys() = default;

Result<std::vector<std::string>> Keys::GetKeyIDs(InvocationContext& ctx, bool slice) {
  // One input spec: the key comes from the KEY argument, from --id or from a name given by -n.
  // With slice set, the argument becomes optional and several keys may be given.
  auto values = common::ResolveInputs(ctx, context_, ui_,
                                      {{.ResourceType = common::kKey,
                                        .ArgName = "KEY",
                                        .IDFlag = "id",
                                        .NameFlag = "n",
                                        .IsSlice = slice,
                                        .IsArgOptional = slice}});
  if (!values) return Fail(values.error());
  // ResolveInputs yields one value list per spec, so with a single spec the IDs are its first
  // list.
  return values->front();
}

common::ListedPages<models::Key> Keys::FetchPages(
    const std::function<void(const std::optional<models::Key>&)>& arrived) {
  return common::FetchPages(
      [&](const std::string& start) {
        client::keys::ListKeysParams params;
        if (!start.empty()) params.Start = start;
        return client_->ListKeys(params);
      },
      &models::KeyCollection::Keys, arrived);
}

KeysResult Keys::FetchAll() {
  common::ListedPages<models::Key> listed = FetchPages();
  // Pages are flattened in order, and on error the keys read so far are returned together with it.
  return KeysResult{common::Flatten(listed.Pages), std::move(listed.Error)};
}

void Keys::AddResourceGroupName(KeyList& keys) {
  // Empty entries are skipped; every filled key has its group completed in place.
  for (auto& key : keys)
    if (key) common::FillUnnamedGroup(key->ResourceGroup, context_);
}

KeyList& Keys::PrintList(const InvocationContext& ctx, KeyList& keys, bool numbered) {
  // Sorting before taking pointers is what makes row N of the table element N of keys, which a
  // caller needs when the user picks a number.
  common::SortRecords(keys, KeyLess);
  PrintRefs(ctx, common::RefsOf(keys), numbered);
  return keys;
}

void Keys::PrintRefs(const InvocationContext& ctx, const KeyRefs& keys, bool numbered) {
  auto format = plugin::definitions::CheckOutputFormat(ctx);
  // The result of the JSON write is dropped, so a write failure is not reported by this method.
  if (format && *format == "JSON")
    (void)common::WriteRecordJSON(keys, ui_);
  else
    PrintKeyTable(ui_, keys, numbered);
}

}  // namespace qv::commands::keys
