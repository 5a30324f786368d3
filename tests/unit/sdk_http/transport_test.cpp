// The transport over plain HTTP against scripted loopback servers: what goes on the wire,
// how replies are read (and refused), time-outs, and the reuse of connections.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "sdk/http/transport.hpp"
#include "support/cancel.hpp"
#include "transport/script_server.hpp"

namespace qv::sdk::http {
namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;
using testkit::Peer;
using testkit::Reply;
using testkit::ScriptServer;
using Kind = TransportError::Kind;

// Builds a Request from the arguments and sends it through a newly made transport with the given
// Options. The reuse tests call this once per request and still expect a single server connection,
// so kept connections must outlive each transport made here.
Result<Response> Send(const std::string& url, const std::string& method = "GET", Options o = Options(),
                      Headers headers = {}, std::string body = "") {
  Request req;
  req.method = method;
  req.url = url;
  req.headers = std::move(headers);
  req.body = std::move(body);
  return NewTransport(o)->RoundTrip(req);
}

// On success, or when the error is not a TransportError, this returns a default-constructed static
// instance instead of the error. Callers can then read kind, reason or limit without checking
// first, and the reference stays valid after r is gone.
const TransportError& Err(const Result<Response>& r) {
  static const TransportError none;
  if (r) return none;
  const auto* e = r.error().As<TransportError>();
  return e ? *e : none;
}

// Keeps the requests a server received.
struct Recorder {
  // Guards requests, which the server's script appends to while serving connections.
  std::mutex mu;
  std::vector<std::string> requests;
  // Answers every request of a connection with `reply`; with `once`, only the first one,
  // and then closes the connection.
  ScriptServer::Script Answer(std::string reply, bool once = false) {
    // The script captures this, so the Recorder must outlive the server. Each test declares rec
    // before server, so the server is destroyed first. The loop ends when ReadRequest returns
    // empty (the client closed) or a Write fails.
    return [this, reply, once](Peer& p) {
      for (std::string r; !(r = p.ReadRequest()).empty();) {
        std::lock_guard lock(mu);
        requests.push_back(r);
        if (!p.Write(reply) || once) return;
      }
    };
  }
};

// The cases show the exact bytes sent. Caller headers keep their order, spelling and duplicates,
// e.g. X-Two and x-two both go out. Content-Length appears only for POST, PUT and PATCH, even when
// the body is empty. A caller's Host and Content-Length are dropped for the transport's own.
TEST(TransportWire, SendsTheRequestsHeadersAndNothingElse) {
  struct Case {
    const char* method;
    Headers headers;
    std::string body;
    std::string want;  // after the request line and Host
  } cases[] = {
      {"GET",
       {{"Authorization", "Bearer t"}, {"X-Two", "1"}, {"x-two", "2"}},
       "",
       "Authorization: Bearer t\r\nX-Two: 1\r\nx-two: 2\r\n\r\n"},
      {"POST",
       {{"Content-Type", "application/json"}},
       "{\"a\":1}",
       "Content-Type: application/json\r\nContent-Length: 7\r\n\r\n{\"a\":1}"},
      {"PUT", {}, "", "Content-Length: 0\r\n\r\n"},
      {"DELETE", {}, "", "\r\n"},
      // The transport alone states the host and the length.
      {"PATCH", {{"Host", "elsewhere"}, {"Content-Length", "99"}}, "ab", "Content-Length: 2\r\n\r\nab"},
  };
  for (const auto& c : cases) {
    Recorder rec;
    ScriptServer server(rec.Answer(Reply(200, "OK", "")));
    // The query holds %2F, and the expected request line below carries it unchanged: the target is
    // neither decoded nor re-encoded.
    auto r = Send(server.Url("/v1/things?limit=2&start=a%2Fb"), c.method, Options(), c.headers, c.body);
    ASSERT_TRUE(r) << c.method << ": " << r.error().Message();
    server.Stop();
    ASSERT_EQ(rec.requests.size(), 1u);
    // For DELETE the tail is only the blank line: no Content-Length is sent for a bodiless DELETE,
    // unlike PUT.
    EXPECT_EQ(rec.requests[0], std::string(c.method) + " /v1/things?limit=2&start=a%2Fb HTTP/1.1\r\nHost: 127.0.0.1:" +
                                   std::to_string(server.Port()) + "\r\n" + c.want)
        << c.method;
  }
}

TEST(TransportWire, RefusesHeadersThatWouldSplitTheRequest) {
  ScriptServer server(ScriptServer::Always(Reply(200, "OK", "")));
  // The cases are a CR LF inside a value, a space in a name, an empty name, and a NUL in a value.
  // The s suffix keeps the NUL in the std::string; a plain literal would end at it.
  const Headers bad[] = {{{"X-Original-Host", "a\r\nX-Evil: 1"}}, {{"Bad Name", "v"}}, {{"", "v"}}, {{"X", "nul\0"s}}};
  for (const auto& h : bad) {
    auto r = Send(server.Url(), "GET", Options(), h);
    ASSERT_FALSE(r);
    EXPECT_NE(r.error().Message().find("net/http: invalid header field"), std::string::npos) << r.error().Message();
  }
  // No case reached the server, so the headers are checked before any dial.
  EXPECT_EQ(server.Connections(), 0);
}

// Beast cannot hold a header value of 64 KiB: it is refused, not a crash.
TEST(TransportWire, RefusesAHeaderValueTooLongToWrite) {
  ScriptServer server(ScriptServer::Always(Reply(200, "OK", "")));
  // The value is 70007 bytes long ("Bearer " plus 70000). The message names the method as Get, the
  // quoted URL and the header.
  auto r = Send(server.Url(), "GET", Options(), {{"Authorization", "Bearer " + std::string(70000, 'a')}});
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Message(),
            "Get \"" + server.Url() + "\": net/http: header field value for \"Authorization\" is too long");
  // A 65533-byte value still goes through, so the refusal above comes from the length, not from
  // the header as such.
  EXPECT_TRUE(Send(server.Url(), "GET", Options(), {{"X-Long", std::string(65533, 'a')}}));
}

