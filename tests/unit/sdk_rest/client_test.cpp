/*
 * These tests drive the rest Client against a fake server scripted per method and path: decoding
 * success bodies into a Target, mapping error statuses to ErrorResponse or a caller's decoder,
 * merging default headers, and surfacing timeouts and dial failures as http::TransportError. Each
 * test scripts a reply, calls Do or DoWithContext, and checks both res.response and res.error,
 * since a response can be present alongside an error. The ClientTest fixture starts the server in
 * SetUp and builds the client with NewClient.
 */
#include <gtest/gtest.h>

#include "fake/fake_server.hpp"
#include "sdk/rest/rest.hpp"

namespace qv::sdk::rest {
namespace {

using fake::Reply;

class ClientTest : public ::testing::Test {
 protected:
  // ASSERT here ends the test before any request if the server fails to start.
  void SetUp() override { ASSERT_TRUE(server.Start()); }
  std::string Url(const std::string& path) { return server.BaseUrl() + path; }

  fake::FakeServer server;
  Client client = NewClient();
};

TEST_F(ClientTest, SuccessDecodesTheFirstValue) {
  // Text after the JSON value is ignored: only the first value is decoded.
  server.Script("GET", "/thing", Reply::Json(200, R"({"a": 1} and then anything)"));
  json::Value got;
  auto res = client.Do(GetRequest(Url("/thing")), Target::Into(got));
  ASSERT_TRUE(res.ok()) << res.error->Message();
  EXPECT_EQ(res.response->status_code, 200);
  EXPECT_EQ(got, (json::Value{{"a", 1}}));
}

TEST_F(ClientTest, SuccessBodies) {
  struct Case {
    const char* name;
    Reply reply;
    bool with_result;
    // "*" accepts any error message.
    std::string want_error;  // "" for success
  } cases[] = {
      {"no content with result", Reply{204, {}, "", {}}, true, "empty response body"},
      {"blank body with result", Reply::Json(200, " \n "), true, "empty response body"},
      {"no content without result", Reply{204, {}, "", {}}, false, ""},
      {"bad json", Reply::Json(200, "{nope"), true, "*"},
      {"bad json, nothing asked", Reply::Json(200, "{nope"), false, ""},
  };
  for (const auto& c : cases) {
    server.Script("GET", "/s", c.reply);
    json::Value got;
    auto res = c.with_result ? client.Do(GetRequest(Url("/s")), Target::Into(got)) : client.Do(GetRequest(Url("/s")));
    // Even when decoding fails, the response is kept in res.
    ASSERT_TRUE(res.response.has_value()) << c.name;
    if (c.want_error.empty()) {
      EXPECT_TRUE(res.ok()) << c.name;
    } else {
      ASSERT_FALSE(res.ok()) << c.name;
      if (c.want_error != "*") {
        EXPECT_EQ(res.error->Message(), c.want_error) << c.name;
      }
      // Only an empty or blank body with a result asked for gives EmptyResponseBodyError. Without
      // a Target, even bad JSON is not decoded and Do succeeds.
      EXPECT_EQ(res.error->Is<EmptyResponseBodyError>(), c.want_error == "empty response body") << c.name;
    }
  }
}

// A reply is read as every server's reply is: odd strings as U+FFFD; one that is no
// JSON named by its server, without the bytes the parser stopped at.
TEST_F(ClientTest, OddStringsAndUnreadableBodies) {
  // The stray byte after the value is ignored, as only the first value is read.
  server.Script("GET", "/s", Reply::Json(200, "{\"a\":\"x\xFFy\",\"b\":\"\\udc00\"} \xFF"));
  json::Value got;
  auto res = client.Do(GetRequest(Url("/s")), Target::Into(got));
  ASSERT_TRUE(res.ok()) << res.error->Message();
  EXPECT_EQ(got, (json::Value{{"a", "x\xEF\xBF\xBDy"}, {"b", "\xEF\xBF\xBD"}}));

  // Here the bad byte sits outside any string, so decoding fails. The message names only host and
  // port, not the body.
  server.Script("GET", "/s", Reply::Json(200, "{\"a\":\xFF\"secret\"}"));
  res = client.Do(GetRequest(Url("/s")), Target::Into(got));
  ASSERT_FALSE(res.ok());
  EXPECT_EQ(res.error->Message(), "the reply from 127.0.0.1:" + std::to_string(server.Port()) + " is not JSON");
}

TEST_F(ClientTest, ErrorStatuses) {
  struct Case {
    const char* name;
    Reply reply;
    bool error_value;
    std::string want_error;  // "" when the error value took the body
  } cases[] = {
      {"404 empty", Reply{404, {}, "", {}}, true, "Error response from server. Status code: 404; message: "},
      {"400 json, error value", Reply::Json(400, R"({"code":"bad"})"), true, ""},
      {"400 json, no error value", Reply::Json(400, R"({"code":"bad"})"), false,
       R"(Error response from server. Status code: 400; message: {"code":"bad"})"},
      {"500 html", Reply{500, {{"Content-Type", "text/html"}}, "<html>down</html>", {}}, true,
       "Error response from server. Status code: 500; message: <html>down</html>"},
      {"302 not followed", Reply{302, {{"Location", "/elsewhere"}}, "", {}}, false,
       "Error response from server. Status code: 302; message: "},
  };
  for (const auto& c : cases) {
    server.Script("GET", "/e", c.reply);
    json::Value err_body;
    // The decoder stores the error body and succeeds, which makes Do report ok for the 400 case.
    Decoder into_err = [&](const json::Value& v) -> Result<void> {
      err_body = v;
      return {};
    };
    // Target() asks for no success result. The decoder is passed only when error_value is set.
    auto res = client.Do(GetRequest(Url("/e")), Target(), c.error_value ? into_err : nullptr);
    ASSERT_TRUE(res.response.has_value()) << c.name;
    EXPECT_EQ(res.response->status_code, c.reply.status) << c.name;
    if (c.want_error.empty()) {
      EXPECT_TRUE(res.ok()) << c.name;
      EXPECT_EQ(err_body["code"], "bad") << c.name;
    } else {
      ASSERT_FALSE(res.ok()) << c.name;
      EXPECT_EQ(res.error->Message(), c.want_error) << c.name;
      auto* er = res.error->As<ErrorResponse>();
      ASSERT_NE(er, nullptr) << c.name;
      EXPECT_EQ(er->StatusCode, c.reply.status);
    }
  }
  // The 302's Location was never requested.
  EXPECT_EQ(server.RequestsTo("GET", "/elsewhere").size(), 0u);
}

TEST_F(ClientTest, DefaultAndStandardHeaders) {
  // user-agent is given in lower case, yet the log finds it under User-Agent.
  client.DefaultHeader = {{"Accept", {"text/plain"}}, {"user-agent", {"qv-test"}}, {"X-Two", {"1", "2"}}};
  client.Do(GetRequest(Url("/h")));
  // Set on the request replaces the default of the same name: Accept becomes application/xml, and
  // X-Two is sent once, with the request's value.
  client.Do(GetRequest(Url("/h")).Set("Accept", "application/xml").Set("X-Two", "own"));
  client.Do(PostRequest(Url("/h")).Field("a", "1"));
  auto log = server.RequestsTo("GET", "/h");
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].Header("Accept"), "text/plain");
  EXPECT_EQ(log[0].Header("User-Agent"), "qv-test");
  // With no body, the GET still carries Content-Type application/json.
  EXPECT_EQ(log[0].Header("Content-Type"), "application/json");
  EXPECT_EQ(log[1].Header("Accept"), "application/xml");
  int two = 0;
  for (const auto& [k, v] : log[1].headers) two += k == "X-Two";
  EXPECT_EQ(two, 1);
  auto posted = server.RequestsTo("POST", "/h");
  ASSERT_EQ(posted.size(), 1u);
  // Field turns the POST body into form encoding, "a=1", with the matching Content-Type.
  EXPECT_EQ(posted[0].Header("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(posted[0].body, "a=1");
}

TEST_F(ClientTest, WriterTargetGetsTheBody) {
  server.Script("GET", "/raw", Reply{200, {{"Content-Type", "text/plain"}}, "plain bytes", {}});
  std::string got;
  // A Writer target receives the raw body, which is not JSON-decoded.
  auto res = client.Do(GetRequest(Url("/raw")), Target::Writer([&](std::string_view b) -> Result<void> {
                         got = b;
                         return {};
                       }));
  EXPECT_TRUE(res.ok());
  EXPECT_EQ(got, "plain bytes");
}

TEST_F(ClientTest, DeadlineEndsAStalledReply) {
  // The scripted reply waits 5s before it is sent.
  server.Script("GET", "/slow", Reply{200, {}, "{}", std::chrono::seconds(5)});
  auto start = std::chrono::steady_clock::now();
  auto res = client.DoWithContext(Context{std::chrono::milliseconds(150)}, GetRequest(Url("/slow")));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  ASSERT_FALSE(res.ok());
  // The deadline ends the exchange before any response exists, so only a TransportError with
  // Timeout set comes back.
  EXPECT_FALSE(res.response.has_value());
  auto* te = res.error->As<http::TransportError>();
  ASSERT_NE(te, nullptr);
  EXPECT_TRUE(te->Timeout()) << te->Message();
}

TEST_F(ClientTest, TransportTimeoutToo) {
  server.Script("GET", "/slow", Reply{200, {}, "{}", std::chrono::seconds(5)});
  http::Options o;
  o.timeout = std::chrono::milliseconds(150);
  // There is no context deadline here: the transport's own 150ms limit ends the request.
  client.HTTPClient = http::NewTransport(o);
  auto res = client.Do(GetRequest(Url("/slow")));
  ASSERT_FALSE(res.ok());
  ASSERT_NE(res.error->As<http::TransportError>(), nullptr);
  EXPECT_TRUE(res.error->As<http::TransportError>()->Timeout());
}

TEST(ClientDialTest, RefusedConnectionIsADialError) {
  int port;
  {
    fake::FakeServer s;
    ASSERT_TRUE(s.Start());
    port = s.Port();
  }
  auto res = NewClient().Do(GetRequest("http://127.0.0.1:" + std::to_string(port) + "/x"));
  ASSERT_FALSE(res.ok());
  auto* te = res.error->As<http::TransportError>();
  ASSERT_NE(te, nullptr);
  EXPECT_EQ(te->kind, http::TransportError::Kind::kDial);
  // The message starts with Get and the quoted URL, as the transport writes it.
  EXPECT_EQ(te->Message().rfind("Get \"http://127.0.0.1:" + std::to_string(port) + "/x\": ", 0), 0u);
}

TEST(ClientBuildTest, BuildErrorsComeBackWithoutAResponse) {
  // The method contains a space, so the request fails to build and nothing is sent, leaving no
  // response.
  auto res = NewClient().Do(NewRequest("https://h.test/").Method("NO GOOD"));
  EXPECT_FALSE(res.ok());
  EXPECT_FALSE(res.response.has_value());
}

}  // namespace
}  // namespace qv::sdk::rest
