/*
 * These tests cover the platform-service clients against the fake services that ServicesTest runs
 * on a loopback server. They check endpoint lookup, URL building and error text, token use with
 * one refresh after a 401, the paging guards, and the resource group, catalog, search, tagging and
 * content-management calls. Most fixture tests seed the fake through services or queue single
 * replies with server.Script, call a client function, then inspect both the result and the
 * requests the server logged. A scripted reply answers the next matching request, so the calls
 * must come in the order the replies were queued. The plain tests call pure helpers and need no
 * server.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "api/client/paging.hpp"
#include "api/services/catalog.hpp"
#include "api/services/content.hpp"
#include "api/services/resource_groups.hpp"
#include "api/services/search.hpp"
#include "plugin/cli/cli.hpp"
#include "sdk/auth/auth.hpp"
#include "unit/shared/services_fixture.hpp"

namespace qv::api::services {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;
using testing::ServicesTest;

// ---- Endpoints, paths, errors, settings ----

TEST_F(ServicesTest, EndpointLocatorOverridesAndTable) {
  // With the endpoint variables gone, every lookup falls back to context.endpoints.
  for (const char* v : testing::kEndpointVariables) unsetenv(v);
  // Only three services are listed. The results show the resource manager falling back to the
  // resource controller URL, and the search endpoint coming from global-search. Content management
  // is derived from the catalog URL by putting "cm." before the host, keeping port and path.
  context.endpoints = {{"resource-controller", "https://rc.example"},
                       {"global-catalog", "https://catalog.example:8443/base"},
                       {"global-search", "https://search.example"}};
  auto loc = NewEndpointLocator(context);
  EXPECT_EQ(loc->ResourceManagerEndpoint(), "https://rc.example");
  EXPECT_EQ(loc->ResourceControllerEndpoint(), "https://rc.example");
  EXPECT_EQ(loc->GlobalCatalogEndpoint(), "https://catalog.example:8443/base");
  EXPECT_EQ(loc->WisketEndpoint(), "https://search.example");
  EXPECT_EQ(loc->ContentManagementEndpoint(), "https://cm.catalog.example:8443/base");

  // The variables are set after the locator exists and still win, so the environment is read on
  // each call. RESOURCE_MANAGER_ENDPOINT leaves the resource controller URL alone.
  setenv("CONTENT_MANAGEMENT_ENDPOINT", "https://content.example", 1);
  setenv("RESOURCE_MANAGER_ENDPOINT", "https://rm.example", 1);
  EXPECT_EQ(loc->ContentManagementEndpoint(), "https://content.example");
  EXPECT_EQ(loc->ResourceManagerEndpoint(), "https://rm.example");
  EXPECT_EQ(loc->ResourceControllerEndpoint(), "https://rc.example");

  context.endpoints.clear();  // a failed lookup gives an empty URL
  // The locator sees the cleared map, so the context's table is also read on each call.
  EXPECT_EQ(loc->WisketEndpoint(), "");
}

// URL joins a path onto the base with one slash, collapses repeated slashes, resolves . and .. and
// never climbs above the root. For example, "//a/./b/../c" becomes /a/c and "/../.." becomes /. A
// full http or https URL is returned unchanged, double slash included.
TEST(PlatformClient, URLOfAPath) {
  APIClient c(
      sdk::rest::Client(), nullptr, [] { return std::string("https://svc.example"); }, GetApiError);
  struct Case {
    std::string path, want;
  } cases[] = {
      {"api/v1", "https://svc.example/api/v1"},
      {"/api/v1/", "https://svc.example/api/v1"},
      {"", "https://svc.example/"},
      {"//a/./b/../c", "https://svc.example/a/c"},
      {"/../..", "https://svc.example/"},
      {"https://other.example/x//y", "https://other.example/x//y"},
      {"http://127.0.0.1/z", "http://127.0.0.1/z"},
  };
  for (const auto& c2 : cases) EXPECT_EQ(c.URL(c2.path), c2.want) << c2.path;
}

// Text is "<status> <message>" when the body is JSON with a non-empty message. Otherwise it is the
// raw body, including an empty one. In either case, bytes that are not valid UTF-8 become the
// U+FFFD sequence EF BF BD.
TEST(PlatformClient, ErrorOfAFailedReply) {
  struct Case {
    int status;
    std::string body, message;
  } cases[] = {
      {404, R"({"message":"not here"})", "404 not here"},
      {500, "<html>oops</html>", "<html>oops</html>"},
      {400, R"({"message":""})", R"({"message":""})"},
      {502, "", ""},
      // Shown as text whichever way it is read: bytes that are no UTF-8 as U+FFFD.
      {500, "<html>\xFFoops\xC0</html>", "<html>\xEF\xBF\xBDoops\xEF\xBF\xBD</html>"},
      {400, "{\"errors\":[{\"message\":\"st\xFF\"}]}", "{\"errors\":[{\"message\":\"st\xEF\xBF\xBD\"}]}"},
  };
  for (const auto& c : cases) {
    Error e = GetApiError(c.status, c.body);
    const auto* se = e.As<ServerError>();
    ASSERT_NE(se, nullptr);
    EXPECT_EQ(se->StatusCode, c.status);
    EXPECT_EQ(se->Text, c.message);
  }
  // Message() wraps Text in a fixed sentence with the status code and a final period.
  EXPECT_EQ(GetApiError(404, R"({"message":"x"})").Message(),
            "Error response from server. Status code: 404; description: 404 x.");
  // The server's text stays on its line; its odd strings read as U+FFFD.
  EXPECT_EQ(GetApiError(500, "{\"message\":\"a\\nFAILED \xFF\"}").Message(),
            "Error response from server. Status code: 500; description: 500 a\\x0aFAILED \xEF\xBF\xBD.");
}

TEST(PlatformClient, PathSegmentsAndQueryValues) {
  // A slash and a space are percent-encoded, so the value stays one segment. Empty, . and .. are
  // rejected outright.
  EXPECT_EQ(*PathSegment("a/b c"), "a%2Fb%20c");
  for (std::string bad : {"", ".", ".."}) EXPECT_FALSE(PathSegment(bad)) << bad;
  // Each backslash is doubled and each double quote gets a backslash before it, so the value can
  // sit inside quotes in a search query.
  EXPECT_EQ(QuoteQueryValue(R"(crn:"x\" OR *)"), R"(crn:\"x\\\" OR *)");
}

TEST(PlatformClient, AcceptLanguages) {
  // A locale gives its tag with a hyphen, its bare language and the English fallbacks, and en_US
  // gives no duplicates. Order is not checked.
  EXPECT_THAT(AcceptLangs("de_DE"), ::testing::UnorderedElementsAre("de-DE", "de", "en-US", "en"));
  EXPECT_THAT(AcceptLangs("en_US"), ::testing::UnorderedElementsAre("en-US", "en"));
}

// Unset or non-numeric values fall back to 60 seconds for the request and 30 for the TLS
// handshake. A value of -5 gives 0, and an empty TLS value gives 30. Both variables are reread on
// each pass.
TEST_F(ServicesTest, HTTPTimeOuts) {
  struct Case {
    const char* http_env;  // nullptr: unset
    const char* tls_env;
    int want_timeout, want_tls;
  } cases[] = {
      {nullptr, nullptr, 60, 30},
      {"12", "10", 12, 10},
      {"soon", "abc", 60, 30},
      {"-5", "", 0, 30},
  };
  for (const auto& c : cases) {
    c.http_env ? setenv("CORVANECLOUD_HTTP_TIMEOUT", c.http_env, 1) : unsetenv("CORVANECLOUD_HTTP_TIMEOUT");
    c.tls_env ? setenv("CORVANECLOUD_QV_TLSHandshakeTimeout", c.tls_env, 1)
              : unsetenv("CORVANECLOUD_QV_TLSHandshakeTimeout");
    auto o = api::TransportOptions(GetCoreConfig()->HTTPTimeout()).value();
    EXPECT_EQ(o.timeout, std::chrono::seconds(c.want_timeout)) << (c.http_env ? c.http_env : "unset");
    EXPECT_EQ(o.tls_handshake_timeout, std::chrono::seconds(c.want_tls)) << (c.tls_env ? c.tls_env : "unset");
  }
  // Cleared afterwards so later tests see the defaults.
  unsetenv("CORVANECLOUD_HTTP_TIMEOUT");
  unsetenv("CORVANECLOUD_QV_TLSHandshakeTimeout");
}

// ---- Sending: token, refresh, safety ----

TEST_F(ServicesTest, RefreshOnceAfter401) {
  // One scripted 401 answers the first request, and the retry then reaches the fake's seeded
  // group.
  services.AddResourceGroup({{"id", "g1"}, {"name", "one"}});
  server.Script("GET", "/v2/resource_groups", fake::Reply::Json(401, R"({"message":"expired"})"));
  auto groups = GetAllResourceGroups(context);
  ASSERT_TRUE(groups) << groups.error().Message();
  EXPECT_EQ(groups->size(), 1u);
  EXPECT_EQ(context.refreshes, 1);
  auto sent = server.RequestsTo("GET", "/v2/resource_groups");
  // Exactly two requests: the first carries the initial token, the retry the token from the single
  // refresh.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].Header("Authorization"), "Bearer first");
  EXPECT_EQ(sent[1].Header("Authorization"), "Bearer refreshed-1");
}

TEST_F(ServicesTest, SecondUnauthorizedReplyIsAServerError) {
  // The trailing 2 queues the 401 twice, so the retry fails too. It is returned as a ServerError,
  // with no second refresh.
  server.Script("GET", "/v2/resource_groups", fake::Reply::Json(401, R"({"message":"no"})"), 2);
  auto groups = GetAllResourceGroups(context);
  ASSERT_FALSE(groups);
  const auto* se = groups.error().As<ServerError>();
  ASSERT_NE(se, nullptr);
  EXPECT_EQ(se->StatusCode, 401);
  EXPECT_EQ(context.refreshes, 1);
  EXPECT_EQ(server.RequestsTo("GET", "/v2/resource_groups").size(), 2u);
}

TEST_F(ServicesTest, FailedRefresh) {
  struct Case {
    Error refresh_error;
    std::string want;
  } cases[] = {
      {sdk::auth::InvalidTokenError("bad"), "Your login state has expired. Use '"},
      {sdk::auth::RefreshTokenExpiryError("old"), "Your login state has expired. Use '"},
      {Error("service down"),
       "\nAuthentication failed. Unable to refresh auth token: service down. Try again later.\n"},
  };
  for (const auto& c : cases) {
    // c is captured by reference, and the cases array outlives every call made in this loop.
    context.on_refresh = [&c]() -> Result<std::string> { return Fail(c.refresh_error); };
    // A fresh 401 is scripted on each pass, since each pass's first request uses one up.
    // InvalidTokenError and RefreshTokenExpiryError both map to the expired-login advice. Any
    // other refresh error is wrapped in the authentication-failed text.
    server.Script("GET", "/v2/resource_groups", fake::Reply::Json(401, "{}"));
    auto groups = GetAllResourceGroups(context);
    ASSERT_FALSE(groups);
    EXPECT_THAT(groups.error().Message(), HasSubstr(c.want));
  }
}

TEST_F(ServicesTest, NoTokenOverPlainHTTPToOtherHosts) {
  // A plain-HTTP endpoint on a host other than the loopback is refused before sending, and the
  // error names the host.
  setenv("RESOURCE_MANAGER_ENDPOINT", "http://rm.example.invalid", 1);
  auto groups = GetAllResourceGroups(context);
  ASSERT_FALSE(groups);
  EXPECT_THAT(groups.error().Message(), HasSubstr("plain HTTP to 'rm.example.invalid'"));
  EXPECT_TRUE(server.Requests().empty());
}

TEST_F(ServicesTest, NoContextSendsNoToken) {
  // Only the global context is cleared; the test's context is still passed to the call, yet
  // refreshes stays 0.
  plugin::core::SetGlobalPluginContext(nullptr);
  auto groups = GetAllResourceGroups(context);
  ASSERT_FALSE(groups);  // the fake refuses, and the 401 is not retried
  EXPECT_EQ(groups.error().As<ServerError>()->StatusCode, 401);
  EXPECT_EQ(context.refreshes, 0);
}

// ---- Paging ----

TEST_F(ServicesTest, PagingRules) {
  // base builds an absolute next_url equal to the first page's own URL, for the repeated-link
  // case.
  const std::string base = server.BaseUrl();
  // next_url is preferred over next, and a relative one is resolved on the service's host. A link
  // to another host or scheme, including https on the same address, stops the walk after one
  // request. A link back to a page already fetched fails with "twice". A page without resources,
  // or with an id of the wrong type, fails to parse.
  struct Case {
    std::string name;
    json first_page;
    std::string want_error;  // "" for success
    size_t want_requests;
    std::vector<std::string> want_ids;
  } cases[] = {
      {"next_url wins over next",
       {{"resources", {{{"id", "a"}}}}, {"next_url", "/v2/resource_groups?start=0"}, {"next", "/elsewhere"}},
       "",
       2,
       {"a", "g1"}},
      {"foreign host",
       {{"resources", {{{"id", "a"}}}}, {"next_url", "http://127.0.0.2:1/v2/resource_groups?start=2"}},
       "is not on the service's host",
       1,
       {}},
      {"foreign scheme",
       {{"resources", {{{"id", "a"}}}}, {"next_url", "https://127.0.0.1/v2/resource_groups?start=2"}},
       "is not on the service's host",
       1,
       {}},
      {"repeated link", {{"resources", {{{"id", "a"}}}}, {"next_url", base + "/v2/resource_groups"}}, "twice", 1, {}},
      {"no resources", {{"next_url", ""}}, "Error parsing JSON: ", 1, {}},
      {"items of the wrong kind", {{"resources", {{{"id", 5}}}}}, "Error parsing JSON: ", 1, {}},
  };
  // g1 is what the fake serves for the follow-up request in the first case, giving the ids a then
  // g1.
  services.AddResourceGroup({{"id", "g1"}});
  for (const auto& c : cases) {
    // Request counts are per case, so the log is cleared on each pass.
    server.ClearRequests();
    // The script answers only the first request of the case.
    server.Script("GET", "/v2/resource_groups", PageReply(c.first_page));
    auto r = NewResourceGroupRepository(
                 NewResourceManagerClient(GetCoreConfig(), context, NewServiceRESTClient(*GetCoreConfig())))
                 ->List(nullptr);
    EXPECT_EQ(server.Requests().size(), c.want_requests) << c.name;
    if (c.want_error.empty()) {
      ASSERT_TRUE(r) << c.name << ": " << r.error().Message();
      std::vector<std::string> ids;
      for (const auto& g : *r) ids.push_back(g.ID);
      EXPECT_EQ(ids, c.want_ids) << c.name;
    } else {
      ASSERT_FALSE(r) << c.name;
      EXPECT_THAT(r.error().Message(), HasSubstr(c.want_error)) << c.name;
    }
  }
}

// A service whose every page links to a new one: the walk ends at the page limit.
TEST_F(ServicesTest, EverNewNextLinksStopAtThePageLimit) {
  std::atomic<int> served{0};
  // Each reply links to a start value not seen before, so the repeated-link check never fires and
  // only the page cap ends the walk.
  server.Route("GET", "/v2/resource_groups", [&](const fake::LoggedRequest&) {
    int n = ++served;
    return fake::Reply::Json(
        200, json{{"resources", json::array()}, {"next_url", "/v2/resource_groups?start=" + std::to_string(n)}}.dump());
  });
  APIClient c = NewResourceManagerClient(GetCoreConfig(), context, NewServiceRESTClient(*GetCoreConfig()));
  // The cap defaults to api::kMaxPages. At 7, the walk fails after the seventh page and never asks
  // for an eighth.
  EXPECT_EQ(c.MaxPages, api::kMaxPages);
  c.MaxPages = 7;
  auto r = c.GetPaginated<ResourceGroup>("/v2/resource_groups", [](const ResourceGroup&) { return true; });
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Message(), "The listing has more than 7 pages; it stopped there.");
  EXPECT_EQ(served, 7);
}

// The callback returns false on the first item, so the walk stops at once, with success and
// without fetching more pages.
TEST_F(ServicesTest, CallbackStopsTheWalk) {
  for (int i = 0; i < 5; ++i) services.AddResourceGroup({{"id", "g" + std::to_string(i)}});
  APIClient c = NewResourceManagerClient(GetCoreConfig(), context, NewServiceRESTClient(*GetCoreConfig()));
  int seen = 0;
  auto r = c.GetPaginated<ResourceGroup>("/v2/resource_groups", [&seen](const ResourceGroup&) {
    ++seen;
    return false;
  });
  EXPECT_TRUE(r);
  EXPECT_EQ(seen, 1);
  EXPECT_EQ(server.Requests().size(), 1u);
}

// ---- Resource groups ----

TEST_F(ServicesTest, ResourceGroupsAllPagesInOrder) {
  // Only g0 is the default group.
  for (int i = 0; i < 5; ++i)
    services.AddResourceGroup(
        {{"id", "g" + std::to_string(i)}, {"name", "n" + std::to_string(i)}, {"default", i == 0}});
  auto groups = GetAllResourceGroups(context);
  ASSERT_TRUE(groups) << groups.error().Message();
  ASSERT_EQ(groups->size(), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ((*groups)[i].ID, "g" + std::to_string(i));
  EXPECT_TRUE((*groups)[0].Default);
  // Five groups take three requests, so the fake pages them and the client keeps their order
  // across pages.
  EXPECT_EQ(server.Requests().size(), 3u);
  EXPECT_EQ(server.Requests()[0].query, "");  // no parameters at all
}

// A service's odd string reads as U+FFFD and hides no other record, as in a regional
// reply; a reply that is no JSON says so, without the bytes the parser stopped at.
TEST_F(ServicesTest, OddStringsInRepliesHideNothing) {
  // The UTF-8 bytes of U+FFFD.
  const std::string fffd = "\xEF\xBF\xBD";
  server.Script("GET", "/v2/resource_groups",
                fake::Reply::Json(200,
                                  "{\"resources\":[{\"id\":\"g1\",\"name\":\"Default\"},"
                                  R"({"id":"g2","name":"st\ud83dging"},)"
                                  "{\"id\":\"g3\",\"name\":\"x\xFFy\"}]}"));
  auto groups = GetAllResourceGroups(context);
  ASSERT_TRUE(groups) << groups.error().Message();
  std::vector<std::string> names;
  for (const auto& g : *groups) names.push_back(g.Name);
  EXPECT_EQ(names, (std::vector<std::string>{"Default", "st" + fffd + "ging", "x" + fffd + "y"}));

  // The same rule holds for tags in a search reply.
  server.Script("POST", "/v2/resources/search",
                fake::Reply::Json(200, "{\"items\":[{\"crn\":\"crn:v1:vol-1\",\"tags\":[\"env:\xFF\",\"team:a\"]}]}"));
  auto tags = GetTagsByCRN("crn:v1:vol-1", context);
  ASSERT_TRUE(tags) << tags.error().Message();
  EXPECT_THAT(*tags, ::testing::ElementsAre("env:" + fffd, "team:a"));

  // A bad byte outside any string fails the whole page, with a fixed message that does not echo
  // the bytes.
  server.Script("GET", "/v2/resource_groups", fake::Reply::Json(200, "{\"resources\":[\xFF]}"));
  auto page = GetAllResourceGroups(context);
  ASSERT_FALSE(page);
  EXPECT_EQ(page.error().Message(), "Error parsing JSON: the page is not JSON");

  // A single Get reports a different text, naming the host and port it asked.
  server.Script("GET", "/v2/resource_groups/g1", fake::Reply::Json(200, "{\"id\":\xFF}"));
  auto one = NewResourceGroupRepository(
                 NewResourceManagerClient(GetCoreConfig(), context, NewServiceRESTClient(*GetCoreConfig())))
                 ->Get("g1");
  ASSERT_FALSE(one);
  EXPECT_EQ(one.error().Message(), "the reply from 127.0.0.1:" + std::to_string(server.Port()) + " is not JSON");
}

// Names match exactly, case included, and a name held by two groups fails. Groups of another
// account are left out through the account_id sent in the query.
TEST_F(ServicesTest, SingleResourceGroupByExactName) {
  services.AddResourceGroup({{"id", "g1"}, {"name", "Dev"}, {"account_id", "acct-1"}});
  services.AddResourceGroup({{"id", "g2"}, {"name", "dev"}, {"account_id", "acct-1"}});
  services.AddResourceGroup({{"id", "g3"}, {"name", "twin"}, {"account_id", "acct-1"}});
  services.AddResourceGroup({{"id", "g4"}, {"name", "twin"}, {"account_id", "acct-1"}});
  services.AddResourceGroup({{"id", "g5"}, {"name", "other"}, {"account_id", "acct-2"}});
  struct Case {
    std::string name, want_id, want_error;
  } cases[] = {
      {"Dev", "g1", ""},
      {"dev", "g2", ""},
      {"DEV", "", "No resource group found"},
      {"twin", "", "Multiple resource groups found"},
      {"other", "", "No resource group found"},  // another account's
  };
  for (const auto& c : cases) {
    auto g = GetSingleResourceGroupByName(c.name, "acct-1", context);
    if (c.want_error.empty()) {
      ASSERT_TRUE(g) << c.name;
      EXPECT_EQ(g->ID, c.want_id);
    } else {
      ASSERT_FALSE(g) << c.name;
      EXPECT_EQ(g.error().Message(), c.want_error);
    }
  }
  EXPECT_EQ(server.Requests()[0].QueryParam("account_id"), "acct-1");
}

TEST(ResourceGroupQuery, Parameters) {
  // An empty query gives an empty string, not a lone ?.
  EXPECT_EQ(ResourceGroupQuery{}.MakeRequest(), "");
  // The space is encoded as +. Default is sent only when true, so false gives the same empty
  // string as no fields at all.
  EXPECT_EQ(
      (ResourceGroupQuery{.AccountID = "a b", .Default = true, .ResourceID = "r", .ResourceOrigin = "o"}).MakeRequest(),
      "?account_id=a+b&default=true&resource_id=r&resource_origin=o");
  EXPECT_EQ(ResourceGroupQuery{.Default = false}.MakeRequest(), "");
}

TEST_F(ServicesTest, ResourceGroupIDsAreOneSegment) {
  auto repo = NewResourceGroupRepository(
      NewResourceManagerClient(GetCoreConfig(), context, NewServiceRESTClient(*GetCoreConfig())));
  // The slash in the id is sent as %2F, so a/../b stays one segment instead of being resolved as
  // path steps.
  server.Script("GET", "/v2/resource_groups/a%2F..%2Fb", fake::Reply::Json(200, R"({"id":"x"})"));
  auto got = repo->Get("a/../b");
  ASSERT_TRUE(got) << got.error().Message();
  EXPECT_EQ(server.Requests().at(0).path, "/v2/resource_groups/a%2F..%2Fb");
  // Delete of .. and Update of an empty id fail before sending, so only the Get reached the
  // server.
  EXPECT_FALSE(repo->Delete(".."));
  EXPECT_FALSE(repo->Update("", {}));
  EXPECT_EQ(server.Requests().size(), 1u);
}

// ---- Global catalog ----

TEST_F(ServicesTest, CatalogFigures) {
  // The figures sit under other.profile.default_config. The frequency key is spelled freqency
  // here, as the client reads it.
  services.AddCatalogEntry(
      {{"id", "p1"},
       {"name", "bx2-2x8"},
       {"kind", "instance.profile"},
       {"metadata",
        {{"other",
          {{"profile", {{"default_config", {{"bandwidth", 4000}, {"cpu", 2}, {"ram", 8}, {"freqency", 2600}}}}}}}}}});
  services.AddCatalogEntry({{"id", "p2"},
                            {"name", "cx2-2x4"},
                            {"kind", "instance.profile"},
                            {"metadata", {{"other", {{"profile", {{"default_config", {{"frequency", 3000}}}}}}}}}});
  // p3 has no metadata but is still returned, with zero figures. The service-kind entry below is
  // not returned.
  services.AddCatalogEntry({{"id", "p3"}, {"name", "bare"}, {"kind", "instance.profile"}});
  services.AddCatalogEntry({{"id", "x"}, {"name", "not-a-profile"}, {"kind", "service"}});

  auto all = GetCatalogInstanceProfiles(context);
  ASSERT_TRUE(all) << all.error().Message();
  ASSERT_EQ(all->size(), 3u);
  const auto& bx = all->at("bx2-2x8");
  EXPECT_EQ(bx.Bandwidth, 4000);
  EXPECT_EQ(bx.CPU, 2);
  EXPECT_EQ(bx.Memory, 8);
  EXPECT_EQ(bx.Frequency, 2600);
  EXPECT_EQ(all->at("cx2-2x4").Frequency, 0);  // "frequency" is not the service's key
  EXPECT_EQ(all->at("bare").CPU, 0);
  // The listing asks for 100 per page, filters by kind and asks for metadata.
  const auto first = server.Requests().at(0);
  EXPECT_EQ(first.QueryParam("_limit"), "100");
  EXPECT_EQ(first.QueryParam("q"), "kind:instance.profile");
  EXPECT_EQ(first.QueryParam("include"), "metadata");

  auto one = GetCatalogInstanceProfile(context, "bx2-2x8");
  ASSERT_TRUE(one);
  EXPECT_EQ(one->Frequency, 2600);
  EXPECT_EQ(server.Requests().back().QueryParam("include"), "metadata");

  // An unknown name comes back as the fake's 404, while .. is refused without being sent.
  auto missing = GetCatalogInstanceProfile(context, "nope");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().As<ServerError>()->StatusCode, 404);
  EXPECT_FALSE(GetCatalogInstanceProfile(context, ".."));
}

// ---- Search and tagging ----

json Items(int from, int to) {
  // Items from through to-1, each with crn "crn:<i>" and the tag t.
  json items = json::array();
  for (int i = from; i < to; ++i) items.push_back({{"crn", "crn:" + std::to_string(i)}, {"tags", {"t"}}});
  return items;
}

TEST_F(ServicesTest, SearchRequests) {
  // Two pages: the first says more data follows and gives a token.
  server.Script("POST", "/v2/resources/search",
                PageReply({{"items", Items(0, 3)}, {"more_data", true}, {"token", "tok-1"}}));
  server.Script("POST", "/v2/resources/search", PageReply({{"items", Items(3, 4)}, {"more_data", false}}));
  auto items =
      NewSearchRepository(NewWisketSearchClient(GetCoreConfig(), context, NewServiceRESTClient(*GetCoreConfig())))
          .Search("name:x");
  ASSERT_TRUE(items) << items.error().Message();
  EXPECT_EQ(items->size(), 4u);
  auto sent = server.Requests();
  ASSERT_EQ(sent.size(), 2u);
  // The first request has offset 0, and its body carries an empty token, 11 fields and the query.
  // The second request's offset of 3 is the count of items received so far, and it sends back
  // tok-1.
  EXPECT_EQ(sent[0].query, "offset=0");
  auto body0 = json::parse(sent[0].body);
  EXPECT_EQ(body0["token"], "");
  EXPECT_EQ(body0["fields"].size(), 11u);
  EXPECT_EQ(body0["query"], "name:x");
  EXPECT_EQ(sent[1].query, "offset=3");
  EXPECT_EQ(json::parse(sent[1].body)["token"], "tok-1");
}

TEST_F(ServicesTest, SearchLimits) {
  // In the first case, offset 7 and a total of 250 in pages of 100 give limits 100, 100 and 50 at
  // offsets 7, 107 and 207. A total below the page size caps the single request at 50. With no
  // total, each page asks for 20. Negative values send no limit and start at 0, and the offsets
  // then advance by 2 per page.
  struct Case {
    SearchOptions options;
    std::vector<std::string> want_limits;  // "" for none
    std::vector<std::string> want_offsets;
  } cases[] = {
      {{.Offset = 7, .TotalLimit = 250, .PageLimit = 100}, {"100", "100", "50"}, {"7", "107", "207"}},
      {{.TotalLimit = 50, .PageLimit = 100}, {"50"}, {"0"}},
      {{.PageLimit = 20}, {"20", "20", "20"}, {"0", "20", "40"}},
      {{.Offset = -3, .TotalLimit = -1, .PageLimit = -1}, {"", "", ""}, {"0", "2", "4"}},
  };
  // 300 items, so no case runs out before its third page.
  for (int i = 0; i < 300; ++i) services.AddSearchItem({{"crn", "c" + std::to_string(i)}});
  services.SetPageSize(2);
  for (const auto& c : cases) {
    server.ClearRequests();
    int pages = 0;
    auto repo =
        NewSearchRepository(NewWisketSearchClient(GetCoreConfig(), context, NewServiceRESTClient(*GetCoreConfig())));
    // The callback stops the walk after the third page it sees, so each case makes at most three
    // requests.
    auto r = repo.SearchWithOptions(
        "x", [&pages](std::vector<Item>&, bool) { return ++pages < 3; }, c.options);
    ASSERT_TRUE(r) << r.error().Message();
    std::vector<std::string> limits, offsets;
    for (const auto& req : server.Requests()) {
      limits.push_back(req.QueryParam("limit"));
      offsets.push_back(req.QueryParam("offset"));
    }
    EXPECT_EQ(limits, c.want_limits);
    EXPECT_EQ(offsets, c.want_offsets);
  }
}

// Either more_data false or an empty page ends the search after one request, even when a token is
// present.
TEST_F(ServicesTest, SearchEndsOnEmptyOrLastPage) {
  struct Case {
    json page;
  } cases[] = {
      {{{"items", Items(0, 2)}, {"more_data", false}, {"token", "t"}}},
      {{{"items", json::array()}, {"more_data", true}, {"token", "t"}}},
  };
  for (const auto& c : cases) {
    server.ClearRequests();
    server.Script("POST", "/v2/resources/search", PageReply(c.page));
    auto r =
        NewSearchRepository(NewWisketSearchClient(GetCoreConfig(), context, NewServiceRESTClient(*GetCoreConfig())))
            .Search("x");
    ASSERT_TRUE(r);
    EXPECT_EQ(server.Requests().size(), 1u);
  }
}

TEST_F(ServicesTest, SearchProviderSortAndFields) {
  auto repo =
      NewSearchRepository(NewWisketSearchClient(GetCoreConfig(), context, NewServiceRESTClient(*GetCoreConfig())));
  auto once = [&](SearchOptions o) {
    server.ClearRequests();
    // The callback returns false, so each search stops after its first page.
    return repo.SearchWithOptions(
        "x", [](std::vector<Item>&, bool) { return false; }, o);
  };
  // A blank provider is not sent: the query holds only offset=0.
  ASSERT_TRUE(once({.Provider = "  "}));
  EXPECT_EQ(server.Requests().at(0).query, "offset=0");
  // With these options, provider and sort are sent and the body has no fields list.
  ASSERT_TRUE(once({.SortOption = "region", .Provider = "lorq"}));
  EXPECT_EQ(server.Requests().at(0).QueryParam("provider"), "lorq");
  EXPECT_EQ(server.Requests().at(0).QueryParam("sort"), "region");
  EXPECT_TRUE(json::parse(server.Requests().at(0).body)["fields"].is_null());

  // Sort options are matched with their case, so Name fails, and it fails before any request.
  auto bad = once({.SortOption = "Name"});
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error().Message(),
            "Unrecognized sort option 'Name'. Valid options are 'name, type, family, region, crn'.");
  EXPECT_TRUE(server.Requests().empty());
}

TEST_F(ServicesTest, TagsByCRN) {
  services.AddSearchItem({{"crn", "crn:v1:vol-1"}, {"tags", {"env:prod", "team:a"}}});
  // An item whose CRN holds a quote and a backslash, and which has no tags.
  services.AddSearchItem({{"crn", R"(crn:"odd\)"}, {"tags", json::array()}});
  auto tags = GetTagsByCRN("crn:v1:vol-1", context);
  ASSERT_TRUE(tags) << tags.error().Message();
  EXPECT_THAT(*tags, ::testing::ElementsAre("env:prod", "team:a"));
  // The CRN is put in quotes in the query.
  EXPECT_EQ(json::parse(server.Requests().at(0).body)["query"], "crn:\"crn:v1:vol-1\"");

  auto odd = GetTagsByCRN(R"(crn:"odd\)", context);
  ASSERT_TRUE(odd) << odd.error().Message();
  // The quote and backslash are escaped inside those quotes, and an empty tag list is a success.
  EXPECT_EQ(json::parse(server.Requests().back().body)["query"], R"(crn:"crn:\"odd\\")");

  auto missing = GetTagsByCRN("crn:none", context);
  ASSERT_FALSE(missing);
  // An unmatched CRN is an error rather than an empty list.
  EXPECT_EQ(missing.error().Message(), "Can not find the resource with CRN crn:none");
}

// ---- Content management ----

CMObject Obj(std::string crn, std::string state, std::string id) {
  // Builds an object with only the id, service CRN and current state set.
  CMObject o;
  o.ID = std::move(id);
  o.Data.ServiceCRN = std::move(crn);
  o.State.Current = std::move(state);
  return o;
}

// KeepBestPublished keeps one object per service CRN. public-published beats account- and
// shared-published, corvane-published beats shared-published, and the later of two equal ranks
// wins. A ranked state beats an unranked one, an empty state gives way to another state, and among
// other states the first stays. Objects with no service CRN are dropped.
TEST(ContentManagement, StatePrecedence) {
  struct Case {
    std::string name;
    std::vector<CMObject> objects;
    std::string want_id;  // of the one kept object; "" for none
  } cases[] = {
      {"best rank wins",
       {Obj("s", "account-published", "1"), Obj("s", "public-published", "2"), Obj("s", "shared-published", "3")},
       "2"},
      {"later of equal rank", {Obj("s", "shared-published", "1"), Obj("s", "shared-published", "2")}, "2"},
      {"first of other states", {Obj("s", "draft", "1"), Obj("s", "retired", "2")}, "1"},
      {"other state after empty", {Obj("s", "", "1"), Obj("s", "draft", "2")}, "2"},
      {"ranked after other", {Obj("s", "draft", "1"), Obj("s", "account-published", "2")}, "2"},
      {"corvane over shared", {Obj("s", "corvane-published", "1"), Obj("s", "shared-published", "2")}, "1"},
      {"no service CRN", {Obj("", "public-published", "1")}, ""},
  };
  for (const auto& c : cases) {
    auto kept = KeepBestPublished(c.objects);
    if (c.want_id.empty()) {
      EXPECT_TRUE(kept.empty()) << c.name;
    } else {
      ASSERT_EQ(kept.size(), 1u) << c.name;
      EXPECT_EQ(kept[0].ID, c.want_id) << c.name;
    }
  }
  // Different CRNs are kept apart, even when both states are empty.
  EXPECT_EQ(KeepBestPublished({Obj("a", "", "1"), Obj("b", "", "2")}).size(), 2u);
}

// Objects 1 and 3 share crn:a, and 3's public-published state beats 1's shared-published. Object 2
// has no state but is alone for crn:b, and object 4 is in another region.
TEST_F(ServicesTest, VPEServiceObjects) {
  services.AddCMObject({{"id", "1"},
                        {"parent_id", "us-south"},
                        {"name", "svc"},
                        {"data", {{"service_crn", "crn:a"}}},
                        {"state", {{"current", "shared-published"}}}});
  services.AddCMObject({{"id", "2"}, {"parent_id", "us-south"}, {"data", {{"service_crn", "crn:b"}}}});
  services.AddCMObject({{"id", "3"},
                        {"parent_id", "us-south"},
                        {"data", {{"service_crn", "crn:a"}}},
                        {"state", {{"current", "public-published"}}}});
  services.AddCMObject({{"id", "4"}, {"parent_id", "eu-de"}, {"data", {{"service_crn", "crn:c"}}}});
  auto objects = ListVPEServiceObjects("us-south", context);
  ASSERT_TRUE(objects) << objects.error().Message();
  std::map<std::string, std::string> by_crn;
  for (const auto& o : *objects) by_crn[o.Data.ServiceCRN] = o.ID;
  EXPECT_EQ(by_crn, (std::map<std::string, std::string>{{"crn:a", "3"}, {"crn:b", "2"}}));
  // Everything arrives in one request, with limit 100, the vpe query for the region, digest off
  // and no offset on the first request.
  EXPECT_EQ(server.Requests().size(), 1u);
  const auto first = server.Requests().at(0);
  EXPECT_EQ(first.QueryParam("limit"), "100");
  EXPECT_EQ(first.QueryParam("query"), "kind:vpe AND svc AND parent_id:us-south");
  EXPECT_EQ(first.QueryParam("digest"), "false");
  EXPECT_EQ(first.QueryParam("offset"), "");

  // A region with no objects gives an empty list, not an error.
  auto none = ListVPEServiceObjects("ap-north", context);
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->empty());
}

// The decoder fills Name from either the lower-case or the upper-case key.
TEST(ContentManagement, NameKeyInEitherCase) {
  CMObject o;
  ASSERT_TRUE(api::DecodeJSON(R"({"name":"lower"})", o));
  EXPECT_EQ(o.Name, "lower");
  ASSERT_TRUE(api::DecodeJSON(R"({"Name":"upper"})", o));
  EXPECT_EQ(o.Name, "upper");
}

}  // namespace
}  // namespace qv::api::services
