// The operation engine and the API client against the fake server, through the real
// HTTP stack: paths, query, headers, status reading, error texts, token refresh.
#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdlib>
#include <thread>

#include "api/client/api_client.hpp"
#include "api/client/operation.hpp"
#include "fake/fake_server.hpp"
#include "plugin/core/behavior.hpp"
#include "plugin/generation/generation.hpp"
#include "sdk/auth/auth.hpp"
#include "unit/shared/fake_context.hpp"

namespace qv {
namespace {

struct Thing {
  std::optional<std::string> ID{};
  std::optional<std::string> Name{};
  static const api::RecordInfo& Info() {
    using enum api::Holding;
    static const api::Field fields[] = {{"id", &Thing::ID, kRequired}, {"name", &Thing::Name, kOmitAbsent}};
    static const api::RecordInfo info{"Thing", fields};
    return info;
  }
};

// Every kind of parameter an operation may have.
struct ThingParams : api::Params {
  std::optional<std::string> IfMatch{};
  std::optional<Thing> Body{};
  std::vector<bool> Flags{};
  std::string ID{};
  std::optional<int32_t> Limit{};
  std::optional<std::string> Name{};
  std::string ParentID{};
  std::optional<bool> Recursive{};
  std::vector<std::string> Tags{};
};

struct ThingOK {
  std::string ETag{};
  std::optional<Thing> Payload{};
};
struct TextOK {
  std::optional<std::string> Payload{};
};

using P = ThingParams;
constexpr api::In<P> kParams[] = {api::Header<&P::IfMatch>("If-Match"), api::Body<&P::Body>(),
                                  api::Query<&P::Flags>("flags"),       api::Path<&P::ID>("id"),
                                  api::Query<&P::Limit>("limit"),       api::Query<&P::Name>("name"),
                                  api::Path<&P::ParentID>("parent_id"), api::Query<&P::Recursive>("recursive"),
                                  api::Query<&P::Tags>("tags")};
constexpr std::string_view kThing = "/parents/{parent_id}/things/{id}";
constexpr auto kGetThing =
    api::MakeOp<P, ThingOK>("GetThing", "GET", kThing, kParams,
                            {api::Ok<&ThingOK::Payload>(200), api::Keep<&ThingOK::ETag>("ETag"), api::Listed(404)});
constexpr auto kUpdateThing =
    api::MakeOp<P, ThingOK>("UpdateThing", "PATCH", kThing, kParams,
                            {api::Ok<&ThingOK::Payload>(200), api::Keep<&ThingOK::ETag>("ETag"), api::Listed(400)});
constexpr auto kDeleteThing = api::MakeOp<P, api::AcceptedOrNoContent>(
    "DeleteThing", "DELETE", kThing, kParams, {api::kAccepted, api::kNoContent, api::Listed(409)});
constexpr auto kGetText = api::MakeOp<P, TextOK>("GetText", "GET", kThing, kParams, {api::Ok<&TextOK::Payload>(200)});

const char* kPath = "/v1/parents/p1/things/t1";
const char* kErrorReply =
    R"({"errors":[{"code":"not_found","message":"Thing not found","more_info":""}],"trace":"t-1"})";

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.Start());
    plugin::core::SetPluginVersion("0.8.5");
    plugin::CurrentGeneration = 2;
    api::SetDefaultAPIVersion("2021-01-19");
    api::SetImpersonatedAccountID("");
    client = std::make_unique<api::APIClient>(ctx, nullptr, server.BaseUrl() + "/v1");
  }
  void TearDown() override { unsetenv("CORVANECLOUD_QV_X_ORIGINAL_HOST"); }

  ThingParams Params() {
    ThingParams p;
    p.ParentID = "p1";
    p.ID = "t1";
    return p;
  }
  Result<ThingOK> Get(ThingParams p) { return api::Call(*client, kGetThing, p); }
  fake::LoggedRequest Last() {
    auto all = server.Requests();
    return all.empty() ? fake::LoggedRequest() : all.back();
  }

  fake::FakeServer server;
  testing::FakeContext ctx;
  std::unique_ptr<api::APIClient> client;
};

