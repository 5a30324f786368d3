// The snapshot commands (snapshots, snapshot, snapshot-create, snapshot-update,
// snapshot-delete, snapshot-delete-from-source) in the real binary against the fake:
// one table of cases per command.
#include "commands/volumes/volume_fixture.hpp"

namespace qv::e2e::snapshot_cases {
namespace {

using Json = nlohmann::json;

// Header line for the listing in the targeted group. The all-groups case prints its own variant
// instead.
const std::string kListing =
    "Listing snapshots for generation 2 compute in resource group Default and region us-south" + kWho;
// Column header for lists whose cells are no wider than "stable" and five-letter names. A list
// that contains "pending" widens the Status column, so that case spells its own header.
const std::string kTitles =
    "ID       Name    Status   Progress   Source Volume   Bootable   Resource group   Created   \n";

// Covers sorting, the all-groups and --volume filters, an empty list, conflicting group options,
// and an API error.
TEST_F(VolumeE2E, ListSnapshots) {
  // snap-b is bootable, snap-n has no name, snap-a is pending at 40 percent, and snap-o is in
  // rg-other. The rest keep AddSnapshot's values.
  auto four = [this] {
    AddSnapshot("snap-b", "beta", "vol-a", "rg-e2e", {{"bootable", true}});
    AddSnapshot("snap-n", "", "vol-b");
    AddSnapshot("snap-a", "alpha", "vol-b", "rg-e2e", {{"progress", 40}, {"lifecycle_state", "pending"}});
    AddSnapshot("snap-o", "other", "vol-a", "rg-other");
  };
  // Unlike shares, snapshots are sorted by name with the unnamed one last: snap-a, snap-b, snap-n.
  // Under --all-resource-groups, rg-other is shown by its name, Other. --volume keeps only
  // snapshots of vol-a. An empty list prints the header and then the message.
  RunCases({
      {.name = "the targeted group, by name, the unnamed last",
       .args = {"snapshots"},
       .seed = four,
       .out = kListing +
              "ID       Name    Status    Progress   Source Volume   Bootable   Resource group   Created   \n"
              "snap-a   alpha   pending   40         vol-b           false      Default          "
              "2024-01-02T03:04:05+00:00   \n"
              "snap-b   beta    stable    100        vol-a           true       Default          "
              "2024-01-02T03:04:05+00:00   \n"
              "snap-n   -       stable    100        vol-b           false      Default          "
              "2024-01-02T03:04:05+00:00   \n"},
      {.name = "all groups, of one source volume",
       .args = {"snapshots", "--all-resource-groups", "--volume", "vol-a"},
       .seed = four,
       .out = "Listing snapshots for generation 2 compute in all resource groups and region us-south" + kWho + kTitles +
              "snap-b   beta    stable   100        vol-a           true       Default          "
              "2024-01-02T03:04:05+00:00   \n"
              "snap-o   other   stable   100        vol-a           false      Other            "
              "2024-01-02T03:04:05+00:00   \n"},
      {.name = "none", .args = {"snapshots"}, .out = kListing + "No snapshots were found.\n"},
      {.name = "none as JSON", .args = {"snapshots", "--json"}, .out = "[]"},
      {.name = "two group options",
       .args = {"snapshots", "--resource-group-id", "rg-e2e", "--resource-group-name", "Default"},
       .err = "FAILED\nIncorrect Usage: Options '--resource-group-id', '--resource-group-name' are exclusive.\n\n",
       .status = 2,
       .help = "snapshots"},
      {.name = "API error",
       .args = {"snapshots"},
       .seed =
           [this] { server_.Script("GET", "/v1/snapshots", fake::RegionalApi::Error(500, "internal_error", "down")); },
       .out = kListing,
       .err = "FAILED\nFailed to list snapshots.\n\n" + APIFailure(500, "internal_error", "down"),
       .status = 1},
  });
}

// Every page is read with the source volume, and a failed later page shows nothing.
TEST_F(VolumeE2E, ListSnapshotPages) {
  // Builds a seed for a paged listing. The scripted first reply holds snap-p and a next link
  // carrying the volume filter and start=snap-a.
  auto two_pages = [this](bool fail) {
    return [this, fail] {
      AddSnapshot("snap-a", "alpha", "vol-a");
      server_.Script("GET", "/v1/snapshots",
                     fake::Reply::Json(
                         200, Json{{"snapshots",
                                    {{{"id", "snap-p"},
                                      {"name", "paged"},
                                      {"lifecycle_state", "stable"},
                                      {"resource_group", {{"id", "rg-e2e"}}}}}},
                                   {"next", {{"href", Base() + "/v1/snapshots?source_volume.id=vol-a&start=snap-a"}}}}
                                  .dump()));
      // Queued after the first reply, so it answers the second page request. Without it, the fake
      // serves that page from its own store, which holds snap-a.
      if (fail) server_.Script("GET", "/v1/snapshots", fake::RegionalApi::Error(500, "internal_error", "down"));
    };
  };
  // When the second page fails, no rows print, only the header and the failure. When it succeeds,
  // the rows are merged and sorted by name. snap-p's missing progress, source and creation time
  // print "-".
  RunCases({
      {.name = "the second page fails",
       .args = {"snapshots", "--volume", "vol-a"},
       .seed = two_pages(true),
       .out = kListing,
       .err = "FAILED\nFailed to list snapshots.\n\n" + APIFailure(500, "internal_error", "down"),
       .status = 1},
      {.name = "the second page joins the first",
       .args = {"snapshots", "--volume", "vol-a", "-q"},
       .seed = two_pages(false),
       .out = kTitles + "snap-a   alpha   stable   100        vol-a           false      Default          "
                        "2024-01-02T03:04:05+00:00   \n"
                        "snap-p   paged   stable   -          -               false      Default          -   \n"},
  });
  // Two requests are seen here, matching the pages of one case.
  auto pages = server_.RequestsTo("GET", "/v1/snapshots");
  ASSERT_EQ(pages.size(), 2u);
  // Every request carries the volume filter, and the second takes the start token from the next
  // link.
  for (const auto& page : pages) EXPECT_EQ(page.QueryParam("source_volume.id"), "vol-a");
  EXPECT_EQ(pages[1].QueryParam("start"), "snap-a");

  // Without --volume the filter is not sent at all.
  server_.ClearRequests();
  // A listing without --volume, to check below that no request sends the filter.
  ASSERT_EQ(home_.Qv({"snapshots"}).status, 0);
  for (const auto& page : server_.RequestsTo("GET", "/v1/snapshots"))
    EXPECT_EQ(page.query.find("source_volume"), std::string::npos);
}

// JSON output follows the same order as the table: by name, unnamed last. The group name Default
// is expected in each entry.
TEST_F(VolumeE2E, ListSnapshotsAsJSON) {
  AddSnapshot("snap-b", "beta");
  AddSnapshot("snap-n", "");
  AddSnapshot("snap-a", "alpha");
  RunResult r = home_.Qv({"snapshots", "--output", "JSON"});
  ASSERT_EQ(r.status, 0) << r.err;
  Json list = Json::parse(r.out);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0]["id"], "snap-a");
  EXPECT_EQ(list[1]["id"], "snap-b");
  EXPECT_EQ(list[2]["id"], "snap-n");
  EXPECT_EQ(list[0]["resource_group"]["name"], "Default");
}

