/*
 * Tests the IAM token client against fake::FakeServer, a local server that records every request,
 * keeps a set of known refresh tokens and can be scripted with fixed replies. Each IamTest starts
 * the server and registers refresh token r0, and NewIam builds a client from DefaultConfig pointed
 * at the server. The tests check the form and headers of token requests, how error replies map to
 * error types and texts, timeouts, and the checks Token::FromJSON applies to a reply. A last group
 * shows that the IAM and UAA clients refuse to send credentials over plain HTTP except to a
 * loopback host.
 */
#include <gtest/gtest.h>

#include "fake/fake_server.hpp"
#include "sdk/auth/iam.hpp"
#include "sdk/auth/uaa.hpp"
#include "sdk/http/transport.hpp"
#include "support/text.hpp"

namespace qv::sdk::auth::iam {
namespace {

using fake::IamFake;
using fake::Reply;

class IamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failed ASSERT in SetUp ends the test before any request is made.
    ASSERT_TRUE(server.Start());
    server.Iam().AddRefreshToken("r0");
  }
  // Every call builds a fresh client, so nothing carries between requests except what the server
  // keeps.
  Client NewIam() { return NewClient(DefaultConfig(server.BaseUrl()), rest::NewClient()); }

  fake::FakeServer server;
};

// The body check fixes the form fields and their order: grant_type, the refresh token, then
// response_type cloud_iam.
TEST_F(IamTest, RefreshSendsTheFormAndReadsTheToken) {
  auto token = NewIam().GetToken(RefreshTokenRequest("r0"));
  ASSERT_TRUE(token.has_value()) << token.error().Message();
  EXPECT_EQ(token->AccessToken, server.Iam().LastAccessToken());
  EXPECT_EQ(token->RefreshToken, server.Iam().LastRefreshToken());
  EXPECT_EQ(token->TokenType, "Bearer");
  // Only checks that a real expiry was read, not a zero or unset one.
  EXPECT_GT(token->Expiry.unix_seconds, 1700000000);
  EXPECT_EQ(server.Iam().Calls(), 1);

  // Filtering by method and path keeps any other traffic out of the count.
  auto log = server.RequestsTo("POST", IamFake::kTokenPath);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].body, "grant_type=refresh_token&refresh_token=r0&response_type=cloud_iam");
  EXPECT_EQ(log[0].Header("Authorization"), "Basic Y2M6Y2M=");  // the built-in credential, cc:cc
  EXPECT_EQ(log[0].Header("Accept"), "application/json");
  EXPECT_EQ(log[0].Header("Content-Type"), "application/x-www-form-urlencoded");

  // The refresh token of the reply works for the next refresh.
  EXPECT_TRUE(NewIam().GetToken(RefreshTokenRequest(token->RefreshToken)).has_value());
}

// Two response types are joined with a comma, sent encoded as %2C. uaa_client_id and an empty
// uaa_client_secret are added, and the reply then carries a UAA token.
TEST_F(IamTest, UAAResponseTypeForwardsTheUAACredentials) {
  auto req = RefreshTokenRequest("r0", {[](TokenRequest& r) { r.SetResponseType({"uaa", "cloud_iam"}); }});
  auto token = NewIam().GetToken(req);
  ASSERT_TRUE(token.has_value());
  EXPECT_FALSE(token->UAAToken.empty());
  auto log = server.RequestsTo("POST", IamFake::kTokenPath);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].body,
            "grant_type=refresh_token&refresh_token=r0&response_type=uaa%2Ccloud_iam&uaa_client_id=rf&"
            "uaa_client_secret=");
}

// An expired refresh token maps to RefreshTokenExpiryError. An unknown one maps to
// InvalidTokenError, and its message has Invalid token: before the server's text.
TEST_F(IamTest, TheFakeRefusesUnknownAndExpiredTokens) {
  server.Iam().ExpireRefreshToken("r0");
  auto expired = NewIam().GetToken(RefreshTokenRequest("r0"));
  ASSERT_FALSE(expired.has_value());
  EXPECT_TRUE(expired.error().Is<RefreshTokenExpiryError>());

  auto unknown = NewIam().GetToken(RefreshTokenRequest("nobody"));
  ASSERT_FALSE(unknown.has_value());
  EXPECT_TRUE(unknown.error().Is<InvalidTokenError>());
  EXPECT_EQ(unknown.error().Message(), "Invalid token: The refresh token is not valid");
}

