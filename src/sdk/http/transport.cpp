// The HTTP/1.1 transport: Beast reads and writes the messages, Asio carries them over TCP
// and OpenSSL. A connection owns its event loop and is the synchronous stream that Beast
// reads and writes: each read or write runs that loop in the calling thread until it ends
// or the deadline of its step passes. So an exchange needs no thread of its own, a kept
// connection serves whichever thread takes it next, and Beast's message code is compiled
// for one stream type only.
#define BOOST_BEAST_USE_STD_STRING_VIEW
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/http/write.hpp>
#include <map>

#include "sdk/http/connection.hpp"
#include "sdk/http/resolve.hpp"
#include "sdk/http/target.hpp"
#include "sdk/http/tls.hpp"
#include "sdk/http/transport.hpp"
#include "support/ascii.hpp"
#include "support/encoding.hpp"
#include "support/text.hpp"

namespace qv::sdk::http {

std::string TransportError::Message() const {
  std::string op = method.empty() ? std::string("Get") : method;
  for (size_t i = 0; i < op.size(); i++) op[i] = i == 0 ? AsciiUpper(op[i]) : AsciiLower(op[i]);
  return op + " \"" + url + "\": " + reason;
}

namespace {

namespace bh = boost::beast::http;
using namespace wire;

// Replies are read whole into memory: beyond these sizes a reply is refused rather than
// held. The largest API reply is a page of records, far below either.
constexpr std::uint32_t kHeaderLimit = 1 << 20;
constexpr std::uint64_t kBodyLimit = std::uint64_t{64} << 20;

// Idle connections of the process, by target. The pages and requests of a command take
// the connection their predecessor left.
class Pool {
 public:
  std::unique_ptr<Connection> Take(const std::string& key) {
    std::lock_guard lock(mu_);
    for (auto [first, last] = idle_.equal_range(key); first != last;) {
      auto conn = std::move((--last)->second);
      idle_.erase(last);
      if (conn->Usable()) return conn;
      std::tie(first, last) = idle_.equal_range(key);
    }
    return nullptr;
  }
  void Put(const std::string& key, std::unique_ptr<Connection> conn) {
    conn->idle_since = Clock::now();
    std::lock_guard lock(mu_);
    idle_.emplace(key, std::move(conn));
  }

