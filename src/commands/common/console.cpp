#include "commands/common/console.hpp"

#include <unistd.h>

#include "api/records/errors.hpp"
#include "commands/common/account.hpp"
#include "platform/platform.hpp"
#include "plugin/cli/cli.hpp"
#include "plugin/i18n/i18n.hpp"
#include "plugin/utils/utils.hpp"
#include "sdk/config/core_config.hpp"
#include "sdk/http/websocket.hpp"
#include "sdk/terminal/color.hpp"
#include "sdk/terminal/ui.hpp"

namespace qv::commands::common {

namespace {

using sdk::http::WebSocket;
using Socket = std::unique_ptr<WebSocket>;

constexpr auto kHandshakeTimeout = std::chrono::seconds(45);

// Whether a refused dial means that another session holds the serial console: a reply of
// status 400 whose error record holds the code "bad_state". A body that is not such a
// record is an error of its own.
Result<bool> ConsoleBusy(const Error& dial_error) {
  const auto* refusal = dial_error.As<sdk::http::WebSocketRefusal>();
  if (refusal == nullptr || refusal->status != 400) return false;
  if (refusal->body.find_first_not_of(" \t\r\n") == std::string::npos) return false;
  api::ErrorContainer reply;
  if (auto decoded = api::DecodeReply(refusal->body, reply); !decoded) return std::unexpected(decoded.error());
  for (const auto& item : reply.Errors.value_or(std::vector<std::optional<api::ErrorItem>>{}))
    if (item && item->Code == "bad_state") return true;
  return false;
}

// A token of the console; one without an address is a failure, not a console at an
// empty URL.
Result<AccessToken> GetAccessToken(ConsoleParams& p, const std::string& id, const std::string& type, bool force) {
  auto token = p.GetToken(id, type, force);
  if (!token) return token;
  if (token->Href.empty()) return Fail(plugin::TranslateText("The console access token has no URL."));
  return token;
}

// Asks whether to end the other session; yes gets a forced token and dials again. Null
// when the user declines.
Result<Socket> TakeOver(ConsoleParams& p, const std::string& id) {
  auto yes = p.UI.ConfirmWithDefault(
      false, plugin::TranslateText(
                 "Disconnect an existing serial console session as the serial console cannot be shared? [y/N]"));
  if (!yes) return std::unexpected(plugin::FailGotError(yes.error(), p.UI));
  if (!*yes) return nullptr;
  auto token = GetAccessToken(p, id, "serial", true);
  if (!token) return std::unexpected(plugin::FailGotError(token.error(), p.UI));
  auto socket = sdk::http::DialWebSocket(token->Href, kHandshakeTimeout);
  if (!socket) return std::unexpected(plugin::FailGotError(socket.error(), p.UI));
  return std::move(*socket);
}

// The web socket of the serial console, or null when the user declined a takeover.
Result<Socket> OpenSerial(ConsoleParams& p, const std::string& id, const AccessToken& token) {
  auto socket = sdk::http::DialWebSocket(token.Href, kHandshakeTimeout);
  if (socket) return std::move(*socket);
  auto busy = ConsoleBusy(socket.error());
  if (!busy) return std::unexpected(busy.error());
  if (!*busy) return std::unexpected(plugin::FailGotError(socket.error(), p.UI));
  return TakeOver(p, id);
}

void ShowVNC(sdk::terminal::UI& ui, const AccessToken& token) {
  auto view = ui.Table({"", ""});
  view->Add({plugin::TranslateText("VNC Console URL"), token.Href});
  view->Print();
}

}  // namespace

Result<void> GetConsole(ConsoleParams& p) {
  using sdk::terminal::EntityNameColor;
  auto id = p.GetID(p.CLIContext);
  if (!id) return std::unexpected(id.error());
  plugin::Fields who = {{"ID", EntityNameColor(*id)},
                        {"AccountName", EntityNameColor(GetCurrentAccountName(p.Context, false))},
                        {"Username", EntityNameColor(p.Config->UserDisplayText())}};
  bool vnc = p.CLIContext.Bool("vnc");
  if (vnc)
    p.UI.Verbose(plugin::TranslateText(
        "Retrieving VNC console URL for resource {{.ID}} under account {{.AccountName}} as user {{.Username}}...",
        who));
  else
    p.UI.Verbose(plugin::TranslateText(
        "Opening serial console for resource {{.ID}} under account {{.AccountName}} as user {{.Username}}...", who));
  auto token = GetAccessToken(p, *id, vnc ? "vnc" : "serial", false);
  if (!token) return std::unexpected(plugin::FailGotError(token.error(), p.UI));
  if (vnc) {
    ShowVNC(p.UI, *token);
    return {};
  }
  auto socket = OpenSerial(p, *id, *token);
  if (!socket) return std::unexpected(socket.error());
  if (!*socket) return {};
  auto raw = platform::RawMode::Enter(STDOUT_FILENO);  // restored when it goes, however we leave
  if (!raw) return std::unexpected(plugin::FailGotError(raw.error(), p.UI));
  RunSerialSession(p.UI, **socket, StdConsoleIO());
  return {};
}

}  // namespace qv::commands::common