// One space wider than the share spacer, matching the wider snapshot labels.
const std::string kBlank = "                      \n";

// The view of a snapshot AddSnapshot seeds, with `extra` rows before Minimum Capacity.
std::string SnapshotView(const std::string& id, const std::string& name, const std::string& encryption,
                         const std::string& key = "-") {
  // `encryption` is the whole Encryption row, so callers pass "" to drop it. The Encryption key
  // row always prints, defaulting to "-". The Resource group row shows the group ID, rg-e2e, where
  // the list shows its name.
  return kBlank + "ID                 " + id + "   \nName               " + name +
         "   \nCRN                crn:v1:fake:public:is::a/fake::" + id +
         "   \n"
         "Status             stable   \n"
         "Source Volume      ID      Name      \n"
         "                   vol-a   vol-a-name      \n" +
         kBlank +
         "Progress           100   \n"
         "Bootable           false   \n"
         "Deletable          true   \n" +
         encryption + "Encryption key     " + key +
         "   \n"
         "Minimum Capacity   100   \n"
         "Size               10   \n"
         "Resource group     rg-e2e   \n"
         "Created            2024-01-02T03:04:05+00:00   \n";
}
// Encryption row for snapshots that keep the fake's default encryption.
const std::string kEncrypted = "Encryption         provider_managed   \n";

