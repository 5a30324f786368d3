// A transport that writes each request and response, secrets masked, to the trace
// printer before handing them on.
#pragma once

#include <functional>
#include <memory>

#include "sdk/http/transport.hpp"
#include "support/datetime.hpp"

namespace qv::sdk::trace {

class TraceLoggingTransport : public http::Transport {
 public:
  using Clock = std::function<DateTime()>;
  // `now` gives the times of the headings and the elapsed time (the real clock when absent).
  explicit TraceLoggingTransport(std::shared_ptr<http::Transport> rt, Clock now = nullptr);

  // The request dump, then the exchange through the inner transport, then (when a
  // response came) the response dump. The result of the inner transport is returned as it is.
  Result<http::Response> RoundTrip(const http::Request& req) override;

 private:
  std::shared_ptr<http::Transport> rt_;
  Clock now_;
};

std::shared_ptr<http::Transport> NewTraceLoggingTransport(std::shared_ptr<http::Transport> rt);

// The HTTP/1.1 message forms written to the trace (exposed for tests).
Result<std::string> DumpRequest(const http::Request& req, bool with_body);
std::string DumpResponse(const http::Response& resp, bool with_body);

}  // namespace qv::sdk::trace
