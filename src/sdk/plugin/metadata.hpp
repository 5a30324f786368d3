// The records with which a plug-in describes itself to the host: its names,
// versions, namespaces and commands. Their JSON keys are the member names.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "support/io.hpp"

namespace qv::sdk::plugin {

struct VersionType {
  int64_t Major = 0;
  int64_t Minor = 0;
  int64_t Build = 0;
  std::string String() const;  // "%d.%d.%d", also for 0.0.0
};

using Stage = std::string;  // "" or "beta"

struct Flag {
  std::string Name;  // the declared names, e.g. "force, f"
  std::string Description;
  bool HasValue = false;
  bool Hidden = false;
};

struct Command {
  std::string Namespace;
  std::string Name;
  std::string Alias;                 // older single-alias form
  std::vector<std::string> Aliases;  // an empty list is written as null
  std::string Description;
  std::string Usage;
  std::vector<Flag> Flags;
  bool Hidden = false;
  plugin::Stage Stage;

  std::vector<std::string> NameAndAliases() const;
};

struct Namespace {
  std::string ParentName;
  std::string Name;
  std::vector<std::string> Aliases;
  std::string Description;
  plugin::Stage Stage;

  std::vector<std::string> NameAndAliases() const;
};

struct PluginMetadata {
  std::string Name;
  std::vector<std::string> Aliases;
  VersionType Version;
  VersionType MinCliVersion;
  std::vector<Namespace> Namespaces;
  std::vector<Command> Commands;
  VersionType SDKVersion;
  bool DelegateBashCompletion = false;
  bool PrivateEndpointSupported = false;

  std::vector<std::string> NameAndAliases() const;
};

// The record as compact JSON, '<', '>' and '&' escaped; the host reads exactly this.
// Empty lists are written as null, as the host expects of absent ones.
std::string EncodeMetadata(const PluginMetadata& m);

// The commands of a record one at a time, for a plug-in with many. A sink takes a
// command's record, whose Flags it does not read, and its flag records, each of which
// must stay as it is until the whole record is written: a plug-in keeps one record per
// flag, and the writer encodes each of them once however many commands share it.
using CommandSink = std::function<void(const Command& command, std::span<const Flag* const> flags)>;
using CommandStream = std::function<void(const CommandSink& each)>;

// Writes what EncodeMetadata gives for `m` with the commands of `commands` in place of
// m.Commands, in pieces, so that the commands are never all held at once.
void WriteMetadata(io::Writer& out, const PluginMetadata& m, const CommandStream& commands);

// The JSON value that WriteMetadata writes under "Commands" for `commands`.
std::string EncodeCommands(const CommandStream& commands);

// Writes what WriteMetadata writes for `m` and a stream whose commands encode as
// `encoded_commands` (what EncodeCommands gives).
void WriteMetadata(io::Writer& out, const PluginMetadata& m, std::string_view encoded_commands);

}  // namespace qv::sdk::plugin
