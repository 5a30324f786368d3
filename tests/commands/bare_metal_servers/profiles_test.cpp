// The bare metal server profiles (bm-prs, bm-pr) in the real binary against the fake,
// which holds bx2-metal-192x768 and cx2-metal-96x192 besides the cases' own.
#include "commands/bare_metal_servers/bms_fixture.hpp"

namespace qv::e2e::bms_cases {

namespace {

// Builds the {"type": "fixed", "value": v} object that profile fields use for a single value.
nlohmann::json Fixed(int64_t v) { return {{"type", "fixed"}, {"value", v}}; }

// Profiles that miss one part or another.
void AddOddProfiles(fake::BareMetalServersApi& bms) {
  // px-slow has sockets, cores, memory and a 500 bandwidth but no cpu_architecture and no disks.
  // The expected outputs show the 500 as "-" in the listing and as 0 under bm-pr, while 25000 and
  // the fake's own profiles come out in whole Gbps.
  bms.AddProfile({{"name", "px-slow"},
                  {"family", "balanced"},
                  {"bandwidth", Fixed(500)},
                  {"cpu_socket_count", {{"type", "fixed"}, {"value", 2}}},
                  {"cpu_core_count", Fixed(8)},
                  {"memory", Fixed(64)}});
  // px-bare has an architecture and two disks, the first without a size, but no sockets, cores,
  // memory or bandwidth. The listing prints 0 for the missing counts and "2x480" for storage,
  // built only from the sized disk; bm-pr prints "-" for the missing fields and for the missing
  // size.
  bms.AddProfile({{"name", "px-bare"},
                  {"family", "compute"},
                  {"cpu_architecture", {{"type", "fixed"}, {"value", "amd64"}}},
                  {"disks", {{{"quantity", Fixed(2)}}, {{"quantity", Fixed(2)}, {"size", Fixed(480)}}}}});
  // px-range gives its socket count as a range, which both outputs show as 0. Its os_architecture
  // enum is joined with a bare comma ("amd64,s390x"), while image flags are joined with ", ".
  bms.AddProfile({{"name", "px-range"},
                  {"family", "compute"},
                  {"cpu_architecture", {{"type", "fixed"}, {"value", "amd64"}}},
                  {"cpu_socket_count", {{"type", "range"}, {"min", 1}, {"max", 4}}},
                  {"bandwidth", Fixed(25000)},
                  {"os_architecture", {{"type", "enum"}, {"values", {"amd64", "s390x"}}}},
                  {"supported_image_flags", {"a", "b"}}});
}

}  // namespace

// Rows are sorted, not kept in reply order. "-" as architecture sorts before amd64, then balanced
// before compute. px-bare and px-range tie at 0/0/0 and are ordered by name, and cx2's 4 sockets
// put it after both.
TEST_F(BareMetalE2E, ProfileList) {
  // The listing line is printed before the request is sent, so it appears on stdout even when the
  // page fails.
  const std::string listing =
      "Listing bare metal server profiles for generation 2 compute in region us-south" + kWho;
  // Each case may seed the fake through .seed and states the expected stdout, stderr, exit status
  // and, for usage errors, the help topic.
  RunCases({
      {.name = "sorted by architecture, family, sockets, cores, memory and name",
       .args = {"bm-prs"},
       .seed = [this] { AddOddProfiles(bms_); },
       .out = listing +
              "Name                Architecture   Family     CPU socket count   CPU core count   Memory(GiB)   "
              "Network(Gbps)   Storage(GB)   \n"
              "px-slow             -              balanced   2                  8                64            -      "
              "         -   \n"
              "bx2-metal-192x768   amd64          balanced   4                  96               768           100    "
              "         1x960   \n"
              "px-bare             amd64          compute    0                  0                0             -      "
              "         2x480   \n"
              "px-range            amd64          compute    0                  0                0             25     "
              "         -   \n"
              "cx2-metal-96x192    amd64          compute    4                  48               192           100    "
              "         1x960   \n"},
      {.name = "a failed page",
       .args = {"bare-metal-server-profiles"},
       .seed =
           [this] {
             // Replaces the fake's reply to the profiles page with a 500 whose errors[0] and trace
             // fields become the "Error code", "Error message" and "Trace ID" lines of stderr.
             server_.Script("GET", "/v1/bare_metal_server/profiles",
                            fake::Reply::Json(500, R"({"errors":[{"code":"internal","message":"down"}],"trace":"t"})"));
           },
       .out = listing,
       .err = "FAILED\nFailed to list bare metal server profiles.\n\nFAILED\nResponse HTTP Status Code: 500\nError "
              "code: internal\nError message: down\nTrace ID: t\n\n\n",
       .status = 1},
  });
  // JSON keeps the reply's order.
  RunResult r = home_.Qv({"bm-prs", "--output", "JSON"});
  // The scripted 500 no longer applies to this run, since success is expected.
  ASSERT_EQ(r.status, 0) << r.err;
  // The count of 5 is the fake's two profiles plus the three added by the first case's seed, which
  // are still present after RunCases.
  auto list = nlohmann::json::parse(r.out);
  ASSERT_EQ(list.size(), 5u);
  // bx2 comes first and px-slow third, unlike the sorted table, where px-slow leads.
  EXPECT_EQ(list[0]["name"], "bx2-metal-192x768");
  EXPECT_EQ(list[2]["name"], "px-slow");
}

// bm-pr prints a two-column view in which CPUs and Disks nest their own small tables. Fields
// without a value print "-", and an empty image flag list leaves its cell blank.
TEST_F(BareMetalE2E, ProfileGet) {
  // With -q the "Getting ..." line is dropped, so seeded cases expect only the view, and the
  // unknown case expects the quiet form of the API error.
  RunCases({
      {.name = "a whole profile",
       .args = {"bm-pr", "bx2-metal-192x768"},
       .out = "Getting bare metal server profile bx2-metal-192x768" + kWho +
              "                                              \n"
              "Name                                       bx2-metal-192x768   \n"
              "Family                                     balanced   \n"
              "CPUs                                       Architecture   Socket count   Core count      \n"
              "                                           amd64          4              96      \n"
              "                                              \n"
              "Memory(GiB)                                768   \n"
              "Network(Gbps)                              100   \n"
              "Disks                                      Quantity   Size   Supported interface types      \n"
              "                                           1          960    sata      \n"
              "                                              \n"
              "Supported operating system architectures   amd64   \n"
              "Supported image flags                         \n"
              "Supported trusted platform module modes    tpm_2   \n"},
      {.name = "slow and without architecture or disks",
       .args = {"bm-pr", "px-slow", "-q"},
       .seed = [this] { AddOddProfiles(bms_); },
       .out = "                                              \n"
              "Name                                       px-slow   \n"
              "Family                                     balanced   \n"
              "CPUs                                       Architecture   Socket count   Core count      \n"
              "                                           -              2              8      \n"
              "                                              \n"
              "Memory(GiB)                                64   \n"
              "Network(Gbps)                              0   \n"
              "Disks                                      -   \n"
              "Supported operating system architectures   -   \n"
              "Supported image flags                         \n"
              "Supported trusted platform module modes    -   \n"},
      {.name = "no socket count, a disk without size",
       .args = {"bm-pr", "px-bare", "-q"},
       .seed = [this] { AddOddProfiles(bms_); },
       .out = "                                              \n"
              "Name                                       px-bare   \n"
              "Family                                     compute   \n"
              "CPUs                                       Architecture   Socket count   Core count      \n"
              "                                           amd64          -              -      \n"
              "                                              \n"
              "Memory(GiB)                                -   \n"
              "Network(Gbps)                              -   \n"
              "Disks                                      Quantity   Size   Supported interface types      \n"
              "                                           2          -      -      \n"
              "                                           2          480    -      \n"
              "                                              \n"
              "Supported operating system architectures   -   \n"
              "Supported image flags                         \n"
              "Supported trusted platform module modes    -   \n"},
      {.name = "a socket range, image flags",
       .args = {"bm-pr", "px-range", "-q"},
       .seed = [this] { AddOddProfiles(bms_); },
       .out = "                                              \n"
              "Name                                       px-range   \n"
              "Family                                     compute   \n"
              "CPUs                                       Architecture   Socket count   Core count      \n"
              "                                           amd64          0              -      \n"
              "                                              \n"
              "Memory(GiB)                                -   \n"
              "Network(Gbps)                              25   \n"
              "Disks                                      -   \n"
              "Supported operating system architectures   amd64,s390x   \n"
              "Supported image flags                      a, b   \n"
              "Supported trusted platform module modes    -   \n"},
      {.name = "an unknown profile",
       .args = {"bm-pr", "nope", "-q"},
       .err = QuietAPIError(404, "not_found", "Bare metal server profile nope not found"),
       .status = 1},
      {.name = "no name", .args = {"bm-pr"},
       .err = "FAILED\nIncorrect Usage: Missing required parameters. Please check help.\n\n", .status = 2,
       .help = "bm-pr"},
  });
}

}  // namespace qv::e2e::bms_cases
