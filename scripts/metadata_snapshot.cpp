// Build-time tool: runs the metadata walk of the plug-in under each translation table,
// as `qv SendMetadata` runs it with the plug-in installed and nothing set, and writes
// what it gave for the commands, with the conditions it ran under (MetadataWalkKey),
// for qv to embed; and beside it the lines of the help's list of the top-level
// commands under the same conditions (CommandListKey), as `qv help` writes them.
// Each table is taken once with the flag defaults and once for each set of the flags
// that a region's allow-list may switch on (as a saved regions cache switches them on
// at start), so that an allow-listed account's runs have their snapshot too.
// Usage: qv_metadata_snapshot DATA.bin OBJECT.cpp
// DATA.bin gets the records (plugin/core/snapshot.hpp); OBJECT.cpp the source of the
// object that holds them, through the assembler, as qv_metadata_snapshots.
//
// Each table gets a process of its own (a fork), since a run binds its table once and
// some texts are made once a process from it. Each checks that the record written with
// the snapshot is, byte for byte, the one the walk wrote.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "commands/common/core_services.hpp"
#include "plugin/core/behavior.hpp"
#include "plugin/core/plugin.hpp"
#include "plugin/core/records.hpp"
#include "plugin/core/snapshot.hpp"
#include "plugin/featureflag/featureflag.hpp"
#include "plugin/help/help.hpp"
#include "plugin/i18n/i18n.hpp"
#include "sdk/config/paths.hpp"
#include "sdk/plugin/metadata.hpp"
#include "support/io.hpp"

namespace {

namespace fs = std::filesystem;
using namespace qv;

[[noreturn]] void Die(const std::string& what) {
  std::fprintf(stderr, "qv_metadata_snapshot: %s\n", what.c_str());
  std::_Exit(1);
}

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) Die("cannot read " + path.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Spit(const fs::path& path, const std::string& text) {
  const fs::path part = path.string() + ".part";
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) Die("cannot write " + part.string());
  }
  fs::rename(part, path);
}

// The snapshot record of one table with the allow-listed flags `switched` on, in this
// (forked) process.
std::string Snapshot(std::string_view locale, const std::vector<std::string>& switched) {
  plugin::core::SetPluginVersion(std::string(plugin::core::kPluginVersion));
  if (auto bound = plugin::BindLocale(locale); !bound) Die(bound.error().Message());
  for (const std::string& flag : switched) plugin::FeatureFlags().at(flag).Enabled = true;
  commands::common::InstallCoreServices();
  plugin::core::TarnixCliPlugin plugin;
  io::StringWriter walked;
  plugin.SendMetadata(walked);  // this program holds no snapshot: the walk
  std::optional<std::string> key = plugin::core::MetadataWalkKey();
  if (!key) Die("no snapshot can stand for the walk of " + std::string(locale));
  const std::string commands = sdk::plugin::EncodeCommands(plugin::core::ForEachPluginCommand);
  io::StringWriter from_snapshot;
  sdk::plugin::WriteMetadata(from_snapshot, plugin::core::SentMetadataHead(), commands);
  if (from_snapshot.str() != walked.str())
    Die("the record written with the snapshot of " + std::string(locale) + " is not the walk's");
  std::string records = plugin::core::SnapshotRecord(*key, commands);
  std::optional<std::string> list_key = plugin::core::CommandListKey();
  if (!list_key) Die("no snapshot can stand for the command list of " + std::string(locale));
  // The summaries point into the source.
  const auto source = plugin::core::TopLevelSource(plugin::core::PluginCommandBehavior());
  std::vector<plugin::cli::CommandSummary> summaries;
  source->List(summaries);
  std::string lines;
  plugin::help::AddCommandLines(lines, summaries);
  return records + plugin::core::SnapshotRecord(*list_key, lines);
}

// Each host setting and feature override is left out: the snapshots are of a run with
// none, under a configuration home of nothing but the installed plug-in.
fs::path CleanHome() {
  std::vector<std::string> names;
  for (char** var = environ; *var != nullptr; ++var) {
    std::string_view entry(*var);
    if (entry.starts_with("CORVANECLOUD_") || entry.starts_with("VELMORA_"))
      names.emplace_back(entry.substr(0, entry.find('=')));
  }
  for (const std::string& name : names) unsetenv(name.c_str());
  std::string pattern = (fs::temp_directory_path() / "qv-snapshot-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) Die("cannot make a temporary directory");
  setenv("CORVANECLOUD_CONFIG_HOME", pattern.c_str(), 1);
  setenv("HOME", pattern.c_str(), 1);
  fs::create_directories(sdk::config::PluginDir(plugin::core::kPluginName));
  return pattern;
}

uint64_t Fnv1a(std::string_view data) {
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : data) h = (h ^ c) * 1099511628211ull;
  return h;
}

// The assembler takes the data as it is; the comment changes with it, so that a
// compiler cache never hands back an object of older data.
std::string ObjectSource(const fs::path& data_path, std::string_view data) {
  const std::string path = fs::absolute(data_path).string();
  if (path.find_first_of("\"\\\n") != std::string::npos) Die("the data path needs quoting: " + path);
  char digest[64];
  std::snprintf(digest, sizeof digest, "%zu bytes, FNV-1a %016llx", data.size(),
                static_cast<unsigned long long>(Fnv1a(data)));
  return "// Made by qv_metadata_snapshot: the metadata snapshots of " + path + " (" + digest +
         ").\n"
         "__asm__(\".section .qv.metadata_snapshots,\\\"a\\\",@progbits\\n\"\n"
         "        \".globl qv_metadata_snapshots\\n\"\n"
         "        \".globl qv_metadata_snapshots_end\\n\"\n"
         "        \"qv_metadata_snapshots:\\n\"\n"
         "        \".incbin \\\"" +
         path +
         "\\\"\\n\"\n"
         "        \"qv_metadata_snapshots_end:\\n\"\n"
         "        \".previous\\n\");\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) Die("usage: qv_metadata_snapshot DATA.bin OBJECT.cpp");
  const fs::path home = CleanHome();
  // The flags a region's allow-list decides, those off by default: each set of them.
  std::vector<std::string> listed;
  for (const auto& [name, setting] : plugin::DefaultFeatureFlags())
    if (!setting.AllowListAPI.empty() && !setting.Enabled) listed.push_back(name);
  if (listed.size() > 4) Die("too many allow-listed flags for a snapshot of each set of them");
  std::string data;
  for (std::string_view locale : plugin::kSupportedLocales)
    for (size_t set = 0; set < (size_t{1} << listed.size()); ++set) {
      std::vector<std::string> switched;
      for (size_t i = 0; i < listed.size(); ++i)
        if (set & (size_t{1} << i)) switched.push_back(listed[i]);
      const fs::path record = home / (std::string(locale) + "." + std::to_string(set) + ".record");
      std::fflush(nullptr);
      const pid_t child = fork();
      if (child < 0) Die("cannot fork");
      if (child == 0) {
        Spit(record, Snapshot(locale, switched));
        std::_Exit(0);
      }
      int status = 0;
      if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        Die("the snapshot of " + std::string(locale) + " failed");
      data += Slurp(record);
    }
  fs::remove_all(home);
  Spit(argv[1], data);
  Spit(argv[2], ObjectSource(argv[1], data));
  return 0;
}
