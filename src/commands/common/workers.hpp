// A bounded pool for the commands that call the API once per item (deletions,
// per-gateway lookups): at most a few calls in flight, whatever the number of items,
// each result in the slot of its item so the caller reads them in item order.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <thread>

namespace qv::commands::common {

// The most calls one command has in flight at once: a few thousand items must not
// mean as many threads, nor as many requests at the same moment.
inline constexpr size_t kMaxWorkers = 8;

// Starts a thread that runs `work`, or throws std::system_error as std::thread does
// when no thread can be started.
using StartThread = std::function<std::thread(std::function<void()>)>;

// A thread that runs `work`, started by `start` (std::thread when empty); none when no
// thread can be started (a limit on threads or memory), which the caller then does
// without.
std::optional<std::thread> TryStartThread(const StartThread& start, std::function<void()> work);

// Runs `task(i)` for every i below `count` on at most kMaxWorkers threads, the calling
// one among them, each worker taking the next item not yet taken; returns when every
// worker is done. A task writes only its own item's slot. A worker that cannot be
// started (a limit on threads) leaves its share to those that run, so every item is
// still done, by the calling thread alone if need be. An exception from a task stops
// the taking, and is rethrown here once every worker is done. `start` starts the other
// workers (std::thread by default).
void RunOnWorkers(size_t count, const std::function<void(size_t)>& task, const StartThread& start = {});

}  // namespace qv::commands::common
