// Giving up work that another thread does: the owner of a thread that fetches in the
// background (pages asked for ahead, a list fetched beside the one a command is about)
// cancels it when its result is no longer wanted, and the request in flight on that
// thread ends at once instead of at its time limit.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>

namespace qv {

// A flag that is raised once and stays raised, and the functions that end what is
// under way when it is. Safe to use from any thread.
class Cancellation {
 public:
  Cancellation() = default;
  Cancellation(const Cancellation&) = delete;
  Cancellation& operator=(const Cancellation&) = delete;

  // Raises the flag and runs every function registered (once each).
  void Cancel();
  bool Cancelled() const;

  // While it lives, `stop` is run when the flag is raised; at once, on this thread, when
  // it is raised already. Ending a registration waits for a run of its `stop` on another
  // thread, so what `stop` uses may go right after.
  class Registration {
   public:
    Registration(Cancellation* cancellation, std::function<void()> stop);
    ~Registration();
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;

   private:
    Cancellation* c_;
    uint64_t id_ = 0;
  };

  // Makes `c` the cancellation of the work of this thread while it lives (none: work
  // that nobody gives up); scopes nest.
  class Scope {
   public:
    explicit Scope(Cancellation* c);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    Cancellation* outer_;
  };
  // The cancellation of this thread's work, or null.
  static Cancellation* Current();

 private:
  mutable std::mutex mu_;
  bool cancelled_ = false;
  uint64_t last_id_ = 0;
  std::map<uint64_t, std::function<void()>> stops_;
  std::recursive_mutex running_;  // held while the stops run
};

}  // namespace qv
