// How a long listing shows its records without moving them: every page is kept as it
// was decoded, what is shown (and its order) is a list of pointers into the pages, the
// table takes its cells as views of the records' texts, and the records go with the
// process (KeepUntilExit) instead of being freed one allocation at a time.
//
//   auto listed = common::FetchPages(read_page, &models::VolumeCollection::Volumes);
//   if (listed.Error) ...;
//   common::Refs<models::Volume> shown = common::Select(listed.Pages, keep);
//   common::SortRefs(shown, VolumeLess);
//   ... print `shown` (JSON: WriteRecordJSON(shown, ui) writes the records pointed at) ...
//   common::KeepUntilExit(std::move(listed.Pages));
#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "api/records/shared.hpp"
#include "commands/common/pages.hpp"
#include "commands/common/resource_groups.hpp"

namespace qv::commands::common {

// Records shown where they are: pointers into the pages (or the list) that hold them.
template <class T>
using Refs = std::vector<const std::optional<T>*>;

// Pointers to the records of the pages that `keep` holds, in the order of the pages.
// `keep` is given each record to change (a name filled in) before it is shown.
template <class T, class Keep>
Refs<T> Select(std::vector<PageItems<T>>& pages, Keep keep) {
  size_t count = 0;
  for (const PageItems<T>& page : pages) count += page.size();
  Refs<T> kept;
  kept.reserve(count);
  for (PageItems<T>& page : pages)
    for (std::optional<T>& r : page)
      if (keep(r)) kept.push_back(&r);
  return kept;
}

// Pointers to every record of a list, in its order.
template <class T>
Refs<T> RefsOf(const PageItems<T>& list) {
  Refs<T> refs;
  refs.reserve(list.size());
  for (const std::optional<T>& r : list) refs.push_back(&r);
  return refs;
}

// Sorts the pointers by the records they point at: the records end in the order that
// std::sort (or std::stable_sort) of the records themselves by `before` gives them.
template <class T, class Before>
void SortRefs(Refs<T>& refs, Before before) {
  std::sort(refs.begin(), refs.end(),
            [&](const std::optional<T>* a, const std::optional<T>* b) { return before(*a, *b); });
}
template <class T, class Before>
void StableSortRefs(Refs<T>& refs, Before before) {
  std::stable_sort(refs.begin(), refs.end(),
                   [&](const std::optional<T>* a, const std::optional<T>* b) { return before(*a, *b); });
}

// Whether the record belongs to the resource group with this ID; every record does for "".
template <class T>
bool InGroupID(const std::optional<T>& r, const std::string& group_id) {
  return group_id.empty() || (r && r->ResourceGroup && r->ResourceGroup->ID == group_id);
}

// The ID of the group a reference names by ID alone (the API left its name out), else null.
inline const std::string* UnnamedGroupID(const std::optional<api::ResourceGroupReference>& group) {
  return group && group->ID && !group->ID->empty() && group->Name.empty() ? &*group->ID : nullptr;
}
inline const std::string* UnnamedGroupID(const std::optional<api::ResourceReference>& group) {
  return group && !group->ID.empty() && group->Name.empty() ? &group->ID : nullptr;
}

// Fills in the name of a group the record names by ID alone, from the run's listing of
// the groups (GetResourceGroupNameByID).
template <class Group>
void FillUnnamedGroup(std::optional<Group>& group, sdk::context::PluginContext& context) {
  if (const std::string* id = UnnamedGroupID(group)) group->Name = GetResourceGroupNameByID(*id, context);
}

// The records of one resource group (all of them for "") with the group names the API
// leaves out filled in. Without a prefetch of the groups, the listing of them starts
// when the first kept record that lacks its group's name arrives (GroupNamesAhead),
// beside the pages still to come; with one, the names come from it after the pages.
//
//   common::GroupFilter<models::Key> by_group(context_, group_id, prefetch.has_value());
//   auto listed = common::FetchPages(read, &models::KeyCollection::Keys, by_group.Arrivals());
//   common::Refs<models::Key> kept = common::Select(listed.Pages, by_group.Keep());
template <class T>
class GroupFilter {
 public:
  GroupFilter(sdk::context::PluginContext& context, std::string group_id, bool prefetched)
      : group_id_(std::move(group_id)), prefetched_(prefetched), names_(context) {}

  // For FetchPages: notes each kept record that lacks its group's name; none with a prefetch.
  std::function<void(const std::optional<T>&)> Arrivals() {
    if (prefetched_) return {};
    return [this](const std::optional<T>& r) {
      if (!r || !InGroupID(r, group_id_)) return;
      if (const std::string* id = UnnamedGroupID(r->ResourceGroup)) names_.Note(*id);
    };
  }
  // For Select, after the pages: whether the record is kept, its group's name filled in.
  bool Keep(std::optional<T>& r) {
    if (!InGroupID(r, group_id_)) return false;
    if (r)
      if (const std::string* id = UnnamedGroupID(r->ResourceGroup)) r->ResourceGroup->Name = names_.NameOf(*id);
    return true;
  }
  auto Keep() {
    return [this](std::optional<T>& r) { return Keep(r); };
  }

 private:
  std::string group_id_;
  bool prefetched_;
  GroupNamesAhead names_;
};

}  // namespace qv::commands::common
