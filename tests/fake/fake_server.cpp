/*
 * Runs the HTTP fake on a loopback port. Each incoming request becomes a LoggedRequest and passes
 * a process-wide gate. It is then logged and answered by the first matching scripted reply or,
 * failing that, by the newest matching route after that route's checks. When ServeOnlyDuringRuns
 * is on, the gate admits requests only while a RunWindow is open. The last window to close waits
 * for handlers still running. A reply with a delay is held until the delay passes, its window
 * closes or the server stops. The file also holds the IAM token fake, which issues unsigned JWTs,
 * and helpers to build or check such tokens and to send one request.
 */
#include "fake/fake_server.hpp"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <thread>

#include <nlohmann/json.hpp>

#include "support/encoding.hpp"

namespace qv::fake {

namespace {

// The ASCII case-insensitive comparison used for header names and the "bearer " prefix.
bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// An unparsable text and a missing key both give "", as does an empty value, so callers cannot
// tell them apart. Only the first value of a repeated key is returned.
std::string FirstValue(std::string_view text, std::string_view key) {
  auto pairs = encoding::ParseQuery(text);
  if (!pairs) return "";
  for (const auto& [k, v] : *pairs)
    if (k == key) return v;
  return "";
}

// Empty segments are dropped, so "/v1//x/" and "v1/x" both give {"v1", "x"}. For "/a/b", `i` goes
// 0, 1, 3, 5, giving "a" and "b". The loop runs while `i` equals the size so the last segment is
// taken.
std::vector<std::string> Segments(std::string_view path) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i <= path.size()) {
    size_t j = path.find('/', i);
    if (j == std::string_view::npos) j = path.size();
    if (j > i) out.emplace_back(path.substr(i, j - i));
    i = j + 1;
  }
  return out;
}

// Whether the segments of a path match those of a pattern; the values of its ":name"
// segments go to `params`.
bool MatchSegments(const std::vector<std::string>& pattern, const std::vector<std::string>& segs,
                   std::map<std::string, std::string>& params) {
  // A lone ":" is a literal segment. A value that does not unescape is kept raw. On a mismatch,
  // `params` may already hold some entries, so Dispatch passes a fresh map on each try.
  if (pattern.size() != segs.size()) return false;
  for (size_t i = 0; i < segs.size(); i++) {
    const auto& want = pattern[i];
    if (want.size() > 1 && want[0] == ':') {
      auto value = encoding::PathUnescape(segs[i]);
      params[want.substr(1)] = value ? *value : segs[i];
    } else if (want != segs[i]) {
      return false;
    }
  }
  return true;
}

// Whether the fakes serve now, and the handlers under way (RunWindow).
struct Gate {
  std::mutex mu;
  std::condition_variable idle;
  bool enforced = false;
  int open = 0;     // windows open
  int serving = 0;  // requests being dispatched
  // How often the last open window has closed: a reply held back (Reply::delay) for a
  // request admitted before is for a client that has gone, and goes at once.
  uint64_t closes = 0;
  // Wakes the replies held back, of every server, when a window closes or a server stops.
  std::condition_variable held;
};

Gate& TheGate() {
  static Gate gate;
  return gate;
}

// One request counted in while it is dispatched; none when it can only come from a
// client that has gone.
class Admission {
 public:
  Admission() {
    Gate& g = TheGate();
    std::lock_guard lock(g.mu);
    admitted_ = !g.enforced || g.open > 0;
    if (admitted_) ++g.serving;
    closes_ = g.closes;
  }
  ~Admission() { Release(); }
  Admission(const Admission&) = delete;
  Admission& operator=(const Admission&) = delete;
  bool Admitted() const { return admitted_; }
  // The closes of the last window before this request came.
  uint64_t Closes() const { return closes_; }
  // Runs at most once per admission, whether called early or by the destructor. The last request
  // to finish wakes a closing window that is waiting in `idle`.
  void Release() {
    if (!admitted_) return;
    admitted_ = false;
    Gate& g = TheGate();
    std::lock_guard lock(g.mu);
    if (--g.serving == 0) g.idle.notify_all();
  }

