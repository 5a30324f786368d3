// The real qv binary over the network as users meet it: HTTPS with the system's way of
// trusting certificates, through a proxy, refusing a certificate, without OpenSSL; and
// commands that need no network load no library.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "e2e/harness.hpp"
#include "fake/fake_server.hpp"
#include "fake/regional_api.hpp"
#include "transport/script_server.hpp"
#include "transport/tinyproxy.hpp"

namespace qv::e2e {
namespace {

using testkit::Peer;
using testkit::ScriptServer;

class TransportE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server_.Start());
    home_.WriteHostConfig(Home::LoggedInConfig());
    home_.UseProvider(server_.BaseUrl());
    home_.SetEnv("SSL_CERT_FILE", testkit::ProcessCA().CertFile());
  }

  // A TLS front for the fake at `address`, with `id` as its certificate, and every
  // endpoint of the home pointed at it.
  std::unique_ptr<ScriptServer> Front(testkit::Identity id, const std::string& address = "127.0.0.1") {
    ScriptServer::Config c;
    c.address = address;
    c.tls = std::move(id);
    int port = server_.Port();
    auto front = std::make_unique<ScriptServer>([port](Peer& p) { p.Relay(port); }, c);
    home_.UseProvider(front->Url(""));
    return front;
  }

  // The shared libraries the dynamic loader started in a run of qv.
  std::set<std::string> Loaded(const std::vector<std::string>& args) {
    home_.SetEnv("LD_DEBUG", "libs");
    RunResult r = home_.Qv(args);
    home_.UnsetEnv("LD_DEBUG");
    std::set<std::string> libs;
    const std::string mark = "calling init: ";
    for (size_t at = r.err.find(mark); at != std::string::npos; at = r.err.find(mark, at + 1)) {
      size_t from = at + mark.size();
      libs.insert(std::filesystem::path(r.err.substr(from, r.err.find('\n', from) - from)).filename());
    }
    return libs;
  }

  fake::FakeServer server_;
  fake::RegionalApi api_{server_};
  Home home_;
};

const char kZones[] = "Name         Region     Status   \nus-south-1   us-south   available   \n";

TEST_F(TransportE2E, ZonesOverHTTPS) {
  auto front = Front(testkit::ProcessCA().Issue({"127.0.0.1"}));
  RunResult r = home_.Qv({"zones"});
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_NE(r.out.find(kZones), std::string::npos) << r.out;
  EXPECT_GE(front->Connections(), 1);
}

TEST_F(TransportE2E, ZonesThroughAProxyTunnel) {
  std::string address = testkit::NonLoopbackAddress();
  if (address.empty()) GTEST_SKIP() << "this machine has no address besides loopback";
  testkit::Tinyproxy proxy("alice", "s3cret");
  ASSERT_TRUE(proxy.Running()) << proxy.Error();
  auto front = Front(testkit::ProcessCA().Issue({address}), address);
  home_.SetEnv("https_proxy", proxy.Url("alice", "s3cret"));
  RunResult r = home_.Qv({"zones"});
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_NE(r.out.find(kZones), std::string::npos) << r.out;
  EXPECT_NE(proxy.Log().find("CONNECT " + address + ":" + std::to_string(front->Port())), std::string::npos)
      << proxy.Log();
}

TEST_F(TransportE2E, UntrustedCertificateFailsNamingTheHost) {
  auto front = Front(testkit::ProcessCA().SelfSigned({"127.0.0.1"}));
  RunResult r = home_.Qv({"zones"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("FAILED\nReceived invalid SSL certificate from 127.0.0.1:" + std::to_string(front->Port()) +
                       " - unknown authority\n"),
            std::string::npos)
      << r.err;
}

// The loader finds a broken libssl.so.3 first, as it would find none on a system without
// OpenSSL: the request fails with the package to install.
TEST_F(TransportE2E, WithoutOpenSSLTheRequestSaysWhatToInstall) {
  auto front = Front(testkit::ProcessCA().Issue({"127.0.0.1"}));
  std::string dir = home_.Dir() + "/no-openssl";
  std::filesystem::create_directories(dir);
  std::ofstream(dir + "/libssl.so.3") << "not a library";
  home_.SetEnv("LD_LIBRARY_PATH", dir);
  RunResult r = home_.Qv({"zones"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("FAILED\n"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("cannot load libssl.so.3"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("install the package libssl3"), std::string::npos) << r.err;
  EXPECT_EQ(front->Connections(), 0);
}

TEST_F(TransportE2E, OnlyHTTPSLoadsOpenSSL) {
  using Libs = std::set<std::string>;
  const Libs libc = {"ld-linux-x86-64.so.2", "libc.so.6"};
  EXPECT_EQ(Loaded({"help"}), libc);
  EXPECT_EQ(Loaded({"SendMetadata"}), libc);
  EXPECT_EQ(Loaded({"zones"}), libc);  // plain HTTP to the loopback fake
  auto front = Front(testkit::ProcessCA().Issue({"127.0.0.1"}));
  EXPECT_EQ(Loaded({"zones"}), (Libs{"ld-linux-x86-64.so.2", "libc.so.6", "libcrypto.so.3", "libssl.so.3"}));
}

}  // namespace
}  // namespace qv::e2e
