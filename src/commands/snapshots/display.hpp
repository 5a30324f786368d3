// The printers of the snapshot family: the list table and the key/value view of one
// snapshot. No API calls here.
#pragma once

#include <optional>
#include <vector>

#include "models/snapshot.hpp"

namespace qv::sdk::terminal {
class UI;
}

namespace qv::commands::snapshots {

using sdk::terminal::UI;
using SnapshotList = std::vector<std::optional<models::Snapshot>>;

// snapshotsSortByName: named ones first, by bytes, then by ID.
bool SnapshotLess(const std::optional<models::Snapshot>& a, const std::optional<models::Snapshot>& b);

// The list table, or "No snapshots were found." for none; numbered from 1 when asked.
void PrintSnapshotTable(UI& ui, const SnapshotList& snapshots, bool numbered);
void PrintSnapshot(UI& ui, const models::Snapshot& snapshot);

}  // namespace qv::commands::snapshots
