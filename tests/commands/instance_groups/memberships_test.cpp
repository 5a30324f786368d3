// The membership commands (igmbrs, igmbr, igmbru, igmbrd, igmbrsd).
#include "commands/instance_groups/ig_fixture.hpp"

namespace qv::e2e::ig_cases {

// Collection path of ig-1's memberships in the fake. `ListFollowsPages` counts GET requests to it,
// and the expected PATCH and DELETE lines are built from it.
const std::string kMemberships = "/v1/instance_groups/ig-1/memberships";

// The view of m-2, which has no instance, with its name and delete mark.
std::string MemberTwo(const std::string& name, const std::string& mark) {
  // The layout is fixed apart from the name and the delete mark. The mark is "-" while the field
  // is unset, and it is "true" or "false" once an update has sent it. Because m-2 has no instance,
  // the template is "-" and the nested instance table prints "No member is found".
  return "                                          \n"
         "ID                                     m-2   \n"
         "Name                                   " +
         name +
         "   \n"
         "Status                                 pending   \n"
         "Instance template                      -   \n"
         "Instance name                          ID                   Name      \n"
         "                                       No member is found      \n"
         "                                          \n"
         "Pool member                            -   \n"
         "Delete instance on membership delete   " +
         mark + "   \n";
}

// Adds `Members()` as a shared seed for the membership tests. Every other setup comes from
// `InstanceGroupE2E`.
class MembershipE2E : public InstanceGroupE2E {
 protected:
  // ig-1 with the members m-1 (instance web-1, pool member pm-1) and m-2 (no instance,
  // no delete mark).
  void Members() {
    AddGroup();
    // m-1 carries nested `instance`, `instance_template` and `pool_member` objects. The list and
    // get views show web-1, tpl-1 and pm-1 from them.
    api_.Seed(kMemberships, {{"id", "m-1"},
                             {"name", "member-1"},
                             {"status", "healthy"},
                             {"instance", {{"id", "ins-1"}, {"name", "web-1"}}},
                             {"instance_template", {{"id", "tpl-1"}}},
                             {"pool_member", {{"id", "pm-1"}}},
                             {"delete_instance_on_membership_delete", true}});
    // m-2 has only three fields. Every other column of its row and view falls back to "-".
    api_.Seed(kMemberships, {{"id", "m-2"}, {"name", "member-2"}, {"status", "pending"}});
  }
};

TEST_F(MembershipE2E, List) {
  // The list columns take the instance's name and the pool member's ID out of the nested objects.
  // Every such column for m-2 is "-". The "a failed page" case seeds nothing, so the first page
  // request gets a 404. With `-q` the failure prints the unprefixed message and the quiet error,
  // and the command exits 1.
  RunCases({
      {.name = "in API order",
       .args = {"instance-group-memberships", "ig-1"},
       .seed = [this] { Members(); },
       .out = "Listing memberships of instance group ig-1" + kWho +
              "ID    Name       Status    Instance name   Delete instance on membership delete   Pool member   \n"
              "m-1   member-1   healthy   web-1           true                                   pm-1   \n"
              "m-2   member-2   pending   -               -                                      -   \n"},
      {.name = "none", .args = {"igmbrs", "ig-1", "-q"}, .seed = [this] { AddGroup(); }, .out = "No member is found\n"},
      {.name = "none as JSON",
       .args = {"igmbrs", "ig-1", "--output", "JSON"},
       .seed = [this] { AddGroup(); },
       .out = "[]"},
      {.name = "a failed page",
       .args = {"igmbrs", "ig-9", "-q"},
       .err =
           "Failed to show instance group memberships.\n" + QuietAPIError(404, "not_found", "Instance group not found"),
       .status = 1},
  });
}

TEST_F(MembershipE2E, ListFollowsPages) {
  // Unlike `Members()`, this seed relies on `AddGroup`'s third argument to make 53 memberships for
  // ig-1, as the size check then expects.
  AddGroup("ig-1", "web-group", 53);
  RunResult r = home_.Qv({"igmbrs", "ig-1", "--output", "JSON"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(nlohmann::json::parse(r.out).size(), 53u);
  // At least two GET requests on the collection show that the 53 entries came from more than one
  // page.
  EXPECT_GE(server_.RequestsTo("GET", kMemberships).size(), 2u);
}

TEST_F(MembershipE2E, Get) {
  // The by-name case looks the member up inside the group given by `--group-id`. Names matching
  // more than one membership are refused with status 1 and no output. Leaving out the member fails
  // argument checks with status 2, before any seed is needed.
  RunCases({
      {.name = "with an instance",
       .args = {"instance-group-membership", "ig-1", "m-1"},
       .seed = [this] { Members(); },
       .out = "Getting instance group membership m-1" + kWho +
              "                                          \n"
              "ID                                     m-1   \n"
              "Name                                   member-1   \n"
              "Status                                 healthy   \n"
              "Instance template                      tpl-1   \n"
              "Instance name                          ID      Name      \n"
              "                                       ins-1   web-1      \n"
              "                                          \n"
              "Pool member                            pm-1   \n"
              "Delete instance on membership delete   true   \n"},
      {.name = "by name within the group, without instance",
       .args = {"igmbr", "--group-id", "ig-1", "-n", "member-2", "-q"},
       .seed = [this] { Members(); },
       .out = MemberTwo("member-2", "-")},
      {.name = "two members of one name, JSON",
       .args = {"igmbr", "--group-id", "ig-1", "-n", "twin", "--output", "JSON"},
       .seed =
           [this] {
             Members();
             // Both memberships are renamed after seeding, so the name lookup finds two matches
             // instead of one.
             api_.Update(kMemberships, "m-1", [](nlohmann::json& m) { m["name"] = "twin"; });
             api_.Update(kMemberships, "m-2", [](nlohmann::json& m) { m["name"] = "twin"; });
           },
       .err = "Can not proceed because multiple resources have the same name: twin\n",
       .status = 1},
      {.name = "missing member",
       .args = {"igmbr", "--group-id", "ig-1"},
       .err = kMissing,
       .status = 2,
       .help = "igmbr"},
  });
}

TEST_F(MembershipE2E, Update) {
  // Shared prefix of the PATCH lines. Every case updates m-2, which starts with no delete mark.
  const std::string patch = "PATCH " + kMemberships + "/m-2 ";
  // The delete flag takes "False" and "1" as booleans and sends them as JSON false and true. The
  // view then shows the mark as sent. "yes" is refused with status 2 before any request. Giving
  // only the positionals counts as no update and is refused the same way.
  RunCases({
      {.name = "name and delete mark",
       .args = {"instance-group-membership-update", "ig-1", "m-2", "--name", "renamed",
                "--delete_instance_on_membership_delete", "true"},
       .seed = [this] { Members(); },
       .out = "Updating instance member m-2" + kWho + MemberTwo("renamed", "true"),
       .writes = {patch + R"({"delete_instance_on_membership_delete":true,"name":"renamed"})"}},
      {.name = "False is sent as false",
       .args = {"igmbru", "ig-1", "m-2", "--delete_instance_on_membership_delete", "False", "-q"},
       .seed = [this] { Members(); },
       .out = MemberTwo("member-2", "false"),
       .writes = {patch + R"({"delete_instance_on_membership_delete":false})"}},
      {.name = "1 is sent as true",
       .args = {"igmbru", "ig-1", "m-2", "--delete_instance_on_membership_delete", "1", "-q"},
       .seed = [this] { Members(); },
       .out = MemberTwo("member-2", "true"),
       .writes = {patch + R"({"delete_instance_on_membership_delete":true})"}},
      {.name = "yes is refused",
       .args = {"igmbru", "ig-1", "m-2", "--delete_instance_on_membership_delete", "yes"},
       .seed = [this] { Members(); },
       .err = Usage("options for delete_instance_on_membership_delete are true, false"),
       .status = 2,
       .help = "igmbru"},
      {.name = "positional only",
       .args = {"igmbru", "ig-1", "m-2"},
       .seed = [this] { Members(); },
       .err = kAtLeastOne,
       .status = 2,
       .help = "igmbru"},
  });
}

TEST_F(MembershipE2E, Delete) {
  // Names are resolved to IDs before the prompt, so the prompt, the summary and the DELETE paths
  // all show m-1 and m-2. With `-f` there is no prompt, and the unknown m-9 still gets its DELETE,
  // which the fake answers with 404 and status 1.
  RunCases({
      {.name = "two by name and ID, asked once",
       .args = {"instance-group-membership-delete", "--group-id", "ig-1", "-n", "member-1", "-n", "member-2"},
       .seed = [this] { Members(); },
       .input = "y\n",
       .out = "This will delete instance group membership m-1, m-2 and cannot be undone. Continue [y/N] ?> y\n"
              "Deleting instance group membership m-1, m-2" +
              kWho + "OK\nInstance group membership m-1, m-2 are deleted.\n",
       .writes = {"DELETE " + kMemberships + "/m-1 ", "DELETE " + kMemberships + "/m-2 "}},
      {.name = "one unknown",
       .args = {"igmbrd", "ig-1", "m-9", "-f"},
       .seed = [this] { Members(); },
       .out = "Deleting instance group membership m-9" + kWho,
       .err = "FAILED\nFailed to delete instance group membership m-9.\n\n" +
              APIError(404, "not_found", "Instance group membership not found"),
       .status = 1,
       .writes = {"DELETE " + kMemberships + "/m-9 "}},
  });
}

TEST_F(MembershipE2E, DeleteAll) {
  // Deleting all memberships sends one DELETE on the collection path itself. Declining prints
  // "Aborted." unless `-q` is given, in which case only the prompt appears. For an unknown group,
  // `-f` skips the prompt and the DELETE still goes to ig-9's path; its 404 gives status 1.
  RunCases({
      {.name = "confirmed",
       .args = {"instance-group-memberships-delete", "ig-1"},
       .seed = [this] { Members(); },
       .input = "y\n",
       .out = "This will delete memberships for instance group ig-1 and cannot be undone. Continue [y/N] ?> y\n"
              "Deleting memberships for instance group ig-1" +
              kWho + "OK\nMemberships for instance group ig-1 is deleted.\n",
       .writes = {"DELETE " + kMemberships + " "}},
      {.name = "declined",
       .args = {"igmbrsd", "ig-1"},
       .seed = [this] { Members(); },
       .input = "n\n",
       .out = "This will delete memberships for instance group ig-1 and cannot be undone. Continue [y/N] ?> n\n"
              "Aborted.\n"},
      {.name = "declined quietly prints nothing more",
       .args = {"igmbrsd", "ig-1", "-q"},
       .seed = [this] { Members(); },
       .input = "n\n",
       .out = "This will delete memberships for instance group ig-1 and cannot be undone. Continue [y/N] ?> n\n"},
      {.name = "unknown group",
       .args = {"igmbrsd", "ig-9", "-f"},
       .out = "Deleting memberships for instance group ig-9" + kWho,
       .err = "FAILED\nFailed to delete instance group memberships.\n\n" +
              APIError(404, "not_found", "Instance group not found"),
       .status = 1,
       .writes = {"DELETE /v1/instance_groups/ig-9/memberships "}},
  });
}

}  // namespace qv::e2e::ig_cases
