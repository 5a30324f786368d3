// Snapshots of the commands' metadata and of the help's list of the top-level commands,
// made at build time by running the metadata walk and the list (scripts/metadata_snapshot.cpp)
// under each translation table. A run whose conditions are those of a snapshot writes the
// snapshot's bytes instead of walking every command.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qv::plugin::core {

// Everything the walk's output depends on in this process, as a text: the bound
// translation table, the generation, whether the start-up preparation ran and every
// feature flag's answer. nullopt when no snapshot may stand in: a table of no locale is
// bound, or a feature override variable is set.
std::optional<std::string> MetadataWalkKey();
// The same for the lines of the help's list of the top-level commands, which the
// command behaviour chooses too.
std::optional<std::string> CommandListKey();

// What the program's snapshots hold for `key`: the encoded commands
// (sdk::plugin::EncodeCommands) of a MetadataWalkKey, the list's lines of a
// CommandListKey; nullopt when the program holds none for it, or none at all.
std::optional<std::string_view> MetadataSnapshot(std::string_view key);

// The snapshots' data: records of "KEY\nSIZE\n" and SIZE bytes of what it holds, one
// after the other. Find gives the commands of `key`, nullopt for a key it lacks or for
// data that breaks the form.
std::string SnapshotRecord(std::string_view key, std::string_view commands);
std::optional<std::string_view> FindSnapshot(std::string_view data, std::string_view key);

}  // namespace qv::plugin::core
