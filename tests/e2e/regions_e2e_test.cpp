// The first commands a user runs -- regions, region, zones, zone, target -- in the
// real binary against the fake provider, with the regions cache they depend on.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "e2e/harness.hpp"
#include "fake/fake_server.hpp"
#include "fake/regional_api.hpp"

namespace qv::e2e {
namespace {

using nlohmann::json;

// Each test gets its own fake server, a regional API on it serving two regions and three us-south
// zones, and a logged-in home whose provider is that server. Tests script replies and count
// requests through server_, and run the binary and read its files through home_.
class RegionsE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here stops the test before its body runs, so no test runs against a server
    // that failed to start.
    ASSERT_TRUE(server_.Start());
    // Cleared first, so the tests' counts, such as two cached regions, rest only on what this
    // set-up adds.
    api_.ClearRegions();
    // Listed out of name order, to tell the API's order from a sorted one.
    api_.AddRegion("us-south");
    // us-south takes the default status, which the tests expect to show as "available"; eu-de is
    // given "unavailable".
    api_.AddRegion("eu-de", "unavailable");
    // Added as 3, 1, 2, so ZonesSortedAndShown can tell a sorted listing from the order the zones
    // were added in.
    for (const char* zone : {"us-south-3", "us-south-1", "us-south-2"}) api_.AddZone("us-south", zone);
    home_.WriteHostConfig(Home::LoggedInConfig());
    home_.UseProvider(server_.BaseUrl());
  }

  // One file per generation, for example regionsDataGen2.json for 2 and regionsDataGen1.json for
  // 1, which TargetGeneration checks.
  std::string CacheFile(int generation = 2) const {
    return home_.PluginDir() + "/regionsDataGen" + std::to_string(generation) + ".json";
  }
  json Cache(int generation = 2) const { return json::parse(Slurp(CacheFile(generation))); }
  // Counts GET /v1/regions requests recorded since the last ClearRequests; the cache tests read 0
  // as a cache hit and 1 or more as a fetch.
  size_t RegionCalls() const { return server_.RequestsTo("GET", "/v1/regions").size(); }

  // Members are initialized in declaration order, so server_ must stay above api_, which is built
  // on it.
  fake::FakeServer server_;
  fake::RegionalApi api_{server_};
  Home home_;
};