// Covers lookup by ID and by name, removed fields, an unknown ID, and a missing argument.
TEST_F(VolumeE2E, GetSnapshot) {
  // The image and operating system tables come between Size and Resource group. Missing or empty
  // operating system fields print "-", as does the empty group. The empty state leaves Status
  // blank.
  RunCases({
      {.name = "by ID",
       .args = {"snapshot", "snap-a"},
       .seed = [this] { AddSnapshot("snap-a", "alpha"); },
       .out = "Getting snapshot snap-a" + kWho + SnapshotView("snap-a", "alpha", kEncrypted)},
      {.name = "by name; without encryption no Encryption row, always the key's",
       .args = {"snapshot", "-n", "alpha", "-q"},
       .seed =
           [this] {
             AddSnapshot("snap-a", "alpha");
             // Removing the field from the stored snapshot shows the Encryption row vanishes while
             // the key row stays.
             api_.Update("/v1/snapshots", "snap-a", [](Json& s) { s.erase("encryption"); });
           },
       .out = SnapshotView("snap-a", "alpha", "")},
      {.name = "with image and operating system, without a source volume or a state",
       .args = {"snapshot", "snap-i", "-q"},
       .seed =
           [this] {
             AddSnapshot("snap-i", "imaged", "vol-a", "",
                         {{"source_image", {{"id", "img-1"}, {"name", "debian"}}},
                          {"operating_system", {{"name", "debian-12-amd64"}, {"vendor", "Debian"}, {"family", ""}}},
                          {"encryption_key", {{"crn", "crn:key:1"}}},
                          {"lifecycle_state", ""}});
             // With the source volume erased, both cells of its table print "-".
             api_.Update("/v1/snapshots", "snap-i", [](Json& s) { s.erase("source_volume"); });
           },
       .out = kBlank +
              "ID                 snap-i   \n"
              "Name               imaged   \n"
              "CRN                crn:v1:fake:public:is::a/fake::snap-i   \n"
              "Status                \n"
              "Source Volume      ID   Name      \n"
              "                   -    -      \n" +
              kBlank +
              "Progress           100   \n"
              "Bootable           false   \n"
              "Deletable          true   \n"
              "Encryption         provider_managed   \n"
              "Encryption key     crn:key:1   \n"
              "Minimum Capacity   100   \n"
              "Size               10   \n"
              "Source Image       ID      Name      \n"
              "                   img-1   debian      \n" +
              kBlank +
              "Operating System   Name              Vendor   Version   Family   Architecture   Display Name      \n"
              "                   debian-12-amd64   Debian   -         -        -              -      \n" +
              kBlank +
              "Resource group     -   \n"
              "Created            2024-01-02T03:04:05+00:00   \n"},
      {.name = "unknown ID",
       .args = {"snapshot", "snap-z"},
       .out = "Getting snapshot snap-z" + kWho,
       .err = "FAILED\nFailed to show snapshot.\n\n" + APIFailure(404, "not_found", "Resource snap-z not found"),
       .status = 1},
      {.name = "none named",
       .args = {"snapshot"},
       .err = "FAILED\nIncorrect Usage: Missing required parameters. Please check help.\n\n",
       .status = 2,
       .help = "snapshot"},
  });
}