// Header names come back canonicalized, e.g. content-type becomes Content-Type and X-Request-ID
// becomes X-Request-Id, in arrival order with both Set-Cookie lines kept. The status text is
// everything after the code, spaces included.
TEST(TransportReply, KeepsStatusHeadersAndBodyAsSent) {
  ScriptServer server(ScriptServer::Always(
      "HTTP/1.1 201 Created Here\r\ncontent-type: application/json\r\nX-Request-ID: r1\r\nset-cookie: a\r\n"
      "Set-Cookie: b\r\nContent-Length: 2\r\n\r\n{}"));
  auto r = Send(server.Url());
  ASSERT_TRUE(r) << r.error().Message();
  EXPECT_EQ(r->status_code, 201);
  EXPECT_EQ(r->status_text, "Created Here");
  EXPECT_EQ(r->protocol, "HTTP/1.1");
  EXPECT_EQ(r->headers, (Headers{{"Content-Type", "application/json"},
                                 {"X-Request-Id", "r1"},
                                 {"Set-Cookie", "a"},
                                 {"Set-Cookie", "b"},
                                 {"Content-Length", "2"}}));
  EXPECT_EQ(r->body, "{}");
}

// With once set, each server answers a single request, so the HTTP/1.0 case without a length ends
// where the server stops writing. The HEAD case announces 10 bytes, yet the body is read as empty.
// The 100 Continue is skipped, and the 202 that follows is the result.
TEST(TransportReply, ReadsEveryFormOfBody) {
  struct Case {
    const char* name;
    const char* method;
    std::string reply;
    int status;
    std::string body;
  } cases[] = {
      {"length", "GET", Reply(200, "OK", "hello"), 200, "hello"},
      {"chunked, with an extension and a trailer", "GET",
       "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5;x=y\r\nhello\r\n6\r\n world\r\n0\r\nX-T: 1\r\n\r\n", 200,
       "hello world"},
      {"until the server closes", "GET", "HTTP/1.0 200 OK\r\n\r\nto the end", 200, "to the end"},
      {"no content", "DELETE", "HTTP/1.1 204 No Content\r\n\r\n", 204, ""},
      {"HEAD announces a length it does not send", "HEAD", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n", 200, ""},
      {"an interim reply first", "POST", "HTTP/1.1 100 Continue\r\n\r\n" + Reply(202, "Accepted", "{}"), 202, "{}"},
      // Nothing asks for compression, so what comes is handed on as it came.
      {"an encoded body stays encoded", "GET", Reply(200, "OK", "\x1f\x8b raw", {"Content-Encoding: gzip"}), 200,
       "\x1f\x8b raw"},
  };
  for (const auto& c : cases) {
    Recorder rec;
    ScriptServer server(rec.Answer(c.reply, true));
    auto r = Send(server.Url(), c.method);
    ASSERT_TRUE(r) << c.name << ": " << r.error().Message();
    EXPECT_EQ(r->status_code, c.status) << c.name;
    EXPECT_EQ(r->body, c.body) << c.name;
    server.Stop();
    ASSERT_FALSE(rec.requests.empty());
    // No Accept-Encoding was sent, which is why the gzip body in the last case is returned
    // untouched.
    EXPECT_EQ(rec.requests[0].find("Accept-Encoding"), std::string::npos) << c.name;
  }
}

// Every case is a reply the client must refuse with kind kOther. The length limit case uses
// 67108865, which is 64 MiB (67108864) plus one byte. The header case carries a 1 MiB value.
TEST(TransportReply, HostileRepliesAreErrors) {
  struct Case {
    const char* name;
    std::string reply;
    const char* want;  // in the reason
  } cases[] = {
      {"two lengths", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nContent-Length: 6\r\n\r\nhello!", "malformed"},
      {"negative length", "HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n", "malformed"},
      {"length beyond 64 bits", "HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999999\r\n\r\n", "malformed"},
      {"chunked and a length as well",
       "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nContent-Length: 3\r\n\r\n3\r\nabc\r\n0\r\n\r\n", "malformed"},
      {"chunk size beyond 64 bits", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nfffffffffffffffffffff\r\n",
       "malformed"},
      {"chunk size not hex", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", "malformed"},
      {"status not a number", "HTTP/1.1 2OO OK\r\n\r\n", "malformed"},
      {"not HTTP", "SSH-2.0-OpenSSH_9.2\r\n\r\n", "malformed"},
      {"unknown version", "HTTP/9.9 200 OK\r\n\r\n", "malformed"},
      {"header without a colon", "HTTP/1.1 200 OK\r\nno colon here\r\nContent-Length: 0\r\n\r\n", "malformed"},
      {"NUL in a header", "HTTP/1.1 200 OK\r\nX: a\0b\r\nContent-Length: 0\r\n\r\n"s, "malformed"},
      {"body cut short", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc", "unexpected EOF"},
      {"chunks cut short", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nab", "unexpected EOF"},
      {"closed without a reply", "", "EOF"},
      {"length over the limit", "HTTP/1.1 200 OK\r\nContent-Length: 67108865\r\n\r\n",
       "larger than its limit of 64 MiB"},
      {"header over the limit", "HTTP/1.1 200 OK\r\nX-Big: " + std::string(1 << 20, 'a') + "\r\n\r\n",
       "header is larger than its limit"},
  };
  for (const auto& c : cases) {
    // The script writes the case's bytes after reading the request and then returns. With an empty
    // reply the client sees only the end of the stream, hence "EOF".
    ScriptServer server([&](Peer& p) {
      p.ReadRequest();
      p.Write(c.reply);
    });
    auto r = Send(server.Url());
    ASSERT_FALSE(r) << c.name;
    EXPECT_EQ(Err(r).kind, Kind::kOther) << c.name;
    EXPECT_NE(Err(r).reason.find(c.want), std::string::npos) << c.name << ": " << r.error().Message();
  }
}

// A body that never ends is cut off at the limit, not held in memory as it grows.
TEST(TransportReply, EndlessChunkedBodyStopsAtTheLimit) {
  ScriptServer server([](Peer& p) {
    p.ReadRequest();
    p.Write("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n");
    // The chunk size 100000 is hex for 1048576, matching the 1 << 20 payload. One hundred such
    // chunks would be 100 MiB, past the 64 MiB limit.
    std::string chunk = "100000\r\n" + std::string(1 << 20, 'x') + "\r\n";
    // Writing stops early once a Write fails, which happens after the client gives up and closes.
    for (int i = 0; i < 100 && p.Write(chunk); i++) {
    }
  });
  auto r = Send(server.Url());
  ASSERT_FALSE(r);
  EXPECT_NE(Err(r).reason.find("larger than its limit of 64 MiB"), std::string::npos) << r.error().Message();
}

// Each case stalls a different phase under a 300ms overall limit. The window of 290ms to 900ms
// shows the limit both runs its course and ends the exchange near its value.
TEST(TransportTimeouts, EndAStalledExchangeWithinTheLimit) {
  struct Case {
    const char* name;
    ScriptServer::Script script;
    const char* want;
  } cases[] = {
      {"accepts and never answers",
       [](Peer& p) {
         p.ReadRequest();
         p.Wait(10s);
       },
       "Client.Timeout exceeded while awaiting headers"},
      {"answers one byte at a time",
       [](Peer& p) {
         p.ReadRequest();
         // The 100-byte body alone, at 20ms a byte, needs about two seconds, so the limit falls
         // somewhere mid-reply. That is why only the common prefix is expected.
         std::string reply = Reply(200, "OK", std::string(100, 'x'));
         for (char c : reply)
           if (!p.Write(std::string(1, c)) || p.Wait(20ms)) return;
       },
       "Client.Timeout exceeded while"},
      {"sends the header, then stalls",
       [](Peer& p) {
         p.ReadRequest();
         p.Write("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nab");
         p.Wait(10s);
       },
       "Client.Timeout exceeded while reading body"},
  };
  for (const auto& c : cases) {
    ScriptServer server(c.script);
    Options o;
    o.timeout = 300ms;
    auto start = std::chrono::steady_clock::now();
    auto r = Send(server.Url(), "GET", o);
    auto took = std::chrono::steady_clock::now() - start;
    ASSERT_FALSE(r) << c.name;
    EXPECT_TRUE(Err(r).Timeout()) << c.name << ": " << r.error().Message();
    EXPECT_NE(Err(r).reason.find(c.want), std::string::npos) << c.name << ": " << r.error().Message();
    // The error records the limit that was exceeded.
    EXPECT_EQ(Err(r).limit, 300ms) << c.name;
    EXPECT_GE(took, 290ms) << c.name;
    EXPECT_LT(took, 900ms) << c.name;
  }
}

// Work given up on another thread ends the request in flight at once, its connection
// closed (the server sees it go), without a time limit; and a request made once it is
// given up sends nothing.
TEST(TransportCancel, EndsTheRequestInFlightAndClosesItsConnection) {
  struct Case {
    const char* name;
    bool header_first;  // the server sends the reply's header before it stalls
  } cases[] = {{"accepts and never answers", false}, {"sends the header, then stalls", true}};
  for (const auto& c : cases) {
    std::mutex mu;
    std::condition_variable changed;
    bool asked = false, closed = false;
    ScriptServer server([&](Peer& p) {
      p.ReadRequest();
      // In the second case the client already holds the header and part of the body when the
      // cancel comes.
      if (c.header_first) p.Write("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nab");
      {
        std::lock_guard lock(mu);
        asked = true;
      }
      changed.notify_all();
      // The second ReadRequest returns empty only once the client closes its end. closed therefore
      // records that the cancel dropped the connection.
      const bool ended = p.ReadRequest().empty();  // the client closed its end
      std::lock_guard lock(mu);
      closed = ended;
      changed.notify_all();
    });
    Cancellation cancel;
    // The giver waits until the server has the request, so the cancel always lands while the
    // request is in flight.
    std::thread giver([&] {
      std::unique_lock lock(mu);
      changed.wait(lock, [&] { return asked; });
      lock.unlock();
      cancel.Cancel();
    });
    const auto start = std::chrono::steady_clock::now();
    Result<Response> r = Fail(std::string("not sent"));
    {
      // Only the Send inside this scope is tied to cancel. The scope ends before join, after Send
      // has returned.
      Cancellation::Scope scope(&cancel);
      r = Send(server.Url());
    }
    giver.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s) << c.name;
    ASSERT_FALSE(r) << c.name;
    EXPECT_EQ(Err(r).kind, Kind::kCancelled) << c.name << ": " << r.error().Message();
    std::unique_lock lock(mu);
    // The close may reach the server after Send returns, so the test waits for it, up to 10s.
    EXPECT_TRUE(changed.wait_for(lock, 10s, [&] { return closed; })) << c.name;
  }
  // The cancel has already been given before Send, so nothing may be dialled: Connections stays at
  // 0.
  ScriptServer untouched(ScriptServer::Always(Reply(200, "OK", "")));
  Cancellation given_up;
  given_up.Cancel();
  Cancellation::Scope scope(&given_up);
  auto r = Send(untouched.Url());
  ASSERT_FALSE(r);
  EXPECT_EQ(Err(r).kind, Kind::kCancelled);
  EXPECT_EQ(untouched.Connections(), 0);
}

// Here the request's 150ms is smaller than the transport's 5s, and the elapsed time under 900ms
// shows the smaller limit applied.
TEST(TransportTimeouts, TheRequestsOwnLimitWhenSmaller) {
  ScriptServer server([](Peer& p) {
    p.ReadRequest();
    p.Wait(10s);
  });
  Request req;
  req.url = server.Url();
  req.timeout = 150ms;
  Options o;
  o.timeout = 5s;
  auto start = std::chrono::steady_clock::now();
  auto r = NewTransport(o)->RoundTrip(req);
  ASSERT_FALSE(r);
  EXPECT_TRUE(Err(r).Timeout());
  EXPECT_LT(std::chrono::steady_clock::now() - start, 900ms);
}

// A listener whose queue is full takes no more connections: the connect hangs until its
// own time-out, which ends it as a failed dial.
TEST(TransportTimeouts, ConnectTimeOutIsADialFailure) {
  ScriptServer::Config config;
  // With backlog 0 and no accept calls, the four non-blocking connects below fill the listener's
  // queue.
  config.backlog = 0;
  config.accept = false;
  ScriptServer server([](Peer&) {}, config);
  std::vector<int> fillers;
  for (int i = 0; i < 4; i++) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(server.Port()));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    fillers.push_back(fd);
  }
  Options o;
  // connect_timeout (200ms) is far below timeout (2s), so an elapsed time under 900ms shows the
  // connect limit ended the dial.
  o.connect_timeout = 200ms;
  o.timeout = 2s;
  auto start = std::chrono::steady_clock::now();
  auto r = Send(server.Url(), "GET", o);
  auto took = std::chrono::steady_clock::now() - start;
  // The filler sockets are closed before the assertions, because a failing ASSERT returns at once
  // and would leave them open.
  for (int fd : fillers) ::close(fd);
  ASSERT_FALSE(r);
  EXPECT_EQ(Err(r).kind, Kind::kDial) << r.error().Message();
  EXPECT_EQ(Err(r).reason, "dial tcp 127.0.0.1:" + std::to_string(server.Port()) + ": i/o timeout");
  EXPECT_LT(took, 900ms);
}

TEST(TransportDial, RefusedConnectionIsADialFailure) {
  int port;
  {
    // The server is destroyed at the end of the block, so its port no longer listens and the
    // connect is refused.
    ScriptServer gone([](Peer&) {});
    port = gone.Port();
  }
  auto r = Send("http://127.0.0.1:" + std::to_string(port) + "/x");
  ASSERT_FALSE(r);
  EXPECT_EQ(Err(r).kind, Kind::kDial);
  EXPECT_EQ(r.error().Message(), "Get \"http://127.0.0.1:" + std::to_string(port) + "/x\": dial tcp 127.0.0.1:" +
                                     std::to_string(port) + ": connect: Connection refused");
}

// A name that does not resolve fails the dial, whether the resolver answers at once or the
// connect limit ends the wait for it.
TEST(TransportDial, UnknownHostIsADialFailure) {
  Options o;
  o.connect_timeout = 300ms;
  auto start = std::chrono::steady_clock::now();
  // The .invalid name is reserved and never resolves. connect_timeout bounds a slow resolver.
  auto r = Send("http://qv-test.invalid/x", "GET", o);
  ASSERT_FALSE(r);
  EXPECT_EQ(Err(r).kind, Kind::kDial);
  // rfind with position 0 matches only at the start, so this checks the reason's prefix.
  EXPECT_EQ(Err(r).reason.rfind("dial tcp: lookup qv-test.invalid: ", 0), 0u) << Err(r).reason;
  EXPECT_LT(std::chrono::steady_clock::now() - start, 900ms);
}

TEST(TransportDial, UnsupportedURLs) {
  // The cases are an unsupported scheme, an empty host, and a port above 65535. Each fails as
  // kOther, not as a dial failure.
  for (const char* url : {"ftp://127.0.0.1/x", "http:///nohost", "http://127.0.0.1:99999/"}) {
    auto r = Send(url);
    ASSERT_FALSE(r) << url;
    EXPECT_EQ(Err(r).kind, Kind::kOther) << url;
  }
}

TEST(TransportReuse, PagesOfACommandShareOneConnection) {
  Recorder rec;
  ScriptServer server(rec.Answer(Reply(200, "OK", "{}")));
  // A new transport per request, as the API client makes them.
  for (int page = 0; page < 20; page++) ASSERT_TRUE(Send(server.Url("/v1/vpcs?start=" + std::to_string(page))));
  EXPECT_EQ(server.Connections(), 1);
  EXPECT_EQ(rec.requests.size(), 20u);
}

TEST(TransportReuse, ConnectionClosedByTheServerIsNotReused) {
  struct Case {
    const char* name;
    ScriptServer::Script script;
  } cases[] = {
      {"it says so", ScriptServer::Always(Reply(200, "OK", "{}", {"Connection: close"}))},
      {"it closes silently",
       [](Peer& p) {
         p.ReadRequest();
         p.Write(Reply(200, "OK", "{}"));
       }},
  };
  for (const auto& c : cases) {
    ScriptServer server(c.script);
    for (int i = 0; i < 3; i++) {
      auto r = Send(server.Url());
      ASSERT_TRUE(r) << c.name << ": " << r.error().Message();
    }
    // Each of the three requests needed its own connection.
    EXPECT_EQ(server.Connections(), 3) << c.name;
  }
}

// The server closes a kept connection just as the next request arrives: a request that can
// be repeated goes again on a new connection, any other fails rather than risk a second run.
TEST(TransportReuse, ARequestLostOnAKeptConnection) {
  for (const char* method : {"GET", "POST"}) {
    std::atomic<int> seen{0};
    ScriptServer server([&](Peer& p) {
      // first_connection is fixed when the connection starts. Only the first connection drops a
      // request, and the resend's connection answers normally.
      bool first_connection = seen == 0;
      while (!p.ReadRequest().empty()) {
        // seen counts each request, including the dropped one. For GET, the first connection sees
        // 0 (answered) and 1 (dropped), and the resend on a new connection is 2, so seen ends at
        // 3. POST is not resent, so it stops at 2 with the reason "EOF".
        if (seen++ == 1 && first_connection) return;  // the second request: dropped unanswered
        p.Write(Reply(200, "OK", "{}"));
      }
    });
    ASSERT_TRUE(Send(server.Url(), method));
    auto r = Send(server.Url(), method);
    if (std::string(method) == "GET") {
      ASSERT_TRUE(r) << r.error().Message();
      EXPECT_EQ(server.Connections(), 2);
      EXPECT_EQ(seen, 3);
    } else {
      ASSERT_FALSE(r);
      EXPECT_EQ(Err(r).reason, "EOF");
      EXPECT_EQ(seen, 2);
    }
  }
}

// The resend on a new connection spends what is left of the request's limit, not a new one.
TEST(TransportReuse, TheResendStaysInsideTheLimit) {
  std::atomic<int> connections{0};
  ScriptServer server([&](Peer& p) {
    // connections is incremented as each connection starts, so only the first connection takes the
    // branch below this one.
    if (connections++ > 0) {  // the new connection: stalls
      p.ReadRequest();
      p.Wait(10s);
      return;
    }
    p.ReadRequest();
    p.Write(Reply(200, "OK", "{}"));
    p.ReadRequest();
    // The dropped try spends about 250ms of the 400ms limit. The stalled resend then has only
    // about 150ms left, so the whole second Send ends near 400ms.
    p.Wait(250ms);  // then drops the request unanswered
  });
  Options o;
  o.timeout = 400ms;
  ASSERT_TRUE(Send(server.Url(), "GET", o));
  auto start = std::chrono::steady_clock::now();
  auto r = Send(server.Url(), "GET", o);
  auto took = std::chrono::steady_clock::now() - start;
  ASSERT_FALSE(r);
  EXPECT_TRUE(Err(r).Timeout()) << r.error().Message();
  EXPECT_EQ(server.Connections(), 2);
  // start is taken after the first Send, so only the second exchange, the drop plus the resend, is
  // timed.
  EXPECT_GE(took, 390ms);
  EXPECT_LT(took, 700ms);
}

TEST(TransportReuse, ConcurrentRequestsEachHaveAConnection) {
  ScriptServer server([](Peer& p) {
    while (!p.ReadRequest().empty()) {
      // The 50ms delay makes requests from the four threads overlap, so several connections may be
      // open at once.
      p.Wait(50ms);
      p.Write(Reply(200, "OK", "{}"));
    }
  });
  std::vector<std::thread> tasks;
  std::atomic<int> ok{0};
  for (int t = 0; t < 4; t++)
    tasks.emplace_back([&] {
      for (int i = 0; i < 3; i++) ok += Send(server.Url()).has_value();
    });
  for (auto& t : tasks) t.join();
  // 4 threads times 3 requests each gives 12.
  EXPECT_EQ(ok, 12);
  // At most one connection per thread is opened: a finished request's connection is reused rather
  // than replaced.
  EXPECT_LE(server.Connections(), 4);
}

TEST(TransportRedirect, IsReturnedNotFollowed) {
  ScriptServer other(ScriptServer::Always(Reply(200, "OK", "elsewhere")));
  // The Location header points at the other server.
  ScriptServer server(ScriptServer::Always(Reply(302, "Found", "", {"Location: " + other.Url("/stolen")})));
  auto r = Send(server.Url(), "GET", Options(), {{"Authorization", "Bearer secret"}});
  ASSERT_TRUE(r) << r.error().Message();
  EXPECT_EQ(r->status_code, 302);
  // The 302 comes back as the response. The other server is never dialled, so the Authorization
  // header never reaches it.
  EXPECT_EQ(other.Connections(), 0);
}

}  // namespace
}  // namespace qv::sdk::http
