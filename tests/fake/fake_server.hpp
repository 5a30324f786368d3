// A local fake of the provider's services for tests and hand testing: an HTTP server on
// 127.0.0.1 with a request log, scripted replies and routes that families add.
// The IAM token endpoint (POST /identity/token) is built in.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qv::fake {

using Headers = std::vector<std::pair<std::string, std::string>>;

// One request as the server received it.
struct LoggedRequest {
  std::string method;
  std::string path;   // raw path, as sent (percent escapes kept)
  std::string query;  // raw query, without '?'
  Headers headers;
  std::string body;
  // Values of ":name" segments of the route that served it (empty for scripted replies).
  std::map<std::string, std::string> params;

  // First value of a header, ignoring letter case; "" when absent.
  std::string Header(std::string_view name) const;
  // First value of a query parameter (decoded); "" when absent.
  std::string QueryParam(std::string_view key) const;
  // First value of a field of a URL-encoded form body (decoded); "" when absent.
  std::string FormParam(std::string_view key) const;
};

struct Reply {
  int status = 200;
  Headers headers;
  std::string body;
  // Time the server waits before answering; it runs on the server's thread and ends
  // early when the server stops or the run that asked has ended (RunWindow).
  std::chrono::milliseconds delay{0};

  static Reply Json(int status, std::string body);
};

using Handler = std::function<Reply(const LoggedRequest&)>;
// A check run before the handler of a route: the reply it gives is sent instead.
using Check = std::function<std::optional<Reply>(const LoggedRequest&)>;

class FakeServer;

// The time in which the fakes of this process may be served: while a client that a test
// started (a run of qv) is under way. Once the harness calls ServeOnlyDuringRuns, a
// request that reaches any fake while no window is open comes from a client that has
// ended, and is refused (503) without running a handler; and the last window to close
// waits for the handlers already under way. So a run returns only when the fakes are
// done with it, and a handler never runs after the test body whose state it uses.
// Windows nest and may be open on several threads at once.
class RunWindow {
 public:
  RunWindow();
  ~RunWindow();
  RunWindow(const RunWindow&) = delete;
  RunWindow& operator=(const RunWindow&) = delete;
};
// From now on, the fakes of this process serve only while a RunWindow is open. Without
// it they serve whenever asked, as a unit test's in-process client needs; `false` goes
// back to that (for the fake's own tests of the rule).
void ServeOnlyDuringRuns(bool only = true);

// The IAM token endpoint. Refresh-token grants are accepted for known refresh tokens
// (added here or issued by an earlier refresh); the error replies carry the service's
// error codes: VLMNIM0407E for an unknown token, VLMNIM0408E for an expired one.
class IamFake {
 public:
  static constexpr const char* kTokenPath = "/identity/token";
  static constexpr const char* kInvalidTokenCode = "VLMNIM0407E";
  static constexpr const char* kExpiredTokenCode = "VLMNIM0408E";
  static constexpr const char* kExternalAuthCode = "VLMNIM0400E";
  static constexpr const char* kBadRequestCode = "VLMNIM0101E";

  void AddRefreshToken(const std::string& token);
  void ExpireRefreshToken(const std::string& token);
  // From now on a refresh token is spent by its first use, as a service that rotates
  // refresh tokens has it: a second use gets the invalid-token error.
  void RotateRefreshTokens();
  // Token requests seen, answered or not.
  int Calls() const;
  // The access and refresh tokens of the last successful reply ("" before one).
  std::string LastAccessToken() const;
  std::string LastRefreshToken() const;

  // An error reply of the service's shape.
  static Reply ErrorReply(int status, const std::string& code, const std::string& message,
                          const std::string& details = "");

 private:
  friend class FakeServer;
  Reply Handle(const LoggedRequest& req);

  mutable std::mutex mu_;
  std::set<std::string> valid_;
  std::set<std::string> expired_;
  bool rotate_ = false;
  int calls_ = 0;
  int issued_ = 0;
  std::string last_access_;
  std::string last_refresh_;
};

