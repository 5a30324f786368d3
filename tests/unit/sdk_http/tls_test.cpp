// The transport over TLS against loopback servers with throw-away certificates: what it
// trusts, what it refuses and why, the server name it sends, and the handshake limit.
#include <gtest/gtest.h>

#include "sdk/http/transport.hpp"
#include "transport/script_server.hpp"

namespace qv::sdk::http {
namespace {

using namespace std::chrono_literals;
using testkit::Peer;
using testkit::Reply;
using testkit::ScriptServer;
using Kind = TransportError::Kind;

class TlsTest : public ::testing::Test {
 protected:
  // The test authority becomes the trusted roots before any TLS context is made.
  static void SetUpTestSuite() { testkit::ProcessCA(); }

  static ScriptServer::Config Serving(testkit::Identity id) {
    ScriptServer::Config c;
    c.tls = std::move(id);
    return c;
  }

  // Answers each request and notes the server name of the connection.
  ScriptServer::Script Answer() {
    return [this](Peer& p) {
      {
        std::lock_guard lock(mu_);
        names_.push_back(p.sni);
      }
      ScriptServer::Always(Reply(200, "OK", "{}"))(p);
    };
  }

  static Result<Response> Get(const std::string& url, Options o = Options()) {
    Request req;
    req.url = url;
    return NewTransport(o)->RoundTrip(req);
  }

  std::mutex mu_;
  std::vector<std::string> names_;
};

std::string At(const std::string& host, int port) { return "https://" + host + ":" + std::to_string(port) + "/v1"; }

TEST_F(TlsTest, TrustedCertificateByNameAndByAddress) {
  ScriptServer server(Answer(), Serving(testkit::ProcessCA().Issue({"localhost", "127.0.0.1"})));
  auto by_name = Get(At("localhost", server.Port()));
  ASSERT_TRUE(by_name) << by_name.error().Message();
  EXPECT_EQ(by_name->status_code, 200);
  auto by_address = Get(At("127.0.0.1", server.Port()));
  ASSERT_TRUE(by_address) << by_address.error().Message();
  server.Stop();
  // SNI names the host; an address is never sent as a name.
  EXPECT_EQ(names_, (std::vector<std::string>{"localhost", ""}));
}

TEST_F(TlsTest, RefusedCertificatesNameTheHostAndTheReason) {
  auto& ca = testkit::ProcessCA();
  struct Case {
    const char* name;
    testkit::Identity id;
    const char* host;
    Kind kind;
    const char* reason;
  } cases[] = {
      {"signed by nobody known", ca.SelfSigned({"localhost", "127.0.0.1"}), "127.0.0.1", Kind::kCertUnknownAuthority,
       "self-signed certificate"},
      {"expired", ca.Issue({"localhost", "127.0.0.1"}, -2h, -1h), "localhost", Kind::kCertInvalid,
       "certificate has expired"},
      {"not yet valid", ca.Issue({"localhost", "127.0.0.1"}, 1h, 2h), "localhost", Kind::kCertInvalid,
       "certificate is not yet valid"},
      {"for another name", ca.Issue({"api.example.com"}), "localhost", Kind::kCertHostMismatch, "hostname mismatch"},
      {"for another address", ca.Issue({"localhost", "10.9.9.9"}), "127.0.0.1", Kind::kCertHostMismatch,
       "IP address mismatch"},
  };
  for (const auto& c : cases) {
    ScriptServer server(Answer(), Serving(c.id));
    auto r = Get(At(c.host, server.Port()));
    ASSERT_FALSE(r) << c.name;
    const auto* e = r.error().As<TransportError>();
    ASSERT_NE(e, nullptr) << c.name;
    EXPECT_EQ(e->kind, c.kind) << c.name << ": " << e->Message();
    EXPECT_TRUE(e->Certificate()) << c.name;
    EXPECT_EQ(e->reason, "tls: failed to verify the certificate of " + std::string(c.host) + ": " + c.reason) << c.name;
  }
}

TEST_F(TlsTest, HandshakeLimitRunsFromTheConnection) {
  // The server takes the connection and never answers the client's hello.
  ScriptServer server([](Peer& p) { p.Wait(10s); });
  Options o;
  o.tls_handshake_timeout = 200ms;
  auto start = std::chrono::steady_clock::now();
  auto r = Get(At("127.0.0.1", server.Port()), o);
  auto took = std::chrono::steady_clock::now() - start;
  ASSERT_FALSE(r);
  const auto* e = r.error().As<TransportError>();
  ASSERT_NE(e, nullptr);
  EXPECT_TRUE(e->Timeout()) << e->Message();
  EXPECT_EQ(e->reason, "net/http: TLS handshake timeout");
  EXPECT_GE(took, 190ms);
  EXPECT_LT(took, 900ms);
}

TEST_F(TlsTest, PlainHTTPServerIsAHandshakeFailure) {
  ScriptServer server([](Peer& p) { p.Write(Reply(400, "Bad Request", "")); });
  auto r = Get(At("127.0.0.1", server.Port()));
  ASSERT_FALSE(r);
  const auto* e = r.error().As<TransportError>();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->kind, Kind::kOther);
  EXPECT_EQ(e->reason.rfind("tls: handshake with 127.0.0.1 failed: ", 0), 0u) << e->reason;
}

TEST_F(TlsTest, RequestsShareOneSession) {
  ScriptServer server(Answer(), Serving(testkit::ProcessCA().Issue({"localhost"})));
  for (int i = 0; i < 20; i++) ASSERT_TRUE(Get(At("localhost", server.Port())));
  EXPECT_EQ(server.Connections(), 1);
}

}  // namespace
}  // namespace qv::sdk::http
