// The dedicated host profile commands (dedicated-host-profiles, dedicated-host-profile)
// in the real binary against the fake: one table of cases per command.
#include "commands/dedicated_hosts/dh_fixture.hpp"

namespace qv::e2e::dh_cases {
namespace {

// Heading of the profile listing; the quiet and JSON cases print none of it, and a failed listing
// still prints it.
const std::string kProfileListing = "Listing host profiles for generation 2 compute in region us-south" + kWho;
// Collection path of profiles on the fake, used to seed, remove and script errors.
const char* const kProfilesAt = "/v1/dedicated_host/profiles";

// A fixed value record of a profile.
nlohmann::json Fixed(const nlohmann::json& value) { return {{"type", "fixed"}, {"value", value}}; }

// A profile of the balanced family without disks; `arch` "" leaves the architecture out.
nlohmann::json Profile(const std::string& name, const std::string& arch, int sockets, int vcpus, int memory) {
  // Counts are fixed-type records built by Fixed; family and class are both balanced.
  nlohmann::json p = {{"name", name},
                      {"class", "balanced"},
                      {"family", "balanced"},
                      {"socket_count", Fixed(sockets)},
                      {"vcpu_count", Fixed(vcpus)},
                      {"memory", Fixed(memory)}};
  // An empty arch leaves vcpu_architecture out entirely, which sorts the profile last and prints
  // "-" for its architecture.
  if (!arch.empty()) p["vcpu_architecture"] = Fixed(arch);
  return p;
}

// Same layout as Row in the host tests: a label of at most 30 characters padded to 30, then the
// value and three trailing spaces.
std::string ProfileRow(const std::string& label, const std::string& value) {
  return label + std::string(30 - label.size(), ' ') + value + "   \n";
}

TEST_F(DedicatedHostE2E, ProfileList) {
  // The two profiles the fake holds before any seeding. Only memory-64x512d has disks, shown as
  // quantity x size (2x960). The Storage(GB) column appears because at least one profile has
  // disks.
  const std::string seeded =
      "Name              Architecture   CPU Socket Count   vCPUs   Memory   Family     Class      Storage(GB)   \n"
      "balanced-48x192   amd64          2                  48      192      balanced   balanced   -   \n"
      "memory-64x512d    amd64          2                  64      512      memory     memory     2x960   \n";
  // Removes both preset profiles so a case starts from an empty collection.
  auto without_seeded = [this] {
    api_.Remove(kProfilesAt, "balanced-48x192");
    api_.Remove(kProfilesAt, "memory-64x512d");
  };
  RunCases({
      {.name = "the storage column when a profile has disks",
       .args = {"dedicated-host-profiles"},
       .out = kProfileListing + seeded},
      {.name = "by architecture, sockets, vCPUs, memory, then name; without an architecture last",
       .args = {"dhps", "-q"},
       .seed =
           [this] {
             // Within amd64, one-socket (1 socket) precedes the 2-socket profiles. z-equal ties
             // balanced-48x192 on sockets, vCPUs and memory, so the name places it after
             // balanced-48x192. memory-64x512d follows on 64 vCPUs. arm64 follows amd64, and
             // no-arch comes last.
             hosts_.AddProfile(Profile("z-equal", "amd64", 2, 48, 192));
             hosts_.AddProfile(Profile("one-socket", "amd64", 1, 64, 512));
             hosts_.AddProfile(Profile("no-arch", "", 1, 2, 4));
             hosts_.AddProfile(Profile("arm", "arm64", 1, 2, 4));
           },
       .out =
           "Name              Architecture   CPU Socket Count   vCPUs   Memory   Family     Class      Storage(GB)   \n"
           "one-socket        amd64          1                  64      512      balanced   balanced   -   \n"
           "balanced-48x192   amd64          2                  48      192      balanced   balanced   -   \n"
           "z-equal           amd64          2                  48      192      balanced   balanced   -   \n"
           "memory-64x512d    amd64          2                  64      512      memory     memory     2x960   \n"
           "arm               arm64          1                  2       4        balanced   balanced   -   \n"
           "no-arch           -              1                  2       4        balanced   balanced   -   \n"},
      {.name = "no profile with disks: seven columns",
       .args = {"dedicated-host-profiles", "-q"},
       .seed =
           [this, without_seeded] {
             // With only plain left, no profile has disks, and the Storage(GB) column is dropped.
             without_seeded();
             hosts_.AddProfile(Profile("plain", "amd64", 1, 2, 4));
           },
       .out = "Name    Architecture   CPU Socket Count   vCPUs   Memory   Family     Class   \n"
              "plain   amd64          1                  2       4        balanced   balanced   \n"},
      {.name = "a quantity record without a value counts 0; a kind without a quantity is left out",
       .args = {"dedicated-host-profiles", "-q"},
       .seed =
           [this, without_seeded] {
             without_seeded();
             nlohmann::json p = Profile("disky", "amd64", 1, 2, 4);
             // The first disk's quantity is a range record without a value, so it counts 0, giving
             // 0x300. The third disk has no quantity and is left out, so the cell reads "0x300,
             // 2x800".
             p["disks"] = {{{"quantity", {{"type", "range"}}}, {"size", Fixed(300)}},
                           {{"quantity", Fixed(2)}, {"size", Fixed(800)}},
                           {{"size", Fixed(100)}}};
             hosts_.AddProfile(p);
           },
       .out = "Name    Architecture   CPU Socket Count   vCPUs   Memory   Family     Class      Storage(GB)   \n"
              "disky   amd64          1                  2       4        balanced   balanced   0x300, 2x800   \n"},
      {.name = "none",
       .args = {"dedicated-host-profiles"},
       .seed = without_seeded,
       .out = kProfileListing + "No host profile is found\n"},
      {.name = "none as JSON", .args = {"dedicated-host-profiles", "--json"}, .seed = without_seeded, .out = "[]"},
      {.name = "API error",
       .args = {"dedicated-host-profiles"},
       .seed = [this] { server_.Script("GET", kProfilesAt, fake::RegionalApi::Error(500, "internal_error", "down")); },
       .out = kProfileListing,
       .err = FailedThen("Failed to list host profiles", 500, "internal_error", "down"),
       .status = 1},
      {.name = "a failed second page shows nothing of the first",
       .args = {"dedicated-host-profiles"},
       .seed = [this] { FailSecondPage(kProfilesAt, "profiles", Profile("plain", "amd64", 1, 2, 4)); },
       .out = kProfileListing,
       .err = FailedThen("Failed to list host profiles", 500, "internal_error", "down"),
       .status = 1},
      {.name = "a bad option",
       .args = {"dedicated-host-profiles", "--zone", "x"},
       .out = "Incorrect Usage: flag provided but not defined: -zone\n\n",
       .status = 2,
       .help = "dedicated-host-profiles"},
  });
}

// JSON order follows the table sort, not the name: aaa has 4 sockets, so it comes after both
// 2-socket preset profiles.
TEST_F(DedicatedHostE2E, ProfileListAsJSONKeepsTheSortedRecords) {
  hosts_.AddProfile(Profile("aaa", "amd64", 4, 2, 4));
  RunResult r = home_.Qv({"dedicated-host-profiles", "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  auto list = nlohmann::json::parse(r.out);
  // Three records: the two preset profiles plus aaa.
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0]["name"], "balanced-48x192");
  EXPECT_EQ(list[1]["name"], "memory-64x512d");
  EXPECT_EQ(list[2]["name"], "aaa");
}

TEST_F(DedicatedHostE2E, ProfileGet) {
  // Same blank row as kBlank in the host tests.
  const std::string blank = "                                 \n";
  const std::string pad(30, ' ');
  // Expected view of memory-64x512d. Its disks table gives interface type, quantity, size, and the
  // supported instance interface types joined by ", ".
  const std::string memory = blank + ProfileRow("Name", "memory-64x512d") + ProfileRow("Architecture", "amd64") +
                             ProfileRow("vCPUs", "64") + ProfileRow("CPU Socket Count", "2") +
                             ProfileRow("Memory", "512") + ProfileRow("Family", "memory") +
                             ProfileRow("Class", "memory") + ProfileRow("Supported Instance Profiles", "memory-2x16") +
                             "Instance Storage Disks        Interface type   Quantity   Size   Supported instance "
                             "interface types      \n" +
                             pad + "nvme             2          960    nvme, virtio_blk      \n" + blank;
  // odd's architecture has type dependent and no value, which prints an empty cell rather than
  // "-". Its first disk has an interface type without a value, shown as "-". Its supported
  // interface types come from value, because values is empty.
  auto odd = [this] {
    nlohmann::json p = {{"name", "odd"},
                        {"vcpu_architecture", {{"type", "dependent"}}},
                        {"disks",
                         {{{"interface_type", {{"type", "fixed"}}},
                           {"supported_instance_interface_types",
                            {{"type", "enum"}, {"value", {"nvme"}}, {"values", nlohmann::json::array()}}}},
                          {{"quantity", Fixed(1)}, {"size", Fixed(10)}}}}};
    hosts_.AddProfile(p);
    // bare has only a name. Every other row shows "-", no disks table is printed, and its JSON has
    // empty class and family beside null fields.
    hosts_.AddProfile({{"name", "bare"}});
  };
  // The profile is fetched by the name as given, with no listing first, so an unknown name yields
  // the API's 404. With no name at all, the command exits 2 and names the help topic.
  RunCases({
      {.name = "with its disks",
       .args = {"dedicated-host-profile", "memory-64x512d"},
       .out = "Getting host profile memory-64x512d" + kWho + memory},
      {.name = "by -n, without disks",
       .args = {"dhp", "-n", "balanced-48x192", "-q"},
       .out = blank + ProfileRow("Name", "balanced-48x192") + ProfileRow("Architecture", "amd64") +
              ProfileRow("vCPUs", "48") + ProfileRow("CPU Socket Count", "2") + ProfileRow("Memory", "192") +
              ProfileRow("Family", "balanced") + ProfileRow("Class", "balanced") +
              ProfileRow("Supported Instance Profiles", "balanced-2x8, balanced-4x16")},
      {.name = "an architecture without a value is empty; interface types from value when values is empty",
       .args = {"dedicated-host-profile", "odd", "-q"},
       .seed = odd,
       .out = blank + ProfileRow("Name", "odd") + ProfileRow("Architecture", "") + ProfileRow("vCPUs", "-") +
              ProfileRow("CPU Socket Count", "-") + ProfileRow("Memory", "-") + ProfileRow("Family", "-") +
              ProfileRow("Class", "-") + ProfileRow("Supported Instance Profiles", "-") +
              "Instance Storage Disks        Interface type   Quantity   Size   Supported instance interface types"
              "      \n" +
              pad + "-                -          -      nvme      \n" + pad +
              "-                1          10     -      \n" + blank},
      {.name = "no architecture at all",
       .args = {"dedicated-host-profile", "bare", "-q"},
       .seed = odd,
       .out = blank + ProfileRow("Name", "bare") + ProfileRow("Architecture", "-") + ProfileRow("vCPUs", "-") +
              ProfileRow("CPU Socket Count", "-") + ProfileRow("Memory", "-") + ProfileRow("Family", "-") +
              ProfileRow("Class", "-") + ProfileRow("Supported Instance Profiles", "-")},
      {.name = "JSON is the bare record", .args = {"dedicated-host-profile", "bare", "--json"}, .seed = odd, .out = R"({
    "class": "",
    "family": "",
    "href": ")" + Base() + R"(/v1/dedicated_host/profiles/bare",
    "memory": null,
    "name": "bare",
    "socket_count": null,
    "supported_instance_profiles": null,
    "vcpu_architecture": null,
    "vcpu_count": null
})"},
      {.name = "unknown name: sent as given, no lookup",
       .args = {"dedicated-host-profile", "nope"},
       .out = "Getting host profile nope" + kWho,
       .err = FailedThen("Failed to show host profile.", 404, "not_found", "Dedicated host profile not found"),
       .status = 1},
      {.name = "no profile named",
       .args = {"dedicated-host-profile"},
       .err = "FAILED\nIncorrect Usage: Missing required parameters. Please check help.\n\n",
       .status = 2,
       .help = "dedicated-host-profile"},
  });
}

}  // namespace
}  // namespace qv::e2e::dh_cases