TEST(FullURL, JoinsCleansAndKeepsAbsolute) {
  testing::FakeContext ctx;
  struct Case {
    std::string base, path, want;
  } cases[] = {
      {"https://api.example/v1", "http://other/x", "http://other/x"},
      {"https://api.example/v1", "https://other/x", "https://other/x"},
      {"api.example/v1", "regions", "https://api.example/v1/regions"},
      {"https://api.example/v1", "//regions//{name}/", "https://api.example/v1/regions/{name}"},
      {"https://api.example/v1", "", "https://api.example/v1/"},
      {"https://api.example/v1", "/a/./b/../c", "https://api.example/v1/a/c"},
      {"http://127.0.0.1:9/v1", "/regions", "http://127.0.0.1:9/v1/regions"},
  };
  for (const auto& c : cases) {
    api::APIClient client(ctx, nullptr, c.base);
    EXPECT_EQ(client.FullURL(c.path), c.want) << c.base << " + " << c.path;
  }
  api::APIClient no_base(ctx, nullptr, "");
  no_base.BaseURL = nullptr;
  EXPECT_EQ(no_base.FullURL("/regions"), "/regions");
}

TEST_F(EngineTest, PathValuesAreOneEscapedSegment) {
  struct Case {
    std::string id, want_path;
  } cases[] = {
      {"a/b", "/v1/parents/p1/things/a%2Fb"},
      {"a b?c#d%e", "/v1/parents/p1/things/a%20b%3Fc%23d%25e"},
      {"Az09-._~", "/v1/parents/p1/things/Az09-._~"},
      {"x:y@z+", "/v1/parents/p1/things/x%3Ay%40z%2B"},
  };
  for (const auto& c : cases) {
    server.ClearRequests();
    ThingParams p = Params();
    p.ID = c.id;
    (void)Get(p);
    EXPECT_EQ(Last().path, c.want_path) << c.id;
  }
}

TEST_F(EngineTest, RefusesEmptyDotAndDotDotPathValues) {
  for (std::string bad : {"", ".", ".."}) {
    ThingParams p = Params();
    p.ID = bad;
    auto r = Get(p);
    ASSERT_FALSE(r) << bad;
    EXPECT_EQ(r.error().Message(),
              "Invalid value \"" + bad + "\" for the thing ID: a path value cannot be empty, \".\" or \"..\"");
    p = Params();
    p.ParentID = bad;
    r = Get(p);
    ASSERT_FALSE(r) << bad;
    EXPECT_TRUE(r.error().Message().starts_with("Invalid value \"" + bad + "\" for the parent ID: "))
        << r.error().Message();
  }
  EXPECT_TRUE(server.Requests().empty());
}

TEST_F(EngineTest, QueryRules) {
  struct Case {
    std::string name;
    std::function<void(ThingParams&)> set;
    std::string want_query;
  } cases[] = {
      {"defaults only", [](ThingParams&) {}, "generation=2&version=2021-01-19"},
      {"set generation and version kept", [](ThingParams& p) { p.Generation = 1, p.Version = "2022-02-02"; },
       "generation=1&version=2022-02-02"},
      {"limit 0 and false are sent", [](ThingParams& p) { p.Limit = 0, p.Recursive = false; },
       "generation=2&limit=0&recursive=false&version=2021-01-19"},
      {"empty optional text is not sent", [](ThingParams& p) { p.Name = ""; }, "generation=2&version=2021-01-19"},
      {"text form-encoded", [](ThingParams& p) { p.Name = "a b&c"; }, "generation=2&name=a+b%26c&version=2021-01-19"},
      {"lists joined",
       [](ThingParams& p) {
         p.Flags = {true, false}, p.Tags = {"x", "y"};
       },
       "flags=true%2Cfalse&generation=2&tags=x%2Cy&version=2021-01-19"},
      {"negative limit", [](ThingParams& p) { p.Limit = -3; }, "generation=2&limit=-3&version=2021-01-19"},
  };
  for (const auto& c : cases) {
    server.ClearRequests();
    ThingParams p = Params();
    c.set(p);
    (void)Get(p);
    EXPECT_EQ(Last().query, c.want_query) << c.name;
  }
}

TEST_F(EngineTest, DefaultsAreWrittenIntoTheCallersRecord) {
  plugin::CurrentGeneration = 1;
  api::SetDefaultAPIVersion("2030-03-03");
  ThingParams p = Params();
  (void)api::Call(*client, kGetThing, p);
  EXPECT_EQ(p.Generation, 1);
  EXPECT_EQ(p.Version, "2030-03-03");
  EXPECT_EQ(Last().query, "generation=1&version=2030-03-03");
}

