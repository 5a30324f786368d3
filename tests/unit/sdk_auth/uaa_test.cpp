/*
 * Tests the UAA token client against fake::FakeServer, with scripted replies on the token and
 * disconnect paths. Each test builds a fresh client from DefaultConfig at the server's base URL
 * and checks the last recorded request. They cover the form bodies of the refresh and IAM-token
 * grants, refusal of bad replies, the mapping of error codes to error types, and a disconnect call
 * that forwards its token header as given.
 */
#include <gtest/gtest.h>

#include "fake/fake_server.hpp"
#include "sdk/auth/uaa.hpp"

namespace qv::sdk::auth::uaa {
namespace {

using fake::Reply;

class UaaTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server.Start()); }
  Client NewUaa() { return NewClient(DefaultConfig(server.BaseUrl()), rest::NewClient()); }
  // Reads the most recent request, so it must follow the call it checks.
  std::string LastBody() { return server.Requests().back().body; }

  fake::FakeServer server;
};

// The refresh form always ends with an empty scope, and expires_in 599 is read into Expiry as 599.
TEST_F(UaaTest, RefreshSendsTheFormAndReadsTheToken) {
  server.Script(
      "POST", "/oauth/token",
      Reply::Json(200, R"({"access_token":"a","refresh_token":"r2","token_type":"bearer","expires_in":599})"));
  auto token = NewUaa().GetToken(RefreshTokenRequest("r1"));
  ASSERT_TRUE(token.has_value()) << token.error().Message();
  EXPECT_EQ(token->RefreshToken, "r2");
  EXPECT_EQ(token->Expiry, 599);
  auto req = server.Requests().back();
  EXPECT_EQ(req.body, "grant_type=refresh_token&refresh_token=r1&response_type=uaa&scope=");
  EXPECT_EQ(req.Header("Authorization"), "Basic cmY6");  // rf:
}

// A CR LF in token_type would split the header the value later goes into, so the whole reply is
// refused and the field is named.
TEST_F(UaaTest, ATokenWithALineBreakIsRefused) {
  server.Script("POST", "/oauth/token",
                Reply::Json(200, R"({"access_token":"a","refresh_token":"r2","token_type":"bearer\r\nX-A: 1"})"));
  auto token = NewUaa().GetToken(RefreshTokenRequest("r1"));
  ASSERT_FALSE(token.has_value());
  EXPECT_EQ(token.error().Message(), "the token service's reply is refused: its token_type holds a control character");
}

// A scope set with SetTokenParam is added after the built-in empty scope rather than replacing it.
// Custom response types are joined with an encoded comma.
TEST_F(UaaTest, FormVariants) {
  struct Case {
    const char* name;
    TokenRequest req;
    std::string body;
  } cases[] = {
      {"own scope follows the empty one",
       RefreshTokenRequest("r1", {[](TokenRequest& r) { r.SetTokenParam("scope", "s"); }}),
       "grant_type=refresh_token&refresh_token=r1&response_type=uaa&scope=&scope=s"},
      {"response types kept", RefreshTokenRequest("r1", {[](TokenRequest& r) {
                                                    r.SetResponseType({"a", "b"});
                                                  }}),
       "grant_type=refresh_token&refresh_token=r1&response_type=a%2Cb&scope="},
  };
  for (const auto& c : cases) {
    // A {} reply is enough for success here, since only the body that was sent matters.
    server.Script("POST", "/oauth/token", Reply::Json(200, "{}"));
    ASSERT_TRUE(NewUaa().GetToken(c.req).has_value()) << c.name;
    EXPECT_EQ(LastBody(), c.body) << c.name;
  }
  server.Script("POST", "/oauth/token", Reply::Json(200, "{}"));
  // ConnectToIAM sends an iam_token grant that carries the given token.
  ASSERT_TRUE(NewUaa().ConnectToIAM("iam-t").has_value());
  EXPECT_EQ(LastBody(), "grant_type=iam_token&iam_token=iam-t&response_type=uaa&scope=");
}

// Only the hyphenated invalid-token code maps to InvalidTokenError; invalid_token with an
// underscore is a plain ServerError. Control characters from the server appear as \x escapes.
TEST_F(UaaTest, ErrorCodesMapToErrors) {
  struct Case {
    const char* name;
    Reply reply;
    std::string text;
    // A plain function pointer works here because none of the lambdas capture anything.
    bool (*kind)(const Error&);
  } cases[] = {
      {"invalid grant", Reply::Json(400, R"({"error":"invalid_grant","error_description":"d"})"),
       "Invalid grant type: d", [](const Error& e) { return e.Is<InvalidGrantTypeError>(); }},
      {"invalid token with hyphen", Reply::Json(401, R"({"error":"invalid-token","error_description":"d"})"),
       "Invalid token: d", [](const Error& e) { return e.Is<InvalidTokenError>(); }},
      {"invalid_token is another code", Reply::Json(401, R"({"error":"invalid_token","error_description":"d"})"),
       "Remote server error. Status code: 401, error code: invalid_token, message: d",
       [](const Error& e) { return e.Is<ServerError>(); }},
      {"no error key", Reply::Json(400, R"({"error_description":"d"})"),
       R"(Error response from server. Status code: 400; message: {"error_description":"d"})",
       [](const Error& e) { return e.Is<rest::ErrorResponse>(); }},
      {"not json", Reply{502, {{"Content-Type", "text/plain"}}, "gateway", {}},
       "Error response from server. Status code: 502; message: gateway",
       [](const Error& e) { return e.Is<rest::ErrorResponse>(); }},
      {"line feeds in the server's texts", Reply::Json(400, R"({"error":"x\n","error_description":"d\nFAILED\r"})"),
       "Remote server error. Status code: 400, error code: x\\x0a, message: d\\x0aFAILED\\x0d",
       [](const Error& e) { return e.Is<ServerError>(); }},
      {"line feeds in an invalid grant's text",
       Reply::Json(400, R"({"error":"invalid_grant","error_description":"\nFAILED"})"),
       "Invalid grant type: \\x0aFAILED", [](const Error& e) { return e.Is<InvalidGrantTypeError>(); }},
  };
  for (const auto& c : cases) {
    server.Script("POST", "/oauth/token", c.reply);
    auto got = NewUaa().GetToken(RefreshTokenRequest("r1"));
    ASSERT_FALSE(got.has_value()) << c.name;
    EXPECT_EQ(got.error().Message(), c.text) << c.name;
    EXPECT_TRUE(c.kind(got.error())) << c.name;
  }
}

TEST_F(UaaTest, DisconnectSendsTheTokenAsItIs) {
  server.Script("POST", "/oauth/token/disconnect", Reply{200, {}, "ignored", {}});
  // The Authorization value goes out exactly as passed, the body is empty, and the reply text is
  // not read on success.
  EXPECT_TRUE(NewUaa().DisconnectIAM("bearer u-1").has_value());
  auto req = server.Requests().back();
  EXPECT_EQ(req.Header("Authorization"), "bearer u-1");
  EXPECT_EQ(req.body, "");

  // An error reply to disconnect maps through the same code table as token requests.
  server.Script("POST", "/oauth/token/disconnect", Reply::Json(401, R"({"error":"invalid-token"})"));
  auto failed = NewUaa().DisconnectIAM("bearer u-1");
  ASSERT_FALSE(failed.has_value());
  EXPECT_TRUE(failed.error().Is<InvalidTokenError>());
}

}  // namespace
}  // namespace qv::sdk::auth::uaa
