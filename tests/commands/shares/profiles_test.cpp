// The file share profile commands (share-profiles, share-profile) in the real binary
// against the fake: one table of cases per command.
#include "commands/shares/share_fixture.hpp"

// Its own namespace: the cases of all families share one unity build.
namespace qv::e2e::share_profile_cases {
namespace {

// The heading that every list case expects on stdout before the table or the error.
const std::string kListing = "Listing file share profiles for generation 2 compute in region us-south" + kWho;

TEST_F(ShareE2E, ListProfiles) {
  // Listed by family, then by name, in bytes; a profile without a family goes last.
  auto mixed = [this] {
    // The order here is deliberately unsorted. Expected: families compare by bytes (custom <
    // defined_performance < tiered); within tiered "tier-10iops" precedes "tier-5iops" because '1'
    // < '5'; the nameless tiered profile follows the named ones, and "nofamily" comes last.
    storage_.SetShareProfiles({{{"name", "tier-5iops"}, {"family", "tiered"}},
                               {{"name", "dp2"}, {"family", "defined_performance"}},
                               {{"name", "custom-iops"}, {"family", "custom"}},
                               {{"name", "nofamily"}},
                               {{"name", "tier-10iops"}, {"family", "tiered"}},
                               {{"family", "tiered"}}});
  };
  RunCases({
      {.name = "by family, then name",
       .args = {"share-profiles"},
       .seed = mixed,
       .out = kListing + "Name          Family   \n"
                         "custom-iops   custom   \n"
                         "dp2           defined_performance   \n"
                         "tier-10iops   tiered   \n"
                         "tier-5iops    tiered   \n"
                         "-             tiered   \n"
                         "nofamily      -   \n"},
      {.name = "JSON keeps the order received",
       .args = {"shrps", "--json"},
       .seed =
           [this] {
             // Given as tier-5iops then custom-iops, the reverse of the table order, so the JSON
             // case shows no sorting takes place.
             storage_.SetShareProfiles(
                 {{{"name", "tier-5iops"}, {"family", "tiered"}}, {{"name", "custom-iops"}, {"family", "custom"}}});
           },
       .out = R"([
    {
        "family": "tiered",
        "href": ")" +
              Base() + R"(/v1/share/profiles/tier-5iops",
        "name": "tier-5iops"
    },
    {
        "family": "custom",
        "href": ")" +
              Base() + R"(/v1/share/profiles/custom-iops",
        "name": "custom-iops"
    }
])"},
      {.name = "none: the headings alone, in quiet mode too",
       .args = {"share-profiles", "-q"},
       .seed = [this] { storage_.SetShareProfiles({}); },
       .out = "Name   Family   \n"},
      {.name = "none as JSON",
       .args = {"share-profiles", "--json"},
       .seed = [this] { storage_.SetShareProfiles({}); },
       .out = "[]"},
      {.name = "API error",
       .args = {"share-profiles"},
       .seed =
           [this] {
             // The heading is still printed before the failure, and the API error is preceded by
             // the command's own "Failed to list" line.
             server_.Script("GET", "/v1/share/profiles", fake::RegionalApi::Error(500, "internal_error", "down"));
           },
       .out = kListing,
       .err = "FAILED\nFailed to list file share profiles.\n\n" + APIFailure(500, "internal_error", "down"),
       .status = 1},
  });
}

// Every page is read before anything is printed.
TEST_F(ShareE2E, ListProfilePages) {
  // Sixty profiles, p100 to p159, all tiered, so their names compare in numeric order too.
  std::vector<nlohmann::json> many;
  for (int i = 0; i < 60; ++i) many.push_back({{"name", "p" + std::to_string(100 + i)}, {"family", "tiered"}});
  storage_.SetShareProfiles(many);
  RunResult r = home_.Qv({"share-profiles", "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  // All 60 come back in one JSON array after exactly two requests, so the second page is fetched
  // and merged before anything is printed.
  EXPECT_EQ(nlohmann::json::parse(r.out).size(), 60u);
  EXPECT_EQ(server_.RequestsTo("GET", "/v1/share/profiles").size(), 2u);
}

// The first two cases have no seed, so tier-3iops and tier-5iops must come from the fake's default
// profiles.
TEST_F(ShareE2E, GetProfile) {
  // The blank heading row of the key-value view, which the quiet case still prints.
  const std::string blank = "            \n";
  RunCases({
      {.name = "by name",
       .args = {"share-profile", "tier-3iops"},
       .out = "Getting file share profile tier-3iops" + kWho + blank + "Name     tier-3iops   \nFamily   tiered   \n"},
      {.name = "JSON", .args = {"shrp", "tier-5iops", "--json"}, .out = R"({
    "family": "tiered",
    "href": ")" + Base() + R"(/v1/share/profiles/tier-5iops",
    "name": "tier-5iops"
})"},
      {.name = "the name flag, without a family",
       .args = {"share-profile", "-n", "odd", "-q"},
       .seed =
           [this] {
             // A profile without a family, which the view shows as "-".
             storage_.SetShareProfiles({{{"name", "odd"}}});
           },
       .out = blank + "Name     odd   \nFamily   -   \n"},
      {.name = "a name the region does not offer: the API error alone",
       .args = {"share-profile", "tier-99iops"},
       .out = "Getting file share profile tier-99iops" + kWho,
       .err = APIFailure(404, "not_found", "Share profile tier-99iops not found"),
       .status = 1},
      {.name = "no name",
       .args = {"share-profile"},
       .err = "FAILED\nIncorrect Usage: Missing required parameters. Please check help.\n\n",
       .status = 2,
       .help = "share-profile"},
  });
}

}  // namespace
}  // namespace qv::e2e::share_profile_cases
