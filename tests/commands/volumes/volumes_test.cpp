// The volume commands (volumes, volume, volume-create, volume-update, volume-delete) in
// the real binary against the fake: one table of cases per command.
#include "commands/volumes/volume_fixture.hpp"

// Its own namespace: the cases of all families share one unity build.
namespace qv::e2e::volume_cases {
namespace {

using Json = nlohmann::json;

// The banner printed before a default listing. The targeted group rg-e2e appears by its name,
// Default. When a group is chosen by ID, the banner shows that ID instead, as the rg-none case
// expects.
const std::string kListing =
    "Listing volumes for generation 2 compute in resource group Default and region us-south" + kWho;

// All cases share the `five` seed. RunCases empties the fake before each case, so every case
// starts from the same state.
TEST_F(VolumeE2E, List) {
  // Zone first, then named volumes by bytes (upper case first), the unnamed last.
  auto five = [this] {
    // vol-b is the only volume in us-south-2, so it sorts after every us-south-1 volume whatever
    // its name.
    AddVolume("vol-b", "beta", "us-south-2");
    AddVolume("vol-a", "alpha", "us-south-1");
    AddVolume("vol-u", "Upper", "us-south-1");
    // vol-n has no name. It sorts last within us-south-1 and shows "-" in the Name column.
    AddVolume("vol-n", "", "us-south-1");
    // vol-o belongs to rg-other, so only the all-groups and by-name cases list it.
    AddVolume("vol-o", "other", "us-south-1", "rg-other");
    AddVolume("vol-g", "nogroup", "us-south-1", "");
    api_.Update("/v1/volumes", "vol-g", [](Json& v) { v.erase("resource_group"); });
    // vol-a gets two attachments. The Attachment type column shows "data", the first one, not
    // "boot".
    storage_.Attach("vol-a", "ins-1", "data");
    storage_.Attach("vol-a", "ins-2", "boot");
  };
  // Each column is padded to its widest cell plus three spaces. For example, "vol-u" has 5
  // characters, so the ID column is 8 wide and "ID" gets six spaces. In the all-groups case
  // "nogroup" has 7 characters, so Name grows to 10.
  const std::string header =
      "ID      Name    Status      Capacity   IOPS   Profile           Attachment type   Zone         Resource "
      "group   \n";
  // In the first case Upper precedes alpha because 'U' (0x55) sorts below 'a' (0x61). vol-o and
  // vol-g are absent because only rg-e2e is targeted. The -q runs print no banner, so their output
  // starts at the header.
  RunCases({
      {.name = "the targeted group only, by zone, then name; the first attachment's type",
       .args = {"volumes"},
       .seed = five,
       .out = kListing + header +
              "vol-u   Upper   available   100        300    general-purpose   -                 us-south-1   "
              "Default   \n"
              "vol-a   alpha   available   100        300    general-purpose   data              us-south-1   "
              "Default   \n"
              "vol-n   -       available   100        300    general-purpose   -                 us-south-1   "
              "Default   \n"
              "vol-b   beta    available   100        300    general-purpose   -                 us-south-2   "
              "Default   \n"},
      {.name = "all groups: a group without a name shows its ID when the lookup knows none",
       .args = {"vols", "--all-resource-groups", "-q"},
       .seed =
           [this, five] {
             // The all-groups case adds vol-x in rg-gone, a group the name lookup does not know,
             // so its ID stands in the column. vol-g ("nogroup") precedes vol-o ("other") by name,
             // and unnamed vol-n still closes the zone.
             five();
             AddVolume("vol-x", "x", "us-south-3", "rg-gone");
           },
       .out = "ID      Name      Status      Capacity   IOPS   Profile           Attachment type   Zone         "
              "Resource group   \n"
              "vol-u   Upper     available   100        300    general-purpose   -                 us-south-1   "
              "Default   \n"
              "vol-a   alpha     available   100        300    general-purpose   data              us-south-1   "
              "Default   \n"
              "vol-g   nogroup   available   100        300    general-purpose   -                 us-south-1   -   \n"
              "vol-o   other     available   100        300    general-purpose   -                 us-south-1   "
              "Other   \n"
              "vol-n   -         available   100        300    general-purpose   -                 us-south-1   "
              "Default   \n"
              "vol-b   beta      available   100        300    general-purpose   -                 us-south-2   "
              "Default   \n"
              "vol-x   x         available   100        300    general-purpose   -                 us-south-3   "
              "rg-gone   \n"},
      {.name = "by group name",
       .args = {"volumes", "--resource-group-name", "Other", "-q"},
       .seed = five,
       .out = "ID      Name    Status      Capacity   IOPS   Profile           Attachment type   Zone         "
              "Resource group   \n"
              "vol-o   other   available   100        300    general-purpose   -                 us-south-1   "
              "Other   \n"},
      {.name = "a group that owns none",
       .args = {"volumes", "--resource-group-id", "rg-none"},
       .seed = five,
       .out = "Listing volumes for generation 2 compute in resource group rg-none and region us-south" + kWho +
              "No volumes were found.\n"},
      {.name = "none", .args = {"volumes"}, .out = kListing + "No volumes were found.\n"},
      {.name = "none as JSON", .args = {"volumes", "--output", "JSON"}, .out = "[]"},
      {.name = "two group options",
       .args = {"volumes", "--resource-group-id", "rg-e2e", "--all-resource-groups"},
       .err = "FAILED\nIncorrect Usage: Options '--resource-group-id', '--all-resource-groups' are exclusive.\n\n",
       .status = 2,
       .help = "volumes"},
      {.name = "bad output format",
       .args = {"volumes", "--output", "yaml"},
       .err = "FAILED\nIncorrect Usage: Invalid output format, only JSON is supported now.\n\n",
       .status = 2,
       .help = "volumes"},
      {.name = "API error",
       .args = {"volumes"},
       .seed =
           [this] { server_.Script("GET", "/v1/volumes", fake::RegionalApi::Error(500, "internal_error", "down")); },
       .out = kListing,
       .err = "FAILED\nFailed to list volumes.\n\n" + APIFailure(500, "internal_error", "down"),
       .status = 1},
  });
}

// Every page is read, and a failed later page prints nothing of the earlier ones.
TEST_F(VolumeE2E, ListPages) {
  // two_pages returns a seed with `fail` baked in, so both cases can share one builder.
  auto two_pages = [this](bool fail) {
    return [this, fail] {
      AddVolume("vol-a", "alpha");
      // The first GET is answered with a scripted page holding only vol-p, plus a next link whose
      // href carries start=vol-a. vol-p has no zone, capacity or profile, so its row shows "-" for
      // those fields but Default for group rg-e2e.
      server_.Script(
          "GET", "/v1/volumes",
          fake::Reply::Json(
              200, Json{{"volumes", {{{"id", "vol-p"}, {"name", "paged"}, {"resource_group", {{"id", "rg-e2e"}}}}}},
                        {"next", {{"href", Base() + "/v1/volumes?start=vol-a"}}}}
                       .dump()));
      // With `fail` set, a second scripted reply, the 500, answers the request for the next page.
      // The command then prints nothing of the first page except the banner.
      if (fail) server_.Script("GET", "/v1/volumes", fake::RegionalApi::Error(500, "internal_error", "down"));
    };
  };
  RunCases({
      {.name = "the second page joins the first",
       .args = {"volumes", "-q"},
       .seed = two_pages(false),
       .out = "ID      Name    Status      Capacity   IOPS   Profile           Attachment type   Zone         "
              "Resource group   \n"
              "vol-a   alpha   available   100        300    general-purpose   -                 us-south-1   "
              "Default   \n"
              "vol-p   paged   -           -          -      -                 -                 -            "
              "Default   \n"},
      {.name = "the second page fails",
       .args = {"volumes"},
       .seed = two_pages(true),
       .out = kListing,
       .err = "FAILED\nFailed to list volumes.\n\n" + APIFailure(500, "internal_error", "down"),
       .status = 1},
  });
  // Two GETs are expected: the first without a start parameter, the second with the value taken
  // from the next link, vol-a.
  auto pages = server_.RequestsTo("GET", "/v1/volumes");
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].QueryParam("start"), "");
  EXPECT_EQ(pages[1].QueryParam("start"), "vol-a");
}

