// The commands that act on instances: delete, start, stop, reboot, reset and console.
#include "client/compute/compute.hpp"
#include "client/instances/instances.hpp"
#include "commands/common/console.hpp"
#include "commands/common/delete_flow.hpp"
#include "commands/common/display.hpp"
#include "commands/instances/display.hpp"
#include "commands/instances/instances.hpp"
#include "models/instance_action.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/generation/generation.hpp"
#include "plugin/utils/utils.hpp"
#include "sdk/terminal/ui.hpp"

namespace qv::commands::instances {

Result<void> Instances::Delete(InvocationContext& ctx) {
  // The texts for the shared delete flow; `id_field` names the template field that receives the
  // instance ID in the confirm and deleting texts.
  static constexpr common::DeleteTexts kTexts{
      .confirm = "This will delete instance {{.InstanceID}} and cannot be undone. Continue [y/N] ?",
      .deleting = "Deleting instance {{.InstanceID}} under account {{.AccountName}} as user {{.Username}}...",
      .deleted = "Deletion request for instance {{.ID}} has been accepted.",
      .deleted_many = "Deletion request for instances {{.IDs}} has been accepted.",
      .failed = "Failed to delete instances {{.IDs}}.",
      .id_field = "InstanceID"};
  common::DeleteParams p = common::NewDeleteParams(ctx, ui_, context_, *config_, kTexts);
  // Lets the flow resolve several instance IDs from the invocation.
  p.GetIDs = [this](InvocationContext& c) { return getInstanceIDs(c); };
  // Deletes only the first ID of each vector it is given. A failure is passed back with its raw
  // error, without FailGotError.
  p.DeleteFunc = [this](const std::vector<std::string>& ids) -> Result<void> {
    client::compute::InstanceParams params;
    params.ID = ids.front();
    if (auto r = client_->DeleteInstance(params); !r) return Fail(r.error());
    return {};
  };
  return common::DeleteResources(p);
}

// Start is the only action sent without a confirmation; the action name becomes the request's
// Type.
Result<void> Instances::Start(InvocationContext& ctx) { return instanceOperation("start", ctx, false); }
Result<void> Instances::Stop(InvocationContext& ctx) { return instanceOperation("stop", ctx, true); }
Result<void> Instances::Reboot(InvocationContext& ctx) { return instanceOperation("reboot", ctx, true); }
Result<void> Instances::Reset(InvocationContext& ctx) { return instanceOperation("reset", ctx, true); }

// The order of steps is fixed: format check, ID resolution, confirmation, progress line, request.
// A bad format or an unknown instance therefore fails before the user is asked anything.
Result<void> Instances::instanceOperation(const std::string& action, InvocationContext& ctx, bool confirm) {
  using plugin::TranslateText;
  auto format = plugin::definitions::CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto id = getInstanceID(ctx);
  if (!id) return Fail(id.error());
  // Asked even with JSON output: only --force skips the question.
  if (confirm) {
    std::string question = TranslateText("This will {{.Operation}} server instance: {{.InstanceID}}. Continue [y/N] ?>",
                                         {{"Operation", action}, {"InstanceID", *id}});
    // A declined or failed prompt returns PromptDelete's own result unchanged, and no request is
    // sent.
    if (auto r = plugin::PromptDelete(ctx, question, ui_); !r) return r;
  }
  ui_.Verbose(TranslateText(
      "Creating action {{.ActionName}} for instance {{.InstanceID}} under account {{.AccountName}} as user "
      "{{.Username}}...",
      common::ProgressFields(context_, *config_, false, {{"ActionName", action}, {"InstanceID", *id}})));
  client::compute::CreateInstanceActionParams params;
  params.InstanceID = *id;
  models::InstanceActionPrototype& body = params.Body.emplace();
  body.Type = action;
  // Force is set from the no-wait flag only in generation 2; in other generations it stays unset
  // in the body.
  if (plugin::CurrentGeneration == 2) body.Force = ctx.Bool("no-wait");
  auto made = client_->CreateInstanceAction(params);
  if (!made) return Fail(plugin::FailGotError(made.error(), ui_));
  // Shows the created action record as JSON or through PrintAction.
  return common::ShowRecord(ui_, *format == "JSON", made->Payload, PrintAction);
}

Result<void> Instances::GetConsole(InvocationContext& ctx) {
  // The shared console flow receives two callbacks: one resolves the instance ID and the other
  // creates the console access token.
  common::ConsoleParams params{
      .UI = ui_,
      .Context = context_,
      .CLIContext = ctx,
      .Config = config_,
      .GetToken = [this](const std::string& id, const std::string& type, bool force) -> Result<common::AccessToken> {
        client::instances::CreateInstanceConsoleAccessTokenParams token;
        token.InstanceID = id;
        // The body is created before its fields are set, because they are written through the
        // optional.
        token.Body.emplace();
        token.Body->ConsoleType = type;
        token.Body->Force = force;
        auto made = instances_client_->CreateInstanceConsoleAccessToken(token);
        if (!made) return Fail(made.error());
        // An absent payload or href yields an empty href rather than a failure.
        return common::AccessToken{made->Payload ? made->Payload->Href.value_or("") : ""};
      },
      .GetID = [this](InvocationContext& c) { return getInstanceID(c); },
  };
  return common::GetConsole(params);
}

}  // namespace qv::commands::instances
