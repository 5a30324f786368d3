// A bounded pool for the commands that call the API once per item (deletions,
// per-gateway lookups): at most a few calls in flight, whatever the number of items,
// each result in the slot of its item so the caller reads them in item order.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <thread>

#include "support/channel.hpp"

namespace qv::commands::common {

// The most calls one command has in flight at once: a few thousand items must not
// mean as many threads, nor as many requests at the same moment.
inline constexpr size_t kMaxWorkers = 8;

using qv::StartThread;
using qv::TryStartThread;

// Runs `task(i)` for every i below `count` on at most kMaxWorkers threads, the calling
// one among them, each worker taking the next item not yet taken; returns when every
// worker is done. A task writes only its own item's slot. A worker that cannot be
// started (a limit on threads) leaves its share to those that run, so every item is
// still done, by the calling thread alone if need be. An exception from a task stops
// the taking, and is rethrown here once every worker is done. `start` starts the other
// workers (std::thread by default).
void RunOnWorkers(size_t count, const std::function<void(size_t)>& task, const StartThread& start = {});

}  // namespace qv::commands::common
