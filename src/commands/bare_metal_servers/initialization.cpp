// The initialization values of a server: its image, keys and user accounts, the
// passwords decrypted with the private key the user passes.
#include "client/bare_metal_servers/bare_metal_servers.hpp"
#include "commands/bare_metal_servers/bare_metal_servers.hpp"
#include "commands/common/display.hpp"
#include "commands/common/private_key.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "sdk/terminal/color.hpp"
#include "sdk/terminal/ui.hpp"

namespace qv::commands::bare_metal_servers {

using common::ProgressFields;
using plugin::TranslateText;
using plugin::definitions::CheckOutputFormat;

namespace {

using common::OrDash;
using common::TableText;

std::vector<std::string> KeyTitles() {
  return {TranslateText("ID"), TranslateText("Name"), TranslateText("Fingerprint")};
}
std::vector<std::string> KeyCells(const models::KeyReference& key) {
  return {OrDash(key.ID), OrDash(key.Name), OrDash(key.Fingerprint)};
}

// The image and the keys, then each user account in a table of its own. A failed
// decryption, already reported, ends it.
Result<void> PrintInit(sdk::terminal::UI& ui, const models::BareMetalServerInitialization& init,
                       const platform::PrivateKey* key) {
  std::vector<std::vector<std::string>> image_rows, key_rows;
  if (init.Image) image_rows.push_back({OrDash(init.Image->ID), OrDash(init.Image->Name)});
  if (init.Keys)
    for (const auto& k : *init.Keys)
      if (k) key_rows.push_back(KeyCells(*k));
  common::PrintKeyValues(ui, {{TranslateText("Image"), TableText({TranslateText("ID"), TranslateText("Name")}, image_rows)},
                              {TranslateText("SSH keys"), TableText(KeyTitles(), key_rows)}});
  ui.Info(sdk::terminal::HeaderColor(TranslateText("User accounts:")));
  if (!init.UserAccounts) return {};
  for (const auto& account : *init.UserAccounts) {
    if (!account) continue;
    std::vector<std::vector<std::string>> encryption_key;
    if (account->EncryptionKey) encryption_key.push_back(KeyCells(*account->EncryptionKey));
    std::vector<std::vector<std::string>> rows = {
        {TranslateText("Resource type"), OrDash(account->ResourceType)},
        {TranslateText("User name"), OrDash(account->Username)},
        {TranslateText("Encrypted password"), OrDash(account->EncryptedPassword)},
        {TranslateText("Encryption key"), TableText(KeyTitles(), encryption_key)}};
    if (key && account->EncryptedPassword) {
      auto password = common::DecryptPassword(*key, *account->EncryptedPassword, ui);
      if (!password) return Fail(password.error());
      rows.push_back({TranslateText("Password"), OrDash(*password)});
    }
    common::PrintKeyValues(ui, rows);
  }
  return {};
}

}  // namespace

Result<void> BareMetalServers::Init(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto id = GetID(ctx);
  if (!id) return Fail(id.error());
  // The key is read first, JSON output or not, so that a bad key fails before any call.
  auto key = common::GetRSAKey(ctx, ui_);
  if (!key) return Fail(key.error());
  ui_.Verbose(TranslateText(
      "Retrieving configuration variables used to initialize the bare metal server {{.ID}} under account "
      "{{.AccountName}} as user {{.Username}}...",
      ProgressFields(context_, *config_, true, {{"ID", *id}})));
  client::bare_metal_servers::BareMetalServerParams params;
  params.ID = *id;
  auto got = client_->GetBareMetalServerInitialization(params);
  if (!got)
    return Fail(common::FailedTo(
        TranslateText("Failed to retrieve bare metal server initilization configurations."), got.error(), ui_));
  // JSON shows the record as received: the passwords stay encrypted.
  if (*format == "JSON") return common::WriteRecordJSON(got->Payload, ui_);
  return PrintInit(ui_, got->Payload.value_or(models::BareMetalServerInitialization{}), key->get());
}

}  // namespace qv::commands::bare_metal_servers
