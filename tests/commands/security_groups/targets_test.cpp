// The target commands of a security group (security-group-targets, -target,
// -target-add, -target-remove) in the real binary against the fake.
#include "commands/security_groups/sg_fixture.hpp"

namespace qv::e2e::sg_cases {

// Group sg-1 ("web") with three targets bound: an instance's interface, a load
// balancer and a bare metal server's interface; lb-2 exists unbound; group sg-2
// ("empty") has none.
class TargetE2E : public SecurityGroupE2E {
 protected:
  // Returns the seeding as a callable so cases can share it as `.seed` and a test outside RunCases
  // can run it directly as `Seeded()()`.
  std::function<void()> Seeded() {
    return [this] {
      AddGroup("sg-1", "web");
      AddGroup("sg-2", "empty");
      // The list takes the Instance ID column from this href: the path under /v1/instances/ins-1
      // yields ins-1.
      network_.AddNetworkInterface(
          {{"id", "nic-1"}, {"name", "eth0"}, {"href", Base() + "/v1/instances/ins-1/network_interfaces/nic-1"}});
      network_.AddTarget({{"id", "lb-1"}, {"name", "lb"}, {"resource_type", "load_balancer"}});
      // This interface has no name and sits under a bare metal server, so the expected listing
      // shows "-" for its name and an empty Instance ID cell.
      network_.AddNetworkInterface(
          {{"id", "bm-nic"}, {"href", Base() + "/v1/bare_metal_servers/bm-1/network_interfaces/bm-nic"}});
      // lb-2 exists as a target but is never bound, which the "not bound" cases of get and remove
      // rely on.
      network_.AddTarget({{"id", "lb-2"}, {"name", "lb2"}, {"resource_type", "load_balancer"}});
      // The expected listing shows the targets in this binding order: nic-1, lb-1, bm-nic.
      for (const char* id : {"nic-1", "lb-1", "bm-nic"}) network_.Bind("sg-1", id);
    };
  }

