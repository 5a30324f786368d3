// The serial session's two tasks over a scripted web socket, the keyboard a pipe.
#include <fcntl.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <mutex>

#include "commands/common/console.hpp"
#include "sdk/http/websocket.hpp"
#include "sdk/terminal/ui.hpp"
#include "sdk/trace/trace.hpp"

namespace qv::commands::common {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Delivers the scripted messages one read at a time; when they run out, a read waits for
// ever, as on a quiet connection. Keyboard messages are recorded; `on_write` may act on
// each (type the next key, say).
class ScriptedSocket : public sdk::http::WebSocket {
 public:
  std::deque<Result<std::string>> script;
  std::function<Result<void>(const std::string&)> on_write;
  std::vector<std::string> written;

  void ReadMessage(ReadDone done) override {
    std::lock_guard lock(mu_);
    if (script.empty()) return;  // never answered
    auto next = std::move(script.front());
    script.pop_front();
    done(std::move(next));
  }
  Result<void> WriteText(std::string_view data) override {
    std::lock_guard lock(mu_);
    written.emplace_back(data);
    return on_write ? on_write(std::string(data)) : Result<void>();
  }

 private:
  std::mutex mu_;
};

class TraceCapture : public sdk::trace::Printer {
 public:
  void Write(std::string_view record) override {
    std::lock_guard lock(mu);
    text += record;
  }
  std::mutex mu;
  std::string text;
};

// The two tasks may print at the same moment.
class LockedWriter : public io::Writer {
 public:
  void Write(std::string_view text) override {
    std::lock_guard lock(mu_);
    text_ += text;
  }
  std::string str() {
    std::lock_guard lock(mu_);
    return text_;
  }
  void clear() {
    std::lock_guard lock(mu_);
    text_.clear();
  }

 private:
  std::mutex mu_;
  std::string text_;
};

class SessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(pipe(keys_), 0);
    trace_ = std::make_shared<TraceCapture>();
    sdk::trace::SetTraceLogger(trace_);
  }
  void TearDown() override {
    sdk::trace::SetTraceLogger(std::make_shared<sdk::trace::NullLogger>());
    close(keys_[0]);
    if (keys_[1] >= 0) close(keys_[1]);
  }
  void Type(std::string_view bytes) { ASSERT_EQ(write(keys_[1], bytes.data(), bytes.size()), ssize_t(bytes.size())); }
  void EndInput() {
    close(keys_[1]);
    keys_[1] = -1;
  }
  void RunSession() {
    io::StringReader in("");
    io::StringWriter err;
    auto ui = sdk::terminal::NewTerminalUI(in, ui_out_, err);
    ConsoleIO io;
    io.in_fd = keys_[0];
    io.out = &screen_;
    io.close_input = [this] { input_closed_ = true; };
    io.poll = std::chrono::milliseconds(1);
    RunSerialSession(*ui, socket_, io);
  }

  int keys_[2] = {-1, -1};
  std::shared_ptr<TraceCapture> trace_;
  ScriptedSocket socket_;
  LockedWriter ui_out_;
  io::StringWriter screen_;
  std::atomic<bool> input_closed_ = false;
};

TEST_F(SessionTest, QuitKeyEndsTheSessionOnlyAtTheStartOfARead) {
  socket_.script.push_back(std::string("login: "));
  // Each message sent types the next chunk, so that every chunk is a read of its own.
  std::deque<std::string> next = {"\x1d", ""};
  socket_.on_write = [&](const std::string&) -> Result<void> {
    Type(next.front());
    next.pop_front();
    return {};
  };
  Type("root\r\x1dx");
  RunSession();
  EXPECT_THAT(socket_.written, ElementsAre("root\r\x1dx"));
  EXPECT_EQ(ui_out_.str(), "Escape sequence pressed - exiting console\n");
  EXPECT_TRUE(input_closed_);
}

TEST_F(SessionTest, EndsOnWhatTheServerSends) {
  sdk::http::WebSocketClosed closed;
  closed.code = 1000;
  struct Case {
    std::string name;
    Result<std::string> last;
    std::string printed, traced;
  } cases[] = {
      {"close frame", Fail(closed), "Error during reading message from serial console: websocket: close 1000\n", ""},
      {"broken connection", Fail("websocket: read: stream truncated"),
       "Error during reading message from serial console: websocket: read: stream truncated\n",
       "websocket: read: stream truncated\n"},
      {"empty message", std::string(), "Error - no data read  - exiting console\n", "An error has occurred\n"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    ui_out_.clear();
    screen_.clear();
    input_closed_ = false;
    socket_.script = {std::string("a\r\n"), std::string("b\r\n"), c.last};
    RunSession();  // the keyboard stays open and silent: its task must notice the end by itself
    EXPECT_EQ(screen_.str(), "a\r\nb\r\n");
    EXPECT_EQ(ui_out_.str(), c.printed);
    EXPECT_EQ(trace_->text, c.traced);
    EXPECT_TRUE(input_closed_);
  }
}

TEST_F(SessionTest, EndsOnKeyboardFailures) {
  socket_.on_write = [](const std::string&) -> Result<void> { return Fail("websocket: write: broken pipe"); };
  Type("ls\r");
  RunSession();
  EXPECT_EQ(ui_out_.str(), "Error during writing message to serial console: websocket: write: broken pipe\n");

  // The end of the input ends the session quietly, while the server is silent.
  TearDown();
  SetUp();
  ui_out_.clear();
  socket_.on_write = nullptr;
  socket_.written.clear();
  EndInput();
  RunSession();
  EXPECT_EQ(ui_out_.str(), "");
  EXPECT_THAT(socket_.written, IsEmpty());
}

TEST_F(SessionTest, BothSidesFailingTogetherEndOnce) {
  socket_.script = {Fail("websocket: read: connection reset")};
  socket_.on_write = [](const std::string&) -> Result<void> { return Fail("websocket: write: connection reset"); };
  Type("x");
  RunSession();
  // Each task may print its closing message; the session ends all the same.
  EXPECT_THAT(ui_out_.str(),
              ::testing::MatchesRegex("(Error during (reading message from|writing message to) serial console: "
                                      "websocket: (read|write): connection reset\n)+"));
  EXPECT_TRUE(input_closed_);
}

}  // namespace
}  // namespace qv::commands::common
