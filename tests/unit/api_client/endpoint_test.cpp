// The regional endpoint and base URL, and the start token of a next-page link.
#include "api/client/endpoint.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "api/client/paging.hpp"
#include "api/records/shared.hpp"
#include "plugin/generation/generation.hpp"
#include "unit/shared/services_fixture.hpp"

namespace qv::api {
namespace {

using ::testing::HasSubstr;
using testing::ServicesContext;

class Env {
 public:
  Env(const char* api, const char* ng) {
    Set("CORVANECLOUD_QV_API_ENDPOINT", api);
    Set("CORVANECLOUD_QV_NG_API_ENDPOINT", ng);
  }
  ~Env() {
    unsetenv("CORVANECLOUD_QV_API_ENDPOINT");
    unsetenv("CORVANECLOUD_QV_NG_API_ENDPOINT");
  }

 private:
  static void Set(const char* name, const char* value) { value ? setenv(name, value, 1) : unsetenv(name); }
};

TEST(RegionEndpoint, Rules) {
  struct Case {
    const char* api;
    const char* ng;
    std::string cloud;
    bool priv;
    std::string region;
    int generation;
    std::string want;  // the endpoint, or part of the error text
    bool ok = true;
  } cases[] = {
      {nullptr, nullptr, "velmora", false, "us-south", 2, "https://us-south.iaas.corvanecloud.com"},
      {nullptr, nullptr, "velmora", true, "us-south", 2, "https://us-south.private.iaas.corvanecloud.com"},
      {nullptr, nullptr, "staging", false, "eu-de", 2, "https://eu-de.iaas.test.corvanecloud.com"},
      {nullptr, nullptr, "staging", false, "na-south", 2, "https://na-south-stage.iaas.test.corvanecloud.com"},
      {nullptr, nullptr, "staging", false, "eu-de", 1, "https://na-south-stage.iaas.test.corvanecloud.com"},
      {nullptr, nullptr, "staging", true, "eu-de", 1, "https://na-south-stage.private.iaas.test.corvanecloud.com"},
      {nullptr, nullptr, "staging", true, "eu-de", 2, "https://eu-de.private.iaas.test.corvanecloud.com"},
      {"https://gen1.example", "https://gen2.example", "velmora", true, "us-south", 2, "https://gen2.example"},
      {"https://gen1.example", "https://gen2.example", "staging", false, "us-south", 1, "https://gen1.example"},
      {"https://any.example/", nullptr, "velmora", false, "eu-gb", 2, "https://any.example/"},
      {"https://any.example", "", "velmora", false, "Not A Region", 2, "https://any.example"},
      {nullptr, "https://gen2.example", "velmora", false, "us-east", 1, "https://us-east.iaas.corvanecloud.com"},
      {nullptr, nullptr, "velmora", false, "US-South", 2, "is not a valid region name", false},
      {nullptr, nullptr, "velmora", false, "evil.example/x?", 2, "is not a valid region name", false},
      {nullptr, nullptr, "velmora", false, "", 2, "is not a valid region name", false},
      // An override names http, https or no scheme; "host:port" is not a scheme.
      {"HTTPS://up.example", nullptr, "velmora", false, "us-south", 2, "HTTPS://up.example"},
      {"localhost:8080/v1", nullptr, "velmora", false, "us-south", 2, "localhost:8080/v1"},
      {"file:///etc/passwd", nullptr, "velmora", false, "us-south", 2, "is not an http:// or https:// URL", false},
      {"gopher://evil.example:70/", nullptr, "velmora", false, "us-south", 2, "'gopher://evil.example:70/'", false},
      {nullptr, "ftp://u:secret@evil.example", "velmora", false, "us-south", 2, "'ftp://u:xxxxx@evil.example'", false},
      {"evil.example:", nullptr, "velmora", false, "us-south", 2, "is not an http:// or https:// URL", false},
  };
  ServicesContext ctx;
  for (const auto& c : cases) {
    Env env(c.api, c.ng);
    ctx.cloud_name = c.cloud;
    ctx.private_endpoints = c.priv;
    auto got = GetRegionEndpoint(ctx, c.region, c.generation);
    std::string label = c.cloud + " " + c.region + " gen" + std::to_string(c.generation);
    if (c.ok) {
      ASSERT_TRUE(got) << label << ": " << got.error().Message();
      EXPECT_EQ(*got, c.want) << label;
    } else {
      ASSERT_FALSE(got) << label;
      EXPECT_THAT(got.error().Message(), HasSubstr(c.want)) << label;
    }
  }
}

TEST(RegionEndpoint, TargetedRegionAndBaseURL) {
  Env no_overrides(nullptr, nullptr);
  ServicesContext ctx;
  ctx.region.Name = "eu-de";
  plugin::CurrentGeneration = 2;
  EXPECT_EQ(*GetTarvoEndpoint(ctx), "https://eu-de.iaas.corvanecloud.com");
  EXPECT_EQ(*GetTarvoAPIBaseUrl(ctx), "https://eu-de.iaas.corvanecloud.com/v1");
  EXPECT_EQ(*GetRegionalTarvoAPIBaseUrl(ctx, "jp-tok", 2), "https://jp-tok.iaas.corvanecloud.com/v1");
  ctx.region.Name = "bad.region";
  EXPECT_FALSE(GetTarvoAPIBaseUrl(ctx));

  struct Case {
    std::string endpoint, want;
  } cases[] = {
      {"http://127.0.0.1:8080/v1/", "http://127.0.0.1:8080/v1"},
      {"http://127.0.0.1:8080/v1", "http://127.0.0.1:8080/v1"},
      {"http://127.0.0.1:8080/", "http://127.0.0.1:8080/v1"},
      {"http://127.0.0.1:8080", "http://127.0.0.1:8080/v1"},
      {"https://h/api/v1//", "https://h/api/v1//v1"},
  };
  for (const auto& c : cases) EXPECT_EQ(APIBaseURL(c.endpoint), c.want) << c.endpoint;
}

TEST(PagingToken, FromNextLink) {
  struct Case {
    std::optional<std::string> href;
    std::string want;
  } cases[] = {
      {"https://h/v1/vpcs?limit=50&start=r006-abc", "r006-abc"},
      {"https://h/v1/vpcs?start=a%20b&start=second", "a b"},
      {"https://h/v1/vpcs?limit=50", ""},
      {std::nullopt, ""},
      {"%zz:not a url", ""},
  };
  for (const auto& c : cases) {
    api::PageLink link;
    link.Href = c.href;
    EXPECT_EQ(GetNext(&link), c.want) << c.href.value_or("(absent)");
  }
  EXPECT_EQ(GetNext(nullptr), "");
  EXPECT_EQ(GetNext(std::optional<api::PageLink>()), "");
}

TEST(PagingToken, RepeatedTokenStops) {
  PageTokens tokens;
  EXPECT_EQ(*tokens.Next("a"), "a");
  EXPECT_EQ(*tokens.Next("b"), "b");
  auto again = tokens.Next("a");
  ASSERT_FALSE(again);
  EXPECT_THAT(again.error().Message(), HasSubstr("'a' twice"));
  EXPECT_EQ(*tokens.Next(""), "");  // the last page
}

TEST(PagingToken, EverNewTokensStopAtThePageLimit) {
  PageTokens tokens;
  for (int page = 2; page <= kMaxPages; page++) ASSERT_TRUE(tokens.Next("t" + std::to_string(page))) << page;
  auto beyond = tokens.Next("one more");
  ASSERT_FALSE(beyond);
  EXPECT_EQ(beyond.error().Message(), "The listing has more than 10000 pages; it stopped there.");
}

TEST(PagingToken, RepeatedTokenIsShownCut) {
  PageTokens tokens;
  std::string huge(200000, 't');
  ASSERT_TRUE(tokens.Next(huge));
  auto again = tokens.Next(huge);
  ASSERT_FALSE(again);
  EXPECT_LT(again.error().Message().size(), 2200u);
}

}  // namespace
}  // namespace qv::api
