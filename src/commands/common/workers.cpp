#include "commands/common/workers.hpp"

#include <algorithm>
#include <exception>
#include <mutex>
#include <system_error>
#include <vector>

namespace qv::commands::common {

void RunOnWorkers(size_t count, const std::function<void(size_t)>& task, const StartThread& start) {
  std::mutex mu;
  size_t next = 0;
  bool stopped = false;
  std::exception_ptr thrown;
  auto work = [&] {
    for (;;) {
      size_t i;
      {
        std::lock_guard lock(mu);
        if (stopped || next == count) return;
        i = next++;
      }
      try {
        task(i);
      } catch (...) {
        // A fatal error (memory, a configuration that cannot be saved) ends the
        // command on the caller's thread, once every worker is done.
        std::lock_guard lock(mu);
        stopped = true;
        if (!thrown) thrown = std::current_exception();
        return;
      }
    }
  };
  std::vector<std::thread> workers;
  for (size_t k = 1; k < std::min(kMaxWorkers, count); ++k) {
    std::optional<std::thread> worker = TryStartThread(start, work);
    if (!worker) break;  // those already running, and this thread, take the rest
    workers.push_back(std::move(*worker));
  }
  work();
  for (std::thread& w : workers) w.join();
  if (thrown) std::rethrow_exception(thrown);
}

}  // namespace qv::commands::common
