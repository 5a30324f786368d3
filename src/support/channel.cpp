/*
 * Starts a thread through the given starter, or through std::thread when there is none. A
 * std::system_error becomes an empty result; other exceptions pass through.
 */
#include "support/channel.hpp"

#include <system_error>

namespace qv {

std::optional<std::thread> TryStartThread(const StartThread& start, std::function<void()> work) {
  try {
    return start ? start(std::move(work)) : std::thread(std::move(work));
  } catch (const std::system_error&) {
    return std::nullopt;
  }
}

}  // namespace qv
