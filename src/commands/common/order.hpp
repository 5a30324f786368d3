// The order of listed records: by the names of the references given, in turn, where
// both records hold the reference and the names differ; then named records first, by
// bytes. The order among the rest is open.
#pragma once

#include <optional>

namespace qv::commands::common {

// Set when both hold the reference and its names differ.
template <class R>
std::optional<bool> ReferenceNameOrder(const std::optional<R>& a, const std::optional<R>& b) {
  if (a && b && a->Name != b->Name) return a->Name < b->Name;
  return std::nullopt;
}

template <class T, class... Refs>
bool NamedBefore(const std::optional<T>& a, const std::optional<T>& b, Refs T::*... refs) {
  std::optional<bool> order;
  if (a && b) (void)((order = ReferenceNameOrder((*a).*refs, (*b).*refs)) || ...);
  if (order) return *order;
  bool named_a = a && a->Name, named_b = b && b->Name;
  if (named_a && named_b) return *a->Name < *b->Name;
  return named_a && !named_b;
}

}  // namespace qv::commands::common
