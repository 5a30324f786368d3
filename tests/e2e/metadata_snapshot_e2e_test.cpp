// The metadata that qv took at build time stands in for the walk over every command only
// where the walk would write the same bytes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "build_paths.hpp"
#include "e2e/harness.hpp"
#include "fake/fake_server.hpp"
#include "fake/regional_api.hpp"

namespace qv::e2e {
namespace {

// Where two long texts first differ, for a message that does not print them whole.
std::string FirstDifference(const std::string& a, const std::string& b) {
  size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
  const size_t from = at < 40 ? 0 : at - 40;
  return "at byte " + std::to_string(at) + ": ..." + a.substr(from, 80) + "... against ..." + b.substr(from, 80) +
         "...";
}

// The value of "Commands" in a record: what a snapshot holds.
std::string CommandsText(const std::string& record) {
  const size_t begin = record.find(",\"Commands\":");
  const size_t end = record.rfind(",\"SDKVersion\":");
  if (begin == std::string::npos || end == std::string::npos || end < begin) return "";
  return record.substr(begin + 12, end - begin - 12);
}

nlohmann::json CommandNamed(const nlohmann::json& record, const std::string& name) {
  for (const auto& c : record["Commands"])
    if (c["Name"] == name) return c;
  return nullptr;
}

std::string FlagDescription(const nlohmann::json& command, const std::string& flag) {
  if (command.is_null() || command["Flags"].is_null()) return "";
  for (const auto& f : command["Flags"])
    if (f["Name"] == flag) return f["Description"];
  return "";
}

// The lines of help's own list: what follows its (translated) "COMMANDS:" heading, up to
// its last line.
std::string ListedLines(const std::string& help) {
  constexpr std::string_view kUsage = "[command options]\n\n";
  const size_t usage = help.find(kUsage);
  if (usage == std::string::npos) return "";
  const size_t begin = help.find('\n', usage + kUsage.size());
  const size_t end = help.rfind("\n\n");
  if (begin == std::string::npos || end == std::string::npos || end < begin) return "";
  return help.substr(begin, end + 2 - begin);
}

// Runs `qv <command>` under each translation table, in a home that `set_up` readies (a
// fresh one without), as it is and with an override variable of a feature flag set to
// its default, which makes the run walk the commands: both must write the same, and the
// part of it that `taken` cuts out (at least `least` bytes) must stand in the program as
// it is, each table's its own.
void ExpectEveryTableWritesWhatTheWalkWrites(const char* command, std::string (*taken)(const std::string&),
                                             size_t least, const std::function<void(Home&)>& set_up = {}) {
  const char* other = std::getenv("QV_TEST_BINARY");
  const std::string program = Slurp(other != nullptr && *other ? other : qv::testing::QvBinary());
  ASSERT_FALSE(program.empty());
  std::set<std::string> parts;
  for (const char* locale :
       {"de_DE", "en_US", "es_ES", "fr_FR", "it_IT", "ja_JP", "ko_KR", "pt_BR", "zh_Hans", "zh_Hant"}) {
    SCOPED_TRACE(locale);
    Home home;
    home.WriteHostConfig({{"Locale", locale}});
    if (set_up) set_up(home);
    RunResult usual = home.Qv({command});
    home.SetEnv("CORVANECLOUD_QV_FEATURE_NAME_FLAG", "false");
    RunResult walked = home.Qv({command});
    ASSERT_EQ(usual.status, 0) << usual.err;
    ASSERT_EQ(walked.status, 0) << walked.err;
    EXPECT_EQ(usual.err, "");
    EXPECT_TRUE(usual.out == walked.out) << FirstDifference(usual.out, walked.out);
    // The program holds these very bytes: the usual run had a snapshot to write.
    const std::string part = taken(usual.out);
    ASSERT_GT(part.size(), least);
    EXPECT_NE(program.find(part), std::string::npos);
    parts.insert(part);
  }
  EXPECT_EQ(parts.size(), 10u);  // each table's own
}

TEST(MetadataSnapshotE2E, EveryTableWritesWhatTheWalkWrites) {
  ExpectEveryTableWritesWhatTheWalkWrites("SendMetadata", CommandsText, 100000);
}

// The same for help's list of the commands, each table's with its own translations.
TEST(MetadataSnapshotE2E, EveryTableListsWhatTheWalkLists) {
  ExpectEveryTableWritesWhatTheWalkWrites("help", ListedLines, 10000);
}

// A logged-in account whose region allow-lists the large volumes: its regions cache
// switches the flag on at start, and both snapshots stand for that walk too.
TEST(MetadataSnapshotE2E, AnAllowListedAccountHasItsSnapshots) {
  fake::FakeServer server;
  ASSERT_TRUE(server.Start());
  fake::RegionalApi api{server};
  api.SetExpandableWhitelist("true");
  const auto allow_listed = [&server](Home& home) {
    nlohmann::json config = Home::LoggedInConfig();
    config["Locale"] = home.ReadHostConfig()["Locale"];
    home.WriteHostConfig(config);
    home.UseProvider(server.BaseUrl());
    ASSERT_EQ(home.Qv({"zones"}).status, 0);  // the probe's answer goes to the cache
  };
  ExpectEveryTableWritesWhatTheWalkWrites("SendMetadata", CommandsText, 100000, allow_listed);
  ExpectEveryTableWritesWhatTheWalkWrites("help", ListedLines, 10000, allow_listed);
  // The cache did switch the flag on: the raised limit shows.
  Home home;
  home.WriteHostConfig({{"Locale", "en_US"}});
  allow_listed(home);
  EXPECT_NE(home.Qv({"SendMetadata"}).out.find("Range 10-16000 for custom"), std::string::npos);
}

// What the snapshots were not made under gets the walk, and with it what the condition
// changes in the commands.
TEST(MetadataSnapshotE2E, OtherConditionsGetTheWalk) {
  struct Case {
    const char* name;
    void (*set_up)(Home&);
    bool (*shows)(const nlohmann::json& record);
  };
  const Case cases[] = {
      {"a flag switched on that is off by default",
       [](Home& home) { home.SetEnv("CORVANECLOUD_QV_FEATURE_VOLUME_16TB", "true"); },
       [](const nlohmann::json& record) {
         return FlagDescription(CommandNamed(record, "volume-create"), "capacity").find("10-16000") !=
                std::string::npos;
       }},
      {"a flag switched off that is on by default",
       [](Home& home) { home.SetEnv("CORVANECLOUD_QV_FEATURE_RESERVED_IP", "false"); },
       [](const nlohmann::json& record) { return CommandNamed(record, "subnet-reserved-ips").is_null(); }},
      {"a usage text that a flag extends",
       [](Home& home) { home.SetEnv("CORVANECLOUD_QV_FEATURE_PLACEMENT_GROUP", "true"); },
       [](const nlohmann::json& record) {
         return CommandNamed(record, "instance-update")["Usage"].get<std::string>().find("--placement-group") !=
                std::string::npos;
       }},
      {"the first generation", [](Home& home) { home.WritePluginConfig({{"generation", "1"}}); },
       [](const nlohmann::json& record) { return CommandNamed(record, "instance-network-interface-create").is_null(); }},
      // Without the plug-in's directory the start-up sets no volume limits.
      {"no plug-in directory", [](Home& home) { std::filesystem::remove_all(home.PluginDir()); },
       [](const nlohmann::json& record) {
         return FlagDescription(CommandNamed(record, "volume-update"), "capacity")
             .starts_with("The capacity of the volume in gigabytes. Range 10-2000.");
       }},
  };
  Home usual_home;
  RunResult usual = usual_home.Qv({"SendMetadata"});
  ASSERT_EQ(usual.status, 0) << usual.err;
  const nlohmann::json usual_record = nlohmann::json::parse(usual.out);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(c.shows(usual_record));
    Home home;
    c.set_up(home);
    RunResult r = home.Qv({"SendMetadata"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(c.shows(nlohmann::json::parse(r.out)));
  }
}

}  // namespace
}  // namespace qv::e2e
