// Background tasks that report exactly one result. The caller always waits for it;
// an exception thrown by the task reaches the caller at Get(). A task whose result is
// not wanted any more is cancelled, as one whose result nobody takes is: the requests it
// makes end at once. So a command waits for its main list first, and for the fetches
// beside it only once that list came.
#pragma once

#include <future>
#include <memory>
#include <type_traits>
#include <utility>

#include "support/cancel.hpp"

namespace qv {

template <class T>
class Task {
 public:
  explicit Task(std::future<T> f, std::shared_ptr<Cancellation> cancel = nullptr)
      : f_(std::move(f)), cancel_(std::move(cancel)) {}
  Task(Task&&) noexcept = default;
  Task& operator=(Task&&) noexcept = default;
  // A task whose result nobody took is given up (Cancel) and joined, so no thread
  // outlives its owner.
  ~Task() {
    if (!f_.valid()) return;
    Cancel();
    f_.wait();
  }
  T Get() { return f_.get(); }
  // Gives the task up (qv::Cancellation); it is still waited for, which takes no time.
  void Cancel() {
    if (cancel_) cancel_->Cancel();
  }

 private:
  std::future<T> f_;
  std::shared_ptr<Cancellation> cancel_;
};

template <class T>
struct IsTask : std::false_type {};
template <class T>
struct IsTask<Task<T>> : std::true_type {};

// Runs f on a thread of its own, whose work the task's Cancel gives up.
template <class F>
auto Spawn(F&& f) -> Task<std::invoke_result_t<std::decay_t<F>>> {
  using T = std::invoke_result_t<std::decay_t<F>>;
  auto cancel = std::make_shared<Cancellation>();
  return Task<T>(std::async(std::launch::async,
                            [cancel, f = std::forward<F>(f)]() mutable {
                              Cancellation::Scope scope(cancel.get());
                              return f();
                            }),
                 cancel);
}

}  // namespace qv