 private:
  bool admitted_ = false;
  uint64_t closes_ = 0;
};

}  // namespace

// Windows may overlap or nest. Serving stays open until the count returns to zero.
RunWindow::RunWindow() {
  Gate& g = TheGate();
  std::lock_guard lock(g.mu);
  ++g.open;
}

// Only the window that brings the count to zero waits for the requests being dispatched and then
// bumps `closes`. Held replies from before then see the change and go at once. The notify comes
// after the lock is released.
RunWindow::~RunWindow() {
  Gate& g = TheGate();
  {
    std::unique_lock lock(g.mu);
    if (--g.open != 0) return;
    g.idle.wait(lock, [&] { return g.serving == 0; });
    ++g.closes;
  }
  g.held.notify_all();
}

// Affects only requests admitted afterwards. Requests already counted in keep running.
void ServeOnlyDuringRuns(bool only) {
  Gate& g = TheGate();
  std::lock_guard lock(g.mu);
  g.enforced = only;
}

// Returns the first header whose name matches regardless of case, or "" when none does.
std::string LoggedRequest::Header(std::string_view name) const {
  for (const auto& [k, v] : headers)
    if (SameName(k, name)) return v;
  return "";
}

std::string LoggedRequest::QueryParam(std::string_view key) const { return FirstValue(query, key); }
std::string LoggedRequest::FormParam(std::string_view key) const { return FirstValue(body, key); }

Reply Reply::Json(int status, std::string body) {
  Reply r;
  r.status = status;
  r.headers.emplace_back("Content-Type", "application/json");
  r.body = std::move(body);
  return r;
}

// An unsigned token whose signature part is fixed text. TokenExpired reads only its payload.
std::string MakeJWT(const std::string& payload_json) {
  return encoding::Base64URLEncodeRaw(R"({"alg":"none","typ":"JWT"})") + "." +
         encoding::Base64URLEncodeRaw(payload_json) + "." + encoding::Base64URLEncodeRaw("fake-signature");
}

// Only a bearer value split by exactly two dots, whose middle part decodes to a JSON object with a
// numeric `exp`, can count as expired. Anything else returns false. Expiry is inclusive: `exp`
// 1000 at second 1000 is expired.
bool TokenExpired(std::string_view authorization, std::chrono::system_clock::time_point now) {
  if (authorization.size() < 7 || !SameName(authorization.substr(0, 7), "bearer ")) return false;
  std::string_view token = authorization.substr(7);
  const size_t first = token.find('.'), second = token.find('.', first + 1);
  if (first == std::string_view::npos || second == std::string_view::npos ||
      token.find('.', second + 1) != std::string_view::npos)
    return false;
  auto payload = encoding::Base64URLDecodeRaw(token.substr(first + 1, second - first - 1));
  if (!payload) return false;
  auto claims = nlohmann::json::parse(*payload, nullptr, false);
  if (!claims.is_object() || !claims.contains("exp") || !claims["exp"].is_number()) return false;
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
  return claims["exp"].get<double>() <= static_cast<double>(seconds);
}

Reply ExpiredTokenReply() {
  return Reply::Json(
      401, R"({"errors":[{"code":"not_authorized","message":"Expired token","more_info":""}],"trace":"fake-trace"})");
}

// --- IAM token endpoint ---

void IamFake::AddRefreshToken(const std::string& token) {
  std::lock_guard lock(mu_);
  valid_.insert(token);
  expired_.erase(token);
}

void IamFake::ExpireRefreshToken(const std::string& token) {
  std::lock_guard lock(mu_);
  valid_.erase(token);
  expired_.insert(token);
}

// Once set, rotation stays on for this IamFake. Every refresh token used afterwards becomes
// invalid.
void IamFake::RotateRefreshTokens() {
  std::lock_guard lock(mu_);
  rotate_ = true;
}

int IamFake::Calls() const {
  std::lock_guard lock(mu_);
  return calls_;
}

std::string IamFake::LastAccessToken() const {
  std::lock_guard lock(mu_);
  return last_access_;
}

