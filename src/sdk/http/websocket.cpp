// The web socket client: Beast's web socket stream over a connection of the transport.
// The upgrade runs on the dialing thread with the connection's deadline; afterwards a
// thread of the socket's own runs the connection's event loop, and reads and writes are
// handed to it, since the TLS stream must not be driven from two threads at once.
#define BOOST_BEAST_USE_STD_STRING_VIEW
#include "sdk/http/websocket.hpp"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <future>
#include <thread>

#include "sdk/http/connection.hpp"
#include "support/encoding.hpp"

namespace qv::sdk::http {

std::string WebSocketRefusal::Message() const {
  std::string text = "websocket: bad handshake: HTTP status " + std::to_string(status);
  return status_text.empty() ? text : text + " " + status_text;
}

std::string WebSocketClosed::Message() const {
  std::string text = "websocket: close " + std::to_string(code);
  return reason.empty() ? text : text + ": " + reason;
}

using namespace wire;

namespace {

namespace websocket = boost::beast::websocket;
using SocketStream = websocket::stream<net::ssl::stream<tcp::socket&>&>;

Error ReadError(const beast::error_code& ec, const SocketStream& ws) {
  if (ec == websocket::error::closed) {
    WebSocketClosed closed;
    closed.code = ws.reason().code;
    closed.reason = std::string(ws.reason().reason.data(), ws.reason().reason.size());
    return closed;
  }
  return Error("websocket: read: " + ec.message());
}

class Socket final : public WebSocket {
 public:
  explicit Socket(std::unique_ptr<Connection> conn) : conn_(std::move(conn)), ws_(*conn_->tls) {
    // Only the headers of the upgrade itself go out, none naming the library.
    ws_.set_option(websocket::stream_base::decorator(
        [](websocket::request_type& req) { req.erase(boost::beast::http::field::user_agent); }));
    ws_.text(true);
  }

  ~Socket() override {
    work_.reset();
    conn_->loop.stop();
    if (io_.joinable()) io_.join();
  }

  // The upgrade, within the connection's deadline.
  Result<void> Upgrade(const Target& t) {
    websocket::response_type reply;
    Outcome done;
    ws_.async_handshake(reply, t.host_header, t.path, [&done](beast::error_code ec) { done = {ec, 0, true}; });
    auto ec = conn_->Finish(done);
    if (ec == websocket::error::upgrade_declined) {
      WebSocketRefusal refusal;
      refusal.status = static_cast<int>(reply.result_int());
      refusal.status_text = std::string(reply.reason());
      refusal.body = reply.body();
      return Fail(std::move(refusal));
    }
    if (ec == net::error::timed_out) return Fail("websocket: the handshake timed out");
    if (ec) return Fail("websocket: handshake: " + ec.message());
    conn_->deadline.reset();
    conn_->loop.restart();
    work_.emplace(conn_->loop.get_executor());
    io_ = std::thread([this] { conn_->loop.run(); });
    return {};
  }

  void ReadMessage(ReadDone done) override {
    net::post(conn_->loop, [this, done = std::move(done)]() mutable {
      incoming_.clear();
      ws_.async_read(incoming_, [this, done = std::move(done)](beast::error_code ec, std::size_t) {
        if (ec) return done(std::unexpected(ReadError(ec, ws_)));
        done(beast::buffers_to_string(incoming_.data()));
      });
    });
  }

  Result<void> WriteText(std::string_view data) override {
    std::promise<beast::error_code> written;
    net::post(conn_->loop, [this, data, &written] {
      ws_.async_write(net::buffer(data.data(), data.size()),
                      [&written](beast::error_code ec, std::size_t) { written.set_value(ec); });
    });
    if (auto ec = written.get_future().get()) return Fail("websocket: write: " + ec.message());
    return {};
  }

 private:
  std::unique_ptr<Connection> conn_;
  SocketStream ws_;
  beast::flat_buffer incoming_;
  // Keeps the loop of the socket's thread running between reads; made after the upgrade,
  // whose steps run the loop only until each ends.
  std::optional<net::executor_work_guard<net::io_context::executor_type>> work_;
  std::thread io_;
};

// The target of a wss URL: that of the https URL with the same host and path, whose proxy
// setting serves it too.
Result<Target> WebSocketTarget(const std::string& url) {
  auto parsed = encoding::ParseUrl(url);
  if (!parsed) return Fail("websocket: the console URL cannot be parsed");
  if (parsed->scheme != "wss")
    return Fail("websocket: refusing a console URL of scheme \"" + parsed->scheme + "\": only wss is accepted");
  parsed->scheme = "https";
  auto target = MakeTarget(parsed->String());
  if (!target) return Fail("websocket: " + target.error());
  return *target;
}

}  // namespace

Result<std::unique_ptr<WebSocket>> DialWebSocket(const std::string& url, std::chrono::milliseconds timeout) {
  auto target = WebSocketTarget(url);
  if (!target) return std::unexpected(target.error());
  Options limits;
  limits.connect_timeout = limits.tls_handshake_timeout = std::chrono::milliseconds(0);
  Deadline overall = After(timeout);
  std::unique_ptr<Connection> conn;
  try {
    auto dialed = Dial(*target, limits, overall);
    if (!dialed) return Fail(dialed.error().reason);
    conn = std::move(*dialed);
  } catch (const boost::system::system_error& e) {  // Asio's few throwing calls
    return Fail(std::string("websocket: ") + e.what());
  }
  conn->deadline = overall;
  auto socket = std::make_unique<Socket>(std::move(conn));
  if (auto up = socket->Upgrade(*target); !up) return std::unexpected(up.error());
  return std::unique_ptr<WebSocket>(std::move(socket));
}

}  // namespace qv::sdk::http