 private:
  std::mutex mu_;
  std::multimap<std::string, std::unique_ptr<Connection>> idle_;
};

Pool& SharedPool() {
  static Pool* const pool = new Pool;  // kept to the end: connections may hold TLS sessions
  return *pool;
}

std::string Address(const std::string& host, const std::string& port) {
  return host.find(':') != std::string::npos ? "[" + host + "]:" + port : host + ":" + port;
}

// Small requests go out at once; idle connections are probed. A socket that refuses an
// option still works, so failures are ignored.
void KeepAlive(tcp::socket& s, std::chrono::seconds period) {
  beast::error_code ignored;
  s.set_option(tcp::no_delay(true), ignored);
  if (period.count() <= 0) return;
  s.set_option(net::socket_base::keep_alive(true), ignored);
  int secs = static_cast<int>(period.count());
  ::setsockopt(s.native_handle(), IPPROTO_TCP, TCP_KEEPIDLE, &secs, sizeof secs);
  ::setsockopt(s.native_handle(), IPPROTO_TCP, TCP_KEEPINTVL, &secs, sizeof secs);
}

// Connects the socket to the host or the proxy within the connect time-out.
Step<void> Connect(Connection& c, const Target& t, const Options& o, Deadline overall) {
  const std::string& host = t.proxy ? t.proxy->host : t.host;
  const std::string& port = t.proxy ? t.proxy->port : t.port;
  std::string op = t.proxy ? "proxyconnect tcp: dial tcp" : "dial tcp";
  c.deadline = Earlier(overall, After(o.connect_timeout));
  auto addresses = Resolve(host, port, c.deadline);
  if (!addresses) return Fails(Kind::kDial, op + ": " + addresses.error());
  std::vector<tcp::endpoint> endpoints;
  for (const auto& a : *addresses)
    endpoints.emplace_back(net::ip::make_address(a), static_cast<unsigned short>(std::stoi(port)));
  Outcome done;
  net::async_connect(c.socket, endpoints, [&done](beast::error_code ec, const tcp::endpoint&) {
    done = {ec, 0, true};
  });
  auto ec = c.Finish(done);
  if (ec == net::error::timed_out && Passed(overall))
    return Fails(Kind::kTimeout, "context deadline exceeded (Client.Timeout exceeded while dialing)");
  if (ec == net::error::timed_out) return Fails(Kind::kDial, op + " " + Address(host, port) + ": i/o timeout");
  if (ec) return Fails(Kind::kDial, op + " " + Address(host, port) + ": connect: " + ec.message());
  KeepAlive(c.socket, o.keep_alive);
  return {};
}

// Asks an HTTP proxy for a tunnel to the server; TLS then runs through the tunnel.
Step<void> Tunnel(Connection& c, const Target& t, const Options& o, Deadline overall) {
  std::string server = Address(t.host, t.port);
  bh::request<bh::string_body> ask{bh::verb::connect, server, 11};
  ask.set(bh::field::host, server);
  if (!t.proxy->authorization.empty()) ask.set(bh::field::proxy_authorization, t.proxy->authorization);
  c.deadline = Earlier(overall, After(o.connect_timeout));
  beast::error_code ec;
  bh::write(c, ask, ec);
  bh::response_parser<bh::string_body> answer;
  answer.skip(true);  // a reply to CONNECT has no body: the tunnel follows its header
  if (!ec) bh::read(c, c.buffer, answer, ec);
  if (ec == net::error::timed_out && !Passed(overall))
    return TimedOut("proxyconnect tcp: " + server + ": i/o timeout", o.connect_timeout);
  if (ec == net::error::timed_out) return Fails(Kind::kTimeout, "proxyconnect tcp: " + server + ": i/o timeout");
  if (ec) return Fails(Kind::kOther, "proxyconnect tcp: " + ec.message());
  const auto& reply = answer.get();
  if (reply.result_int() != 200)
    return Fails(Kind::kOther, "proxyconnect tcp: the proxy refused the tunnel to " + server + ": " +
                                   std::to_string(reply.result_int()) + " " + CutText(reply.reason()));
  if (c.buffer.size() > 0) return Fails(Kind::kOther, "proxyconnect tcp: unexpected data after the proxy's reply");
  return {};
}

net::ssl::context& TlsContext() {
  static auto* const ctx = new net::ssl::context(tls::ClientContext());
  return *ctx;
}

// The TLS handshake, limited from the moment the connection to the server stands.
Step<void> Handshake(Connection& c, const Target& t, const Options& o, Deadline overall) {
  c.tls.emplace(c.socket, TlsContext());
  SSL* ssl = c.tls->native_handle();
  if (!tls::ExpectServer(ssl, t.host)) return Fails(Kind::kOther, "tls: invalid server name \"" + t.host + "\"");
  c.deadline = Earlier(overall, After(o.tls_handshake_timeout));
  Outcome done;
  c.tls->async_handshake(net::ssl::stream_base::client, [&done](beast::error_code ec) { done = {ec, 0, true}; });
  auto ec = c.Finish(done);
  if (!ec) return {};
  if (auto refusal = tls::CertificateRefusal(ssl, t.host)) return Fails(refusal->kind, refusal->reason);
  if (ec == net::error::timed_out && Passed(overall))
    return Fails(Kind::kTimeout, "context deadline exceeded (Client.Timeout exceeded during the TLS handshake)");
  if (ec == net::error::timed_out) return TimedOut("net/http: TLS handshake timeout", o.tls_handshake_timeout);
  return Fails(Kind::kOther, "tls: handshake with " + t.host + " failed: " + ec.message());
}

// Loads OpenSSL before anything is sent, so that a missing library fails the request with
// the package to install.
Step<void> LoadTls() {
  try {
    TlsContext();
    return {};
  } catch (const FatalError& e) {
    return Fails(Kind::kOther, e.what());
  }
}

}  // namespace

namespace wire {

Step<std::unique_ptr<Connection>> Dial(const Target& t, const Options& o, Deadline overall, Cancellation* cancel) {
  if (t.https)
    if (auto r = LoadTls(); !r) return std::unexpected(r.error());
  auto c = std::make_unique<Connection>();
  c->Watch(cancel);
  if (auto r = Connect(*c, t, o, overall); !r) return std::unexpected(r.error());
  if (t.https && t.proxy)
    if (auto r = Tunnel(*c, t, o, overall); !r) return std::unexpected(r.error());
  if (t.https)
    if (auto r = Handshake(*c, t, o, overall); !r) return std::unexpected(r.error());
  return c;
}

}  // namespace wire

namespace {

// Headers that the transport writes itself from the request.
bool OwnHeader(std::string_view name) {
  for (std::string_view own : {"Host", "Content-Length", "Transfer-Encoding", "Trailer"})
    if (AsciiEqualFold(name, own)) return true;
  return false;
}

bh::request<bh::string_body> Message(const Request& req, const Target& t) {
  bh::request<bh::string_body> msg;
  msg.method_string(req.method);
  msg.target(t.path);
  msg.version(11);
  msg.set(bh::field::host, t.host_header);
  for (const auto& [k, v] : req.headers)
    if (!OwnHeader(k)) msg.insert(k, v);
  if (t.proxy && !t.https && !t.proxy->authorization.empty())
    msg.set(bh::field::proxy_authorization, t.proxy->authorization);
  // POST, PUT and PATCH always state a length, also of an empty body.
  const std::string& m = req.method;
  if (!req.body.empty() || m == "POST" || m == "PUT" || m == "PATCH") {
    msg.body() = req.body;
    msg.content_length(req.body.size());
  }
  return msg;
}

bool Replayable(const std::string& method) {
  return method == "GET" || method == "HEAD" || method == "OPTIONS" || method == "TRACE";
}

// What a failed step of an exchange (`phase`: "sending the request", "awaiting headers",
// "reading body") tells the caller.
Failure ExchangeFailure(beast::error_code ec, const char* phase, Deadline overall) {
  static const auto& kParser = bh::make_error_code(bh::error::bad_version).category();
  std::string during = phase;
  if (ec == net::error::timed_out && Passed(overall))
    return {Kind::kTimeout, "context deadline exceeded (Client.Timeout exceeded while " + during + ")"};
  if (ec == bh::error::body_limit) return {Kind::kOther, "http: the reply is larger than its limit of 64 MiB"};
  if (ec == bh::error::header_limit)
    return {Kind::kOther, "http: the reply's header is larger than its limit of 1 MiB"};
  if (ec == bh::error::end_of_stream || ec == net::error::eof)
    return {Kind::kOther, during == "reading body" ? "unexpected EOF" : "EOF"};
  if (ec == bh::error::partial_message) return {Kind::kOther, "unexpected EOF"};
  if (&ec.category() == &kParser) return {Kind::kOther, "net/http: malformed HTTP response: " + ec.message()};
  return {Kind::kOther, during + ": " + ec.message()};
}

Response ToResponse(bh::response<bh::string_body>&& msg) {
  Response r;
  r.status_code = static_cast<int>(msg.result_int());
  r.status_text = std::string(msg.reason());
  r.protocol = "HTTP/" + std::to_string(msg.version() / 10) + "." + std::to_string(msg.version() % 10);
  for (const auto& field : msg) r.headers.emplace_back(CanonicalHeaderKey(field.name_string()), field.value());
  r.body = std::move(msg.body());
  return r;
}

// One exchange on an open connection. `keep` tells whether it can serve another one.
Step<Response> Exchange(Connection& c, const Request& req, const Target& t, Deadline overall, bool& keep) {
  auto msg = Message(req, t);
  c.deadline = overall;
  beast::error_code ec;
  if (bh::write(c, msg, ec); ec) {
    Failure f = ExchangeFailure(ec, "sending the request", overall);
    f.retry = f.kind != Kind::kTimeout;
    return std::unexpected(f);
  }
  for (;;) {
    bh::response_parser<bh::string_body> p;
    p.header_limit(kHeaderLimit);
    p.body_limit(kBodyLimit);
    if (req.method == "HEAD") p.skip(true);
    if (bh::read_header(c, c.buffer, p, ec); ec) {
      Failure f = ExchangeFailure(ec, "awaiting headers", overall);
      f.retry = f.kind != Kind::kTimeout && Replayable(req.method) && !p.got_some();
      return std::unexpected(f);
    }
    int status = static_cast<int>(p.get().result_int());
    if (status >= 100 && status < 200 && status != 101) continue;  // interim replies precede the answer
    if (bh::read(c, c.buffer, p, ec); ec) return std::unexpected(ExchangeFailure(ec, "reading body", overall));
    keep = p.keep_alive() && status != 101;
    return ToResponse(p.release());
  }
}

class BeastTransport : public Transport {
 public:
  explicit BeastTransport(const Options& o) : opts_(o) {}

