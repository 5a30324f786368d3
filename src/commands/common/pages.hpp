// The page loop of the list commands: every page of a collection in turn, ending on a
// failed page or on a start token the server gave before; and the filter by group.
#pragma once

#include <condition_variable>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "api/client/paging.hpp"
#include "support/channel.hpp"
#include "support/error.hpp"

namespace qv::commands::common {

// `read(start)` gets the page at `start` (the first for ""), a result whose Payload
// holds the page; `add(payload)` takes its items (it may move them out: the page is
// not read again). The error that ended it, or none.
template <class ReadPage, class Add>
std::optional<Error> ForEachPage(ReadPage read, Add add) {
  api::PageTokens tokens;
  std::string start;
  do {
    auto page = read(start);
    if (!page) return page.error();
    if (!page->Payload) break;
    add(*page->Payload);
    auto next = tokens.Next(page->Payload->Next);
    if (!next) return next.error();
    start = *next;
  } while (!start.empty());
  return std::nullopt;
}

// As ForEachPage, with the next page asked for while the current one is decoded: the
// next link is read early from the reply's text (api::PeekNextStart) and that page's
// `read` runs on a task of its own, one page ahead at most. The pages are handed to
// `add` in order on the calling task, and every decoded page's link is checked as
// ForEachPage checks it, with the same errors and page cap. A page asked for early
// whose token the decoded link does not confirm is dropped (asking ahead stops, and the
// confirmed page is read); a walk that ends in a failure may have asked for one page
// more. `read` makes one request and must be safe to run beside `add`.
template <class ReadPage, class Add>
std::optional<Error> ForEachPageAhead(ReadPage read, Add add) {
  using Page = decltype(read(std::string()));
  struct Fetched {
    std::optional<Page> page;
    std::string ahead_start;  // the token of the page asked for early, when there is one
    std::unique_ptr<Task<Fetched>> ahead;
  };
  // What the early requests share: page n asks for page n + 1 only once page n - 1 is
  // taken (`taken` >= n - 1), so no more than one page waits ahead; `stop` ends asking.
  struct Ahead {
    std::mutex mu;
    std::condition_variable changed;
    int taken = -1;
    bool stop = false;
    api::PageTokens tokens;  // the early ones' own, so that none repeats or passes the cap
  } shared;
  std::function<Fetched(int, std::string)> fetch = [&](int n, std::string start) {
    Fetched f;
    api::ReplyWatch watch([&](std::string_view body) {
      if (f.ahead) return;
      std::string next = api::PeekNextStart(body);
      if (next.empty()) return;
      std::unique_lock lock(shared.mu);
      shared.changed.wait(lock, [&] { return shared.stop || shared.taken >= n - 1; });
      if (shared.stop || !shared.tokens.Next(next)) return;
      f.ahead_start = next;
      f.ahead = std::make_unique<Task<Fetched>>(Spawn([&fetch, n, next] { return fetch(n + 1, next); }));
    });
    f.page.emplace(read(start));
    return f;
  };
  auto update = [&](auto change) {
    {
      std::lock_guard lock(shared.mu);
      change();
    }
    shared.changed.notify_all();
  };

  std::optional<Error> failed;
  api::PageTokens tokens;
  Fetched current = fetch(0, "");
  for (int n = 0;; n++) {
    Page& page = *current.page;
    if (!page) {
      failed = page.error();
      break;
    }
    if (!page->Payload) break;
    add(*page->Payload);
    auto next = tokens.Next(page->Payload->Next);
    if (!next) {
      failed = next.error();
      break;
    }
    if (next->empty()) break;
    std::unique_ptr<Task<Fetched>> ahead = std::move(current.ahead);
    if (ahead && current.ahead_start == *next) {
      update([&] { shared.taken = n; });
      current = ahead->Get();
      continue;
    }
    update([&] { shared.stop = true; });
    if (ahead) ahead->Get();
    current = fetch(n + 1, *next);
  }
  update([&] { shared.stop = true; });
  return failed;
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

// The records of the resource group with this ID, moved out of `all`; all of them for "".
template <class List>
List InGroup(List& all, const std::string& group_id) {
  List kept;
  for (auto& r : all)
    if (group_id.empty() || (r && r->ResourceGroup && r->ResourceGroup->ID == group_id)) kept.push_back(std::move(r));
  return kept;
}

}  // namespace qv::commands::common
