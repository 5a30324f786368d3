// Instance create, create-from-template and update (inc, incft, inu) in the real binary
// against the fake: the usage line under each feature switch, then one table of cases
// per command with the exact output, request body and status.
#include "commands/instances/instance_fixture.hpp"

namespace qv::e2e::instance_cases {

// The usage line of a help screen.
std::string UsageLine(const std::string& help) {
  // Finds the "USAGE:" heading followed by a newline and two tabs, and returns the text from just
  // after it up to the next newline. If the heading is absent it returns an empty string, so a
  // comparison with an expected usage fails on a readable mismatch instead of throwing. If no
  // newline follows, find yields npos, and substr clamps the length so the rest of the text is
  // returned.
  const std::string mark = "USAGE:\n\t\t";
  size_t at = help.find(mark);
  if (at == std::string::npos) return "";
  at += mark.size();
  return help.substr(at, help.find('\n', at) - at);
}

// The five positional inputs that open every positional usage row. The trailing space lets the
// next fragment be appended with plain +.
const std::string kArgs = "corvanecloud qv instance-create INSTANCE_NAME VPC ZONE_NAME PROFILE_NAME SUBNET ";
// The boot volume and volume attachment groups. Every row of the table below has them unchanged,
// directly after the image part.
const std::string kVolumes =
    "[--boot-volume BOOT_VOLUME_JSON | @BOOT_VOLUME_JSON_FILE] [--volume-attach VOLUME_ATTACH_JSON | "
    "@VOLUME_ATTACH_JSON_FILE] ";
// The default host pair. Rows that add PLACEMENT_GROUP or turn DEDICATED_HOST off spell out their
// own placement text instead of using this.
const std::string kHosts = "[--dedicated-host HOST_ID | --dedicated-host-group HOST_GROUP_ID] ";
// The leading space and the missing trailing space matter: this goes between the ipv4 option and
// the ")" that closes the subnet group. Rows without spoofing concatenate kNic directly with ")".
const std::string kSpoofing = " [--allow-ip-spoofing false | true]";
// The JSON alternative to the subnet group. Its "]" closes the optional bracket that kNic opens,
// so the two must be used together in the order kNic, optional kSpoofing, ")", kNicJSON.
const std::string kNicJSON =
    " | --primary-network-interface PRIMARY_NETWORK_INTERFACE_JSON | @PRIMARY_NETWORK_INTERFACE_JSON_FILE] ";
// The common end of every create usage line: secondary interfaces, resource group choice, output,
// interactive and quiet.
const std::string kTail =
    "[--network-interface NETWORK_INTERFACE_JSON | @NETWORK_INTERFACE_JSON_FILE] [--resource-group-id "
    "RESOURCE_GROUP_ID | --resource-group-name RESOURCE_GROUP_NAME] [--output JSON] [-i, --interactive] [-q, --quiet]";
// Opens both "[" (the whole optional interface choice) and "(" (the subnet group). The group is
// left unclosed so kSpoofing can be slipped in before the ")".
const std::string kNic = "[([--security-group-ids SECURITY_GROUP_IDS] [--ipv4 IPV4_ADDRESS]";

// Each row clears all six feature switches, applies its own switches and generation, runs
// "instance-create --help", and compares only the usage line. A row whose switches change the
// usage therefore needs only its own expected line.
TEST_F(InstanceE2E, CreateUsageByFeature) {
  // One scenario: a trace name, the switch values to set, whether to write a generation-1 plugin
  // config, and the exact usage line expected.
  struct Row {
    std::string name;
    std::vector<std::pair<std::string, std::string>> switches;
    // True writes {"generation":"1"} to the plugin config. False writes an empty object, so the
    // generation-2 default applies.
    bool gen1;
    std::string usage;
  } rows[] = {
      {"generation 2 defaults", {}, false,
       kArgs + "[--image-id IMAGE_ID] " + kVolumes + "[--key-ids IDS] " + kHosts + "[--user-data DATA] " + kNic +
           kSpoofing + ")" + kNicJSON + kTail},
      {"SNAPSHOT off: the image required after the arguments", {{"SNAPSHOT", "false"}}, false,
       kArgs + "--image-id IMAGE_ID " + kVolumes + "[--key-ids IDS] " + kHosts + "[--user-data DATA] " + kNic +
           kSpoofing + ")" + kNicJSON + kTail},
      {"NAME_FLAG with SNAPSHOT off: name options and a required image group",
       {{"NAME_FLAG", "true"}, {"SNAPSHOT", "false"}}, false,
       kArgs + "(--image-id IMAGE_ID | --image-name IMAGE_NAME) " + kVolumes + "[--key-ids IDS | --key-names NAMES] " +
           kHosts +
           "[--user-data DATA] [([--security-group-ids SECURITY_GROUP_IDS | --security-group-names "
           "SECURITY_GROUP_NAMES] [--ipv4 IPV4_ADDRESS]" +
           kSpoofing + ")" + kNicJSON + kTail},
      {"CONVERT_ARG_TO_FLAG: the inputs as options", {{"CONVERT_ARG_TO_FLAG", "true"}}, false,
       "corvanecloud qv instance-create --vpc-id VPC_ID --zone ZONE --profile PROFILE --subnet-id SUBNET_ID [--name "
       "Name] [--image-id IMAGE_ID] " +
           kVolumes + "[--key-ids IDS] " + kHosts + "[--user-data DATA] " + kNic + kSpoofing + ")" + kNicJSON + kTail},
      {"no placement, no spoofing",
       {{"DEDICATED_HOST", "false"}, {"PLACEMENT_GROUP", "false"}, {"ALLOW_IP_SPOOFING", "false"}}, false,
       kArgs + "[--image-id IMAGE_ID] " + kVolumes + "[--key-ids IDS] [--user-data DATA] " + kNic + ")" + kNicJSON +
           kTail},
      {"PLACEMENT_GROUP joins the host pair", {{"PLACEMENT_GROUP", "true"}}, false,
       kArgs + "[--image-id IMAGE_ID] " + kVolumes +
           "[--key-ids IDS] [--dedicated-host HOST_ID | --dedicated-host-group HOST_GROUP_ID | --placement-group "
           "PLACEMENT_GROUP_ID] [--user-data DATA] " +
           kNic + kSpoofing + ")" + kNicJSON + kTail},
      {"PLACEMENT_GROUP alone", {{"PLACEMENT_GROUP", "true"}, {"DEDICATED_HOST", "false"}}, false,
       kArgs + "[--image-id IMAGE_ID] " + kVolumes +
           "[--key-ids IDS] [--placement-group PLACEMENT_GROUP_ID] [--user-data DATA] " + kNic + kSpoofing + ")" +
           kNicJSON + kTail},
      {"generation 1: image required, no generation 2 features", {}, true,
       kArgs + "--image-id IMAGE_ID " + kVolumes + "[--key-ids IDS] [--user-data DATA] " + kNic + ")" + kNicJSON +
           kTail},
  };
  // Rows run in order in one fixture, so anything a row sets must be reset at the top of the next
  // iteration.
  for (const Row& row : rows) {
    // Tags any failure with the row name, since the EXPECTs below are shared by all rows.
    SCOPED_TRACE(row.name);
    // Rewritten on every row so the generation-1 row cannot leak its config into any row after it.
    home_.WritePluginConfig(row.gen1 ? nlohmann::json{{"generation", "1"}} : nlohmann::json::object());
    // Unset rather than set to false, so each switch falls back to the binary's default unless the
    // row names it. For example, "PLACEMENT_GROUP joins the host pair" relies on DEDICATED_HOST
    // being back at its default after the previous row turned it off.
    for (const char* name : {"SNAPSHOT", "NAME_FLAG", "CONVERT_ARG_TO_FLAG", "DEDICATED_HOST", "PLACEMENT_GROUP",
                             "ALLOW_IP_SPOOFING"})
      home_.UnsetEnv(std::string("CORVANECLOUD_QV_FEATURE_") + name);
    // Applied after the clearing loop so the row's own values win.
    for (const auto& [name, value] : row.switches) home_.SetEnv("CORVANECLOUD_QV_FEATURE_" + name, value);
    // Help output goes to stdout with status 0; r.err is attached to the status check so an
    // unexpected failure shows its message.
    RunResult r = home_.Qv({"instance-create", "--help"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(UsageLine(r.out), row.usage);
  }
}

}  // namespace qv::e2e::instance_cases

namespace qv::e2e::instance_cases {

// The progress line printed before a positional create. kWho, from the fixture, completes it, and
// the same prefix starts every successful create output below.
const std::string kCreating = "Creating instance web-1 in resource group Default" + kWho;
// A recorded write is the method, the path, one space, and the compact JSON body. Keys appear in
// alphabetical order in every expected body in this file.
std::string CreateBody(const std::string& json) { return "POST /v1/instances " + json; }

// Builds the text table printed for an instance the fake created, always named web-1 on vpc-1 in
// us-south-1. The id varies because the fake numbers new resources. image_rows is empty for
// template-made instances, which show no image. tail carries the boot volume and placement rows
// when the instance has them.
std::string CreatedView(const std::string& id, const std::string& image_rows, const std::string& tail) {
  return "                    \nID               " + id + "   \nName             web-1   \nCRN              crn:v1:fake:public:is::a/fake::" + id +
         "   \nStatus           running   \nStartable        true   \nProfile          bx2-2x8   \nArchitecture     amd64   \nvCPUs            2   \nMemory(GiB)      8   \nNetwork(Gbps)    4   \n" +
         image_rows +
         "VPC              ID      Name      \n                 vpc-1   web-vpc      \n                    \nZone             us-south-1   \nResource group   ID       Name      \n                 rg-e2e   rg-e2e      \n                    \nCreated          2024-01-02T03:04:05+00:00   \n" +
         tail;
}
// The image block for img-1 named ubuntu, as seeded by the positional create tests.
const std::string kImageRows = "Image            ID      Name      \n                 img-1   ubuntu      \n                    \n";
// The boot volume block. The attachment id and name are the instance id plus "-boot", and the
// volume id is passed separately; for example, BootRows("instance-3", "volume-4") shows volume-4
// attached as instance-3-boot.
std::string BootRows(const std::string& id, const std::string& volume) {
  return "Boot volume      ID         Name       Attachment ID     Attachment name      \n                 " + volume + "   " + volume + "   " + id + "-boot   " + id + "-boot      \n                    \n";
}

// Positional create cases against seeded network, image, key, host and security group. The
// instance numbers in the expected views show the fake's counter running on across cases: the
// first success makes instance-1 with volume-2, so the second gets instance-3 with volume-4.
TEST_F(InstanceE2E, Create) {
  // Passed as each case's seed. Every resource the options refer to (img-1, key-1, dh-1, sg-1)
  // exists when the binary resolves or sends them.
  auto seed = [this] {
    AddNetwork();
    api_.Seed("/v1/images", {{"id", "img-1"}, {"name", "ubuntu"}});
    api_.Seed("/v1/keys", {{"id", "key-1"}, {"name", "mine"}});
    api_.Seed("/v1/dedicated_hosts", {{"id", "dh-1"}, {"name", "host"}});
    // The security group carries a vpc reference to vpc-1, matching the VPC given as an argument.
    api_.Seed("/v1/security_groups", {{"id", "sg-1"}, {"name", "web-sg"}, {"vpc", {{"id", "vpc-1"}}}});
  };
  // Lives in the fixture's home directory, so the @file form of --primary-network-interface reads
  // a path the test controls.
  const std::string file = home_.Dir() + "/nic.json";
  // Its allow_ip_spoofing false reaches the request body exactly as written, and its name "p"
  // replaces the "primary" name the subnet form produces.
  Spit(file, R"({"name":"p","subnet":{"id":"sub-1"},"allow_ip_spoofing":false})");
  // Notes on the cases. "TRUE" is accepted for spoofing and sent as true, while "yes" fails with
  // status 2 and help. The subnet form builds a primary interface named "primary". Usage errors
  // print help and exit 2 with nothing written. A JSON decoding failure exits 1 without help. The
  // unknown placement target is still sent, and the fake's 400 follows the progress line.
  RunCases({
      {.name = "positional, every option",
       .args = {"inc", "web-1", "vpc-1", "us-south-1", "bx2-2x8", "sub-1", "--image-id", "img-1", "--security-group-ids",
                "sg-1", "--ipv4", "10.240.0.9", "--allow-ip-spoofing", "TRUE", "--key-ids", "key-1", "--user-data",
                "hello", "--dedicated-host", "dh-1", "--network-interface", "[]", "--boot-volume",
                R"({"delete_volume_on_instance_delete":false,"volume":{"capacity":100,"profile":{"name":"general-purpose"}}})"},
       .seed = seed,
       .out = kCreating + CreatedView("instance-1", kImageRows, BootRows("instance-1", "volume-2") +
                  "Placement        ID     Name   Resource type      \n                 dh-1   host   dedicated_host      \n                    \n"),
       .writes = {CreateBody(R"({"boot_volume_attachment":{"delete_volume_on_instance_delete":false,"volume":{"capacity":100,"profile":{"name":"general-purpose"}}},"image":{"id":"img-1"},"keys":[{"id":"key-1"}],"name":"web-1","network_interfaces":[],"placement_target":{"id":"dh-1"},"primary_network_interface":{"allow_ip_spoofing":true,"name":"primary","primary_ipv4_address":"10.240.0.9","security_groups":[{"id":"sg-1"}],"subnet":{"id":"sub-1"}},"profile":{"name":"bx2-2x8"},"resource_group":{"id":"rg-e2e"},"user_data":"hello","vpc":{"id":"vpc-1"},"zone":{"name":"us-south-1"}})")}},
      {.name = "JSON primary interface from a file, four arguments",
       .args = {"inc", "web-1", "vpc-1", "us-south-1", "bx2-2x8", "--image-id", "img-1", "--primary-network-interface",
                "@" + file},
       .seed = seed,
       .out = kCreating + CreatedView("instance-3", kImageRows, BootRows("instance-3", "volume-4")),
       .writes = {CreateBody(R"({"image":{"id":"img-1"},"name":"web-1","primary_network_interface":{"allow_ip_spoofing":false,"name":"p","subnet":{"id":"sub-1"}},"profile":{"name":"bx2-2x8"},"resource_group":{"id":"rg-e2e"},"vpc":{"id":"vpc-1"},"zone":{"name":"us-south-1"}})")}},
      {.name = "image options together", .args = {"inc", "web-1", "vpc-1", "us-south-1", "bx2-2x8", "sub-1", "--image-id", "a", "--image-name", "b"}, .seed = seed, .err = "FAILED\nIncorrect Usage: Options '--image-id', '--image-name' are exclusive.\n\n", .status = 2, .help = "inc"},
      {.name = "no image", .args = {"inc", "web-1", "vpc-1", "us-south-1", "bx2-2x8", "sub-1"}, .seed = seed, .err = "FAILED\nIncorrect Usage: option for --image-id is required.\n\n", .status = 2, .help = "inc"},
      {.name = "snapshot boot volume with an image", .args = {"inc", "web-1", "vpc-1", "us-south-1", "bx2-2x8", "sub-1", "--image-id", "img-1", "--boot-volume", R"({"volume":{"source_snapshot":{"id":"snap-1"}}})"}, .seed = seed, .err = "FAILED\nIncorrect Usage: Image and boot volume from snapshot are exclusive.\n\n", .status = 2, .help = "inc"},
      {.name = "spoofing yes", .args = {"inc", "web-1", "vpc-1", "us-south-1", "bx2-2x8", "sub-1", "--image-id", "img-1", "--allow-ip-spoofing", "yes"}, .seed = seed, .err = "FAILED\nIncorrect Usage: options for allow-ip-spoofing are true, false\n\n", .status = 2, .help = "inc"},
      {.name = "undecodable volume attachments", .args = {"inc", "web-1", "vpc-1", "us-south-1", "bx2-2x8", "sub-1", "--image-id", "img-1", "--volume-attach", "{"}, .seed = seed, .err = "FAILED\nUnable to unmarshal volume attachment json: invalid JSON: parse error at line 1, column 2: syntax error while parsing object key - unexpected end of input; expected string literal\n\n\n", .status = 1},
      {.name = "unknown placement target", .args = {"inc", "web-1", "vpc-1", "us-south-1", "bx2-2x8", "sub-1", "--image-id", "img-1", "--placement-group", "pg-9"}, .seed = seed, .out = kCreating, .err = APIError(400, "bad_placement_target", "Placement target pg-9 not found"), .status = 1, .writes = {CreateBody(R"({"image":{"id":"img-1"},"name":"web-1","placement_target":{"id":"pg-9"},"primary_network_interface":{"name":"primary","subnet":{"id":"sub-1"}},"profile":{"name":"bx2-2x8"},"resource_group":{"id":"rg-e2e"},"vpc":{"id":"vpc-1"},"zone":{"name":"us-south-1"}})")}},
  });
}

// Update cases with PLACEMENT_GROUP and PATCH_INSTANCE_DH on for the whole test, so the host and
// placement options exist.
TEST_F(InstanceE2E, Update) {
  home_.SetEnv("CORVANECLOUD_QV_FEATURE_PLACEMENT_GROUP", "true");
  home_.SetEnv("CORVANECLOUD_QV_FEATURE_PATCH_INSTANCE_DH", "true");
  // The progress line shared by every update case that reaches the API.
  const std::string updating = "Updating instance ins-1" + kWho;
  // The view after the rename. Unlike CreatedView, VPC and Zone print as bare values, and no
  // image, boot volume or placement rows appear.
  const std::string view =
      "                    \nID               ins-1   \nName             web-2   \nCRN              crn:v1:fake:public:is::a/fake::ins-1   \nStatus           running   \nStartable        true   \nProfile          bx2-2x8   \nArchitecture     amd64   \nvCPUs            2   \nMemory(GiB)      8   \nNetwork(Gbps)    4   \nVPC              vpc-1   \nZone             us-south-1   \nResource group   ID       Name      \n                 rg-e2e   rg-e2e      \n                    \nCreated          2024-01-02T03:04:05+00:00   \n";
  // Seeds the instance as web-1 plus one placement group, which the placement case resolves to its
  // name "spread" in the printed view.
  auto one = [this] {
    AddInstance("ins-1", "web-1");
    api_.Seed("/v1/placement_groups", {{"id", "pg-1"}, {"name", "spread"}});
  };
  // The placement case keeps the old name, so its expected view swaps "web-2" back to "web-1" by
  // splitting the renamed view around the name row and appends the placement rows. "nothing to
  // change" fails without the FAILED prefix. An empty --dedicated-host is sent as {"id":""} and
  // the fake rejects it with 400, after the progress line.
  RunCases({
      {.name = "rename", .args = {"inu", "ins-1", "--name", "web-2"}, .seed = one, .out = updating + view, .writes = {R"(PATCH /v1/instances/ins-1 {"name":"web-2"})"}},
      {.name = "placement group, JSON", .args = {"instance-update", "ins-1", "--placement-group", "pg-1"}, .seed = one, .out = updating + view.substr(0, view.find("Name             web-2")) + "Name             web-1" + view.substr(view.find("   \nCRN")) + "Placement        ID     Name     Resource type      \n                 pg-1   spread   placement_group      \n                    \n", .writes = {R"(PATCH /v1/instances/ins-1 {"placement_target":{"id":"pg-1"}})"}},
      {.name = "nothing to change", .args = {"inu", "ins-1", "--output", "JSON"}, .seed = one, .err = "Incorrect Usage: One of these flags is required: '--name', '--profile', '--dedicated-host', '--dedicated-host-group', '--placement-group'\n", .status = 2, .help = "inu"},
      {.name = "host and placement group", .args = {"inu", "ins-1", "--dedicated-host", "", "--placement-group", "pg-1"}, .seed = one, .err = "FAILED\nIncorrect Usage: Options '--dedicated-host', '--placement-group' are exclusive.\n\n", .status = 2, .help = "inu"},
      {.name = "empty host sent as an empty target", .args = {"inu", "ins-1", "--dedicated-host", ""}, .seed = one, .out = updating, .err = APIError(400, "bad_placement_target", "Placement target  not found"), .status = 1, .writes = {R"(PATCH /v1/instances/ins-1 {"placement_target":{"id":""}})"}},
  });
}

// Create-from-template cases. The body carries only what the options add on top of
// source_template; the template supplies profile, zone and subnet.
TEST_F(InstanceE2E, CreateFromTemplate) {
  auto seed = [this] {
    AddNetwork();
    // The template has no image, so the printed views pass empty image rows. It has no boot volume
    // in the views either.
    api_.Seed("/v1/instance/templates", {{"id", "tpl-1"}, {"name", "web-tpl"}, {"profile", {{"name", "bx2-2x8"}}}, {"zone", {{"name", "us-south-1"}}}, {"primary_network_interface", {{"subnet", {{"id", "sub-1"}}}}}});
    api_.Seed("/v1/placement_groups", {{"id", "pg-1"}, {"name", "spread"}});
  };
  // Template creates make no boot volume, so the fake's numbers run instance-1 then instance-2
  // with none used by volumes in between. The subnet options build a primary interface named
  // "primary" with spoofing true. Exclusive and missing template options fail with status 2 and
  // help before anything is sent.
  RunCases({
      {.name = "template only", .args = {"incft", "--template-id", "tpl-1", "--name", "web-1"}, .seed = seed, .out = "Creating instance in resource group Default" + kWho + CreatedView("instance-1", "", ""), .writes = {CreateBody(R"({"name":"web-1","resource_group":{"id":"rg-e2e"},"source_template":{"id":"tpl-1"}})")}},
      {.name = "by template name, subnet options, placement group", .args = {"instance-create-from-template", "--template-id", "tpl-1", "--name", "web-1", "--subnet-id", "sub-1", "--allow-ip-spoofing", "true", "--placement-group", "pg-1", "--network-interface", "[]"}, .seed = seed, .out = "Creating instance in resource group Default" + kWho + CreatedView("instance-2", "", "Placement        ID     Name     Resource type      \n                 pg-1   spread   placement_group      \n                    \n"), .writes = {CreateBody(R"({"name":"web-1","network_interfaces":[],"placement_target":{"id":"pg-1"},"primary_network_interface":{"allow_ip_spoofing":true,"name":"primary","subnet":{"id":"sub-1"}},"resource_group":{"id":"rg-e2e"},"source_template":{"id":"tpl-1"}})")}},
      {.name = "both template options", .args = {"incft", "--template-id", "tpl-1", "--template-name", "web-tpl"}, .seed = seed, .err = "FAILED\nIncorrect Usage: Options '--template-id', '--template-name' are exclusive.\n\n", .status = 2, .help = "incft"},
      {.name = "no template", .args = {"incft", "--name", "x"}, .seed = seed, .err = "FAILED\nIncorrect Usage: option for --template-id is required.\n\n", .status = 2, .help = "incft"},
      {.name = "subnet with a JSON interface", .args = {"incft", "--template-id", "tpl-1", "--subnet-id", "sub-1", "--primary-network-interface", "{}"}, .seed = seed, .err = "FAILED\nIncorrect Usage: Options '--subnet-id', '--primary-network-interface' are exclusive.\n\n", .status = 2, .help = "incft"},
  });
}

// An empty value of a JSON option: no JSON, so a decoding failure with nothing sent,
// where the option is read whenever it is set (the interfaces); as if not given where
// only a value is read (the volumes, user data). User data given inline is UTF-8 text
// as a file's is.
TEST_F(InstanceE2E, EmptyAndIllFormedValues) {
  // Network, image, and the tpl-1 template are needed by both the positional and the from-template
  // cases below.
  auto seed = [this] {
    AddNetwork();
    api_.Seed("/v1/images", {{"id", "img-1"}, {"name", "ubuntu"}});
    // Adds tpl-1 only when the fake does not already hold it, so running the seed for each case
    // never adds it a second time.
    if (api_.Item("/v1/instance/templates", "tpl-1").is_null())
      api_.Seed("/v1/instance/templates", {{"id", "tpl-1"},
                                           {"name", "web-tpl"},
                                           {"profile", {{"name", "bx2-2x8"}}},
                                           {"zone", {{"name", "us-south-1"}}},
                                           {"primary_network_interface", {{"subnet", {{"id", "sub-1"}}}}}});
  };
  // A zero-byte file for the @file cases, showing that an empty file behaves like an empty inline
  // value for options that must decode JSON.
  const std::string empty = home_.Dir() + "/empty.json";
  // Written before any case runs, so every case sees the file present and empty.
  Spit(empty, "");
  // Four inputs, the primary interface from JSON; five, from the subnet.
  const std::vector<std::string> inc = {"inc", "web-1", "vpc-1", "us-south-1", "bx2-2x8", "--image-id", "img-1"};
  // Five inputs: the subnet builds the primary interface, so only the secondary list or volumes
  // are under test.
  const std::vector<std::string> inc_subnet = {"inc",     "web-1", "vpc-1",      "us-south-1",
                                               "bx2-2x8", "sub-1", "--image-id", "img-1"};
  // Takes the base by value, so appending never alters inc, inc_subnet or incft for later cases.
  auto with = [](std::vector<std::string> args, const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
  };
  // The minimum from-template command. It is also the whole request when the other options are
  // treated as not given.
  const std::vector<std::string> incft = {"incft", "--template-id", "tpl-1", "--name", "web-1"};
  // The parser's message for zero bytes of input, at column 1. The three trailing newlines are
  // part of the exact expected stderr.
  const std::string no_json =
      "invalid JSON: parse error at line 1, column 1: syntax error while parsing value - unexpected end of input; "
      "expected '[', '{', or a literal\n\n\n";
  // Shared by the primary and secondary interface cases, whose decoding failures print the same
  // prefix.
  const std::string nic_error = "FAILED\nUnable to unmarshal network interface attachment json: " + no_json;
  // Template creates print no instance name in the progress line, unlike kCreating.
  const std::string from_template = "Creating instance in resource group Default" + kWho;
  const std::string template_body =
      CreateBody(R"({"name":"web-1","resource_group":{"id":"rg-e2e"},"source_template":{"id":"tpl-1"}})");
  // The invalid byte index is zero-based: in "caf\xe9", c, a and f are bytes 0 to 2, so the
  // non-UTF-8 byte is byte 3.
  const std::string bad_user_data = "FAILED\ninvalid UTF-8 at byte 3\n\n";
  // Interface options fail with status 1 and no write whenever they are empty, inline or from a
  // file. Empty inline boot volume, volume list and user data are dropped, so the request equals
  // the bare template body. An empty file for the boot volume or volume list still fails to
  // decode. Invalid UTF-8 inline user data fails in both create commands.
  RunCases({
      {.name = "from a template, an empty primary interface",
       .args = with(incft, {"--primary-network-interface", ""}),
       .seed = seed,
       .err = nic_error,
       .status = 1},
      {.name = "from a template, an empty secondary interface list",
       .args = with(incft, {"--network-interface", ""}),
       .seed = seed,
       .err = nic_error,
       .status = 1},
      {.name = "from a template, a secondary interface file that is empty",
       .args = with(incft, {"--network-interface", "@" + empty}),
       .seed = seed,
       .err = nic_error,
       .status = 1},
      {.name = "from a template, an empty boot volume, volume list and user data: not given",
       .args = with(incft, {"--boot-volume", "", "--volume-attach", "", "--user-data", ""}),
       .seed = seed,
       .out = from_template + CreatedView("instance-1", "", ""),
       .writes = {template_body}},
      {.name = "from a template, a boot volume file that is empty: no JSON",
       .args = with(incft, {"--boot-volume", "@" + empty}),
       .seed = seed,
       .err = "FAILED\nUnable to unmarshal boot volume attachment json: " + no_json,
       .status = 1},
      {.name = "from a template, inline user data that is not UTF-8",
       .args = with(incft, {"--user-data", "caf\xe9"}),
       .seed = seed,
       .err = bad_user_data,
       .status = 1},
      {.name = "an empty primary interface",
       .args = with(inc, {"--primary-network-interface", ""}),
       .seed = seed,
       .err = nic_error,
       .status = 1},
      {.name = "an empty secondary interface list",
       .args = with(inc_subnet, {"--network-interface", ""}),
       .seed = seed,
       .err = nic_error,
       .status = 1},
      {.name = "a volume list file that is empty: no JSON",
       .args = with(inc_subnet, {"--volume-attach", "@" + empty}),
       .seed = seed,
       .err = "FAILED\nUnable to unmarshal volume attachment json: " + no_json,
       .status = 1},
      {.name = "inline user data that is not UTF-8",
       .args = with(inc_subnet, {"--user-data", "caf\xe9"}),
       .seed = seed,
       .err = bad_user_data,
       .status = 1},
  });
}

// JSON null for a list option is no list: the body leaves the key out, as when the option
// is not given, in each of the three creates; a list is sent as given. The instance
// made from the template with null keeps the template's two interfaces.
TEST_F(InstanceE2E, NullForAListOptionIsNoList) {
  // Removes every template before seeding, so each case sees exactly one tpl-1, with one primary
  // interface (eth0) and one secondary interface (eth1), whatever earlier cases did.
  auto seed = [this] {
    AddNetwork();
    api_.Seed("/v1/images", {{"id", "img-1"}, {"name", "ubuntu"}});
    // Removing by each listed id empties the collection before the single Seed below.
    for (const auto& t : api_.Items("/v1/instance/templates")) api_.Remove("/v1/instance/templates", t["id"]);
    api_.Seed("/v1/instance/templates",
              {{"id", "tpl-1"},
               {"name", "web-tpl"},
               {"profile", {{"name", "bx2-2x8"}}},
               {"zone", {{"name", "us-south-1"}}},
               {"vpc", {{"id", "vpc-1"}}},
               {"primary_network_interface", {{"name", "eth0"}, {"subnet", {{"id", "sub-1"}}}}},
               {"network_interfaces", {{{"name", "eth1"}, {"subnet", {{"id", "sub-1"}}}}}}});
  };
  // --output JSON is used so each case can accept any JSON reply (kAnyJSON) and compare only the
  // request body.
  const std::vector<std::string> inc = {"inc",   "web-1",      "vpc-1", "us-south-1", "bx2-2x8",
                                        "sub-1", "--image-id", "img-1", "--output",   "JSON"};
  // The instance template create takes the same positional inputs. Its name my-tpl is the only
  // difference in its body.
  const std::vector<std::string> itc = {"itc",   "my-tpl",     "vpc-1", "us-south-1", "bx2-2x8",
                                        "sub-1", "--image-id", "img-1", "--output",   "JSON"};
  // The template supplies profile, zone, vpc and both interfaces; only name and source are sent.
  const std::vector<std::string> incft = {"incft", "--template-id", "tpl-1", "--name", "web-1", "--output", "JSON"};
  // Appends one option and its value to a copy of the base arguments.
  auto with = [](std::vector<std::string> args, const std::string& option, const std::string& value) {
    args.insert(args.end(), {option, value});
    return args;
  };
  // One secondary interface named eth9, sent verbatim in the list cases and spliced into the
  // expected body by listing.
  const std::string nics = R"([{"name":"eth9","subnet":{"id":"sub-1"}}])";
  // The body of each command without the lists, and where a list goes in it.
  const std::string inc_body =
      R"({"image":{"id":"img-1"},"name":"web-1",)"
      R"("primary_network_interface":{"name":"primary","subnet":{"id":"sub-1"}},"profile":{"name":"bx2-2x8"},)"
      R"("resource_group":{"id":"rg-e2e"},"vpc":{"id":"vpc-1"},"zone":{"name":"us-south-1"}})";
  // Takes everything from "\"primary" onward from inc_body and puts the template's own image and
  // name in front. The two bodies therefore differ only in the name, web-1 versus my-tpl.
  const std::string itc_body =
      R"({"image":{"id":"img-1"},"name":"my-tpl",)" + inc_body.substr(inc_body.find("\"primary"));
  // Has no interfaces; the list case inserts them before "\"resource".
  const std::string incft_body =
      R"({"name":"web-1","resource_group":{"id":"rg-e2e"},"source_template":{"id":"tpl-1"}})";
  // Inserts the key and list, with a trailing comma, just before the named key, keeping
  // alphabetical key order. For inc, "network_interfaces" lands between "name" and
  // "primary_network_interface". body is a copy, so c.body stays unchanged for the null cases.
  auto listing = [&](std::string body, const std::string& before) {
    return body.insert(body.find(before), "\"network_interfaces\":" + nics + ",");
  };
  // The write record prefixes. instance-template creates post to a different collection.
  const std::string instances = "POST /v1/instances ", templates = "POST /v1/instance/templates ";
  // One entry per create command: its arguments, the POST prefix, the body without lists, and the
  // key before which a list is inserted.
  const struct {
    std::string name;
    std::vector<std::string> args;
    std::string post, body;
    std::string list_before;  // where the interfaces go in the body
  } commands[] = {{"inc", inc, instances, inc_body, "\"primary"},
                  {"itc", itc, templates, itc_body, "\"primary"},
                  {"incft", incft, instances, incft_body, "\"resource"}};
  // Built in a loop so each of the three commands gets the same three cases, nine in all.
  std::vector<Case> cases;
  // The order within each command matters: the interfaces-null case comes last so incft's final
  // case leaves the instance checked after RunCases.
  for (const auto& c : commands) {
    // A null volume list must yield the same body as leaving the option out.
    cases.push_back({.name = c.name + ", volume attachments null",
                     .args = with(c.args, "--volume-attach", "null"),
                     .seed = seed,
                     .out = kAnyJSON,
                     .writes = {c.post + c.body}});
    // A real list is spliced in just before list_before.
    cases.push_back({.name = c.name + ", a list of interfaces",
                     .args = with(c.args, "--network-interface", nics),
                     .seed = seed,
                     .out = kAnyJSON,
                     .writes = {c.post + listing(c.body, c.list_before)}});
    // incft's last: its instance is the one looked at below.
    cases.push_back({.name = c.name + ", interfaces null",
                     .args = with(c.args, "--network-interface", "null"),
                     .seed = seed,
                     .out = kAnyJSON,
                     .writes = {c.post + c.body}});
  }
  // Runs the nine cases in the order pushed.
  RunCases(cases);
  // The assertion expects exactly one instance in the fake at this point, the one from incft with
  // null interfaces.
  const auto made = api_.Items("/v1/instances");
  ASSERT_EQ(made.size(), 1u);
  std::vector<std::string> names;
  // Collects interface names in the order the fake stored them. Getting eth0 and eth1 shows the
  // null list neither cleared nor replaced the template's interfaces.
  for (const auto& nic : made[0]["network_interfaces"]) names.push_back(nic["name"].get<std::string>());
  EXPECT_EQ(names, (std::vector<std::string>{"eth0", "eth1"}));
}

}  // namespace qv::e2e::instance_cases

namespace qv::e2e::instance_cases {

// The replies of the JSON cases below, "{B}" for the fake's address. The profile's
// href is the fake's own, made before it had a port.
const char kCreatedJSON[] = R"({
    "bandwidth": 4000,
    "boot_volume_attachment": {
        "deleted": {
            "more_info": null
        },
        "device": {
            "id": "instance-1-boot-device"
        },
        "href": "{B}/v1/instances/instance-1/volume_attachments/instance-1-boot",
        "id": "instance-1-boot",
        "name": "instance-1-boot",
        "volume": {
            "crn": "crn:v1:fake:public:is::a/fake::volume-2",
            "deleted": {
                "more_info": null
            },
            "href": "{B}/v1/volumes/volume-2",
            "id": "volume-2",
            "name": "volume-2"
        }
    },
    "created_at": "2024-01-02T03:04:05.000Z",
    "crn": "crn:v1:fake:public:is::a/fake::instance-1",
    "disks": [],
    "href": "{B}/v1/instances/instance-1",
    "id": "instance-1",
    "image": {
        "crn": "crn:v1:fake:public:is::a/fake::img-1",
        "href": "{B}/v1/images/img-1",
        "id": "img-1",
        "name": "ubuntu"
    },
    "memory": 8,
    "name": "web-1",
    "network_interfaces": [
        {
            "deleted": {
                "more_info": null
            },
            "floating_ips": [],
            "href": "{B}/v1/instances/instance-1/network_interfaces/instance-1-nic0",
            "id": "instance-1-nic0",
            "name": "primary",
            "primary_ipv4_address": "10.240.0.4",
            "resource_type": "network_interface",
            "subnet": {
                "crn": "crn:v1:fake:public:is::a/fake::sub-1",
                "deleted": {
                    "more_info": null
                },
                "href": "{B}/v1/subnets/sub-1",
                "id": "sub-1",
                "name": "web-sub"
            }
        }
    ],
    "primary_network_interface": {
        "deleted": {
            "more_info": null
        },
        "floating_ips": [],
        "href": "{B}/v1/instances/instance-1/network_interfaces/instance-1-nic0",
        "id": "instance-1-nic0",
        "name": "primary",
        "primary_ipv4_address": "10.240.0.4",
        "resource_type": "network_interface",
        "subnet": {
            "crn": "crn:v1:fake:public:is::a/fake::sub-1",
            "deleted": {
                "more_info": null
            },
            "href": "{B}/v1/subnets/sub-1",
            "id": "sub-1",
            "name": "web-sub"
        }
    },
    "profile": {
        "crn": "crn:v1:fake:public:is::a/fake::bx2-2x8",
        "href": "http://127.0.0.1:0/v1/instance/profiles/bx2-2x8",
        "name": "bx2-2x8"
    },
    "resource_group": {
        "href": "{B}/v2/resource_groups/rg-e2e",
        "id": "rg-e2e",
        "name": "rg-e2e"
    },
    "startable": true,
    "status": "running",
    "status_reasons": [],
    "vcpu": {
        "architecture": "amd64",
        "count": 2
    },
    "volume_attachments": [
        {
            "deleted": {
                "more_info": null
            },
            "device": {
                "id": "instance-1-boot-device"
            },
            "href": "{B}/v1/instances/instance-1/volume_attachments/instance-1-boot",
            "id": "instance-1-boot",
            "name": "instance-1-boot",
            "volume": {
                "crn": "crn:v1:fake:public:is::a/fake::volume-2",
                "deleted": {
                    "more_info": null
                },
                "href": "{B}/v1/volumes/volume-2",
                "id": "volume-2",
                "name": "volume-2"
            }
        }
    ],
    "vpc": {
        "crn": "crn:v1:fake:public:is::a/fake::vpc-1",
        "href": "{B}/v1/vpcs/vpc-1",
        "id": "vpc-1",
        "name": "web-vpc"
    },
    "zone": {
        "href": "{B}/v1/regions/us-south/zones/us-south-1",
        "name": "us-south-1"
    }
})";
const char kUpdatedJSON[] = R"({
    "bandwidth": 4000,
    "boot_volume_attachment": null,
    "created_at": "2024-01-02T03:04:05.000Z",
    "crn": "crn:v1:fake:public:is::a/fake::ins-1",
    "disks": [],
    "href": "{B}/v1/instances/ins-1",
    "id": "ins-1",
    "memory": 8,
    "name": "web-2",
    "network_interfaces": [
        {
            "deleted": {
                "more_info": null
            },
            "floating_ips": [],
            "href": "{B}/v1/instances/ins-1/network_interfaces/ins-1-nic0",
            "id": "ins-1-nic0",
            "name": "eth0",
            "primary_ipv4_address": "10.240.1.4",
            "resource_type": "network_interface",
            "subnet": {
                "crn": "crn:v1:fake:public:is::a/fake::sub-1",
                "deleted": {
                    "more_info": null
                },
                "href": "{B}/v1/subnets/sub-1",
                "id": "sub-1",
                "name": "web-sub"
            }
        }
    ],
    "primary_network_interface": {
        "deleted": {
            "more_info": null
        },
        "floating_ips": [],
        "href": "{B}/v1/instances/ins-1/network_interfaces/ins-1-nic0",
        "id": "ins-1-nic0",
        "name": "eth0",
        "primary_ipv4_address": "10.240.1.4",
        "resource_type": "network_interface",
        "subnet": {
            "crn": "crn:v1:fake:public:is::a/fake::sub-1",
            "deleted": {
                "more_info": null
            },
            "href": "{B}/v1/subnets/sub-1",
            "id": "sub-1",
            "name": "web-sub"
        }
    },
    "profile": {
        "crn": "crn:v1:fake:public:is::a/fake::bx2-2x8",
        "href": "http://127.0.0.1:0/v1/instance/profiles/bx2-2x8",
        "name": "bx2-2x8"
    },
    "resource_group": {
        "href": "{B}/v2/resource_groups/rg-e2e",
        "id": "rg-e2e",
        "name": "rg-e2e"
    },
    "startable": true,
    "status": "running",
    "status_reasons": [],
    "vcpu": {
        "architecture": "amd64",
        "count": 2
    },
    "volume_attachments": [],
    "vpc": {
        "crn": "crn:v1:fake:public:is::a/fake::vpc-1",
        "href": "{B}/v1/vpcs/vpc-1",
        "id": "vpc-1",
        "name": "web-vpc"
    },
    "zone": {
        "href": "{B}/v1/regions/us-south/zones/us-south-1",
        "name": "us-south-1"
    }
})";
// The reply for the template-made instance web-3. It has no image and no boot volume, and its
// interface's name equals its id, since the template gave no interface name.
const char kFromTemplateJSON[] = R"({
    "bandwidth": 4000,
    "boot_volume_attachment": null,
    "created_at": "2024-01-02T03:04:05.000Z",
    "crn": "crn:v1:fake:public:is::a/fake::instance-1",
    "disks": [],
    "href": "{B}/v1/instances/instance-1",
    "id": "instance-1",
    "memory": 8,
    "name": "web-3",
    "network_interfaces": [
        {
            "deleted": {
                "more_info": null
            },
            "floating_ips": [],
            "href": "{B}/v1/instances/instance-1/network_interfaces/instance-1-nic0",
            "id": "instance-1-nic0",
            "name": "instance-1-nic0",
            "primary_ipv4_address": "10.240.0.4",
            "resource_type": "network_interface",
            "subnet": {
                "crn": "crn:v1:fake:public:is::a/fake::sub-1",
                "deleted": {
                    "more_info": null
                },
                "href": "{B}/v1/subnets/sub-1",
                "id": "sub-1",
                "name": "web-sub"
            }
        }
    ],
    "primary_network_interface": {
        "deleted": {
            "more_info": null
        },
        "floating_ips": [],
        "href": "{B}/v1/instances/instance-1/network_interfaces/instance-1-nic0",
        "id": "instance-1-nic0",
        "name": "instance-1-nic0",
        "primary_ipv4_address": "10.240.0.4",
        "resource_type": "network_interface",
        "subnet": {
            "crn": "crn:v1:fake:public:is::a/fake::sub-1",
            "deleted": {
                "more_info": null
            },
            "href": "{B}/v1/subnets/sub-1",
            "id": "sub-1",
            "name": "web-sub"
        }
    },
    "profile": {
        "crn": "crn:v1:fake:public:is::a/fake::bx2-2x8",
        "href": "http://127.0.0.1:0/v1/instance/profiles/bx2-2x8",
        "name": "bx2-2x8"
    },
    "resource_group": {
        "href": "{B}/v2/resource_groups/rg-e2e",
        "id": "rg-e2e",
        "name": "rg-e2e"
    },
    "startable": true,
    "status": "running",
    "status_reasons": [],
    "vcpu": {
        "architecture": "amd64",
        "count": 2
    },
    "volume_attachments": [],
    "vpc": {
        "crn": "crn:v1:fake:public:is::a/fake::vpc-1",
        "href": "{B}/v1/vpcs/vpc-1",
        "id": "vpc-1",
        "name": "web-vpc"
    },
    "zone": {
        "href": "{B}/v1/regions/us-south/zones/us-south-1",
        "name": "us-south-1"
    }
})";

