#include "commands/common/workers.hpp"

#include <algorithm>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

namespace qv::commands::common {

WorkersRun RunOnWorkers(size_t count, const std::function<void(size_t)>& task) {
  WorkersRun run;
  run.tried.assign(count, 0);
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
        run.tried[i] = 1;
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
  for (size_t k = 0; k < std::min(kMaxWorkers, count); ++k) {
    try {
      workers.emplace_back(work);
    } catch (const std::system_error& e) {
      std::lock_guard lock(mu);
      stopped = true;
      run.not_started = e.what();
      break;
    }
  }
  for (std::thread& w : workers) w.join();
  if (thrown) std::rethrow_exception(thrown);
  return run;
}

}  // namespace qv::commands::common
