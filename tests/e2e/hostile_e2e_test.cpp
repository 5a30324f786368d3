// The real qv binary against servers that misbehave and files that were damaged or
// raced over: what it must refuse, how it stops, and what it must not lose.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "build_paths.hpp"
#include "e2e/harness.hpp"
#include "fake/fake_server.hpp"
#include "fake/regional_api.hpp"
#include "support/text.hpp"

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

  // `qv vpcs | head -1`, with this test as the reader (below).
  struct ReaderGone {
    RunResult run;
    std::string taken;  // what the reader had of qv's output when it went
    size_t pages_asked = 0;
  };
  ReaderGone ListVpcsToAReaderThatGoes(const std::string& signals);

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
      {{{"access_token", ""}, {"token_type", "Bearer"}, {"refresh_token", "r2"}}, "its access_token is empty"},
      {{{"token_type", "Bearer"}, {"refresh_token", "r2"}}, "its access_token is empty"},
      {{{"access_token", "a"}, {"refresh_token", "r2"}}, "its token_type is empty"},
      {{{"access_token", "a"}, {"token_type", ""}, {"refresh_token", "r2"}}, "its token_type is empty"},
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

  // A reply without a refresh token (or an empty one) keeps the stored refresh token.
  for (json reply : {json{{"access_token", "a2"}, {"token_type", "Bearer"}},
                     json{{"access_token", "a3"}, {"token_type", "Bearer"}, {"refresh_token", ""}}}) {
    server_.Script("GET", kZonesPath, fake::Reply::Json(401, "{}"));
    server_.Script("POST", fake::IamFake::kTokenPath, fake::Reply::Json(200, reply.dump()));
    RunResult r = home_.Qv({"zones"});
    EXPECT_EQ(r.status, 0) << r.err;
    json saved = home_.ReadHostConfig();
    EXPECT_EQ(saved["IAMToken"], "Bearer " + reply["access_token"].get<std::string>());
    EXPECT_EQ(saved["IAMRefreshToken"], "refresh-e2e");
  }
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

  // Standard output and error named by their links are no planted links.
  for (std::string stream : {"/dev/stdout", "/dev/stderr"}) {
    server_.Script("GET", kZonesPath, reply);
    home_.SetEnv("CORVANECLOUD_TRACE", stream);
    r = home_.Qv({"zones"});
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string& traced = stream == "/dev/stdout" ? r.out : r.err;
    EXPECT_NE(traced.find("REQUEST:"), std::string::npos) << stream << ": " << r.out << r.err;
    EXPECT_EQ(r.err.find("An error occurred when creating log file"), std::string::npos) << r.err;
  }
}

// What a server sends reaches the terminal shown, not obeyed: in a table with colours on
// (only the program's own colour codes pass), in a view, in the list a user picks a
// number from, in the trace on standard error (the dump and the "Failing with error:"
// line); a trace file keeps the bytes as they came. Bidirectional controls would make
// one row read as another, the line and paragraph separators break it.
TEST_F(HostileE2E, ServerBytesAreShownNotObeyed) {
  struct Case {
    std::string name, bytes, shown;
    bool raw_body = true;  // also sent in a body that is no JSON
  };
  std::vector<Case> cases = {
      {"conceal", "\x1b[8m", "\\x1b[8m"},
      {"clear-screen", "\x1b[2J\x1b[H", "\\x1b[2J\\x1b[H"},
      {"OSC 52", "\x1b]52;c;ZXZpbA==\x07", "\\x1b]52;c;ZXZpbA==\\x07"},
      {"BEL", "\x07", "\\x07"},
      {"CR", "\r", "\\x0d"},
  };
  for (const auto& [bytes, code] : std::vector<std::pair<std::string, std::string>>{{"\u061c", "061c"},
                                                                                    {"\u200e", "200e"},
                                                                                    {"\u200f", "200f"},
                                                                                    {"\u202a", "202a"},
                                                                                    {"\u202b", "202b"},
                                                                                    {"\u202c", "202c"},
                                                                                    {"\u202d", "202d"},
                                                                                    {"\u202e", "202e"},
                                                                                    {"\u2066", "2066"},
                                                                                    {"\u2067", "2067"},
                                                                                    {"\u2068", "2068"},
                                                                                    {"\u2069", "2069"},
                                                                                    {"\u2028", "2028"},
                                                                                    {"\u2029", "2029"}})
    cases.push_back({"U+" + code, bytes, "\\u" + code, false});
  const std::string trace = home_.Dir() + "/trace.log";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string sent = "x" + c.bytes + "y", shown = "x" + c.shown + "y";
    home_.SetEnv("CORVANECLOUD_COLOR", "true");
    home_.SetEnv("CORVANECLOUD_TRACE", "true");
    json zone = {{"name", "us-south-" + sent}, {"status", "available"}, {"region", {{"name", "us-south"}}}};
    server_.Script("GET", kZonesPath, fake::Reply::Json(200, json{{"zones", {zone}}}.dump()));
    RunResult table = home_.Qv({"zones"});
    EXPECT_EQ(table.status, 0) << table.err;
    EXPECT_NE(table.out.find("us-south-" + shown), std::string::npos) << table.out;
    EXPECT_NE(table.out.find("\x1b[1m"), std::string::npos) << "the table's own colours: " << table.out;
    EXPECT_EQ((table.out + table.err).find(sent), std::string::npos) << table.out << table.err;

    home_.UnsetEnv("CORVANECLOUD_TRACE");
    server_.Script("GET", std::string(kZonesPath) + "/z-1", fake::Reply::Json(200, zone.dump()));
    RunResult view = home_.Qv({"zone", "z-1"});
    EXPECT_EQ(view.status, 0) << view.err;
    EXPECT_NE(view.out.find("us-south-" + shown + "   \n"), std::string::npos) << view.out;
    EXPECT_EQ((view.out + view.err).find(sent), std::string::npos) << view.out << view.err;

    // Two VPCs of the name: the user is asked which (here input ends at the question).
    json twins = {{"vpcs", {{{"id", "vpc-1"}, {"name", sent}}, {{"id", "vpc-2"}, {"name", sent}}}}};
    server_.Script("GET", "/v1/vpcs", fake::Reply::Json(200, twins.dump()));
    RunResult choice = home_.Qv({"vpc", "-n", sent});
    EXPECT_NE(choice.out.find("\n1. " + shown + " (vpc-1)\n2. " + shown + " (vpc-2)\n"), std::string::npos)
        << choice.out;
    EXPECT_EQ((choice.out + choice.err).find(sent), std::string::npos) << choice.out << choice.err;

    if (!c.raw_body) continue;
    // Raw bytes in a body that is no JSON: the dump and the failure show them escaped.
    home_.SetEnv("CORVANECLOUD_TRACE", "true");
    server_.Script("GET", kZonesPath, fake::Reply::Json(500, "down " + sent));
    RunResult failed = home_.Qv({"zones"});
    EXPECT_EQ(failed.status, 1);
    EXPECT_NE(failed.err.find("Failing with error: "), std::string::npos) << failed.err;
    EXPECT_NE(failed.err.find("down " + shown), std::string::npos) << failed.err;
    EXPECT_EQ((failed.out + failed.err).find(sent), std::string::npos) << failed.err;

    std::filesystem::remove(trace);
    home_.SetEnv("CORVANECLOUD_TRACE", trace);
    server_.Script("GET", kZonesPath, fake::Reply::Json(500, "down " + sent));
    RunResult filed = home_.Qv({"zones"});
    EXPECT_EQ(filed.status, 1);
    EXPECT_NE(Slurp(trace).find("down " + sent), std::string::npos) << Slurp(trace);
    EXPECT_EQ((filed.out + filed.err).find(sent), std::string::npos) << filed.err;
  }
}

