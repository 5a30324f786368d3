// A bounded pool for the commands that call the API once per item (deletions,
// per-gateway lookups): at most a few calls in flight, whatever the number of items,
// each result in the slot of its item so the caller reads them in item order.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qv::commands::common {

// The most calls one command has in flight at once: a few thousand items must not
// mean as many threads, nor as many requests at the same moment.
inline constexpr size_t kMaxWorkers = 8;

// What became of the items of RunOnWorkers.
struct WorkersRun {
  std::vector<char> tried;                 // per item: its task was started
  std::optional<std::string> not_started;  // why a worker could not start, when one could not
};

// Runs `task(i)` for every i below `count` on at most kMaxWorkers threads, each worker
// taking the next item not yet taken; returns when every worker is done. A task writes
// only its own item's slot. When a worker cannot be started, no further item is taken:
// the tasks under way end, and the items not tried are left so in `tried`. An exception
// from a task stops the taking too, and is rethrown here once every worker is done.
WorkersRun RunOnWorkers(size_t count, const std::function<void(size_t)>& task);

}  // namespace qv::commands::common
