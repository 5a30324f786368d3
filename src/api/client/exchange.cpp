#include "api/client/exchange.hpp"

#include <charconv>
#include <future>
#include <mutex>
#include <optional>

#include "platform/platform.hpp"
#include "plugin/core/behavior.hpp"
#include "plugin/i18n/i18n.hpp"
#include "sdk/context/plugin_context.hpp"
#include "sdk/env/env.hpp"
#include "sdk/trace/trace_transport.hpp"
#include "support/encoding.hpp"
#include "support/gofmt.hpp"

namespace qv::api {

namespace {

#if defined(_WIN32)
constexpr std::string_view kOSName = "windows";
#elif defined(__APPLE__)
constexpr std::string_view kOSName = "darwin";
#else
constexpr std::string_view kOSName = "linux";
#endif

// A whole decimal integer, sign allowed.
std::optional<int64_t> ParseInt(std::string_view s) {
  int64_t n = 0;
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return n;
}

// The token is a password: it travels in the clear only to this machine.
Result<void> CheckPlainHTTP(const encoding::Url* url) {
  if (!url || !encoding::IsPlainHTTPToAnotherHost(*url)) return {};
  return Fail(plugin::TranslateText(
      "Refusing to send the login token over plain HTTP to '{{.Host}}'. Use an https:// endpoint.",
      {{"Host", url->HostPort()}}));
}

// The current token in Authorization; an empty one ends the call when the client needs one.
Result<std::string> SetToken(sdk::context::PluginContext& context, const Wording& wording, sdk::rest::Request& req) {
  std::string token = context.IAMToken();
  if (token.empty() && wording.token_required) return Fail(wording.relogin(context));
  req.Set("Authorization", token);
  return token;
}

template <class F>
void EndFlight(std::mutex& mu, std::optional<F>& flight) {
  std::lock_guard lock(mu);
  flight.reset();
}

}  // namespace

Result<void> Exchange(sdk::context::PluginContext* context, const Wording& wording, sdk::rest::Request req,
                      const BeforeHandler& before, const SendOnce& send) {
  auto url = encoding::ParseUrl(req.raw_url());
  if (auto plain = CheckPlainHTTP(url ? &*url : nullptr); !plain) return plain;
  const std::string host = url ? url->HostPort() : std::string();
  std::string sent;
  if (context) {
    auto token = SetToken(*context, wording, req);
    if (!token) return Fail(token.error());
    sent = std::move(*token);
  }
  if (before)
    if (auto ok = before(req); !ok) return ok;

  auto status = send(req);
  if (!status) return Fail(wording.network(host, status.error()));
  if (*status != 401 || !context) return {};

  if (auto refreshed = RefreshIAMToken(*context, sent); !refreshed) {
    if (wording.refused(refreshed.error())) return Fail(wording.relogin(*context));
    return Fail(wording.refresh_failed(refreshed.error()));
  }
  if (auto token = SetToken(*context, wording, req); !token) return Fail(token.error());
  // One resend only: a second 401 goes to the caller like any other status.
  status = send(req);
  if (!status) return Fail(wording.network(host, status.error()));
  return {};
}

Result<void> RefreshIAMToken(sdk::context::PluginContext& context, const std::string& sent) {
  // The refresh that runs, if any: the token it replaces and its outcome.
  struct Flight {
    std::string token;
    std::shared_future<std::optional<Error>> outcome;
  };
  static std::mutex mu;
  static std::optional<Flight> flight;

  std::unique_lock lock(mu);
  if (context.IAMToken() != sent) return {};  // another caller has refreshed it
  if (flight && flight->token == sent) {
    auto outcome = flight->outcome;
    lock.unlock();
    if (auto failed = outcome.get()) return Fail(*failed);
    return {};
  }
  std::promise<std::optional<Error>> done;
  flight = Flight{sent, done.get_future().share()};
  lock.unlock();
  std::optional<Error> failed;
  try {
    if (auto refreshed = context.RefreshIAMToken(); !refreshed) failed = refreshed.error();
  } catch (...) {
    // A fatal error (a configuration that cannot be saved) reaches the waiters too.
    done.set_exception(std::current_exception());
    EndFlight(mu, flight);
    throw;
  }
  // A caller refused with this token from now on tries again.
  EndFlight(mu, flight);
  done.set_value(failed);
  if (failed) return Fail(*failed);
  return {};
}

std::string_view OSName() { return kOSName; }

std::string UserAgent() {
  return Sprintf("%s %s / %s ", {"strandel", plugin::core::PluginVersion(), std::string(kOSName)});
}

std::string NormalizeLocale(std::string locale) {
  for (char& c : locale)
    if (c == '_') c = '-';
  return locale;
}

sdk::http::Options TransportOptions(int64_t configured_timeout) {
  sdk::http::Options o;
  auto request = ParseInt(sdk::env::HTTPTimeoutEnv.Get());
  int64_t seconds = request ? *request : configured_timeout;
  o.timeout = std::chrono::seconds(seconds > 0 ? seconds : 0);
  o.connect_timeout = std::chrono::seconds(30);
  o.keep_alive = std::chrono::seconds(30);
  auto handshake = ParseInt(platform::GetEnv("CORVANECLOUD_QV_TLSHandshakeTimeout"));
  o.tls_handshake_timeout = std::chrono::seconds(handshake ? *handshake : 30);
  return o;
}

std::shared_ptr<sdk::http::Transport> NewTransport(int64_t configured_timeout) {
  // The transport keeps its connections for the process, so a fresh transport per
  // request still reuses the connection of the previous request.
  return sdk::trace::NewTraceLoggingTransport(sdk::http::NewTransport(TransportOptions(configured_timeout)));
}

}  // namespace qv::api
