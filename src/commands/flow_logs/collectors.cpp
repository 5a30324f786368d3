// The commands on flow log collectors: list, get, create, update and delete.
#include <nlohmann/json.hpp>

#include "client/flow_log_collectors/flow_log_collectors.hpp"
#include "commands/common/params.hpp"
#include "commands/common/delete_flow.hpp"
#include "commands/common/display.hpp"
#include "commands/common/pages.hpp"
#include "commands/common/resource_groups.hpp"
#include "commands/flow_logs/flow_logs.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/errors/errors.hpp"
#include "plugin/utils/utils.hpp"
#include "sdk/terminal/ui.hpp"
#include "support/ascii.hpp"
#include "support/gofmt.hpp"

namespace qv::commands::flow_logs {

namespace {

using common::ProgressFields;
using plugin::TranslateText;
using plugin::definitions::CheckOutputFormat;
using plugin::errors::InvalidUsageError;
using CollectorList = std::vector<std::optional<models::FlowLogCollector>>;

// --active, any letter case: true or false; any other word is a usage error.
Result<bool> ActiveValue(const std::string& value) {
  // Letter case is ignored, so "TRUE" and "False" are both accepted.
  return common::TrueOrFalse(value, "active", common::BooleanSpelling::AnyCase);
}

}  // namespace

Result<void> FlowLogCollectors::List(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  // The last argument is true in every generation, unlike the floating IP listing.
  auto group = common::BeginList(ui_, ctx, context_, *config_, TranslateText("flow logs"), true);
  if (!group) return Fail(group.error());
  CollectorList all;
  auto failed = common::ForEachPage(
      [&](const std::string& start) {
        client::flow_log_collectors::ListFlowLogCollectorsParams params;
        if (!start.empty()) params.Start = start;
        return client_->ListFlowLogCollectors(params);
      },
      [&](const models::FlowLogCollectorCollection& page) { common::Append(all, page.FlowLogCollectors); });
  // Any page error fails the command, and the collectors already gathered are dropped.
  if (failed) return Fail(common::FailedTo(TranslateText("Failed to list flow logs."), *failed, ui_));
  // Filtering happens only after all pages are gathered, by the group ID in `.first`.
  CollectorList kept = common::InGroup(all, group->first);
  // JSON is written even when no collector is kept.
  if (*format == "JSON") return common::WriteRecordJSON(kept, ui_);
  if (kept.empty()) {
    ui_.Print(TranslateText("No flow log is found"));
    return {};
  }
  PrintFlowLogTable(ui_, kept);
  return {};
}

Result<void> FlowLogCollectors::Get(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto id = GetFlowLogID(ctx);
  if (!id) return Fail(id.error());
  // The placeholder key "FLowLogID" must match the field key passed below, spelling included.
  ui_.Verbose(TranslateText("Getting flow log {{.FLowLogID}} under account {{.AccountName}} as user {{.Username}}...",
                            ProgressFields(context_, *config_, true, {{"FLowLogID", *id}})));
  client::flow_log_collectors::FlowLogCollectorParams params;
  params.ID = *id;
  auto got = client_->GetFlowLogCollector(params);
  if (!got) return Fail(common::FailedTo(TranslateText("Failed to show flow log."), got.error(), ui_));
  // The payload is passed as it is, with no empty default substituted.
  return common::ShowRecord(ui_, *format == "JSON", got->Payload, PrintFlowLog);
}

Result<void> FlowLogCollectors::Set(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto id = GetFlowLogID(ctx);
  if (!id) return Fail(id.error());
  // Tests whether the flags were given, not their values, so an empty --active passes this check.
  if (!ctx.IsSet("active") && !ctx.IsSet("name"))
    return Fail(InvalidUsageError(TranslateText("Please pass at least one of the flags.")));
  ui_.Verbose(TranslateText("Updating flow log {{.ID}} under account {{.AccountName}} as user {{.Username}}...",
                            ProgressFields(context_, *config_, false, {{"ID", *id}})));
  client::flow_log_collectors::UpdateFlowLogCollectorParams params;
  params.ID = *id;
  models::FlowLogCollectorPatch& patch = params.Body.emplace();
  // Name is always assigned, and is empty when --name is absent.
  patch.Name = ctx.String("name");
  // An empty --active counts as given but changes nothing.
  if (const std::string active = ctx.String("active"); !active.empty()) {
    auto value = ActiveValue(active);
    if (!value) return Fail(value.error());
    // Active enters the patch only when the value was non-empty and parsed.
    patch.Active = *value;
  }
  auto updated = client_->UpdateFlowLogCollector(params);
  if (!updated) return Fail(common::FailedTo(TranslateText("Failed to update flow log."), updated.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", updated->Payload, PrintFlowLog);
}

Result<void> FlowLogCollectors::Create(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  // Both flags are required, and every missing one is reported in a single error. For example,
  // giving neither lists ["bucket", "target"].
  const std::string bucket = ctx.String("bucket"), target = ctx.String("target");
  std::vector<std::string> missing;
  if (bucket.empty()) missing.push_back("bucket");
  if (target.empty()) missing.push_back("target");
  if (!missing.empty()) return Fail(plugin::errors::NewMissingInputOptionsError(missing));
  // An unset --name gives an empty name.
  const std::string name = ctx.IsSet("name") ? ctx.String("name") : "";
  // A resource-group error is a failure here, not a usage error.
  auto group = common::GetResourceGroupID(ctx, context_);
  if (!group) return Fail(plugin::FailWithError(group.error().Message(), ui_));
  const plugin::Fields fields =
      ProgressFields(context_, *config_, false, {{"FlowLogName", name}, {"ResourceGroup", group->second}});
  // An empty group name selects the message without the resource group.
  if (group->second.empty())
    ui_.Verbose(TranslateText(
        "Creating flow log {{.FlowLogName}} under account {{.AccountName}} as user {{.Username}}...", fields));
  else
    ui_.Verbose(
        TranslateText("Creating flow log {{.FlowLogName}} in resource group {{.ResourceGroup}} under account "
                      "{{.AccountName}} as user {{.Username}}...",
                      fields));

  client::flow_log_collectors::CreateFlowLogCollectorParams params;
  models::FlowLogCollectorPrototype& body = params.Body.emplace();
  body.Name = name;
  // The bucket is identified by name, as a key/value map.
  body.StorageBucket = {{"name", bucket}};
  body.Target.emplace().ID = target;
  // The resource group is sent only when an ID was resolved.
  if (!group->first.empty()) body.ResourceGroup.emplace().ID = group->first;
  // Unlike Set, a given but empty --active is not skipped here; it goes to ActiveValue. Any error
  // from it surfaces only after the progress message has been printed.
  if (ctx.IsSet("active")) {
    auto value = ActiveValue(ctx.String("active"));
    if (!value) return Fail(value.error());
    body.Active = *value;
  }
  auto created = client_->CreateFlowLogCollector(params);
  if (!created) return Fail(common::FailedTo(TranslateText("Failed to create a flow log."), created.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", created->Payload, PrintFlowLog);
}

Result<void> FlowLogCollectors::Delete(InvocationContext& ctx) {
  static constexpr common::DeleteTexts kTexts{
      .confirm = "This will delete flow log {{.FlowLogID}} and cannot be undone. Continue [y/N] ?",
      .deleting = "Deleting flow log {{.FlowLogID}} under account {{.AccountName}} as user {{.Username}}...",
      .deleted = "Flow Log {{.ID}} is deleted.",
      .deleted_many = "Flow Log {{.IDs}} are deleted.",
      .failed = "Failed to delete flow log {{.IDs}}.",
      .id_field = "FlowLogID"};
  common::DeleteParams p = common::NewDeleteParams(ctx, ui_, context_, *config_, kTexts);
  // With slice true, every value given for the flow log input is returned.
  p.GetIDs = [this](InvocationContext& c) { return GetFlowLogIDs(c, true); };
  p.DeleteFunc = [this](const std::vector<std::string>& ids) -> Result<void> {
    client::flow_log_collectors::FlowLogCollectorParams params;
    // Each call deletes only the first ID of the vector it receives.
    params.ID = ids.front();
    if (auto r = client_->DeleteFlowLogCollector(params); !r) return Fail(r.error());
    return {};
  };
  return common::DeleteResources(p);
}

}  // namespace qv::commands::flow_logs
