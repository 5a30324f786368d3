#include "commands/common/pages.hpp"

#include <mutex>
#include <vector>

namespace qv::commands::common {

PagesAhead::PagesAhead(const api::Codec& page, std::function<void(const std::string&)> fetch)
    : page_(page), fetch_(std::move(fetch)) {}

PagesAhead::~PagesAhead() {
  {
    std::lock_guard lock(mu_);
    asking_ = false;
    stop_ = true;
  }
  changed_.notify_all();
  early_.Drop();
  if (thread_.joinable()) thread_.join();
}

PagesAhead::Reading::Reading(PagesAhead* ahead, const std::string& start) {
  if (ahead == nullptr) return;
  std::unique_lock lock(ahead->mu_);
  // A thread that goes on from page to page has either asked for the next page or is
  // about to (or to stop).
  ahead->changed_.wait(lock, [&] { return !ahead->running_ || !ahead->early_starts_.empty(); });
  if (!ahead->early_starts_.empty()) {
    if (ahead->early_starts_.front() == start) {
      ahead->early_starts_.pop_front();
      taking_.emplace(ahead->early_);
      ahead->changed_.notify_all();  // room for one more page ahead
    } else {
      // The decoded link names another page than the text seemed to: what was asked
      // for goes, and the walk goes on in turn.
      ahead->asking_ = false;
      ahead->early_starts_.clear();
      ahead->changed_.notify_all();
      lock.unlock();
      ahead->early_.Drop();
      lock.lock();
    }
  }
  // The page is looked at by the walk while no thread goes on from page to page: the
  // first page, or pages after the thread stopped at a reply whose link it could not read.
  if (ahead->asking_ && !ahead->running_) {
    watch_.emplace(ahead->page_, [ahead](std::string_view body) {
      std::string next = api::PeekNextStart(body);
      std::lock_guard lock(ahead->mu_);
      if (!ahead->running_) ahead->Ask(std::move(next));
    });
  }
}

bool PagesAhead::Ask(std::string next) {
  if (next.empty() || !asking_ || !early_tokens_.Next(next)) return false;
  early_starts_.push_back(next);
  early_.Expect();
  job_ = std::move(next);
  running_ = true;
  if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
  changed_.notify_all();
  return true;
}

void PagesAhead::Loop() {
  std::unique_lock lock(mu_);
  for (;;) {
    changed_.wait(lock, [&] { return stop_ || job_; });
    if (!job_) return;
    const std::string start = *job_;
    lock.unlock();
    std::string next;  // the page the reply links, as its text gives it
    try {
      api::EarlyReply::Fetching fetching(early_, [&next](const Result<sdk::http::Response>& reply) {
        if (reply && reply->status_code / 100 == 2) next = api::PeekNextStart(reply->body);
      });
      fetch_(start);
    } catch (...) {
      // The walk makes the request itself, and meets what went wrong.
    }
    lock.lock();
    job_.reset();
    if (!next.empty()) changed_.wait(lock, [&] { return !asking_ || early_starts_.size() < kAhead; });
    if (!Ask(std::move(next))) running_ = false;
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
