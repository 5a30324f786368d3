// The order of listed records: by the names of the references given, in turn; then named
// records first, by bytes; then by ID. A record that lacks a reference goes after those
// that hold it, and an absent record after every present one, so that the order is a
// strict weak one whatever the records hold (std::sort needs that).
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qv::commands::common {

// Negative, zero or positive as `a` goes before, with, or after `b`: by bytes, and a
// name that may be absent after those that are there.
inline int NameCompare(const std::string& a, const std::string& b) {
  const int c = a.compare(b);
  return (c > 0) - (c < 0);
}
inline int NameCompare(const std::optional<std::string>& a, const std::optional<std::string>& b) {
  if (a.has_value() != b.has_value()) return a ? -1 : 1;
  return a ? NameCompare(*a, *b) : 0;
}

template <class R>
int ReferenceNameCompare(const std::optional<R>& a, const std::optional<R>& b) {
  if (a.has_value() != b.has_value()) return a ? -1 : 1;
  return a ? NameCompare(a->Name, b->Name) : 0;
}

template <class T, class... Refs>
bool NamedBefore(const std::optional<T>& a, const std::optional<T>& b, Refs T::*... refs) {
  if (!a || !b) return a && !b;
  int order = 0;
  (void)(((order = ReferenceNameCompare((*a).*refs, (*b).*refs)) != 0) || ...);
  if (order != 0) return order < 0;
  if (a->Name.has_value() != b->Name.has_value()) return a->Name.has_value();
  if (a->Name)
    if (const int by_name = a->Name->compare(*b->Name); by_name != 0) return by_name < 0;
  return a->ID < b->ID;
}

// Sorts `list` into the order std::sort(list.begin(), list.end(), before) gives, moving
// each record once: the sort itself moves pointers to the records, with the same
// comparisons in the same sequence.
template <class List, class Before>
void SortRecords(List& list, Before before) {
  using Record = typename List::value_type;
  std::vector<Record*> order;
  order.reserve(list.size());
  for (Record& r : list) order.push_back(&r);
  std::sort(order.begin(), order.end(), [&](const Record* a, const Record* b) { return before(*a, *b); });
  List sorted;
  sorted.reserve(list.size());
  for (Record* r : order) sorted.push_back(std::move(*r));
  list = std::move(sorted);
}

}  // namespace qv::commands::common
