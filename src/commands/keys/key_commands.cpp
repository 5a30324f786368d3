// The commands on SSH keys: list, get, create, update and delete.
#include "client/keys/keys.hpp"
#include "commands/common/delete_flow.hpp"
#include "commands/common/display.hpp"
#include "commands/common/json_input.hpp"
#include "commands/common/listing.hpp"
#include "commands/common/pages.hpp"
#include "commands/common/params.hpp"
#include "commands/common/resource_groups.hpp"
#include "commands/keys/display.hpp"
#include "commands/keys/keys.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/errors/errors.hpp"
#include "plugin/generation/generation.hpp"
#include "plugin/utils/utils.hpp"
#include "sdk/terminal/ui.hpp"
#include "support/channel.hpp"
#include "support/gofmt.hpp"

namespace qv::commands::keys {

namespace {

using common::ProgressFields;
using plugin::TranslateText;
using plugin::definitions::CheckOutputFormat;

}  // namespace

// Checks the output format, then BeginList, whose first member is the group ID. The pages are
// fetched while group names are resolved. Kept records are then selected, sorted and printed.
Result<void> Keys::List(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto begun = common::BeginList(ui_, ctx, context_, *config_, TranslateText("keys"), true);
  if (!begun) return Fail(begun.error());
  const std::string group_id = begun->first;

  // The group names the API leaves out come from one listing of them: in generation 1
  // a prefetch beside the pages; else started by the first key that lacks its name.
  std::optional<Task<bool>> prefetch;
  // The prefetch runs only in generation 1. by_group is told whether it exists, so it knows
  // whether to start its own lookup.
  if (plugin::CurrentGeneration == 1) prefetch = common::SpawnPrefetchAllResourceGroups(context_);
  common::GroupFilter<models::Key> by_group(context_, group_id, prefetch.has_value());
  // The lambda captures by reference. That holds because Get waits for the task here, while
  // by_group is still alive.
  Task<common::ListedPages<models::Key>> fetch = Spawn([&] { return FetchPages(by_group.Arrivals()); });
  common::ListedPages<models::Key> listed = fetch.Get();
  if (listed.Error) return Fail(common::FailedTo(TranslateText("Failed to list SSH keys."), *listed.Error, ui_));
  // The prefetch is waited for before Keep filters by group.
  if (prefetch) prefetch->Get();

  // The records stay in their pages; what is shown, and its order, is a list of pointers.
  KeyRefs kept = common::Select(listed.Pages, by_group.Keep());
  common::SortRefs(kept, KeyLess);
  PrintRefs(ctx, kept, false);
  // kept points into these pages, so they are handed to KeepUntilExit instead of being freed when
  // this method returns.
  common::KeepUntilExit(std::move(listed.Pages));
  return {};
}

Result<void> Keys::Get(InvocationContext& ctx) {
  // Here the ID is checked before the format, while Create and Set check the format first; this
  // sets which error shows when both are wrong. Delete passes true instead of false.
  auto ids = GetKeyIDs(ctx, false);
  if (!ids) return Fail(ids.error());
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  // Only the first ID is used.
  const std::string& id = ids->front();
  ui_.Verbose(TranslateText("Getting key {{.KeyID}} under account {{.AccountName}} as user {{.Username}}...",
                            ProgressFields(context_, *config_, true, {{"KeyID", id}})));
  client::keys::KeyParams params;
  params.ID = id;
  auto got = client_->GetKey(params);
  if (!got) return Fail(plugin::FailGotError(got.error(), ui_));
  // Prints JSON when the format is "JSON", otherwise the PrintKey view.
  return common::ShowRecord(ui_, *format == "JSON", got->Payload, PrintKey);
}

Result<void> Keys::Create(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  // The name may come from the argument or the optional --name flag; the key from KEY or
  // --key-contents. Each input is a list, and [0][0] is its first value.
  auto inputs = common::ResolveInputs(ctx, context_, ui_,
                                      {{.ArgName = "KEY_NAME", .NameFlag = "name", .IsFlagOptional = true},
                                       {.ArgName = "KEY", .NameFlag = "key-contents"}});
  if (!inputs) return Fail(inputs.error());
  const std::string& name = (*inputs)[0][0];
  // Text given with @ is read from that file, and the result is trimmed either way.
  auto key = common::ReadTrimmedTextOrFile((*inputs)[1][0], ui_);
  if (!key) return Fail(key.error());
  // A private key given by mistake would be uploaded and traced: refused before sending.
  if (key->find("PRIVATE KEY") != std::string::npos)
    return Fail(plugin::FailWithError(
        TranslateText("The key given by KEY (--key-contents) is a private key; give the public key instead."), ui_));
  // The group holds the ID in first and the name in second; the name is used only in the progress
  // line.
  auto group = common::GetResourceGroupID(ctx, context_);
  if (!group) return Fail(plugin::FailWithError(group.error().Message(), ui_));

  // The generation 1 progress line leaves out the resource group.
  if (plugin::CurrentGeneration == 1)
    ui_.Verbose(TranslateText("Creating key {{.Name}} under account {{.AccountName}} as user {{.Username}}...",
                              ProgressFields(context_, *config_, false, {{"Name", name}})));
  else
    ui_.Verbose(TranslateText(
        "Creating key {{.Name}} in resource group {{.ResourceGroup}} under account {{.AccountName}} as user "
        "{{.Username}}...",
        ProgressFields(context_, *config_, false, {{"Name", name}, {"ResourceGroup", group->second}})));
  client::keys::CreateKeyParams params;
  models::KeyPrototype& body = params.Body.emplace();
  body.PublicKey = *key;
  body.Name = name;
  // An empty group ID leaves the body without a resource group.
  if (!group->first.empty()) body.ResourceGroup = api::ResourceGroupIdentity{group->first};
  auto created = client_->CreateKey(params);
  if (!created) return Fail(plugin::FailGotError(created.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", created->Payload, PrintKey);
}

// Renames a key and nothing else. An empty --name fails before any call is made.
Result<void> Keys::Set(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto ids = GetKeyIDs(ctx, false);
  if (!ids) return Fail(ids.error());
  std::string name = ctx.String("name");
  if (name.empty()) return Fail(plugin::errors::NewMissingInputOptionError("name"));
  const std::string& id = ids->front();
  ui_.Verbose(TranslateText("Updating key {{.KeyID}} under account {{.AccountName}} as user {{.Username}}...",
                            ProgressFields(context_, *config_, false, {{"KeyID", id}})));
  client::keys::UpdateKeyParams params;
  params.ID = id;
  // The patch body carries only the name.
  params.Body.emplace().Name = name;
  auto updated = client_->UpdateKey(params);
  if (!updated) return Fail(plugin::FailGotError(updated.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", updated->Payload, PrintKey);
}

Result<void> Keys::Delete(InvocationContext& ctx) {
  static constexpr common::DeleteTexts kTexts{
      .confirm = "This will delete key {{.KeyID}} and cannot be undone. Continue [y/N] ?",
      .deleting = "Deleting key {{.KeyID}} under account {{.AccountName}} as user {{.Username}}...",
      .deleted = "Key {{.ID}} is deleted.",
      .deleted_many = "Keys {{.IDs}} are deleted.",
      .failed = "Failed to delete key {{.IDs}}.",
      .id_field = "KeyID"};
  // NewDeleteParams fills the shared fields. The two callbacks are set afterwards, and
  // DeleteResources runs the flow with them.
  common::DeleteParams p = common::NewDeleteParams(ctx, ui_, context_, *config_, kTexts);
  // Passes true, where Get and Set pass false.
  p.GetIDs = [this](InvocationContext& c) -> Result<common::InputValues> {
    auto ids = GetKeyIDs(c, true);
    if (!ids) return Fail(ids.error());
    return common::InputValues{*ids};
  };
  // Builds one request from the first ID in the list it is handed.
  p.DeleteFunc = [this](const std::vector<std::string>& ids) -> Result<void> {
    client::keys::KeyParams params;
    params.ID = ids.front();
    if (auto r = client_->DeleteKey(params); !r) return Fail(r.error());
    return {};
  };
  return common::DeleteResources(p);
}

}  // namespace qv::commands::keys
