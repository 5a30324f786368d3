// The real qv binary against servers that misbehave and files that were damaged or
// raced over: what it must refuse, how it stops, and what it must not lose.
#include <gtest/gtest.h>

#include <future>
#include <vector>

#include <nlohmann/json.hpp>

#include "e2e/harness.hpp"
#include "fake/fake_server.hpp"
#include "fake/regional_api.hpp"

namespace qv::e2e {
namespace {

using nlohmann::json;

constexpr char kZonesPath[] = "/v1/regions/us-south/zones";

class HostileE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server_.Start());
    home_.WriteHostConfig(Home::LoggedInConfig());
    home_.UseProvider(server_.BaseUrl());
    server_.Iam().AddRefreshToken("refresh-e2e");
  }

  // The zones of us-south for the last token the IAM fake issued; 401 for any other,
  // as a service that revokes a token once it is refreshed answers.
  void ZonesForTheCurrentTokenOnly() {
    server_.Route("GET", kZonesPath, [this](const fake::LoggedRequest& req) {
      std::string current = server_.Iam().LastAccessToken();
      if (current.empty() || req.Header("Authorization") != "Bearer " + current)
        return fake::Reply::Json(401, R"({"errors":[{"code":"not_authorized","message":"Expired token"}]})");
      return fake::Reply::Json(200, json{{"zones", json::array()}}.dump());
    });
  }

  fake::FakeServer server_;
  fake::RegionalApi api_{server_};
  Home home_;
};

TEST_F(HostileE2E, ParallelRunsRefreshARotatingLoginOnce) {
  server_.Iam().RotateRefreshTokens();
  ZonesForTheCurrentTokenOnly();
  constexpr int kRuns = 40;
  std::vector<std::future<RunResult>> runs;
  for (int i = 0; i < kRuns; i++) runs.push_back(std::async(std::launch::async, [&] { return home_.Qv({"zones"}); }));
  int failed = 0;
  for (auto& run : runs) {
    RunResult r = run.get();
    if (r.status != 0) {
      if (failed++ == 0) ADD_FAILURE() << r.out << r.err;
    }
  }
  EXPECT_EQ(failed, 0);
  // One run refreshed; the others found its login in the file and used it.
  EXPECT_EQ(server_.Iam().Calls(), 1);
  json saved = home_.ReadHostConfig();
  EXPECT_EQ(saved["IAMToken"], "Bearer " + server_.Iam().LastAccessToken());
  EXPECT_EQ(saved["IAMRefreshToken"], server_.Iam().LastRefreshToken());
}

// A plain-HTTP request to another machine would carry the token in the clear, through a
// proxy too; a loopback endpoint goes direct, never through the proxy. The proxy is a
// second fake on loopback that logs whatever reaches it.
TEST_F(HostileE2E, PlainHTTPTokensNeitherLeaveTheMachineNorPassAProxy) {
  fake::FakeServer proxy;
  ASSERT_TRUE(proxy.Start());
  home_.SetEnv("http_proxy", proxy.BaseUrl());
  home_.SetEnv("HTTP_PROXY", proxy.BaseUrl());
  struct Case {
    std::string api, iam;  // endpoints; "" keeps the fake's
    int status;
    std::string err;  // part of standard error
  } cases[] = {
      {"", "", 0, ""},
      {"http://api.example", "", 1, "Refusing to send the login token over plain HTTP to 'api.example'"},
      {"", "http://iam.example:8080", 1, "refusing to send credentials over plain HTTP to 'iam.example:8080'"},
  };
  for (const auto& c : cases) {
    home_.WriteHostConfig(Home::LoggedInConfig());
    home_.UseProvider(server_.BaseUrl());
    if (!c.api.empty()) home_.SetEnv("CORVANECLOUD_QV_API_ENDPOINT", c.api);
    if (!c.iam.empty()) home_.SetEnv("IAM_ENDPOINT", c.iam);
    server_.Script("GET", kZonesPath, fake::Reply::Json(401, "{}"));  // so that the login is refreshed
    RunResult r = home_.Qv({"zones"});
    EXPECT_EQ(r.status, c.status) << c.api << c.iam << ": " << r.out << r.err;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    EXPECT_TRUE(proxy.Requests().empty()) << c.api << c.iam << ": " << proxy.Requests()[0].path;
    server_.ClearRequests();
  }
  EXPECT_EQ(server_.Iam().Calls(), 1);  // the first case's refresh, direct
}

// An override with another scheme is refused, not sent to a host named "file" or "gopher".
TEST_F(HostileE2E, EndpointOverrideOfAnotherSchemeIsRefused) {
  for (std::string endpoint :
       {std::string("file:///etc/passwd"), "gopher://127.0.0.1:" + std::to_string(server_.Port())}) {
    home_.SetEnv("CORVANECLOUD_QV_API_ENDPOINT", endpoint);
    RunResult r = home_.Qv({"zones"});
    EXPECT_EQ(r.status, 1) << endpoint;
    EXPECT_NE(r.err.find("The API endpoint '" + endpoint + "' is not an http:// or https:// URL."), std::string::npos)
        << r.err;
  }
  EXPECT_TRUE(server_.Requests().empty());
}

}  // namespace
}  // namespace qv::e2e