// Per the cases, only exact upper-case codes are recognised. The expiry code prefers details over
// message. The external code reads code and error from requirements and leaves both blank without
// them. Any other code gives ServerError with the status, and a body that has no code or is not
// JSON gives rest::ErrorResponse quoting the raw body.
TEST_F(IamTest, ErrorCodesMapToErrors) {
  enum Kind { kExpiry, kInvalid, kExternal, kServer, kErrorResponse };
  struct Case {
    const char* name;
    Reply reply;
    Kind kind;
    std::string text;
  } cases[] = {
      {"expired, message", IamFake::ErrorReply(400, "VLMNIM0408E", "m"), kExpiry, "m"},
      {"expired, details win", IamFake::ErrorReply(400, "VLMNIM0408E", "m", "d"), kExpiry, "d"},
      {"invalid token", IamFake::ErrorReply(401, "VLMNIM0407E", "bad token"), kInvalid, "Invalid token: bad token"},
      {"external, no requirements", IamFake::ErrorReply(400, "VLMNIM0400E", "x"), kExternal,
       "External authentication failed. Error code: , message: "},
      {"external, requirements",
       Reply::Json(400, R"({"errorCode":"VLMNIM0400E","requirements":{"code":"R1","error":"do this"}})"), kExternal,
       "External authentication failed. Error code: R1, message: do this"},
      {"code in lower case", IamFake::ErrorReply(400, "vlmnim0407e", "m"), kServer,
       "Remote server error. Status code: 400, error code: vlmnim0407e, message: m"},
      {"code with extra characters", IamFake::ErrorReply(503, "VLMNIM0408EX", "m", "d"), kServer,
       "Remote server error. Status code: 503, error code: VLMNIM0408EX, message: d"},
      {"not json", Reply{500, {{"Content-Type", "text/plain"}}, "oops", {}}, kErrorResponse,
       "Error response from server. Status code: 500; message: oops"},
      {"json without code", Reply::Json(500, R"({"errorMessage":"m"})"), kErrorResponse,
       R"(Error response from server. Status code: 500; message: {"errorMessage":"m"})"},
      // A server's line breaks, tabs and escapes stay on the error's line, escaped.
      {"line feeds in the server's texts", IamFake::ErrorReply(400, "E1\n", "no\nFAILED\r\t\x1b[2J"), kServer,
       "Remote server error. Status code: 400, error code: E1\\x0a, message: no\\x0aFAILED\\x0d\\x09\\x1b[2J"},
      {"line feeds in an invalid token's text", IamFake::ErrorReply(401, "VLMNIM0407E", "bad\nFAILED"), kInvalid,
       "Invalid token: bad\\x0aFAILED"},
      {"line feeds in a body without code", Reply{500, {{"Content-Type", "text/html"}}, "<p>\nFAILED\n</p>", {}},
       kErrorResponse, "Error response from server. Status code: 500; message: <p>\\x0aFAILED\\x0a</p>"},
  };
  for (const auto& c : cases) {
    // Every case sends the same r0 request with only the scripted reply changed, so each case
    // tests the mapping alone.
    server.Script("POST", IamFake::kTokenPath, c.reply);
    auto got = NewIam().GetToken(RefreshTokenRequest("r0"));
    ASSERT_FALSE(got.has_value()) << c.name;
    const Error& e = got.error();
    EXPECT_EQ(e.Message(), c.text) << c.name;
    switch (c.kind) {
      case kExpiry:
        EXPECT_TRUE(e.Is<RefreshTokenExpiryError>()) << c.name;
        break;
      case kInvalid:
        EXPECT_TRUE(e.Is<InvalidTokenError>()) << c.name;
        break;
      case kExternal:
        EXPECT_TRUE(e.Is<ExternalAuthenticationError>()) << c.name;
        break;
      case kServer:
        ASSERT_TRUE(e.Is<ServerError>()) << c.name;
        // ServerError keeps the HTTP status of the reply, for example 503 in the extra-characters
        // case.
        EXPECT_EQ(e.As<ServerError>()->StatusCode, c.reply.status);
        break;
      case kErrorResponse:
        EXPECT_TRUE(e.Is<rest::ErrorResponse>()) << c.name;
        break;
    }
  }
}