// A body that is no error reply reads the same for a listed status as for any other
// (kListedBody, kServer): the body as text, after the status line.
TEST_F(EngineTest, ReadsEachKindOfStatus) {
  enum Want { kOK, kWrapListed, kListedBody, kWrapContainer, kWrapDecode, kServer };
  const std::string fffd = "\xEF\xBF\xBD";
  const std::string nul_reply("{\"errors\":[{\"code\":\"bad\",\"message\":\"a\0b\"}],\"trace\":\"t\"}", 55);
  struct Case {
    std::string name;
    int status;
    std::string body;
    Want want;
    std::string text;  // the error text, when checked
  } cases[] = {
      {"success", 200, R"({"id":"t1","name":"n"})", kOK, ""},
      {"success, empty body", 200, "", kOK, ""},
      {"success, not JSON", 200, "<html>", kWrapDecode, ""},
      {"success, wrong kind", 200, R"({"id":5})", kWrapDecode, ""},
      {"listed error", 404, kErrorReply, kWrapListed, ""},
      {"listed error, HTML", 404, "<html>oops</html>", kListedBody,
       "Response HTTP Status Code: 404\n<html>oops</html>"},
      {"listed error, a raw NUL in a string", 404, nul_reply, kListedBody,
       "Response HTTP Status Code: 404\n" + nul_reply},
      {"listed error, bytes that are no UTF-8 outside strings", 404,
       "st\xFF"
       "ag\xC0\x80",
       kListedBody, "Response HTTP Status Code: 404\nst" + fffd + "ag" + fffd + fffd},
      {"listed error, a member of the wrong kind", 404, R"({"errors":5})", kListedBody,
       "Response HTTP Status Code: 404\n{\"errors\":5}"},
      {"unlisted, JSON object", 500, "{}", kWrapContainer, ""},
      {"unlisted, error reply", 503, kErrorReply, kWrapContainer, ""},
      {"unlisted, HTML", 500, "<html>down</html>", kServer, "Response HTTP Status Code: 500\n<html>down</html>"},
      {"unlisted, empty", 502, "", kServer, "Response HTTP Status Code: 502\n"},
      {"unlisted, JSON array", 500, "[1]", kServer, "Response HTTP Status Code: 500\n[1]"},
      {"unlisted, Latin-1", 502, "<p>caf\xE9</p>", kServer, "Response HTTP Status Code: 502\n<p>caf" + fffd + "</p>"},
  };
  for (const auto& c : cases) {
    fake::Reply reply = fake::Reply::Json(c.status, c.body);
    reply.headers.emplace_back("ETag", "W/\"1\"");
    server.Script("GET", kPath, reply);
    auto r = Get(Params());
    SCOPED_TRACE(c.name);
    if (c.want == kOK) {
      ASSERT_TRUE(r) << r.error().Message();
      ASSERT_TRUE(r->Payload.has_value());
      EXPECT_EQ(r->ETag, "W/\"1\"");
      if (!c.body.empty()) {
        EXPECT_EQ(r->Payload->Name, "n");
      } else {
        EXPECT_FALSE(r->Payload->ID.has_value());
      }
      continue;
    }
    ASSERT_FALSE(r);
    const auto* wrap = dynamic_cast<const api::ErrorWrap*>(&r.error().Base());
    const auto* server_error = dynamic_cast<const api::ServerError*>(&r.error().Base());
    if (c.want == kServer) {
      ASSERT_NE(server_error, nullptr);
      EXPECT_EQ(server_error->StatusCode, c.status);
    } else {
      ASSERT_NE(wrap, nullptr);
      EXPECT_EQ(wrap->StatusCode, c.status);
      const auto* listed = wrap->RawError.As<api::ListedError>();
      EXPECT_EQ(listed != nullptr, c.want == kWrapListed || c.want == kListedBody);
      if (listed) {
        EXPECT_EQ(listed->Body, c.want == kListedBody ? std::optional(c.body) : std::nullopt);
      }
      EXPECT_EQ(wrap->RawError.Is<api::ErrorContainer>(), c.want == kWrapListed || c.want == kWrapContainer);
    }
    EXPECT_TRUE(r.error().Message().starts_with("Response HTTP Status Code: " + std::to_string(c.status) + "\n"));
    if (!c.text.empty()) {
      EXPECT_EQ(r.error().Message(), c.text);
    }
  }
}

