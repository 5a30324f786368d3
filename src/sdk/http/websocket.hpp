// A web socket client for interactive sessions (the serial console). It dials over the
// transport's connections, so certificates are verified and proxies come from the
// environment as for every request. Only wss URLs are dialed: a console URL carries an
// access token, which must not cross the network in the clear. Neither the URL nor the
// token appears in an error text, since error texts are shown and traced.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "support/error.hpp"

namespace qv::sdk::http {

// The server answered the upgrade request with another HTTP reply.
struct WebSocketRefusal : ErrorBase {
  int status = 0;
  std::string status_text;
  std::string body;
  std::string Message() const override;
};

// The server ended the session with a close frame.
struct WebSocketClosed : ErrorBase {
  int code = 0;
  std::string reason;
  std::string Message() const override;
};

class WebSocket {
 public:
  virtual ~WebSocket() = default;
  // The data of one whole message (text or binary), or why none came.
  using ReadDone = std::function<void(Result<std::string>)>;
  // Starts reading the next message; `done` runs on the connection's own thread when it
  // has come. One read at a time. A read still waiting when the socket ends is dropped
  // without `done` being called.
  virtual void ReadMessage(ReadDone done) = 0;
  // Sends `data` as one text message and waits until it is written. One writer at a
  // time; a read may be under way meanwhile.
  virtual Result<void> WriteText(std::string_view data) = 0;
};

// Opens a web socket to a wss URL, the connection, the TLS handshake and the upgrade
// within `timeout`. A URL of another scheme is refused before anything is sent. Fails
// with a WebSocketRefusal when the server answers with a reply other than the upgrade.
Result<std::unique_ptr<WebSocket>> DialWebSocket(const std::string& url, std::chrono::milliseconds timeout);

}  // namespace qv::sdk::http
