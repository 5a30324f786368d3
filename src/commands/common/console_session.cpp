// The serial session: a keyboard task that sends what the user types and a screen task
// that shows what the resource sends. Whichever stops first raises the done signal, and
// the other stops on seeing it.
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "commands/common/console.hpp"
#include "platform/platform.hpp"
#include "plugin/i18n/i18n.hpp"
#include "sdk/http/websocket.hpp"
#include "sdk/terminal/ui.hpp"
#include "sdk/trace/trace.hpp"

namespace qv::commands::common {

namespace {

constexpr char kQuitKey = 0x1D;  // Ctrl+]
constexpr size_t kKeyboardChunk = 128;

// The done signal and the screen task's message slot, kept alive by the socket's read
// callback too: a read still waiting when the session ends must find them.
struct Signals {
  std::mutex mu;
  std::condition_variable changed;
  bool done = false;
  std::optional<Result<std::string>> message;

  void RaiseDone() {
    std::lock_guard lock(mu);
    done = true;
    changed.notify_all();
  }
  bool Done() {
    std::lock_guard lock(mu);
    return done;
  }
  void Deliver(Result<std::string> m) {
    std::lock_guard lock(mu);
    message = std::move(m);
    changed.notify_all();
  }
  // The next message, or nullopt once the done signal is raised.
  std::optional<Result<std::string>> Next() {
    std::unique_lock lock(mu);
    changed.wait(lock, [this] { return done || message.has_value(); });
    if (done) return std::nullopt;
    auto m = std::move(message);
    message.reset();
    return m;
  }
};

struct Session {
  sdk::terminal::UI& ui;
  sdk::http::WebSocket& socket;
  const ConsoleIO& io;
  std::shared_ptr<Signals> signals = std::make_shared<Signals>();
};

// One pass's read of the keyboard: false when the task must stop.
bool ForwardKeys(Session& s, platform::FdReader& keyboard) {
  char chunk[kKeyboardChunk];
  size_t n = keyboard.Read(chunk, sizeof chunk);
  if (n == 0) return false;  // the end of the input or a read error
  if (chunk[0] == kQuitKey) {
    s.ui.Print(plugin::TranslateText("Escape sequence pressed - exiting console"));
    return false;
  }
  if (auto sent = s.socket.WriteText(std::string_view(chunk, n)); !sent) {
    s.ui.Print(plugin::TranslateText("Error during writing message to serial console: {{.Error}}",
                                     {{"Error", sent.error().Message()}}));
    return false;
  }
  return true;
}

void WriteToConsole(Session& s) {
  platform::FdReader keyboard(s.io.in_fd);
  while (!s.signals->Done()) {
    auto ready = platform::WaitReadable(s.io.in_fd, s.io.poll);
    if (!ready) sdk::trace::TraceLogger()->Println({ready.error().Message()});
    if (!ready || (*ready && !ForwardKeys(s, keyboard))) {
      s.signals->RaiseDone();
      break;
    }
  }
  if (s.io.close_input) s.io.close_input();
}

void ReadFromConsole(Session& s) {
  for (;;) {
    s.socket.ReadMessage([signals = s.signals](Result<std::string> m) { signals->Deliver(std::move(m)); });
    auto message = s.signals->Next();
    if (!message) return;
    if (!*message) {
      const Error& err = message->error();
      // A close by the server is the usual end of a session, not worth a trace.
      if (!err.Is<sdk::http::WebSocketClosed>()) sdk::trace::TraceLogger()->Println({err.Message()});
      s.ui.Print(plugin::TranslateText("Error during reading message from serial console: {{.Error}}",
                                       {{"Error", err.Message()}}));
      s.signals->RaiseDone();
      return;
    }
    if ((*message)->empty()) {
      sdk::trace::TraceLogger()->Println({"An error has occurred"});
      s.ui.Print(plugin::TranslateText("Error - no data read  - exiting console"));
      s.signals->RaiseDone();
      return;
    }
    s.io.out->Write(**message);
  }
}

}  // namespace

ConsoleIO StdConsoleIO() {
  ConsoleIO io;
  io.in_fd = 0;
  io.out = &platform::StdOut();
  io.close_input = platform::CloseStdIn;
  return io;
}

void RunSerialSession(sdk::terminal::UI& ui, sdk::http::WebSocket& socket, const ConsoleIO& io) {
  Session s{ui, socket, io};
  std::thread screen(ReadFromConsole, std::ref(s));
  std::thread keyboard(WriteToConsole, std::ref(s));
  screen.join();
  keyboard.join();
}

}  // namespace qv::commands::common
