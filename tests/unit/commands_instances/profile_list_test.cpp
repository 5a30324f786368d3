// The profile table the interactive creation picks from: what the filter keeps, and that
// row N of the numbered table is element N of the returned list.
#include <filesystem>

#include "commands/instances/instances.hpp"
#include "models/instance_profile.hpp"
#include "unit/commands_common/helpers_fixture.hpp"

namespace qv::testing {
namespace {

using commands::instances::Instances;
using commands::instances::ProfileFilter;
using commands::instances::ProfileList;

// Builds a profile with an amd64 vCPU architecture. The OS architecture list is set only when one
// is given, so a profile built without it has no OS architectures at all, which the architecture
// filter case relies on. The result is an optional so that a list can mix built profiles with
// std::nullopt entries.
std::optional<models::InstanceProfile> Profile(const std::string& name, const std::string& family, int64_t vcpus,
                                               std::vector<std::string> os_archs = {}) {
  models::InstanceProfile p;
  p.Name = name;
  p.Family = family;
  p.VcpuCount.emplace().Value = vcpus;
  p.VcpuArchitecture.emplace().Value = "amd64";
  if (!os_archs.empty()) p.OsArchitecture.emplace().Values = os_archs;
  return p;
}

models::InstanceProfileReference Ref(const std::string& name) {
  models::InstanceProfileReference r;
  r.Name = name;
  return r;
}

class ProfileListTest : public HelpersTest {
 protected:
  // Each case gets its own config home before the command runs, so PrintProfileList reads only
  // this directory. TearDown unsets the variable and removes the directory after the base
  // teardown.
  void SetUp() override {
    HelpersTest::SetUp();
    setenv("CORVANECLOUD_CONFIG_HOME", home.c_str(), 1);
  }
  void TearDown() override {
    HelpersTest::TearDown();
    unsetenv("CORVANECLOUD_CONFIG_HOME");
    std::filesystem::remove_all(home);
  }
  // The process ID in the directory name keeps test processes that run at the same time from
  // sharing one directory.
  std::string home = std::filesystem::temp_directory_path() / ("qv-profile-list-" + std::to_string(getpid()));
};

TEST_F(ProfileListTest, KeepsTheFilteredProfilesOnceInRowOrder) {
  // The trailing null shows up as a row with an empty name. With no filter it comes first, and the
  // rest sort by family, then vCPUs, then name: bx2-2x8 and bz2-2x8 (balanced, 2 vCPUs, by name),
  // then bx2-8x32 (8 vCPUs), then the compute profile.
  const ProfileList all = {Profile("cx2-4x8", "compute", 4, {"amd64"}), Profile("bx2-2x8", "balanced", 2, {"amd64"}),
                           Profile("bz2-2x8", "balanced", 2, {"s390x"}), Profile("bx2-8x32", "balanced", 8),
                           std::nullopt};
  struct Case {
    const char* name;
    ProfileFilter filter;
    std::vector<std::string> rows;  // the names in row order
  } cases[] = {
      {"no filter: by architecture (none first), family, vCPUs and name",
       {},
       {"", "bx2-2x8", "bz2-2x8", "bx2-8x32", "cx2-4x8"}},
      {"a family", {.family = "balanced"}, {"bx2-2x8", "bz2-2x8", "bx2-8x32"}},
      {"an architecture: a profile without architectures fits", {.arch = "s390x"}, {"bz2-2x8", "bx2-8x32"}},
      {"both", {.arch = "amd64", .family = "balanced"}, {"bx2-2x8", "bx2-8x32"}},
      {"a list named twice keeps each once and ignores the rest",
       {.arch = "s390x", .family = "compute", .profileList = {Ref("cx2-4x8"), Ref("bx2-2x8"), Ref("cx2-4x8")}},
       {"bx2-2x8", "cx2-4x8"}},
      {"a list entry without name matches nothing", {.profileList = {models::InstanceProfileReference{}}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Console console;
    Instances instances(*console.ui, context);
    Invocation inv({}, {});
    // The returned list is what a later numbered choice indexes into, so its order must match the
    // printed rows checked below.
    ProfileList shown = instances.PrintProfileList(*inv.ctx, all, nullptr, c.filter, true);
    std::vector<std::string> names;
    for (const auto& p : shown) names.push_back(p ? p->Name.value_or("") : "");
    EXPECT_EQ(names, c.rows);
    // Row N of the table holds element N.
    std::istringstream lines(console.out.str());
    std::string line;
    // The first line of output holds the column headings, so row numbering starts on the second
    // line.
    std::getline(lines, line);  // the headings
    for (size_t i = 0; i < names.size(); i++) {
      ASSERT_TRUE(std::getline(lines, line));
      // Each row begins with its 1-based number and a blank, so the text before the first blank
      // must be i + 1, for example "3" for element 2.
      EXPECT_EQ(line.substr(0, line.find(' ')), std::to_string(i + 1));
      // The null profile's row has no name to search for, so only its number is checked.
      if (!names[i].empty()) {
        EXPECT_NE(line.find(names[i]), std::string::npos) << line;
      }
    }
  }
}

}  // namespace
}  // namespace qv::testing
