// The manager policy commands (igmps, igmp, igmpc, igmpu, igmpd).
#include "commands/instance_groups/ig_fixture.hpp"

namespace qv::e2e::ig_cases {

// Policies are nested two levels down, under mgr-1 of ig-1. Every expected write in this file is
// built from this path.
const std::string kPolicies = "/v1/instance_groups/ig-1/managers/mgr-1/policies";

class PolicyE2E : public InstanceGroupE2E {
 protected:
  // A group with one autoscale manager and no policies, used where a command needs an empty or
  // fresh policy collection.
  void Managed() {
    AddGroup();
    AddManager("mgr-1", "auto", "autoscale");
  }
  void WithPolicies() {
    Managed();
    // pol-1 has every field. Its rows show metric value 50 and policy type target.
    groups_.AddChild(kPolicies, {{"id", "pol-1"},
                                 {"name", "cpu-pol"},
                                 {"metric_type", "cpu"},
                                 {"metric_value", 50},
                                 {"policy_type", "target"}});
    // pol-2 has no metric value or policy type, so its list row and view show "-" for both.
    groups_.AddChild(kPolicies, {{"id", "pol-2"}, {"name", "mem-pol"}, {"metric_type", "memory"}});
  }
};

TEST_F(PolicyE2E, List) {
  // The rows keep the API's order. An empty collection prints the "No ... is found" line, or "[]"
  // as JSON. An unknown manager gets a 404 from the fake; under `-q` that prints the short message
  // and the quiet error, with status 1.
  RunCases({
      {.name = "in API order",
       .args = {"instance-group-manager-policies", "ig-1", "mgr-1"},
       .seed = [this] { WithPolicies(); },
       .out = "Listing policies of instance group manager mgr-1" + kWho +
              "ID      Name      Metric type   Metric value   Policy type   \n"
              "pol-1   cpu-pol   cpu           50             target   \n"
              "pol-2   mem-pol   memory        -              -   \n"},
      {.name = "none",
       .args = {"igmps", "ig-1", "mgr-1", "-q"},
       .seed = [this] { Managed(); },
       .out = "No instance group manager policy is found\n"},
      {.name = "none as JSON",
       .args = {"igmps", "ig-1", "mgr-1", "--output", "JSON"},
       .seed = [this] { Managed(); },
       .out = "[]"},
      {.name = "unknown manager",
       .args = {"igmps", "ig-1", "mgr-9", "-q"},
       .seed = [this] { Managed(); },
       .err = "Failed to list instance group manager policies.\n" +
              QuietAPIError(404, "not_found", "Instance group manager not found"),
       .status = 1},
  });
}

TEST_F(PolicyE2E, Get) {
  // The second case resolves the group by name and then the manager by name within that group
  // before fetching `pol-2` by ID. A manager name that matches nothing fails with status 1. A
  // missing policy argument fails argument checks with status 2.
  RunCases({
      {.name = "by IDs",
       .args = {"instance-group-manager-policy", "ig-1", "mgr-1", "pol-1"},
       .seed = [this] { WithPolicies(); },
       .out = "Getting instance group manager policy pol-1" + kWho +
              "                  \n"
              "ID             pol-1   \n"
              "Name           cpu-pol   \n"
              "Metric type    cpu   \n"
              "Metric value   50   \n"
              "Policy type    target   \n"},
      {.name = "the manager by name within its group",
       .args = {"igmp", "--group-name", "web-group", "--manager-name", "auto", "--id", "pol-2", "-q"},
       .seed = [this] { WithPolicies(); },
       .out = "                  \n"
              "ID             pol-2   \n"
              "Name           mem-pol   \n"
              "Metric type    memory   \n"
              "Metric value   -   \n"
              "Policy type    -   \n"},
      {.name = "an unknown manager name",
       .args = {"igmp", "--group-id", "ig-1", "--manager-name", "ghost", "--id", "pol-2"},
       .seed = [this] { WithPolicies(); },
       .err = "FAILED\nCan not find the resource with name: ghost\n\n",
       .status = 1},
      {.name = "missing policy",
       .args = {"igmp", "--group-id", "ig-1", "--manager-id", "mgr-1"},
       .err = kMissing,
       .status = 2,
       .help = "igmp"},
  });
}

TEST_F(PolicyE2E, Create) {
  // Shared prefix of every expected POST for new policies of mgr-1.
  const std::string post = "POST " + kPolicies + " ";
  // Each body gets `policy_type` target although no option sets it. The metric type is sent as
  // typed, so "disk" reaches the fake, which refuses it with a 400. The client checks only
  // presence: a missing value is named on its own, and an empty `--metric-type ""` counts as
  // missing, so both options are named.
  RunCases({
      {.name = "with a name",
       .args = {"instance-group-manager-policy-create", "ig-1", "mgr-1", "--metric-type", "cpu", "--metric-value", "50",
                "--name", "cpu-pol"},
       .seed = [this] { Managed(); },
       .out = "Creating policy for manager mgr-1" + kWho +
              "                  \n"
              "ID             r1-fake   \n"
              "Name           cpu-pol   \n"
              "Metric type    cpu   \n"
              "Metric value   50   \n"
              "Policy type    target   \n",
       .writes = {post + R"({"metric_type":"cpu","metric_value":50,"name":"cpu-pol","policy_type":"target"})"}},
      {.name = "an unknown metric type is sent; the API refuses it",
       .args = {"igmpc", "ig-1", "mgr-1", "--metric-type", "disk", "--metric-value", "5", "--output", "JSON"},
       .seed = [this] { Managed(); },
       .err = "Failed to create instance group manager policy.\n" +
              QuietAPIError(400, "bad_policy", "A policy needs a metric type and value and the type target"),
       .status = 1,
       .writes = {post + R"({"metric_type":"disk","metric_value":5,"policy_type":"target"})"}},
      {.name = "no value",
       .args = {"igmpc", "ig-1", "mgr-1", "--metric-type", "cpu"},
       .err = Usage("option for '--metric-value' is required."),
       .status = 2,
       .help = "igmpc"},
      {.name = "neither; an empty type counts as missing",
       .args = {"igmpc", "ig-1", "mgr-1", "--metric-type", ""},
       .err = Usage("options for '--metric-type', '--metric-value' are required."),
       .status = 2,
       .help = "igmpc"},
  });
}

TEST_F(PolicyE2E, Update) {
  // Shared prefix of every expected PATCH line for pol-1.
  const std::string patch = "PATCH " + kPolicies + "/pol-1 ";
  // The body carries only the options that were typed and not empty. `--metric-value 0` is sent as
  // 0, while `--name ""` is dropped and the name stays cpu-pol. Giving only the positionals is
  // refused with status 2. `-q` alone sends "{}" and shows the stored values unchanged.
  RunCases({
      {.name = "value and type",
       .args = {"instance-group-manager-policy-update", "ig-1", "mgr-1", "pol-1", "--metric-value", "70",
                "--metric-type", "memory"},
       .seed = [this] { WithPolicies(); },
       .out = "Updating instance group manager policy pol-1" + kWho +
              "                  \n"
              "ID             pol-1   \n"
              "Name           cpu-pol   \n"
              "Metric type    memory   \n"
              "Metric value   70   \n"
              "Policy type    target   \n",
       .writes = {patch + R"({"metric_type":"memory","metric_value":70})"}},
      {.name = "a typed 0 is sent; an empty name is not",
       .args = {"igmpu", "ig-1", "mgr-1", "pol-1", "--metric-value", "0", "--name", "", "-q"},
       .seed = [this] { WithPolicies(); },
       .out = "                  \n"
              "ID             pol-1   \n"
              "Name           cpu-pol   \n"
              "Metric type    cpu   \n"
              "Metric value   0   \n"
              "Policy type    target   \n",
       .writes = {patch + R"({"metric_value":0})"}},
      {.name = "positional only",
       .args = {"igmpu", "ig-1", "mgr-1", "pol-1"},
       .seed = [this] { WithPolicies(); },
       .err = kAtLeastOne,
       .status = 2,
       .help = "igmpu"},
      {.name = "only -q sends an empty patch",
       .args = {"igmpu", "ig-1", "mgr-1", "pol-1", "-q"},
       .seed = [this] { WithPolicies(); },
       .out = "                  \n"
              "ID             pol-1   \n"
              "Name           cpu-pol   \n"
              "Metric type    cpu   \n"
              "Metric value   50   \n"
              "Policy type    target   \n",
       .writes = {patch + "{}"}},
  });
}

TEST_F(PolicyE2E, Delete) {
  // One prompt covers both IDs. A failed delete does not stop the others: pol-1 is deleted, pol-9
  // fails with a 404 and exit status 1, and both DELETEs are sent. The summary wording changes
  // with the count deleted, "policy ... is" for one and "policies ... are" for two.
  RunCases({
      {.name = "two, one unknown",
       .args = {"instance-group-manager-policy-delete", "ig-1", "mgr-1", "pol-1", "pol-9"},
       .seed = [this] { WithPolicies(); },
       .input = "y\n",
       .out = "This will delete instance group manager policy pol-1, pol-9 and cannot be undone. Continue [y/N] ?> y\n"
              "Deleting instance group manager policy pol-1, pol-9" +
              kWho + "OK\nInstance group policy pol-1 is deleted.\n",
       .err = "FAILED\nFailed to delete instance group manager policy pol-9.\n\n" +
              APIError(404, "not_found", "Resource pol-9 not found"),
       .status = 1,
       .writes = {"DELETE " + kPolicies + "/pol-1 ", "DELETE " + kPolicies + "/pol-9 "}},
      {.name = "two, forced",
       .args = {"igmpd", "ig-1", "mgr-1", "pol-1", "pol-2", "-f"},
       .seed = [this] { WithPolicies(); },
       .out = "Deleting instance group manager policy pol-1, pol-2" + kWho +
              "OK\nInstance group policies pol-1, pol-2 are deleted.\n",
       .writes = {"DELETE " + kPolicies + "/pol-1 ", "DELETE " + kPolicies + "/pol-2 "}},
  });
}

}  // namespace qv::e2e::ig_cases
