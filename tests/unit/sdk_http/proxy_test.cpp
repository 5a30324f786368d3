// Which requests go through which proxy, as the proxy environment variables say.
#include "sdk/http/proxy.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

namespace qv::sdk::http {
namespace {

struct Case {
  const char* name;
  ProxySettings settings;
  const char* url;
  const char* want;  // "host port", "" for direct, "error: ..." for a failure
};

std::string Outcome(const ProxySettings& s, const char* url) {
  auto u = encoding::ParseUrl(url);
  if (!u) return "bad url";
  auto p = ProxyFor(s, *u);
  if (!p) return "error: " + p.error().Message();
  return *p ? (*p)->host + " " + (*p)->port : "";
}

TEST(ProxyFor, ChoosesByScheme) {
  const Case cases[] = {
      {"https uses https_proxy", {"http://h:1", "http://s:2", ""}, "https://api.example.com/v1", "s 2"},
      {"http uses http_proxy", {"http://h:1", "http://s:2", ""}, "http://api.example.com/v1", "h 1"},
      {"https without https_proxy goes direct", {"http://h:1", "", ""}, "https://api.example.com/", ""},
      {"no port means 80", {"", "http://s", ""}, "https://api.example.com/", "s 80"},
      {"bare host and port", {"", "proxy.corp:3128", ""}, "https://api.example.com/", "proxy.corp 3128"},
      {"bare address and port", {"", "10.1.2.3:3128", ""}, "https://api.example.com/", "10.1.2.3 3128"},
      {"IPv6 proxy", {"", "http://[fd00::1]:8080", ""}, "https://api.example.com/", "fd00::1 8080"},
      {"unsupported scheme",
       {"", "socks5://s:1080", ""},
       "https://api.example.com/",
       "error: proxyconnect tcp: unsupported proxy scheme \"socks5\""},
  };
  for (const auto& c : cases) EXPECT_EQ(Outcome(c.settings, c.url), c.want) << c.name;
}

TEST(ProxyFor, NoProxyAndLoopbackGoDirect) {
  auto with = [](const char* no_proxy) { return ProxySettings{"http://p:1", "http://p:1", no_proxy}; };
  const Case cases[] = {
      {"localhost", with(""), "https://localhost:8443/", ""},
      {"127/8", with(""), "http://127.0.0.2/", ""},
      {"::1", with(""), "http://[::1]:80/", ""},
      {"every host", with("*"), "https://api.example.com/", ""},
      {"the name itself", with("example.com"), "https://example.com/", ""},
      {"a subdomain of the name", with("example.com"), "https://api.example.com/", ""},
      {"not a name that merely ends alike", with("example.com"), "https://badexample.com/", "p 1"},
      {"a leading dot: subdomains only", with(".example.com"), "https://example.com/", "p 1"},
      {"a leading dot matches subdomains", with(".example.com"), "https://api.example.com/", ""},
      {"*. as a leading dot", with("*.example.com"), "https://api.example.com/", ""},
      {"letter case and blanks", with(" foo.org , EXAMPLE.com "), "https://API.Example.COM/", ""},
      {"port must match", with("example.com:8443"), "https://example.com/", "p 1"},
      {"matching port", with("example.com:8443"), "https://example.com:8443/", ""},
      {"default port counts", with("example.com:443"), "https://example.com/", ""},
      {"an address", with("10.0.0.7"), "https://10.0.0.7/", ""},
      {"another address", with("10.0.0.7"), "https://10.0.0.8/", "p 1"},
      {"an address range", with("10.0.0.0/8"), "https://10.200.0.1/", ""},
      {"outside the range", with("10.0.0.0/8"), "https://11.0.0.1/", "p 1"},
      {"IPv6 range", with("fd00::/8"), "https://[fd12::5]/", ""},
      {"IPv6 address with port", with("[fd00::1]:443"), "https://[fd00::1]/", ""},
      {"a range does not match names", with("10.0.0.0/8"), "https://api.example.com/", "p 1"},
      {"empty entries are skipped", with(",,"), "https://api.example.com/", "p 1"},
  };
  for (const auto& c : cases) EXPECT_EQ(Outcome(c.settings, c.url), c.want) << c.name;
}

TEST(ProxyFor, CredentialsOfTheProxyURL) {
  auto u = encoding::ParseUrl("https://api.example.com/");
  ASSERT_TRUE(u);
  auto p = ProxyFor({"", "http://al%40ce:p%3Ass+w@proxy:3128", ""}, *u);
  ASSERT_TRUE(p && *p);
  // Base64 of "al@ce:p:ss+w": escapes decoded, a plus kept.
  EXPECT_EQ((*p)->authorization, "Basic " + encoding::Base64Encode("al@ce:p:ss+w"));
  auto plain = ProxyFor({"", "http://proxy:3128", ""}, *u);
  ASSERT_TRUE(plain && *plain);
  EXPECT_EQ((*plain)->authorization, "");
  EXPECT_NE((*p)->Key(), (*plain)->Key());
}

TEST(ProxySettings, UpperCaseNamesComeFirst) {
  ::setenv("HTTPS_PROXY", "http://upper:1", 1);
  ::setenv("https_proxy", "http://lower:1", 1);
  ::unsetenv("HTTP_PROXY");
  ::setenv("http_proxy", "http://lower:2", 1);
  ::setenv("no_proxy", "example.com", 1);
  ::unsetenv("NO_PROXY");
  ProxySettings s = ProxySettings::FromEnvironment();
  for (const char* name : {"HTTPS_PROXY", "https_proxy", "http_proxy", "no_proxy"}) ::unsetenv(name);
  EXPECT_EQ(s.https_proxy, "http://upper:1");
  EXPECT_EQ(s.http_proxy, "http://lower:2");
  EXPECT_EQ(s.no_proxy, "example.com");
}

}  // namespace
}  // namespace qv::sdk::http
