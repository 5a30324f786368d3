#include "commands/keys/keys.hpp"

#include <algorithm>

#include "api/services/platform.hpp"
#include "client/keys/keys.hpp"
#include "commands/common/display.hpp"
#include "commands/common/factories.hpp"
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
  auto values = common::ResolveInputs(ctx, context_, ui_,
                                      {{.ResourceType = common::kKey,
                                        .ArgName = "KEY",
                                        .IDFlag = "id",
                                        .NameFlag = "n",
                                        .IsSlice = slice,
                                        .IsArgOptional = slice}});
  if (!values) return Fail(values.error());
  return values->front();
}

KeysResult Keys::FetchAll() {
  KeysResult result;
  result.Error = common::ForEachPage(
      [&](const std::string& start) {
        client::keys::ListKeysParams params;
        if (!start.empty()) params.Start = start;
        return client_->ListKeys(params);
      },
      [&](const models::KeyCollection& page) { common::Append(result.List, page.Keys); });
  return result;
}

void Keys::AddResourceGroupName(KeyList& keys) {
  for (auto& key : keys) {
    if (!key || !key->ResourceGroup) continue;
    api::ResourceGroupReference& group = *key->ResourceGroup;
    if (group.ID && !group.ID->empty() && group.Name.empty())
      group.Name = common::GetResourceGroupNameByID(*group.ID, context_);
  }
}

KeyList& Keys::PrintList(const InvocationContext& ctx, KeyList& keys, bool numbered) {
  // keysSortByName: named keys first, by bytes; ties by ID.
  std::sort(keys.begin(), keys.end(), [](const std::optional<models::Key>& a, const std::optional<models::Key>& b) {
    return common::NamedBefore(a, b);
  });
  auto format = plugin::definitions::CheckOutputFormat(ctx);
  if (format && *format == "JSON")
    (void)common::WriteRecordJSON(keys, ui_);
  else
    PrintKeyTable(ui_, keys, numbered);
  return keys;
}

}  // namespace qv::commands::keys
