// What the volume and snapshot families share beyond the common helpers: the test of
// an update that names nothing to change, and the resource group as the lists show it.
#pragma once

#include <optional>
#include <string>

#include "api/records/shared.hpp"
#include "commands/common/listing.hpp"
#include "plugin/cli/cli.hpp"

namespace qv::commands::volumes {

// The number in decimal, or "-" when absent.
std::string DecimalOrDash(const std::optional<int64_t>& n);

// The group's name, else its ID, else "-".
std::string GroupNameOrID(const std::optional<api::ResourceGroupReference>& group);

// Fills the resource-group names the API left out, from the account's groups.
template <class List>
void FillGroupNames(List& records, sdk::context::PluginContext& context) {
  for (auto& r : records)
    if (r) common::FillUnnamedGroup(r->ResourceGroup, context);
}

}  // namespace qv::commands::volumes
