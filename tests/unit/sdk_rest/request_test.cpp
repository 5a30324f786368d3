/*
 * Checks how the REST request builder turns a method, URL, query pairs, headers and body inputs
 * into a built request, and how Build reports failure. Each test chains builder calls such as
 * Query, Body, Field, File, Add, Set and Method onto GetRequest, PostRequest, PutRequest or
 * NewRequest. It then inspects the url, method, headers and body of the value Build returns, or
 * its error. The multipart tests also watch the readers handed in through File, since Build leaves
 * an opened file reader closed both when the body is built and when a later part fails.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/platform.hpp"
#include "sdk/rest/rest.hpp"

namespace qv::sdk::rest {
namespace {

// Each case adds pairs to the URL's own query. The built query is ordered by key, yet pairs
// sharing a key keep their order of addition, so a=1 from the URL stays before the added a=0. An
// added space comes out as + and & as %26, while the existing a+b passes through unchanged. An
// empty URL stays empty even with a pair added.
TEST(RequestBuildTest, QueryIsMergedSortedAndReencoded) {
  struct Case {
    std::string url;
    std::vector<std::pair<std::string, std::string>> added;
    std::string want;
  } cases[] = {
      {"https://h.test/p?b=2&a=1", {{"c", "3"}}, "https://h.test/p?a=1&b=2&c=3"},
      {"https://h.test/p?b=2&a=1", {{"c", "3"}, {"a", "0"}}, "https://h.test/p?a=1&a=0&b=2&c=3"},
      {"https://h.test/p?q=a+b", {{"s", "x y&z"}}, "https://h.test/p?q=a+b&s=x+y%26z"},
      {"https://h.test/p?keep=1", {}, "https://h.test/p?keep=1"},
      {"", {{"a", "1"}}, ""},
  };
  for (const auto& c : cases) {
    Request r = GetRequest(c.url);
    for (const auto& [k, v] : c.added) r.Query(k, v);
    auto built = r.Build();
    ASSERT_TRUE(built.has_value()) << c.url;
    EXPECT_EQ(built->url, c.want) << c.url;
  }
}

TEST(RequestBuildTest, Bodies) {
  auto json_body = PostRequest("https://h.test/").Body(json::Value{{"b", "<x>"}, {"a", 1}}).Build();
  ASSERT_TRUE(json_body.has_value());
  EXPECT_EQ(json_body->body, R"({"a":1,"b":"\u003cx\u003e"})");
  EXPECT_TRUE(json_body->headers.empty());

  // Form fields win over a body value and set the form content type.
  auto form = PostRequest("https://h.test/").Body("ignored").Field("z", "1").Field("a", "x y").Field("a", "2").Build();
  ASSERT_TRUE(form.has_value());
  // Form fields are sorted by name, repeated names keep their order of addition, and values are
  // form-encoded, so x y becomes x+y.
  EXPECT_EQ(form->body, "a=x+y&a=2&z=1");
  EXPECT_EQ(http::GetHeader(form->headers, "Content-Type"), "application/x-www-form-urlencoded");

  // A plain string body is sent as given, and the method comes from the constructor used.
  auto text = PutRequest("https://h.test/").Body("raw text").Build();
  EXPECT_EQ(text->body, "raw text");
  EXPECT_EQ(text->method, "PUT");

  // A BodyEncoder that fails makes Build fail, with the encoder's message prefixed by Invalid JSON
  // request.
  auto failed =
      PostRequest("https://h.test/").Body(BodyEncoder([]() -> Result<std::string> { return Fail("boom"); })).Build();
  ASSERT_FALSE(failed.has_value());
  EXPECT_EQ(failed.error().Message(), "Invalid JSON request: boom");
}

// Header names are canonicalised to capitalised words. Add appends another value under the same
// name, while Set replaces any earlier one, so If-Match keeps only 2. The built list is ordered by
// name.
TEST(RequestBuildTest, HeadersAreCanonicalAndRepeat) {
  auto built = GetRequest("https://h.test/")
                   .Add("x-multi-value", "a")
                   .Add("X-MULTI-VALUE", "b")
                   .Set("if-match", "1")
                   .Set("If-Match", "2")
                   .Build();
  ASSERT_TRUE(built.has_value());
  EXPECT_EQ(built->headers, (http::Headers{{"If-Match", "2"}, {"X-Multi-Value", "a"}, {"X-Multi-Value", "b"}}));
}

TEST(RequestBuildTest, BadMethodAndURLFail) {
  // A method holding a space, and a URL whose percent escape is not hexadecimal, each make Build
  // return no value.
  EXPECT_FALSE(NewRequest("https://h.test/").Method("BAD METHOD").Build().has_value());
  EXPECT_FALSE(GetRequest("https://h.test/%zz").Query("a", "1").Build().has_value());
}

TEST(RequestBuildTest, MultipartParts) {
  auto dir = std::filesystem::temp_directory_path();
  // The process id keeps the temporary file name apart from other runs of the test.
  std::string path = (dir / ("qv-rest-part-" + std::to_string(::getpid()))).string();
  { std::ofstream(path) << "file one"; }
  auto f1 = platform::FdReader::OpenFile(path).value();
  auto f2 = std::make_shared<io::StringReader>("file two");

  // Two file parts share a field name holding a quote, and the first filename holds a backslash;
  // both are backslash-escaped in the Content-Disposition lines. A part with an empty content type
  // gets application/octet-stream, and plain fields follow the files.
  auto built = PostRequest("https://h.test/upload")
                   .File("up\"load", File{"a\\b.txt", f1, ""})
                   .File("up\"load", File{"two.json", f2, "application/json"})
                   .Field("note", "n1")
                   .Build();
  // The file is removed right after Build, so the body must already hold its bytes.
  std::filesystem::remove(path);
  ASSERT_TRUE(built.has_value());
  EXPECT_FALSE(f1->IsOpen());  // closed once the body is built

  std::string type = http::GetHeader(built->headers, "Content-Type");
  ASSERT_EQ(type.rfind("multipart/form-data; boundary=", 0), 0u);
  // The boundary is not fixed by the test, so it is read back from the Content-Type header and
  // spliced into the expected body.
  std::string b = type.substr(type.find('=') + 1);
  EXPECT_EQ(built->body, "--" + b +
                             "\r\nContent-Disposition: form-data; name=\"up\\\"load\"; filename=\"a\\\\b.txt\"\r\n"
                             "Content-Type: application/octet-stream\r\n\r\nfile one\r\n--" +
                             b +
                             "\r\nContent-Disposition: form-data; name=\"up\\\"load\"; filename=\"two.json\"\r\n"
                             "Content-Type: application/json\r\n\r\nfile two\r\n--" +
                             b + "\r\nContent-Disposition: form-data; name=\"note\"\r\n\r\nn1\r\n--" + b + "--\r\n");
}

// A reader that reports Failed makes Build fail, and the file reader taken for the earlier part
// must still end up closed.
TEST(RequestBuildTest, MultipartFailureClosesFilesTaken) {
  auto good = platform::FdReader::OpenFile("/dev/null").value();
  // Reports end of input at once together with a failure, so reading this part fails.
  struct Broken : io::Reader {
    int Get() override { return kEnd; }
    bool Failed() const override { return true; }
  };
  auto broken = std::make_shared<Broken>();
  auto built = PostRequest("https://h.test/").File("a", File{"1", good, ""}).File("b", File{"2", broken, ""}).Build();
  EXPECT_FALSE(built.has_value());
  EXPECT_FALSE(good->IsOpen());
}

}  // namespace
}  // namespace qv::sdk::rest
