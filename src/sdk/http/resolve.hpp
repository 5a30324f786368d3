// Name resolution for the transport, within a deadline.
#pragma once

#include <chrono>
#include <expected>
#include <optional>
#include <string>
#include <vector>

namespace qv::sdk::http {

// The addresses of `host` (a name or an address) as numeric texts, in the system's order
// of preference, or the reason the look-up failed ("lookup <host>: <why>"). A name is
// looked up on a helper thread so that `deadline` ends the wait; the system resolver
// cannot be interrupted, so a look-up that runs over is left to finish on its own.
std::expected<std::vector<std::string>, std::string> Resolve(
    const std::string& host, const std::string& port, std::optional<std::chrono::steady_clock::time_point> deadline);

}  // namespace qv::sdk::http
