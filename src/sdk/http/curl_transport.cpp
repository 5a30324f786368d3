// The libcurl transport. One easy handle per thread, kept for the life of the thread:
// curl keeps the open connections with the handle, so the requests of one command (the
// pages of a list, the resend after a token refresh) reuse them.
#include "sdk/http/curl_api.hpp"
#include <openssl/x509_vfy.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <optional>

#include "sdk/http/transport.hpp"
#include "support/ascii.hpp"
#include "support/once.hpp"

namespace qv::sdk::http {

std::string TransportError::Message() const {
  std::string op = method.empty() ? std::string("Get") : method;
  for (size_t i = 0; i < op.size(); i++) op[i] = i == 0 ? AsciiUpper(op[i]) : AsciiLower(op[i]);
  return op + " \"" + url + "\": " + reason;
}

namespace {

struct EasyHandle {
  CURL* h = nullptr;
  EasyHandle() {
    static Once once;
    once.Call([] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    h = curl_easy_init();
  }
  ~EasyHandle() {
    if (h) curl_easy_cleanup(h);
  }
};

CURL* ThreadHandle() {
  thread_local EasyHandle handle;
  if (handle.h) curl_easy_reset(handle.h);
  return handle.h;
}

struct SlistGuard {
  curl_slist* list = nullptr;
  ~SlistGuard() { curl_slist_free_all(list); }
  void Append(const std::string& line) {
    if (auto* next = curl_slist_append(list, line.c_str())) list = next;
  }
};

// Collects the response; a new status line (after a 100 Continue or a proxy's CONNECT
// reply) starts the headers afresh.
struct Collector {
  Response resp;
};

size_t OnHeader(char* data, size_t size, size_t n, void* user) {
  auto* c = static_cast<Collector*>(user);
  std::string_view line(data, size * n);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  if (line.starts_with("HTTP/")) {
    c->resp.headers.clear();
    auto sp = line.find(' ');
    c->resp.protocol = std::string(line.substr(0, sp));
    c->resp.status_text.clear();
    if (sp != std::string_view::npos) {
      auto rest = line.substr(sp + 1);
      auto sp2 = rest.find(' ');
      if (sp2 != std::string_view::npos) c->resp.status_text = std::string(rest.substr(sp2 + 1));
    }
  } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
    auto value = line.substr(colon + 1);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
    c->resp.headers.emplace_back(CanonicalHeaderKey(line.substr(0, colon)), std::string(value));
  }
  return size * n;
}

size_t OnBody(char* data, size_t size, size_t n, void* user) {
  static_cast<Collector*>(user)->resp.body.append(data, size * n);
  return size * n;
}

// curl has no time-out of its own for the TLS handshake, and its connect time is only
// known once the handshake is done. So the socket is watched: from the moment it is
// connected, the progress callback ends a handshake that runs longer than the limit.
struct HandshakeWatch {
  CURL* h;
  bool https;
  std::chrono::milliseconds limit;
  int fd = -1;  // the socket of a new connection; none when a kept one is reused
  std::optional<std::chrono::steady_clock::time_point> connected_at;
  bool expired = false;
};

int OnSocket(void* user, curl_socket_t fd, curlsocktype purpose) {
  if (purpose == CURLSOCKTYPE_IPCXN) static_cast<HandshakeWatch*>(user)->fd = fd;
  return CURL_SOCKOPT_OK;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* w = static_cast<HandshakeWatch*>(user);
  if (!w->https || w->limit.count() <= 0 || w->fd < 0 || w->expired) return 0;
  curl_off_t handshaken = 0, pretransfer = 0;
  curl_easy_getinfo(w->h, CURLINFO_APPCONNECT_TIME_T, &handshaken);
  curl_easy_getinfo(w->h, CURLINFO_PRETRANSFER_TIME_T, &pretransfer);
  if (handshaken > 0 || pretransfer > 0) return 0;
  auto now = std::chrono::steady_clock::now();
  if (!w->connected_at) {
    sockaddr_storage peer{};
    socklen_t len = sizeof peer;
    if (::getpeername(w->fd, reinterpret_cast<sockaddr*>(&peer), &len) != 0) return 0;
    w->connected_at = now;
  }
  if (now - *w->connected_at > w->limit) {
    w->expired = true;
    return 1;
  }
  return 0;
}

TransportError::Kind Classify(CURLcode rc, CURL* h) {
  using Kind = TransportError::Kind;
  switch (rc) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
      return Kind::kDial;
    case CURLE_OPERATION_TIMEDOUT:
      return Kind::kTimeout;
    case CURLE_PEER_FAILED_VERIFICATION: {
      long verify = 0;
      curl_easy_getinfo(h, CURLINFO_SSL_VERIFYRESULT, &verify);
      switch (verify) {
        case X509_V_OK:  // the chain was fine, so curl's own host-name check failed
        case X509_V_ERR_HOSTNAME_MISMATCH:
          return Kind::kCertHostMismatch;
        case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
        case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
        case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
        case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN:
        case X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE:
          return Kind::kCertUnknownAuthority;
        default:
          return Kind::kCertInvalid;
      }
    }
    default:
      return Kind::kOther;
  }
}

bool IsHTTPS(const std::string& url) {
  return url.size() >= 8 && AsciiEqualFold(std::string_view(url).substr(0, 8), "https://");
}

std::chrono::milliseconds Smaller(std::chrono::milliseconds a, std::chrono::milliseconds b) {
  if (a.count() <= 0) return b;
  if (b.count() <= 0) return a;
  return std::min(a, b);
}

class CurlTransport : public Transport {
 public:
  explicit CurlTransport(const Options& o) : opts_(o) {}