// A login refreshed during the start-up preparation (the regions cache fetch) with a
// token service whose refresh tokens work once, on a disk that takes no more: the run
// says that the login could not be saved, rather than end well and lose it.
TEST_F(HostileE2E, ALoginRefreshedAtStartUpThatCannotBeSavedIsReported) {
  server_.Iam().RotateRefreshTokens();
  server_.Script("GET", "/v1/regions", fake::Reply::Json(401, "{}"));
  home_.SetLimits({.file_size = 512});
  RunResult r = home_.Qv({"zones"});
  EXPECT_EQ(r.status, 1) << r.out << r.err;
  const std::string head = "FAILED\nconfiguration error: ";
  EXPECT_EQ(r.err.substr(0, head.size()), head) << r.err;
  EXPECT_NE(r.err.find("file too large"), std::string::npos) << r.err;
  EXPECT_EQ(server_.Iam().Calls(), 1);
  EXPECT_EQ(home_.ReadHostConfig()["IAMRefreshToken"], "refresh-e2e");
}

}  // namespace
}  // namespace qv::e2e

namespace qv::e2e {
namespace {

namespace fs = std::filesystem;

constexpr uint64_t kAddressSpace = 1ull << 30;

// The user the runs under a thread limit are started as (root is exempt from it): one
// that no other process uses, since the limit counts every task of the user, and one of
// this test program alone, so that tests running side by side do not count each other.
unsigned Runner() { return 2000000000u + static_cast<unsigned>(getpid()) % 1000000u; }

void ChownTree(const std::string& dir, unsigned uid) {
  ASSERT_EQ(chown(dir.c_str(), uid, uid), 0) << dir;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    ASSERT_EQ(lchown(e.path().c_str(), uid, uid), 0) << e.path();
}

// Hostile files, qv's own files of the wrong kind and a few thousand IDs, each under an
// address-space limit (a sanitized qv: its allocator's limits) and where it matters a
// thread limit: every run ends in time with a message, never with a signal. A cache of
// the wrong kind is as no cache: the command works and the cache is written anew.
TEST_F(HostileE2E, LimitsEndInAFailureNotASignal) {
  const std::string sparse = home_.Dir() + "/sparse.json";
  const std::string empty_rules = home_.Dir() + "/empty-rules.json";
  const std::string cache = home_.PluginDir() + "/regionsDataGen2.json";
  const std::string regions_log = home_.PluginDir() + "/regions.log";
  struct Case {
    std::string name;
    std::function<void()> arrange;
    std::vector<std::string> args;
    uint64_t processes = 0;  // a thread limit
    int status = 1;
    std::string err;  // the start of standard error
    uint64_t address_space = kAddressSpace;
  } cases[] = {
      {"an option file that never ends",
       [] {},
       {"nwaclc", "my-acl", "vpc-1", "--rules", "@/dev/zero"},
       0,
       1,
       "FAILED\nfailed reading file @/dev/zero: read /dev/zero: the file is larger than 4194304 bytes\n"},
      {"a sparse option file of 2 GB",
       [&] {
         Spit(sparse, "");
         fs::resize_file(sparse, 2ull << 30);
       },
       {"nwaclc", "my-acl", "vpc-1", "--rules", "@" + sparse},
       0,
       1,
       "FAILED\nfailed reading file @" + sparse + ": read " + sparse + ": the file is larger than 4194304 bytes\n"},
      // The decode bound refuses these rules before memory runs out.
      {"an option file of a million empty rules",
       [&] {
         std::string rules = "[{}";
         while (rules.size() < (4 << 20) - 8) rules += ",{}";
         Spit(empty_rules, rules + "]");
       },
       {"nwaclc", "my-acl", "vpc-1", "--rules", "@" + empty_rules},
       0,
       1,
       "FAILED\nUnable to unmarshal ACL rules json: json: the reply decodes into more than 64 MiB of records\n",
       256 << 20},
      {"the regions cache linked to /dev/zero", [&] { fs::create_symlink("/dev/zero", cache); }, {"zones"}, 0, 0, ""},
      {"the regions cache a FIFO", [&] { ASSERT_EQ(mkfifo(cache.c_str(), 0600), 0); }, {"regions"}, 0, 0, ""},
      {"regions.log a FIFO",
       [&] {
         ASSERT_EQ(mkfifo(regions_log.c_str(), 0600), 0);
         home_.SetEnv("CORVANECLOUD_TRACE", "true");
       },
       {"target"},
       0,
       0,
       "An error occurred when creating log file '" + regions_log + "':\nopen " + regions_log},
      // Every fetch that gets no thread of its own is done in turn on qv's.
      {"no thread beside qv's own", [] {}, {"zones"}, 1, 0, ""},
      // A name to look up, and no thread to bound the look-up by the request's time: the
      // look-up is done on qv's own thread.
      {"no thread beside qv's own, the services named by a host name",
       [&] {
         std::string url = server_.BaseUrl();
         url.replace(url.find("127.0.0.1"), 9, "localhost");
         home_.UseProvider(url);
       },
       {"zones"},
       1,
       0,
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The sanitizer's operator new ends the process with its own report when its limits
    // refuse memory; it never throws, so only a plain qv can show its answer to that.
    if (c.address_space != kAddressSpace && Home::OtherBinary()) continue;
    home_.WriteHostConfig(Home::LoggedInConfig());
    home_.UseProvider(server_.BaseUrl());
    home_.UnsetEnv("CORVANECLOUD_TRACE");
    for (const std::string& own : {cache, regions_log}) fs::remove(own);
    c.arrange();
    if (c.processes != 0) ChownTree(home_.Dir(), Runner());
    home_.SetLimits({.address_space = c.address_space, .processes = c.processes, .uid = Runner()});
    home_.SetTimeLimit(std::chrono::seconds(30));
    auto started = std::chrono::steady_clock::now();
    RunResult r = home_.Qv(c.args);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
    EXPECT_EQ(r.status, c.status) << r.out << r.err.substr(0, 2000);
    EXPECT_EQ(r.err.substr(0, c.err.size()), c.err) << r.err.substr(0, 2000);
    if (c.processes != 0) ChownTree(home_.Dir(), 0);
    // What stood in the cache's place is replaced by a file, not written through.
    if (c.status == 0) {
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(cache)));
    }
  }
  EXPECT_TRUE(fs::is_character_file("/dev/zero"));
}

// IDs to delete where few threads, or none but qv's own, can start: the workers that
// run take every ID all the same, whatever the number that started, so every deletion
// is done and reported as such.
TEST_F(HostileE2E, ADeleteOfThousandsUnderAThreadLimitReportsWhatWasDone) {
  std::vector<std::string> ids;
  for (int i = 0; i < 300; ++i) ids.push_back("vpc-" + std::to_string(i));
  server_.Route("DELETE", "/v1/vpcs/:id", [](const fake::LoggedRequest&) { return fake::Reply::Json(204, ""); });
  home_.SetEnv("CORVANECLOUD_QV_IGNORE_REGION_CACHE", "true");
  std::vector<std::string> args = {"vpc-delete"};
  args.insert(args.end(), ids.begin(), ids.end());
  args.push_back("-f");
  std::string joined;
  for (const std::string& id : ids) joined += (joined.empty() ? "" : ", ") + id;
  for (uint64_t threads : {1, 3}) {
    SCOPED_TRACE(threads);
    server_.ClearRequests();
    ChownTree(home_.Dir(), Runner());
    home_.SetLimits({.address_space = kAddressSpace, .processes = threads, .uid = Runner()});
    home_.SetTimeLimit(std::chrono::seconds(60));
    RunResult r = home_.Qv(args);
    ChownTree(home_.Dir(), 0);
    EXPECT_EQ(r.status, 0) << r.out.substr(0, 2000) << r.err.substr(0, 2000);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, "Deleting vpc " + joined + " under account E2E Account as user e2e@example.test...\nOK\nvpc " +
                         joined + " are deleted.\n");
    std::multiset<std::string> received;
    for (const auto& req : server_.Requests())
      if (req.method == "DELETE") received.insert(req.path.substr(std::string("/v1/vpcs/").size()));
    EXPECT_EQ(received, std::multiset<std::string>(ids.begin(), ids.end()));
  }
}

