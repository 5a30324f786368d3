// The real qv binary against servers that misbehave and files that were damaged or
// raced over: what it must refuse, how it stops, and what it must not lose.
#include <gtest/gtest.h>

#include <filesystem>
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
    EXPECT_NE(r.err.find("The API endpoint '" + endpoint +
                         "' of CORVANECLOUD_QV_API_ENDPOINT is not an http:// or https:// URL."),
              std::string::npos)
        << r.err;
  }
  EXPECT_TRUE(server_.Requests().empty());
}

// An override without a host is refused, naming the variable, by the commands whose
// client was made with it too.
TEST_F(HostileE2E, EndpointOverrideWithoutAHostIsRefused) {
  for (const char* endpoint : {"https://", "https:", "http://:8080/v1"}) {
    home_.SetEnv("CORVANECLOUD_QV_NG_API_ENDPOINT", endpoint);
    for (std::vector<std::string> args : {std::vector<std::string>{"zones"}, std::vector<std::string>{"vpcs"}}) {
      RunResult r = home_.Qv(args);
      EXPECT_EQ(r.status, 1) << endpoint;
      EXPECT_NE(r.err.find("The API endpoint '" + std::string(endpoint) +
                           "' of CORVANECLOUD_QV_NG_API_ENDPOINT names no host."),
                std::string::npos)
          << endpoint << " " << args[0] << ": " << r.err;
    }
  }
  EXPECT_TRUE(server_.Requests().empty());
}

// What the token service answers goes into config.json and the Authorization header of
// every later run: a reply with a line break or a huge token is refused, nothing saved.
TEST_F(HostileE2E, TokenRepliesThatCannotBeSentAgainAreNotSaved) {
  struct Case {
    json reply;
    std::string err;
  } cases[] = {
      {{{"access_token", "a\r\nX-Injected: 1"}, {"token_type", "Bearer"}, {"refresh_token", "r2"}},
       "its access_token holds a control character"},
      {{{"access_token", "a"}, {"token_type", "Bearer\nX-Injected: 1"}, {"refresh_token", "r2"}},
       "its token_type holds a control character"},
      {{{"access_token", std::string(2 << 20, 'a')}, {"token_type", "Bearer"}, {"refresh_token", "r2"}},
       "its access_token is longer than 65536 bytes"},
  };
  const std::string before = home_.ReadHostConfig().dump();
  for (const auto& c : cases) {
    server_.Script("GET", kZonesPath, fake::Reply::Json(401, "{}"));
    server_.Script("POST", fake::IamFake::kTokenPath, fake::Reply::Json(200, c.reply.dump()));
    RunResult r = home_.Qv({"zones"});
    EXPECT_EQ(r.status, 1) << c.err;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err.substr(0, 500);
    EXPECT_LT(r.err.size(), 2000u);
    EXPECT_EQ(home_.ReadHostConfig().dump(), before) << c.err;
  }
  for (const auto& req : server_.Requests()) EXPECT_EQ(req.Header("X-Injected"), "") << req.path;
}

// JSON nested beyond the parser's limit once overflowed the stack. A reply so deep is an
// error of the reply; a config.json so deep is a damaged file like any other, kept aside.
TEST_F(HostileE2E, DeeplyNestedJSONEndsWithAnErrorNotACrash) {
  const std::string deep(100000, '[');
  server_.Script("GET", kZonesPath, fake::Reply::Json(200, deep));
  RunResult reply = home_.Qv({"zones"});
  EXPECT_EQ(reply.status, 1);
  EXPECT_NE(reply.err.find("invalid JSON: nested deeper than 1000 levels"), std::string::npos) << reply.err;

  Spit(home_.Dir() + "/config.json", deep);
  RunResult config = home_.Qv({"zones"});
  EXPECT_EQ(config.status, 1);
  EXPECT_NE(config.err.find("Not logged in."), std::string::npos) << config.err;
  EXPECT_EQ(Slurp(home_.Dir() + "/config.json.corrupt.1"), deep);
}

// Server texts in errors are cut to a readable length.
TEST_F(HostileE2E, ServerTextsInErrorsAreCut) {
  struct Case {
    int status;
    std::string body;
  } cases[] = {
      {500, std::string(200 << 10, 'x')},
      {200, R"({"zones":)" + std::string(1 << 20, '1') + "}"},
      {400, R"({"errors":[{"code":"bad","message":")" + std::string(200 << 10, 'm') + R"("}],"trace":"t-1"})"},
  };
  for (const auto& c : cases) {
    server_.Script("GET", kZonesPath, fake::Reply::Json(c.status, c.body));
    RunResult r = home_.Qv({"zones"});
    EXPECT_EQ(r.status, 1) << c.status;
    EXPECT_LT(r.err.size(), 4096u) << r.err.substr(0, 300);
  }
}

// Secrets in a hostile server's headers and body are masked in the trace; a link planted
// where the trace file goes is not written through.
TEST_F(HostileE2E, TraceMasksWhatTheServerSendsAndFollowsNoLink) {
  fake::Reply reply = fake::Reply::Json(200, R"({"zones":[],"refresh_token" : "secret-1","api_key":"secret-2"})");
  reply.headers = {{"WWW-Authenticate", "Bearer secret-3"}, {"X-Access-Token", "secret-4"}, {"X-Api-Key", "secret-5"}};
  server_.Script("GET", kZonesPath, reply, 2);
  const std::string trace = home_.Dir() + "/trace.log";
  home_.SetEnv("CORVANECLOUD_TRACE", trace);
  RunResult r = home_.Qv({"zones"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::string text = Slurp(trace);
  EXPECT_NE(text.find("X-Access-Token"), std::string::npos) << text;
  EXPECT_EQ(text.find("secret-"), std::string::npos) << text;

  const std::string target = home_.Dir() + "/target";
  Spit(target, "");
  std::filesystem::remove(trace);
  std::filesystem::create_symlink(target, trace);
  r = home_.Qv({"zones"});
  EXPECT_EQ(Slurp(target), "");
  EXPECT_NE(r.err.find("An error occurred when creating log file"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace qv::e2e