// The 150 ms client timeout fires long before the 5 s server delay. The failure must be a
// transport error that reports Timeout, not a parse or server error.
TEST_F(IamTest, AStalledServiceTimesOut) {
  Reply slow = Reply::Json(200, "{}");
  slow.delay = std::chrono::seconds(5);
  server.Script("POST", IamFake::kTokenPath, slow);
  Config config = DefaultConfig(server.BaseUrl());
  config.Timeout = std::chrono::milliseconds(150);
  auto got = NewClient(config, rest::NewClient()).GetToken(RefreshTokenRequest("r0"));
  ASSERT_FALSE(got.has_value());
  ASSERT_TRUE(got.error().Is<http::TransportError>()) << got.error().Message();
  EXPECT_TRUE(got.error().As<http::TransportError>()->Timeout());
}

TEST_F(IamTest, EndpointAndSecondFactor) {
  server.Script("GET", "/identity/.well-known/openid-configuration",
                Reply::Json(200, R"({"authorization_endpoint":"a","token_endpoint":"t","passcode_endpoint":"p"})"));
  auto ep = NewIam().GetEndpoint();
  ASSERT_TRUE(ep.has_value());
  EXPECT_EQ(ep->TokenURL, "t");
  // The discovery GET is the last request, and it carries no Authorization header.
  EXPECT_EQ(server.Requests().back().Header("Authorization"), "");

  server.Script("POST", "/identity/initiate_lorq_2fa", Reply::Json(200, R"({"authenticationToken":"at"})"));
  auto at = NewIam().InitiateLorqPhoneFactor(TokenRequest("password"));
  ASSERT_TRUE(at.has_value());
  EXPECT_EQ(*at, "at");
  // The second-factor call posts the given grant with an empty response_type and returns
  // authenticationToken.
  EXPECT_EQ(server.Requests().back().body, "grant_type=password&response_type=");
}

// A missing expiration leaves Expiry unset, while an explicit 0 is kept as zero seconds, so unset
// and zero stay distinct. A fractional expiration or a non-string access_token fails the whole
// decode.
TEST(IamTokenTest, Decoding) {
  auto absent = Token::FromJSON(json::Value{{"access_token", "a"}});
  ASSERT_TRUE(absent.has_value());
  EXPECT_TRUE(rest::IsUnset(absent->Expiry));

  auto zero = Token::FromJSON(json::Value{{"expiration", 0}, {"Lorq_User_ID", 7}});
  ASSERT_TRUE(zero.has_value());
  EXPECT_EQ(zero->Expiry.unix_seconds, 0);
  EXPECT_EQ(zero->LorqUserID, 7);  // keys match without regard to case

  EXPECT_FALSE(Token::FromJSON(json::Value{{"expiration", 1.5}}).has_value());
  EXPECT_FALSE(Token::FromJSON(json::Value{{"access_token", 1}}).has_value());
}

