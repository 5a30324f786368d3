// The IAM client reading a token reply: a status the first byte picks, and the input as
// the body.
#include "fuzz/fuzz.hpp"
#include "sdk/auth/auth.hpp"
#include "sdk/auth/iam.hpp"
#include "sdk/http/transport.hpp"
#include "sdk/rest/rest.hpp"

namespace qv::fuzz {

namespace {

// The same stored response is returned for any request, so the client parses the input's bytes
// without a network.
struct CannedTransport : sdk::http::Transport {
  Result<sdk::http::Response> RoundTrip(const sdk::http::Request&) override { return response; }
  sdk::http::Response response;
};

// 200 appears three times, so picks favour the success path that parses the body as a token.
constexpr int kStatuses[] = {200, 200, 200, 201, 204, 400, 401, 403, 404, 409, 429, 500, 502, 503, 302, 100};

}  // namespace

void TokenReply(std::string_view input) {
  auto transport = std::make_shared<CannedTransport>();
  transport->response.status_code = kStatuses[Choose(input, std::size(kStatuses))];
  transport->response.protocol = "HTTP/1.1";
  sdk::http::SetHeader(transport->response.headers, "Content-Type", "application/json");
  transport->response.body = std::string(input);
  auto rest = sdk::rest::NewClient();
  rest.HTTPClient = transport;
  // The .invalid name never resolves, and the canned transport answers instead anyway.
  auto client = sdk::auth::iam::NewClient(sdk::auth::iam::DefaultConfig("https://iam.fuzz.invalid"), rest);
  auto token = client.GetToken(sdk::auth::RefreshTokenRequest("refresh"));
  // Either the token or the error message is used, so both result paths run.
  if (token)
    (void)token->AccessToken.size();
  else
    (void)token.error().Message();
}

}  // namespace qv::fuzz