TEST_F(EngineTest, ListedErrorIsNamedAndCarriesTheReply) {
  server.Script("GET", kPath, fake::Reply::Json(404, kErrorReply));
  auto r = Get(Params());
  ASSERT_FALSE(r);
  const auto* listed = r.error().As<api::ListedError>();
  ASSERT_NE(listed, nullptr);
  EXPECT_EQ(listed->Name, "GetThingNotFound");
  EXPECT_EQ(r.error().Message(), "Response HTTP Status Code: 404\n" + listed->Payload.Message());
  EXPECT_NE(listed->Payload.Message().find("Thing not found"), std::string::npos);
}

TEST_F(EngineTest, AcceptedOrNoContent) {
  for (int status : {202, 204}) {
    fake::Reply reply;
    reply.status = status;
    reply.body = status == 202 ? "not read" : "";
    server.Script("DELETE", kPath, reply);
    ThingParams p = Params();
    auto r = api::Call(*client, kDeleteThing, p);
    ASSERT_TRUE(r) << r.error().Message();
    EXPECT_EQ(r->Accepted.has_value(), status == 202);
    EXPECT_EQ(r->NoContent.has_value(), status == 204);
  }
  EXPECT_EQ(Last().method, "DELETE");
}

TEST_F(EngineTest, TextPayloadIsKeptAsItCame) {
  server.Script("GET", kPath, fake::Reply::Json(200, "client\nremote 1.2.3.4 443\n"));
  ThingParams p = Params();
  auto r = api::Call(*client, kGetText, p);
  ASSERT_TRUE(r) << r.error().Message();
  EXPECT_EQ(r->Payload, "client\nremote 1.2.3.4 443\n");
}

TEST_F(EngineTest, BodyAndIfMatch) {
  server.Script("PATCH", kPath, fake::Reply::Json(200, R"({"id":"t1"})"));
  ThingParams p = Params();
  p.Body = Thing{.ID = std::nullopt, .Name = "new <name>"};
  p.IfMatch = "W/\"7\"";
  ASSERT_TRUE(api::Call(*client, kUpdateThing, p));
  auto req = Last();
  EXPECT_EQ(req.method, "PATCH");
  EXPECT_EQ(req.body, R"({"id":null,"name":"new \u003cname\u003e"})");
  EXPECT_EQ(req.Header("If-Match"), "W/\"7\"");
  EXPECT_EQ(req.Header("Content-Type"), "application/json");
}

std::vector<std::string> HeaderValues(const fake::LoggedRequest& r, const std::string& name) {
  std::vector<std::string> out{};
  for (const auto& [k, v] : r.headers)
    if (strcasecmp(k.c_str(), name.c_str()) == 0) out.push_back(v);
  return out;
}

TEST_F(EngineTest, StandardHeaders) {
  (void)Get(Params());
  auto req = Last();
  EXPECT_EQ(req.Header("Accept"), "application/json");
  EXPECT_EQ(req.Header("Content-Type"), "application/json");
  EXPECT_EQ(req.Header("User-Agent"), "strandel 0.8.5 / linux");  // the server trims the blank
  EXPECT_EQ(req.Header("Authorization"), "Bearer first");
  EXPECT_EQ(HeaderValues(req, "Accept-Language"), (std::vector<std::string>{"en-US", "en"}));
  EXPECT_EQ(req.Header("X-Account-Id"), "");
  EXPECT_EQ(req.Header("X-Original-Host"), "");
}