// Covers creating a snapshot with and without a name, a missing volume, an unknown group name, and
// an unknown volume.
TEST_F(VolumeE2E, CreateSnapshot) {
  // The volume is named data-a, so the created snapshot's source shows that name rather than
  // vol-a-name.
  auto volume = [this] { AddVolume("vol-a", "data-a"); };
  // The created record has no progress field, so the view prints "-". An unnamed snapshot is sent
  // without a name and comes back as snapshot-r2-fake. The group name Other resolves to rg-other
  // before the POST. An unknown group name fails with status 1 and sends nothing. An unknown
  // volume is still POSTed and fails with 400.
  RunCases({
      {.name = "named, in the targeted group",
       .args = {"snapshot-create", "--volume", "vol-a", "--name", "s1", "--output", "JSON"},
       .seed = volume,
       .out = R"({
    "created_at": "2024-01-02T03:04:05.000Z",
    "crn": "crn:v1:fake:public:is::a/fake::r1-fake",
    "deletable": true,
    "encryption": "provider_managed",
    "href": ")" +
              Base() + R"(/v1/snapshots/r1-fake",
    "id": "r1-fake",
    "lifecycle_state": "stable",
    "minimum_capacity": 100,
    "name": "s1",
    "resource_group": {
        "href": ")" +
              Base() + R"(/v2/resource_groups/rg-e2e",
        "id": "rg-e2e"
    },
    "resource_type": "snapshot",
    "size": 100,
    "source_volume": {
        "crn": "crn:v1:fake:public:is::a/fake::vol-a",
        "href": ")" +
              Base() + R"(/v1/volumes/vol-a",
        "id": "vol-a",
        "name": "data-a"
    }
})",
       .writes =
           {R"(POST /v1/snapshots {"name":"s1","resource_group":{"id":"rg-e2e"},"source_volume":{"id":"vol-a"}})"}},
      {.name = "without a name: none sent, an empty name in the line",
       .args = {"snapshotc", "--volume", "vol-a", "--resource-group-name", "Other"},
       .seed = volume,
       .out = "Creating snapshot  in resource group Other" + kWho + kBlank +
              "ID                 r2-fake   \n"
              "Name               snapshot-r2-fake   \n"
              "CRN                crn:v1:fake:public:is::a/fake::r2-fake   \n"
              "Status             stable   \n"
              "Source Volume      ID      Name      \n"
              "                   vol-a   data-a      \n" +
              kBlank +
              "Progress           -   \n"
              "Bootable           false   \n"
              "Deletable          true   \n"
              "Encryption         provider_managed   \n"
              "Encryption key     -   \n"
              "Minimum Capacity   100   \n"
              "Size               100   \n"
              "Resource group     rg-other   \n"
              "Created            2024-01-02T03:04:05+00:00   \n",
       .writes = {R"(POST /v1/snapshots {"resource_group":{"id":"rg-other"},"source_volume":{"id":"vol-a"}})"}},
      {.name = "without a volume",
       .args = {"snapshot-create", "--name", "s1"},
       .err = "FAILED\nIncorrect Usage: option for --volume is required.\n\n",
       .status = 2,
       .help = "snapshot-create"},
      {.name = "a group name no group has: a failure, not a usage error",
       .args = {"snapshot-create", "--volume", "vol-a", "--resource-group-name", "Nope"},
       .err = "FAILED\nNo resource group found\n\n",
       .status = 1},
      {.name = "a volume the API does not know",
       .args = {"snapshot-create", "--volume", "vol-z", "--name", "s1"},
       .out = "Creating snapshot s1 in resource group Default" + kWho,
       .err = "FAILED\nFailed to create snapshot.\n\n" +
              APIFailure(400, "volume_not_found", "Source volume vol-z not found"),
       .status = 1,
       .writes =
           {R"(POST /v1/snapshots {"name":"s1","resource_group":{"id":"rg-e2e"},"source_volume":{"id":"vol-z"}})"}},
  });
}

// Covers renaming by ID and by name, an empty update, a missing option, and an unknown ID.
TEST_F(VolumeE2E, UpdateSnapshot) {
  auto one = [this] { AddSnapshot("snap-a", "alpha"); };
  // --output alone counts as an option, so an empty PATCH body "{}" is sent. With no option at all
  // the command stops with a usage error and sends nothing.
  RunCases({
      {.name = "renamed",
       .args = {"snapshot-update", "snap-a", "--name", "renamed"},
       .seed = one,
       .out = "Updating snapshot snap-a" + kWho + SnapshotView("snap-a", "renamed", kEncrypted),
       .writes = {R"(PATCH /v1/snapshots/snap-a {"name":"renamed"})"}},
      {.name = "by name",
       .args = {"snapshotu", "-n", "alpha", "--name", "renamed", "-q"},
       .seed = one,
       .out = SnapshotView("snap-a", "renamed", kEncrypted),
       .writes = {R"(PATCH /v1/snapshots/snap-a {"name":"renamed"})"}},
      {.name = "only the output option: an empty update",
       .args = {"snapshot-update", "snap-a", "--output", "JSON"},
       .seed = one,
       .out = R"({
    "created_at": "2024-01-02T03:04:05.000Z",
    "crn": "crn:v1:fake:public:is::a/fake::snap-a",
    "deletable": true,
    "encryption": "provider_managed",
    "href": ")" +
              Base() + R"(/v1/snapshots/snap-a",
    "id": "snap-a",
    "lifecycle_state": "stable",
    "minimum_capacity": 100,
    "name": "alpha",
    "progress": 100,
    "resource_group": {
        "href": ")" +
              Base() + R"(/v2/resource_groups/rg-e2e",
        "id": "rg-e2e"
    },
    "resource_type": "snapshot",
    "size": 10,
    "source_volume": {
        "crn": null,
        "id": "vol-a",
        "name": "vol-a-name"
    }
})",
       .writes = {"PATCH /v1/snapshots/snap-a {}"}},
      {.name = "no option at all",
       .args = {"snapshot-update", "snap-a"},
       .seed = one,
       .err = "FAILED\nIncorrect Usage: Please pass at least one of the flags.\n\n",
       .status = 2,
       .help = "snapshot-update"},
      {.name = "unknown ID",
       .args = {"snapshot-update", "snap-z", "--name", "x"},
       .out = "Updating snapshot snap-z" + kWho,
       .err = "FAILED\nFailed to update snapshot.\n\n" + APIFailure(404, "not_found", "Resource snap-z not found"),
       .status = 1,
       .writes = {R"(PATCH /v1/snapshots/snap-z {"name":"x"})"}},
  });
}