  Result<Response> RoundTrip(const Request& req) override {
    Step<Response> out;
    try {
      out = Send(req);
    } catch (const boost::system::system_error& e) {  // Asio's few throwing calls: out of descriptors, memory
      out = Fails(Kind::kOther, e.what());
    } catch (const std::length_error& e) {  // a header line beyond what Beast can hold
      out = Fails(Kind::kOther, std::string("net/http: ") + e.what());
    }
    if (out) return std::move(*out);
    TransportError e;
    e.kind = out.error().kind;
    e.method = req.method;
    e.url = encoding::RedactURL(req.url);
    e.reason = out.error().reason;
    e.limit = out.error().limit;
    // A time-out without a limit of its own is the whole request's.
    if (e.Timeout() && e.limit.count() == 0) e.limit = Smaller(opts_.timeout, req.timeout);
    return Fail(std::move(e));
  }

 private:
  Step<Response> Send(const Request& req) {
    Deadline overall = After(Smaller(opts_.timeout, req.timeout));
    auto target = MakeTarget(req.url);
    if (!target) return Fails(Kind::kOther, target.error());
    if (auto bad = InvalidHeader(req.headers)) return Fails(Kind::kOther, *bad);
    Cancellation* cancel = Cancellation::Current();
    auto cancelled = [cancel] { return cancel != nullptr && cancel->Cancelled(); };
    if (cancelled()) return Cancelled();
    std::string key = target->Key();
    // A kept connection first; when the server had closed it unseen, once more on a new one.
    for (auto conn = SharedPool().Take(key);; conn = nullptr) {
      bool reused = conn != nullptr;
      if (conn) conn->Watch(cancel);
      if (!conn) {
        auto dialed = Dial(*target, opts_, overall, cancel);
        if (!dialed) return cancelled() ? Cancelled() : std::unexpected(dialed.error());
        conn = std::move(*dialed);
      }
      bool keep = false;
      auto out = Exchange(*conn, req, *target, overall, keep);
      conn->Watch(nullptr);
      if (cancelled()) return Cancelled();
      if (out && keep) SharedPool().Put(key, std::move(conn));
      if (out || !reused || !out.error().retry) return out;
    }
  }

  static std::unexpected<Failure> Cancelled() { return Fails(Kind::kCancelled, "context canceled"); }

  Options opts_;
};

}  // namespace

std::shared_ptr<Transport> NewTransport(const Options& options) { return std::make_shared<BeastTransport>(options); }

std::shared_ptr<Transport> DefaultTransport() {
  static const std::shared_ptr<Transport> shared = NewTransport(Options());
  return shared;
}

}  // namespace qv::sdk::http
