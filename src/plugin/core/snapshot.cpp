/*
 * Builds the keys that name a snapshot and finds a key's bytes in the snapshot data linked into
 * the program. MetadataWalkKey joins the bound locale, generation, preparation state and feature
 * answers, and CommandListKey puts the command behaviour in front of it. FindSnapshot reads the
 * records SnapshotRecord writes (key line, decimal size line, then that many bytes), and
 * MetadataSnapshot runs it over the bytes between the two weak symbols.
 */
#include "plugin/core/snapshot.hpp"

#include <charconv>

#include "plugin/core/app.hpp"
#include "plugin/core/behavior.hpp"
#include "plugin/featureflag/featureflag.hpp"
#include "plugin/generation/generation.hpp"
#include "plugin/i18n/i18n.hpp"

// Defined by the object the build makes from the snapshots; a program without it (the
// generator, the tests) has none, and these are null.
extern "C" {
extern const char qv_metadata_snapshots[] __attribute__((weak));
extern const char qv_metadata_snapshots_end[] __attribute__((weak));
}

namespace qv::plugin::core {

std::optional<std::string> MetadataWalkKey() {
  const std::string& locale = BoundLocale();
  // An empty locale gives no key, so the caller walks the commands instead of using a snapshot.
  if (locale.empty()) return std::nullopt;
  std::optional<std::string> features = FeatureFlagAnswers();
  if (!features) return std::nullopt;
  // The key is one line of space-separated name=value pairs, and it must hold no newline, since
  // FindSnapshot ends a record's key at the first one.
  return "locale=" + locale + " generation=" + std::to_string(CurrentGeneration) +
         " prepared=" + (CommandPrepDone() ? "1" : "0") + " features=" + *features;
}

std::optional<std::string> CommandListKey() {
  std::optional<std::string> walk = MetadataWalkKey();
  if (!walk) return std::nullopt;
  // The behaviour comes first, so a list key starts with "commands" and can never equal a walk
  // key, which starts with "locale=".
  return "commands behavior=" + std::to_string(PluginCommandBehavior().value) + " " + *walk;
}

// The size, not a terminator, ends the payload, so the commands may hold newlines; key "k" with
// commands "abc" gives "k\n3\nabc".
std::string SnapshotRecord(std::string_view key, std::string_view commands) {
  std::string out(key);
  out += '\n';
  out += std::to_string(commands.size());
  out += '\n';
  out += commands;
  return out;
}

std::optional<std::string_view> FindSnapshot(std::string_view data, std::string_view key) {
  while (!data.empty()) {
    // The key runs to the first newline; data with none left breaks the form, and nullopt is
    // returned.
    const size_t key_end = data.find('\n');
    if (key_end == std::string_view::npos) return std::nullopt;
    const std::string_view record_key = data.substr(0, key_end);
    data.remove_prefix(key_end + 1);
    size_t size = 0;
    // from_chars takes only decimal digits; a size line that is empty, not a number, too large for
    // size_t, or not ended by a newline breaks the form.
    auto [end, ec] = std::from_chars(data.data(), data.data() + data.size(), size);
    if (ec != std::errc() || end == data.data() + data.size() || *end != '\n') return std::nullopt;
    data.remove_prefix(static_cast<size_t>(end - data.data()) + 1);
    // A size past the remaining bytes means truncated data, caught before substr can return a
    // short payload.
    if (size > data.size()) return std::nullopt;
    // The first record with the key is returned, so any later one with the same key is never read.
    if (record_key == key) return data.substr(0, size);
    // Skips the payload so the loop starts again at the next record's key.
    data.remove_prefix(size);
  }
  return std::nullopt;
}

std::optional<std::string_view> MetadataSnapshot(std::string_view key) {
  // Unresolved weak symbols read as null, so a program linked without the snapshot object finds
  // nothing for any key.
  if (qv_metadata_snapshots == nullptr || qv_metadata_snapshots_end == nullptr) return std::nullopt;
  return FindSnapshot(
      std::string_view(qv_metadata_snapshots, static_cast<size_t>(qv_metadata_snapshots_end - qv_metadata_snapshots)),
      key);
}

}  // namespace qv::plugin::core
