// The instance group commands that change groups: igc, igu, igd and iglbd.
#include "commands/instance_groups/ig_fixture.hpp"

namespace qv::e2e::ig_cases {

// Runs table-driven end-to-end cases of the group create, update, delete and load balancer detach
// commands through the fixture's RunCases. Each case seeds the fake, runs the command with the
// given arguments and input, and compares stdout, stderr, exit status and the expected write
// requests. An expected write is the method, the path and a space, followed by the JSON body if
// there is one, so kGroupPost prefixes every expected create. The last test runs commands as
// seeding steps, then lists instances or pool members to check what a membership count makes.
const std::string kGroupPost = "POST /v1/instance_groups ";

// The load balancer lb-1 with the pool pool-1.
void SeedBalancer(fake::RegionalApi& api) {
  api.Seed("/v1/load_balancers", {{"id", "lb-1"}, {"name", "web-lb"}});
  // The pool is seeded under lb-1's own path, the same path whose members GroupCountMakesInstances
  // lists and clears.
  api.Seed("/v1/load_balancers/lb-1/pools", {{"id", "pool-1"}, {"name", "web-pool"}});
}

// In these cases the empty --subnet-ids counts as missing, the port range check fails before the
// required-flag check, and 0 is out of range like 70000. When only the pool is given, the missing
// flags are reported in the order template, load balancer, port. "sub-1,,sub-2" is split without
// dropping the empty piece, so the body carries three subnets and the fake's 400 is printed in
// quiet form.
TEST_F(InstanceGroupE2E, GroupCreate) {
  // A lambda so a case can pass it directly as its seed or call it inside a larger seed.
  auto tpl = [this] { AddTemplate(); };
  // In the second case no name is passed, so the body has no "name" key and the view shows the
  // name instance-group-1. The resource group ID from --resource-group-id replaces the targeted
  // rg-e2e in both the body and the view.
  RunCases({
      {.name = "positional name, count, load balancer",
       .args = {"instance-group-create", "my-group", "--instance-template", "tpl-1", "--subnet-ids", "sub-1",
                "--membership-count", "0", "--lb-id", "lb-1", "--lb-pool-id", "pool-1", "--application-port", "80"},
       .seed =
           [&] {
             // The template is seeded first; the balancer and pool then give the expected view its
             // pool row: pool-1, web-pool, lb-1 and port 80.
             tpl();
             // Passing api_ explicitly because SeedBalancer is a free function, not a fixture
             // member.
             SeedBalancer(api_);
           },
       .out =
           "Creating instance group my-group in resource group Default" + kWho +
           GroupView(
               "r1-fake", "my-group", "0", "",
               "Load balancer pool            ID       Name       Load balancer ID   Members application port      \n"
               "                              pool-1   web-pool   lb-1               80      \n"
               "                                 \n"),
       .writes =
           {kGroupPost +
            R"({"application_port":80,"instance_template":{"id":"tpl-1"},"load_balancer":{"id":"lb-1"},"load_balancer_pool":{"id":"pool-1"},"membership_count":0,"name":"my-group","resource_group":{"id":"rg-e2e"},"subnets":[{"id":"sub-1"}]})"}},
      {.name = "no name, resource group by ID",
       .args = {"igc", "--instance-template", "tpl-1", "--subnet-ids", "sub-1", "--resource-group-id", "rg-other",
                "-q"},
       .seed = tpl,
       .out = GroupView("r2-fake", "instance-group-1", "0", "", "Load balancer pool            -   \n", "rg-other"),
       .writes =
           {kGroupPost +
            R"({"instance_template":{"id":"tpl-1"},"resource_group":{"id":"rg-other"},"subnets":[{"id":"sub-1"}]})"}},
      {.name = "neither template nor subnets",
       .args = {"igc", "g", "--subnet-ids", ""},
       .err = Usage("options for '--instance-template', '--subnet-ids' are required."),
       .status = 2,
       .help = "igc"},
      {.name = "load balancer and port without the pool",
       .args = {"igc", "g", "--instance-template", "tpl-1", "--subnet-ids", "sub-1", "--lb-id", "lb-1",
                "--application-port", "80"},
       .err = Usage("option for '--lb-pool-id' is required."),
       .status = 2,
       .help = "igc"},
      {.name = "only the pool: the others after the template",
       .args = {"igc", "g", "--lb-pool-id", "pool-1", "--subnet-ids", "sub-1"},
       .err = Usage("options for '--instance-template', '--lb-id', '--application-port' are required."),
       .status = 2,
       .help = "igc"},
      {.name = "a port out of range before the missing template",
       .args = {"igc", "g", "--application-port", "70000"},
       .err = Usage("Value of the flag is not in range: 1 - 65535"),
       .status = 2,
       .help = "igc"},
      {.name = "a port of 0 alone is out of range",
       .args = {"igc", "g", "--instance-template", "tpl-1", "--subnet-ids", "sub-1", "--application-port", "0"},
       .err = Usage("Value of the flag is not in range: 1 - 65535"),
       .status = 2,
       .help = "igc"},
      {.name = "a,,b sends three subnets, the middle one empty",
       .args = {"igc", "g", "--instance-template", "tpl-1", "--subnet-ids", "sub-1,,sub-2", "-q"},
       .seed = tpl,
       .err = "Failed to create an instance group.\n" + QuietAPIError(400, "bad_subnet", "The subnet does not exist"),
       .status = 1,
       .writes =
           {kGroupPost +
            R"({"instance_template":{"id":"tpl-1"},"name":"g","resource_group":{"id":"rg-e2e"},"subnets":[{"id":"sub-1"},{"id":""},{"id":"sub-2"}]})"}},
  });
}

TEST_F(InstanceGroupE2E, GroupUpdate) {
  // Seeds the default ig-1 "web-group" with tpl-1 and sub-1, which the expected GroupView
  // describes.
  auto one = [this] { AddGroup(); };
  // The trailing space separates the path from the JSON body in each expected write.
  const std::string patch = "PATCH /v1/instance_groups/ig-1 ";
  // A positional ID with no other flag is a usage error with no request, while --id with no other
  // flag sends "{}". Empty --name and --subnet-ids values are left out of the patch rather than
  // sent empty. The API error case seeds nothing, so ig-9 gets the fake's 404 after the "Updating"
  // line has already been printed.
  RunCases({
      {.name = "name, template, count 0",
       .args = {"instance-group-update", "ig-1", "--name", "renamed", "--instance-template", "tpl-1",
                "--membership-count", "0"},
       .seed = one,
       .out = "Updating instance group ig-1" + kWho + GroupView("ig-1", "renamed"),
       .writes = {patch + R"({"instance_template":{"id":"tpl-1"},"membership_count":0,"name":"renamed"})"}},
      {.name = "only the positional ID",
       .args = {"igu", "ig-1"},
       .seed = one,
       .err = kAtLeastOne,
       .status = 2,
       .help = "igu"},
      {.name = "the ID as an option sends an empty patch",
       .args = {"igu", "--id", "ig-1", "-q"},
       .seed = one,
       .out = GroupView("ig-1", "web-group"),
       .writes = {patch + "{}"}},
      {.name = "an empty name and empty subnets send nothing",
       .args = {"igu", "ig-1", "--name", "", "--subnet-ids", "", "-q"},
       .seed = one,
       .out = GroupView("ig-1", "web-group"),
       .writes = {patch + "{}"}},
      {.name = "load balancer without port",
       .args = {"igu", "ig-1", "--lb-id", "lb-1", "--lb-pool-id", "pool-1"},
       .seed = one,
       .err = Usage("option for '--application-port' is required."),
       .status = 2,
       .help = "igu"},
      {.name = "API error",
       .args = {"igu", "ig-9", "--name", "x"},
       .out = "Updating instance group ig-9" + kWho,
       .err = "FAILED\nFailed to update instance group.\n\n" + APIError(404, "not_found", "Instance group not found"),
       .status = 1,
       .writes = {R"(PATCH /v1/instance_groups/ig-9 {"name":"x"})"}},
  });
}

TEST_F(InstanceGroupE2E, GroupDelete) {
  // Two groups, so deletes by ID and by name have targets; ig-2 is "b-group", the name the JSON
  // case uses.
  auto two = [this] {
    AddGroup();
    AddGroup("ig-2", "b-group");
  };
  // Delete expectations end with the space and no body, so each delete is recorded without one.
  const std::string del1 = "DELETE /v1/instance_groups/ig-1 ", del2 = "DELETE /v1/instance_groups/ig-2 ";
  // The prompt reads one line of input: "y" deletes both groups in one run, and "n" prints
  // "Aborted." with no writes. With -f, or with JSON output, no prompt is shown. When one ID is
  // missing, ig-1 is still deleted and reported, ig-9's 404 goes to stderr and the status is 1. In
  // the JSON case, -n resolves b-group to ig-2 and the result array carries one entry per group
  // with result and Error.
  RunCases({
      {.name = "two, confirmed",
       .args = {"instance-group-delete", "ig-1", "ig-2"},
       .seed = two,
       .input = "y\n",
       .out = "This will delete instance group ig-1, ig-2 and cannot be undone. Continue [y/N] ?> y\n"
              "Deleting instance group ig-1, ig-2" +
              kWho + "OK\nInstance groups ig-1, ig-2 are deleted.\n",
       .writes = {del1, del2}},
      {.name = "one found, one not",
       .args = {"igd", "ig-1", "ig-9", "-f"},
       .seed = two,
       .out = "Deleting instance group ig-1, ig-9" + kWho + "OK\nInstance group ig-1 is deleted.\n",
       .err =
           "FAILED\nFailed to delete instance group ig-9.\n\n" + APIError(404, "not_found", "Instance group not found"),
       .status = 1,
       .writes = {del1, "DELETE /v1/instance_groups/ig-9 "}},
      {.name = "declined",
       .args = {"igd", "ig-1"},
       .seed = two,
       .input = "n\n",
       .out = "This will delete instance group ig-1 and cannot be undone. Continue [y/N] ?> n\nAborted.\n"},
      {.name = "JSON asks nothing",
       .args = {"igd", "-n", "b-group", "--output", "JSON"},
       .seed = two,
       .out = "[\n    {\n        \"id\": \"ig-2\",\n        \"result\": true,\n        \"Error\": null\n    }\n]",
       .writes = {del2}},
  });
}

TEST_F(InstanceGroupE2E, GroupLoadBalancerDetach) {
  // A group bound to both lb-1 and pool-1, passed through the extra fields that AddGroup merges
  // over its default body.
  auto bound = [this] {
    SeedBalancer(api_);
    AddGroup("ig-1", "web-group", 0, {{"load_balancer", {{"id", "lb-1"}}}, {"load_balancer_pool", {{"id", "pool-1"}}}});
  };
  // A group bound to lb-1 only, so the fake has no pool to delete for ig-1.
  auto balancer_only = [this] {
    SeedBalancer(api_);
    AddGroup("ig-1", "web-group", 0, {{"load_balancer", {{"id", "lb-1"}}}});
  };
  // Detaching always starts with a delete of the pool path; only a 404 there leads on to the load
  // balancer path.
  const std::string pool = "DELETE /v1/instance_groups/ig-1/load_balancer_pool ";
  const std::string lb = "DELETE /v1/instance_groups/ig-1/load_balancer ";
  // ordered = true makes the pool delete and then the lb delete count only in that order. When
  // nothing is bound, both deletes fail, and the error shown is the second one's 404. A 409 on the
  // pool is reported as is, with no second delete. A decline sends nothing.
  RunCases({
      {.name = "the pool, confirmed",
       .args = {"instance-group-load-balancer-delete", "ig-1"},
       .seed = bound,
       .input = "y\n",
       .out = "This will detach load balancer for instance group ig-1 and cannot be undone. Continue [y/N] ?> y\n"
              "Detaching load balancer from instance group ig-1" +
              kWho + "OK\nInstance group load balancer ig-1 is detached.\n",
       .writes = {pool}},
      {.name = "no pool: the load balancer after the 404",
       .args = {"iglbd", "ig-1", "--force"},
       .seed = balancer_only,
       .out = "Detaching load balancer from instance group ig-1" + kWho +
              "OK\nInstance group load balancer ig-1 is detached.\n",
       .writes = {pool, lb},
       .ordered = true},
      {.name = "nothing bound: the fallback's error",
       .args = {"iglbd", "ig-1", "-f"},
       .seed = [this] { AddGroup(); },
       .out = "Detaching load balancer from instance group ig-1" + kWho,
       .err = "FAILED\nFailed to detach instance group load balancer.\n\n" +
              APIError(404, "not_found", "Load balancer of the instance group not found"),
       .status = 1,
       .writes = {pool, lb},
       .ordered = true},
      {.name = "a 409 of the pool: no fallback",
       .args = {"iglbd", "ig-1", "-f"},
       .seed =
           [&] {
             // The binding is seeded first so the group really has a pool, and the scripted reply
             // then overrides the fake's answer for that route.
             bound();
             // The scripted 409 stands in for the fake's own handling of the pool delete, so the
             // command sees a conflict.
             server_.Script("DELETE", "/v1/instance_groups/ig-1/load_balancer_pool",
                            fake::RegionalApi::Error(409, "conflict", "busy"));
           },
       .out = "Detaching load balancer from instance group ig-1" + kWho,
       .err = "FAILED\nFailed to detach instance group load balancer.\n\n" + APIError(409, "conflict", "busy"),
       .status = 1,
       .writes = {pool}},
      {.name = "declined",
       .args = {"iglbd", "ig-1"},
       .seed = bound,
       .input = "n\n",
       .out = "This will detach load balancer for instance group ig-1 and cannot be undone. Continue [y/N] ?> n\n"
              "Aborted.\n"},
  });
}

// The members a count makes are instances of the group's template, in its subnets by
// turns, and with a pool bound, members of the pool on the group's application port.
TEST_F(InstanceGroupE2E, GroupCountMakesInstances) {
  // Two subnets and a count of 2, quiet, so the create step's output does not matter to the cases.
  const std::vector<std::string> create = {
      "igc", "counted", "--instance-template", "tpl-1", "--subnet-ids", "sub-1,sub-2", "--membership-count", "2", "-q"};
  // The VPC of the template and subnets: an instance is made only in one that exists.
  auto created = [this, create] {
    // The VPC is seeded as web-vpc, which is the name shown in the instances' VPC column.
    AddVpc("vpc-1", "web-vpc");
    AddTemplate();
    // sub-2 is in us-south-2, so the second member, placed in the next subnet in turn, shows that
    // zone while the first shows us-south-1.
    api_.Seed("/v1/subnets", {{"id", "sub-2"}, {"name", "web-sub-2"}, {"zone", {{"name", "us-south-2"}}}});
    // Steps runs the create as part of seeding, before the case's own command is run.
    Steps({create});
  };
  auto bound = [this, create] {
    AddVpc("vpc-1", "web-vpc");
    AddTemplate();
    // RunCases clears groups, templates and instances but not pool members, so members left in the
    // pool by an earlier case are removed here first.
    for (const auto& m : api_.Items("/v1/load_balancers/lb-1/pools/pool-1/members"))
      api_.Remove("/v1/load_balancers/lb-1/pools/pool-1/members", m["id"]);
    SeedBalancer(api_);
    std::vector<std::string> with_pool = create;
    // Appends the binding flags to a copy of create; port 8080 is the port each pool member is
    // expected to show.
    with_pool.insert(with_pool.end(), {"--lb-id", "lb-1", "--lb-pool-id", "pool-1", "--application-port", "8080"});
    Steps({with_pool});
  };
  // The expected IDs are those the fake assigns during the seeding steps, so adding or removing a
  // step in a seed changes them.
  RunCases({
      {.name = "a count of 2 makes two instances",
       .args = {"instances", "-q"},
       .seed = created,
       .out = "ID              Name                  Status    Address      Floating IP   Profile   Image    VPC       "
              "Zone         "
              "Resource group   \n"
              "r1-fake-m-1-i   counted-r1-fake-m-1   running   10.240.0.4   -             bx2-2x8   ubuntu   web-vpc   "
              "us-south-1   "
              "rg-e2e   \n"
              "r1-fake-m-2-i   counted-r1-fake-m-2   running   10.240.0.4   -             bx2-2x8   ubuntu   web-vpc   "
              "us-south-2   "
              "rg-e2e   \n"},
      {.name = "a count of 1 leaves one",
       .args = {"instances", "-q"},
       .seed =
           [&] {
             created();
             // The group's ID is read from the fake because the create step let the fake assign
             // it; at(0) relies on RunCases having left only this group.
             Steps({{"igu", fake::At(api_.Items("/v1/instance_groups").at(0), "id"), "--membership-count", "1"}});
           },
       .out = "ID              Name                  Status    Address      Floating IP   Profile   Image    VPC       "
              "Zone         "
              "Resource group   \n"
              "r4-fake-m-1-i   counted-r4-fake-m-1   running   10.240.0.5   -             bx2-2x8   ubuntu   web-vpc   "
              "us-south-1   "
              "rg-e2e   \n"},
      {.name = "the pool bound has the members on the application port",
       .args = {"load-balancer-pool-members", "lb-1", "pool-1", "-q"},
       .seed = bound,
       .out = "ID         Port   Target          Weight   Health   Created                     Provision status   \n"
              "r9-fake    8080   r7-fake-m-1-i   50       ok       2024-01-02T03:04:05+00:00   active   \n"
              "r11-fake   8080   r7-fake-m-2-i   50       ok       2024-01-02T03:04:05+00:00   active   \n"},
      {.name = "a count of 1 leaves one pool member",
       .args = {"load-balancer-pool-members", "lb-1", "pool-1", "-q"},
       .seed =
           [&] {
             bound();
             // The same scale-down on the bound group; the pool then keeps only one member, on
             // port 8080.
             Steps({{"igu", fake::At(api_.Items("/v1/instance_groups").at(0), "id"), "--membership-count", "1"}});
           },
       .out = "ID         Port   Target           Weight   Health   Created                     Provision status   \n"
              "r14-fake   8080   r12-fake-m-1-i   50       ok       2024-01-02T03:04:05+00:00   active   \n"},
  });
}

}  // namespace qv::e2e::ig_cases