// HTTP parsers drop a trailing blank and empty values, so these are checked on the
// request as it is handed to the transport.
TEST_F(EngineTest, CompletedHeadersBeforeSending) {
  struct Case {
    std::string locale;
    std::vector<std::string> want;
  } cases[] = {{"en_US", {"en-US", "en"}}, {"zh_Hans", {"zh-Hans", "zh"}}, {"", {"", ""}}, {"d", {"d", ""}}};
  for (const auto& c : cases) {
    ctx.locale = c.locale;
    auto built = client->MakeRequest(sdk::rest::GetRequest("https://h/v1/x"));
    ASSERT_TRUE(built);
    EXPECT_EQ(sdk::http::HeaderValues(built->headers, "Accept-Language"), c.want) << c.locale;
    EXPECT_EQ(sdk::http::GetHeader(built->headers, "User-Agent"), "strandel 0.8.5 / linux ");
  }
  auto own = client->MakeRequest(sdk::rest::GetRequest("https://h/v1/x")
                                     .Set("Accept", "text/plain")
                                     .Set("Accept-Language", "fr")
                                     .Set("User-Agent", "me"));
  ASSERT_TRUE(own);
  EXPECT_EQ(sdk::http::HeaderValues(own->headers, "Accept"), std::vector<std::string>{"text/plain"});
  EXPECT_EQ(sdk::http::HeaderValues(own->headers, "Accept-Language"), std::vector<std::string>{"fr"});
  EXPECT_EQ(sdk::http::HeaderValues(own->headers, "User-Agent"), std::vector<std::string>{"me"});
}

TEST_F(EngineTest, AccountHeaderOnGetOnlyAndOriginalHostEverywhere) {
  api::SetImpersonatedAccountID("acct-9");
  setenv("CORVANECLOUD_QV_X_ORIGINAL_HOST", "front.example", 1);
  client->DefaultHeader["X-Original-Host"] = {"ignored"};
  client->DefaultHeader["X-Extra"] = {"one", "two"};
  (void)Get(Params());
  auto get = Last();
  ThingParams p = Params();
  (void)api::Call(*client, kDeleteThing, p);
  auto del = Last();
  api::SetImpersonatedAccountID("");
  EXPECT_EQ(get.Header("X-Account-Id"), "acct-9");
  EXPECT_EQ(del.Header("X-Account-Id"), "");
  EXPECT_EQ(HeaderValues(get, "X-Original-Host"), std::vector<std::string>{"front.example"});
  EXPECT_EQ(del.Header("X-Original-Host"), "front.example");
  EXPECT_EQ(HeaderValues(get, "X-Extra"), (std::vector<std::string>{"one", "two"}));
}

TEST_F(EngineTest, EmptyTokenAsksForRelogin) {
  ctx.SetToken("");
  auto r = Get(Params());
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Message(), "\nYour login state has expired. Use 'corvanecloud' to relogin and try again.\n");
  EXPECT_TRUE(server.Requests().empty());
}

TEST_F(EngineTest, RefreshAfter401ResendsOnceWithTheSameBody) {
  server.Script("PATCH", kPath, fake::Reply::Json(401, R"({"errors":[]})"));
  server.Script("PATCH", kPath, fake::Reply::Json(200, R"({"id":"t1"})"));
  ThingParams p = Params();
  p.Body = Thing{.ID = "t1", .Name = "x"};
  auto r = api::Call(*client, kUpdateThing, p);
  ASSERT_TRUE(r) << r.error().Message();
  auto reqs = server.Requests();
  ASSERT_EQ(reqs.size(), 2u);
  EXPECT_EQ(ctx.refreshes, 1);
  EXPECT_EQ(reqs[0].Header("Authorization"), "Bearer first");
  EXPECT_EQ(reqs[1].Header("Authorization"), "Bearer refreshed-1");
  EXPECT_EQ(reqs[1].body, reqs[0].body);
  EXPECT_EQ(reqs[1].body, R"({"id":"t1","name":"x"})");
}

TEST_F(EngineTest, SecondUnauthorizedIsReadAsAnError) {
  server.Script("GET", kPath, fake::Reply::Json(401, kErrorReply), 2);
  auto r = Get(Params());
  ASSERT_FALSE(r);
  EXPECT_EQ(server.Requests().size(), 2u);
  EXPECT_EQ(ctx.refreshes, 1);
  EXPECT_TRUE(r.error().Message().starts_with("Response HTTP Status Code: 401\n"));
}

TEST_F(EngineTest, FailedRefreshTexts) {
  struct Case {
    Error error;
    std::string want;
  } cases[] = {
      {sdk::auth::InvalidTokenError("bad refresh token"),
       "\nYour login state has expired. Use 'corvanecloud' to relogin and try again.\n"},
      {Error("service down"),
       "\nAuthentication failed. Unable to refresh auth token: service down. Try again later.\n"},
  };
  for (const auto& c : cases) {
    ctx.SetToken("Bearer first");
    ctx.on_refresh = [&]() -> Result<std::string> { return Fail(c.error); };
    server.Script("GET", kPath, fake::Reply::Json(401, "{}"));
    auto r = Get(Params());
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().Message(), c.want);
  }
}

