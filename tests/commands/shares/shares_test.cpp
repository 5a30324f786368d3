// The file share commands (shares, share, share-create, share-update, share-delete) in
// the real binary against the fake: one table of cases per command.
#include "commands/shares/share_fixture.hpp"

// Its own namespace: the cases of all families share one unity build.
namespace qv::e2e::share_cases {
namespace {

// Header line the listing prints before the table when the targeted group is listed. The quiet
// (-q) and JSON cases leave it out of .out, so those modes print no header. The API-error case
// still expects it, so it is written before the request fails.
const std::string kListing =
    "Listing shares for generation 2 compute in resource group Default and region us-south" + kWho;
// Spacer row the table views print at the start of a view and after each nested table. It must
// match the output byte for byte. The snapshot views, whose label column is one wider, need one
// space more.
const std::string kBlank = "                     \n";

// The view of a share seeded by AddShare, named `name`, with the `targets` cell.
std::string ShareView(const std::string& id, const std::string& name, const std::string& targets) {
  // Uses the values AddShare seeds when nothing is overridden: stable, us-south-1, tier-3iops,
  // size 200, IOPS 600, provider_managed, group rg-e2e/Default. The `targets` cell is spliced in
  // whole, so callers pass a complete nested table with its trailing kBlank. The Resource Group
  // row is also a nested table, closed by its own kBlank.
  return kBlank + "ID                " + id + "   \nName              " + name +
         "   \nCRN               crn:v1:fake:public:is::a/fake::" + id +
         "   \nLifecycle State   stable   \nZone              us-south-1   \nProfile           tier-3iops   \n"
         "Size              200   \nIOPS              600   \nEncryption        provider_managed   \n"
         "Targets           " +
         targets + "Resource Group    ID       Name      \n                  rg-e2e   Default      \n" + kBlank +
         "Created           2024-01-02T03:04:05+00:00   \n";
}

// Each case gives the arguments, an optional seed, and the expected stdout, stderr and exit
// status. Usage errors also name the command whose help is expected with them.
TEST_F(ShareE2E, List) {
  // In the order received; other groups and shares without one are dropped.
  auto four = [this] {
    AddShare("share-b", "beta");
    // The empty name prints as "-", but the empty lifecycle state prints as a blank cell. Null
    // size and null zone also print "-". The expected row for share-a shows each of these.
    AddShare("share-a", "", {{"lifecycle_state", ""}, {"size", nullptr}, {"zone", nullptr}});
    // This share is in rg-other and its group name is null. The targeted listing drops it. The
    // all-groups listing shows "-" in its Resource Group cell rather than the group ID.
    AddShare("share-o", "other", {{"resource_group", {{"id", "rg-other"}, {"name", nullptr}}}});
    // A share whose resource_group is null is dropped from the targeted listing. It is kept under
    // --all-resource-groups, with "-" in the group column.
    AddShare("share-n", "nogroup", {{"resource_group", nullptr}});
  };
  // The rows keep the order the fake returned them (share-b before share-a), not sorted order. A
  // group with no shares prints a message rather than an empty table. An unknown group name fails
  // with status 1 before any listing line. Two group options together are a usage error: status 2,
  // with help.
  RunCases({
      {.name = "the targeted group, in the order received",
       .args = {"shares"},
       .seed = four,
       .out = kListing + "ID        Name   Lifecycle State   Zone         Profile      Size   Resource Group   \n"
                         "share-b   beta   stable            us-south-1   tier-3iops   200    Default   \n"
                         "share-a   -                        -            tier-3iops   -      Default   \n"},
      {.name = "all groups",
       .args = {"shrs", "--all-resource-groups", "-q"},
       .seed = four,
       .out = "ID        Name      Lifecycle State   Zone         Profile      Size   Resource Group   \n"
              "share-b   beta      stable            us-south-1   tier-3iops   200    Default   \n"
              "share-a   -                           -            tier-3iops   -      Default   \n"
              "share-o   other     stable            us-south-1   tier-3iops   200    -   \n"
              "share-n   nogroup   stable            us-south-1   tier-3iops   200    -   \n"},
      {.name = "a group that holds none",
       .args = {"shares", "--resource-group-id", "rg-none", "-q"},
       .seed = four,
       .out = "No file shares found\n"},
      {.name = "none as JSON", .args = {"shares", "--json"}, .out = "[]"},
      {.name = "a group name no group has",
       .args = {"shares", "--resource-group-name", "Nope"},
       .err = "FAILED\nNo resource group found\n\n",
       .status = 1},
      {.name = "two group options",
       .args = {"shares", "--resource-group-name", "Other", "--all-resource-groups"},
       .err = "FAILED\nIncorrect Usage: Options '--resource-group-name', '--all-resource-groups' are exclusive.\n\n",
       .status = 2,
       .help = "shares"},
      {.name = "API error",
       .args = {"shares"},
       .seed = [this] { server_.Script("GET", "/v1/shares", fake::RegionalApi::Error(500, "internal_error", "down")); },
       .out = kListing,
       .err = "FAILED\nFailed to list file shares.\n\n" + APIFailure(500, "internal_error", "down"),
       .status = 1},
  });
}

// Three pages: the second and third asked with the start token of the page before.
TEST_F(ShareE2E, ListPages) {
  // 120 shares force paging. The start tokens checked below, share-150 and share-200, mean the
  // fake serves 50 per page: 100–149, 150–199, then 200–219.
  for (int i = 0; i < 120; ++i) AddShare("share-" + std::to_string(100 + i), "s" + std::to_string(100 + i));
  // JSON output is used so the result can be parsed and counted instead of matched as a table.
  RunResult r = home_.Qv({"shares", "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  auto list = nlohmann::json::parse(r.out);
  // Exactly 120 entries, running from share-100 to share-219, shows the pages were joined in order
  // with none lost or read twice.
  ASSERT_EQ(list.size(), 120u);
  EXPECT_EQ(list[0]["id"], "share-100");
  EXPECT_EQ(list[119]["id"], "share-219");
  // These are the recorded GETs of the list endpoint. With 50 per page, 120 shares take exactly
  // three requests.
  auto pages = server_.RequestsTo("GET", "/v1/shares");
  ASSERT_EQ(pages.size(), 3u);
  // The first page is asked without a start token. Each later request carries the token of the
  // page before it.
  EXPECT_EQ(pages[0].query.find("start="), std::string::npos);
  EXPECT_NE(pages[1].query.find("start=share-150"), std::string::npos) << pages[1].query;
  EXPECT_NE(pages[2].query.find("start=share-200"), std::string::npos) << pages[2].query;
}

// Covers lookup by ID and by name, the three shapes of the targets field (filled, empty list,
// null), the raw JSON record, and the failure paths.
TEST_F(ShareE2E, Get) {
  // share-a gets two targets, the second with an empty name and a null VPC name. share-e keeps the
  // default targets. share-n has its targets key set to null.
  auto seeded = [this] {
    AddShare("share-a", "data");
    AddTarget("share-a", "target-1", "mount-a", "vpc-1");
    AddTarget("share-a", "target-2", "", "vpc-2", {{"vpc", {{"name", nullptr}}}});
    AddShare("share-e", "empty");
    AddShare("share-n", "none", {{"targets", nullptr}});
  };
  // The header row continues the "Targets" label line, while each data row is indented 18 spaces
  // to sit under it. Column widths follow the widest cell, e.g. "vpc-1-name". Both the empty
  // target name and the null VPC name print "-".
  const std::string targets =
      "ID         Name      VPC ID   VPC Name      \n"
      "                  target-1   mount-a   vpc-1    vpc-1-name      \n"
      "                  target-2   -         vpc-2    -      \n" +
      kBlank;
  // A null targets key drops the Targets row entirely. An empty list instead prints "No mounted
  // targets found.". The JSON case expects keys sorted, a four-space indent, and an href built
  // from the fake's base URL. A name lookup that misses fails before any "Getting" line. An
  // unknown ID prints that line first, then the API failure.
  RunCases({
      {.name = "by ID, with its targets",
       .args = {"share", "share-a"},
       .seed = seeded,
       .out = "Getting file share share-a" + kWho + ShareView("share-a", "data", targets)},
      {.name = "by name, no targets",
       .args = {"shr", "-n", "empty", "-q"},
       .seed = seeded,
       .out = ShareView("share-e", "empty",
                        "ID                          Name   VPC ID   VPC Name      \n"
                        "                  No mounted targets found.      \n" +
                            kBlank)},
      {.name = "no targets key: no row",
       .args = {"share", "--id", "share-n", "-q"},
       .seed = seeded,
       .out = kBlank +
              "ID                share-n   \nName              none   \n"
              "CRN               crn:v1:fake:public:is::a/fake::share-n   \nLifecycle State   stable   \n"
              "Zone              us-south-1   \nProfile           tier-3iops   \nSize              200   \n"
              "IOPS              600   \nEncryption        provider_managed   \n"
              "Resource Group    ID       Name      \n                  rg-e2e   Default      \n" +
              kBlank + "Created           2024-01-02T03:04:05+00:00   \n"},
      {.name = "JSON is the record", .args = {"share", "share-e", "--json"}, .seed = seeded, .out = R"({
    "created_at": "2024-01-02T03:04:05.000Z",
    "crn": "crn:v1:fake:public:is::a/fake::share-e",
    "encryption": "provider_managed",
    "href": ")" + Base() + R"(/v1/shares/share-e",
    "id": "share-e",
    "iops": 600,
    "lifecycle_state": "stable",
    "name": "empty",
    "profile": {
        "href": null,
        "name": "tier-3iops"
    },
    "resource_group": {
        "href": null,
        "id": "rg-e2e",
        "name": "Default"
    },
    "resource_type": "share",
    "size": 200,
    "targets": [],
    "zone": {
        "href": null,
        "name": "us-south-1"
    }
})"},
      {.name = "a name no share has",
       .args = {"share", "-n", "nope"},
       .seed = seeded,
       .err = "FAILED\nCan not find the resource with name: nope\n\n",
       .status = 1},
      {.name = "unknown ID",
       .args = {"share", "share-z"},
       .out = "Getting file share share-z" + kWho,
       .err = "FAILED\nFailed to show file share.\n\n" + APIFailure(404, "not_found", "Resource share-z not found"),
       .status = 1},
      {.name = "no share",
       .args = {"share"},
       .err = "FAILED\nIncorrect Usage: Missing required parameters. Please check help.\n\n",
       .status = 2,
       .help = "share"},
  });
}

// Checks the request body sent for each option set, alongside the view of the share the fake
// creates.
TEST_F(ShareE2E, Create) {
  // The targets file carries an extra key, "other". The expected request body lists only name and
  // vpc for the target, so that key is not sent.
  const std::string targets_file = home_.Dir() + "/targets.json";
  Spit(targets_file, R"([{"name": "t1", "vpc": {"id": "vpc-1"}, "other": true}])");
  // Seeding vpc-1 as "web" lets the created target's row show that VPC name.
  auto vpc = [this] { AddVpc("vpc-1", "web"); };
  // A recorded write is the method, the path and the request body, separated by spaces.
  auto sent = [](const std::string& body) { return "POST /v1/shares " + body; };
  // Prefix of the error for a --targets value that is not a JSON list. The Go-style decoder
  // message follows it.
  const std::string unmarshal = "FAILED\nUnable to unmarshal targets json: ";
  // The fake makes the share; its view shows what it holds.
  auto made = [](const std::string& id, const std::string& name, const std::string& targets, const std::string& group) {
    return kBlank + "ID                " + id + "   \nName              " + name +
           "   \nCRN               crn:v1:fake:public:is::a/fake::" + id +
           "   \nLifecycle State   stable   \nZone              us-south-1   \nProfile           tier-3iops   \n"
           "Size              40   \nIOPS              100   \nEncryption        provider_managed   \n"
           "Targets           " +
           targets + "Resource Group    " + group + "   \nCreated           2024-01-02T03:04:05+00:00   \n";
  };
  // Targets cell for a share without targets. The header is wider than in a filled table because
  // the message row sets the column width.
  const std::string none =
      "ID                          Name   VPC ID   VPC Name      \n"
      "                  No mounted targets found.      \n" +
      kBlank;
  // Request keys go out in sorted order. Fake IDs follow one counter across the cases and across
  // resource kinds. The first create is r1-fake, the second share r2-fake, its target r3-fake,
  // then r4-fake. "--targets []" sends no targets key at all. A missing file or a non-list value
  // fails with status 1, not as a usage error. Missing required options are all named together.
  // Unlike the list command, two group options here give status 1 and no help. On an API error the
  // request is still recorded.
  RunCases({
      {.name = "in the targeted group",
       .args = {"share-create", "--name", "data", "--zone", "us-south-1", "--profile", "tier-3iops", "--size", "40"},
       .out = "Creating file share data in resource group Default" + kWho + made("r1-fake", "data", none, "rg-e2e"),
       .writes = {sent(R"({"name":"data","profile":{"name":"tier-3iops"},"resource_group":{"id":"rg-e2e"},)"
                       R"("size":40,"zone":{"name":"us-south-1"}})")}},
      {.name = "targets from a file, another group, no name",
       .args = {"shrc", "--zone", "us-south-1", "--profile", "tier-3iops", "--size", "40", "--targets",
                "@" + targets_file, "--resource-group-id", "rg-other"},
       .seed = vpc,
       .out = "Creating file share  in resource group rg-other" + kWho +
              made("r2-fake", "share-1",
                   "ID        Name   VPC ID   VPC Name      \n"
                   "                  r3-fake   t1     vpc-1    web      \n" +
                       kBlank,
                   "rg-other"),
       .writes = {sent(R"({"profile":{"name":"tier-3iops"},"resource_group":{"id":"rg-other"},"size":40,)"
                       R"("targets":[{"name":"t1","vpc":{"id":"vpc-1"}}],"zone":{"name":"us-south-1"}})")}},
      {.name = "an empty list of targets sends none",
       .args = {"share-create", "--name", "data", "--zone", "us-south-1", "--profile", "tier-3iops", "--size", "40",
                "--targets", "[]", "-q"},
       .out = made("r4-fake", "data", none, "rg-e2e"),
       .writes = {sent(R"({"name":"data","profile":{"name":"tier-3iops"},"resource_group":{"id":"rg-e2e"},)"
                       R"("size":40,"zone":{"name":"us-south-1"}})")}},
      {.name = "a missing targets file",
       .args = {"share-create", "--zone", "us-south-1", "--profile", "tier-3iops", "--size", "40", "--targets",
                "@/nonexistent/t.json"},
       .err = "FAILED\nfailed reading file @/nonexistent/t.json: open /nonexistent/t.json: no such file or "
              "directory\n\n",
       .status = 1},
      {.name = "an object instead of a list of targets",
       .args = {"share-create", "--zone", "us-south-1", "--profile", "tier-3iops", "--size", "40", "--targets",
                R"({"name": "t1"})"},
       .err = unmarshal + "json: cannot decode object into a value of type array of ShareTargetPrototype\n\n\n",
       .status = 1},
      {.name = "zone alone",
       .args = {"share-create", "--zone", "us-south-1"},
       .err = "FAILED\nIncorrect Usage: options for '--profile', '--size' are required.\n\n",
       .status = 2,
       .help = "share-create"},
      {.name = "size missing",
       .args = {"share-create", "--zone", "us-south-1", "--profile", "tier-3iops"},
       .err = "FAILED\nIncorrect Usage: option for '--size' is required.\n\n",
       .status = 2,
       .help = "share-create"},
      {.name = "two group options fail without help",
       .args = {"share-create", "--zone", "us-south-1", "--profile", "tier-3iops", "--size", "40",
                "--resource-group-id", "rg-e2e", "--resource-group-name", "Other"},
       .err = "FAILED\nIncorrect Usage: Options '--resource-group-id', '--resource-group-name' are exclusive.\n\n",
       .status = 1},
      {.name = "API error",
       .args = {"share-create", "--name", "data", "--zone", "us-south-1", "--profile", "tier-9iops", "--size", "40"},
       .out = "Creating file share data in resource group Default" + kWho,
       .err = "FAILED\nFailed to create a file share.\n\n" +
              APIFailure(400, "share_profile_not_found", "Share profile not found"),
       .status = 1,
       .writes = {sent(R"({"name":"data","profile":{"name":"tier-9iops"},"resource_group":{"id":"rg-e2e"},)"
                       R"("size":40,"zone":{"name":"us-south-1"}})")}},
  });
}

// Covers renaming by name, the ways an update with nothing to change is refused, and an API error.
TEST_F(ShareE2E, Update) {
  auto one = [this] { AddShare("share-a", "data"); };
  // An updated share seeded without targets shows this cell in its view.
  const std::string none =
      "ID                          Name   VPC ID   VPC Name      \n"
      "                  No mounted targets found.      \n" +
      kBlank;
  // "-n data" resolves to share-a, and only the new name goes in the PATCH body. An empty --name
  // counts as no flag at all. With --json the usage error comes without the FAILED line and
  // without the blank line after it. An unknown ID still sends the PATCH, which the fake answers
  // with 404.
  RunCases({
      {.name = "renamed, found by name",
       .args = {"share-update", "-n", "data", "--name", "archive"},
       .seed = one,
       .out = "Updating file share share-a" + kWho + ShareView("share-a", "archive", none),
       .writes = {R"(PATCH /v1/shares/share-a {"name":"archive"})"}},
      {.name = "an empty name",
       .args = {"shru", "share-a", "--name", ""},
       .seed = one,
       .err = "FAILED\nIncorrect Usage: Please pass at least one of the flags.\n\n",
       .status = 2,
       .help = "share-update"},
      {.name = "no name",
       .args = {"share-update", "share-a", "--json"},
       .seed = one,
       .err = "Incorrect Usage: Please pass at least one of the flags.\n",
       .status = 2,
       .help = "share-update"},
      {.name = "API error",
       .args = {"share-update", "share-z", "--name", "archive"},
       .out = "Updating file share share-z" + kWho,
       .err = "FAILED\nFailed to update file share.\n\n" + APIFailure(404, "not_found", "Resource share-z not found"),
       .status = 1,
       .writes = {R"(PATCH /v1/shares/share-z {"name":"archive"})"}},
  });
}

// Covers the confirmation prompt, forced deletion, a partial failure, and refusal of an output
// format.
TEST_F(ShareE2E, Delete) {
  auto two = [this] {
    AddShare("share-a", "data");
    AddShare("share-b", "archive");
  };
  // One question covers every ID, and each ID gets its own DELETE with an empty body, hence the
  // trailing space. -f skips the question. When one ID fails, the other is still deleted and
  // reported OK, the failure goes to stderr, and the status is 1. A declined prompt sends nothing.
  // --json is not defined for this command, and that usage error is expected on stdout.
  RunCases({
      {.name = "two, asked once",
       .args = {"share-delete", "share-a", "share-b"},
       .seed = two,
       .input = "y\n",
       .out = "This will delete file share share-a, share-b and cannot be undone. Continue [y/N] ?> y\n"
              "Deleting file share share-a, share-b" +
              kWho + "OK\nFile shares share-a, share-b are deleted.\n",
       .writes = {"DELETE /v1/shares/share-a ", "DELETE /v1/shares/share-b "}},
      {.name = "by name, forced",
       .args = {"shrd", "-n", "archive", "-f"},
       .seed = two,
       .out = "Deleting file share share-b" + kWho + "OK\nFile share share-b is deleted.\n",
       .writes = {"DELETE /v1/shares/share-b "}},
      {.name = "one deleted, one not",
       .args = {"share-delete", "share-a", "share-z", "-f"},
       .seed = two,
       .out = "Deleting file share share-a, share-z" + kWho + "OK\nFile share share-a is deleted.\n",
       .err =
           "FAILED\nFailed to delete file share share-z.\n\n" + APIFailure(404, "not_found", "Share share-z not found"),
       .status = 1,
       .writes = {"DELETE /v1/shares/share-a ", "DELETE /v1/shares/share-z "}},
      {.name = "declined",
       .args = {"share-delete", "share-a"},
       .seed = two,
       .input = "n\n",
       .out = "This will delete file share share-a and cannot be undone. Continue [y/N] ?> n\nAborted.\n"},
      {.name = "no output format to choose",
       .args = {"share-delete", "share-a", "--json"},
       .seed = two,
       .out = "Incorrect Usage: flag provided but not defined: -json\n\n",
       .status = 2,
       .help = "share-delete"},
  });
}

}  // namespace
}  // namespace qv::e2e::share_cases

namespace qv::e2e::share_cases {
namespace {

// The required options lead the syntax line; --targets shows its two forms.
TEST_F(ShareE2E, CreateHelp) {
  // Only the syntax line and two option lines are searched for, so the rest of the help text may
  // change without failing this test.
  RunResult r = home_.Qv({"share-create", "--help"});
  EXPECT_NE(r.out.find("\t\tcorvanecloud qv share-create --zone ZONE_NAME --profile PROFILE --size SIZE [--name NAME] "
                       "[--targets TARGETS_JSON | @TARGETS_JSON_FILE] [--resource-group-id RESOURCE_GROUP_ID | "
                       "--resource-group-name RESOURCE_GROUP_NAME] [--output JSON] [-q, --quiet]\n"),
            std::string::npos)
      << r.out;
  // Option lines are four spaces, the flag with "value", a tab, then the description.
  EXPECT_NE(r.out.find("    --zone value\tName of the zone\n"), std::string::npos) << r.out;
  // This option line spells out both accepted forms of --targets, inline JSON or @file.
  EXPECT_NE(r.out.find("    --targets value\tTARGETS_JSON|@TARGETS_JSON_FILE, file share targets in JSON or JSON "
                       "file\n"),
            std::string::npos)
      << r.out;
}

}  // namespace
}  // namespace qv::e2e::share_cases
