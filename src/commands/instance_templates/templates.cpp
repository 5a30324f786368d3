// The commands on instance templates: list, get, create, create from a source
// template, update and delete.
#include "client/instances/instances.hpp"
#include "commands/common/delete_flow.hpp"
#include "commands/common/display.hpp"
#include "commands/common/pages.hpp"
#include "commands/common/resource_groups.hpp"
#include "commands/instance_templates/instance_templates.hpp"
#include "commands/instances/instances.hpp"
#include "commands/instances/prototype.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/errors/errors.hpp"
#include "plugin/i18n/i18n.hpp"
#include "plugin/utils/utils.hpp"
#include "sdk/terminal/ui.hpp"

namespace qv::commands::instance_templates {

namespace {

using common::ProgressFields;
using plugin::TranslateText;
using plugin::definitions::CheckOutputFormat;

}  // namespace

// With JSON the optional is written as is. Otherwise an absent template is printed as a default
// record through the instance commands' PrintTemplate.
Result<void> InstanceTemplateCollectors::Show(const std::optional<models::InstanceTemplate>& t, bool json) {
  if (json) return common::WriteRecordJSON(t, ui_);
  instance_cmd_->PrintTemplate(t.value_or(models::InstanceTemplate{}));
  return {};
}

// The steps run in order: the output format is checked, then the resource group is resolved, then
// the context header is printed, and only then are the templates fetched.
Result<void> InstanceTemplateCollectors::List(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto group = common::GetResourceGroupID(ctx, context_);
  if (!group) return Fail(plugin::FailWithError(group.error().Message(), ui_));
  common::PrintListCommandContext(ui_, ctx, context_, *config_, TranslateText("instance templates"), true,
                                  group->second);
  auto all = FetchAll();
  if (!all) return Fail(common::FailedTo(TranslateText("Failed to list instance templates."), all.error(), ui_));
  // Filtering by resource group ID is done here, after every page has been fetched. group->second
  // is used only in the context header.
  TemplateList kept = common::InGroup(*all, group->first);
  // JSON writes the filtered list even when it is empty. The "not found" message applies only to
  // table output.
  if (*format == "JSON") return common::WriteRecordJSON(kept, ui_);
  if (kept.empty()) {
    ui_.Print(TranslateText("No instance template is found"));
    return {};
  }
  PrintTemplateTable(ui_, kept);
  return {};
}

// The ID is resolved from the argument or flags before the progress line, so a bad input fails
// before anything is printed.
Result<void> InstanceTemplateCollectors::Get(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto id = getTemplateID(ctx);
  if (!id) return Fail(id.error());
  ui_.Verbose(
      TranslateText("Getting instance template {{.templateID}} under account {{.AccountName}} as user "
                    "{{.Username}}...",
                    ProgressFields(context_, *config_, true, {{"templateID", *id}})));
  client::instances::InstanceTemplateParams params;
  params.ID = *id;
  auto got = client_->GetInstanceTemplate(params);
  if (!got) return Fail(common::FailedTo(TranslateText("Failed to show instance template."), got.error(), ui_));
  return Show(got->Payload, *format == "JSON");
}

// The body is moved into the request. A client error is reported through FailGotError, and the
// returned payload is shown in the same format as the other commands.
Result<void> InstanceTemplateCollectors::SendCreate(models::InstancePrototype body, bool json) {
  client::instances::CreateInstanceTemplateParams params;
  params.Body = std::move(body);
  auto created = client_->CreateInstanceTemplate(params);
  if (!created) return Fail(plugin::FailGotError(created.error(), ui_));
  return Show(created->Payload, json);
}

// Template mode is true and all_optional is false, so name, VPC, zone, profile, subnet and image
// are enforced as they are for an instance create.
Result<void> InstanceTemplateCollectors::Create(InvocationContext& ctx) {
  instances::CreatedPrototype made;
  if (auto r = instance_cmd_->CreatePrototypeObject(ctx, true, false, made); !r) return r;
  // The interactive dialogue makes the template itself.
  if (!made.Template) return {};
  return SendCreate(std::move(*made.Template), made.Format == "JSON");
}

// all_optional is true, so each input may be left out and no image is required. The source
// template ID is checked only after the body is built and only on the non-interactive path. This
// means other input errors are reported first.
Result<void> InstanceTemplateCollectors::CreateWithSourceTemplate(InvocationContext& ctx) {
  instances::CreatedPrototype made;
  if (auto r = instance_cmd_->CreatePrototypeObject(ctx, true, true, made); !r) return r;
  if (!made.Template) return {};
  if (!ctx.IsSet("source-template-id")) return Fail(plugin::errors::NewMissingInputOptionError("source-template-id"));
  // The source template reference is added to the body that CreatePrototypeObject built. Options
  // that were not given stay absent and are filled from the source.
  made.Template->SourceTemplate = models::InstanceTemplateIdentityByID{.ID = ctx.String("source-template-id")};
  return SendCreate(std::move(*made.Template), made.Format == "JSON");
}

// Name is the only field that can change. An empty --name fails as invalid usage before the
// progress line and before any request.
Result<void> InstanceTemplateCollectors::Set(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto id = getTemplateID(ctx);
  if (!id) return Fail(id.error());
  const std::string name = ctx.String("name");
  if (name.empty())
    return Fail(plugin::errors::InvalidUsageError(TranslateText("Please pass at least one of the flags.")));
  ui_.Verbose(
      TranslateText("Updating instance template {{.ID}} under account {{.AccountName}} as user "
                    "{{.Username}}...",
                    ProgressFields(context_, *config_, false, {{"ID", *id}})));
  client::instances::UpdateInstanceTemplateParams params;
  params.ID = *id;
  params.Body = models::InstanceTemplatePatch{.Name = name};
  auto updated = client_->UpdateInstanceTemplate(params);
  if (!updated)
    return Fail(common::FailedTo(TranslateText("Failed to update instance template."), updated.error(), ui_));
  return Show(updated->Payload, *format == "JSON");
}

// The texts use Go-style placeholders. The confirm and deleting texts take the ID under id_field
// "templateID", while the success texts use ID or IDs.
Result<void> InstanceTemplateCollectors::Delete(InvocationContext& ctx) {
  static constexpr common::DeleteTexts kTexts{
      .confirm = "This will delete instance template {{.templateID}} and cannot be undone. Continue [y/N] ?",
      .deleting = "Deleting instance template {{.templateID}} under account {{.AccountName}} as user {{.Username}}...",
      .deleted = "Instance template {{.ID}} is deleted.",
      .deleted_many = "Instance templates {{.IDs}} are deleted.",
      .failed = "Failed to delete instance template {{.IDs}}.",
      .id_field = "templateID"};
  // The shared parameters are built first, then the two callbacks are attached. DeleteResources
  // drives confirmation, messages and calls.
  common::DeleteParams p = common::NewDeleteParams(ctx, ui_, context_, *config_, kTexts);
  // GetIDs resolves every TEMPLATE_ID value in slice mode and wraps the list as the single input's
  // values.
  p.GetIDs = [this](InvocationContext& c) -> Result<common::InputValues> {
    auto ids = getTemplateIDs(c, true);
    if (!ids) return Fail(ids.error());
    return common::InputValues{*ids};
  };
  // DeleteFunc sends a delete for the first ID of the vector it receives. It returns the client's
  // error without printing it.
  p.DeleteFunc = [this](const std::vector<std::string>& ids) -> Result<void> {
    client::instances::InstanceTemplateParams params;
    params.ID = ids.front();
    if (auto r = client_->DeleteInstanceTemplate(params); !r) return Fail(r.error());
    return {};
  };
  return common::DeleteResources(p);
}

}  // namespace qv::commands::instance_templates
