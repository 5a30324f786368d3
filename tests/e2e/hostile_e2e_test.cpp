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

}  // namespace
}  // namespace qv::e2e