std::string IamFake::LastRefreshToken() const {
  std::lock_guard lock(mu_);
  return last_refresh_;
}

Reply IamFake::ErrorReply(int status, const std::string& code, const std::string& message, const std::string& details) {
  nlohmann::json j = {{"errorCode", code}, {"errorMessage", message}};
  if (!details.empty()) j["errorDetails"] = details;
  return Reply::Json(status, j.dump());
}

// Every call is counted, refused ones included. Refusals are checked in order: credentials, form
// type, grant type, missing token, expired token, unknown token.
Reply IamFake::Handle(const LoggedRequest& req) {
  std::lock_guard lock(mu_);
  calls_++;
  if (!req.Header("Authorization").starts_with("Basic "))
    return ErrorReply(400, kBadRequestCode, "Client credentials are missing");
  if (!req.Header("Content-Type").starts_with("application/x-www-form-urlencoded"))
    return ErrorReply(400, kBadRequestCode, "The request body must be a form");
  if (req.FormParam("grant_type") != "refresh_token") return ErrorReply(400, kBadRequestCode, "Unsupported grant type");
  std::string refresh = req.FormParam("refresh_token");
  if (refresh.empty()) return ErrorReply(400, kBadRequestCode, "The refresh token is missing");
  if (expired_.count(refresh)) return ErrorReply(400, kExpiredTokenCode, "The refresh token has expired");
  if (!valid_.count(refresh)) return ErrorReply(400, kInvalidTokenCode, "The refresh token is not valid");

  // The new refresh token is always added as valid, so with rotation each token works exactly
  // once. The counter names them: the third issue gives "fake-refresh-3" with serial 3. Access
  // tokens expire 3600 seconds after issue.
  if (rotate_) valid_.erase(refresh);
  issued_++;
  auto now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
  int64_t exp = now.count() + 3600;
  nlohmann::json payload = {
      {"iss", "qv-fake"}, {"sub", "fake-user"}, {"iat", now.count()}, {"exp", exp}, {"serial", issued_}};
  last_access_ = MakeJWT(payload.dump());
  last_refresh_ = "fake-refresh-" + std::to_string(issued_);
  valid_.insert(last_refresh_);
  nlohmann::json reply = {{"access_token", last_access_},
                          {"refresh_token", last_refresh_},
                          {"token_type", "Bearer"},
                          {"expires_in", 3600},
                          {"expiration", exp},
                          {"scope", "openid"}};
  // UAA tokens are added only when `response_type` contains "uaa".
  if (req.FormParam("response_type").find("uaa") != std::string::npos) {
    reply["uaa_token"] = "fake-uaa-" + std::to_string(issued_);
    reply["uaa_refresh_token"] = "fake-uaa-refresh-" + std::to_string(issued_);
  }
  return Reply::Json(200, reply.dump());
}

// --- server ---

struct FakeServer::Impl {
  httplib::Server srv;
  std::thread thread;
  // `stopping` is read by Wait under the gate's lock, so Stop sets it under that same lock before
  // notifying.
  bool stopping = false;  // guarded by the gate's lock, which the held-back replies wait on
  std::atomic<bool> loop_ended{false};
};

FakeServer::FakeServer() : impl_(std::make_unique<Impl>()) {
  // Routes registered later on the same path take precedence, since Dispatch searches newest
  // first.
  Route("POST", IamFake::kTokenPath, [this](const LoggedRequest& r) { return iam_.Handle(r); });
}

FakeServer::~FakeServer() { Stop(); }

