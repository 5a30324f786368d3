// Requests through a real proxy (tinyproxy, started by the test) as the proxy variables of
// the environment ask: plain HTTP in absolute form, HTTPS through a CONNECT tunnel, with
// the user and password of the proxy URL; and the hosts that go direct.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "sdk/http/transport.hpp"
#include "transport/script_server.hpp"
#include "transport/tinyproxy.hpp"

namespace qv::sdk::http {
namespace {

using testkit::Peer;
using testkit::Reply;
using testkit::ScriptServer;
using Kind = TransportError::Kind;

// Sets the proxy variables for the life of the object; every other spelling is unset.
class ProxyEnv {
 public:
  ProxyEnv(const std::string& http, const std::string& https, const std::string& no_proxy = "") {
    Clear();
    ::setenv("http_proxy", http.c_str(), 1);
    ::setenv("HTTPS_PROXY", https.c_str(), 1);
    ::setenv("no_proxy", no_proxy.c_str(), 1);
  }
  ~ProxyEnv() { Clear(); }

 private:
  static void Clear() {
    for (const char* n : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "no_proxy", "NO_PROXY"})
      ::unsetenv(n);
  }
};

class ProxyServerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testkit::ProcessCA(); }
  void SetUp() override {
    address_ = testkit::NonLoopbackAddress();
    // Requests to loopback hosts never go through a proxy, so the servers listen on an
    // address of this machine that is not loopback.
    if (address_.empty()) GTEST_SKIP() << "this machine has no address besides loopback";
  }

  static Result<Response> Get(const std::string& url) {
    Request req;
    req.url = url;
    req.headers = {{"Authorization", "Bearer t"}};
    return NewTransport()->RoundTrip(req);
  }

  ScriptServer::Config At(bool tls) const {
    ScriptServer::Config c;
    c.address = address_;
    if (tls) c.tls = testkit::ProcessCA().Issue({address_});
    return c;
  }

  std::string address_;
};

// A port on which nothing listens: a proxy there is a proxy that is down.
int DeadPort() {
  ScriptServer gone([](Peer&) {});
  return gone.Port();
}

TEST_F(ProxyServerTest, PlainHTTPGoesToTheProxyInAbsoluteForm) {
  testkit::Tinyproxy proxy("alice", "s3cret");
  ASSERT_TRUE(proxy.Running()) << proxy.Error();
  ScriptServer server(ScriptServer::Always(Reply(200, "OK", "{\"via\":\"proxy\"}")), At(false));
  ProxyEnv env(proxy.Url("alice", "s3cret"), "");
  auto r = Get(server.Url("/v1/zones?limit=1"));
  ASSERT_TRUE(r) << r.error().Message();
  EXPECT_EQ(r->body, "{\"via\":\"proxy\"}");
  EXPECT_NE(proxy.Log().find("GET " + server.Url("/v1/zones?limit=1") + " HTTP/1.1"), std::string::npos) << proxy.Log();
}

TEST_F(ProxyServerTest, HTTPSGoesThroughATunnel) {
  testkit::Tinyproxy proxy("alice", "s3cret");
  ASSERT_TRUE(proxy.Running()) << proxy.Error();
  ScriptServer server(ScriptServer::Always(Reply(200, "OK", "{}")), At(true));
  ProxyEnv env("", proxy.Url("alice", "s3cret"));
  for (int i = 0; i < 3; i++) {
    auto r = Get(server.Url("/v1/zones"));
    ASSERT_TRUE(r) << r.error().Message();
  }
  // One tunnel serves the three requests.
  EXPECT_EQ(server.Connections(), 1);
  EXPECT_NE(proxy.Log().find("CONNECT " + address_ + ":" + std::to_string(server.Port()) + " HTTP/1.1"),
            std::string::npos)
      << proxy.Log();
}

TEST_F(ProxyServerTest, ProxyRefusingTheCredentials) {
  testkit::Tinyproxy proxy("alice", "s3cret");
  ASSERT_TRUE(proxy.Running()) << proxy.Error();
  ScriptServer server(ScriptServer::Always(Reply(200, "OK", "{}")), At(true));
  for (const std::string& url : {proxy.Url("alice", "wrong"), proxy.Url()}) {
    ProxyEnv env("", url);
    auto r = Get(server.Url("/v1/zones"));
    ASSERT_FALSE(r) << url;
    // tinyproxy answers a CONNECT with 401 where 407 is the rule.
    std::string refused = "the proxy refused the tunnel to " + address_ + ":" + std::to_string(server.Port());
    std::string message = r.error().Message();
    EXPECT_TRUE(message.find(refused + ": 407") != std::string::npos ||
                message.find(refused + ": 401") != std::string::npos)
        << message;
  }
  EXPECT_EQ(server.Connections(), 0);
}

TEST_F(ProxyServerTest, ProxyThatIsDownIsADialFailure) {
  ScriptServer server(ScriptServer::Always(Reply(200, "OK", "{}")), At(true));
  int dead = DeadPort();
  ProxyEnv env("", "http://127.0.0.1:" + std::to_string(dead));
  auto r = Get(server.Url());
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().As<TransportError>()->kind, Kind::kDial);
  EXPECT_NE(r.error().Message().find("proxyconnect tcp: dial tcp 127.0.0.1:" + std::to_string(dead)), std::string::npos)
      << r.error().Message();
}

TEST_F(ProxyServerTest, NoProxyAndLoopbackGoDirect) {
  ScriptServer remote(ScriptServer::Always(Reply(200, "OK", "{}")), At(true));
  ScriptServer::Config local;
  local.tls = testkit::ProcessCA().Issue({"localhost"});
  ScriptServer loopback(ScriptServer::Always(Reply(200, "OK", "{}")), local);
  std::string dead = "http://127.0.0.1:" + std::to_string(DeadPort());
  ProxyEnv env(dead, dead, "example.com, " + address_);
  auto direct = Get(remote.Url());
  EXPECT_TRUE(direct) << direct.error().Message();
  auto to_loopback = Get("https://localhost:" + std::to_string(loopback.Port()) + "/");
  EXPECT_TRUE(to_loopback) << to_loopback.error().Message();
}

}  // namespace
}  // namespace qv::sdk::http
