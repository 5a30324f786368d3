// The instance template commands (its, it, itu, itd) in the real binary against the
// fake: one table of cases per command.
#include "commands/instance_groups/ig_fixture.hpp"

namespace qv::e2e::ig_cases {

// This progress line opens every non-quiet listing in the cases below. It names the default group
// "Default" and the region us-south, which is where the fixture points.
const std::string kTemplateListing =
    "Listing instance templates for generation 2 compute in resource group Default and region us-south" + kWho;

TEST_F(InstanceGroupE2E, TemplateList) {
  // Despite the name, this seeds four templates. They are added in the order tpl-2, tpl-1, tpl-3,
  // tpl-4, so the expected tables show that rows follow the API's order, not sorted IDs.
  auto three = [this] {
    AddTemplate("tpl-2", "b-tpl");
    // The group here has an empty name, so the "Resource group" column falls back to the ID
    // rg-e2e.
    AddTemplate("tpl-1", "a-tpl", {{"resource_group", {{"id", "rg-e2e"}, {"name", ""}}}});
    // This template lies in another group, so it appears only in the `--all-resource-groups` case,
    // shown as "Other".
    AddTemplate("tpl-3", "other-tpl", {{"resource_group", {{"id", "rg-other"}, {"name", "Other"}}}});
    // Seeding the record directly skips AddTemplate's defaults. It has no image, VPC, zone or
    // profile, each printed as "-", and its group has an ID but no name.
    api_.Seed("/v1/instance/templates", {{"id", "tpl-4"}, {"name", "bare"}, {"resource_group", {{"id", "rg-e2e"}}}});
  };
  // "none as JSON" prints "[]" with no progress line. An unknown `--resource-group-name` fails
  // with status 1 before any listing. A bad `--output` value is a usage error with status 2.
  RunCases({
      {.name = "the targeted group, in API order, a nameless group by its ID, absent parts as -",
       .args = {"instance-templates"},
       .seed = three,
       .out = kTemplateListing +
              "ID      Name    Image   VPC     Zone         Profile   Resource group   Created   \n"
              "tpl-2   b-tpl   img-1   vpc-1   us-south-1   bx2-2x8   Default          2024-01-02T03:04:05+00:00   \n"
              "tpl-1   a-tpl   img-1   vpc-1   us-south-1   bx2-2x8   rg-e2e           2024-01-02T03:04:05+00:00   \n"
              "tpl-4   bare    -       -       -            -         rg-e2e           2024-01-02T03:04:05+00:00   \n"},
      {.name = "all groups",
       .args = {"its", "--all-resource-groups", "-q"},
       .seed = three,
       .out =
           "ID      Name        Image   VPC     Zone         Profile   Resource group   Created   \n"
           "tpl-2   b-tpl       img-1   vpc-1   us-south-1   bx2-2x8   Default          2024-01-02T03:04:05+00:00   \n"
           "tpl-1   a-tpl       img-1   vpc-1   us-south-1   bx2-2x8   rg-e2e           2024-01-02T03:04:05+00:00   \n"
           "tpl-3   other-tpl   img-1   vpc-1   us-south-1   bx2-2x8   Other            2024-01-02T03:04:05+00:00   \n"
           "tpl-4   bare        -       -       -            -         rg-e2e           2024-01-02T03:04:05+00:00   "
           "\n"},
      {.name = "none", .args = {"its"}, .out = kTemplateListing + "No instance template is found\n"},
      {.name = "none as JSON", .args = {"its", "--output", "JSON"}, .out = "[]"},
      {.name = "API error",
       .args = {"its"},
       .seed =
           [this] {
             // Scripting a 500 on the list path shows that the progress line is printed before the
             // request. The failure is reported as the command's own message followed by the API
             // error.
             server_.Script("GET", "/v1/instance/templates", fake::RegionalApi::Error(500, "internal_error", "down"));
           },
       .out = kTemplateListing,
       .err = "FAILED\nFailed to list instance templates.\n\n" + APIError(500, "internal_error", "down"),
       .status = 1},
      {.name = "no group of that name",
       .args = {"its", "--resource-group-name", "Nope"},
       .err = "FAILED\nNo resource group found\n\n",
       .status = 1},
      {.name = "bad output format", .args = {"its", "--output", "yaml"}, .err = kBadFormat, .status = 2, .help = "its"},
  });
}

TEST_F(InstanceGroupE2E, TemplateListFollowsPages) {
  // This adds 53 templates with IDs tpl-100 to tpl-152, enough that the fake splits the listing
  // over more than one page.
  for (int i = 0; i < 53; i++) AddTemplate("tpl-" + std::to_string(100 + i), "t" + std::to_string(100 + i));
  RunResult r = home_.Qv({"its", "--output", "JSON"});
  ASSERT_EQ(r.status, 0) << r.err;
  auto list = nlohmann::json::parse(r.out);
  // The JSON list must hold all 53 records, in order across pages: the first is tpl-100 and the
  // last, index 52, is tpl-152.
  ASSERT_EQ(list.size(), 53u);
  EXPECT_EQ(list[0]["id"], "tpl-100");
  EXPECT_EQ(list[52]["id"], "tpl-152");
  // At least two GETs show that the command followed the pagination rather than stopping at the
  // first page.
  EXPECT_GE(server_.RequestsTo("GET", "/v1/instance/templates").size(), 2u);
}

TEST_F(InstanceGroupE2E, TemplateGet) {
  // AddTemplate() with no arguments makes tpl-1 named web-tpl, so this gives two templates that
  // share the name web-tpl.
  auto twins = [this] {
    AddTemplate();
    AddTemplate("tpl-2", "web-tpl");
  };
  // With two name matches, a table view prompts with a numbered list and reads the choice from
  // stdin. Here "2" picks tpl-2. JSON output refuses to choose and fails with status 1 instead.
  RunCases({
      {.name = "by ID",
       .args = {"instance-template", "tpl-1"},
       .seed = [this] { AddTemplate(); },
       .out = "Getting instance template tpl-1" + kWho + TemplateView("tpl-1", "web-tpl")},
      {.name = "an empty list of secondary interfaces keeps its row, the heading alone",
       .args = {"it", "tpl-1", "-q"},
       .seed = [this] { AddTemplate("tpl-1", "web-tpl", {{"network_interfaces", nlohmann::json::array()}}); },
       .out = [] {
         // The expected view is the default view with two lines spliced in just before the
         // "Created" row. These are the Network Interfaces heading with no entry rows and a blank
         // spacer.
         std::string view = TemplateView("tpl-1", "web-tpl");
         // `insert` returns a reference to `view`, which is then copied into the lambda's return
         // value.
         return view.insert(view.find("Created"),
                            "Network Interfaces          Name   Subnet ID   Security Groups   Source IP Spoofing      \n"
                            "                               \n");
       }()},
      {.name = "by name, one match",
       .args = {"it", "-n", "web-tpl", "-q"},
       .seed = [this] { AddTemplate(); },
       .out = TemplateView("tpl-1", "web-tpl")},
      {.name = "by name, two matches: the choice lists each once",
       .args = {"it", "-n", "web-tpl", "-q"},
       .seed = twins,
       .input = "2\n",
       .out = "Select an instance template:\n1. web-tpl (tpl-1)\n2. web-tpl (tpl-2)\nEnter a number> 2\n" +
              TemplateView("tpl-2", "web-tpl")},
      {.name = "by name, two matches, JSON",
       .args = {"it", "-n", "web-tpl", "--output", "JSON"},
       .seed = twins,
       .err = "Can not proceed because multiple resources have the same name: web-tpl\n",
       .status = 1},
      {.name = "unknown",
       .args = {"it", "tpl-9"},
       .out = "Getting instance template tpl-9" + kWho,
       .err = "FAILED\nFailed to show instance template.\n\n" + APIError(404, "not_found", "Resource tpl-9 not found"),
       .status = 1},
      {.name = "no name match",
       .args = {"it", "-n", "ghost"},
       .err = "FAILED\nCan not find the resource with name: ghost\n\n",
       .status = 1},
      {.name = "missing", .args = {"it"}, .err = kMissing, .status = 2, .help = "it"},
  });
}

TEST_F(InstanceGroupE2E, TemplateGetJSONIsTheRecord) {
  AddTemplate();
  // `--json` prints the stored record itself rather than the table view.
  RunResult r = home_.Qv({"it", "tpl-1", "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  auto t = nlohmann::json::parse(r.out);
  EXPECT_EQ(t["id"], "tpl-1");
  // The nested subnet sub-1 comes from AddTemplate's default primary interface.
  EXPECT_EQ(t["primary_network_interface"]["subnet"]["id"], "sub-1");
}

TEST_F(InstanceGroupE2E, TemplateUpdate) {
  auto one = [this] { AddTemplate(); };
  // An empty `--name` counts as no update and gives the kAtLeastOne usage error. With `-n ghost`
  // the name lookup fails first, with status 1, before the missing `--name` is checked. An unknown
  // ID still sends the PATCH and reports the fake's 404.
  RunCases({
      {.name = "rename",
       .args = {"instance-template-update", "tpl-1", "--name", "new-tpl"},
       .seed = one,
       .out = "Updating instance template tpl-1" + kWho + TemplateView("tpl-1", "new-tpl"),
       .writes = {R"(PATCH /v1/instance/templates/tpl-1 {"name":"new-tpl"})"}},
      {.name = "an empty name",
       .args = {"itu", "tpl-1", "--name", ""},
       .seed = one,
       .err = kAtLeastOne,
       .status = 2,
       .help = "itu"},
      {.name = "an unknown template name is reported before the missing name",
       .args = {"itu", "-n", "ghost"},
       .seed = one,
       .err = "FAILED\nCan not find the resource with name: ghost\n\n",
       .status = 1},
      {.name = "API error",
       .args = {"itu", "tpl-9", "--name", "x"},
       .out = "Updating instance template tpl-9" + kWho,
       .err =
           "FAILED\nFailed to update instance template.\n\n" + APIError(404, "not_found", "Resource tpl-9 not found"),
       .status = 1,
       .writes = {R"(PATCH /v1/instance/templates/tpl-9 {"name":"x"})"}},
  });
}

TEST_F(InstanceGroupE2E, TemplateUpdateByNameAsJSON) {
  AddTemplate();
  // Here `-n` selects the template by name, while `--name` is the new name to set.
  RunResult r = home_.Qv({"itu", "-n", "web-tpl", "--name", "new-tpl", "--output", "JSON"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(nlohmann::json::parse(r.out)["name"], "new-tpl");
  // The PATCH goes to the ID path tpl-1 that the lookup found, and its body holds only the new
  // name.
  EXPECT_EQ(Bodies("PATCH", "/v1/instance/templates/tpl-1"), std::vector<std::string>{R"({"name":"new-tpl"})"});
}

TEST_F(InstanceGroupE2E, TemplateDelete) {
  auto two = [this] {
    AddTemplate();
    AddTemplate("tpl-2", "b-tpl");
  };
  // Both strings end in a space because a DELETE carries no body after the path.
  const std::string del1 = "DELETE /v1/instance/templates/tpl-1 ", del2 = "DELETE /v1/instance/templates/tpl-2 ";
  // When several IDs are given, one confirmation covers them all. If it is declined, "Aborted." is
  // printed, nothing is sent and the status stays 0. `-f` skips the question.
  RunCases({
      {.name = "two, asked once",
       .args = {"instance-template-delete", "tpl-1", "tpl-2"},
       .seed = two,
       .input = "y\n",
       .out = "This will delete instance template tpl-1, tpl-2 and cannot be undone. Continue [y/N] ?> y\n"
              "Deleting instance template tpl-1, tpl-2" +
              kWho + "OK\nInstance templates tpl-1, tpl-2 are deleted.\n",
       .writes = {del1, del2}},
      {.name = "declined",
       .args = {"itd", "tpl-1"},
       .seed = two,
       .input = "n\n",
       .out = "This will delete instance template tpl-1 and cannot be undone. Continue [y/N] ?> n\nAborted.\n"},
      {.name = "a template in use",
       .args = {"itd", "tpl-1", "tpl-2", "--force"},
       .seed =
           [&] {
             // The group from AddGroup makes the fake refuse to delete tpl-1 with 409. Both
             // DELETEs are still sent: tpl-2 is reported deleted on stdout and tpl-1's failure on
             // stderr, with status 1.
             two();
             AddGroup();
           },
       .out = "Deleting instance template tpl-1, tpl-2" + kWho + "OK\nInstance template tpl-2 is deleted.\n",
       .err = "FAILED\nFailed to delete instance template tpl-1.\n\n" +
              APIError(409, "template_in_use", "Instance group ig-1 uses the template"),
       .status = 1,
       .writes = {del1, del2}},
      {.name = "by name, forced",
       .args = {"itd", "-n", "b-tpl", "-f"},
       .seed = two,
       .out = "Deleting instance template tpl-2" + kWho + "OK\nInstance template tpl-2 is deleted.\n",
       .writes = {del2}},
  });
}

// With JSON output nothing is asked; every result is written, then the failure ends
// the command with status 1.
TEST_F(InstanceGroupE2E, TemplateDeleteAsJSON) {
  AddTemplate();
  AddTemplate("tpl-2", "b-tpl");
  // This is the same setup as the in-use case, so tpl-1's DELETE fails while tpl-2's succeeds.
  AddGroup();
  RunResult r = home_.Qv({"itd", "tpl-1", "tpl-2", "--output", "JSON"});
  EXPECT_EQ(r.status, 1);
  auto results = nlohmann::json::parse(r.out);
  ASSERT_EQ(results.size(), 2u);
  // The results keep the order of the arguments, each with its own `result` flag.
  EXPECT_EQ(results[0]["id"], "tpl-1");
  EXPECT_EQ(results[0]["result"], false);
  EXPECT_EQ(results[1]["result"], true);
}

}  // namespace qv::e2e::ig_cases

namespace qv::e2e::ig_cases {

// The rows of the view that only some templates have: keys, the boot volume and data
// volumes (with their source snapshots), secondary interfaces, and none primary.
TEST_F(InstanceGroupE2E, TemplateViewOfVolumesAndInterfaces) {
  // This environment flag is set before the run, so the expected view below is the one printed
  // under it.
  home_.SetEnv("CORVANECLOUD_QV_FEATURE_SNAPSHOT_INSTANCE_TEMPLATE", "true");
  // This record has no image, VPC, zone, profile or primary interface. The view therefore has no
  // Image row, prints "-" for VPC, Zone and Profile, and fills the primary interface table with
  // its not-found line.
  api_.Seed("/v1/instance/templates",
            {{"id", "tpl-5"},
             {"name", "full"},
             {"resource_group", {{"id", "rg-e2e"}, {"name", "Default"}}},
             {"keys", {{{"id", "k1"}}}},
             {"boot_volume_attachment",
              {{"name", "boot"},
               {"delete_volume_on_instance_delete", true},
               {"volume",
                {{"name", "bv"},
                 {"capacity", 100},
                 {"iops", 3000},
                 {"profile", {{"name", "general-purpose"}}},
                 {"source_snapshot", {{"id", "snap-1"}}}}}}},
             {"volume_attachments", {{{"volume", {{"capacity", 50}, {"profile", {{"name", "10iops-tier"}}}}}}}},
             {"network_interfaces",
              {{{"name", "eth1"},
                {"subnet", {{"id", "sub-1"}}},
                {"security_groups", {{{"id", "sg-1"}}, {{"id", "sg-2"}}}},
                {"allow_ip_spoofing", true}}}}});
  // `-q` drops the progress line, so stdout is the view alone. The data volume's missing IOPS
  // shows as 0 and its missing snapshot as "-". The two security groups are joined with a comma.
  RunResult r = home_.Qv({"it", "tpl-5", "-q"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "                               \n"
            "ID                          tpl-5   \n"
            "Name                        full   \n"
            "CRN                         crn:v1:fake:public:is::a/fake::tpl-5   \n"
            "Resource group              Default   \n"
            "VPC                         -   \n"
            "Zone                        -   \n"
            "Profile                     -   \n"
            "Keys                        Key IDs      \n"
            "                            k1      \n"
            "                               \n"
            "Boot volume                 Name   Capacity   Profile           IOPS   Attachment name   Auto delete   "
            "Source snapshot      \n"
            "                            bv     100        general-purpose   3000   boot              true          "
            "snap-1      \n"
            "                               \n"
            "Data volumes                Capacity   Profile       IOPS   Source snapshot      \n"
            "                            50         10iops-tier   0      -      \n"
            "                               \n"
            "Primary Network Interface   Name                                       Subnet ID   Security Groups   "
            "Source IP Spoofing      \n"
            "                            No primary network interface were found.      \n"
            "                               \n"
            "Network Interfaces          Name   Subnet ID   Security Groups   Source IP Spoofing      \n"
            "                            eth1   sub-1       sg-1,sg-2         true      \n"
            "                               \n"
            "Created                     2024-01-02T03:04:05+00:00   \n");
}

}  // namespace qv::e2e::ig_cases
