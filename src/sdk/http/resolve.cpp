/*
 * Resolves a host to numeric address texts, with an optional deadline on the wait. A numeric host
 * is converted at once. A name is looked up on a detached thread that runs a shared packaged_task,
 * whose future lets the caller stop waiting at the deadline while the thread runs to the end.
 */
#include "sdk/http/resolve.hpp"

#include <arpa/inet.h>
#include <netdb.h>

#include <cerrno>
#include <cstring>
#include <future>
#include <memory>
#include <optional>
#include <thread>

#include "support/channel.hpp"

namespace qv::sdk::http {

namespace {

using Answer = std::expected<std::vector<std::string>, std::string>;

Answer LookUp(const std::string& host, const std::string& port, int flags) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  // AI_NUMERICSERV requires the port to be a number string, so no service name is looked up.
  hints.ai_flags = flags | AI_NUMERICSERV;
  addrinfo* found = nullptr;
  int rc = ::getaddrinfo(host.c_str(), port.c_str(), &hints, &found);
  if (rc != 0)
    return std::unexpected("lookup " + host + ": " + (rc == EAI_SYSTEM ? std::strerror(errno) : ::gai_strerror(rc)));
  std::vector<std::string> out;
  for (const addrinfo* a = found; a != nullptr; a = a->ai_next) {
    char text[INET6_ADDRSTRLEN] = {};
    const void* addr = a->ai_family == AF_INET6
                           ? static_cast<const void*>(&reinterpret_cast<sockaddr_in6*>(a->ai_addr)->sin6_addr)
                           : static_cast<const void*>(&reinterpret_cast<sockaddr_in*>(a->ai_addr)->sin_addr);
    // Entries of other families, and any that inet_ntop cannot format, are skipped.
    if ((a->ai_family == AF_INET || a->ai_family == AF_INET6) && ::inet_ntop(a->ai_family, addr, text, sizeof text))
      out.emplace_back(text);
  }
  ::freeaddrinfo(found);
  // A look-up whose entries were all skipped also fails.
  if (out.empty()) return std::unexpected("lookup " + host + ": no such host");
  return out;
}

}  // namespace

Answer Resolve(const std::string& host, const std::string& port,
               std::optional<std::chrono::steady_clock::time_point> deadline) {
  // AI_NUMERICHOST fails at once on a name, so only an address returns here, and a name goes on to
  // the real look-up.
  if (auto numeric = LookUp(host, port, AI_NUMERICHOST)) return numeric;
  if (!deadline) return LookUp(host, port, 0);
  // The task is held by a shared_ptr that the thread also holds, and it captures copies of host
  // and port. It therefore outlives this call when the deadline passes first.
  auto job = std::make_shared<std::packaged_task<Answer()>>([host, port] { return LookUp(host, port, 0); });
  auto answer = job->get_future();
  std::optional<std::thread> thread = TryStartThread({}, [job] { (*job)(); });
  // No thread for the bound: the look-up is done here, within the resolver's own.
  if (!thread) return LookUp(host, port, 0);
  thread->detach();
  // After a time-out the detached thread keeps running; its result is dropped along with the last
  // reference to the task.
  if (answer.wait_until(*deadline) == std::future_status::timeout)
    return std::unexpected("lookup " + host + ": i/o timeout");
  return answer.get();
}

}  // namespace qv::sdk::http