TEST_F(EngineTest, ConcurrentUnauthorizedRepliesCauseOneRefresh) {
  constexpr int kTasks = 4;
  std::mutex mu;
  std::condition_variable cv;
  int refused = 0;
  // The old token is refused until every task has been refused once, so that all of
  // them reach the refresh with the same token.
  server.Route("GET", "/v1/parents/:p/things/:t", [&](const fake::LoggedRequest& req) {
    if (req.Header("Authorization") == "Bearer first") {
      std::lock_guard lock(mu);
      refused++;
      cv.notify_all();
      return fake::Reply::Json(401, "{}");
    }
    return fake::Reply::Json(200, R"({"id":"t1"})");
  });
  ctx.on_refresh = [&]() -> Result<std::string> {
    std::unique_lock lock(mu);
    cv.wait_for(lock, std::chrono::seconds(5), [&] { return refused == kTasks; });
    ctx.SetToken("Bearer second");
    return std::string("Bearer second");
  };
  std::vector<std::thread> tasks{};
  std::atomic<int> ok{0};
  for (int i = 0; i < kTasks; i++)
    tasks.emplace_back([&] {
      if (Get(Params())) ok++;
    });
  for (auto& t : tasks) t.join();
  EXPECT_EQ(ok, kTasks);
  EXPECT_EQ(refused, kTasks);
  EXPECT_EQ(ctx.refreshes, 1);
  EXPECT_EQ(server.Requests().size(), 2u * kTasks);
}

// A caller refused after another one has refreshed the token sends again with the new
// token and refreshes nothing: here the token changes while the request is out.
TEST_F(EngineTest, LateUnauthorizedReplyResendsWithTheNewToken) {
  server.Route("GET", "/v1/parents/:p/things/:t", [&](const fake::LoggedRequest& req) {
    if (req.Header("Authorization") != "Bearer first") return fake::Reply::Json(200, R"({"id":"t1"})");
    ctx.SetToken("Bearer second");
    return fake::Reply::Json(401, "{}");
  });
  auto r = Get(Params());
  ASSERT_TRUE(r) << r.error().Message();
  EXPECT_EQ(ctx.refreshes, 0);
  auto reqs = server.Requests();
  ASSERT_EQ(reqs.size(), 2u);
  EXPECT_EQ(reqs[0].Header("Authorization"), "Bearer first");
  EXPECT_EQ(reqs[1].Header("Authorization"), "Bearer second");
}

// Tasks refused with the same token share one refresh, also when it fails: each
// task reads the token once to send and once when it comes to the refresh, so the
// refresh waits for all of those reads before it fails. The refreshing task itself
// must have read it twice; if not, the other tasks' second reads never come, and the
// refresh ends at once instead of waiting for them.
TEST_F(EngineTest, ConcurrentUnauthorizedRepliesShareAFailedRefresh) {
  constexpr int kTasks = 4;
  std::mutex mu;
  std::condition_variable cv;
  int reads = 0;
  thread_local int reads_here = 0;
  ctx.on_token_read = [&](int n) {
    reads_here++;
    std::lock_guard lock(mu);
    reads = n;
    cv.notify_all();
  };
  server.Route("GET", "/v1/parents/:p/things/:t",
               [](const fake::LoggedRequest&) { return fake::Reply::Json(401, "{}"); });
  bool read_before_refresh = false, all_came = false;
  ctx.on_refresh = [&]() -> Result<std::string> {
    read_before_refresh = reads_here == 2;
    if (read_before_refresh) {
      std::unique_lock lock(mu);
      all_came = cv.wait_for(lock, std::chrono::seconds(5), [&] { return reads == 2 * kTasks; });
    }
    return Fail(Error("service down"));
  };
  std::vector<std::string> texts(kTasks);
  std::vector<std::thread> tasks{};
  for (int i = 0; i < kTasks; i++)
    tasks.emplace_back([&, i] {
      auto r = Get(Params());
      texts[i] = r ? "ok" : r.error().Message();
    });
  for (auto& t : tasks) t.join();
  EXPECT_TRUE(read_before_refresh) << "the refreshing task did not read the token again before the refresh";
  EXPECT_TRUE(all_came) << "not every task came to the refresh";
  EXPECT_EQ(ctx.refreshes, 1);
  for (const std::string& text : texts)
    EXPECT_EQ(text, "\nAuthentication failed. Unable to refresh auth token: service down. Try again later.\n");
  EXPECT_EQ(server.Requests().size(), size_t{kTasks});
}

