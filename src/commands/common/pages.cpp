#include "commands/common/pages.hpp"

#include <cerrno>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/output_watch.hpp"
#include "plugin/i18n/i18n.hpp"

namespace qv::commands::common {

std::optional<Error> OutputGone() {
  if (!platform::StandardOutputGone()) return std::nullopt;
  platform::EndAsAClosedPipeWould();
  return OutputGoneError(
      plugin::TranslateText("Could not write the output: {{.Error}}", {{"Error", std::string(std::strerror(EPIPE))}}));
}

PagesAhead::PagesAhead(const api::Codec& page, std::function<void(const std::string&)> fetch, StartThread start)
    : page_(page), fetch_(std::move(fetch)), start_(std::move(start)) {}

PagesAhead::~PagesAhead() {
  {
    std::unique_lock lock(mu_);
    GiveUp(lock);
    stop_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void PagesAhead::GiveUp(std::unique_lock<std::mutex>& lock) {
  // A thread that has a reply in hand settles on its next step first (to wait, or the
  // request it is about to make, which the cancelling then ends).
  changed_.wait(lock, [&] { return !deciding_; });
  asking_ = false;
  early_starts_.clear();
  changed_.notify_all();
  lock.unlock();
  cancel_.Cancel();
  early_.Drop();  // nothing on its way takes long now
  lock.lock();
  changed_.wait(lock, [&] { return !running_; });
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
      // for goes, unwaited for, and the walk goes on in turn.
      ahead->GiveUp(lock);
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
  if (next.empty() || !asking_ || stop_ || !early_tokens_.Next(next)) return false;
  if (!thread_.joinable()) {
    std::optional<std::thread> thread = TryStartThread(start_, [this] { Loop(); });
    if (!thread) {
      // No thread for it (a limit on threads or memory): the walk asks in turn.
      asking_ = false;
      return false;
    }
    thread_ = std::move(*thread);
  }
  early_starts_.push_back(next);
  early_.Expect();
  job_ = std::move(next);
  running_ = true;
  changed_.notify_all();
  return true;
}

void PagesAhead::Loop() {
  Cancellation::Scope scope(&cancel_);
  std::unique_lock lock(mu_);
  for (;;) {
    changed_.wait(lock, [&] { return stop_ || job_; });
    if (!job_) return;
    const std::string start = *job_;
    lock.unlock();
    std::string next;  // the page the reply links, as its text gives it
    try {
      api::EarlyReply::Fetching fetching(early_, [this, &next](const Result<sdk::http::Response>& reply) {
        if (reply && reply->status_code / 100 == 2) next = api::PeekNextStart(reply->body);
        std::lock_guard lock(mu_);
        deciding_ = true;
      });
      fetch_(start);
    } catch (...) {
      // The walk makes the request itself, and meets what went wrong.
    }
    lock.lock();
    job_.reset();
    if (!next.empty()) {
      deciding_ = false;
      changed_.notify_all();
      changed_.wait(lock, [&] { return !asking_ || early_starts_.size() < kAhead; });
    }
    if (!Ask(std::move(next))) running_ = false;
    deciding_ = false;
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
