/*
 * Checks that Endpoint turns a service name, cloud domain, region and private flag into an https
 * URL, or into an error with an exact message. It also checks that every service template returned
 * by Lookup has the shape Endpoint relies on: the table drives Endpoint case by case, and the
 * second test inspects the raw public and private templates.
 */
#include "sdk/endpoints/endpoints.hpp"

#include <gtest/gtest.h>

namespace qv::sdk::endpoints {
namespace {

TEST(Endpoint, Table) {
  struct Case {
    std::string service, domain, region;
    bool priv;
    std::string want_url, want_error;
  };
  const Case cases[] = {
      {"billing", "cloud.test", "", false, "https://billing.cloud.test", ""},
      {"billing", "cloud.test", "", true, "", "region is required to get the endpoint of service 'billing'"},
      {"billing", "cloud.test", "eu-de", true, "https://private.eu-de.billing.cloud.test", ""},
      {"global-search", "cloud.test", "eu-de", true, "https://search.private.eu-de.hub.cloud.test", ""},
      {"", "cloud.test", "", false, "", "the endpoint of service '' was unknown"},
      {"nosuch", "", "", false, "", "the endpoint of service 'nosuch' was unknown"},  // unknown wins over empty domain
      {"global-catalog", "", "eu-de", false, "", "the cloud domain is empty"},
  };
  for (const Case& c : cases) {
    Result<std::string> got = Endpoint(c.service, c.domain, c.region, c.priv);
    if (c.want_error.empty()) {
      // An ASSERT inside the loop ends the whole test at the first failing case, so later cases go
      // unchecked.
      ASSERT_TRUE(got) << c.service << ": " << got.error().Message();
      EXPECT_EQ(*got, c.want_url);
    } else {
      ASSERT_FALSE(got) << c.service;
      EXPECT_EQ(got.error().Message(), c.want_error);
    }
  }
}

TEST(Endpoint, EveryTemplateHasTheRequiredForm) {
  const char* services[] = {"global-search", "global-tagging", "account-management",  "user-management",
                            "billing",       "enterprise",     "resource-controller", "global-catalog"};
  for (const char* s : services) {
    const config::Endpoints* e = Lookup(s);
    ASSERT_NE(e, nullptr) << s;
    for (const std::string& url : {e->PublicEndpoint, e->PrivateEndpoint}) {
      EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
      EXPECT_NE(url.find("<cloud_domain>"), std::string::npos) << url;
      EXPECT_EQ(url.find('/', 8), std::string::npos) << url;
    }
    EXPECT_EQ(e->PublicEndpoint.find("<region>"), std::string::npos) << s;
    EXPECT_NE(e->PrivateEndpoint.find("<region>"), std::string::npos) << s;
  }
  // Search and tagging share their host but the first label.
  std::string search = Lookup("global-search")->PublicEndpoint, tags = Lookup("global-tagging")->PublicEndpoint;
  EXPECT_EQ(search.substr(search.find('.')), tags.substr(tags.find('.')));
  EXPECT_NE(search, tags);
}

}  // namespace
}  // namespace qv::sdk::endpoints