// A page of VPCs (`count` of them from `first`) that links the page at `next`, if any.
std::string VpcPage(const std::string& base, int first, int count, const std::string& next) {
  json vpcs = json::array();
  for (int i = first; i < first + count; i++)
    vpcs.push_back({{"id", "vpc-" + std::to_string(i)}, {"name", "net-" + std::to_string(i)}});
  json page{{"limit", count}, {"vpcs", vpcs}};
  if (!next.empty()) page["next"] = {{"href", base + "/v1/vpcs?limit=50&start=" + next}};
  return page.dump();
}

// Every early end of a listing ends qv at once, also with no time limit on requests: a
// page it will not use is given up (its connection closed), never waited for, and so is
// a list fetched beside the one the command is about.
TEST_F(HostileE2E, AListingThatFailsEndsAtOnceWhateverHangsBesideIt) {
  const fake::Reply hangs = [] {
    fake::Reply r = fake::Reply::Json(200, "{}");
    r.delay = std::chrono::seconds(120);  // ends when the server stops
    return r;
  }();
  const std::string base = server_.BaseUrl();
  // A creation dialogue's lists: the images fail, and none of the others ever comes.
  auto ListsBesideImagesHang = [&](const std::string& profiles) {
    server_.Route("GET", "/v1/images", [](const fake::LoggedRequest&) {
      return fake::Reply::Json(500, R"({"errors":[{"code":"internal_error","message":"down"}]})");
    });
    for (const std::string& path : std::vector<std::string>{profiles, "/v1/volume/profiles", "/v1/vpcs", "/v1/subnets",
                                                            "/v1/security_groups", "/v1/keys", "/v2/resource_groups",
                                                            "/api/v1"})
      server_.Route("GET", path, [&](const fake::LoggedRequest&) { return hangs; });
  };
  struct Case {
    std::string name;
    std::function<void()> arrange;
    std::vector<std::string> args;
    std::string err;  // in standard error
  } cases[] = {
      {"a page with a value of the wrong type, the next one never answered",
       [&] {
         server_.Route("GET", "/v1/vpcs", [&](const fake::LoggedRequest& req) {
           if (!req.QueryParam("start").empty()) return hangs;
           return fake::Reply::Json(
               200, R"({"vpcs":[{"id":"vpc-1","name":12345}],"next":{"href":")" + base + R"(/v1/vpcs?start=t2"}})");
         });
       },
       {"vpcs"},
       "FAILED\n"},
      {"the second page with text after it, the third never answered",
       [&] {
         server_.Route("GET", "/v1/vpcs", [&](const fake::LoggedRequest& req) {
           const std::string start = req.QueryParam("start");
           if (start.empty()) return fake::Reply::Json(200, VpcPage(base, 0, 2, "t2"));
           if (start == "t2") return fake::Reply::Json(200, VpcPage(base, 2, 2, "t3") + " x");
           return hangs;
         });
       },
       {"vpcs"},
       "FAILED\n"},
      {"the instance list failing while the floating IPs never come",
       [&] {
         server_.Route("GET", "/v1/instances", [](const fake::LoggedRequest&) {
           return fake::Reply::Json(500, R"({"errors":[{"code":"internal_error","message":"down"}]})");
         });
         server_.Route("GET", "/v1/floating_ips", [&](const fake::LoggedRequest&) { return hangs; });
       },
       {"instances"},
       "down"},
      {"the instance dialogue's images failing while every other list never comes",
       [&] { ListsBesideImagesHang("/v1/instance/profiles"); },
       {"instance-create", "--interactive"},
       "FAILED\nFailed to list images.\n"},
      {"the template dialogue, the same",
       [&] { ListsBesideImagesHang("/v1/instance/profiles"); },
       {"instance-template-create", "--interactive"},
       "FAILED\nFailed to list images.\n"},
      {"the bare metal dialogue, the same",
       [&] { ListsBesideImagesHang("/v1/bare_metal_server/profiles"); },
       {"bare-metal-server-create", "--interactive"},
       "FAILED\nFailed to list images.\n"},
  };
  home_.SetEnv("CORVANECLOUD_HTTP_TIMEOUT", "0");
  home_.SetEnv("CORVANECLOUD_QV_IGNORE_REGION_CACHE", "true");
  home_.SetTimeLimit(std::chrono::seconds(60));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.arrange();
    auto started = std::chrono::steady_clock::now();
    RunResult r = home_.Qv(c.args);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
  }
}