  // The lb-1 view, as get and add show it.
  std::string LbView() const {
    // Href is built from Base() so the expected text matches whatever address the fake server got;
    // the trailing spaces are part of the printed table.
    return "                   \n"
           "ID              lb-1   \n"
           "Name            lb   \n"
           "Href            " +
           Base() +
           "/v1/targets/lb-1   \n"
           "Resource Type   load_balancer   \n";
  }
};

// Expected JSON of a load balancer target; `indent` pads every line after the opening brace. For
// example, indent 4 puts the members at 8 spaces and the closing brace at 4, which fits the
// element inside "[\n    " + ... + "\n]".
std::string TargetJSON(const std::string& base, const std::string& id, const std::string& name, int indent) {
  std::string pad(static_cast<size_t>(indent), ' ');
  return "{\n" + pad + "    \"crn\": \"crn:v1:fake:public:is::a/fake::" + id + "\",\n" + pad + "    \"href\": \"" +
         base + "/v1/targets/" + id + "\",\n" + pad + "    \"id\": \"" + id + "\",\n" + pad + "    \"name\": \"" +
         name + "\",\n" + pad + "    \"resource_type\": \"load_balancer\"\n" + pad + "}";
}

TEST_F(TargetE2E, List) {
  const std::string listing = "Listing targets of security group sg-1" + kWho;
  // Seeds as usual, then leaves lb-1 as the only binding, so the JSON listing holds one element.
  auto lb_only = [this] {
    Seeded()();
    network_.ClearBindings();
    network_.Bind("sg-1", "lb-1");
  };
  // The first case uses the short alias and a positional ID; the second uses the long name, `-n`
  // and `--json`, so both lookups and both outputs are covered.
  RunCases({
      {.name = "an instance's interface shows the instance, a bare metal server's an empty cell",
       .args = {"sg-ts", "sg-1"},
       .seed = Seeded(),
       .out = listing + "ID       Name   Resource Type       Instance ID   \n"
                        "nic-1    eth0   network_interface   ins-1   \n"
                        "lb-1     lb     load_balancer       -   \n"
                        "bm-nic   -      network_interface      \n"},
      {.name = "the group by name, as JSON",
       .args = {"security-group-targets", "-n", "web", "--json"},
       .seed = lb_only,
       .out = "[\n    " + TargetJSON(Base(), "lb-1", "lb", 4) + "\n]"},
      {.name = "none",
       .args = {"sg-ts", "sg-2"},
       .seed = Seeded(),
       .out = "Listing targets of security group sg-2" + kWho + "No targets were found.\n"},
      {.name = "none, quiet", .args = {"sg-ts", "sg-2", "-q"}, .seed = Seeded(), .out = ""},
      {.name = "none as JSON", .args = {"sg-ts", "sg-2", "--output", "JSON"}, .seed = Seeded(), .out = "[]"},
      {.name = "unknown group",
       .args = {"sg-ts", "sg-z"},
       .out = "Listing targets of security group sg-z" + kWho,
       .err = APIError(404, "not_found", "Security group sg-z not found"),
       .status = 1},
      {.name = "a failed second page is reported once and shows nothing of the first",
       .args = {"sg-ts", "sg-1"},
       .seed =
           [this] {
             // The group is seeded first so the name lookup and the route exist; the two scripts
             // then answer the first request with one target plus a next link, and the follow-up
             // request with a 500.
             Seeded()();
             nlohmann::json first = {
                 {"targets", {{{"id", "lb-1"}, {"name", "lb"}, {"resource_type", "load_balancer"}}}},
                 {"next", {{"href", Base() + "/v1/security_groups/sg-1/targets?limit=1&start=bm-nic"}}}};
             server_.Script("GET", "/v1/security_groups/sg-1/targets", {200, {}, first.dump()});
             // The expected output is the heading alone: the page already received must not be
             // printed once the second page fails, and the error appears once in stderr.
             server_.Script("GET", "/v1/security_groups/sg-1/targets",
                            fake::RegionalApi::Error(500, "internal_error", "down"));
           },
       .out = listing,
       .err = APIError(500, "internal_error", "down"),
       .status = 1},
      {.name = "a group and a name together",
       .args = {"sg-ts", "--id", "sg-1", "-n", "web"},
       .err = "FAILED\nIncorrect Usage: Options '--id', '-n' are exclusive.\n\n",
       .status = 2,
       .help = "sg-ts"},
  });
}

// "a target that is not bound" expects a 404 for lb-2 even though lb-2 exists, because get reads
// the binding under the group, not the target itself.
TEST_F(TargetE2E, Get) {
  RunCases({
      {.name = "by IDs",
       .args = {"sg-t", "sg-1", "lb-1"},
       .seed = Seeded(),
       .out = "Getting target lb-1 of security group sg-1" + kWho + LbView()},
      {.name = "the group by name, as JSON",
       .args = {"security-group-target", "--security-group-name", "web", "--id", "lb-1", "--json"},
       .seed = Seeded(),
       .out = TargetJSON(Base(), "lb-1", "lb", 0)},
      {.name = "a target that is not bound",
       .args = {"sg-t", "sg-1", "lb-2"},
       .seed = Seeded(),
       .out = "Getting target lb-2 of security group sg-1" + kWho,
       .err = APIError(404, "not_found", "Binding lb-2 not found"),
       .status = 1},
      {.name = "a group name no group has",
       .args = {"sg-t", "--security-group-name", "nope", "--id", "lb-1"},
       .seed = Seeded(),
       .err = "FAILED\nCan not find the resource with name: nope\n\n",
       .status = 1},
      {.name = "the target is required",
       .args = {"sg-t", "sg-1"},
       .err = "FAILED\nIncorrect Usage: Missing required parameters. Please check help.\n\n",
       .status = 2,
       .help = "sg-t"},
  });
}

// `.writes` lists the requests the case expects the binary to send. The unknown target still sends
// the PUT, so the 404 comes from the fake and not from a check made beforehand.
TEST_F(TargetE2E, Add) {
  RunCases({
      {.name = "by IDs",
       .args = {"sg-ta", "sg-1", "lb-1"},
       .seed = Seeded(),
       .out = "Adding target lb-1 for security group sg-1" + kWho + LbView(),
       .writes = {"PUT /v1/security_groups/sg-1/targets/lb-1 "}},
      {.name = "to the group given by name, as JSON",
       .args = {"security-group-target-add", "--security-group-name", "empty", "--id", "lb-2", "--output", "JSON"},
       .seed = Seeded(),
       .out = TargetJSON(Base(), "lb-2", "lb2", 0),
       .writes = {"PUT /v1/security_groups/sg-2/targets/lb-2 "}},
      {.name = "an unknown target",
       .args = {"sg-ta", "sg-1", "lb-9"},
       .seed = Seeded(),
       .out = "Adding target lb-9 for security group sg-1" + kWho,
       .err = APIError(404, "not_found", "Resource lb-9 not found"),
       .status = 1,
       .writes = {"PUT /v1/security_groups/sg-1/targets/lb-9 "}},
      {.name = "the target is required",
       .args = {"sg-ta", "sg-1"},
       .err = "FAILED\nIncorrect Usage: Missing required parameters. Please check help.\n\n",
       .status = 2,
       .help = "sg-ta"},
  });
}

// Detach requests share this path prefix; each expected write appends the target ID and a trailing
// space.
TEST_F(TargetE2E, Remove) {
  const std::string del = "DELETE /v1/security_groups/sg-1/targets/";
  // Without `-f` a prompt is shown and the answer comes from `.input`; "declined" expects no write
  // at all. With `--json` no prompt is shown. When one of two targets fails, the other is still
  // detached, the failure is reported per target, and the status is 1.
  RunCases({
      {.name = "two, forced",
       .args = {"sg-td", "sg-1", "nic-1", "lb-1", "-f"},
       .seed = Seeded(),
       .out =
           "Detaching target nic-1, lb-1 from security group sg-1" + kWho + "OK\nTargets nic-1, lb-1 are detached.\n",
       .writes = {del + "lb-1 ", del + "nic-1 "}},
      {.name = "confirmed, the group by name",
       .args = {"security-group-target-remove", "--security-group-name", "web", "--id", "lb-1"},
       .seed = Seeded(),
       .input = "y\n",
       .out = "This will detach target lb-1 and cannot be undone. Continue [y/N] ?> y\n"
              "Detaching target lb-1 from security group sg-1" +
              kWho + "OK\nTarget lb-1 is detached.\n",
       .writes = {del + "lb-1 "}},
      {.name = "declined",
       .args = {"sg-td", "sg-1", "lb-1"},
       .seed = Seeded(),
       .input = "n\n",
       .out = "This will detach target lb-1 and cannot be undone. Continue [y/N] ?> n\nAborted.\n"},
      {.name = "one of two not bound",
       .args = {"sg-td", "sg-1", "lb-1", "lb-2", "-f"},
       .seed = Seeded(),
       .out = "Detaching target lb-1, lb-2 from security group sg-1" + kWho + "OK\nTarget lb-1 is detached.\n",
       .err = "FAILED\nFailed to detach target lb-2.\n\n" + APIError(404, "not_found", "Binding lb-2 not found"),
       .status = 1,
       .writes = {del + "lb-1 ", del + "lb-2 "}},
      {.name = "JSON asks nothing",
       .args = {"sg-td", "sg-1", "lb-1", "--json"},
       .seed = Seeded(),
       .out = "[\n    {\n        \"id\": \"lb-1\",\n        \"result\": true,\n        \"Error\": null\n    }\n]",
       .writes = {del + "lb-1 "}},
  });
}

// Without the feature the target commands leave the help of their group, which is
// still listed, but they still run.
TEST_F(TargetE2E, HiddenWithoutTheFeature) {
  // The feature flag is turned off through the environment of the home the binary runs in.
  home_.SetEnv("CORVANECLOUD_QV_FEATURE_SECURITY_GROUP_TARGET", "false");
  home_.SetEnv("CORVANECLOUD_QV_VERSION", "2.0");
  // The target group's help still prints, but its command list is empty.
  RunResult help = home_.Qv({"security-group", "target", "--help"});
  EXPECT_EQ(help.status, 0) << help.err;
  EXPECT_EQ(help.out,
            "NAME:\n        corvanecloud qv security-group target - View and manage security group targets\n"
            "USAGE:\n        corvanecloud qv security-group target command [arguments...] [command options]\n\n"
            "COMMANDS:\n\n\n"
            "Enter 'corvanecloud qv security-group target help [command]' for more information about a command.\n");
  // The parent's help still lists the target group, so only its commands are hidden.
  EXPECT_NE(home_.Qv({"security-group", "--help"}).out.find("    target\t View and manage security group targets\n"),
            std::string::npos);
  // Seeded directly, since this test calls the binary itself instead of going through RunCases.
  Seeded()();
  // The hidden command still runs; `-q` drops the heading line, leaving only the table.
  RunResult run = home_.Qv({"security-group", "target", "list", "sg-1", "-q"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "ID       Name   Resource Type       Instance ID   \n"
            "nic-1    eth0   network_interface   ins-1   \n"
            "lb-1     lb     load_balancer       -   \n"
            "bm-nic   -      network_interface      \n");
}

}  // namespace qv::e2e::sg_cases
