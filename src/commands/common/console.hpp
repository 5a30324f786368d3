// The console of an instance or a bare metal server: with --vnc the URL of its VNC
// console; otherwise an interactive serial console over a web socket, the terminal in raw
// mode, until the user presses Ctrl+] or the connection ends. The console commands fill
// ConsoleParams with how to find the resource and how to get an access token.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "support/error.hpp"
#include "support/io.hpp"

namespace qv::sdk::terminal {
class UI;
}
namespace qv::sdk::context {
class PluginContext;
}
namespace qv::sdk::config {
class ReadWriter;
}
namespace qv::sdk::http {
class WebSocket;
}
namespace qv::plugin::cli {
class InvocationContext;
}

namespace qv::commands::common {

struct AccessToken {
  std::string Href;  // the console's URL; a wss URL for the serial console
};

// An access token of the console type ("vnc" or "serial") of the resource; with `force`
// the API ends any other session of that console. Href is the reply's, empty when it has
// none: GetConsole refuses such a token.
using GetTokenFunc =
    std::function<Result<AccessToken>(const std::string& id, const std::string& console_type, bool force)>;
// The ID of the resource the command names.
using GetIDFunc = std::function<Result<std::string>(plugin::cli::InvocationContext& ctx)>;

struct ConsoleParams {
  sdk::terminal::UI& UI;
  sdk::context::PluginContext& Context;
  plugin::cli::InvocationContext& CLIContext;
  std::shared_ptr<sdk::config::ReadWriter> Config;
  GetTokenFunc GetToken;
  GetIDFunc GetID;
};

// Prints the VNC console URL, or runs a serial console session. Errors of GetID and an
// unreadable refusal of the dial come back unreported; every other failure before the
// session is reported. A declined takeover of a busy serial console and a session that
// ended, for whatever reason, are successes.
Result<void> GetConsole(ConsoleParams& params);

// The terminal side of a serial session.
struct ConsoleIO {
  int in_fd = 0;                       // the keyboard
  io::Writer* out = nullptr;           // the screen
  std::function<void()> close_input;   // called when the keyboard task stops
  std::chrono::milliseconds poll{50};  // how long the keyboard task waits for input per pass
};

// Standard input and output, the input closed when the keyboard task stops.
ConsoleIO StdConsoleIO();

// Runs a session over an open web socket: keys go to the resource, what it sends goes to
// the screen, until Ctrl+] starts a read of the keyboard, or either side fails. Returns
// when both tasks have stopped.
void RunSerialSession(sdk::terminal::UI& ui, sdk::http::WebSocket& socket, const ConsoleIO& io);

}  // namespace qv::commands::common