// Covers the confirmation prompt, forced deletion by name, a declined prompt, and a snapshot that
// cannot be deleted.
TEST_F(VolumeE2E, DeleteSnapshots) {
  auto three = [this] {
    AddSnapshot("snap-a", "alpha");
    AddSnapshot("snap-b", "beta");
    // snap-k is marked not deletable, so the fake refuses its DELETE with 409.
    AddSnapshot("snap-k", "kept", "vol-a", "rg-e2e", {{"deletable", false}});
  };
  // The trailing space stands for the empty request body.
  const std::string del_a = "DELETE /v1/snapshots/snap-a ", del_b = "DELETE /v1/snapshots/snap-b ";
  // The refused snap-k does not stop snap-a from being deleted and reported OK. Its failure goes
  // to stderr with status 1.
  RunCases({
      {.name = "two asked once",
       .args = {"snapshot-delete", "snap-a", "snap-b"},
       .seed = three,
       .input = "y\n",
       .out = "This will delete snapshot snap-a, snap-b and cannot be undone. Continue [y/N] ?> y\n"
              "Deleting snapshot snap-a, snap-b" +
              kWho + "OK\nSnapshots snap-a, snap-b are deleted.\n",
       .writes = {del_a, del_b}},
      {.name = "by name, forced",
       .args = {"snapshotd", "-n", "beta", "-f"},
       .seed = three,
       .out = "Deleting snapshot snap-b" + kWho + "OK\nSnapshot snap-b is deleted.\n",
       .writes = {del_b}},
      {.name = "declined",
       .args = {"snapshot-delete", "snap-a"},
       .seed = three,
       .input = "n\n",
       .out = "This will delete snapshot snap-a and cannot be undone. Continue [y/N] ?> n\nAborted.\n"},
      {.name = "one not deletable",
       .args = {"snapshot-delete", "snap-a", "snap-k", "-f"},
       .seed = three,
       .out = "Deleting snapshot snap-a, snap-k" + kWho + "OK\nSnapshot snap-a is deleted.\n",
       .err = "FAILED\nFailed to delete snapshot snap-k.\n\n" +
              APIFailure(409, "snapshot_not_deletable", "The snapshot cannot be deleted now"),
       .status = 1,
       .writes = {del_a, "DELETE /v1/snapshots/snap-k "}},
  });
}

