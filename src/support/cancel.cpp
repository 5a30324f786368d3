/*
 * Runs registered stop functions, each once, when a cancellation is raised, and ties each thread's
 * work to a cancellation. Cancel takes the stops out under mu_ and runs them while holding
 * running_. A Registration whose stop has already been taken waits on running_ until that run
 * ends. Scope sets a thread-local pointer, which Current reads.
 */
#include "support/cancel.hpp"

#include <utility>
#include <vector>

namespace qv {

namespace {
thread_local Cancellation* current = nullptr;
}

void Cancellation::Cancel() {
  // running_ is held for the whole run of the stops. It is recursive, so a stop can end a
  // registration on this same thread without deadlocking.
  std::lock_guard running(running_);
  std::map<uint64_t, std::function<void()>> stops;
  {
    std::lock_guard lock(mu_);
    if (cancelled_) return;
    cancelled_ = true;
    stops = std::move(stops_);
    stops_.clear();
  }
  // The stops run after mu_ is released, in ascending id order, which is the order they were
  // registered.
  for (auto& [id, stop] : stops) stop();
}

bool Cancellation::Cancelled() const {
  std::lock_guard lock(mu_);
  return cancelled_;
}

Cancellation::Registration::Registration(Cancellation* cancellation, std::function<void()> stop) : c_(cancellation) {
  if (c_ == nullptr) return;
  {
    std::lock_guard lock(c_->mu_);
    if (!c_->cancelled_) {
      id_ = ++c_->last_id_;
      c_->stops_.emplace(id_, std::move(stop));
      return;
    }
  }
  // When the flag is already raised, the stop runs at once on this thread, and id_ stays 0 so the
  // destructor does nothing.
  stop();
}

Cancellation::Registration::~Registration() {
  if (c_ == nullptr || id_ == 0) return;
  {
    std::lock_guard lock(c_->mu_);
    // A stop still in stops_ has not been taken by Cancel, so there is no run to wait for.
    if (c_->stops_.erase(id_) > 0) return;
  }
  // Taken by Cancel: its run may be under way on another thread.
  std::lock_guard running(c_->running_);
}

Cancellation::Scope::Scope(Cancellation* c) : outer_(current) { current = c; }
Cancellation::Scope::~Scope() { current = outer_; }
Cancellation* Cancellation::Current() { return current; }

}  // namespace qv
