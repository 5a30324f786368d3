// The exchange both clients of the provider make, the regional API client and the
// platform-service client: the login token on every request, never sent over plain
// HTTP to another host; after a 401 one refresh of the token (one per refused token
// across the process) and one resend; the default headers and the transport settings.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "sdk/http/transport.hpp"
#include "sdk/rest/rest.hpp"
#include "support/error.hpp"

namespace qv::sdk::context {
class PluginContext;
}

namespace qv::api {

// How a client words what goes wrong: the two clients tell the user the same things in
// different texts.
struct Wording {
  // The login state has expired: an empty token, or a refresh token the service refused.
  Error (*relogin)(sdk::context::PluginContext& context);
  // Whether a failed refresh is the service refusing the refresh token.
  bool (*refused)(const Error& refresh_error);
  // Any other failed refresh.
  Error (*refresh_failed)(const Error& refresh_error);
  // A request that got no reply, sent to `host` (host and port).
  Error (*network)(const std::string& host, const Error& error);
  // An empty token ends the call before anything is sent.
  bool token_required;
};

using BeforeHandler = std::function<Result<void>(sdk::rest::Request&)>;
// One send of the request as it stands: the reply's status, or the error of a send
// that got no reply. The caller keeps the reply.
using SendOnce = std::function<Result<int>(const sdk::rest::Request&)>;

// Sends `req` with the token of `context` in Authorization (no token without a
// context): refuses a plain-HTTP URL to another host, runs `before`, sends, and after
// a 401 refreshes the token and sends once more; a second 401 is the caller's to read.
Result<void> Exchange(sdk::context::PluginContext* context, const Wording& wording, sdk::rest::Request req,
                      const BeforeHandler& before, const SendOnce& send);

// Refreshes the IAM token through the context after `sent` was refused, and only while
// the stored token is still `sent`. Callers refused with the same token cause one
// refresh: those that come while it runs take its outcome, success or failure; one that
// comes after it finds the new token or, after a failure, tries again.
Result<void> RefreshIAMToken(sdk::context::PluginContext& context, const std::string& sent);

// The operating system's name in lower case, as the User-Agent carries it ("linux").
std::string_view OSName();
// "strandel <version> / <os> ", the trailing blank included.
std::string UserAgent();
// "en_US" -> "en-US".
std::string NormalizeLocale(std::string locale);

// The request limit when neither the environment nor the host configuration sets one.
inline constexpr std::chrono::seconds kDefaultRequestTimeout{60};

// The transport settings of both clients. The request time-out is
// CORVANECLOUD_HTTP_TIMEOUT (else VELMORA_HTTP_TIMEOUT) when that is a decimal integer
// (0 or less for no limit), else `configured` (the host configuration's HTTPTimeout) when
// it is positive, else kDefaultRequestTimeout; in seconds. The TLS handshake time-out is
// CORVANECLOUD_QV_TLSHandshakeTimeout seconds when that is a decimal integer, else 30;
// dial and keep-alive 30 seconds. A number of seconds that the clock cannot hold is an
// error naming the setting.
Result<sdk::http::Options> TransportOptions(int64_t configured_timeout);
// The transport of one client, with those settings, behind the trace; when the settings
// are in error, a transport that fails every request with that error.
std::shared_ptr<sdk::http::Transport> NewTransport(int64_t configured_timeout);

// As NewTransport, but all the requests sent through the one transport together keep to
// one request limit, counted from its first request: for a silent step that tries several
// requests for one answer (a list at one region, then at another), so that a server that
// never answers costs the user one limit, not one per attempt.
std::shared_ptr<sdk::http::Transport> NewSharedLimitTransport(int64_t configured_timeout);

// A request that ran out of its time: the error with a first line naming the host and the
// limit. nullopt for any other error.
std::optional<Error> TimedOut(const std::string& host, const Error& err);

}  // namespace qv::api
