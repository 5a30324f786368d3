// The page loop of the list commands: every page of a collection in turn (the next one
// asked for while the current one is decoded), ending on a failed page or on a start
// token the server gave before; the pages a listing keeps; and the filter by group.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "api/client/paging.hpp"
#include "api/records/record.hpp"
#include "commands/common/workers.hpp"
#include "platform/platform.hpp"
#include "support/cancel.hpp"
#include "support/error.hpp"

namespace qv::commands::common {

// What a page walk needs to ask for the next pages while it decodes one, whatever the
// page's type (see ForEachPage). The reply of the first page is looked at before it is
// decoded, and the page it links is asked for on a thread of its own by `fetch`; that
// thread looks at each reply it gets and goes on to the page the reply links, up to
// kAhead pages ahead of the walk, whose own reads of those pages take the replies
// (api::EarlyReply). The object is the one owner of those requests: the request in
// flight is given up (its connection closed) as soon as its page is not wanted, and a
// thread that cannot start leaves the walk to go on in turn.
class PagesAhead {
 public:
  // Pages asked for and not yet taken by the walk, at most.
  static constexpr size_t kAhead = 2;

  // `page` is the codec of the page record; `fetch(start)` makes the request of the
  // page at `start` (its outcome is not looked at); `start` starts the thread
  // (std::thread by default).
  PagesAhead(const api::Codec& page, std::function<void(const std::string&)> fetch, StartThread start = {});
  // Gives up the request in flight, ends the thread and drops the pages asked for early.
  ~PagesAhead();
  PagesAhead(const PagesAhead&) = delete;
  PagesAhead& operator=(const PagesAhead&) = delete;

  // Lives around the walk's read of the page at `start` (none: a walk in turn).
  class Reading {
   public:
    Reading(PagesAhead* ahead, const std::string& start);

   private:
    std::optional<api::ReplyWatch> watch_;
    std::optional<api::EarlyReply::Taking> taking_;
  };

 private:
  // Asks for the page at `next`, unless asking has stopped or it was asked for before;
  // called with `mu_` held. Whether it was asked for.
  bool Ask(std::string next);
  void Loop();
  // Stops asking, gives up what was asked for and waits until the thread has nothing
  // under way; called with `lock` held.
  void GiveUp(std::unique_lock<std::mutex>& lock);

