/*
 * Writes HTTP exchanges to the trace printer, in HTTP/1.1 text form, around a wrapped transport.
 * DumpRequest and DumpResponse turn a request or a response into message text.
 * TraceLoggingTransport::RoundTrip prints the stamped request dump, passes the request to the
 * inner transport, then prints the response dump with the milliseconds between two readings of its
 * clock. The body is left out of the dump for multipart requests and for octet-stream responses.
 */
#include "sdk/trace/trace_transport.hpp"

#include <cmath>

#include "sdk/i18n/sdk_i18n.hpp"
#include "sdk/terminal/color.hpp"
#include "sdk/trace/trace.hpp"
#include "support/encoding.hpp"

namespace qv::sdk::trace {

namespace {

// Gives the reason phrase for each status code listed. Any other code gives an empty phrase, and
// DumpResponse then writes the status line with the number alone.
std::string_view ReasonPhrase(int code) {
  switch (code) {
    case 200:
      return "OK";
    case 201:
      return "Created";
    case 202:
      return "Accepted";
    case 204:
      return "No Content";
    case 304:
      return "Not Modified";
    case 400:
      return "Bad Request";
    case 401:
      return "Unauthorized";
    case 403:
      return "Forbidden";
    case 404:
      return "Not Found";
    case 409:
      return "Conflict";
    case 412:
      return "Precondition Failed";
    case 429:
      return "Too Many Requests";
    case 500:
      return "Internal Server Error";
    case 502:
      return "Bad Gateway";
    case 503:
      return "Service Unavailable";
    case 504:
      return "Gateway Timeout";
    default:
      return "";
  }
}

// A Content-Length line is written whenever there is a body, and also for POST, PUT and PATCH
// without one, so an empty POST shows "Content-Length: 0".
bool BodyCarriesLength(const http::Request& req) {
  return !req.body.empty() || req.method == "POST" || req.method == "PUT" || req.method == "PATCH";
}

std::string Stamp(const DateTime& t) { return FormatRFC3339(ToLocal(t), Fraction::kNone); }

// Seconds and nanoseconds are subtracted separately, and a negative nanosecond part is made up by
// the seconds. From 1.9 s to 2.1 s gives 1 s and -800000000 ns, which is 1000 - 800 = 200 ms.
double MillisBetween(const DateTime& a, const DateTime& b) {
  double secs = static_cast<double>(b.unix_seconds - a.unix_seconds);
  double nanos = static_cast<double>(b.nanos - a.nanos);
  return secs * 1000.0 + nanos / 1e6;
}

}  // namespace

Result<std::string> DumpRequest(const http::Request& req, bool with_body) {
  auto url = encoding::ParseUrl(req.url);
  if (!url) return Fail(url.error());
  if (url->host.empty()) return Fail("http: no Host in request URL");
  // raw_path holds the path as written when re-escaping the decoded path would not give it back,
  // so the dump keeps the request's own encoding.
  std::string target = url->raw_path.empty() ? url->path : url->raw_path;
  if (target.empty()) target = "/";
  if (!url->raw_query.empty()) target += "?" + url->raw_query;

  std::string out = req.method + " " + target + " HTTP/1.1\r\n";
  out += "Host: " + url->HostPort() + "\r\n";
  if (BodyCarriesLength(req)) out += "Content-Length: " + std::to_string(req.body.size()) + "\r\n";
  for (const auto& [k, v] : req.headers) out += k + ": " + v + "\r\n";
  out += "\r\n";
  if (with_body) out += req.body;
  return out;
}

std::string DumpResponse(const http::Response& resp, bool with_body) {
  std::string proto = resp.protocol.empty() ? "HTTP/1.1" : resp.protocol;
  // "HTTP/2" and "HTTP/3" are written as "HTTP/2.0" and "HTTP/3.0"; any other protocol string is
  // written as given.
  if (proto == "HTTP/2" || proto == "HTTP/3") proto += ".0";
  std::string reason = resp.status_text.empty() ? std::string(ReasonPhrase(resp.status_code)) : resp.status_text;
  std::string out = proto + " " + std::to_string(resp.status_code);
  if (!reason.empty()) out += " " + reason;
  out += "\r\n";
  for (const auto& [k, v] : resp.headers) out += k + ": " + v + "\r\n";
  out += "\r\n";
  if (with_body) out += resp.body;
  return out;
}

// An empty clock is replaced by one that reads Now, so now_ can always be called.
TraceLoggingTransport::TraceLoggingTransport(std::shared_ptr<http::Transport> rt, Clock now)
    : rt_(std::move(rt)), now_(now ? std::move(now) : Clock([] { return Now(); })) {}

Result<http::Response> TraceLoggingTransport::RoundTrip(const http::Request& req) {
  auto printer = TraceLogger();
  // When the printer discards its output, the request goes straight through without reading the
  // clock or building any dump.
  if (printer->Discards()) return rt_->RoundTrip(req);

  DateTime start = now_();
  bool multipart = http::GetHeader(req.headers, "Content-Type").find("multipart/form-data") != std::string::npos;
  // A multipart body is left out of the dump, and a marker line printed after the dump says so.
  auto dump = DumpRequest(req, !multipart);
  // A dump failure, from a URL that does not parse or has no host, is printed but does not stop
  // the request from being sent.
  if (!dump) {
    printer->Printf("%s", {SDKTranslateText("An error occurred while dumping request:\n{{.Error}}\n",
                                            {{"Error", dump.error().Message()}})});
  } else {
    printer->Printf("\n%s [%s]\n%s\n",
                    {terminal::HeaderColor(SDKTranslateText("REQUEST:")), Stamp(start), Sanitize(*dump)});
    if (multipart) printer->Println({"[MULTIPART/FORM-DATA CONTENT HIDDEN]"});
  }

  auto resp = rt_->RoundTrip(req);
  // A failed exchange is returned at once, so no response heading or elapsed time is printed for
  // it.
  if (!resp) return resp;

  DateTime end = now_();
  bool binary = http::GetHeader(resp->headers, "Content-Type").find("octet-stream") != std::string::npos;
  // The elapsed time is printed with no decimals, so 200.6 ms shows as "201ms".
  printer->Printf("\n%s [%s] %s %.0fms\n%s\n", {terminal::HeaderColor(SDKTranslateText("RESPONSE:")), Stamp(end),
                                                terminal::HeaderColor(SDKTranslateText("Elapsed:")),
                                                MillisBetween(start, end), Sanitize(DumpResponse(*resp, !binary))});
  if (binary) printer->Println({"[SKIP BINARY OCTET-STREAM CONTENT]"});
  return resp;
}

std::shared_ptr<http::Transport> NewTraceLoggingTransport(std::shared_ptr<http::Transport> rt) {
  return std::make_shared<TraceLoggingTransport>(std::move(rt));
}

}  // namespace qv::sdk::trace
