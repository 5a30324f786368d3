// The page loop of the list commands: every page of a collection in turn, ending on a
// failed page or on a start token the server gave before; the pages a listing keeps;
// and the filter by group.
#pragma once

#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "api/client/paging.hpp"
#include "platform/platform.hpp"
#include "support/error.hpp"

namespace qv::commands::common {

// `read(start)` gets the page at `start` (the first for ""), a result whose Payload
// holds the page; `add(payload)` takes its items (it may move them out: the page is
// not read again). The error that ended it, or none. The heap is readied for the
// records of a long listing first.
template <class ReadPage, class Add>
std::optional<Error> ForEachPage(ReadPage read, Add add) {
  platform::PrepareHeapForLargeData();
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
