#include "support/encoding.hpp"

#include <gtest/gtest.h>

namespace qv::encoding {
namespace {

TEST(Base64, RoundTripsAndRejects) {
  struct Case {
    std::string plain, std, url;
  };
  const Case cases[] = {
      {"", "", ""},
      {"f", "Zg==", "Zg"},
      {"fo", "Zm8=", "Zm8"},
      {"foo", "Zm9v", "Zm9v"},
      {"\xfb\xff\xbf", "+/+/", "-_-_"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Base64Encode(c.plain), c.std);
    EXPECT_EQ(Base64Decode(c.std), c.plain);
    EXPECT_EQ(Base64URLEncodeRaw(c.plain), c.url);
    EXPECT_EQ(Base64URLDecodeRaw(c.url), c.plain);
  }
  EXPECT_EQ(Base64Decode("Zm9v\r\nYmFy"), "foobar");
  for (const char* bad : {"Zg", "Zg=", "Z===", "Zm9v!", "-_-_", "Zg==Zg=="}) EXPECT_FALSE(Base64Decode(bad)) << bad;
  for (const char* bad : {"Zg==", "Z", "+/+/", "Zm9v*"}) EXPECT_FALSE(Base64URLDecodeRaw(bad)) << bad;
}

TEST(Escape, MatchesGo) {
  const std::string all = " !\"#$%&'()*+,/:;<=>?@[]^`{|}~-_.é";
  EXPECT_EQ(PathEscape(all), "%20%21%22%23$%25&%27%28%29%2A+%2C%2F:%3B%3C=%3E%3F@%5B%5D%5E%60%7B%7C%7D~-_.%C3%A9");
  EXPECT_EQ(QueryEscape(all),
            "+%21%22%23%24%25%26%27%28%29%2A%2B%2C%2F%3A%3B%3C%3D%3E%3F%40%5B%5D%5E%60%7B%7C%7D~-_.%C3%A9");
  EXPECT_EQ(QueryUnescape("a+b%20c%C3%A9"), "a b c\xc3\xa9");
  EXPECT_EQ(PathUnescape("a+b%2Fc"), "a+b/c");
  for (const char* bad : {"%", "%2", "%zz", "a%g0"}) {
    EXPECT_FALSE(QueryUnescape(bad)) << bad;
    EXPECT_FALSE(PathUnescape(bad)) << bad;
  }
}

TEST(Form, EncodeSortsKeysStably) {
  EXPECT_EQ(FormEncode({{"b", "2"}, {"a", "x y"}, {"b", "1"}, {"a&", "="}}), "a=x+y&a%26=%3D&b=2&b=1");
  EXPECT_EQ(FormEncode({}), "");
}

TEST(Form, ParseQuery) {
  auto q = ParseQuery("a=1&b=x+y&&c&a=%3D&=v");
  ASSERT_TRUE(q.has_value());
  Pairs want{{"a", "1"}, {"b", "x y"}, {"c", ""}, {"a", "="}, {"", "v"}};
  EXPECT_EQ(*q, want);
  EXPECT_FALSE(ParseQuery("a=%zz").has_value());
  EXPECT_FALSE(ParseQuery("a=1;b=2").has_value());
}

TEST(Url, Parse) {
  struct Case {
    const char* in;
    const char *scheme, *userinfo, *host, *port, *path, *raw_path, *query, *fragment;
  };
  const Case cases[] = {
      {"https://api.example.com/v1/vpcs?limit=10&start=x#top", "https", "", "api.example.com", "", "/v1/vpcs", "",
       "limit=10&start=x", "top"},
      {"HTTP://user:pw@127.0.0.1:8080", "http", "user:pw", "127.0.0.1", "8080", "", "", "", ""},
      {"http://[::1]:99/a%20b", "http", "", "[::1]", "99", "/a b", "", "", ""},
      {"http://[fe80::1]/x%2Fy", "http", "", "[fe80::1]", "", "/x/y", "/x%2Fy", "", ""},
      {"/relative/path?q", "", "", "", "", "/relative/path", "", "q", ""},
  };
  for (const Case& c : cases) {
    auto u = ParseUrl(c.in);
    ASSERT_TRUE(u.has_value()) << c.in;
    EXPECT_EQ(u->scheme, c.scheme) << c.in;
    EXPECT_EQ(u->userinfo, c.userinfo) << c.in;
    EXPECT_EQ(u->host, c.host) << c.in;
    EXPECT_EQ(u->port, c.port) << c.in;
    EXPECT_EQ(u->path, c.path) << c.in;
    EXPECT_EQ(u->raw_path, c.raw_path) << c.in;
    EXPECT_EQ(u->raw_query, c.query) << c.in;
    EXPECT_EQ(u->fragment, c.fragment) << c.in;
  }
  auto u = ParseUrl("http://[::1]:99/a%20b/x%2Fy?k=v#f");
  ASSERT_TRUE(u.has_value());
  EXPECT_EQ(u->HostPort(), "[::1]:99");
  EXPECT_EQ(u->String(), "http://[::1]:99/a%20b/x%2Fy?k=v#f");
  EXPECT_EQ(ParseUrl("https://h.io/a b")->String(), "https://h.io/a%20b");
  for (const char* bad : {"http://h:port/", "http://[::1/", "://x", "http://h/%zz", "http://a b/", "http://h/\n"})
    EXPECT_FALSE(ParseUrl(bad).has_value()) << bad;
}

TEST(Url, IsLoopbackHost) {
  for (const char* yes :
       {"localhost", "LocalHost", "127.0.0.1", "127.1.2.3", "::1", "[::1]", "0:0:0:0:0:0:0:1", "::ffff:127.0.0.1"})
    EXPECT_TRUE(IsLoopbackHost(yes)) << yes;
  for (const char* no :
       {"", "example.com", "localhost.example.com", "128.0.0.1", "10.0.0.1", "::2", "127.0.0", "127.0.0.1.nip.io"})
    EXPECT_FALSE(IsLoopbackHost(no)) << no;
}

TEST(Url, RedactURLHidesThePasswordOnly) {
  const std::pair<std::string, std::string> cases[] = {
      {"https://user:s3cret@host:8443/v1?x=a@b", "https://user:xxxxx@host:8443/v1?x=a@b"},
      {"http://u:p:q@h", "http://u:xxxxx@h"},
      {"https://user@host/p", "https://user@host/p"},  // no password
      {"https://host/a@b:c", "https://host/a@b:c"},    // '@' in the path
      {"host:80", "host:80"},
      {"", ""},
  };
  for (const auto& [in, want] : cases) EXPECT_EQ(RedactURL(in), want) << in;
}

}  // namespace
}  // namespace qv::encoding
