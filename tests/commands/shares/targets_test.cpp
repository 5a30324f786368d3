// The file share target commands (share-targets, share-target, share-target-create,
// share-target-update, share-target-delete) in the real binary against the fake: one
// table of cases per command.
#include "commands/shares/share_fixture.hpp"

// Its own namespace: the cases of all families share one unity build.
namespace qv::e2e::share_target_cases {
namespace {

// Same role as the share listing header, but the wording uses "share target" in the singular.
const std::string kListing =
    "Listing share target for generation 2 compute in resource group Default and region us-south" + kWho;
// Same spacer as the shares file. Each file keeps its own copy inside its own namespace.
const std::string kBlank = "                     \n";

// The view of a target seeded by AddTarget in share-a, with VPC vpc-1.
std::string TargetView(const std::string& id, const std::string& name) {
  // The VPC nested table always names vpc-1 / vpc-1-name. The mount path is built from share-a and
  // the target ID on a fixed address, so the view fits only targets seeded in share-a with VPC
  // vpc-1.
  return kBlank + "ID                " + id + "   \nName              " + name +
         "   \nVPC               ID      Name      \n                  vpc-1   vpc-1-name      \n" + kBlank +
         "Lifecycle State   stable   \nMount path        10.240.0.4:/share-a/" + id +
         "   \nCreated           2024-01-02T03:04:05+00:00   \n";
}

// Covers the target list in received order, an empty share looked up by name or --id, and an
// unknown share.
TEST_F(ShareE2E, ListTargets) {
  auto seeded = [this] {
    AddShare("share-a", "data");
    AddTarget("share-a", "target-1", "mount-a", "vpc-1");
    // A null VPC prints "-" in the VPC column. The empty lifecycle state leaves its cell blank, as
    // in the share list.
    AddTarget("share-a", "target-2", "", "vpc-2", {{"vpc", nullptr}, {"lifecycle_state", ""}});
    AddShare("share-e", "empty");
  };
  // With -q, an empty share prints only "No share targets found". With --json it prints "[]". An
  // unknown share still prints the listing header before the failure.
  RunCases({
      {.name = "in the order received",
       .args = {"share-targets", "share-a"},
       .seed = seeded,
       .out = kListing + "ID         Name      VPC          Lifecycle State   \n"
                         "target-1   mount-a   vpc-1-name   stable   \n"
                         "target-2   -         -               \n"},
      {.name = "the share by name",
       .args = {"shrts", "-n", "empty", "-q"},
       .seed = seeded,
       .out = "No share targets found\n"},
      {.name = "none as JSON", .args = {"share-targets", "--id", "share-e", "--json"}, .seed = seeded, .out = "[]"},
      {.name = "unknown share",
       .args = {"share-targets", "share-z"},
       .out = kListing,
       .err = "FAILED\nFailed to list share targets.\n\n" + APIFailure(404, "not_found", "Share share-z not found"),
       .status = 1},
  });
}

// Covers lookup by IDs and by names, a target with a subnet and no VPC, the raw JSON record, and
// the failure paths.
TEST_F(ShareE2E, GetTarget) {
  auto seeded = [this] {
    AddShare("share-a", "data");
    AddTarget("share-a", "target-1", "mount-a", "vpc-1");
    // target-2 drops its VPC and gains a subnet, so its view shows a Subnet table in place of the
    // VPC table.
    AddTarget("share-a", "target-2", "mount-b", "vpc-1",
              {{"vpc", nullptr}, {"subnet", {{"id", "sub-1"}, {"name", "storage"}}}});
    AddShare("share-b", "other");
    // A second share holds target-3, "mount-c", so a name lookup can be checked against the wrong
    // share.
    AddTarget("share-b", "target-3", "mount-c", "vpc-1");
  };
  // The ID lookup and the name lookup both resolve to target-1 in share-a, so both print this same
  // progress line.
  const std::string getting = "Getting target ID target-1 for share ID share-a" + kWho;
  // The name lookup searches only inside the given share. "mount-a" exists in share-a, so asking
  // share-b for it fails with status 1. In JSON the vpc object keeps its null fields (crn,
  // deleted.more_info, href). Leaving out the target argument is a usage error with help.
  RunCases({
      {.name = "by IDs",
       .args = {"share-target", "share-a", "target-1"},
       .seed = seeded,
       .out = getting + TargetView("target-1", "mount-a")},
      {.name = "by names: the target inside the named share",
       .args = {"shrt", "--share-name", "data", "-n", "mount-a"},
       .seed = seeded,
       .out = getting + TargetView("target-1", "mount-a")},
      {.name = "a subnet and no VPC",
       .args = {"share-target", "--share-id", "share-a", "--id", "target-2", "-q"},
       .seed = seeded,
       .out = kBlank +
              "ID                target-2   \nName              mount-b   \n"
              "Subnet            ID      Name      \n                  sub-1   storage      \n" +
              kBlank +
              "Lifecycle State   stable   \nMount path        10.240.0.4:/share-a/target-2   \n"
              "Created           2024-01-02T03:04:05+00:00   \n"},
      {.name = "a target name of another share",
       .args = {"share-target", "--share-id", "share-b", "-n", "mount-a"},
       .seed = seeded,
       .err = "FAILED\nCan not find the resource with name: mount-a\n\n",
       .status = 1},
      {.name = "JSON", .args = {"share-target", "share-b", "target-3", "--json"}, .seed = seeded, .out = R"({
    "created_at": "2024-01-02T03:04:05.000Z",
    "href": ")" + Base() + R"(/v1/shares/share-b/targets/target-3",
    "id": "target-3",
    "lifecycle_state": "stable",
    "mount_path": "10.240.0.4:/share-b/target-3",
    "name": "mount-c",
    "resource_type": "share_target",
    "vpc": {
        "crn": null,
        "deleted": {
            "more_info": null
        },
        "href": null,
        "id": "vpc-1",
        "name": "vpc-1-name"
    }
})"},
      {.name = "unknown target",
       .args = {"share-target", "share-a", "target-z"},
       .seed = seeded,
       .out = "Getting target ID target-z for share ID share-a" + kWho,
       .err = "FAILED\nFailed to show share target.\n\n" + APIFailure(404, "not_found", "Resource target-z not found"),
       .status = 1},
      {.name = "the target missing",
       .args = {"share-target", "share-a"},
       .err = "FAILED\nIncorrect Usage: Missing required parameters. Please check help.\n\n",
       .status = 2,
       .help = "share-target"},
  });
}

// Covers creating a target by VPC or by the hidden --subnet option, the checks on those two
// options, and a VPC conflict.
TEST_F(ShareE2E, CreateTarget) {
  auto seeded = [this] {
    AddShare("share-a", "data");
    // sub-1 is seeded inside vpc-1, and the subnet-only case still expects the vpc-1 table in its
    // view.
    AddSubnet("sub-1", "storage", "vpc-1");
  };
  auto sent = [](const std::string& body) { return "POST /v1/shares/share-a/targets " + body; };
  // `subnet` is inserted whole after the VPC table. It is empty when the target was made by VPC.
  auto made = [](const std::string& id, const std::string& name, const std::string& subnet) {
    return kBlank + "ID                " + id + "   \nName              " + name +
           "   \nVPC               ID      Name      \n                  vpc-1   vpc-1-name      \n" + kBlank + subnet +
           "Lifecycle State   stable   \nMount path        10.240.0.4:/share-a/" + id +
           "   \nCreated           2024-01-02T03:04:05+00:00   \n";
  };
  // Error when neither option has a value. It names only --vpc, even though --subnet would also
  // do.
  const std::string vpc_required = "FAILED\nIncorrect Usage: option for --vpc is required.\n\n";
  // Error when both options are passed, even if the subnet value is empty.
  const std::string both = "FAILED\nIncorrect Usage: Options --vpc can not be set along with options --subnet.\n\n";
  // The progress line echoes the --vpc value, so a subnet-only create prints "Mounting target "
  // with nothing after it. An unnamed target comes back named targets-r2-fake. Two empty values
  // give the required-option error, while vpc-1 plus an empty --subnet gives the conflict error.
  RunCases({
      {.name = "in a VPC, named",
       .args = {"share-target-create", "share-a", "--vpc", "vpc-1", "--name", "mount-a"},
       .seed = seeded,
       .out = "Mounting target vpc-1" + kWho + made("r1-fake", "mount-a", ""),
       .writes = {sent(R"({"name":"mount-a","vpc":{"id":"vpc-1"}})")}},
      {.name = "by the hidden subnet option alone: an empty ID in the line",
       .args = {"shrtc", "--share-name", "data", "--subnet", "sub-1"},
       .seed = seeded,
       .out = "Mounting target " + kWho +
              made("r2-fake", "targets-r2-fake",
                   "Subnet            ID      Name      \n                  sub-1   storage      \n" + kBlank),
       .writes = {sent(R"({"subnet":{"id":"sub-1"}})")}},
      {.name = "neither: the error names only --vpc",
       .args = {"share-target-create", "share-a"},
       .seed = seeded,
       .err = vpc_required,
       .status = 2,
       .help = "share-target-create"},
      {.name = "both empty",
       .args = {"share-target-create", "share-a", "--vpc", "", "--subnet", ""},
       .seed = seeded,
       .err = vpc_required,
       .status = 2,
       .help = "share-target-create"},
      {.name = "both, one empty",
       .args = {"share-target-create", "share-a", "--vpc", "vpc-1", "--subnet", ""},
       .seed = seeded,
       .err = both,
       .status = 2,
       .help = "share-target-create"},
      {.name = "a second target in one VPC",
       .args = {"share-target-create", "share-a", "--vpc", "vpc-1", "--json"},
       .seed =
           [this, seeded] {
             // The shared seed runs first, then the existing target in vpc-1 makes the fake answer
             // the second create with 409.
             seeded();
             AddTarget("share-a", "target-1", "mount-a", "vpc-1");
           },
       // JSON output: the failure lines without their FAILED mark.
       .err = "Failed to mount a target.\nResponse HTTP Status Code: 409\nError code: share_target_vpc_conflict\n"
              "Error message: The share has a target in VPC vpc-1\nTrace ID: fake-trace\n\n",
       .status = 1,
       .writes = {sent(R"({"vpc":{"id":"vpc-1"}})")}},
  });
}

// Covers renaming a target found by names, an update with no flags, and an API error.
TEST_F(ShareE2E, UpdateTarget) {
  auto seeded = [this] {
    AddShare("share-a", "data");
    AddTarget("share-a", "target-1", "mount-a", "vpc-1");
  };
  // Share and target are both resolved by name before the PATCH, which carries only the new name.
  // An unknown target still sends the PATCH and fails with the fake's 404.
  RunCases({
      {.name = "renamed, both by name",
       .args = {"share-target-update", "--share-name", "data", "-n", "mount-a", "--name", "mount-z"},
       .seed = seeded,
       .out = "Updating file share target target-1" + kWho + TargetView("target-1", "mount-z"),
       .writes = {R"(PATCH /v1/shares/share-a/targets/target-1 {"name":"mount-z"})"}},
      {.name = "no name",
       .args = {"shrtu", "share-a", "target-1"},
       .seed = seeded,
       .err = "FAILED\nIncorrect Usage: Please pass at least one of the flags.\n\n",
       .status = 2,
       .help = "share-target-update"},
      {.name = "API error",
       .args = {"share-target-update", "share-a", "target-z", "--name", "x"},
       .seed = seeded,
       .out = "Updating file share target target-z" + kWho,
       .err = "FAILED\nFailed to update file share target.\n\n" +
              APIFailure(404, "not_found", "targets target-z not found"),
       .status = 1,
       .writes = {R"(PATCH /v1/shares/share-a/targets/target-z {"name":"x"})"}},
  });
}

// Covers deleting several targets of one share, deletion by names, JSON results and a failed
// delete.
TEST_F(ShareE2E, DeleteTarget) {
  auto seeded = [this] {
    AddShare("share-a", "data");
    AddTarget("share-a", "target-1", "mount-a", "vpc-1");
    AddTarget("share-a", "target-2", "mount-b", "vpc-2");
  };
  // With --json nothing is asked, and each ID gets a result entry; the key "Error" is capitalized
  // in that output. A failed delete prints the progress line, then the failure on stderr, with
  // status 1.
  RunCases({
      {.name = "two of one share, asked once",
       .args = {"share-target-delete", "share-a", "target-1", "target-2"},
       .seed = seeded,
       .input = "y\n",
       .out = "This will delete mounted target target-1, target-2 for share ID share-a and cannot be undone. "
              "Continue [y/N] ?> y\nDeleting mounted target target-1, target-2 for share ID share-a" +
              kWho + "OK\nShare targets target-1, target-2 are deleted.\n",
       .writes = {"DELETE /v1/shares/share-a/targets/target-1 ", "DELETE /v1/shares/share-a/targets/target-2 "}},
      {.name = "by names, forced",
       .args = {"shrtd", "--share-name", "data", "-n", "mount-b", "-f"},
       .seed = seeded,
       .out =
           "Deleting mounted target target-2 for share ID share-a" + kWho + "OK\nShare target target-2 is deleted.\n",
       .writes = {"DELETE /v1/shares/share-a/targets/target-2 "}},
      {.name = "JSON: no question, every result",
       .args = {"share-target-delete", "share-a", "target-1", "--json"},
       .seed = seeded,
       .out = R"([
    {
        "id": "target-1",
        "result": true,
        "Error": null
    }
])",
       .writes = {"DELETE /v1/shares/share-a/targets/target-1 "}},
      {.name = "one fails",
       .args = {"share-target-delete", "share-a", "target-z", "-f"},
       .seed = seeded,
       .out = "Deleting mounted target target-z for share ID share-a" + kWho,
       .err = "FAILED\nFailed to delete share target target-z.\n\n" +
              APIFailure(404, "not_found", "targets target-z not found"),
       .status = 1,
       .writes = {"DELETE /v1/shares/share-a/targets/target-z "}},
  });
}

}  // namespace
}  // namespace qv::e2e::share_target_cases

