// Background tasks that report exactly one result. The caller always waits for it;
// an exception thrown by the task reaches the caller at Get().
#pragma once

#include <future>
#include <type_traits>
#include <utility>

namespace qv {

template <class T>
class Task {
 public:
  explicit Task(std::future<T> f) : f_(std::move(f)) {}
  Task(Task&&) noexcept = default;
  Task& operator=(Task&&) noexcept = default;
  // Joins the task if nobody took its result, so no thread outlives its owner.
  ~Task() {
    if (f_.valid()) f_.wait();
  }
  T Get() { return f_.get(); }

 private:
  std::future<T> f_;
};

template <class T>
struct IsTask : std::false_type {};
template <class T>
struct IsTask<Task<T>> : std::true_type {};

// Runs f on a thread of its own.
template <class F>
auto Spawn(F&& f) -> Task<std::invoke_result_t<std::decay_t<F>>> {
  using T = std::invoke_result_t<std::decay_t<F>>;
  return Task<T>(std::async(std::launch::async, std::forward<F>(f)));
}

}  // namespace qv
