#include "commands/common/pages.hpp"

#include <mutex>
#include <vector>

namespace qv::commands::common {

PagesAhead::PagesAhead(const api::Codec& page, std::function<void(const std::string&)> fetch)
    : page_(page), fetch_(std::move(fetch)) {}

PagesAhead::~PagesAhead() {
  early_.Drop();
  {
    std::lock_guard lock(mu_);
    stop_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

PagesAhead::Reading::Reading(PagesAhead* ahead, const std::string& start) {
  if (ahead == nullptr) return;
  if (!ahead->early_start_.empty()) {
    if (start == ahead->early_start_) {
      taking_.emplace(ahead->early_);
    } else {
      ahead->early_.Drop();  // the decoded link names another page than the text seemed to
      ahead->asking_ = false;
    }
    ahead->early_start_.clear();
  }
  if (ahead->asking_) watch_.emplace(ahead->page_, [ahead](std::string_view body) { ahead->Seen(body); });
}

// A page's reply, before it is decoded: the page it links is asked for now.
void PagesAhead::Seen(std::string_view body) {
  std::string next = api::PeekNextStart(body);
  if (next.empty() || !early_tokens_.Next(next)) return;
  early_start_ = next;
  early_.Expect();
  {
    std::unique_lock lock(mu_);
    changed_.wait(lock, [&] { return !job_; });  // the last request has ended
    job_ = std::move(next);
    if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
  }
  changed_.notify_all();
}

void PagesAhead::Loop() {
  std::unique_lock lock(mu_);
  for (;;) {
    changed_.wait(lock, [&] { return stop_ || job_; });
    if (!job_) return;
    const std::string start = *job_;
    lock.unlock();
    try {
      api::EarlyReply::Fetching fetching(early_);
      fetch_(start);
    } catch (...) {
      // The walk makes the request itself, and meets what went wrong.
    }
    lock.lock();
    job_.reset();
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