namespace qv::e2e::share_target_cases {
namespace {

// The hidden --subnet is left out of the help, and a flag form of the share shows only
// with CONVERT_ARG_TO_FLAG.
TEST_F(ShareE2E, TargetCreateHelp) {
  // {S} marks where the share argument goes in each of the three example lines.
  const std::string examples =
      "EXAMPLE:\n"
      "\t\tcorvanecloud qv share-target-create {S} --vpc 72251a2e-d6c5-42b4-97b0-b5f8e8d1f479\n"
      "\t\tcorvanecloud qv share-target-create {S} --vpc 72251a2e-d6c5-42b4-97b0-b5f8e8d1f479 --name target-name\n"
      "\t\tcorvanecloud qv share-target-create {S} --vpc 72251a2e-d6c5-42b4-97b0-b5f8e8d1f479 --name target-name "
      "--output JSON\n\t\n";
  // Fills in the examples for one form of the share argument. The second run of the help needs a
  // different form.
  auto with = [&](const std::string& share) {
    std::string out = examples;
    // Each pass finds the first remaining "{S}" and replaces its three characters, until none is
    // left.
    for (size_t at; (at = out.find("{S}")) != std::string::npos;) out.replace(at, 3, share);
    return out;
  };
  // --subnet is absent from this list, though CreateTarget runs with it.
  const std::string options =
      "    --vpc value\tThe VPC to which this share target will allow to mount the file share.\n"
      "    --name value\tThe user-defined name for this file share.\n"
      "    --output value\tSpecify output format, only JSON is supported. One of: JSON.\n"
      "    -q, --quiet\tSuppress verbose output\n\n";
  // The whole help is compared for equality, so any change in spacing or order fails here.
  RunResult r = home_.Qv({"share-target-create", "--help"});
  EXPECT_EQ(r.out,
            "NAME:\n\t\tshare-target-create - [Beta] Create a file share target\n  \nUSAGE:\n"
            "\t\tcorvanecloud qv share-target-create SHARE_ID --vpc VPC [--name NAME] [--output JSON] [-q, --quiet]\n"
            "\t\tSHARE_ID: ID of the file share.\n\n" +
                with("78ff9c4c97d013fb2a95b21dddde7758") + "OPTIONS:\n" + options);
  // With the switch on, the positional SHARE_ID becomes --share-id in three places: the syntax
  // line, each example, and the first option line. The "SHARE_ID:" line under USAGE disappears.
  home_.SetEnv("CORVANECLOUD_QV_FEATURE_CONVERT_ARG_TO_FLAG", "true");
  r = home_.Qv({"share-target-create", "--help"});
  EXPECT_EQ(r.out,
            "NAME:\n\t\tshare-target-create - [Beta] Create a file share target\n  \nUSAGE:\n"
            "\t\tcorvanecloud qv share-target-create --share-id SHARE_ID --vpc VPC [--name NAME] [--output JSON] "
            "[-q, --quiet]\n\n" +
                with("--share-id 78ff9c4c97d013fb2a95b21dddde7758") + "OPTIONS:\n" +
                "    --share-id value\tID of the file share.\n" + options);
}

// The share group shows under the storage commands only with FILESHARE, the backup
// policy group only with BACKUP_POLICY; the commands run either way.
TEST_F(ShareE2E, GroupsShownBySwitch) {
  // Both groups are expected together under "Storage Commands:", with backup-policy directly
  // before share.
  home_.SetEnv("CORVANECLOUD_QV_VERSION", "2.0");
  home_.SetEnv("CORVANECLOUD_QV_FEATURE_BACKUP_POLICY", "true");
  const std::string policy = "    backup-policy\t View and manage backup policies\n";
  const std::string share = "    share\t [Beta] View and manage file shares\n";
  std::string help = home_.Qv({"help"}).out;
  EXPECT_NE(help.find("Storage Commands:\n" + policy + share), std::string::npos) << help;
  // With both switches false, neither group line appears in the help.
  home_.SetEnv("CORVANECLOUD_QV_FEATURE_FILESHARE", "false");
  home_.SetEnv("CORVANECLOUD_QV_FEATURE_BACKUP_POLICY", "false");
  help = home_.Qv({"help"}).out;
  EXPECT_EQ(help.find(policy), std::string::npos) << help;
  EXPECT_EQ(help.find(share), std::string::npos) << help;
  // The "share list" form still runs while the group is hidden, and on an empty fake it prints
  // "[]".
  RunResult r = home_.Qv({"share", "list", "--json"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "[]");
}

}  // namespace
}  // namespace qv::e2e::share_target_cases