TEST_F(EngineTest, BeforeHookErrorEndsTheCall) {
  client->Before = [](sdk::rest::Request&) -> Result<void> { return Fail("stopped"); };
  auto r = Get(Params());
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Message(), "stopped");
  EXPECT_TRUE(server.Requests().empty());
}

TEST_F(EngineTest, ShortTimeOutAgainstADelayedReply) {
  sdk::http::Options o;
  o.timeout = std::chrono::milliseconds(200);
  client->HTTPClient = sdk::http::NewTransport(o);
  fake::Reply slow = fake::Reply::Json(200, "{}");
  slow.delay = std::chrono::seconds(3);
  server.Script("GET", kPath, slow);
  auto start = std::chrono::steady_clock::now();
  auto r = Get(Params());
  ASSERT_FALSE(r);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  const auto* t = r.error().As<sdk::http::TransportError>();
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(t->Timeout());
  server.Stop();  // ends the delayed reply at once
}

TEST_F(EngineTest, PlainHTTPOnlyToLoopback) {
  for (std::string base : {"http://api.example.com/v1", "http://10.0.0.1:8080/v1"}) {
    api::APIClient remote(ctx, nullptr, base);
    ThingParams p = Params();
    auto r = api::Call(remote, kGetThing, p);
    ASSERT_FALSE(r);
    EXPECT_NE(r.error().Message().find("Refusing to send the login token over plain HTTP"), std::string::npos);
  }
  api::APIClient local(ctx, nullptr, "http://localhost:" + std::to_string(server.Port()) + "/v1");
  ThingParams p = Params();
  server.Script("GET", kPath, fake::Reply::Json(200, "{}"));
  EXPECT_TRUE(api::Call(local, kGetThing, p));
}

TEST_F(EngineTest, DialFailureGivesTheProxyHint) {
  int port = server.Port();
  server.Stop();
  api::APIClient gone(ctx, nullptr, "http://127.0.0.1:" + std::to_string(port) + "/v1");
  ThingParams p = Params();
  auto r = api::Call(gone, kGetThing, p);
  ASSERT_FALSE(r);
  EXPECT_TRUE(r.error().Message().starts_with(
      "TIP: If you are behind a firewall and require an HTTP proxy, verify the https_proxy environment variable is "
      "correctly set. Else, check your network connection.\nGet \"http://127.0.0.1:"))
      << r.error().Message();
}

TEST(WrapNetworkErrors, Certificates) {
  using Kind = sdk::http::TransportError::Kind;
  struct Case {
    Kind kind;
    std::string want;
  } cases[] = {
      {Kind::kCertHostMismatch, "Received invalid SSL certificate from h:8443 - not valid for the requested host"},
      {Kind::kCertUnknownAuthority, "Received invalid SSL certificate from h:8443 - unknown authority"},
      {Kind::kCertInvalid, "Received invalid SSL certificate from h:8443"},
      {Kind::kOther, "Get \"https://h:8443/x\": boom"},
  };
  for (const auto& c : cases) {
    sdk::http::TransportError e;
    e.kind = c.kind;
    e.method = "GET";
    e.url = "https://h:8443/x";
    e.reason = "boom";
    EXPECT_EQ(api::WrapNetworkErrors("h:8443", Error(e)).Message(), c.want);
  }
  EXPECT_EQ(api::WrapNetworkErrors("h", Error("plain")).Message(), "plain");
}

