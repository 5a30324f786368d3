// The commands that change or reach one server: update, delete, restart, stop, start
// and the console.
#include "client/bare_metal_servers/bare_metal_servers.hpp"
#include "commands/bare_metal_servers/bare_metal_servers.hpp"
#include "commands/common/console.hpp"
#include "commands/common/delete_flow.hpp"
#include "commands/common/display.hpp"
#include "commands/common/params.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/errors/errors.hpp"
#include "sdk/terminal/ui.hpp"

namespace qv::commands::bare_metal_servers {

using common::ProgressFields;
using plugin::TranslateText;
using plugin::definitions::CheckOutputFormat;

// Returns none when both flags are empty. Otherwise the enabled value comes from
// TrueOrFalseUnlessEmpty on --enable-tpm, and the mode must be empty, tpm_2 or tpm_2_with_txt. For
// example, --tpm-mode tpm_3 fails with the options error before any request is made.
Result<std::optional<models::BareMetalServerTrustedPlatformModulePrototype>> ReadTPMFlags(
    const InvocationContext& ctx) {
  std::string enabled = ctx.String("enable-tpm"), mode = ctx.String("tpm-mode");
  // When neither flag is given there is no TPM part, and create and update then leave it out of
  // the request body.
  if (enabled.empty() && mode.empty()) return std::optional<models::BareMetalServerTrustedPlatformModulePatch>();
  models::BareMetalServerTrustedPlatformModulePatch tpm;
  auto on = common::TrueOrFalseUnlessEmpty(ctx, "enable-tpm");
  if (!on) return Fail(on.error());
  tpm.Enabled = *on;
  // An empty mode passes this check and is stored as empty.
  if (!mode.empty() && mode != "tpm_2" && mode != "tpm_2_with_txt")
    return Fail(OptionsError("tpm-mode", "tpm_2, tpm_2_with_txt"));
  tpm.Mode = mode;
  return std::optional(tpm);
}

// Patches the server's name, secure boot and TPM settings from the flags, then prints the updated
// record as JSON or through Print.
Result<void> BareMetalServers::Set(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto id = GetID(ctx);
  if (!id) return Fail(id.error());
  // This stops an update that has nothing to change before any request is built.
  if (!common::AnyFlagGiven(ctx))
    return Fail(plugin::errors::InvalidUsageError(TranslateText("Please pass at least one of the flags.")));
  client::bare_metal_servers::UpdateBareMetalServerParams params;
  params.ID = *id;
  models::BareMetalServerPatch& body = params.Body.emplace();
  body.Name = ctx.String("name");
  // Secure boot is read with BooleanSpelling::AnyCase, while ReadTPMFlags reads --enable-tpm with
  // the default spelling.
  auto secure_boot = common::TrueOrFalseUnlessEmpty(ctx, "enable-secure-boot", common::BooleanSpelling::AnyCase);
  if (!secure_boot) return Fail(secure_boot.error());
  body.EnableSecureBoot = *secure_boot;
  auto tpm = ReadTPMFlags(ctx);
  if (!tpm) return Fail(tpm.error());
  // An empty *tpm leaves the TPM part out of the patch.
  body.TrustedPlatformModule = *tpm;

  ui_.Verbose(
      TranslateText("Updating bare metal server {{.ID}} under account {{.AccountName}} as user {{.Username}}...",
                    ProgressFields(context_, *config_, false, {{"ID", *id}})));
  auto updated = client_->UpdateBareMetalServer(params);
  if (!updated)
    return Fail(common::FailedTo(TranslateText("Failed to update bare metal server."), updated.error(), ui_));
  // JSON writes the payload as returned. The table path prints an empty server record when the
  // payload is absent.
  if (*format == "JSON") return common::WriteRecordJSON(updated->Payload, ui_);
  return Print(updated->Payload.value_or(models::BareMetalServer{}));
}

// Deletes one or more servers through the shared delete flow, with IDs resolved as several SERVER
// values.
Result<void> BareMetalServers::Delete(InvocationContext& ctx) {
  static constexpr common::DeleteTexts kTexts{
      .confirm = "This will delete bare metal server {{.ID}} and cannot be undone. Continue [y/N] ?",
      .deleting = "Deleting bare metal server {{.ID}} under account {{.AccountName}} as user {{.Username}}...",
      .deleted = "Deletion request for bare metal server {{.ID}} has been accepted.",
      .deleted_many = "Deletion requests for bare metal servers {{.ID}} have been accepted.",
      .failed = "Failed to delete bare metal server {{.IDs}}.",
      .id_field = "ID"};
  common::DeleteParams p = common::NewDeleteParams(ctx, ui_, context_, *config_, kTexts);
  // deleted_many names its field {{.ID}}, so this fills that key with the ID text it is given.
  p.MDeletedMsg = [](const std::string& ids) { return TranslateText(kTexts.deleted_many, {{"ID", ids}}); };
  // GetIDs(c, true) accepts several SERVER values, and they are wrapped as a single input value.
  p.GetIDs = [this](InvocationContext& c) -> Result<common::InputValues> {
    auto ids = GetIDs(c, true);
    if (!ids) return Fail(ids.error());
    return common::InputValues{*ids};
  };
  p.DeleteFunc = [this](const std::vector<std::string>& ids) -> Result<void> {
    client::bare_metal_servers::BareMetalServerParams params;
    // Each call deletes one server, the first ID in the list.
    params.ID = ids.front();
    if (auto r = client_->DeleteBareMetalServer(params); !r) return Fail(r.error());
    return {};
  };
  return common::DeleteResources(p);
}

// Asks for confirmation through PromptDelete and sends the restart request only after the prompt
// succeeds.
Result<void> BareMetalServers::Restart(InvocationContext& ctx) {
  auto id = GetID(ctx);
  if (!id) return Fail(id.error());
  ui_.Verbose(
      TranslateText("Restarting bare metal server {{.ID}} under account {{.AccountName}} as user {{.Username}}...",
                    ProgressFields(context_, *config_, false, {{"ID", *id}})));
  // A declined or failed prompt returns its result, and no request is sent.
  if (auto r = plugin::PromptDelete(
          ctx, TranslateText("This will restart server: {{.ID}}. Continue [y/N] ?>", {{"ID", *id}}), ui_);
      !r)
    return r;
  client::bare_metal_servers::BareMetalServerParams params;
  params.ID = *id;
  if (auto r = client_->CreateBareMetalServerRestart(params); !r)
    return Fail(common::FailedTo(TranslateText("Failed to restart the bare metal server."), r.error(), ui_));
  ui_.Info("The restart action will run immediately.");
  return {};
}

Result<void> BareMetalServers::Stop(InvocationContext& ctx) {
  auto id = GetID(ctx);
  if (!id) return Fail(id.error());
  // An unset --type means soft. Any value other than soft or hard is refused before the prompt and
  // before any request.
  std::string type = ctx.IsSet("type") ? ctx.String("type") : "soft";
  if (type != "soft" && type != "hard") return Fail(OptionsError("type", "soft, hard"));
  ui_.Verbose(
      TranslateText("Stopping bare metal server {{.ID}} under account {{.AccountName}} as user {{.Username}}...",
                    ProgressFields(context_, *config_, false, {{"ID", *id}})));
  if (auto r = plugin::PromptDelete(
          ctx, TranslateText("This will stop server: {{.ID}}. Continue [y/N] ?>", {{"ID", *id}}), ui_);
      !r)
    return r;
  client::bare_metal_servers::CreateBareMetalServerStopParams params;
  params.ID = *id;
  params.Body.emplace().Type = type;
  if (auto r = client_->CreateBareMetalServerStop(params); !r)
    return Fail(common::FailedTo(TranslateText("Failed to stop the bare metal server."), r.error(), ui_));
  ui_.Info("The stop action will run immediately.");
  return {};
}

// Start has no confirmation prompt, so the request follows directly after the ID is resolved.
Result<void> BareMetalServers::Start(InvocationContext& ctx) {
  auto id = GetID(ctx);
  if (!id) return Fail(id.error());
  ui_.Verbose(
      TranslateText("Starting bare metal server {{.ID}} under account {{.AccountName}} as user {{.Username}}...",
                    ProgressFields(context_, *config_, false, {{"ID", *id}})));
  client::bare_metal_servers::BareMetalServerParams params;
  params.ID = *id;
  if (auto r = client_->CreateBareMetalServerStart(params); !r)
    return Fail(common::FailedTo(TranslateText("Failed to start bare metal server."), r.error(), ui_));
  ui_.Info("The start action will run immediately.");
  return {};
}

// Gives the shared console flow a token getter and the ID resolver. The shared flow supplies the
// server ID, console type and force value to GetToken.
Result<void> BareMetalServers::GetConsole(InvocationContext& ctx) {
  common::ConsoleParams params{
      .UI = ui_,
      .Context = context_,
      .CLIContext = ctx,
      .Config = config_,
      .GetToken = [this](const std::string& id, const std::string& type, bool force) -> Result<common::AccessToken> {
        client::bare_metal_servers::CreateBareMetalServerConsoleAccessTokenParams token;
        token.BareMetalServerID = id;
        token.Body = models::BareMetalServerConsoleAccessTokenPrototype{.ConsoleType = type, .Force = force};
        auto reply = client_->CreateBareMetalServerConsoleAccessToken(token);
        if (!reply) return Fail(reply.error());
        return common::AccessToken{reply->Payload ? reply->Payload->Href.value_or("") : ""};
      },
      .GetID = [this](InvocationContext& c) { return GetID(c); },
  };
  return common::GetConsole(params);
}

}  // namespace qv::commands::bare_metal_servers
