// The connections of the HTTP transport: a TCP connection to a server, or through an
// HTTP proxy's tunnel, with TLS on top for https, whose reads and writes keep to a
// deadline. The transport exchanges HTTP messages over them; the web socket client takes
// one over after its upgrade. Only those two include this header: it brings Asio's.
#pragma once

#include <poll.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <boost/beast/core/error.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <chrono>
#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/http/target.hpp"
#include "sdk/http/transport.hpp"
#include "support/cancel.hpp"

namespace qv::sdk::http::wire {

namespace net = boost::asio;
namespace beast = boost::beast;
using tcp = net::ip::tcp;
using Clock = std::chrono::steady_clock;
using Kind = TransportError::Kind;

// A kept connection unused for longer is closed rather than reused: servers and
// middleboxes drop idle connections without telling.
constexpr auto kIdleLimit = std::chrono::seconds(90);

// What went wrong in one step; `retry` marks a failure on a kept connection that the
// server may have closed before the request reached it.
struct Failure {
  Kind kind = Kind::kOther;
  std::string reason;
  bool retry = false;
  std::chrono::milliseconds limit{0};  // of a time-out, when it is not the whole request's
};
template <class T>
using Step = std::expected<T, Failure>;

inline std::unexpected<Failure> Fails(Kind kind, std::string reason, bool retry = false) {
  return std::unexpected<Failure>(Failure{kind, std::move(reason), retry});
}

inline std::unexpected<Failure> TimedOut(std::string reason, std::chrono::milliseconds limit) {
  return std::unexpected<Failure>(Failure{Kind::kTimeout, std::move(reason), false, limit});
}

using Deadline = std::optional<Clock::time_point>;

inline Deadline After(std::chrono::milliseconds d) {
  if (d.count() <= 0) return std::nullopt;
  auto now = Clock::now();
  // A limit beyond what the clock can count is no limit, rather than one that wraps round.
  if (d > std::chrono::duration_cast<std::chrono::milliseconds>(Clock::time_point::max() - now)) return std::nullopt;
  return now + d;
}

inline Deadline Earlier(Deadline a, Deadline b) {
  if (!a) return b;
  if (!b) return a;
  return std::min(*a, *b);
}

inline bool Passed(Deadline d) { return d && Clock::now() >= *d; }

inline std::chrono::milliseconds Smaller(std::chrono::milliseconds a, std::chrono::milliseconds b) {
  if (a.count() <= 0) return b;
  if (b.count() <= 0) return a;
  return std::min(a, b);
}

// One step of I/O: how it ended.
struct Outcome {
  beast::error_code ec;
  std::size_t bytes = 0;
  bool done = false;
};

class Connection {
 public:
  net::io_context loop;
  tcp::socket socket{loop};
  std::optional<net::ssl::stream<tcp::socket&>> tls;  // over `socket` once the handshake is done
  beast::flat_buffer buffer;                          // bytes read past the end of a message
  Deadline deadline;                                  // of the step under way
  Clock::time_point idle_since;

  // Replies are read 16 KiB at a time rather than in the 512 bytes of an empty buffer.
  Connection() { buffer.reserve(16 * 1024); }
  ~Connection() { hook_.reset(); }

  // Ties the steps of the connection to `c` (none: unties them): when it is cancelled,
  // the socket is closed on the connection's loop, which ends the step under way and
  // fails those after it. Untied, a connection whose work was cancelled is not reused.
  void Watch(Cancellation* c) {
    hook_.reset();
    if (c != nullptr)
      hook_.emplace(c, [this] {
        net::post(loop, [this] {
          beast::error_code ignored;
          socket.close(ignored);
        });
      });
  }

  // Runs the loop until the operation that `outcome` waits for has ended, or the deadline
  // has passed: then the socket is closed, which ends the operation, and the step fails
  // with `timed_out`.
  beast::error_code Finish(const Outcome& outcome) {
    loop.restart();
    if (deadline)
      loop.run_until(*deadline);
    else
      loop.run();
    if (outcome.done) return outcome.ec;
    beast::error_code ignored;
    socket.close(ignored);
    loop.restart();
    loop.run();
    return net::error::timed_out;
  }

  // The synchronous stream of Beast's reads and writes.
  template <class Buffers>
  std::size_t read_some(const Buffers& b, beast::error_code& ec) {
    return ReadSome(std::vector<net::mutable_buffer>(net::buffer_sequence_begin(b), net::buffer_sequence_end(b)), ec);
  }
  template <class Buffers>
  std::size_t write_some(const Buffers& b, beast::error_code& ec) {
    return WriteSome(std::vector<net::const_buffer>(net::buffer_sequence_begin(b), net::buffer_sequence_end(b)), ec);
  }
  template <class Buffers>
  std::size_t read_some(const Buffers& b) {
    return Throwing([&](beast::error_code& ec) { return read_some(b, ec); });
  }
  template <class Buffers>
  std::size_t write_some(const Buffers& b) {
    return Throwing([&](beast::error_code& ec) { return write_some(b, ec); });
  }

  // Whether a kept connection can take another request: still fresh, and neither closed
  // by the server nor holding bytes nobody asked for.
  bool Usable() {
    if (Clock::now() - idle_since > kIdleLimit || buffer.size() > 0 || !socket.is_open()) return false;
    pollfd p{socket.native_handle(), POLLIN, 0};
    return ::poll(&p, 1, 0) == 0;
  }

 private:
  static auto Done(Outcome& o) {
    return [&o](beast::error_code ec, std::size_t n) { o = {ec, n, true}; };
  }

  std::size_t ReadSome(const std::vector<net::mutable_buffer>& b, beast::error_code& ec) {
    Outcome o;
    if (tls)
      tls->async_read_some(b, Done(o));
    else
      socket.async_read_some(b, Done(o));
    ec = Finish(o);
    return o.bytes;
  }

  // TLS writes one buffer at a time, so the pieces of a message go into one first, rather
  // than each into a record of its own.
  std::size_t WriteSome(const std::vector<net::const_buffer>& b, beast::error_code& ec) {
    Outcome o;
    if (tls) {
      scratch_.clear();
      for (const auto& piece : b)
        scratch_.append(static_cast<const char*>(piece.data()), std::min(piece.size(), kScratch - scratch_.size()));
      tls->async_write_some(net::buffer(scratch_), Done(o));
    } else {
      socket.async_write_some(b, Done(o));
    }
    ec = Finish(o);
    return o.bytes;
  }

  template <class F>
  static std::size_t Throwing(F&& f) {
    beast::error_code ec;
    std::size_t n = f(ec);
    if (ec) throw beast::system_error(ec);
    return n;
  }

  static constexpr std::size_t kScratch = 64 * 1024;
  std::string scratch_;
  std::optional<Cancellation::Registration> hook_;
};

// A new connection to the target: TCP (to the proxy, when there is one), the proxy's
// tunnel for https, then the TLS handshake with the server's certificate verified. Each
// step keeps to its time-out of `o` and to `overall`, and ends when `cancel` is cancelled.
Step<std::unique_ptr<Connection>> Dial(const Target& t, const Options& o, Deadline overall,
                                       Cancellation* cancel = nullptr);

}  // namespace qv::sdk::http::wire