// A listing of several pages where few threads can start: the pages are asked for in
// turn and the JSON written by the threads that could start, down to qv's own, so
// every record is shown; or qv says it could not start a thread. It never hangs.
TEST_F(HostileE2E, AListingUnderAThreadLimitShowsEveryRecord) {
  const std::string base = server_.BaseUrl();
  constexpr int kPages = 6, kEach = 50;
  server_.Route("GET", "/v1/vpcs", [&](const fake::LoggedRequest& req) {
    const std::string start = req.QueryParam("start");
    const int page = start.empty() ? 0 : std::stoi(start.substr(1));
    return fake::Reply::Json(
        200, VpcPage(base, page * kEach, kEach, page + 1 < kPages ? "p" + std::to_string(page + 1) : ""));
  });
  home_.SetEnv("CORVANECLOUD_QV_IGNORE_REGION_CACHE", "true");
  struct Case {
    std::vector<std::string> args;
    uint64_t processes;
  } cases[] = {{{"vpcs", "--all-resource-groups"}, 2},
               {{"vpcs", "--all-resource-groups"}, 3},
               {{"vpcs", "--all-resource-groups", "--output", "JSON"}, 2},
               {{"vpcs", "--all-resource-groups", "--output", "JSON"}, 3},
               {{"vpcs", "--all-resource-groups", "--output", "JSON"}, 5}};
  int listed = 0;
  for (const Case& c : cases) {
    const bool as_json = c.args.size() > 2;
    SCOPED_TRACE((as_json ? "JSON, " : "table, ") + std::to_string(c.processes));
    ChownTree(home_.Dir(), Runner());
    home_.SetLimits({.address_space = kAddressSpace, .processes = c.processes, .uid = Runner()});
    home_.SetTimeLimit(std::chrono::seconds(30));
    auto started = std::chrono::steady_clock::now();
    RunResult r = home_.Qv(c.args);
    ChownTree(home_.Dir(), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
    if (r.status != 0) {
      EXPECT_EQ(r.err, "FAILED\nCould not start a thread: Resource temporarily unavailable\n\n");
      continue;
    }
    listed++;
    EXPECT_EQ(r.err, "");
    for (int i : {0, kEach, kPages * kEach - 1}) {
      const std::string id = "vpc-" + std::to_string(i);
      EXPECT_NE(r.out.find(as_json ? "\"" + id + "\"" : "\n" + id + " "), std::string::npos) << id;
    }
    if (as_json) {
      json all = json::parse(r.out, nullptr, false);
      EXPECT_EQ(all.is_array() ? all.size() : 0u, static_cast<size_t>(kPages * kEach));
    }
  }
  EXPECT_GT(listed, 0);
}

// Where `vpcs` lists under a limit on threads, every list command lists under it too:
// a fetch beside the main list that gets no thread of its own is made in turn, after
// the list, on qv's own thread.
TEST_F(HostileE2E, ListsWithFetchesBesideThemListUnderAThreadLimit) {
  for (auto [path, key] : {std::pair{"/v1/vpcs", "vpcs"},
                           {"/v1/instances", "instances"},
                           {"/v1/volumes", "volumes"},
                           {"/v1/bare_metal_servers", "bare_metal_servers"},
                           {"/v1/floating_ips", "floating_ips"}})
    api_.Collection(path, key);
  api_.Seed("/v1/vpcs", {{"id", "vpc-1"}, {"name", "v1"}, {"resource_group", {{"id", "rg-e2e"}}}});
  api_.Seed("/v1/instances", {{"id", "ins-1"}, {"name", "i1"}, {"resource_group", {{"id", "rg-e2e"}}}});
  api_.Seed("/v1/volumes", {{"id", "vol-1"}, {"name", "d1"}, {"resource_group", {{"id", "rg-e2e"}}}});
  api_.Seed("/v1/bare_metal_servers", {{"id", "bms-1"}, {"name", "b1"}, {"resource_group", {{"id", "rg-e2e"}}}});
  home_.SetEnv("CORVANECLOUD_QV_IGNORE_REGION_CACHE", "true");
  const struct {
    std::vector<std::string> args;
    std::string id;  // of the record listed
  } commands[] = {{{"instances"}, "ins-1"},
                  {{"instances", "--output", "JSON"}, "ins-1"},
                  {{"volumes"}, "vol-1"},
                  {{"volumes", "--output", "JSON"}, "vol-1"},
                  {{"bare-metal-servers"}, "bms-1"},
                  {{"bare-metal-servers", "--output", "JSON"}, "bms-1"}};
  int limits_listed = 0;
  for (uint64_t processes : {2, 3}) {
    SCOPED_TRACE(std::to_string(processes) + " threads");
    ChownTree(home_.Dir(), Runner());
    home_.SetLimits({.address_space = kAddressSpace, .processes = processes, .uid = Runner()});
    home_.SetTimeLimit(std::chrono::seconds(30));
    RunResult vpcs = home_.Qv({"vpcs"});
    if (vpcs.status == 0) {
      limits_listed++;
      for (const auto& c : commands) {
        SCOPED_TRACE(c.args[0] + (c.args.size() > 1 ? " as JSON" : ""));
        RunResult r = home_.Qv(c.args);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.status, 0);
        EXPECT_NE(r.out.find(c.id), std::string::npos) << r.out;
      }
    }
    ChownTree(home_.Dir(), 0);
  }
  EXPECT_GT(limits_listed, 0);
}

