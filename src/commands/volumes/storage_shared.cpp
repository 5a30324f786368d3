/*
 * Text helpers for the storage views: a number in decimal or "-", and a resource group shown by
 * name, else by ID.
 */
#include "commands/volumes/storage_shared.hpp"

#include "commands/common/display.hpp"
#include "plugin/cli/flags.hpp"

namespace qv::commands::volumes {

std::string DecimalOrDash(const std::optional<int64_t>& n) { return n ? std::to_string(*n) : "-"; }

std::string GroupNameOrID(const std::optional<api::ResourceGroupReference>& group) {
  if (!group) return "-";
  if (!group->Name.empty()) return group->Name;
  return common::OrDash(group->ID);
}

}  // namespace qv::commands::volumes