  Result<Response> RoundTrip(const Request& req) override {
    CURL* h = ThreadHandle();
    TransportError err;
    err.method = req.method;
    err.url = req.url;
    if (!h) {
      err.reason = "cannot start the HTTP client";
      return Fail(err);
    }
    Collector out;
    char errbuf[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(h, CURLOPT_URL, req.url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errbuf);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &out);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &out);
    if (opts_.keep_alive.count() > 0) {
      curl_easy_setopt(h, CURLOPT_TCP_KEEPALIVE, 1L);
      curl_easy_setopt(h, CURLOPT_TCP_KEEPIDLE, static_cast<long>(opts_.keep_alive.count()));
      curl_easy_setopt(h, CURLOPT_TCP_KEEPINTVL, static_cast<long>(opts_.keep_alive.count()));
    }
    auto total = Smaller(opts_.timeout, req.timeout);
    if (total.count() > 0) curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(total.count()));
    // curl's connect phase takes in the TLS handshake, which the watch below limits itself.
    auto connect = opts_.connect_timeout + opts_.tls_handshake_timeout;
    if (opts_.connect_timeout.count() > 0)
      curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connect.count()));
    HandshakeWatch watch{h, IsHTTPS(req.url), opts_.tls_handshake_timeout, -1, std::nullopt, false};
    curl_easy_setopt(h, CURLOPT_SOCKOPTFUNCTION, OnSocket);
    curl_easy_setopt(h, CURLOPT_SOCKOPTDATA, &watch);
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &watch);

    // The method and the body. POST, PUT and PATCH always carry a length.
    const std::string& m = req.method;
    bool with_body = !req.body.empty() || m == "POST" || m == "PUT" || m == "PATCH";
    if (m == "HEAD") {
      curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
    } else if (with_body) {
      curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(req.body.size()));
      curl_easy_setopt(h, CURLOPT_POSTFIELDS, req.body.data());
      if (m != "POST") curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, m.c_str());
    } else if (m != "GET") {
      curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, m.c_str());
    }

    // Exactly the request's headers: curl's own Accept, Content-Type and Expect go.
    SlistGuard headers;
    for (const auto& [k, v] : req.headers) headers.Append(v.empty() ? k + ";" : k + ": " + v);
    for (const char* name : {"Accept", "Content-Type"})
      if (!HasHeader(req.headers, name)) headers.Append(std::string(name) + ":");
    headers.Append("Expect:");
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.list);

    CURLcode rc = curl_easy_perform(h);
    // Settings that point into this frame must not outlive it.
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, nullptr);
    if (rc != CURLE_OK) {
      err.kind = watch.expired ? TransportError::Kind::kTimeout : Classify(rc, h);
      err.reason = watch.expired ? std::string("net/http: TLS handshake timeout")
                                 : (errbuf[0] ? std::string(errbuf) : std::string(curl_easy_strerror(rc)));
      return Fail(err);
    }
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    out.resp.status_code = static_cast<int>(status);
    if (out.resp.protocol.empty()) out.resp.protocol = "HTTP/1.1";
    return std::move(out.resp);
  }

 private:
  Options opts_;
};

}  // namespace

std::shared_ptr<Transport> NewCurlTransport(const Options& options) { return std::make_shared<CurlTransport>(options); }

std::shared_ptr<Transport> DefaultTransport() {
  static const std::shared_ptr<Transport> shared = NewCurlTransport(Options());
  return shared;
}

}  // namespace qv::sdk::http
