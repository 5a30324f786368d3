#include "commands/common/pages.hpp"

#include <mutex>
#include <vector>

namespace qv::commands::common {

AheadThread::~AheadThread() {
  {
    std::lock_guard lock(mu_);
    stop_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void AheadThread::Run(std::function<void()> job) {
  {
    std::unique_lock lock(mu_);
    changed_.wait(lock, [&] { return !job_; });
    job_ = std::move(job);
    if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
  }
  changed_.notify_all();
}

void AheadThread::Loop() {
  std::unique_lock lock(mu_);
  for (;;) {
    changed_.wait(lock, [&] { return stop_ || job_; });
    if (!job_) return;
    std::function<void()> job = job_;
    lock.unlock();
    try {
      job();
    } catch (...) {
    }
    lock.lock();
    job_ = nullptr;
    changed_.notify_all();
  }
}

void KeepUntilExit(std::shared_ptr<void> done) {
  static std::mutex mu;
  static std::vector<std::shared_ptr<void>> kept;
  std::lock_guard lock(mu);
  kept.push_back(std::move(done));
}

}  // namespace qv::commands::common
