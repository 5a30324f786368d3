// The volume profile commands (volume-profiles, volume-profile) in the real binary
// against the fake: one table of cases per command.
#include "commands/volumes/volume_fixture.hpp"

namespace qv::e2e::volume_profile_cases {
namespace {

using Json = nlohmann::json;

// Non-quiet runs must print this line before the table or the error; the -q and JSON cases expect
// no such line.
const std::string kListing = "Listing volume profiles for generation 2 compute in region us-south" + kWho;

// The expected tables show the order: general-purpose and 5iops-tier first, then the other
// non-custom profiles by bytes ("10iops-tier" < "3-nofamily" < "zeta", since '1' < '3' < 'z'), and
// the custom family last, also by bytes ("a-custom" before "custom"). The Name column is the
// longest name plus three spaces: 15 + 3 = 18 with general-purpose, 11 + 3 = 14 when 10iops-tier
// is the longest, and 4 + 3 = 7 for the bare title.
TEST_F(VolumeE2E, ListProfiles) {
  // Of no custom family: zeta, the tiers and one without a family; two custom ones.
  auto seeded = [this] {
    // The seven profiles are given out of order, so the sorted table can only come from the
    // command and not from the fake's order.
    storage_.SetVolumeProfiles({{{"family", "tiered"}, {"name", "zeta"}},
                                {{"family", "custom"}, {"name", "custom"}},
                                {{"family", "tiered"}, {"name", "10iops-tier"}},
                                {{"name", "3-nofamily"}},
                                {{"family", "custom"}, {"name", "a-custom"}},
                                {{"family", "tiered"}, {"name", "5iops-tier"}},
                                {{"family", "tiered"}, {"name", "general-purpose"}}});
  };
  // Takes `fail` and returns the seed itself, so one helper builds both the joined-pages case and
  // the failing-page case.
  auto two_pages = [this](bool fail) {
    return [this, fail] {
      // The first request receives this scripted page: zeta plus a next link that starts at
      // 10iops-tier. The expected rows show that the follow-up request supplies 10iops-tier and
      // custom.
      server_.Script("GET", "/v1/volume/profiles",
                     fake::Reply::Json(200, Json{{"profiles", {{{"name", "zeta"}, {"family", "tiered"}}}},
                                                 {"next", {{"href", Base() + "/v1/volume/profiles?start=10iops-tier"}}}}
                                                .dump()));
      // With `fail`, the follow-up request gets a 500. The command then shows none of the first
      // page's rows, only the listing line and the error, and exits with 1.
      if (fail) server_.Script("GET", "/v1/volume/profiles", fake::RegionalApi::Error(500, "internal_error", "down"));
    };
  };
  // Each case may seed the fake and then checks stdout, stderr and the exit status. `help` names
  // the command for the usage-error cases.
  RunCases({
      {.name = "the fake's own: the custom family last",
       .args = {"volume-profiles"},
       .out = kListing + "Name              Family   \n"
                         "general-purpose   tiered   \n"
                         "5iops-tier        tiered   \n"
                         "10iops-tier       tiered   \n"
                         "custom            custom   \n"},
      {.name = "the usual two first, the others by bytes, the custom family after them",
       .args = {"volps", "-q"},
       .seed = seeded,
       .out = "Name              Family   \n"
              "general-purpose   tiered   \n"
              "5iops-tier        tiered   \n"
              "10iops-tier       tiered   \n"
              "3-nofamily           \n"
              "zeta              tiered   \n"
              "a-custom          custom   \n"
              "custom            custom   \n"},
      {.name = "none: the title line alone",
       .args = {"volume-profiles", "-q"},
       .seed = [this] { storage_.SetVolumeProfiles({}); },
       .out = "Name   Family   \n"},
      {.name = "none as JSON",
       .args = {"volume-profiles", "--json"},
       .seed = [this] { storage_.SetVolumeProfiles({}); },
       .out = "[]"},
      {.name = "the second page joins the first",
       .args = {"volume-profiles", "-q"},
       .seed = two_pages(false),
       .out = "Name          Family   \n"
              "10iops-tier   tiered   \n"
              "zeta          tiered   \n"
              "custom        custom   \n"},
      {.name = "the second page fails: nothing shown",
       .args = {"volume-profiles"},
       .seed = two_pages(true),
       .out = kListing,
       .err = "FAILED\nFailed to list volume profiles.\n\n" + APIFailure(500, "internal_error", "down"),
       .status = 1},
      {.name = "bad output format",
       .args = {"volume-profiles", "--output", "yaml"},
       .err = "FAILED\nIncorrect Usage: Invalid output format, only JSON is supported now.\n\n",
       .status = 2,
       .help = "volume-profiles"},
  });
}

// Uppercase "JSON" is accepted here, while "yaml" is rejected above with status 2. The objects
// keep the table's order, with keys in alphabetical order and each href built from the fake's
// Base().
TEST_F(VolumeE2E, ListProfilesAsJSON) {
  RunResult r = home_.Qv({"volume-profiles", "--output", "JSON"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, R"([
    {
        "family": "tiered",
        "href": ")" + Base() +
                       R"(/v1/volume/profiles/general-purpose",
        "name": "general-purpose"
    },
    {
        "family": "tiered",
        "href": ")" + Base() +
                       R"(/v1/volume/profiles/5iops-tier",
        "name": "5iops-tier"
    },
    {
        "family": "tiered",
        "href": ")" + Base() +
                       R"(/v1/volume/profiles/10iops-tier",
        "name": "10iops-tier"
    },
    {
        "family": "custom",
        "href": ")" + Base() +
                       R"(/v1/volume/profiles/custom",
        "name": "custom"
    }
])");
}

TEST_F(VolumeE2E, GetProfile) {
  // The key column is nine wide ("Family" plus three spaces), and each value gets three trailing
  // spaces rather than a shared width.
  const std::string view = "            \nName     general-purpose   \nFamily   tiered   \n";
  RunCases({
      {.name = "by its name, as given",
       .args = {"volume-profile", "general-purpose"},
       .out = "Getting volume profile general-purpose" + kWho + view},
      {.name = "by -n", .args = {"volp", "-n", "general-purpose", "-q"}, .out = view},
      {.name = "a profile without a family: an empty cell",
       .args = {"volume-profile", "plain", "-q"},
       .seed =
           [this] {
             // Replaces every profile with one that has no family, so the Family row keeps its
             // nine-wide key and its value is only the three trailing spaces.
             storage_.SetVolumeProfiles({{{"name", "plain"}}});
           },
       .out = "            \nName     plain   \nFamily      \n"},
      {.name = "as JSON", .args = {"volume-profile", "custom", "--json"}, .out = R"({
    "family": "custom",
    "href": ")" + Base() + R"(/v1/volume/profiles/custom",
    "name": "custom"
})"},
      {.name = "unknown name",
       .args = {"volume-profile", "nope"},
       .out = "Getting volume profile nope" + kWho,
       .err =
           "FAILED\nFailed to show volume profile.\n\n" + APIFailure(404, "not_found", "Volume profile nope not found"),
       .status = 1},
      {.name = "no name",
       .args = {"volume-profile"},
       .err = "FAILED\nIncorrect Usage: Missing required parameters. Please check help.\n\n",
       .status = 2,
       .help = "volume-profile"},
      {.name = "an empty name",
       .args = {"volume-profile", "-n", ""},
       .err = "FAILED\nIncorrect Usage: PROFILE_NAME is required.\n\n",
       .status = 2,
       .help = "volume-profile"},
  });
  // The switch stays set for the rest of the test, which is why this case runs last. In the flag
  // form, a missing name is reported as the required -n option rather than as missing parameters.
  home_.SetEnv("CORVANECLOUD_QV_FEATURE_CONVERT_ARG_TO_FLAG", "true");
  RunCases({
      {.name = "flag form: no name",
       .args = {"volume-profile"},
       .err = "FAILED\nIncorrect Usage: option for -n is required.\n\n",
       .status = 2,
       .help = "volume-profile"},
  });
}

}  // namespace
}  // namespace qv::e2e::volume_profile_cases