  const api::Codec& page_;
  std::function<void(const std::string&)> fetch_;
  StartThread start_;
  api::EarlyReply early_;
  Cancellation cancel_;  // of the thread's requests
  std::mutex mu_;
  std::condition_variable changed_;
  std::deque<std::string> early_starts_;  // the tokens of the pages asked for, in order
  bool asking_ = true;                    // whether pages are asked for early
  bool running_ = false;                  // whether the thread goes on from page to page
  bool deciding_ = false;                 // a reply came and the thread is choosing its next step
  api::PageTokens early_tokens_;
  std::optional<std::string> job_;  // the token of the request the thread is to make
  bool stop_ = false;               // the walk is over and the thread ends (asking_ is off by then)
  std::thread thread_;              // last: it ends before what it uses
};

// The error of a walk whose output nobody reads any more (platform::StandardOutputGone):
// its further pages are not asked for. None while the output is read. With SIGPIPE at
// its default, OutputGone ends the process by that signal instead, as the write of the
// next page would (platform::EndAsAClosedPipeWould).
class OutputGoneError : public TextError {
 public:
  using TextError::TextError;
};
std::optional<Error> OutputGone();

// The page record of a reader's result.
template <class Got>
using PayloadOf = std::remove_cvref_t<decltype(*std::declval<Got&>()->Payload)>;

// `read(start)` gets the page at `start` (the first for ""), a result whose Payload
// holds the page; `add(payload)` takes its items (it may move them out: the page is
// not read again). The error that ended it, or none. The heap is readied for the
// records of a long listing first.
//
// While a page is decoded, the next ones are asked for already: each token is read from
// the reply's text (api::PeekNextStart) and the requests are made by `read` on a thread
// of their own, one after another, whose replies the walk's own `read` of those pages
// then takes instead of asking again (PagesAhead). So `read` must do no more than make
// its request: it runs beside `add`. Every page is decoded on the calling task, in
// order, and every decoded link is checked as in a walk in turn, with the same errors
// and page cap; a page asked for early that the decoded link does not name is dropped
// with those after it (the request in flight given up), and asking ahead stops. A walk
// that ends in a failure may have asked for PagesAhead::kAhead pages more, and gives up
// the one in flight. Pages that are no record (without Info) are asked for in turn, as
// all are when the thread cannot start (`start_thread` starts it: std::thread by
// default). A walk whose standard output has lost its reader ends before the next page.
template <class ReadPage, class Add>
std::optional<Error> ForEachPage(ReadPage read, Add add, const StartThread& start_thread = {}) {
  platform::PrepareHeapForLargeData();
  using Page = PayloadOf<decltype(read(std::string()))>;
  std::optional<PagesAhead> ahead;
  if constexpr (requires { Page::Info(); })
    ahead.emplace(
        api::CodecFor<Page>::Get(), [&read](const std::string& start) { (void)read(start); }, start_thread);
  api::PageTokens tokens;
  std::string start;
  do {
    auto page = [&] {
      PagesAhead::Reading reading(ahead ? &*ahead : nullptr, start);
      return read(start);
    }();
    if (!page) return page.error();
    if (!page->Payload) break;
    add(*page->Payload);
    auto next = tokens.Next(page->Payload->Next);
    if (!next) return next.error();
    start = *next;
    if (!start.empty())
      if (auto gone = OutputGone()) return gone;
  } while (!start.empty());
  return std::nullopt;
}

// The records of one page as the API gives them (an item may be null).
template <class T>
using PageItems = std::vector<std::optional<T>>;
// Every page of a listing as it arrived, and the error that ended the reading (the
// pages are then not to be shown).
template <class T>
struct ListedPages {
  std::vector<PageItems<T>> Pages;
  std::optional<qv::Error> Error;
};

// Reads every page through ForEachPage and keeps the list `items` of each page's
// payload whole, so that no record is moved after decoding. `arrived`, when given, sees
// each record as its page comes in (on the task that reads).
template <class ReadPage, class Collection, class T>
ListedPages<T> FetchPages(ReadPage read, std::optional<PageItems<T>> Collection::*items,
                          const std::type_identity_t<std::function<void(const std::optional<T>&)>>& arrived = {}) {
  ListedPages<T> listed;
  listed.Error = ForEachPage(read, [&](Collection& page) {
    std::optional<PageItems<T>>& list = page.*items;
    if (!list) return;
    if (arrived)
      for (const std::optional<T>& r : *list) arrived(r);
    listed.Pages.push_back(std::move(*list));
  });
  return listed;
}

// Appends the items of a page's list member to `to`: moved when it is given as an rvalue.
template <class List, class Items>
void Append(List& to, Items&& items) {
  if (!items) return;
  if constexpr (std::is_rvalue_reference_v<Items&&> && !std::is_const_v<std::remove_reference_t<Items>>)
    to.insert(to.end(), std::make_move_iterator(items->begin()), std::make_move_iterator(items->end()));
  else
    to.insert(to.end(), items->begin(), items->end());
}

// The items of every page in one list, each moved once into a list of the exact size.
template <class List>
List Flatten(std::vector<List>& pages) {
  size_t count = 0;
  for (const List& page : pages) count += page.size();
  List all;
  all.reserve(count);
  for (List& page : pages)
    all.insert(all.end(), std::make_move_iterator(page.begin()), std::make_move_iterator(page.end()));
  return all;
}

// Hands what a command has finished with to the process, which ends right after the
// command without running destructors (platform::EndProcess): a long listing's records
// then go all at once with the process instead of one allocation at a time.
void KeepUntilExit(std::shared_ptr<void> done);
template <class T>
void KeepUntilExit(T&& done) {
  KeepUntilExit(std::shared_ptr<void>(std::make_shared<std::decay_t<T>>(std::forward<T>(done))));
}

// The records of the resource group with this ID, moved out of `all`; all of them for "".
template <class List>
List InGroup(List& all, const std::string& group_id) {
  List kept;
  for (auto& r : all)
    if (group_id.empty() || (r && r->ResourceGroup && r->ResourceGroup->ID == group_id)) kept.push_back(std::move(r));
  return kept;
}

}  // namespace qv::commands::common