// What a token service answers goes into the Authorization header of every later
// request and into config.json: a line break or a huge token is refused.
TEST(IamTokenTest, RepliesThatCannotBeSentAgainAreRefused) {
  // One byte over the limit, so the expected text shows 65536 as the limit and 65537 as the
  // length.
  const std::string huge(kMaxTokenSize + 1, 'a');
  struct Case {
    json::Value reply;
    std::string error;  // "" when accepted
  } cases[] = {
      {{{"access_token", "a\r\nX-Injected: 1"}}, "its access_token holds a control character"},
      {{{"token_type", "Bearer\n"}}, "its token_type holds a control character"},
      {{{"refresh_token", std::string("r\0", 2)}}, "its refresh_token holds a control character"},
      {{{"uaa_refresh_token", "\x1b[2J"}}, "its uaa_refresh_token holds a control character"},
      {{{"access_token", huge}}, "its access_token is longer than 65536 bytes (65537)"},
      {{{"uaa_token", huge}}, "its uaa_token is longer than 65536 bytes (65537)"},
      {{{"access_token", std::string(kMaxTokenSize, 'a')}, {"scope", "a\tb"}}, ""},
  };
  // Each case expects either success or the exact refusal text. The last case shows that a token
  // of exactly kMaxTokenSize bytes passes and that a tab in scope does not cause a refusal.
  for (const auto& c : cases) {
    auto t = Token::FromJSON(c.reply);
    if (c.error.empty()) {
      // gtest evaluates the streamed message only when the check fails, so error() is read only
      // when no token came back.
      EXPECT_TRUE(t.has_value()) << t.error().Message();
    } else {
      ASSERT_FALSE(t.has_value()) << c.error;
      EXPECT_EQ(t.error().Message(), "the token service's reply is refused: " + c.error);
    }
  }
}

// Counts what would leave; answers nothing.
struct CountingTransport : http::Transport {
  // Counts every attempt and fails at once, so a test can see whether a request would have gone
  // out without needing a network.
  Result<http::Response> RoundTrip(const http::Request&) override {
    sent++;
    return Fail("no network here");
  }
  int sent = 0;
};

// Token requests carry the client credentials and a refresh token: over plain HTTP
// only to this machine.
TEST(TokenRequestTest, PlainHTTPGoesToLoopbackOnly) {
  struct Case {
    std::string endpoint;
    bool refused;
  } cases[] = {
      {"http://iam.example", true},     {"HTTP://iam.example:8080", true}, {"http://10.0.0.1", true},
      {"http://127.0.0.1:9", false},    {"http://[::1]:9", false},         {"http://localhost:9", false},
      {"https://iam.example:9", false},
  };
  for (const auto& c : cases) {
    // A fresh transport per endpoint, so sent counts only that endpoint's three calls.
    auto transport = std::make_shared<CountingTransport>();
    rest::Client rest;
    rest.HTTPClient = transport;
    std::vector<Result<void>> results;
    // Reduces the differently typed results to Result<void>, keeping only success or the error, so
    // all three fit one vector.
    auto keep = [&](const auto& r) { results.push_back(r ? Result<void>() : Fail(r.error())); };
    keep(NewClient(DefaultConfig(c.endpoint), rest).GetToken(RefreshTokenRequest("r0")));
    keep(NewClient(DefaultConfig(c.endpoint), rest).InitiateLorqPhoneFactor(RefreshTokenRequest("r0")));
    keep(uaa::NewClient(uaa::DefaultConfig(c.endpoint), rest).GetToken(uaa::RefreshTokenRequest("r0")));
    // Every call fails: refused ones with the plain-HTTP message, allowed ones with the
    // transport's own error.
    for (const auto& r : results) {
      ASSERT_FALSE(r.has_value()) << c.endpoint;
      EXPECT_EQ(r.error().Message().find("refusing to send credentials over plain HTTP") != std::string::npos,
                c.refused)
          << c.endpoint << ": " << r.error().Message();
    }
    // A refused endpoint stops before the transport is reached, while an allowed one reaches it
    // once per client call.
    EXPECT_EQ(transport->sent, c.refused ? 0 : 3) << c.endpoint;
  }
}

// A zero or negative host timeout falls back to 30 seconds; a positive one is used as it is.
TEST(TokenTimeoutTest, HostTimeoutElseThirtySeconds) {
  EXPECT_EQ(TokenTimeout(0), std::chrono::seconds(30));
  EXPECT_EQ(TokenTimeout(-5), std::chrono::seconds(30));
  EXPECT_EQ(TokenTimeout(45), std::chrono::seconds(45));
}

}  // namespace
}  // namespace qv::sdk::auth::iam