// Covers deleting every snapshot of one or more source volumes, with the volume filter sent in the
// query.
TEST_F(VolumeE2E, DeleteSnapshotsFromSource) {
  // Two snapshots of vol-a, one each of vol-b and vol-c, so deleting vol-a and vol-b should leave
  // snap-c1 alone.
  auto four = [this] {
    AddSnapshot("snap-a1", "a1", "vol-a");
    AddSnapshot("snap-a2", "a2", "vol-a");
    AddSnapshot("snap-b1", "b1", "vol-b");
    AddSnapshot("snap-c1", "c1", "vol-c");
  };
  // A delete by source goes to the collection path, with the volume in the query, so each recorded
  // write looks the same.
  const std::string collection = "DELETE /v1/snapshots ";
  // The messages name volume IDs in snapshot wording. Each volume gets one call. snapshotsd and
  // snapshots-delete are aliases. A blank positional ID fails the whole run even beside a valid
  // vol-a, and so does an empty --volume.
  RunCases({
      {.name = "two volumes, asked once, one call each",
       .args = {"snapshot-delete-from-source", "vol-a", "vol-b"},
       .seed = four,
       .input = "y\n",
       .out = "This will delete snapshot vol-a, vol-b and cannot be undone. Continue [y/N] ?> y\n"
              "Deleting snapshot vol-a, vol-b" +
              kWho + "OK\nSnapshots vol-a, vol-b are deleted.\n",
       .writes = {collection, collection}},
      {.name = "by the repeatable option, forced",
       .args = {"snapshotsd", "--volume", "vol-c", "-f"},
       .seed = four,
       .out = "Deleting snapshot vol-c" + kWho + "OK\nSnapshot vol-c is deleted.\n",
       .writes = {collection}},
      {.name = "JSON asks nothing",
       .args = {"snapshots-delete", "vol-c", "--json"},
       .seed = four,
       .out = "[\n    {\n        \"id\": \"vol-c\",\n        \"result\": true,\n        \"Error\": null\n    }\n]",
       .writes = {collection}},
      {.name = "declined",
       .args = {"snapshot-delete-from-source", "vol-a"},
       .seed = four,
       .input = "n\n",
       .out = "This will delete snapshot vol-a and cannot be undone. Continue [y/N] ?> n\nAborted.\n"},
      {.name = "no volume",
       .args = {"snapshot-delete-from-source", "-f"},
       .err = "FAILED\nIncorrect Usage: Missing required parameters. Please check help.\n\n",
       .status = 2,
       .help = "snapshot-delete-from-source"},
      {.name = "a blank volume ID: nothing sent",
       .args = {"snapshot-delete-from-source", "vol-a", " ", "-f"},
       .seed = four,
       .err = "FAILED\nIncorrect Usage: VOLUME is required.\n\n",
       .status = 2,
       .help = "snapshot-delete-from-source"},
      {.name = "an empty --volume: nothing sent",
       .args = {"snapshot-delete-from-source", "--volume", "", "-f"},
       .seed = four,
       .err = "FAILED\nIncorrect Usage: VOLUME is required.\n\n",
       .status = 2,
       .help = "snapshot-delete-from-source"},
  });
  // The last run sent nothing; the first deleted the snapshots of both volumes only.
  RunResult r = home_.Qv({"snapshot-delete-from-source", "vol-a", "vol-b", "-f"});
  // Status 0 means both deletes by source succeeded.
  ASSERT_EQ(r.status, 0);
  std::set<std::string> sources;
  // A set merges repeated filters, so only the distinct source volumes sent are compared.
  for (const auto& q : server_.RequestsTo("DELETE", "/v1/snapshots")) sources.insert(q.QueryParam("source_volume.id"));
  EXPECT_EQ(sources, (std::set<std::string>{"vol-a", "vol-b"}));
  std::vector<std::string> left;
  // The store itself is read back, and only snap-c1 of vol-c should remain.
  for (const auto& s : api_.Items("/v1/snapshots")) left.push_back(s["id"]);
  EXPECT_EQ(left, (std::vector<std::string>{"snap-c1"}));
}

// The group is hidden without SNAPSHOT (on by default); its commands still run.
TEST_F(VolumeE2E, SnapshotGroupHiddenWithoutTheSwitch) {
  // The switch's default leaves the snapshots group listed.
  EXPECT_NE(home_.Qv({"help"}).out.find("    snapshots\t List all snapshots\n"), std::string::npos);
  home_.SetEnv("CORVANECLOUD_QV_FEATURE_SNAPSHOT", "false");
  std::string help = home_.Qv({"help"}).out;
  // Not even a substring "snapshot" remains in the help, while the volumes group is still listed.
  EXPECT_EQ(help.find("snapshot"), std::string::npos);
  EXPECT_NE(help.find("volumes, vols"), std::string::npos);
  // The command still runs while hidden and prints the empty-list message, without the header
  // under -q.
  RunResult r = home_.Qv({"snapshots", "-q"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "No snapshots were found.\n");
}

}  // namespace
}  // namespace qv::e2e::snapshot_cases