// A compact JWT (header.payload.signature, base64url without padding) whose payload is
// the given JSON text; the signature is a fixed dummy.
std::string MakeJWT(const std::string& payload_json);

// Whether the bearer token of an Authorization header value ("Bearer TOKEN") is a JWT
// whose "exp" (seconds since the epoch) is at or before `now`. A token that is no JWT,
// or a JWT without a numeric "exp", never expires here: hand-made requests keep working.
bool TokenExpired(std::string_view authorization, std::chrono::system_clock::time_point now);
// The reply of the provider's services to a request whose token has expired: 401
// "not_authorized", "Expired token"; once the caller refreshes, a retry is taken.
Reply ExpiredTokenReply();

class FakeServer {
 public:
  FakeServer();
  ~FakeServer();  // stops the server
  FakeServer(const FakeServer&) = delete;
  FakeServer& operator=(const FakeServer&) = delete;

  // Listens on 127.0.0.1:port (0: a free port) and serves on background threads.
  // False when the port cannot be bound.
  bool Start(int port = 0);
  void Stop();
  int Port() const { return port_; }
  std::string BaseUrl() const;  // "http://127.0.0.1:PORT"

  // Adds a route. `pattern` is a path whose segments may be ":name" placeholders
  // ("/v1/vpcs/:id"); the method "*" matches any. Later routes win over earlier ones.
  void Route(const std::string& method, const std::string& pattern, Handler handler);

  // A check of every request with this method ("*": any) whose path matches `pattern`,
  // whatever route serves it: the checks of a request run in the order they were added,
  // before its handler, each with the ":name" values of its own pattern in `params`.
  void AddCheck(const std::string& method, const std::string& pattern, Check check);
  // Runs `hook` at the start of every request, scripted ones included, before any
  // check or handler.
  void OnEveryRequest(std::function<void()> hook);

  // The next `times` requests with this method and path (exact, without the query;
  // method "*" matches any) get this reply instead of their route. Scripts are used
  // in the order they were added.
  void Script(const std::string& method, const std::string& path, Reply reply, int times = 1);

  std::vector<LoggedRequest> Requests() const;
  // The logged requests with this method and path.
  std::vector<LoggedRequest> RequestsTo(const std::string& method, const std::string& path) const;
  void ClearRequests();
  // Drops the scripted replies not yet used.
  void ClearScripts();

  IamFake& Iam() { return iam_; }

 private:
  struct Impl;
  struct RouteEntry {
    std::string method;
    std::vector<std::string> segments;
    Handler handler;
  };
  struct CheckEntry {
    std::string method;
    std::vector<std::string> segments;
    Check check;
  };
  struct ScriptEntry {
    std::string method;
    std::string path;
    Reply reply;
    int left;
  };
  Reply Dispatch(LoggedRequest& req);
  // Holds a reply back for `delay`, less when the server stops or the run it was for has
  // ended (the last RunWindow has closed since `closes`).
  void Wait(std::chrono::milliseconds delay, uint64_t closes);

  std::unique_ptr<Impl> impl_;
  int port_ = 0;
  mutable std::mutex mu_;
  std::vector<RouteEntry> routes_;
  std::vector<CheckEntry> checks_;
  std::vector<std::function<void()>> hooks_;
  std::vector<ScriptEntry> scripts_;
  std::vector<LoggedRequest> log_;
  IamFake iam_;
};

// Sends one request to the server over loopback as a client would (`target` is the path
// and query, sent as they stand) and returns the reply; status 0 when none came. For the
// fake's own tests, which check it apart from qv's HTTP stack, and for tests that change
// the fake's state between runs; it holds a RunWindow while it waits.
Reply Send(const FakeServer& server, const std::string& method, const std::string& target, const std::string& body = "",
           const Headers& headers = {});

}  // namespace qv::fake
