// The creation of a server from its flags (bmc) in the real binary against the fake.
#include "commands/bare_metal_servers/bms_fixture.hpp"

namespace qv::e2e::bms_cases {

// The flags bmc demands, with values that match what AddWhatACreateNames seeds.
const std::vector<std::string> kRequired = {"bmc",     "--zone", "us-south-1", "--profile", "bx2-metal-192x768",
                                            "--image", "img-1",  "--keys",     "key-1,key-2", "--pnic-subnet",
                                            "subnet-1"};

// kRequired followed by the extra words, in order.
std::vector<std::string> With(std::vector<std::string> more) {
  std::vector<std::string> args = kRequired;
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// The words of kRequired without the flag `name` and its value.
std::vector<std::string> Without(const std::string& name) {
  // A match skips both the flag and the word after it through the extra i++. Without("--zone")
  // drops "--zone" and "us-south-1"; an absent name returns kRequired unchanged.
  std::vector<std::string> args;
  for (size_t i = 0; i < kRequired.size(); i++) {
    if (kRequired[i] == name) {
      i++;
      continue;
    }
    args.push_back(kRequired[i]);
  }
  return args;
}

// The initialization member that opens every expected body; the bodies list their members in key
// order.
const std::string kBase =
    R"("initialization":{"image":{"id":"img-1"},"keys":[{"id":"key-1"},{"id":"key-2"}]})";

TEST_F(BareMetalE2E, CreateChecks) {
  // The form of a usage failure, which exits 2 and is followed by the command's help.
  auto usage = [](const std::string& message) { return "FAILED\nIncorrect Usage: " + message + "\n\n"; };
  const std::string latin1 = home_.Dir() + "/latin1.sh";
  // "echo caf" is 8 bytes, so the \xe9 that follows sits at byte 8 of the file, where the UTF-8
  // check fails.
  Spit(latin1, "echo caf\xe9\n");
  // Each missing required flag fails usage with status 2. Capital True for --pnic-ais and a VLAN
  // list with a space also fail usage. Interface JSON that does not parse, including an empty
  // string, fails with status 1 and no help. So do exclusive group flags, a user data file that
  // cannot be opened, and one that is not UTF-8.
  RunCases({
      {.name = "no zone", .args = Without("--zone"), .err = usage("option for --zone is required."), .status = 2,
       .help = "bmc"},
      {.name = "no profile", .args = Without("--profile"), .err = usage("option for --profile is required."),
       .status = 2, .help = "bmc"},
      {.name = "no keys", .args = Without("--keys"), .err = usage("option for --keys is required."), .status = 2,
       .help = "bmc"},
      {.name = "no primary subnet", .args = Without("--pnic-subnet"),
       .err = usage("option for --pnic-subnet is required."), .status = 2, .help = "bmc"},
      {.name = "spoofing in capitals", .args = With({"--pnic-ais", "True"}),
       .err = usage("options for pnic-ais are true, false"), .status = 2, .help = "bmc"},
      {.name = "a VLAN that is no number", .args = With({"--pnic-allowed-vlans", "1, 2"}),
       .err = usage("VLAN ID is not a number."), .status = 2, .help = "bmc"},
      {.name = "a bad module mode", .args = With({"--tpm-mode", "tpm_3"}),
       .err = usage("options for tpm-mode are tpm_2, tpm_2_with_txt"), .status = 2, .help = "bmc"},
      {.name = "interfaces that are not JSON", .args = With({"--network-interfaces", "[{"}),
       .err = "FAILED\nUnable to unmarshal network interface attachment json: invalid JSON: parse error at line 1, "
              "column 3: syntax error while parsing object key - unexpected end of input; expected string "
              "literal\n\n\n",
       .status = 1},
      {.name = "empty interfaces: no JSON", .args = With({"--network-interfaces", ""}),
       .err = "FAILED\nUnable to unmarshal network interface attachment json: invalid JSON: parse error at line 1, "
              "column 1: syntax error while parsing value - unexpected end of input; expected '[', '{', or a "
              "literal\n\n\n",
       .status = 1},
      {.name = "both group flags", .args = With({"--resource-group-id", "rg-e2e", "--resource-group-name", "Other"}),
       .err = "FAILED\nIncorrect Usage: Options '--resource-group-id', '--resource-group-name' are exclusive.\n\n",
       .status = 1},
      {.name = "an unreadable user data file", .args = With({"--user-data", "@/nonexistent/data"}),
       .err = "FAILED\nfailed reading file @/nonexistent/data: open /nonexistent/data: no such file or directory\n\n",
       .status = 1},
      {.name = "a user data file that is not UTF-8", .args = With({"--user-data", "@" + latin1}),
       .err = "FAILED\nfailed reading file @" + latin1 + ": invalid UTF-8 at byte 8\n\n", .status = 1},
  });
}

TEST_F(BareMetalE2E, CreateBodies) {
  AddWhatACreateNames();
  // The tail shared by the bodies that set no interface, group or module flags.
  const std::string rest =
      R"("primary_network_interface":{"subnet":{"id":"subnet-1"}},"profile":{"name":"bx2-metal-192x768"},)"
      R"("resource_group":{"id":"rg-e2e"},"zone":{"name":"us-south-1"}})";
  Spit(home_.Dir() + "/nics.json",
       R"([{"name":"eth2","interface_type":"pci","allowed_vlans":[1,2],"subnet":{"id":"subnet-1"}}])");
  // Each row gives the extra flags, the one POST body expected and the start of stdout. The first
  // row has no name, so its progress line holds two spaces. The group named Other resolves to
  // rg-other. An empty interface list adds no network_interfaces member. User data lands inside
  // initialization.
  struct Row {
    std::string name;
    std::vector<std::string> more;
    std::string body, progress;
  } rows[] = {
      {"the required flags; the targeted group", {}, "{" + kBase + "," + rest, "Creating bare metal server  in resource group Default"},
      {"every primary interface flag, secure boot in capitals, the module's mode alone",
       {"--name", "web", "--pnic-name", "eth0", "--pnic-ip", "10.0.0.9", "--pnic-sgs", "sg-1,sg-2",
        "--pnic-allowed-vlans", "1,5000", "--pnic-ein", "false", "--pnic-ais", "true", "--enable-secure-boot", "TRUE",
        "--tpm-mode", "tpm_2", "--resource-group-name", "Other"},
       R"({"enable_secure_boot":true,)" + kBase +
           R"(,"name":"web","primary_network_interface":{"allow_ip_spoofing":true,"allowed_vlans":[1,5000],)"
           R"("enable_infrastructure_nat":false,"name":"eth0","primary_ipv4_address":"10.0.0.9","security_groups":)"
           R"([{"id":"sg-1"},{"id":"sg-2"}],"subnet":{"id":"subnet-1"}},"profile":{"name":"bx2-metal-192x768"},)"
           R"("resource_group":{"id":"rg-other"},"trusted_platform_module":{"mode":"tpm_2"},"zone":{"name":"us-south-1"}})",
       "Creating bare metal server web in resource group Other"},
      {"the module switched off alone; no interfaces from an empty list",
       {"--enable-tpm", "false", "--network-interfaces", "[]"},
       "{" + kBase +
           R"(,"primary_network_interface":{"subnet":{"id":"subnet-1"}},"profile":{"name":"bx2-metal-192x768"},)"
           R"("resource_group":{"id":"rg-e2e"},"trusted_platform_module":{"enabled":false},)"
           R"("zone":{"name":"us-south-1"}})",
       ""},
      {"secondary interfaces from a file and user data",
       {"--network-interfaces", "@" + home_.Dir() + "/nics.json", "--user-data", "#!/bin/sh", "-q"},
       R"({"initialization":{"image":{"id":"img-1"},"keys":[{"id":"key-1"},{"id":"key-2"}],"user_data":"#!/bin/sh"},)"
       R"("network_interfaces":[{"allowed_vlans":[1,2],"interface_type":"pci","name":"eth2","subnet":{"id":"subnet-1"}}],)" +
           rest,
       ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Cleared per row so Bodies sees only this row's POST.
    server_.ClearRequests();
    RunResult r = home_.Qv(With(row.more));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Bodies("POST", "/v1/bare_metal_servers"), std::vector<std::string>{row.body});
    // Rows with -q, or with no progress text given, skip the stdout prefix check.
    if (!row.progress.empty()) {
      EXPECT_EQ(r.out.substr(0, row.progress.size()), row.progress);
    }
    // Every row still shows a resource group row with an rg- ID.
    EXPECT_NE(r.out.find("Resource group            rg-"), std::string::npos) << r.out;
  }
}

TEST_F(BareMetalE2E, CreateShowsJSONAndAPIErrors) {
  AddWhatACreateNames();
  // The output format is accepted in capitals.
  RunResult r = home_.Qv(With({"--name", "web", "--output", "JSON"}));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(nlohmann::json::parse(r.out)["name"], "web");
  // An unknown profile and key, under -q, leave stdout empty and report a 4xx status on stderr.
  r = home_.Qv({"bmc", "--zone", "us-south-1", "--profile", "nope", "--image", "img-1", "--keys", "k", "--pnic-subnet",
                "subnet-1", "-q"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("Response HTTP Status Code: 4"), std::string::npos) << r.err;
}

}  // namespace qv::e2e::bms_cases