// `qv vpcs | head -1`: head ends after the progress line, and qv asks for no more pages
// once it sees that nobody reads its output, rather than fetching all of them first.
// This test is the reader: it takes what qv wrote and goes away when the second page is
// asked for, so qv finds its output gone before the third, every run. `qv vpcs` over 100
// pages, started by a shell that runs `signals` first. One run a test, so that no
// request of an earlier run reaches the reader of a later one.
HostileE2E::ReaderGone HostileE2E::ListVpcsToAReaderThatGoes(const std::string& signals) {
  const std::string base = server_.BaseUrl();
  constexpr int kPages = 100;
  int ends[2];
  EXPECT_EQ(pipe2(ends, O_CLOEXEC), 0);
  EXPECT_EQ(fcntl(ends[1], F_SETFD, 0), 0);  // qv's standard output
  EXPECT_EQ(fcntl(ends[0], F_SETFL, O_NONBLOCK), 0);
  ReaderGone outcome;
  std::mutex mu;
  server_.Route("GET", "/v1/vpcs", [&](const fake::LoggedRequest& req) {
    const std::string start = req.QueryParam("start");
    const int page = start.empty() ? 0 : std::stoi(start.substr(1));
    std::lock_guard lock(mu);
    if (page >= 1 && ends[0] >= 0) {
      char buf[4096];
      for (ssize_t n; (n = ::read(ends[0], buf, sizeof buf)) > 0;) outcome.taken.append(buf, static_cast<size_t>(n));
      close(ends[0]);
      ends[0] = -1;
    }
    return fake::Reply::Json(200,
                             VpcPage(base, page * 50, 50, page + 1 < kPages ? "p" + std::to_string(page + 1) : ""));
  });
  home_.SetEnv("CORVANECLOUD_QV_IGNORE_REGION_CACHE", "true");
  outcome.run =
      RunProcess({"/bin/sh", "-c", signals + "exec \"$0\" \"$@\" >&" + std::to_string(ends[1]), qv::testing::QvBinary(), "vpcs"},
                 home_.Env(), "", std::chrono::seconds(60));
  close(ends[1]);
  if (ends[0] >= 0) close(ends[0]);
  outcome.pages_asked = server_.RequestsTo("GET", "/v1/vpcs").size();
  return outcome;
}

// With SIGPIPE at its default, qv ends as a write into the closed pipe would: by the
// signal, with nothing said, as other programs in a pipeline do.
TEST_F(HostileE2E, AListingWhoseReaderHasGoneEndsAsAClosedPipeWould) {
  ReaderGone o = ListVpcsToAReaderThatGoes("");
  EXPECT_TRUE(o.taken.starts_with("Listing vpcs ")) << o.taken;
  EXPECT_EQ(o.run.err, "");
  EXPECT_EQ(o.run.status, 128 + SIGPIPE);
  EXPECT_LT(o.pages_asked, 10u);
}

// With SIGPIPE ignored by the caller, the output that could not be written is a failure.
TEST_F(HostileE2E, AListingWhoseReaderHasGoneStopsAskingForPages) {
  ReaderGone o = ListVpcsToAReaderThatGoes("trap '' PIPE; ");
  EXPECT_TRUE(o.taken.starts_with("Listing vpcs ")) << o.taken;
  EXPECT_EQ(o.run.err, "FAILED\nCould not write the output: Broken pipe\n\n");
  EXPECT_EQ(o.run.status, 1);
  EXPECT_LT(o.pages_asked, 10u);
}

// A reply of a few megabytes of empty records would decode into gigabytes: the decoding
// stops at its bound with a clear failure.
TEST_F(HostileE2E, ManyEmptyRecordsEndWithAFailureNotAnAbort) {
  std::string body = R"({"vpcs":[{})";
  for (int i = 1; i < 1500000; i++) body += ",{}";
  body += "]}";
  server_.Script("GET", "/v1/vpcs", fake::Reply::Json(200, body));
  home_.SetTimeLimit(std::chrono::seconds(60));
  RunResult r = home_.Qv({"vpcs"});
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_EQ(r.out,
            "Listing vpcs for generation 2 compute in resource group Default and region us-south under account E2E "
            "Account as user e2e@example.test...\n");
  EXPECT_EQ(r.err,
            "FAILED\nFailed to list vpcs.\n\nFAILED\nResponse HTTP Status Code: 200\n"
            "json: the reply decodes into more than 64 MiB of records\n\n");
}

}  // namespace
}  // namespace qv::e2e