// JSON output and the deprecated extra positional inputs of a generation-2 create. The instance
// numbers in the views continue from case to case: instance-1 with volume-2 in the JSON case, then
// instance-3 and instance-5.
TEST_F(InstanceE2E, CreateJSONAndLegacyInputs) {
  auto seed = [this] {
    AddNetwork();
    api_.Seed("/v1/images", {{"id", "img-1"}, {"name", "ubuntu"}});
  };
  // All five positional inputs; each case appends what it tests.
  const std::vector<std::string> args = {"inc", "web-1", "vpc-1", "us-south-1", "bx2-2x8", "sub-1"};
  // Copies args before appending, so each case starts from the same five inputs.
  auto with = [&](std::vector<std::string> more) {
    std::vector<std::string> all = args;
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  // The same body is expected whether a sixth or seventh argument is given, so neither ever
  // reaches the request.
  const std::string body =
      R"({"image":{"id":"img-1"},"name":"web-1","primary_network_interface":{"name":"primary","subnet":{"id":"sub-1"}},"profile":{"name":"bx2-2x8"},"resource_group":{"id":"rg-e2e"},"vpc":{"id":"vpc-1"},"zone":{"name":"us-south-1"}})";
  // A user data file holding one byte that is not valid UTF-8.
  const std::string latin1 = home_.Dir() + "/latin1.sh";
  // Bytes 0 to 7 are "echo caf", so the non-UTF-8 byte is byte 8, as the expected error says.
  Spit(latin1, "echo caf\xe9\n");
  // The sixth argument prints a BANDWIDTH deprecation warning to stderr but still creates; with
  // seven, no warning appears. An unreadable user data file fails with status 1 before the
  // exclusive image options are checked, so no usage error or help is printed.
  RunCases({
      {.name = "JSON output", .args = with({"--image-id", "img-1", "--output", "JSON"}), .seed = seed, .out = AtFake(kCreatedJSON, Base()), .writes = {CreateBody(body)}},
      {.name = "a sixth argument: deprecated, not sent", .args = with({"1000", "--image-id", "img-1"}), .seed = seed, .out = kCreating + CreatedView("instance-3", kImageRows, BootRows("instance-3", "volume-4")), .err = "The BANDWIDTH parameter was deprecated, please remove this parameter as it is useless.\n", .writes = {CreateBody(body)}},
      {.name = "seven arguments: no warning", .args = with({"1000", "x", "--image-id", "img-1"}), .seed = seed, .out = kCreating + CreatedView("instance-5", kImageRows, BootRows("instance-5", "volume-6")), .writes = {CreateBody(body)}},
      {.name = "unreadable user data, before the exclusive options", .args = with({"--user-data", "@/nonexistent/user-data", "--image-id", "a", "--image-name", "b"}), .seed = seed, .err = "FAILED\nfailed reading file @/nonexistent/user-data: open /nonexistent/user-data: no such file or directory\n\n", .status = 1},
      // Sent as it is, the bytes would reach the API as U+FFFD.
      {.name = "user data that is not UTF-8, a Latin-1 é", .args = with({"--user-data", "@" + latin1, "--image-id", "img-1"}), .seed = seed, .err = "FAILED\nfailed reading file @" + latin1 + ": invalid UTF-8 at byte 8\n\n", .status = 1},
  });
}

// With generation 1 in the plugin config, positional inputs are validated before option rules, and
// the sixth argument is reported under a different name.
TEST_F(InstanceE2E, CreateInGeneration1) {
  // Written once for the whole test; every case below runs as generation 1.
  home_.WritePluginConfig({{"generation", "1"}});
  auto seed = [this] {
    AddNetwork();
    api_.Seed("/v1/images", {{"id", "img-1"}, {"name", "ubuntu"}});
  };
  // An empty zone fails before the exclusive image options. The PORT_SPEED warning is printed
  // before the missing-image usage error, both on stderr, with status 2.
  RunCases({
      {.name = "empty zone, before the exclusive options", .args = {"inc", "web-1", "vpc-1", "", "bx2-2x8", "sub-1", "--image-id", "a", "--image-name", "b"}, .seed = seed, .err = "FAILED\nIncorrect Usage: ZONE_NAME is required.\n\n", .status = 2, .help = "inc"},
      {.name = "empty VPC", .args = {"inc", "web-1", "", "us-south-1", "bx2-2x8", "sub-1", "--image-id", "img-1"}, .seed = seed, .err = "FAILED\nIncorrect Usage: VPC is required.\n\n", .status = 2, .help = "inc"},
      {.name = "a sixth argument: the port speed warning", .args = {"inc", "web-1", "vpc-1", "us-south-1", "bx2-2x8", "sub-1", "1000"}, .seed = seed, .err = "The PORT_SPEED parameter was deprecated, please remove this parameter as it is useless.\nFAILED\nIncorrect Usage: option for --image-id is required.\n\n", .status = 2, .help = "inc"},
  });
}

// JSON replies for update and from-template, compared in full after the fake's address replaces
// {B}, plus the non-UTF-8 user data file for the template create.
TEST_F(InstanceE2E, UpdateAndFromTemplateJSON) {
  // Same contents as in CreateJSONAndLegacyInputs, so the error again names byte 8.
  const std::string latin1 = home_.Dir() + "/latin1.sh";
  Spit(latin1, "echo caf\xe9\n");
  // Both ins-1 and tpl-1 are needed, because the three cases use different commands.
  auto seed = [this] {
    AddNetwork();
    AddInstance("ins-1", "web-1");
    // Adds tpl-1 only when missing, so repeated seeding keeps a single template.
    if (api_.Item("/v1/instance/templates", "tpl-1").is_null())
      api_.Seed("/v1/instance/templates", {{"id", "tpl-1"}, {"name", "web-tpl"}, {"profile", {{"name", "bx2-2x8"}}}, {"zone", {{"name", "us-south-1"}}}, {"primary_network_interface", {{"subnet", {{"id", "sub-1"}}}}}});
  };
  // --template-name web-tpl is resolved to tpl-1 before the request, so the body carries the id.
  // The user data file is read and rejected with status 1 before anything is sent.
  RunCases({
      {.name = "update, JSON", .args = {"inu", "ins-1", "--name", "web-2", "--output", "JSON"}, .seed = seed, .out = AtFake(kUpdatedJSON, Base()), .writes = {R"(PATCH /v1/instances/ins-1 {"name":"web-2"})"}},
      {.name = "from a template, JSON", .args = {"incft", "--template-name", "web-tpl", "--name", "web-3", "--output", "JSON"}, .seed = seed, .out = AtFake(kFromTemplateJSON, Base()), .writes = {CreateBody(R"({"name":"web-3","resource_group":{"id":"rg-e2e"},"source_template":{"id":"tpl-1"}})")}},
      {.name = "from a template, user data that is not UTF-8", .args = {"incft", "--template-id", "tpl-1", "--user-data", "@" + latin1}, .seed = seed, .err = "FAILED\nfailed reading file @" + latin1 + ": invalid UTF-8 at byte 8\n\n", .status = 1},
  });
}

}  // namespace qv::e2e::instance_cases

