// Background tasks that report exactly one result. The caller always waits for it;
// an exception thrown by the task reaches the caller at Get(). A task whose result is
// not wanted any more is cancelled, as one whose result nobody takes is: the requests it
// makes end at once. So a command waits for its main list first, and for the fetches
// beside it only once that list came.
#pragma once

#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <thread>
#include <type_traits>
#include <utility>

#include "support/cancel.hpp"

namespace qv {

// Starts a thread that runs `work`, or throws std::system_error as std::thread does
// when no thread can be started.
using StartThread = std::function<std::thread(std::function<void()>)>;

// A thread that runs `work`, started by `start` (std::thread when empty); none when no
// thread can be started (a limit on threads or memory), which the caller then does
// without.
std::optional<std::thread> TryStartThread(const StartThread& start, std::function<void()> work);

template <class T>
class Task {
 public:
  // The work runs on `thread`, or, when there is none, on the caller's thread at Get().
  Task(std::shared_ptr<std::packaged_task<T()>> work, std::shared_ptr<Cancellation> cancel,
       std::optional<std::thread> thread)
      : f_(work->get_future()), cancel_(std::move(cancel)) {
    if (thread)
      thread_ = std::move(*thread);
    else
      deferred_ = std::move(work);
    started_ = thread_.joinable();
  }
  Task(Task&&) noexcept = default;
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      Finish();
      f_ = std::move(other.f_);
      cancel_ = std::move(other.cancel_);
      deferred_ = std::move(other.deferred_);
      thread_ = std::move(other.thread_);
      started_ = other.started_;
    }
    return *this;
  }
  // A task whose result nobody took is given up (Cancel) and joined, so no thread
  // outlives its owner; one that got no thread is never run.
  ~Task() { Finish(); }

  // The result: the work is done here first when it got no thread of its own.
  T Get() {
    if (auto work = std::exchange(deferred_, nullptr)) (*work)();
    struct Joined {
      std::thread& thread;
      ~Joined() {
        if (thread.joinable()) thread.join();
      }
    } joined{thread_};
    return f_.get();
  }
  // Gives the task up (qv::Cancellation); it is still waited for, which takes no time.
  void Cancel() {
    if (cancel_) cancel_->Cancel();
  }
  // Whether the work got a thread of its own (else it waits for Get), before Get too.
  bool Started() const { return started_; }

 private:
  void Finish() {
    deferred_.reset();
    if (!thread_.joinable()) return;
    Cancel();
    thread_.join();
  }

  std::future<T> f_;
  std::shared_ptr<Cancellation> cancel_;
  std::shared_ptr<std::packaged_task<T()>> deferred_;  // the work, while it waits for Get
  std::thread thread_;
  bool started_ = false;
};

// Runs f on a thread of its own (started by `start`: std::thread by default), whose work
// the task's Cancel gives up. When no thread can start, f runs on the caller's thread
// when the result is taken: a fetch beside a list then comes after the list, and the
// command still gets everything.
template <class F>
auto Spawn(F&& f, const StartThread& start = {}) -> Task<std::invoke_result_t<std::decay_t<F>>> {
  using T = std::invoke_result_t<std::decay_t<F>>;
  auto cancel = std::make_shared<Cancellation>();
  auto work = std::make_shared<std::packaged_task<T()>>([cancel, f = std::forward<F>(f)]() mutable {
    Cancellation::Scope scope(cancel.get());
    return f();
  });
  std::optional<std::thread> thread = TryStartThread(start, [work] { (*work)(); });
  return Task<T>(std::move(work), std::move(cancel), std::move(thread));
}

}  // namespace qv
