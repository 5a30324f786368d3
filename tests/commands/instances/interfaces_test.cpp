// The network interfaces of an instance (in-nics, in-nic, in-nicc, in-nicu, in-nicd) in
// the real binary against the fake: one table of cases per command.
#include "commands/instances/instance_fixture.hpp"

namespace qv::e2e::instance_cases {

// Fixture for the interface commands; its seeding only fills the fake and runs no command through
// the binary.
class InstanceInterfacesE2E : public InstanceE2E {
 protected:
  // ins-1 with eth0 (primary) and the given more interfaces, and the groups web-sg (sg-1)
  // and db-sg (sg-2).
  std::function<void()> Seed(std::vector<std::string> more = {"eth1"}) {
    // The list of extra interfaces is captured by value because the lambda runs later, when
    // RunCases seeds each case, after this call has returned.
    return [this, more] {
      AddNetwork();
      AddInstance("ins-1", "web-1", "us-south-1", more);
      // Both groups sit in vpc-1; the create cases send sg-1 and sg-2 by ID and resolve web-sg by
      // name to sg-1.
      SeedOnce("/v1/security_groups", {{"id", "sg-1"}, {"name", "web-sg"}, {"vpc", {{"id", "vpc-1"}}}});
      SeedOnce("/v1/security_groups", {{"id", "sg-2"}, {"name", "db-sg"}, {"vpc", {{"id", "vpc-1"}}}});
    };
  }
  // The seed, with the lists of ins-1's interfaces empty for the next request.
  std::function<void()> NoInterfaces() {
    return [this] {
      // Seed() builds the seeding lambda and the trailing () runs it at once, so the instance and
      // groups exist before the list reply is overridden.
      Seed()();
      // Scripting only the list reply keeps ins-1 known to the fake, so in-nics reaches its
      // empty-list branch instead of the 404 an unknown instance like ins-9 gets.
      server_.Script("GET", "/v1/instances/ins-1/network_interfaces",
                     fake::Reply::Json(200, R"({"network_interfaces":[]})"));
    };
  }
};

// No trailing slash: the POST uses the path as is, while update and delete writes append "/" and
// an interface ID.
const std::string kNicPath = "/v1/instances/ins-1/network_interfaces";

TEST_F(InstanceInterfacesE2E, ListAndGet) {
  const std::string listing = "Listing network interfaces of instance ins-1" + kWho;
  // The get cases fetch eth1 (ins-1-nic1), which has no floating IP, hence "No Floating IP
  // attached" in text and an empty floating_ips in JSON.
  const std::string getting = "Getting network interface ins-1-nic1 of instance ins-1" + kWho;
  // The positional and -n forms give the same table, and -q drops only the progress line. Cases
  // with only .err and status 2 fail during argument checks, so nothing reaches stdout; mixing a
  // positional instance with --id still counts as missing arguments. Cases with status 1 print the
  // progress line before the API error.
  RunCases({
      {.name = "list", .args = {"in-nics", "ins-1"}, .seed = Seed(), .out = listing + "ID           Name   Type        Subnet    Primary address   Security groups   FloatIPs   Created                     Status      Source IP Spoofing   Speed   \nins-1-nic0   eth0   primary     web-sub   10.240.1.4        -                 -          2024-01-02T03:04:05+00:00   available   false                1000   \nins-1-nic1   eth1   secondary   web-sub   10.240.1.5        -                 -          2024-01-02T03:04:05+00:00   available   false                1000   \n"},
      {.name = "list by instance name", .args = {"instance-network-interfaces", "-n", "web-1", "-q"}, .seed = Seed(), .out = "ID           Name   Type        Subnet    Primary address   Security groups   FloatIPs   Created                     Status      Source IP Spoofing   Speed   \nins-1-nic0   eth0   primary     web-sub   10.240.1.4        -                 -          2024-01-02T03:04:05+00:00   available   false                1000   \nins-1-nic1   eth1   secondary   web-sub   10.240.1.5        -                 -          2024-01-02T03:04:05+00:00   available   false                1000   \n"},
      {.name = "none", .args = {"in-nics", "ins-1"}, .seed = NoInterfaces(), .out = listing + "No network interfaces were found.\n"},
      {.name = "none, JSON", .args = {"in-nics", "ins-1", "--output", "JSON"}, .seed = NoInterfaces(), .out = "[]"},
      {.name = "unknown instance", .args = {"in-nics", "ins-9"}, .seed = Seed(), .out = "Listing network interfaces of instance ins-9" + kWho, .err = APIError(404, "not_found", "Instance ins-9 not found"), .status = 1},
      {.name = "get", .args = {"in-nic", "ins-1", "ins-1-nic1"}, .seed = Seed(), .out = getting + "                              \nID                         ins-1-nic1   \nName                       eth1   \nStatus                     available   \nType                       secondary   \nSource IP Spoofing         false   \nSubnet                     web-sub   \nSpeed                      1000   \nThe primary IPv4 address   10.240.1.5   \nAttached Floating IP:      No Floating IP attached   \nCreated                    2024-01-02T03:04:05+00:00   \n"},
      {.name = "get by names, JSON", .args = {"in-nic", "--instance-name", "web-1", "-n", "eth1", "--output", "JSON"}, .seed = Seed(), .out = AtFake("{\n    \"allow_ip_spoofing\": false,\n    \"created_at\": \"2024-01-02T03:04:05.000Z\",\n    \"floating_ips\": [],\n    \"href\": \"{B}/v1/instances/ins-1/network_interfaces/ins-1-nic1\",\n    \"id\": \"ins-1-nic1\",\n    \"ips\": [],\n    \"name\": \"eth1\",\n    \"port_speed\": 1000,\n    \"primary_ip\": {\n        \"address\": \"10.240.1.5\",\n        \"deleted\": {\n            \"more_info\": null\n        },\n        \"href\": \"{B}/v1/subnets/sub-1/reserved_ips/r14-fake\",\n        \"id\": \"r14-fake\",\n        \"name\": \"reserved-10.240.1.5\",\n        \"resource_type\": \"subnet_reserved_ip\"\n    },\n    \"primary_ipv4_address\": \"10.240.1.5\",\n    \"resource_type\": \"network_interface\",\n    \"security_groups\": [],\n    \"status\": \"available\",\n    \"subnet\": {\n        \"crn\": \"crn:v1:fake:public:is::a/fake::sub-1\",\n        \"href\": \"{B}/v1/subnets/sub-1\",\n        \"id\": \"sub-1\",\n        \"name\": \"web-sub\"\n    },\n    \"type\": \"secondary\"\n}", Base())},
      {.name = "get: one argument", .args = {"in-nic", "ins-1"}, .seed = Seed(), .err = kMissing, .status = 2, .help = "in-nic"},
      {.name = "get: an argument and an option", .args = {"in-nic", "ins-1", "--id", "ins-1-nic1"}, .seed = Seed(), .err = kMissing, .status = 2, .help = "in-nic"},
      {.name = "get: both instance options", .args = {"in-nic", "--instance-id", "ins-1", "--instance-name", "web-1", "--id", "ins-1-nic1"}, .seed = Seed(), .err = "FAILED\nIncorrect Usage: Options '--instance-id', '--instance-name' are exclusive.\n\n", .status = 2, .help = "in-nic"},
      {.name = "get: unknown interface", .args = {"in-nic", "ins-1", "nic-9"}, .seed = Seed(), .out = "Getting network interface nic-9 of instance ins-1" + kWho, .err = APIError(404, "not_found", "Network interface nic-9 not found"), .status = 1},
      {.name = "get: bad format", .args = {"in-nic", "ins-1", "ins-1-nic1", "--output", "yaml"}, .seed = Seed(), .err = kBadFormat, .status = 2, .help = "in-nic"},
  });
}

TEST_F(InstanceInterfacesE2E, Create) {
  // Only the first and last cases name the interface eth2; the others leave the name out, and the
  // fake then names the interface after its own ID.
  const std::string creating = "Creating network interface eth2 for instance ins-1" + kWho;
  // The bodies show that --allow-ip-spoofing takes TRUE or false, and the key is sent only when
  // the option is given. Any other word, such as yes, fails with status 2. When both group options
  // appear, only the named group (sg-1) is sent and sg-9 is dropped. An unknown group name fails
  // before any request or progress line, while an unknown subnet is only refused by the fake after
  // the POST.
  RunCases({
      {.name = "positional, every option", .args = {"in-nicc", "eth2", "ins-1", "sub-1", "--ipv4", "10.240.1.9", "--security-group-id", "sg-1", "--security-group-id", "sg-2", "--allow-ip-spoofing", "TRUE"}, .seed = Seed(), .out = creating + "                              \nID                         nic-1   \nName                       eth2   \nStatus                     available   \nType                       secondary   \nSource IP Spoofing         true   \nSubnet                     web-sub   \nSpeed                      1000   \nThe primary IPv4 address   10.240.1.9   \nSecurity groups            ID     Name      \n                           sg-1   web-sg      \n                           sg-2   db-sg      \n                              \nAttached Floating IP:      No Floating IP attached   \nCreated                    2024-01-02T03:04:05+00:00   \n", .writes = {"POST " + kNicPath + R"( {"allow_ip_spoofing":true,"name":"eth2","primary_ipv4_address":"10.240.1.9","security_groups":[{"id":"sg-1"},{"id":"sg-2"}],"subnet":{"id":"sub-1"}})"}},
      {.name = "options without a name; group names win over IDs", .args = {"in-nicc", "--instance-name", "web-1", "--subnet-name", "web-sub", "--security-group-id", "sg-9", "--security-group-name", "web-sg", "--output", "JSON"}, .seed = Seed(), .out = AtFake("{\n    \"allow_ip_spoofing\": false,\n    \"created_at\": \"2024-01-02T03:04:05.000Z\",\n    \"floating_ips\": [],\n    \"href\": \"{B}/v1/instances/ins-1/network_interfaces/nic-2\",\n    \"id\": \"nic-2\",\n    \"ips\": [],\n    \"name\": \"nic-2\",\n    \"port_speed\": 1000,\n    \"primary_ip\": {\n        \"address\": \"10.240.0.4\",\n        \"deleted\": {\n            \"more_info\": null\n        },\n        \"href\": \"{B}/v1/subnets/sub-1/reserved_ips/r6-fake\",\n        \"id\": \"r6-fake\",\n        \"name\": \"reserved-10.240.0.4\",\n        \"resource_type\": \"subnet_reserved_ip\"\n    },\n    \"primary_ipv4_address\": \"10.240.0.4\",\n    \"resource_type\": \"network_interface\",\n    \"security_groups\": [\n        {\n            \"crn\": \"crn:v1:fake:public:is::a/fake::sg-1\",\n            \"href\": \"{B}/v1/security_groups/sg-1\",\n            \"id\": \"sg-1\",\n            \"name\": \"web-sg\"\n        }\n    ],\n    \"status\": \"available\",\n    \"subnet\": {\n        \"crn\": \"crn:v1:fake:public:is::a/fake::sub-1\",\n        \"href\": \"{B}/v1/subnets/sub-1\",\n        \"id\": \"sub-1\",\n        \"name\": \"web-sub\"\n    },\n    \"type\": \"secondary\"\n}", Base()), .writes = {"POST " + kNicPath + R"( {"security_groups":[{"id":"sg-1"}],"subnet":{"id":"sub-1"}})"}},
      {.name = "no name in the progress line", .args = {"in-nicc", "--instance-id", "ins-1", "--subnet-id", "sub-1", "--allow-ip-spoofing", "false"}, .seed = Seed(), .out = "Creating network interface  for instance ins-1" + kWho + "                              \nID                         nic-3   \nName                       nic-3   \nStatus                     available   \nType                       secondary   \nSource IP Spoofing         false   \nSubnet                     web-sub   \nSpeed                      1000   \nThe primary IPv4 address   10.240.0.4   \nAttached Floating IP:      No Floating IP attached   \nCreated                    2024-01-02T03:04:05+00:00   \n", .writes = {"POST " + kNicPath + R"( {"allow_ip_spoofing":false,"subnet":{"id":"sub-1"}})"}},
      {.name = "spoofing yes", .args = {"in-nicc", "eth2", "ins-1", "sub-1", "--allow-ip-spoofing", "yes"}, .seed = Seed(), .err = "FAILED\nIncorrect Usage: options for allow-ip-spoofing are true, false\n\n", .status = 2, .help = "in-nicc"},
      {.name = "two arguments", .args = {"in-nicc", "eth2", "ins-1"}, .seed = Seed(), .err = kMissing, .status = 2, .help = "in-nicc"},
      {.name = "unknown group name", .args = {"in-nicc", "eth2", "ins-1", "sub-1", "--security-group-name", "nope"}, .seed = Seed(), .err = "FAILED\nCan not find the resource with name: nope\n\n", .status = 1},
      {.name = "unknown subnet", .args = {"in-nicc", "eth2", "ins-1", "sub-9"}, .seed = Seed(), .out = creating, .err = APIError(400, "bad_subnet", "Subnet sub-9 not found"), .status = 1, .writes = {"POST " + kNicPath + R"( {"name":"eth2","subnet":{"id":"sub-9"}})"}},
  });
}

TEST_F(InstanceInterfacesE2E, Update) {
  const std::string updating = "Updating network interface ins-1-nic1 of instance ins-1" + kWho;
  // Used in both text and JSON runs; in JSON the error lacks the FAILED prefix and the trailing
  // blank line.
  const std::string none = "Incorrect Usage: One of these flags is required: '--name', '--allow-ip-spoofing'\n";
  // The yes case fails with the progress line already printed, so update checks the spoofing value
  // only after starting, whereas create rejects yes before printing anything.
  RunCases({
      {.name = "rename", .args = {"in-nicu", "ins-1", "ins-1-nic1", "--name", "eth9"}, .seed = Seed(), .out = updating + "                              \nID                         ins-1-nic1   \nName                       eth9   \nStatus                     available   \nType                       secondary   \nSource IP Spoofing         false   \nSubnet                     web-sub   \nSpeed                      1000   \nThe primary IPv4 address   10.240.1.5   \nAttached Floating IP:      No Floating IP attached   \nCreated                    2024-01-02T03:04:05+00:00   \n", .writes = {"PATCH " + kNicPath + R"(/ins-1-nic1 {"name":"eth9"})"}},
      {.name = "spoofing false alone", .args = {"in-nicu", "ins-1", "ins-1-nic1", "--allow-ip-spoofing", "false", "-q"}, .seed = Seed(), .out = "                              \nID                         ins-1-nic1   \nName                       eth1   \nStatus                     available   \nType                       secondary   \nSource IP Spoofing         false   \nSubnet                     web-sub   \nSpeed                      1000   \nThe primary IPv4 address   10.240.1.5   \nAttached Floating IP:      No Floating IP attached   \nCreated                    2024-01-02T03:04:05+00:00   \n", .writes = {"PATCH " + kNicPath + R"(/ins-1-nic1 {"allow_ip_spoofing":false})"}},
      {.name = "nothing to change", .args = {"in-nicu", "ins-1", "ins-1-nic1"}, .seed = Seed(), .err = "FAILED\n" + none + "\n", .status = 2, .help = "in-nicu"},
      {.name = "nothing to change, JSON", .args = {"in-nicu", "ins-1", "ins-1-nic1", "--output", "JSON"}, .seed = Seed(), .err = none, .status = 2, .help = "in-nicu"},
      {.name = "spoofing yes, after the progress line", .args = {"in-nicu", "ins-1", "ins-1-nic1", "--allow-ip-spoofing", "yes"}, .seed = Seed(), .out = updating, .err = "FAILED\nIncorrect Usage: options for allow-ip-spoofing are true, false\n\n", .status = 2, .help = "in-nicu"},
  });
  // Set after the first batch, so those cases run without it. From here the spoofing option alone
  // no longer counts as a change, and --name becomes mandatory.
  home_.SetEnv("CORVANECLOUD_QV_FEATURE_ALLOW_IP_SPOOFING", "false");
  RunCases({
      {.name = "without ALLOW_IP_SPOOFING the name is required", .args = {"in-nicu", "ins-1", "ins-1-nic1", "--allow-ip-spoofing", "true"}, .seed = Seed(), .err = "FAILED\nIncorrect Usage: option for --name is required.\n\n", .status = 2, .help = "in-nicu"},
  });
}

TEST_F(InstanceInterfacesE2E, Delete) {
  // Prompt for a single ID; the answered-no case shows that declining aborts without any DELETE.
  const std::string question = "This will delete network interface ins-1-nic1 and cannot be undone. Continue [y/N] ?";
  // The IDs arrive already joined with ", ", the form the progress line uses for several
  // interfaces.
  auto deleting = [](const std::string& ids) { return "Deleting network interface " + ids + " from instance ins-1" + kWho; };
  // With several IDs, a refusal does not stop the next delete: in the JSON case nic0 fails with
  // 403, nic1 is still deleted and reported true, and the exit status is still 1. The singular and
  // plural OK lines differ, so both are pinned.
  RunCases({
      {.name = "one, answered yes", .args = {"in-nicd", "ins-1", "ins-1-nic1"}, .seed = Seed(), .input = "y\n", .out = question + "> y\n" + deleting("ins-1-nic1") + "OK\nNetwork interface ins-1-nic1 is deleted.\n", .writes = {"DELETE " + kNicPath + "/ins-1-nic1 "}},
      {.name = "answered no", .args = {"in-nicd", "ins-1", "ins-1-nic1"}, .seed = Seed(), .input = "n\n", .out = question + "> n\n" + "Aborted.\n"},
      {.name = "two with -f", .args = {"instance-network-interface-delete", "ins-1", "ins-1-nic1", "ins-1-nic2", "-f"}, .seed = Seed({"eth1", "eth2"}), .out = deleting("ins-1-nic1, ins-1-nic2") + "OK\nNetwork interfaces ins-1-nic1, ins-1-nic2 are deleted.\n", .writes = {"DELETE " + kNicPath + "/ins-1-nic1 ", "DELETE " + kNicPath + "/ins-1-nic2 "}},
      {.name = "the primary refused, JSON", .args = {"in-nicd", "ins-1", "ins-1-nic0", "ins-1-nic1", "--output", "JSON"}, .seed = Seed(), .out = "[\n    {\n        \"id\": \"ins-1-nic0\",\n        \"result\": false,\n        \"Error\": {\n            \"StatusCode\": 403,\n            \"RawError\": {\n                \"Payload\": {\n                    \"errors\": [\n                        {\n                            \"code\": \"primary_interface\",\n                            \"message\": \"The primary network interface cannot be deleted\"\n                        }\n                    ],\n                    \"trace\": \"fake-trace\"\n                }\n            }\n        }\n    },\n    {\n        \"id\": \"ins-1-nic1\",\n        \"result\": true,\n        \"Error\": null\n    }\n]", .status = 1, .writes = {"DELETE " + kNicPath + "/ins-1-nic0 ", "DELETE " + kNicPath + "/ins-1-nic1 "}},
  });
}

TEST_F(InstanceInterfacesE2E, Generation1HasNoChanges) {
  // With generation 1 in the plugin config, --help for create, update and delete must fail, while
  // listing stays available.
  home_.WritePluginConfig({{"generation", "1"}});
  for (const char* command : {"in-nicc", "in-nicu", "in-nicd"}) {
    RunResult r = home_.Qv({command, "--help"});
    // Only a non-zero status is required; the message these runs print is not checked.
    EXPECT_NE(r.status, 0) << command;
  }
  // in-nics serves as a control: its --help succeeds under the same config, so the failures above
  // come from those commands and not from a broken config.
  RunResult r = home_.Qv({"in-nics", "--help"});
  EXPECT_EQ(r.status, 0) << r.err;
}

}  // namespace qv::e2e::instance_cases

namespace qv::e2e::instance_cases {

TEST_F(InstanceInterfacesE2E, CreateHelpWithNames) {
  // With the name feature on, the help must offer --security-group-name beside
  // --security-group-id.
  home_.SetEnv("CORVANECLOUD_QV_FEATURE_NAME_FLAG", "true");
  RunResult r = home_.Qv({"in-nicc", "--help"});
  EXPECT_EQ(r.status, 0) << r.err;
  // Matches an exact stretch of help text, tabs and four-space indents included, so any change to
  // the wording or layout of these two option lines fails the test; on a mismatch the full output
  // is printed.
  EXPECT_NE(r.out.find("    --security-group-id value\tID of the security group. This option is mutually exclusive "
                       "with --security-group-name\n    --security-group-name value\tName of the security group. This "
                       "option is mutually exclusive with --security-group-id\n"),
            std::string::npos)
      << r.out;
}

}  // namespace qv::e2e::instance_cases
