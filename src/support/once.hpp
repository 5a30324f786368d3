// Runs a step once per flag, as std::call_once does, but without the wake-up system
// call that std::call_once makes after every first run: a start-up runs several of
// these. A step that throws leaves the flag unset, so the next call runs it again.
#pragma once

#include <atomic>
#include <mutex>
#include <utility>

namespace qv {

class Once {
 public:
  template <class F>
  void Call(F&& step) {
    if (done_.load(std::memory_order_acquire)) return;
    std::lock_guard lock(mu_);
    if (done_.load(std::memory_order_relaxed)) return;
    std::forward<F>(step)();
    done_.store(true, std::memory_order_release);
  }

 private:
  std::atomic<bool> done_{false};
  std::mutex mu_;
};

}  // namespace qv
