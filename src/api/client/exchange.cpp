#include "api/client/exchange.hpp"

#include <charconv>
#include <future>
#include <limits>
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

// How a time-out setting reads: absent (not a decimal integer), too large for the clock, or
// a number of seconds (0 or less for no limit).
struct Seconds {
  bool given = false;
  bool too_large = false;
  int64_t value = 0;
};

// The largest number of seconds the transport's clock holds: it counts nanoseconds in 64
// bits, and a larger limit would wrap round to a short one.
constexpr int64_t kMaxTimeoutSeconds = std::numeric_limits<int64_t>::max() / 1'000'000'000;

// A whole decimal integer, sign allowed.
Seconds ParseSeconds(std::string_view s) {
  Seconds out;
  bool negative = !s.empty() && s.front() == '-';
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out.value);
  if (s.empty() || end != s.data() + s.size()) return {};
  if (ec == std::errc::result_out_of_range)
    out.value = negative ? -1 : kMaxTimeoutSeconds + 1;
  else if (ec != std::errc())
    return {};
  out.given = true;
  out.too_large = out.value > kMaxTimeoutSeconds;
  return out;
}

Error OutOfRange(std::string_view name, std::string_view value) {
  return Error(plugin::TranslateText(
      "The time-out {{.Name}}={{.Value}} is out of range: it counts whole seconds, at most {{.Max}}.",
      {{"Name", std::string(name)}, {"Value", std::string(value)}, {"Max", std::to_string(kMaxTimeoutSeconds)}}));
}

// A transport whose every request fails with the same error: the settings could not be read.
class RefusingTransport : public sdk::http::Transport {
 public:
  explicit RefusingTransport(Error e) : error_(std::move(e)) {}
  Result<sdk::http::Response> RoundTrip(const sdk::http::Request&) override { return Fail(error_); }

 private:
  Error error_;
};

// The variable a setting's value came from.
std::string_view SourceName(const sdk::env::Env& setting) {
  for (std::string_view name : setting.Names())
    if (!platform::GetEnv(std::string(name)).empty()) return name;
  return setting.Names().front();
}

// Gives each request what is left of one limit; once it is spent, requests fail at once.
class SharedLimitTransport : public sdk::http::Transport {
 public:
  SharedLimitTransport(std::shared_ptr<sdk::http::Transport> inner, std::chrono::milliseconds limit)
      : inner_(std::move(inner)), limit_(limit) {}

  Result<sdk::http::Response> RoundTrip(const sdk::http::Request& req) override {
    using Clock = std::chrono::steady_clock;
    Clock::time_point deadline;
    {
      std::lock_guard lock(mu_);
      if (!deadline_) deadline_ = Clock::now() + limit_;
      deadline = *deadline_;
    }
    auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) {
      sdk::http::TransportError e;
      e.kind = sdk::http::TransportError::Kind::kTimeout;
      e.method = req.method;
      e.url = req.url;
      e.reason = "context deadline exceeded";
      e.limit = limit_;
      return Fail(std::move(e));
    }
    sdk::http::Request limited = req;
    if (limited.timeout.count() <= 0 || limited.timeout > left) limited.timeout = left;
    auto r = inner_->RoundTrip(limited);
    // The limit that ran out is the shared one, whatever part of it this request had.
    if (!r)
      if (const auto* t = r.error().As<sdk::http::TransportError>(); t && t->Timeout()) {
        sdk::http::TransportError e = *t;
        e.limit = limit_;
        return Fail(std::move(e));
      }
    return r;
  }

 private:
  std::shared_ptr<sdk::http::Transport> inner_;
  std::chrono::milliseconds limit_;
  std::mutex mu_;
  std::optional<std::chrono::steady_clock::time_point> deadline_;
};

std::string LimitText(std::chrono::milliseconds limit) {
  if (limit.count() % 1000 == 0) return std::to_string(limit.count() / 1000) + "s";
  return std::to_string(limit.count()) + "ms";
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

Result<sdk::http::Options> TransportOptions(int64_t configured_timeout) {
  sdk::http::Options o;
  std::string request_text = sdk::env::HTTPTimeoutEnv.Get();
  Seconds request = ParseSeconds(request_text);
  if (request.too_large) return Fail(OutOfRange(SourceName(sdk::env::HTTPTimeoutEnv), request_text));
  if (!request.given && configured_timeout > kMaxTimeoutSeconds)
    return Fail(OutOfRange("HTTPTimeout", std::to_string(configured_timeout)));
  // The host configuration's 0 is its default, not a choice: the request still gets a limit.
  int64_t seconds = request.given            ? request.value
                    : configured_timeout > 0 ? configured_timeout
                                             : kDefaultRequestTimeout.count();
  o.timeout = std::chrono::seconds(seconds > 0 ? seconds : 0);
  o.connect_timeout = std::chrono::seconds(30);
  o.keep_alive = std::chrono::seconds(30);
  const char* handshake_name = "CORVANECLOUD_QV_TLSHandshakeTimeout";
  std::string handshake_text = platform::GetEnv(handshake_name);
  Seconds handshake = ParseSeconds(handshake_text);
  if (handshake.too_large) return Fail(OutOfRange(handshake_name, handshake_text));
  o.tls_handshake_timeout = std::chrono::seconds(handshake.given ? handshake.value : 30);
  return o;
}

namespace {

std::shared_ptr<sdk::http::Transport> TransportWith(const Result<sdk::http::Options>& options) {
  if (!options) return std::make_shared<RefusingTransport>(options.error());
  // The transport keeps its connections for the process, so a fresh transport per
  // request still reuses the connection of the previous request.
  return sdk::trace::NewTraceLoggingTransport(sdk::http::NewTransport(*options));
}

}  // namespace

std::shared_ptr<sdk::http::Transport> NewTransport(int64_t configured_timeout) {
  return TransportWith(TransportOptions(configured_timeout));
}

std::shared_ptr<sdk::http::Transport> NewSharedLimitTransport(int64_t configured_timeout) {
  auto options = TransportOptions(configured_timeout);
  auto transport = TransportWith(options);
  if (!options || options->timeout.count() <= 0) return transport;
  return std::make_shared<SharedLimitTransport>(std::move(transport), options->timeout);
}

std::optional<Error> TimedOut(const std::string& host, const Error& err) {
  const auto* t = err.As<sdk::http::TransportError>();
  if (!t || !t->Timeout() || t->limit.count() <= 0) return std::nullopt;
  // Still a transport error, so that callers can tell a time-out from a reply.
  struct Named : sdk::http::TransportError {
    std::string first_line;
    std::string Message() const override { return first_line + "\n" + TransportError::Message(); }
  } named;
  static_cast<sdk::http::TransportError&>(named) = *t;
  named.first_line = plugin::TranslateText("No reply from {{.Host}} within {{.Limit}}.",
                                           {{"Host", host}, {"Limit", LimitText(t->limit)}});
  return Error(std::move(named));
}

}  // namespace qv::api