// JSON lists the records sorted, with the group names the lookup filled in.
TEST_F(VolumeE2E, ListAsJSON) {
  // These volumes are seeded directly, without RunCases. vol-o is in rg-other and stays out of the
  // default listing, which is why three records are expected.
  AddVolume("vol-b", "beta", "us-south-2");
  AddVolume("vol-a", "alpha", "us-south-2");
  AddVolume("vol-z", "zulu", "us-south-1");
  AddVolume("vol-o", "other", "us-south-1", "rg-other");
  RunResult r = home_.Qv({"volumes", "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  auto list = Json::parse(r.out);
  ASSERT_EQ(list.size(), 3u);
  // Zone comes first, so vol-z in us-south-1 leads. alpha and beta in us-south-2 follow in name
  // order.
  EXPECT_EQ(list[0]["id"], "vol-z");
  EXPECT_EQ(list[1]["id"], "vol-a");
  EXPECT_EQ(list[2]["id"], "vol-b");
  // The record from the API carries only the group's ID. The name Default is added by the group
  // lookup before printing.
  EXPECT_EQ(list[1]["resource_group"]["name"], "Default");
  EXPECT_EQ(r.err, "");
}

// A volume with everything the view shows: two attachments, status reasons, the
// snapshot and image it came from.
Json FullVolume() {
  // These members are merged over AddVolume's body. The status "failed" replaces the completed
  // "available". With an encryption key present, the view shows Encryption as user_managed, where
  // kPlainView shows provider_managed.
  return {{"status", "failed"},
          {"status_reasons",
           {{{"code", "encryption_key_deleted"}, {"message", "The key is gone"}, {"more_info", "https://docs/x"}}}},
          {"encryption_key", {{"crn", "crn:key:1"}}},
          {"source_snapshot", {{"id", "snap-9"}, {"name", "nightly"}}},
          {"operating_system", {{"name", "debian-12-amd64"}}},
          {"source_image", {{"id", "img-1"}}}};
}

// The blank row that separates the sections of a detail view.
const std::string kBlank = "                                          \n";

// The view of vol-a as FullVolume seeds it, attached to ins-1 (data) and ins-2 (boot);
// `tags` is the Tags row, `device` the generation 1 column, `active` the last rows.
std::string FullView(const std::string& tags, bool gen1 = false, bool active = true) {
  // Attachment rows after the first line are indented to the width of the label column. Generation
  // 1 adds the Device column, holding "<instance>-vol-a-device".
  std::string attachments =
      gen1 ? "Attachment type   Instance ID   Instance name   Auto delete   Device               Attachment ID   "
             "Attachment name      \n"
             "                                       data              ins-1         ins-1           false         "
             "ins-1-vol-a-device   ins-1-vol-a     attachment-vol-a      \n"
             "                                       boot              ins-2         ins-2           true          "
             "ins-2-vol-a-device   ins-2-vol-a     attachment-vol-a      \n"
           : "Attachment type   Instance ID   Instance name   Auto delete   Attachment ID   Attachment name      \n"
             "                                       data              ins-1         ins-1           false         "
             "ins-1-vol-a     attachment-vol-a      \n"
             "                                       boot              ins-2         ins-2           true          "
             "ins-2-vol-a     attachment-vol-a      \n";
  // The Tags row, when given, sits just above the attachments. Passing "" for `tags` drops the
  // row, and `active` false drops the last two rows.
  return kBlank +
         "ID                                     vol-a   \n"
         "Name                                   alpha   \n"
         "CRN                                    crn:v1:fake:public:is::a/fake::vol-a   \n"
         "Status                                 failed   \n"
         "Status reason                          Code                     Message           More info      \n"
         "                                       encryption_key_deleted   The key is gone   https://docs/x      "
         "\n" +
         kBlank +
         "Capacity                               100   \n"
         "IOPS                                   300   \n"
         "Profile                                general-purpose   \n"
         "Encryption key                         crn:key:1   \n"
         "Encryption                             user_managed   \n"
         "Resource group                         rg-e2e   \n"
         "Created                                2024-01-02T03:04:05+00:00   \n"
         "Zone                                   us-south-1   \n" +
         tags + "Volume Attachment Instance Reference   " + attachments + kBlank +
         "Source Snapshot                        ID       Name      \n"
         "                                       snap-9   nightly      \n" +
         kBlank +
         "Operating system                       debian-12-amd64   \n"
         "Source image                           img-1   \n" +
         (active ? "Active                                 true   \nBusy                                   false   \n"
                 : "");
}

// The view of vol-b as AddVolume seeds it, "beta".
const std::string kPlainView = kBlank +
                               "ID                                     vol-b   \n"
                               "Name                                   beta   \n"
                               "CRN                                    crn:v1:fake:public:is::a/fake::vol-b   \n"
                               "Status                                 available   \n"
                               "Capacity                               100   \n"
                               "IOPS                                   300   \n"
                               "Profile                                general-purpose   \n"
                               "Encryption key                         -   \n"
                               "Encryption                             provider_managed   \n"
                               "Resource group                         rg-e2e   \n"
                               "Created                                2024-01-02T03:04:05+00:00   \n"
                               "Zone                                   us-south-1   \n"
                               "Volume Attachment Instance Reference   -   \n"
                               "Active                                 false   \n"
                               "Busy                                   false   \n";

// A fixture that registers a tag-search record for vol-a's CRN only. Any other volume's tag lookup
// finds nothing, which produces the "Failed to fetch volume tags." warning in the table cases.
class VolumeGetE2E : public VolumeE2E {
 protected:
  void SetUp() override {
    VolumeE2E::SetUp();
    // RunCases cleans only volume profiles, volumes and snapshots, so this search record survives
    // into every case.
    platform_.AddSearchItem({{"crn", "crn:v1:fake:public:is::a/fake::vol-a"}, {"tags", {"env:prod", "team:a"}}});
  }
  // Returns a seed rather than seeding at once, so each case rebuilds vol-a after RunCases has
  // emptied the fake.
  std::function<void()> Full() {
    return [this] {
      AddVolume("vol-a", "alpha", "us-south-1", "rg-e2e", FullVolume());
      storage_.Attach("vol-a", "ins-1", "data");
      storage_.Attach("vol-a", "ins-2", "boot");
    };
  }
};

const std::string kGetting = "Getting volume vol-a" + kWho;

// The tag lookup of a volume with this CRN, as the fake logs it.
std::string TagSearch(const std::string& crn) {
  // Builds the exact request line the fake logs, with the CRN quoted inside the query as \"...\".
  // Raw strings keep the escapes literal.
  return R"(POST /v2/resources/search {"query":"crn:\")" + crn +
         R"(\"","token":"","fields":["name","region","family","type","crn","tags","organization_guid",)"
         R"("doc.extensions","doc.resource_group_id","doc.space_guid","resource_id"]})";
}
// The CRN prefix the fake gives a volume, followed by its ID, as the CRN rows of the views show.
const std::string kCRN = "crn:v1:fake:public:is::a/fake::";
// The two registered tags are joined by a comma with no space.
const std::string kTags = "Tags                                   env:prod,team:a   \n";

// `writes` lists the logged writes a case expects. Cases that fail before the volume is found
// expect none, not even the tag search.
TEST_F(VolumeGetE2E, Get) {
  RunCases({
      {.name = "by ID, with its tags",
       .args = {"volume", "vol-a"},
       .seed = Full(),
       .out = kGetting + FullView(kTags),
       .writes = {TagSearch(kCRN + "vol-a")}},
      {.name = "by name",
       .args = {"vol", "-n", "alpha", "-q"},
       .seed = Full(),
       .out = FullView(kTags),
       .writes = {TagSearch(kCRN + "vol-a")}},
      {.name = "by a name no volume has",
       .args = {"volume", "-n", "gamma"},
       .seed = Full(),
       .err = "FAILED\nCan not find the resource with name: gamma\n\n",
       .status = 1},
      {.name = "no record of its CRN: a warning, no Tags row",
       .args = {"volume", "vol-b"},
       .seed = [this] { AddVolume("vol-b", "beta"); },
       .out = "Getting volume vol-b" + kWho + kPlainView,
       .err = "Failed to fetch volume tags.\n",
       .writes = {TagSearch(kCRN + "vol-b")}},
      {.name = "quiet: no warning either",
       .args = {"volume", "vol-b", "-q"},
       .seed = [this] { AddVolume("vol-b", "beta"); },
       .out = kPlainView,
       .writes = {TagSearch(kCRN + "vol-b")}},
      {.name = "unknown ID",
       .args = {"volume", "vol-z"},
       .out = "Getting volume vol-z" + kWho,
       .err = "FAILED\nFailed to show volume.\n\n" + APIFailure(404, "not_found", "Resource vol-z not found"),
       .status = 1},
      {.name = "no volume named",
       .args = {"volume"},
       .err = "FAILED\nIncorrect Usage: Missing required parameters. Please check help.\n\n",
       .status = 2,
       .help = "volume"},
  });
}

// Without a CRN nothing is looked up: an empty CRN would match some other resource.
TEST_F(VolumeGetE2E, WithoutCRN) {
  platform_.AddSearchItem({{"crn", ""}, {"tags", {"stray"}}});
  auto no_crn = [this] {
    AddVolume("vol-c", "c");
    // Erasing "crn" from the stored record makes the view show "-" in the CRN row.
    api_.Update("/v1/volumes", "vol-c", [](Json& v) { v.erase("crn"); });
  };
  RunCases({
      {.name = "table: warned, no Tags row",
       .args = {"volume", "vol-c"},
       .seed = no_crn,
       .out = "Getting volume vol-c" + kWho + kBlank +
              "ID                                     vol-c   \n"
              "Name                                   c   \n"
              "CRN                                    -   \n"
              "Status                                 available   \n"
              "Capacity                               100   \n"
              "IOPS                                   300   \n"
              "Profile                                general-purpose   \n"
              "Encryption key                         -   \n"
              "Encryption                             provider_managed   \n"
              "Resource group                         rg-e2e   \n"
              "Created                                2024-01-02T03:04:05+00:00   \n"
              "Zone                                   us-south-1   \n"
              "Volume Attachment Instance Reference   -   \n"
              "Active                                 false   \n"
              "Busy                                   false   \n",
       .err = "Failed to fetch volume tags.\n"},
  });
  // This run relies on vol-c from the last case's seed still being in the fake after RunCases.
  RunResult r = home_.Qv({"volume", "vol-c", "--json"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  // In JSON the tags are null and nothing is written to stderr, unlike the table's warning.
  EXPECT_TRUE(Json::parse(r.out)["tags"].is_null());
  for (const auto& q : server_.Requests()) EXPECT_NE(q.path, "/v2/resources/search");
}

TEST_F(VolumeGetE2E, GetAsJSON) {
  // Full() returns the seed, and the second call runs it directly, outside RunCases.
  Full()();
  RunResult r = home_.Qv({"volume", "vol-a", "--output", "json"});
  ASSERT_EQ(r.status, 0) << r.err;
  Json got = Json::parse(r.out);
  EXPECT_EQ(got["tags"], Json({"env:prod", "team:a"}));
  EXPECT_EQ(got["id"], "vol-a");
  EXPECT_EQ(got["volume_attachments"].size(), 2u);
  // The volume's keys come first, then the tags.
  EXPECT_NE(r.out.find("\"zone\""), std::string::npos);
  // Finding "zone" before "tags" shows the tags are appended after the volume's own members.
  EXPECT_LT(r.out.find("\"zone\""), r.out.find("\"tags\""));

  // A failed lookup is not mentioned in JSON; the tags are null.
  AddVolume("vol-b", "beta");
  // vol-b has no search record, so its lookup fails, yet the JSON run stays silent and succeeds.
  RunResult untagged = home_.Qv({"volume", "vol-b", "--json"});
  ASSERT_EQ(untagged.status, 0);
  EXPECT_EQ(untagged.err, "");
  EXPECT_TRUE(Json::parse(untagged.out)["tags"].is_null());
}

TEST_F(VolumeGetE2E, GenerationOneAndFeatures) {
  home_.WritePluginConfig({{"generation", "GC"}});
  RunCases({{.name = "generation 1: the Device column, no Active and Busy rows",
             .args = {"volume", "vol-a", "-q"},
             .seed = Full(),
             .out = FullView(kTags, true, false),
             .writes = {TagSearch(kCRN + "vol-a")}}});
  home_.WritePluginConfig({{"generation", "2"}});
  // Even in generation 2, turning this feature switch off removes the Active and Busy rows, as
  // FullView's `active` false expects.
  home_.SetEnv("CORVANECLOUD_QV_FEATURE_IMAGE_FROM_VOLUME", "false");
  RunCases({{.name = "IMAGE_FROM_VOLUME off: no Active and Busy rows",
             .args = {"volume", "vol-a", "-q"},
             .seed = Full(),
             .out = FullView(kTags, false, false),
             .writes = {TagSearch(kCRN + "vol-a")}}});
}

// The view of a volume the fake made: `id`, `name`, in us-south-1.
std::string CreatedView(const std::string& id, const std::string& name, const std::string& capacity = "100",
                        const std::string& iops = "300", const std::string& profile = "general-purpose",
                        const std::string& group = "rg-e2e") {
  // The expected IOPS tracks the capacity: 300 at 100, and 600 at 200 in the grow case of Update.
  return kBlank + "ID                                     " + id + "   \nName                                   " +
         name + "   \nCRN                                    crn:v1:fake:public:is::a/fake::" + id +
         "   \n"
         "Status                                 available   \n"
         "Capacity                               " +
         capacity + "   \nIOPS                                   " + iops +
         "   \nProfile                                " + profile +
         "   \n"
         "Encryption key                         -   \n"
         "Encryption                             provider_managed   \n"
         "Resource group                         " +
         group +
         "   \n"
         "Created                                2024-01-02T03:04:05+00:00   \n"
         "Zone                                   us-south-1   \n"
         "Volume Attachment Instance Reference   -   \n"
         "Active                                 false   \n"
         "Busy                                   false   \n";
}

// The banner names the group by name when it comes from the target. When it comes from
// --resource-group-id it shows the ID, as the second case expects.
const std::string kCreating = "Creating volume my-vol in resource group Default" + kWho;

// The IDs the fake assigns count up across cases (r1-fake, r2-fake, r3-fake). The logged bodies
// list members in key order. Without a name, none is sent and the fake names the volume volume-1,
// while the banner prints an empty name.
TEST_F(VolumeE2E, Create) {
  RunCases({
      {.name = "positional: 100 GB by default, in the targeted group",
       .args = {"volume-create", "my-vol", "general-purpose", "us-south-1"},
       .out = kCreating + CreatedView("r1-fake", "my-vol"),
       .writes = {R"(POST /v1/volumes {"capacity":100,"name":"my-vol","profile":{"name":"general-purpose"},)"
                  R"("resource_group":{"id":"rg-e2e"},"zone":{"name":"us-south-1"}})"}},
      {.name = "flags without a name: no name sent, the IOPS of a custom volume",
       .args = {"volc", "--profile", "custom", "--zone", "us-south-1", "--iops", "1000", "--capacity", "50",
                "--resource-group-id", "rg-other"},
       .out = "Creating volume  in resource group rg-other" + kWho +
              CreatedView("r2-fake", "volume-1", "50", "1000", "custom", "rg-other"),
       .writes = {R"(POST /v1/volumes {"capacity":50,"iops":1000,"profile":{"name":"custom"},)"
                  R"("resource_group":{"id":"rg-other"},"zone":{"name":"us-south-1"}})"}},
      {.name = "IOPS 0 and an empty key are not sent; the key when given",
       .args = {"volume-create", "my-vol", "general-purpose", "us-south-1", "--iops", "0", "--encryption-key", "", "-q",
                "--resource-group-name", "Default"},
       .out = CreatedView("r3-fake", "my-vol"),
       .writes = {R"(POST /v1/volumes {"capacity":100,"name":"my-vol","profile":{"name":"general-purpose"},)"
                  R"("resource_group":{"id":"rg-e2e"},"zone":{"name":"us-south-1"}})"}},
      {.name = "two positional arguments",
       .args = {"volume-create", "my-vol", "general-purpose"},
       .err = "FAILED\nIncorrect Usage: Missing required parameters. Please check help.\n\n",
       .status = 2,
       .help = "volume-create"},
      {.name = "flags without the zone",
       .args = {"volume-create", "--name", "my-vol", "--profile", "general-purpose"},
       .err = "FAILED\nIncorrect Usage: Missing required parameters. Please check help.\n\n",
       .status = 2,
       .help = "volume-create"},
      {.name = "a group name no group has: a failure, not a usage error",
       .args = {"volume-create", "my-vol", "general-purpose", "us-south-1", "--resource-group-name", "Nope"},
       .err = "FAILED\nNo resource group found\n\n",
       .status = 1},
      {.name = "the API refuses the capacity",
       .args = {"volume-create", "my-vol", "10iops-tier", "us-south-1", "--capacity", "5000"},
       .out = kCreating,
       .err = "FAILED\nFailed to create volume.\n\n" +
              APIFailure(400, "volume_capacity_out_of_range",
                         "The capacity of a 10iops-tier volume must be between 10 and 4800 GB"),
       .status = 1,
       .writes = {R"(POST /v1/volumes {"capacity":5000,"name":"my-vol","profile":{"name":"10iops-tier"},)"
                  R"("resource_group":{"id":"rg-e2e"},"zone":{"name":"us-south-1"}})"}},
  });
}

// Creating prints the created record without a "tags" member, and the key's CRN is sent as
// encryption_key.crn.
TEST_F(VolumeE2E, CreateAsJSONWithKey) {
  RunResult r = home_.Qv({"volume-create", "my-vol", "general-purpose", "us-south-1", "--encryption-key", "crn:key:1",
                          "--output", "JSON"});
  ASSERT_EQ(r.status, 0) << r.err;
  Json got = Json::parse(r.out);
  EXPECT_EQ(got["name"], "my-vol");
  EXPECT_FALSE(got.contains("tags"));
  // Bodies gives the body of each POST to the path, so this expects exactly one create request.
  EXPECT_EQ(Bodies("POST", "/v1/volumes"),
            std::vector<std::string>{R"({"capacity":100,"encryption_key":{"crn":"crn:key:1"},"name":"my-vol",)"
                                     R"("profile":{"name":"general-purpose"},"resource_group":{"id":"rg-e2e"},)"
                                     R"("zone":{"name":"us-south-1"}})"});
}

// `-n alpha` resolves to vol-a before the PATCH. --id alone sends an empty update, while a
// positional ID with no flags is a usage error.
TEST_F(VolumeE2E, Update) {
  auto two = [this] {
    AddVolume("vol-a", "alpha");
    // The merged capacity of 300 makes the later request for 100 a decrease, which the fake
    // refuses.
    AddVolume("vol-b", "beta", "us-south-1", "rg-e2e", {{"capacity", 300}});
  };
  const std::string updating = "Updating volume vol-a" + kWho;
  RunCases({
      {.name = "renamed",
       .args = {"volume-update", "vol-a", "--name", "renamed"},
       .seed = two,
       .out = updating + CreatedView("vol-a", "renamed"),
       .writes = {R"(PATCH /v1/volumes/vol-a {"name":"renamed"})"}},
      {.name = "renamed and grown in one request",
       .args = {"volu", "-n", "alpha", "--name", "big", "--capacity", "200", "-q"},
       .seed = two,
       .out = CreatedView("vol-a", "big", "200", "600"),
       .writes = {R"(PATCH /v1/volumes/vol-a {"capacity":200,"name":"big"})"}},
      {.name = "named by --id alone: an empty update",
       .args = {"volume-update", "--id", "vol-a", "-q"},
       .seed = two,
       .out = CreatedView("vol-a", "alpha"),
       .writes = {"PATCH /v1/volumes/vol-a {}"}},
      {.name = "the ID alone",
       .args = {"volume-update", "vol-a"},
       .seed = two,
       .err = "FAILED\nIncorrect Usage: Please pass at least one of the flags.\n\n",
       .status = 2,
       .help = "volume-update"},
      {.name = "the API refuses to shrink",
       .args = {"volume-update", "vol-b", "--capacity", "100"},
       .seed = two,
       .out = "Updating volume vol-b" + kWho,
       .err = "FAILED\nFailed to update volume.\n\n" +
              APIFailure(400, "volume_capacity_decrease", "The capacity of a volume cannot be reduced"),
       .status = 1,
       .writes = {R"(PATCH /v1/volumes/vol-b {"capacity":100})"}},
      {.name = "unknown ID",
       .args = {"volume-update", "vol-z", "--name", "x"},
       .out = "Updating volume vol-z" + kWho,
       .err = "FAILED\nFailed to update volume.\n\n" + APIFailure(404, "not_found", "Volume vol-z not found"),
       .status = 1,
       .writes = {R"(PATCH /v1/volumes/vol-z {"name":"x"})"}},
  });
}

// Like create, an update printed as JSON carries no "tags" member.
TEST_F(VolumeE2E, UpdateAsJSON) {
  AddVolume("vol-a", "alpha");
  RunResult r = home_.Qv({"volume-update", "vol-a", "--name", "renamed", "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  Json got = Json::parse(r.out);
  EXPECT_EQ(got["name"], "renamed");
  EXPECT_FALSE(got.contains("tags"));
}

// `three` gives two free volumes and one attached volume. The attachment is what makes the fake
// answer vol-c's delete with 409.
TEST_F(VolumeE2E, Delete) {
  auto three = [this] {
    AddVolume("vol-a", "alpha");
    AddVolume("vol-b", "beta");
    AddVolume("vol-c", "attached");
    storage_.Attach("vol-c", "ins-1");
  };
  // A request without a body is logged as method, path and a trailing space, so the space is part
  // of each expected line.
  const std::string del_a = "DELETE /v1/volumes/vol-a ", del_b = "DELETE /v1/volumes/vol-b ",
                    del_c = "DELETE /v1/volumes/vol-c ";
  // One prompt covers every named volume, and -f skips it. A refused volume does not stop the
  // others: vol-a is still deleted and reported OK before vol-c's failure, and the exit status is
  // 1. In JSON every result is listed, failures included, and the status is still 1.
  RunCases({
      {.name = "two asked once, deleted together",
       .args = {"volume-delete", "vol-a", "vol-b"},
       .seed = three,
       .input = "y\n",
       .out = "This will delete volume vol-a, vol-b and cannot be undone. Continue [y/N] ?> y\n"
              "Deleting volume vol-a, vol-b" +
              kWho + "OK\nVolumes vol-a, vol-b are deleted.\n",
       .writes = {del_a, del_b}},
      {.name = "one by name, forced",
       .args = {"vold", "-n", "beta", "-f"},
       .seed = three,
       .out = "Deleting volume vol-b" + kWho + "OK\nVolume vol-b is deleted.\n",
       .writes = {del_b}},
      {.name = "declined",
       .args = {"volume-delete", "vol-a"},
       .seed = three,
       .input = "n\n",
       .out = "This will delete volume vol-a and cannot be undone. Continue [y/N] ?> n\nAborted.\n"},
      {.name = "an attached volume is refused",
       .args = {"volume-delete", "vol-a", "vol-c", "-f"},
       .seed = three,
       .out = "Deleting volume vol-a, vol-c" + kWho + "OK\nVolume vol-a is deleted.\n",
       .err = "FAILED\nFailed to delete volume vol-c.\n\n" +
              APIFailure(409, "volume_in_use", "The volume is attached to an instance"),
       .status = 1,
       .writes = {del_a, del_c}},
      {.name = "JSON: every result, then status 1",
       .args = {"volume-delete", "vol-a", "vol-c", "--output", "JSON"},
       .seed = three,
       .out = "[\n    {\n        \"id\": \"vol-a\",\n        \"result\": true,\n        \"Error\": null\n    },\n"
              R"(    {
        "id": "vol-c",
        "result": false,
        "Error": {
            "StatusCode": 409,
            "RawError": {
                "Payload": {
                    "errors": [
                        {
                            "code": "volume_in_use",
                            "message": "The volume is attached to an instance"
                        }
                    ],
                    "trace": "fake-trace"
                }
            }
        }
    }
])",
       .status = 1,
       .writes = {del_a, del_c}},
      {.name = "nothing named",
       .args = {"volume-delete"},
       .err = "FAILED\nIncorrect Usage: Missing required parameters. Please check help.\n\n",
       .status = 2,
       .help = "volume-delete"},
  });
}

}  // namespace
}  // namespace qv::e2e::volume_cases