// us-south is listed before eu-de although "eu-de" sorts first, so the row order shows the API's
// order and not a sorted one.
TEST_F(RegionsE2E, RegionsTableKeepsTheAPIOrder) {
  RunResult r = home_.Qv({"regions"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::string endpoint = server_.BaseUrl();
  EXPECT_NE(r.out.find("Listing regions for generation 2 compute under account E2E Account as user"), std::string::npos)
      << r.out;
  // The Name column is as wide as the longest name plus three spaces: "us-south" (8) takes 3
  // spaces and "eu-de" (5) takes 6, both ending at 11.
  size_t us = r.out.find("us-south   " + endpoint + "   available");
  size_t eu = r.out.find("eu-de      " + endpoint + "   unavailable");
  ASSERT_NE(us, std::string::npos) << r.out;
  ASSERT_NE(eu, std::string::npos) << r.out;
  EXPECT_LT(us, eu);
  EXPECT_NE(r.out.find("Name       Endpoint"), std::string::npos) << r.out;
}

// A name the server chose is shown, not obeyed by the terminal; JSON carries it exactly.
TEST_F(RegionsE2E, HostileNamesAreShownEscaped) {
  // The name holds escape (0x1b) and bell (0x07) bytes, which a terminal would act on if they were
  // printed raw.
  api_.AddRegion("evil\x1b]0;pwned\x07\x1b[2J");
  RunResult table = home_.Qv({"regions"});
  ASSERT_EQ(table.status, 0) << table.err;
  EXPECT_EQ(table.out.find('\x1b'), std::string::npos) << table.out;
  EXPECT_EQ(table.out.find('\x07'), std::string::npos) << table.out;
  // In the table each control byte appears as a backslash-x escape, and the column gap still
  // follows the name.
  EXPECT_NE(table.out.find("evil\\x1b]0;pwned\\x07\\x1b[2J   "), std::string::npos) << table.out;
  // The same name as an argument must not come back raw on either stream, whatever the status.
  RunResult shown = home_.Qv({"region", "evil\x1b]0;pwned\x07\x1b[2J"});
  EXPECT_EQ(shown.out.find('\x1b'), std::string::npos) << shown.out << shown.err;
  EXPECT_EQ(shown.err.find('\x1b'), std::string::npos) << shown.err;
  RunResult listed = home_.Qv({"regions", "--json"});
  ASSERT_EQ(listed.status, 0) << listed.err;
  EXPECT_NE(listed.out.find(R"("name": "evil\u001b]0;pwned\u0007\u001b[2J")"), std::string::npos) << listed.out;
}

// Errors name what the user knows: the type a reply could not be read into, the argument
// that cannot be part of a path.
TEST_F(RegionsE2E, ErrorsNameTypesAndArguments) {
  // "regions" is a number where an array is expected; the same reply is scripted for five
  // requests.
  server_.Script("GET", "/v1/regions", fake::Reply::Json(200, R"({"regions": 42})"), 5);
  RunResult listed = home_.Qv({"regions"});
  EXPECT_EQ(listed.status, 1);
  EXPECT_NE(listed.err.find("json: cannot decode number 42 into a value of type array of Region at \"regions\""),
            std::string::npos)
      << listed.err;
  // ".." cannot be a path segment, so it is refused before any request, and the message names the
  // argument.
  RunResult empty = home_.Qv({"region", ".."});
  EXPECT_EQ(empty.status, 1);
  EXPECT_NE(empty.err.find("Invalid value \"..\" for the region name: "), std::string::npos) << empty.err;
}

// Output that could not be written is a failure, said once on standard error as every
// failure is: "FAILED" first, but where an output format makes the run quiet.
TEST_F(RegionsE2E, AFailedWriteOfTheOutputFails) {
  // Every write to /dev/full fails with ENOSPC, which is the "No space left on device" in the
  // expected reason.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  const std::string reason = "Could not write the output: No space left on device\n";
  const struct {
    std::vector<std::string> args;
    std::string err;
  } rows[] = {
      {{"regions", "--json"}, reason},
      {{"regions"}, "FAILED\n" + reason + "\n"},
      {{"--version"}, "FAILED\n" + reason + "\n"},
      {{"SendMetadata"}, "FAILED\n" + reason + "\n"},
  };
  // With --json the run is quiet, so only the reason is written; every other row gets "FAILED",
  // the reason and a blank line.
  for (const auto& row : rows) {
    // Labels a row by its first one or two arguments, for example "regions --json".
    SCOPED_TRACE(row.args[0] + (row.args.size() > 1 ? " " + row.args[1] : ""));
    RunResult r = home_.QvInto("/dev/full", row.args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, row.err);
  }
}

// Every --json or --output json form must print the records alone: nothing before them, no wrapper
// around them, indented by four.
TEST_F(RegionsE2E, JsonOutputIsOnlyTheRecords) {
  struct Case {
    std::vector<std::string> args;
    json want;
  };
  std::string base = server_.BaseUrl();
  std::string api = base + "/v1";
  json us_south = {
      {"endpoint", base}, {"href", api + "/regions/us-south"}, {"name", "us-south"}, {"status", "available"}};
  json eu_de = {{"endpoint", base}, {"href", api + "/regions/eu-de"}, {"name", "eu-de"}, {"status", "unavailable"}};
  auto zone = [&](const std::string& name) {
    return json{{"href", api + "/regions/us-south/zones/" + name},
                {"name", name},
                {"region", {{"href", api + "/regions/us-south"}, {"name", "us-south"}}},
                {"status", "available"}};
  };
  const Case cases[] = {
      {{"regions", "--json"}, json::array({us_south, eu_de})},
      {{"region", "--output", "json", "us-south"}, us_south},
      {{"zones", "--json"}, json::array({zone("us-south-1"), zone("us-south-2"), zone("us-south-3")})},
      {{"zone", "--json", "us-south-2"}, zone("us-south-2")},
      {{"target", "--json"}, {{"generation", "2"}}},
  };
  for (const Case& c : cases) {
    RunResult r = home_.Qv(c.args);
    ASSERT_EQ(r.status, 0) << c.args[0] << ": " << r.err;
    // rfind with position 0 is true only for a match at the start, so the output must begin with
    // the JSON itself.
    EXPECT_EQ(r.out.rfind("[", 0) == 0 || r.out.rfind("{", 0) == 0, true) << r.out;  // nothing before the JSON
    EXPECT_EQ(json::parse(r.out), c.want) << c.args[0];
    EXPECT_NE(r.out.find("\n    "), std::string::npos) << "indented by four: " << r.out;
    // The first line indented by five or more spaces must be indented by eight, so no odd indent
    // such as two or six appears; where neither kind exists both are npos and equal.
    EXPECT_EQ(r.out.find("\n     "), r.out.find("\n        ")) << "indented by four: " << r.out;
  }
}

TEST_F(RegionsE2E, ZonesSortedAndShown) {
  RunResult list = home_.Qv({"zones"});
  ASSERT_EQ(list.status, 0) << list.err;
  size_t z1 = list.out.find("us-south-1"), z2 = list.out.find("us-south-2"), z3 = list.out.find("us-south-3");
  ASSERT_NE(z3, std::string::npos) << list.out;
  EXPECT_LT(z1, z2);
  EXPECT_LT(z2, z3);
  EXPECT_NE(list.out.find("Listing zones in target region us-south"), std::string::npos);

  RunResult get = home_.Qv({"zone", "us-south-3"});
  ASSERT_EQ(get.status, 0) << get.err;
  EXPECT_NE(get.out.find("Name     us-south-3"), std::string::npos) << get.out;
  EXPECT_NE(get.out.find("Region   us-south"), std::string::npos) << get.out;
  EXPECT_NE(get.out.find("Status   available"), std::string::npos) << get.out;

  // The second name is ignored: the output is eu-de's.
  RunResult region = home_.Qv({"region", "eu-de", "us-south"});  // the first argument only
  ASSERT_EQ(region.status, 0) << region.err;
  EXPECT_NE(region.out.find("Name       eu-de"), std::string::npos) << region.out;
  EXPECT_NE(region.out.find("Status     unavailable"), std::string::npos) << region.out;
}

// Argument errors exit with 2 and not-found errors from the API with 1; each case says "FAILED".
TEST_F(RegionsE2E, UsageAndAPIErrors) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err;
  };
  const Case cases[] = {
      {{"zone"}, 2, "ZONE_NAME are required."},      {{"zone", "a", "b"}, 2, "ZONE_NAME are required."},
      {{"region"}, 2, "REGION_NAME is required."},   {{"region", "mars-1"}, 1, "Region not found"},
      {{"zone", "us-south-9"}, 1, "Zone not found"}, {{"zones", "--json", "--output", "json"}, 2, "are exclusive"},
  };
  for (const Case& c : cases) {
    RunResult r = home_.Qv(c.args);
    EXPECT_EQ(r.status, c.status) << c.args[0] << " " << r.err;
    EXPECT_NE(r.err.find("FAILED"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
  }
}

TEST_F(RegionsE2E, FirstRunWritesThePrivateCacheFile) {
  ASSERT_FALSE(std::filesystem::exists(CacheFile()));
  RunResult r = home_.Qv({"zones"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The cache must be readable by its owner only: mode 0600.
  struct stat st {};
  ASSERT_EQ(stat(CacheFile().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  std::string text = Slurp(CacheFile());
  // Written with two-space indentation and no final newline.
  EXPECT_EQ(text.rfind("{\n  \"regions\": [\n    {\n      \"region\": {\n        \"endpoint\"", 0), 0u) << text;
  EXPECT_NE(text.back(), '\n');
  json c = json::parse(text);
  ASSERT_EQ(c["regions"].size(), 2u);
  EXPECT_EQ(c["regions"][0]["region"]["name"], "us-south");
  EXPECT_EQ(c["isDefaultFallback"], false);
  // The token is kept as its MD5 digest, sixteen numbers each from 0 to 255, so a later run can
  // tell whether the token changed.
  ASSERT_EQ(c["iam_token_md5"].size(), 16u);
  for (const json& b : c["iam_token_md5"]) EXPECT_TRUE(b.is_number_unsigned() && b.get<int>() <= 255);
  int64_t now =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  // A margin of 60 seconds allows for a slow run.
  EXPECT_NEAR(c["update_at"].get<double>(), static_cast<double>(now), 60);
  // The probe asked the volume profiles; the fake sends no allow-list header.
  EXPECT_EQ(c["regions"][0]["features"], (json{{"VOLUME_16TB", false}}));
  EXPECT_EQ(server_.RequestsTo("GET", "/v1/volume/profiles").size(), 1u);
}

TEST_F(RegionsE2E, CacheLifetime) {
  ASSERT_EQ(home_.Qv({"zones"}).status, 0);
  ASSERT_EQ(RegionCalls(), 1u);

  // Warm: neither the regions nor the probe are asked again.
  server_.ClearRequests();
  ASSERT_EQ(home_.Qv({"zones"}).status, 0);
  EXPECT_EQ(RegionCalls(), 0u);
  EXPECT_EQ(server_.RequestsTo("GET", "/v1/volume/profiles").size(), 0u);

  // Saved five seconds ago: within a lifetime of 10, beyond one of 4. The margins keep
  // the cases apart when a second ticks between writing the file and the run.
  struct Case {
    std::string ttl;
    size_t calls;
  };
  // The cache is five seconds old: "10" keeps it (0 calls) and "4" lets it lapse (1 call); "abc"
  // keeps it and "0" refetches.
  const Case cases[] = {{"10", 0}, {"4", 1}, {"abc", 0}, {"0", 1}};
  for (const Case& c : cases) {
    json cache = Cache();
    int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    // Backdating update_at is how the file is made five seconds old without waiting.
    cache["update_at"] = now - 5;
    Spit(CacheFile(), cache.dump(2));
    home_.SetEnv("CORVANECLOUD_QV_REGION_CACHE_TTL", c.ttl);
    server_.ClearRequests();
    ASSERT_EQ(home_.Qv({"zones"}).status, 0);
    EXPECT_EQ(RegionCalls(), c.calls) << "ttl " << c.ttl;
  }
}

TEST_F(RegionsE2E, ANewTokenFetchesAgain) {
  ASSERT_EQ(home_.Qv({"zones"}).status, 0);
  json config = home_.ReadHostConfig();
  // Appending one character changes the token's digest, so the stored digest no longer matches and
  // the cache counts as stale.
  config["IAMToken"] = config["IAMToken"].get<std::string>() + "x";
  home_.WriteHostConfig(config);
  server_.ClearRequests();
  ASSERT_EQ(home_.Qv({"zones"}).status, 0);
  EXPECT_EQ(RegionCalls(), 1u);
}

TEST_F(RegionsE2E, BuiltInRegionsWhenTheListFails) {
  // na-south, then eu-west; both refused.
  server_.Script("GET", "/v1/regions", fake::RegionalApi::Error(500, "internal_error", "down"), 2);
  RunResult r = home_.Qv({"zones"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(RegionCalls(), 2u);
  json c = Cache();
  EXPECT_EQ(c["isDefaultFallback"], true);
  // With the endpoint override, the built-in list is the targeted region at the override.
  ASSERT_EQ(c["regions"].size(), 1u);
  EXPECT_EQ(c["regions"][0]["region"],
            (json{{"endpoint", server_.BaseUrl()}, {"href", nullptr}, {"name", "us-south"}, {"status", "available"}}));

  // The fallback is stale: the next run asks again and keeps the answer.
  server_.ClearRequests();
  ASSERT_EQ(home_.Qv({"zones"}).status, 0);
  EXPECT_EQ(RegionCalls(), 1u);
  EXPECT_EQ(Cache()["isDefaultFallback"], false);
  EXPECT_EQ(Cache()["regions"].size(), 2u);
}

TEST_F(RegionsE2E, SecondRegionWhenTheFirstFails) {
  // Only the first attempt is refused; the second returns the real list, so the cache is not
  // marked as a fallback.
  server_.Script("GET", "/v1/regions", fake::RegionalApi::Error(503, "unavailable", "busy"), 1);
  ASSERT_EQ(home_.Qv({"zones"}).status, 0);
  EXPECT_EQ(RegionCalls(), 2u);
  EXPECT_EQ(Cache()["isDefaultFallback"], false);
  EXPECT_EQ(Cache()["regions"].size(), 2u);
}

// With the switch set, zones run with no regions request and no cache file written.
TEST_F(RegionsE2E, IgnoreSwitchSkipsTheCache) {
  home_.SetEnv("CORVANECLOUD_QV_IGNORE_REGION_CACHE", "true");
  ASSERT_EQ(home_.Qv({"zones"}).status, 0);
  EXPECT_EQ(RegionCalls(), 0u);
  EXPECT_FALSE(std::filesystem::exists(CacheFile()));

  // Only exactly "true" counts.
  home_.SetEnv("CORVANECLOUD_QV_IGNORE_REGION_CACHE", "TRUE");
  ASSERT_EQ(home_.Qv({"zones"}).status, 0);
  EXPECT_EQ(RegionCalls(), 1u);
  EXPECT_TRUE(std::filesystem::exists(CacheFile()));
}

TEST_F(RegionsE2E, RegionsAskTheAPIEvenWithAFreshCache) {
  ASSERT_EQ(home_.Qv({"zones"}).status, 0);
  api_.AddRegion("ap-north");
  RunResult r = home_.Qv({"regions"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("ap-north"), std::string::npos);
  // Under the endpoint override the wrapper neither checks nor rebuilds the cache.
  EXPECT_EQ(Cache()["regions"].size(), 2u);
}

TEST_F(RegionsE2E, ExpandableVolumesSwitchedOnPerRegion) {
  // The header value is matched without regard to case: "TRUE" switches VOLUME_16TB on for the
  // first region, while the second region gets no features at all.
  api_.SetExpandableWhitelist("TRUE");
  ASSERT_EQ(home_.Qv({"zones"}).status, 0);
  EXPECT_EQ(Cache()["regions"][0]["features"], (json{{"VOLUME_16TB", true}}));
  EXPECT_TRUE(Cache()["regions"][1]["features"].is_null());
  // Forced on: no probe at all.
  std::filesystem::remove(CacheFile());
  // Forced on by the environment, the flag needs no probe, so no profiles request is made even
  // with the cache removed.
  home_.SetEnv("CORVANECLOUD_QV_FEATURE_VOLUME_16TB", "true");
  server_.ClearRequests();
  ASSERT_EQ(home_.Qv({"zones"}).status, 0);
  EXPECT_EQ(server_.RequestsTo("GET", "/v1/volume/profiles").size(), 0u);
}

// A region missing from a fresh cache fails the region check for zones, but target runs without
// that check.
TEST_F(RegionsE2E, RegionCheckRefusesARegionTheCacheLacks) {
  // A fresh cache whose only region covers every eu- endpoint but is named eu-west,
  // so that the run needs no network: the endpoints are real hosts without override.
  ASSERT_EQ(home_.Qv({"zones"}).status, 0);
  json cache = Cache();
  cache["regions"] = json::array(
      {{{"region", {{"endpoint", "https://eu"}, {"href", nullptr}, {"name", "eu-west"}, {"status", "available"}}},
        {"features", nullptr}}});
  Spit(CacheFile(), cache.dump(2));
  json config = home_.ReadHostConfig();
  config["Region"] = "eu-central";
  home_.WriteHostConfig(config);
  home_.UnsetEnv("CORVANECLOUD_QV_API_ENDPOINT");
  home_.SetEnv("CORVANECLOUD_QV_FEATURE_VOLUME_16TB", "true");  // no probe
  home_.SetEnv("HTTPS_PROXY", "http://127.0.0.1:9");            // any call fails here

  RunResult zones = home_.Qv({"zones"});
  EXPECT_EQ(zones.status, 1);
  EXPECT_NE(zones.err.find("The current region 'eu-central' is not a supported VPC region."), std::string::npos)
      << zones.err;
  RunResult target = home_.Qv({"target"});  // target passes the check
  EXPECT_EQ(target.status, 0) << target.err;
  EXPECT_EQ(target.out, "Target Generation: 2\n");
}

// "ng" stands for generation 2 and "gc" for 1; "3" is refused with status 2 and leaves the stored
// value as it was.
TEST_F(RegionsE2E, TargetGeneration) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string out, err, stored;
  };
  const Case cases[] = {
      {{"target"}, 0, "Target Generation: 2\n", "", "2"},
      {{"target", "--gen", "ng"}, 0, "OK\nTarget Generation: 2\n", "", "2"},
      {{"target", "--gen", "3"}, 2, "", "Options for gen are 2, 1.", "2"},
      {{"target", "--gen", "gc"}, 0, "OK\nTarget Generation: 1\n", "", "1"},
  };
  for (const Case& c : cases) {
    RunResult r = home_.Qv(c.args);
    EXPECT_EQ(r.status, c.status) << r.err;
    if (!c.out.empty()) {
      EXPECT_EQ(r.out, c.out);
    }
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    // Checked after every row, the failed one included, so a refused value is shown never to reach
    // config.json.
    EXPECT_EQ(json::parse(Slurp(home_.PluginDir() + "/config.json"))["generation"], c.stored);
  }
  // The stored generation 1 holds from the next run on, with its own cache file.
  ASSERT_EQ(home_.Qv({"zones"}).status, 0);
  EXPECT_TRUE(std::filesystem::exists(CacheFile(1)));
  // The generation stored by the last row governs the next run: its own cache file and
  // generation=1 on the regions query.
  EXPECT_NE(server_.RequestsTo("GET", "/v1/regions").back().query.find("generation=1"), std::string::npos);
}

// A stored "GC" is shown as 1, but a stored "gc" is shown just as it was written.
TEST_F(RegionsE2E, StoredGenerationShownAsGiven) {
  home_.WritePluginConfig({{"generation", "GC"}});
  EXPECT_EQ(home_.Qv({"target"}).out, "Target Generation: 1\n");
  home_.WritePluginConfig({{"generation", "gc"}});
  EXPECT_EQ(home_.Qv({"target"}).out, "Target Generation: gc\n");
}

}  // namespace
}  // namespace qv::e2e
