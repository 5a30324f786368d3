// The instance profile commands (in-prs, in-pr) in the real binary against the fake,
// whose profiles have fixed, range, enum and dependent figures and entries in the
// global catalog.
#include "commands/instances/instance_fixture.hpp"

namespace qv::e2e::instance_cases {

// The progress line printed ahead of the table, closed by kWho. The -q cases leave it out. When
// the listing fails it is still printed, so it is the whole stdout of that case.
const std::string kProfileListing =
    "Listing instance profiles for generation 2 compute in region us-south" + kWho;
// The expected generation 2 table. Its order differs from the API order checked in
// ProfileListJSONKeepsTheAPIOrder: cx2-flex (family compute) moves ahead of gx2-8x64x1v100 (family
// gpu). cx2-flex has range figures, which show as 0 for vCPUs and memory and as 0x0 for storage.
const std::string kProfileTable =
    "Name             Architecture   Family     vCPUs   Memory(GiB)   Network(Gbps)   GPUs   Storage(GB)   \n"
    "bx2-2x8          amd64          balanced   2       8             4               -      -   \n"
    "bx2d-2x8         amd64          balanced   2       8             4               -      1x75   \n"
    "cx2-flex         amd64          compute    0       0             -               -      0x0   \n"
    "gx2-8x64x1v100   amd64          gpu        8       64            16              1      -   \n";

// Usage errors here expect status 2 and name the command whose help follows. A failed request
// expects status 1 with the error on stderr.
TEST_F(InstanceE2E, ProfileList) {
  RunCases({
      {.name = "sorted by architecture, family, figures and name; ranges count 0",
       .args = {"in-prs"},
       .out = kProfileListing + kProfileTable},
      {.name = "without MEMORY_GIB",
       .args = {"instance-profiles", "-q"},
       .seed = [this] { home_.SetEnv("CORVANECLOUD_QV_FEATURE_MEMORY_GIB", "false"); },
       .out = "Name             Architecture   Family     vCPUs   Memory(G)   Network(Gbps)   GPUs   Storage(GB)   \n"
              "bx2-2x8          amd64          balanced   2       8           4               -      -   \n"
              "bx2d-2x8         amd64          balanced   2       8           4               -      1x75   \n"
              "cx2-flex         amd64          compute    0       0           -               -      0x0   \n"
              "gx2-8x64x1v100   amd64          gpu        8       64          16              1      -   \n"},
      {.name = "the listing fails",
       .args = {"in-prs"},
       .seed =
           [this] {
             // Clears the MEMORY_GIB switch that the case before set to false, so that setting
             // does not stay in effect for this case.
             home_.UnsetEnv("CORVANECLOUD_QV_FEATURE_MEMORY_GIB");
             // Every profile listing request now gets a 500. The expected error text is built by
             // APIError from the same status, code and message.
             server_.Script("GET", "/v1/instance/profiles", fake::RegionalApi::Error(500, "internal_error", "down"));
           },
       .out = kProfileListing,
       .err = "FAILED\nFailed to list instance profiles.\n\n" + APIError(500, "internal_error", "down"),
       .status = 1},
      {.name = "bad output format",
       .args = {"in-prs", "--output", "yaml"},
       .err = kBadFormat,
       .status = 2,
       .help = "in-prs"},
  });
}

// JSON output keeps the order the API returns, where the table above sorts: cx2-flex stays last
// here.
TEST_F(InstanceE2E, ProfileListJSONKeepsTheAPIOrder) {
  RunResult r = home_.Qv({"in-prs", "--output", "JSON"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> names;
  // Each element's name converts to std::string through nlohmann's implicit conversion.
  for (const auto& p : nlohmann::json::parse(r.out)) names.push_back(p["name"]);
  EXPECT_EQ(names, (std::vector<std::string>{"bx2-2x8", "bx2d-2x8", "gx2-8x64x1v100", "cx2-flex"}));
  // A generation 2 listing makes no request to the catalog under /api/v1. The generation 1 test
  // below shows the catalog being read there.
  EXPECT_TRUE(server_.RequestsTo("GET", "/api/v1").empty());

  // One profile: its record, without the catalog.
  r = home_.Qv({"in-pr", "gx2-8x64x1v100", "--output", "JSON"});
  ASSERT_EQ(r.status, 0) << r.err;
  auto profile = nlohmann::json::parse(r.out);
  EXPECT_EQ(profile["name"], "gx2-8x64x1v100");
  // gpu_count is an object; its value holds the profile's fixed figure 1.
  EXPECT_EQ(profile["gpu_count"]["value"], 1);
  // Getting one profile in generation 2 reads no catalog entry either.
  EXPECT_TRUE(server_.RequestsTo("GET", "/api/v1/gx2-8x64x1v100").empty());
}

TEST_F(InstanceE2E, ProfileListInGeneration1TakesTheCatalogFigures) {
  // Switches the plugin config to generation 1 for every case of this test.
  home_.WritePluginConfig({{"generation", "1"}});
  // A profile the catalog does not know, without architectures.
  api_.Seed("/v1/instance/profiles", {{"id", "mx2-new"}, {"name", "mx2-new"}, {"family", "memory"}});
  // Generation 1 takes the figures from the catalog, so cx2-flex shows 2 vCPUs and 4 memory where
  // generation 2 shows 0 and 0. Both the architecture and GPU columns are gone.
  RunCases({
      {.name = "no architecture and GPU columns; a profile unknown to the catalog shows zeros",
       .args = {"in-prs", "-q"},
       .out = "Name             Family     vCPUs   Memory(G)   Network(Gbps)   Storage(GB)   \n"
              "mx2-new          memory     0       0           -               -   \n"
              "bx2-2x8          balanced   2       8           4               -   \n"
              "bx2d-2x8         balanced   2       8           4               1x75   \n"
              "cx2-flex         compute    2       4           -               0x0   \n"
              "gx2-8x64x1v100   gpu        8       64          16              -   \n"},
      {.name = "the catalog fails",
       .args = {"in-prs"},
       .seed = [this] { server_.Script("GET", "/api/v1", fake::Reply::Json(500, R"({"message":"catalog down"})")); },
       .out = "Listing instance profiles for generation 1 compute in region us-south" + kWho,
       .err = "FAILED\nFailed to list instance profiles.\n\nFAILED\nError response from server. Status code: 500; "
              "description: 500 catalog down.\n\n",
       .status = 1},
  });
}

// The detail view nests the instance storage disks as a table of quantity, size and interface
// types, or shows "-" when the profile has none. A profile the regional API knows but the catalog
// lacks fails with the catalog's 404. An empty -n value gets its own usage message rather than
// kMissing.
TEST_F(InstanceE2E, ProfileGet) {
  RunCases({
      {.name = "the catalog's figures and the disks",
       .args = {"in-pr", "bx2d-2x8"},
       .out = "Getting instance profile bx2d-2x8" + kWho +
              "                            \n"
              "Name                     bx2d-2x8   \n"
              "Architecture             amd64   \n"
              "Family                   balanced   \n"
              "vCPUs                    2   \n"
              "Memory(GiB)              8   \n"
              "GPUs                     -   \n"
              "Network(Gbps)            4   \n"
              "Instance Storage Disks   Quantity   Size   Supported interface types      \n"
              "                         1          75     nvme      \n"
              "                            \n"},
      {.name = "by name, a GPU and no disks",
       .args = {"instance-profile", "-n", "gx2-8x64x1v100", "-q"},
       .out = "                            \n"
              "Name                     gx2-8x64x1v100   \n"
              "Architecture             amd64   \n"
              "Family                   gpu   \n"
              "vCPUs                    8   \n"
              "Memory(GiB)              64   \n"
              "GPUs                     1   \n"
              "Network(Gbps)            16   \n"
              "Instance Storage Disks   -   \n"},
      {.name = "an unknown profile",
       .args = {"in-pr", "nope"},
       .out = "Getting instance profile nope" + kWho,
       .err = APIError(404, "not_found", "Instance profile nope not found"),
       .status = 1},
      {.name = "the catalog does not know it",
       .args = {"in-pr", "mx2-new", "-q"},
       .seed = [this] { api_.Seed("/v1/instance/profiles", {{"id", "mx2-new"}, {"name", "mx2-new"}, {"family", "memory"}}); },
       .err = "Error response from server. Status code: 404; description: 404 No catalog entry mx2-new.\n",
       .status = 1},
      {.name = "no name", .args = {"in-pr"}, .err = kMissing, .status = 2, .help = "in-pr"},
      {.name = "an empty name",
       .args = {"in-pr", "-n", ""},
       .err = "FAILED\nIncorrect Usage: PROFILE_NAME is required.\n\n",
       .status = 2,
       .help = "in-pr"},
  });
}

}  // namespace qv::e2e::instance_cases