TEST(Timeouts, FromEnvironmentAndContext) {
  struct Case {
    const char* env;  // nullptr: unset
    int64_t context;  // the host configuration's HTTPTimeout
    int64_t want_seconds;
  } request_cases[] = {
      {nullptr, 40, 40},
      {"abc", 40, 40},
      {"7", 40, 7},
      {"0", 40, 0},
      {"-5", 40, 0},
      // Nothing set: the default limit, not none.
      {nullptr, 0, 60},
      {nullptr, -3, 60},
      {"", 0, 60},
      {"9223372036", 0, 9223372036},
      {"-99999999999999999999", 40, 0},
  };
  for (const auto& c : request_cases) {
    if (c.env)
      setenv("CORVANECLOUD_HTTP_TIMEOUT", c.env, 1);
    else
      unsetenv("CORVANECLOUD_HTTP_TIMEOUT");
    auto o = api::TransportOptions(c.context);
    ASSERT_TRUE(o) << o.error().Message();
    EXPECT_EQ(o->timeout, std::chrono::seconds(c.want_seconds)) << (c.env ? c.env : "unset") << " " << c.context;
  }
  unsetenv("CORVANECLOUD_HTTP_TIMEOUT");
  struct Case handshake_cases[] = {{nullptr, 0, 30}, {"", 0, 30}, {"ten", 0, 30}, {"10", 0, 10}, {"10s", 0, 30}};
  for (const auto& c : handshake_cases) {
    if (c.env)
      setenv("CORVANECLOUD_QV_TLSHandshakeTimeout", c.env, 1);
    else
      unsetenv("CORVANECLOUD_QV_TLSHandshakeTimeout");
    auto o = api::TransportOptions(0);
    ASSERT_TRUE(o) << o.error().Message();
    EXPECT_EQ(o->tls_handshake_timeout, std::chrono::seconds(c.want_seconds)) << (c.env ? c.env : "unset");
  }
  unsetenv("CORVANECLOUD_QV_TLSHandshakeTimeout");
}

// A number of seconds the clock cannot count would wrap round to a short limit: it is an
// error that names the setting it came from.
TEST(Timeouts, OutOfRangeIsAnError) {
  struct Case {
    const char* variable;  // nullptr: none set
    const char* value;
    int64_t context;
    const char* want;
  } cases[] = {
      {"CORVANECLOUD_HTTP_TIMEOUT", "18446744073709552", 0, "CORVANECLOUD_HTTP_TIMEOUT=18446744073709552"},
      {"CORVANECLOUD_HTTP_TIMEOUT", "9223372037", 0, "CORVANECLOUD_HTTP_TIMEOUT=9223372037"},
      {"VELMORA_HTTP_TIMEOUT", "99999999999999999999", 0, "VELMORA_HTTP_TIMEOUT=99999999999999999999"},
      {"CORVANECLOUD_QV_TLSHandshakeTimeout", "+18446744073709552", 0,
       "CORVANECLOUD_QV_TLSHandshakeTimeout=+18446744073709552"},
      {nullptr, nullptr, 18446744073709552, "HTTPTimeout=18446744073709552"},
  };
  for (const auto& c : cases) {
    if (c.variable) setenv(c.variable, c.value, 1);
    auto o = api::TransportOptions(c.context);
    if (c.variable) unsetenv(c.variable);
    ASSERT_FALSE(o) << c.want;
    EXPECT_EQ(o.error().Message(),
              std::string("The time-out ") + c.want + " is out of range: it counts whole seconds, at most 9223372036.");
    if (c.variable) setenv(c.variable, c.value, 1);
    auto refused = api::NewTransport(c.context)->RoundTrip({});
    if (c.variable) unsetenv(c.variable);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().Message(), o.error().Message());
  }
}

TEST(WrapNetworkErrors, TimeOutsNameTheHostAndTheLimit) {
  sdk::http::TransportError e;
  e.kind = sdk::http::TransportError::Kind::kTimeout;
  e.url = "https://h:8443/x";
  e.reason = "context deadline exceeded (Client.Timeout exceeded while awaiting headers)";
  e.limit = std::chrono::seconds(3);
  EXPECT_EQ(api::WrapNetworkErrors("h:8443", Error(e)).Message(),
            "No reply from h:8443 within 3s.\nGet \"https://h:8443/x\": context deadline exceeded (Client.Timeout "
            "exceeded while awaiting headers)");
  e.limit = std::chrono::milliseconds(1500);
  EXPECT_TRUE(
      api::WrapNetworkErrors("h:8443", Error(e)).Message().starts_with("No reply from h:8443 within 1500ms.\n"));
}

}  // namespace
}  // namespace qv