bool FakeServer::Start(int port) {
  // A second Start while running returns true and keeps the current port.
  if (impl_->thread.joinable()) return true;
  {
    std::lock_guard lock(TheGate().mu);
    impl_->stopping = false;
  }
  auto serve = [this](const httplib::Request& in, httplib::Response& out) {
    LoggedRequest req;
    req.method = in.method;
    auto q = in.target.find('?');
    req.path = in.target.substr(0, q);
    if (q != std::string::npos) req.query = in.target.substr(q + 1);
    for (const auto& [k, v] : in.headers) req.headers.emplace_back(k, v);
    req.body = in.body;
    // The admission is taken after the request is copied and before Dispatch, so refused requests
    // are neither logged nor dispatched.
    Admission admission;
    if (!admission.Admitted()) {
      out.status = 503;
      out.set_content(R"({"errors":[{"code":"no_run","message":"The fake serves only while a run is under way"}]})",
                      "application/json");
      out.set_header("Connection", "close");
      return;
    }
    Reply reply = Dispatch(req);
    // Releasing before Wait keeps a held reply from blocking the closing window, which waits only
    // for requests being dispatched.
    admission.Release();  // what follows uses the reply alone
    Wait(reply.delay, admission.Closes());
    out.status = reply.status;
    // A default JSON Content-Type is added only when the body is non-empty and the reply set no
    // type of its own.
    bool typed = false;
    for (const auto& [k, v] : reply.headers) {
      out.set_header(k, v);
      typed = typed || SameName(k, "Content-Type");
    }
    if (!reply.body.empty() && !typed) out.set_header("Content-Type", "application/json");
    out.body = reply.body;
    // One request per connection: a kept-alive connection would hold up Stop() until
    // the server's keep-alive wait ran out.
    out.set_header("Connection", "close");
  };
  // Enough workers that the replies held back (Reply::delay) of one run leave room for
  // the rest of its requests: a dialogue asks for nine lists at once.
  impl_->srv.new_task_queue = [] { return new httplib::ThreadPool(32); };
  // Every method and path goes to Dispatch (the body is read before these handlers run).
  impl_->srv.Get(".*", serve).Post(".*", serve).Put(".*", serve).Patch(".*", serve).Delete(".*", serve);
  impl_->srv.Options(".*", serve);
  // SO_REUSEADDR alone: with the library's default SO_REUSEPORT a second fake on a port
  // in use would bind too, and the two would split the requests.
  impl_->srv.set_socket_options([](auto sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
  });
  // Port 0 lets the system pick a free port, which BaseUrl then reports.
  if (port == 0) {
    port_ = impl_->srv.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) return false;
  } else {
    if (!impl_->srv.bind_to_port("127.0.0.1", port)) return false;
    port_ = port;
  }
  // Stop() only takes effect once the accept loop runs, so wait for it here.
  impl_->loop_ended = false;
  // `loop_ended` lets the wait loop below end even if `listen_after_bind` returns without ever
  // running.
  impl_->thread = std::thread([this] {
    impl_->srv.listen_after_bind();
    impl_->loop_ended = true;
  });
  while (!impl_->srv.is_running() && !impl_->loop_ended) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return true;
}

void FakeServer::Stop() {
  // Does nothing when not started. After the join, the thread is no longer joinable, so Start can
  // run again.
  if (!impl_->thread.joinable()) return;
  {
    std::lock_guard lock(TheGate().mu);
    impl_->stopping = true;
  }
  TheGate().held.notify_all();
  impl_->srv.stop();
  impl_->thread.join();
}

std::string FakeServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

void FakeServer::Wait(std::chrono::milliseconds delay, uint64_t closes) {
  if (delay.count() <= 0) return;
  Gate& g = TheGate();
  std::unique_lock lock(g.mu);
  // Returns after the delay, or sooner when the server stops or when the last window has closed
  // since this request was admitted.
  g.held.wait_for(lock, delay, [&] { return impl_->stopping || g.closes != closes; });
}

void FakeServer::Route(const std::string& method, const std::string& pattern, Handler handler) {
  std::lock_guard lock(mu_);
  // Routes are only appended. Dispatch searches from the back, so the newest matching route wins.
  routes_.push_back({method, Segments(pattern), std::move(handler)});
}

void FakeServer::Script(const std::string& method, const std::string& path, Reply reply, int times) {
  // A count of zero or less registers nothing. Each scripted reply is used `times` times and then
  // removed.
  if (times <= 0) return;
  std::lock_guard lock(mu_);
  scripts_.push_back({method, path, std::move(reply), times});
}