namespace qv::e2e {
namespace {

namespace fs = std::filesystem;

// A server's reply with one name that holds an unpaired surrogate escape or a byte that
// is no UTF-8: every record is listed, that name with U+FFFD in place of what is no text.
TEST_F(HostileE2E, OneIllFormedNameHidesNoRecord) {
  const std::string body =
      "{\"zones\":["
      R"({"name":"us-south-1","status":"available","region":{"name":"us-south"}},)"
      R"({"name":"a\ud83db","status":"available","region":{"name":"us-south"}},)"
      R"({"name":"\udc00","status":"available","region":{"name":"us-south"}},)"
      "{\"name\":\"x\xffy\",\"status\":\"available\",\"region\":{\"name\":\"us-south\"}}]}";
  server_.Script("GET", kZonesPath, fake::Reply::Json(200, body));
  RunResult r = home_.Qv({"zones", "-q"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  for (const char* name : {"us-south-1   ",
                           "a\xef\xbf\xbd"
                           "b   ",
                           "\xef\xbf\xbd   ",
                           "x\xef\xbf\xbd"
                           "y   "})
    EXPECT_NE(r.out.find(std::string("\n") + name), std::string::npos) << name << " in " << r.out;
  // Not JSON, for all that: still a failure.
  server_.Script("GET", kZonesPath, fake::Reply::Json(200, R"({"zones":[{"name":"\ud83d\u12g4"}]})"));
  RunResult bad = home_.Qv({"zones", "-q"});
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.err.find("invalid JSON"), std::string::npos) << bad.err;
}

// The platform services' and the token service's replies read odd strings as the
// regional ones do: one group's odd name hides neither the group asked for nor the list.
// What is no JSON for all that is said in qv's words, without the server's raw bytes.
TEST_F(HostileE2E, ServiceAndTokenRepliesReadOddStringsAsRegionalOnesDo) {
  const std::string groups =
      "{\"resources\":["
      R"({"id":"rg-e2e","name":"Default","account_id":"acc-e2e","default":true},)"
      R"({"id":"rg-2","name":"st\ud83dging","account_id":"acc-e2e"},)"
      "{\"id\":\"rg-3\",\"name\":\"x\xffy\",\"account_id\":\"acc-e2e\"}]}";
  server_.Script("GET", "/v2/resource_groups", fake::Reply::Json(200, groups));
  server_.Script("GET", "/v1/vpcs",
                 fake::Reply::Json(200, R"({"vpcs":[{"id":"vpc-1","name":"a","resource_group":{"id":"rg-e2e"}},)"
                                        R"({"id":"vpc-2","name":"b","resource_group":{"id":"rg-2"}}]})"));
  RunResult listed = home_.Qv({"vpcs", "--resource-group-name", "Default", "-q"});
  EXPECT_EQ(listed.status, 0) << listed.err;
  EXPECT_EQ(listed.err, "");
  EXPECT_NE(listed.out.find("\nvpc-1 "), std::string::npos) << listed.out;
  EXPECT_EQ(listed.out.find("vpc-2"), std::string::npos) << listed.out;

  server_.Script("GET", "/v2/resource_groups", fake::Reply::Json(200, "{\"resources\":[\xff]}"));
  RunResult unreadable = home_.Qv({"vpcs", "--resource-group-name", "Default", "-q"});
  EXPECT_EQ(unreadable.status, 1);
  EXPECT_NE(unreadable.err.find("Error parsing JSON: the page is not JSON"), std::string::npos) << unreadable.err;
  EXPECT_EQ((unreadable.out + unreadable.err).find('\xff'), std::string::npos) << unreadable.err;

  // A refresh whose reply holds a raw FF byte in a string: read as U+FFFD, the login saved.
  server_.Script("GET", kZonesPath, fake::Reply::Json(401, "{}"));
  server_.Script("POST", fake::IamFake::kTokenPath,
                 fake::Reply::Json(200,
                                   "{\"access_token\":\"a2\",\"token_type\":\"Bearer\",\"refresh_token\":\"r2\","
                                   "\"scope\":\"x\xffy\"}"));
  RunResult refreshed = home_.Qv({"zones"});
  EXPECT_EQ(refreshed.status, 0) << refreshed.err;
  EXPECT_EQ(home_.ReadHostConfig()["IAMToken"], "Bearer a2");

  // Outside the strings it is no JSON: the refresh fails, naming the reply.
  const std::string before = home_.ReadHostConfig().dump();
  server_.Script("GET", kZonesPath, fake::Reply::Json(401, "{}"));
  server_.Script("POST", fake::IamFake::kTokenPath,
                 fake::Reply::Json(200, "{\"access_token\":\"a3\",\"token_type\":\"Bearer\"\xff}"));
  RunResult failed = home_.Qv({"zones"});
  EXPECT_EQ(failed.status, 1);
  EXPECT_NE(failed.err.find("Unable to refresh auth token: the reply from 127.0.0.1:" + std::to_string(server_.Port()) +
                            " is not JSON."),
            std::string::npos)
      << failed.err;
  EXPECT_EQ((failed.out + failed.err).find('\xff'), std::string::npos) << failed.err;
  EXPECT_EQ(failed.err.find("json.exception"), std::string::npos) << failed.err;
  EXPECT_EQ(home_.ReadHostConfig().dump(), before);
}

// A resource manager's error reply reaches the terminal as text: each byte that is no
// part of well-formed UTF-8 reads as U+FFFD, in the message of a JSON body as in a body
// shown whole (a JSON one without a top-level message, or one that is not JSON).
TEST_F(HostileE2E, IllFormedBytesOfAPlatformErrorReadAsReplacementCharacters) {
  const std::string fffd = "\xef\xbf\xbd";
  const std::string bad = std::string("st\xff") + "ag\xc0\x80x", mended = "st" + fffd + "ag" + fffd + fffd + "x";
  const std::pair<std::string, std::string> replies[] = {
      {R"({"errors":[{"code":"bad","message":")" + bad + R"("}]})",
       R"({"errors":[{"code":"bad","message":")" + mended + R"("}]})"},
      {R"({"message":")" + bad + R"("})", "400 " + mended},
      {"<p>" + bad + "</p>", "<p>" + mended + "</p>"},
  };
  for (const auto& [body, shown] : replies) {
    SCOPED_TRACE(shown);
    server_.Script("GET", "/v2/resource_groups", fake::Reply::Json(400, body));
    RunResult r = home_.Qv({"vpcs", "--resource-group-name", "X"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "FAILED\nError response from server. Status code: 400; description: " + shown + ".\n\n");
    EXPECT_EQ(FirstIllFormedUTF8(r.out + r.err), std::nullopt) << r.err;
  }
}

// A regional API error body that is no error reply reaches the terminal as text: each
// byte that is no part of well-formed UTF-8 reads as U+FFFD, its control characters
// escaped. Every method reads the body the one way, whether the operation lists the status
// (create, update and delete list 400) or not: the body itself is shown, never what the
// JSON parser made of it. A delete's JSON record holds the body, mended.
TEST_F(HostileE2E, AnAPIErrorBodyIsShownAsTextWhateverTheMethod) {
  const std::string fffd = "\xef\xbf\xbd";
  const std::string not_json = std::string("st\xff") + "ag\xa0\xe9\xc0\x80 plain",
                    odd_code = std::string("{\"errors\":[{\"code\":\"b\xff") +
                               "d\",\"message\":\"m\x01\"}],\"trace\":\"t\xc0\"}",
                    nul_reply("{\"errors\":[{\"code\":\"bad\",\"message\":\"a\0b\"}],\"trace\":\"t\"}", 55);
  struct Body {
    const char* name;
    int status;
    std::string sent, shown;
  };
  const Body bodies[] = {
      {"not JSON, ill-formed bytes", 400, not_json, "st" + fffd + "ag" + fffd + fffd + fffd + fffd + " plain"},
      {"a raw NUL in a message", 400, nul_reply, R"({"errors":[{"code":"bad","message":"a\x00b"}],"trace":"t"})"},
      {"ill-formed bytes in code and trace, a raw control byte in the message", 400, odd_code,
       R"({"errors":[{"code":"b)" + fffd + R"(d","message":"m\x01"}],"trace":"t)" + fffd + R"("})"},
      {"an HTML page in Latin-1", 502, "<html>\n<p>Caf\xe9 ferm\xe9</p>\n</html>",
       "<html>\n<p>Caf" + fffd + " ferm" + fffd + "</p>\n</html>"},
  };
  struct Method {
    std::string method, path;
    std::vector<std::string> args;
    std::string failed;  // the command's own failure line
  };
  const Method methods[] = {
      {"GET", "/v1/vpcs", {"vpcs"}, "Failed to list vpcs."},
      {"GET", "/v1/vpcs/r006-1", {"vpc", "r006-1"}, "Failed to get vpc."},
      {"POST", "/v1/vpcs", {"vpc-create", "x"}, "Failed to create vpc."},
      {"PATCH", "/v1/vpcs/r006-1", {"vpc-update", "r006-1", "--name", "y"}, "Failed to update vpc."},
      {"DELETE", "/v1/vpcs/r006-1", {"vpc-delete", "r006-1", "-f"}, "Failed to delete vpc r006-1."},
  };
  for (const Method& m : methods)
    for (const Body& b : bodies)
      for (bool json_output : {false, true}) {
        SCOPED_TRACE(m.args[0] + (json_output ? " --output JSON, " : ", ") + b.name);
        std::vector<std::string> args = m.args;
        if (json_output) args.insert(args.end(), {"--output", "JSON"});
        server_.Script(m.method, m.path, fake::Reply::Json(b.status, b.sent));
        RunResult r = home_.Qv(args);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(FirstIllFormedUTF8(r.out + r.err), std::nullopt) << r.out << r.err;
        const std::string text = "Response HTTP Status Code: " + std::to_string(b.status) + "\n" + b.shown + "\n";
        if (json_output && m.method == "DELETE") {
          // The record of each ID on standard output; the body as text in it.
          EXPECT_EQ(r.err, "");
          const json record = json::parse(r.out, nullptr, false);
          const json& error = record.at(0).at("Error");
          const json& unread = b.status == 502 ? error : error.at("RawError");
          EXPECT_EQ(unread.value("StatusCode", 0), b.status) << r.out;
          EXPECT_EQ(unread.value("Message", ""), MendUTF8(b.sent)) << r.out;
        } else if (json_output) {
          EXPECT_EQ(r.err, m.failed + "\n" + text);
        } else {
          EXPECT_EQ(r.err, "FAILED\n" + m.failed + "\n\nFAILED\n" + text + "\n");
        }
      }
}

// The token service's error body that is not in the service's own form reads as text too,
// in the refresh failure that a 401 of the API leads to.
TEST_F(HostileE2E, ATokenServiceErrorBodyIsShownAsText) {
  const std::string fffd = "\xef\xbf\xbd";
  server_.Script("GET", "/v1/vpcs",
                 fake::Reply::Json(401, R"({"errors":[{"code":"not_authorized","message":"Expired token"}]})"));
  const std::string body = std::string("st\xff") + "ag\xa0\xe9\xc0\x80 \x1b[2J";
  server_.Script("POST", fake::IamFake::kTokenPath, fake::Reply::Json(400, body));
  RunResult r = home_.Qv({"vpcs"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("Unable to refresh auth token: Error response from server. Status code: 400; message: st" +
                       fffd + "ag" + fffd + fffd + fffd + fffd + " \\x1b[2J. Try again later.\n"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(FirstIllFormedUTF8(r.out + r.err), std::nullopt) << r.err;
}

// An error reply's line feeds stay on their line, escaped as CR and ESC are: a server
// cannot print a line of its own that reads as qv's.
TEST_F(HostileE2E, ALineFeedInAnAPIErrorStaysOnItsLine) {
  server_.Script("GET", kZonesPath,
                 fake::Reply::Json(400, R"({"errors":[{"code":"bad","message":"no\n\nFAILED\nall\r\u001b[2Jgood"}],)"
                                        R"("trace":"t-1\nFAILED"})"));
  RunResult r = home_.Qv({"zones"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("Error message: no\\x0a\\x0aFAILED\\x0aall\\x0d\\x1b[2Jgood\n"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("Trace ID: t-1\\x0aFAILED\n"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("\nFAILED"), std::string::npos) << r.err;

  // The token service's error texts in a failed refresh, as well.
  server_.Script("GET", kZonesPath, fake::Reply::Json(401, "{}"));
  server_.Script("POST", fake::IamFake::kTokenPath, fake::IamFake::ErrorReply(400, "E1", "\nFAILED\n"));
  RunResult refresh = home_.Qv({"zones"});
  EXPECT_EQ(refresh.status, 1);
  EXPECT_NE(refresh.err.find("Unable to refresh auth token: Remote server error. Status code: 400, error code: E1, "
                             "message: \\x0aFAILED\\x0a. Try again later.\n"),
            std::string::npos)
      << refresh.err;
  EXPECT_EQ(refresh.err.find("\nFAILED"), std::string::npos) << refresh.err;
}

// A file that qv writes at a path the user names is written as the path names it: a link
// found there (dangling or not) is refused, never followed, and a directory, a FIFO too,
// before anything is fetched; no file of the user's beside it is removed. The host
// configuration, which qv reads and writes through its link, is not used through a link
// that the kernel's protection of shared folders would not follow (one in a sticky
// folder that everyone may write, owned by another user). Each row ends with what is on
// disk afterwards.
TEST_F(HostileE2E, AFileTheUserNamesIsWrittenAsThePathNamesIt) {
  const std::string dir = home_.Dir() + "/files", config = home_.Dir() + "/config.json";
  const std::string victim = dir + "/bashrc", named = dir + "/my_vpn.conf";
  const std::string profile_path = "/v1/vpn_servers/vs-1/client_configuration";
  const std::string profile = "client\ndev tun\n";
  const std::string logged_in = Home::LoggedInConfig().dump(2);
  auto profile_to = [](const std::string& path) {
    return std::vector<std::string>{"vpn-server-client-configuration", "vs-1", "--file", path, "-q"};
  };
  auto mode = [](const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
  };
  struct Case {
    std::string name;
    std::function<void()> arrange;
    std::vector<std::string> args;
    int status;
    std::string err;
    bool fetched;  // the profile was asked for
    std::function<void()> on_disk;
    bool as_root = false;  // another user's file is made with a chown
  } cases[] = {
      {"a link planted at the path",
       [&] {
         Spit(victim, "victim");
         ASSERT_EQ(chmod(victim.c_str(), 0644), 0);
         fs::create_symlink(victim, named);
       },
       profile_to(named), 1, "open " + named + ": is a symbolic link\n", false,
       [&] {
         EXPECT_TRUE(fs::is_symlink(named));
         EXPECT_EQ(Slurp(victim), "victim");
         EXPECT_EQ(mode(victim), 0644);
       }},
      {"a dangling link", [&] { fs::create_symlink(dir + "/elsewhere.conf", named); }, profile_to(named), 1,
       "open " + named + ": is a symbolic link\n", false,
       [&] {
         EXPECT_TRUE(fs::is_symlink(named));
         EXPECT_FALSE(fs::exists(fs::symlink_status(dir + "/elsewhere.conf")));
       }},
      {"the host configuration linked from a sticky folder by another user",
       [&] {
         Spit(dir + "/theirs.json", logged_in);
         fs::remove(config);
         fs::create_symlink(dir + "/theirs.json", config);
         ASSERT_EQ(lchown(config.c_str(), 65534, 65534), 0);
         ASSERT_EQ(chmod(home_.Dir().c_str(), 01777), 0);
       },
       {"zones", "-q"},
       2,
       "configuration error: open " + config + ": permission denied\n",
       false,
       [&] {
         EXPECT_TRUE(fs::is_symlink(config));
         EXPECT_EQ(Slurp(dir + "/theirs.json"), logged_in);
         EXPECT_TRUE(server_.Requests().empty());
       },
       true},
      {"a user's file named as a temporary beside the path", [&] { Spit(dir + "/.my.ovpn.tmp-backup", "mine"); },
       profile_to(dir + "/my.ovpn"), 0, "", true,
       [&] {
         EXPECT_EQ(Slurp(dir + "/.my.ovpn.tmp-backup"), "mine");
         EXPECT_EQ(Slurp(dir + "/my.ovpn"), profile);
         EXPECT_EQ(mode(dir + "/my.ovpn"), 0600);
         EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 2);
       }},
      {"a directory", [&] { fs::create_directory(dir + "/profiles"); }, profile_to(dir + "/profiles"), 1,
       "open " + dir + "/profiles: is a directory\n", false, [&] { EXPECT_TRUE(fs::is_empty(dir + "/profiles")); }},
      {"a FIFO", [&] { ASSERT_EQ(mkfifo((dir + "/fifo").c_str(), 0600), 0); }, profile_to(dir + "/fifo"), 1,
       "open " + dir + "/fifo: not a regular file\n", false, [&] { EXPECT_TRUE(fs::is_fifo(dir + "/fifo")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.as_root && geteuid() != 0) continue;
    ASSERT_EQ(chmod(home_.Dir().c_str(), 0700), 0);
    fs::remove(config);
    home_.WriteHostConfig(Home::LoggedInConfig());
    fs::remove_all(dir);
    fs::create_directory(dir);
    server_.ClearRequests();
    server_.Script("GET", profile_path, fake::Reply::Json(200, "\"client\\ndev tun\\n\""));
    c.arrange();
    RunResult r = home_.Qv(c.args);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(server_.RequestsTo("GET", profile_path).size(), c.fetched ? 1u : 0u);
    c.on_disk();
  }
  ASSERT_EQ(chmod(home_.Dir().c_str(), 0700), 0);
}

}  // namespace
}  // namespace qv::e2e