namespace qv::e2e::instance_cases {

// The switches the update and create-from-template screens depend on, all set per row.
void SetSwitches(Home& home, const std::vector<std::pair<std::string, std::string>>& switches) {
  // Sets all six switches to "false" rather than unsetting them, so no row depends on the binary's
  // defaults. A row then turns on only what it lists.
  for (const char* name : {"INSTANCE_RESIZE", "PATCH_INSTANCE_DH", "PLACEMENT_GROUP", "DEDICATED_HOST",
                           "ALLOW_IP_SPOOFING", "CONVERT_ARG_TO_FLAG"})
    home.SetEnv(std::string("CORVANECLOUD_QV_FEATURE_") + name, "false");
  // Applied after the reset so the row's values override the "false" defaults.
  for (const auto& [name, value] : switches) home.SetEnv("CORVANECLOUD_QV_FEATURE_" + name, value);
}

// The example line prefix, two tabs then the command and an example id, repeated with different
// options in the expected help.
const std::string kUpdateExample = "\t\tcorvanecloud qv instance-update 72251a2e-d6c5-42b4-97b0-b5f8e8d1f479";

// With every switch off the whole help screen is compared exactly. The rows then check only the
// usage line and the number of example lines as switches change.
TEST_F(InstanceE2E, UpdateHelp) {
  // All six switches false: --name is required and only two examples appear.
  SetSwitches(home_, {});
  RunResult r = home_.Qv({"inu", "--help"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "NAME:\n\t\tinstance-update - Update a virtual server instance\n  \nUSAGE:\n\t\tcorvanecloud qv "
            "instance-update INSTANCE --name NEW_NAME [--output JSON] [-q, --quiet]\n\t\tINSTANCE: ID of the "
            "instance.\n\nEXAMPLE:\n" +
                kUpdateExample + " --name my-instance\n" + kUpdateExample +
                " --name my-instance --output JSON\n\t\nOPTIONS:\n    --name value\tNew name of the virtual server "
                "instance\n    --output value\tSpecify output format, only JSON is supported. One of: JSON.\n    -q, "
                "--quiet\tSuppress verbose output\n\n");

  // examples is the count of example lines expected for the row, not counting the usage line.
  struct Row {
    std::string name;
    std::vector<std::pair<std::string, std::string>> switches;
    std::string usage;
    size_t examples;
  } rows[] = {
      {"the three change switches: --name optional", {{"INSTANCE_RESIZE", "true"}, {"PATCH_INSTANCE_DH", "true"}, {"PLACEMENT_GROUP", "true"}},
       "corvanecloud qv instance-update INSTANCE [--name NEW_NAME] [--profile PROFILE] [--dedicated-host HOST_ID | "
       "--dedicated-host-group HOST_GROUP_ID | --placement-group PLACEMENT_GROUP_ID] [--output JSON] [-q, --quiet]",
       5},
      {"DEDICATED_HOST alone does not show the host options", {{"DEDICATED_HOST", "true"}, {"PLACEMENT_GROUP", "true"}},
       "corvanecloud qv instance-update INSTANCE [--name NEW_NAME] [--placement-group PLACEMENT_GROUP_ID] [--output "
       "JSON] [-q, --quiet]",
       3},
      {"CONVERT_ARG_TO_FLAG: the instance as options", {{"CONVERT_ARG_TO_FLAG", "true"}},
       "corvanecloud qv instance-update --id ID --name NEW_NAME [--output JSON] [-q, --quiet]", 2},
  };
  // r is reused from the full-screen check above. Each row overwrites the switches, so no row
  // depends on the previous one.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SetSwitches(home_, row.switches);
    r = home_.Qv({"inu", "--help"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(UsageLine(r.out), row.usage);
    size_t examples = 0;
    // Counts each occurrence of two tabs plus the command. Advancing at by one past each hit keeps
    // the same match from being counted twice. For the first row, 5 example lines plus the usage
    // line give 6.
    for (size_t at = 0; (at = r.out.find("\t\tcorvanecloud qv instance-update ", at)) != std::string::npos; ++at) examples++;
    // The usage line starts with the same prefix, hence the added one.
    EXPECT_EQ(examples, row.examples + 1) << r.out;  // the usage line too
  }
}

// With DEDICATED_HOST and ALLOW_IP_SPOOFING on, the full help screen is compared exactly,
// including ten example lines and the host and spoofing options. The second half turns both off
// and checks the usage line and counts.
TEST_F(InstanceE2E, CreateFromTemplateHelp) {
  SetSwitches(home_, {{"DEDICATED_HOST", "true"}, {"ALLOW_IP_SPOOFING", "true"}});
  RunResult r = home_.Qv({"incft", "--help"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
      "NAME:\n"
      "\t\tinstance-create-from-template - Create a virtual server instance from instance template\n"
      "  \n"
      "USAGE:\n"
      "\t\tcorvanecloud qv instance-create-from-template --template-id TEMPLATE_ID [--name Name] [--profile PROFILE] [--zone ZONE] [--vpc-id VPC_ID] [--image-id IMAGE_ID] [--boot-volume BOOT_VOLUME_JSON | @BOOT_VOLUME_JSON_FILE] [--volume-attach VOLUME_ATTACH_JSON | @VOLUME_ATTACH_JSON_FILE] [--key-ids IDS] [--dedicated-host HOST_ID | --dedicated-host-group HOST_GROUP_ID] [--user-data DATA] [(--subnet-id SUBNET_ID [--ipv4 IPV4_ADDRESS] [--security-group-ids SECURITY_GROUP_IDS] [--allow-ip-spoofing false | true]) | --primary-network-interface PRIMARY_NETWORK_INTERFACE_JSON | @PRIMARY_NETWORK_INTERFACE_JSON_FILE] [--network-interface NETWORK_INTERFACE_JSON | @NETWORK_INTERFACE_JSON_FILE] [--resource-group-id RESOURCE_GROUP_ID | --resource-group-name RESOURCE_GROUP_NAME] [--output JSON] [-q, --quiet]\n"
      "\n"
      "EXAMPLE:\n"
      "\t\tcorvanecloud qv instance-create-from-template --template-id 0737-b7c965c7-2c26-4457-85c4-52e7156f570d\n"
      "\t\tcorvanecloud qv instance-create-from-template --template-id 0737-b7c965c7-2c26-4457-85c4-52e7156f570d --resource-group-id 7494aacb866142fba11a88d75cb37bd8 --output JSON\n"
      "\t\tcorvanecloud qv instance-create-from-template --template-id 0737-b7c965c7-2c26-4457-85c4-52e7156f570d --name my-instance --boot-volume \"{\\\"delete_volume_on_instance_delete\\\": false, \\\"name\\\": \\\"my-volume-attachment\\\", \\\"volume\\\": {\\\"name\\\": \\\"myvol2\\\", \\\"profile\\\": {\\\"name\\\": \\\"general-purpose\\\"}}}\"\n"
      "\t\t\t-Create instance from instance template with the boot volume configuration\n"
      "\t\tcorvanecloud qv instance-create-from-template --template-id 0737-b7c965c7-2c26-4457-85c4-52e7156f570d --name my-instance --vpc-id r006-beca4c2f-625f-45de-bd95-c8eb12f6842a --zone na-south-1 --subnet-id 0717-fe2e13d0-9ba8-43bd-ab6b-a1fad51557ac --ipv4 10.240.1.100 --security-group-ids r006-19c2ce0d-d35d-47bc-8147-120edddd3de5 --allow-ip-spoofing true\n"
      "\t\t\t-Create instance from instance template with the primary network interface configuration\n"
      "\t\tcorvanecloud qv instance-create-from-template --template-id 0737-b7c965c7-2c26-4457-85c4-52e7156f570d --name my-instance --vpc-id r006-beca4c2f-625f-45de-bd95-c8eb12f6842a --zone na-south-1 --primary-network-interface \"{\\\"name\\\": \\\"primary-nic\\\", \\\"allow_ip_spoofing\\\": true, \\\"subnet\\\": {\\\"id\\\": \\\"0717-fe2e13d0-9ba8-43bd-ab6b-a1fad51557ac\\\"}, \\\"primary_ipv4_address\\\": \\\"10.240.1.100\\\", \\\"security_groups\\\": [{\\\"id\\\": \\\"r006-19c2ce0d-d35d-47bc-8147-120edddd3de5\\\"}]}\"\n"
      "\t\t\t-Create instance from instance template with the primary network interface configuration in json format\n"
      "\t\tcorvanecloud qv instance-create-from-template --template-id 0737-b7c965c7-2c26-4457-85c4-52e7156f570d --name my-instance --network-interface \"[{\\\"name\\\": \\\"secondary-nic\\\", \\\"allow_ip_spoofing\\\": true, \\\"subnet\\\": {\\\"id\\\": \\\"0737-f6b5a638-1fda-476b-9e2f-7a550fbb62b8\\\"}, \\\"primary_ipv4_address\\\": \\\"10.240.128.100\\\", \\\"security_groups\\\": [{\\\"id\\\": \\\"r006-caba3deb-136b-42c8-831a-1dbcc0f1912e\\\"}]}, {\\\"name\\\": \\\"third-nic\\\", \\\"allow_ip_spoofing\\\": true, \\\"subnet\\\": {\\\"id\\\": \\\"0737-6b939577-4839-47b0-b42f-a4b29a94c7d9\\\"}, \\\"primary_ipv4_address\\\": \\\"10.240.129.100\\\", \\\"security_groups\\\": [{\\\"id\\\": \\\"r006-caba3deb-136b-42c8-831a-1dbcc0f1912e\\\"}]}]\"\n"
      "\t\t\t-Create instance from instance template with the second network interfaces configuration\n"
      "\t\tcorvanecloud qv instance-create-from-template --template-id 0737-b7c965c7-2c26-4457-85c4-52e7156f570d --name my-instance --volume-attach \"[{\\\"delete_volume_on_instance_delete\\\": false, \\\"name\\\": \\\"my-volume-attachment1\\\", \\\"volume\\\": {\\\"name\\\": \\\"myvol2\\\", \\\"capacity\\\": 200, \\\"profile\\\": {\\\"name\\\": \\\"general-purpose\\\"}}}, {\\\"delete_volume_on_instance_delete\\\": true, \\\"name\\\": \\\"my-volume-attachment2\\\", \\\"volume\\\": {\\\"name\\\": \\\"myvol3\\\", \\\"capacity\\\": 300, \\\"iops\\\": 1000, \\\"profile\\\": {\\\"name\\\": \\\"custom\\\"}}}]\"\n"
      "\t\t\t-Create instance from instance template with the data volumes configuration\n"
      "\t\tcorvanecloud qv instance-create-from-template --template-id 0737-b7c965c7-2c26-4457-85c4-52e7156f570d --name my-instance --image-id r006-ed3f775f-ad7e-4e37-ae62-7199b4988b00 --profile cx2-2x4 --key-ids r006-02a07b78-6e5f-40a2-86a2-99e01916128c,r006-29e19fb1-e2b9-49d0-ab6e-9702e99f5021 --user-data @/tmp/userdata.sh\n"
      "\t\t\t-Create instance from instance template with image/profile/key/user data configuration\n"
      "\t\tcorvanecloud qv instance-create-from-template --template-id 0737-b7c965c7-2c26-4457-85c4-52e7156f570d --dedicated-host 0737-4ab6b37d-4695-4efb-9439-0528b5550dfe --profile mx2-2x16\n"
      "\t\t\t-Create instance from instance template with the desired dedicated host\n"
      "\t\tcorvanecloud qv instance-create-from-template --template-id 0737-b7c965c7-2c26-4457-85c4-52e7156f570d --dedicated-host-group 0737-7290ea56-7543-4590-8558-ca8cd51b12c4 --profile mx2-2x16\n"
      "\t\t\t-Create instance from instance template with the desired dedicated host group\n"
      "\t\n"
      "OPTIONS:\n"
      "    --template-id value\tID of the instance template.\n"
      "    --name value\tName of the instance.\n"
      "    --profile value\tName of the instance profile\n"
      "    --zone value\tName of the zone\n"
      "    --vpc-id value\tID of the VPC.\n"
      "    --image-id value\tID of the image.\n"
      "    --boot-volume value\tBOOT_VOLUME_JSON|@BOOT_VOLUME_JSON_FILE, boot volume attachment in JSON or JSON file. For the data schema, check 'boot_volume_attachment' property in API docs 'https://cloud.corvane.example/apidocs/vpc#create-instance'\n"
      "    --volume-attach value\tVOLUME_ATTACH_JSON|@VOLUME_ATTACH_JSON_FILE, volume attachment in JSON or JSON file, list of volumes. For the data schema, check 'volume_attachments' property in API docs 'https://cloud.corvane.example/apidocs/vpc#create-instance'\n"
      "    --key-ids value\tComma-separated IDs of SSH keys.\n"
      "    --dedicated-host value\tThe host destination where the instance will be placed.\n"
      "    --dedicated-host-group value\tThe host group destination where the instance will be placed.\n"
      "    --user-data value\tdata|@data-file. User data to transfer to the virtual server instance\n"
      "    --subnet-id value\tID of the subnet.\n"
      "    --ipv4 value\tPrimary IPv4 address for the primary network interface\n"
      "    --security-group-ids value\tComma-separated security group IDs for primary network interface.\n"
      "    --allow-ip-spoofing value\tDisables the source/destination checks on this interface. If false, source IP spoofing is not allowed on this interface. One of: false, true.\n"
      "    --primary-network-interface value\tPRIMARY_NETWORK_INTERFACE_JSON|@PRIMARY_NETWORK_INTERFACE_JSON_FILE, primary network interface in JSON or JSON file\n"
      "    --network-interface value\tNETWORK_INTERFACE_JSON|@NETWORK_INTERFACE_JSON_FILE, network interface attachment in JSON or JSON file\n"
      "    --resource-group-id value\tID of the resource group. This option is mutually exclusive with --resource-group-name\n"
      "    --resource-group-name value\tName of the resource group. This option is mutually exclusive with --resource-group-id\n"
      "    --output value\tSpecify output format, only JSON is supported. One of: JSON.\n"
      "    -q, --quiet\tSuppress verbose output\n"
      "\n");
  // Without the two switches: no placement or spoofing options, eight examples.
  SetSwitches(home_, {});
  // The same fixture state with every switch now false.
  r = home_.Qv({"incft", "--help"});
  EXPECT_EQ(r.status, 0) << r.err;
  // The host pair and the spoofing option are both gone from the usage line, and the subnet group
  // closes right after the security group option.
  EXPECT_EQ(UsageLine(r.out),
      "corvanecloud qv instance-create-from-template --template-id TEMPLATE_ID [--name Name] [--profile PROFILE] [--zone ZONE] [--vpc-id VPC_ID] [--image-id IMAGE_ID] [--boot-volume BOOT_VOLUME_JSON | @BOOT_VOLUME_JSON_FILE] [--volume-attach VOLUME_ATTACH_JSON | @VOLUME_ATTACH_JSON_FILE] [--key-ids IDS] [--user-data DATA] [(--subnet-id SUBNET_ID [--ipv4 IPV4_ADDRESS] [--security-group-ids SECURITY_GROUP_IDS]) | --primary-network-interface PRIMARY_NETWORK_INTERFACE_JSON | @PRIMARY_NETWORK_INTERFACE_JSON_FILE] [--network-interface NETWORK_INTERFACE_JSON | @NETWORK_INTERFACE_JSON_FILE] [--resource-group-id RESOURCE_GROUP_ID | --resource-group-name RESOURCE_GROUP_NAME] [--output JSON] [-q, --quiet]");
  size_t examples = 0;
  // The same counting as in UpdateHelp: two tabs plus the command, advancing one character past
  // each hit.
  for (size_t at = 0; (at = r.out.find("\t\tcorvanecloud qv instance-create-from-template ", at)) != std::string::npos; ++at)
    examples++;
  // Eight examples against the ten on the full screen above, plus the usage line.
  EXPECT_EQ(examples, 8u + 1) << r.out;  // the usage line too
  // The spoofing key appears in JSON examples on the full screen. This check makes sure no example
  // or option text mentions it once the switch is off.
  EXPECT_EQ(r.out.find("allow_ip_spoofing"), std::string::npos) << r.out;
}

}  // namespace qv::e2e::instance_cases