void FakeServer::AddCheck(const std::string& method, const std::string& pattern, Check check) {
  std::lock_guard lock(mu_);
  checks_.push_back({method, Segments(pattern), std::move(check)});
}

void FakeServer::OnEveryRequest(std::function<void()> hook) {
  std::lock_guard lock(mu_);
  hooks_.push_back(std::move(hook));
}

// Order: hooks run first, outside the lock. Then the request is logged, then scripts are tried by
// exact path in the order they were registered. After that, routes are tried from newest to
// oldest, then the checks for a found route run in registration order. A scripted reply skips
// routes and checks. Without a matching route, no check runs and the reply is 404.
Reply FakeServer::Dispatch(LoggedRequest& req) {
  Handler handler;
  std::vector<std::pair<Check, std::map<std::string, std::string>>> checks;
  std::vector<std::function<void()>> hooks;
  {
    std::lock_guard lock(mu_);
    hooks = hooks_;
  }
  // Outside the lock: a hook may read the log or change the stores.
  for (const auto& hook : hooks) hook();
  {
    std::lock_guard lock(mu_);
    log_.push_back(req);
    for (auto it = scripts_.begin(); it != scripts_.end(); ++it) {
      if ((it->method == "*" || it->method == req.method) && it->path == req.path) {
        Reply r = it->reply;
        if (--it->left == 0) scripts_.erase(it);
        return r;
      }
    }
    auto segs = Segments(req.path);
    for (auto it = routes_.rbegin(); it != routes_.rend() && !handler; ++it) {
      if (it->method != "*" && it->method != req.method) continue;
      std::map<std::string, std::string> params;
      if (!MatchSegments(it->segments, segs, params)) continue;
      handler = it->handler;
      req.params = std::move(params);
      // The logged copy gets the route's params too, since it was pushed before the route matched.
      log_.back().params = req.params;
    }
    for (const auto& c : checks_) {
      std::map<std::string, std::string> params;
      if ((c.method == "*" || c.method == req.method) && MatchSegments(c.segments, segs, params))
        checks.emplace_back(c.check, std::move(params));
    }
  }
  // Checks and handlers run outside the lock so that they may add routes, scripts or
  // read the log.
  if (handler) {
    // Each check gets its own copy of the request, with params from its own pattern. The first
    // check to return a reply answers instead of the handler.
    for (auto& [check, params] : checks) {
      LoggedRequest checked = req;
      checked.params = std::move(params);
      if (auto stopped = check(checked)) return *stopped;
    }
    return handler(req);
  }
  return Reply::Json(404, R"({"errors":[{"code":"not_found","message":"No route for this request"}]})");
}

// Returns a copy, so callers can read it while requests continue.
std::vector<LoggedRequest> FakeServer::Requests() const {
  std::lock_guard lock(mu_);
  return log_;
}

std::vector<LoggedRequest> FakeServer::RequestsTo(const std::string& method, const std::string& path) const {
  std::lock_guard lock(mu_);
  std::vector<LoggedRequest> out;
  for (const auto& r : log_)
    if (r.method == method && r.path == path) out.push_back(r);
  return out;
}

void FakeServer::ClearRequests() {
  std::lock_guard lock(mu_);
  log_.clear();
}

void FakeServer::ClearScripts() {
  std::lock_guard lock(mu_);
  scripts_.clear();
}

Reply Send(const FakeServer& server, const std::string& method, const std::string& target, const std::string& body,
           const Headers& headers) {
  // The window makes the fake admit this request even while serving is enforced. A failed
  // connection gives status 0 with no headers or body.
  RunWindow window;
  httplib::Client client("127.0.0.1", server.Port());
  httplib::Request req;
  req.method = method;
  req.path = target;
  req.body = body;
  for (const auto& [k, v] : headers) req.headers.emplace(k, v);
  Reply reply;
  reply.status = 0;
  auto res = client.send(req);
  if (!res) return reply;
  reply.status = res->status;
  for (const auto& [k, v] : res->headers) reply.headers.emplace_back(k, v);
  reply.body = res->body;
  return reply;
}

}  // namespace qv::fake
