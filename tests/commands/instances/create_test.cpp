// Instance create, create-from-template and update (inc, incft, inu) in the real binary
// against the fake: the usage line under each feature switch, then one table of cases
// per command with the exact output, request body and status.
#include "commands/instances/instance_fixture.hpp"

namespace qv::e2e::instance_cases {

// The usage line of a help screen.
std::string UsageLine(const std::string& help) {
  const std::string mark = "USAGE:\n\t\t";
  size_t at = help.find(mark);
  if (at == std::string::npos) return "";
  at += mark.size();
  return help.substr(at, help.find('\n', at) - at);
}

const std::string kArgs = "corvanecloud qv instance-create INSTANCE_NAME VPC ZONE_NAME PROFILE_NAME SUBNET ";
const std::string kVolumes =
    "[--boot-volume BOOT_VOLUME_JSON | @BOOT_VOLUME_JSON_FILE] [--volume-attach VOLUME_ATTACH_JSON | "
    "@VOLUME_ATTACH_JSON_FILE] ";
const std::string kHosts = "[--dedicated-host HOST_ID | --dedicated-host-group HOST_GROUP_ID] ";
const std::string kSpoofing = " [--allow-ip-spoofing false | true]";
const std::string kNicJSON =
    " | --primary-network-interface PRIMARY_NETWORK_INTERFACE_JSON | @PRIMARY_NETWORK_INTERFACE_JSON_FILE] ";
const std::string kTail =
    "[--network-interface NETWORK_INTERFACE_JSON | @NETWORK_INTERFACE_JSON_FILE] [--resource-group-id "
    "RESOURCE_GROUP_ID | --resource-group-name RESOURCE_GROUP_NAME] [--output JSON] [-i, --interactive] [-q, --quiet]";
const std::string kNic = "[([--security-group-ids SECURITY_GROUP_IDS] [--ipv4 IPV4_ADDRESS]";

TEST_F(InstanceE2E, CreateUsageByFeature) {
  struct Row {
    std::string name;
    std::vector<std::pair<std::string, std::string>> switches;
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
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    home_.WritePluginConfig(row.gen1 ? nlohmann::json{{"generation", "1"}} : nlohmann::json::object());
    for (const char* name : {"SNAPSHOT", "NAME_FLAG", "CONVERT_ARG_TO_FLAG", "DEDICATED_HOST", "PLACEMENT_GROUP",
                             "ALLOW_IP_SPOOFING"})
      home_.UnsetEnv(std::string("CORVANECLOUD_QV_FEATURE_") + name);
    for (const auto& [name, value] : row.switches) home_.SetEnv("CORVANECLOUD_QV_FEATURE_" + name, value);
    RunResult r = home_.Qv({"instance-create", "--help"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(UsageLine(r.out), row.usage);
  }
}

}  // namespace qv::e2e::instance_cases

namespace qv::e2e::instance_cases {

const std::string kCreating = "Creating instance web-1 in resource group Default" + kWho;
std::string CreateBody(const std::string& json) { return "POST /v1/instances " + json; }

std::string CreatedView(const std::string& id, const std::string& image_rows, const std::string& tail) {
  return "                    \nID               " + id + "   \nName             web-1   \nCRN              crn:v1:fake:public:is::a/fake::" + id +
         "   \nStatus           running   \nStartable        true   \nProfile          bx2-2x8   \nArchitecture     amd64   \nvCPUs            2   \nMemory(GiB)      8   \nNetwork(Gbps)    4   \n" +
         image_rows +
         "VPC              ID      Name      \n                 vpc-1   web-vpc      \n                    \nZone             us-south-1   \nResource group   ID       Name      \n                 rg-e2e   rg-e2e      \n                    \nCreated          2024-01-02T03:04:05+00:00   \n" +
         tail;
}
const std::string kImageRows = "Image            ID      Name      \n                 img-1   ubuntu      \n                    \n";
std::string BootRows(const std::string& id, const std::string& volume) {
  return "Boot volume      ID         Name       Attachment ID     Attachment name      \n                 " + volume + "   " + volume + "   " + id + "-boot   " + id + "-boot      \n                    \n";
}

TEST_F(InstanceE2E, Create) {
  auto seed = [this] {
    AddNetwork();
    api_.Seed("/v1/images", {{"id", "img-1"}, {"name", "ubuntu"}});
    api_.Seed("/v1/keys", {{"id", "key-1"}, {"name", "mine"}});
    api_.Seed("/v1/dedicated_hosts", {{"id", "dh-1"}, {"name", "host"}});
  };
  const std::string file = home_.Dir() + "/nic.json";
  Spit(file, R"({"name":"p","subnet":{"id":"sub-1"},"allow_ip_spoofing":false})");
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

TEST_F(InstanceE2E, Update) {
  home_.SetEnv("CORVANECLOUD_QV_FEATURE_PLACEMENT_GROUP", "true");
  home_.SetEnv("CORVANECLOUD_QV_FEATURE_PATCH_INSTANCE_DH", "true");
  const std::string updating = "Updating instance ins-1" + kWho;
  const std::string view =
      "                    \nID               ins-1   \nName             web-2   \nCRN              crn:v1:fake:public:is::a/fake::ins-1   \nStatus           running   \nStartable        true   \nProfile          bx2-2x8   \nArchitecture     amd64   \nvCPUs            2   \nMemory(GiB)      8   \nNetwork(Gbps)    4   \nVPC              vpc-1   \nZone             us-south-1   \nResource group   ID       Name      \n                 rg-e2e   rg-e2e      \n                    \nCreated          2024-01-02T03:04:05+00:00   \n";
  auto one = [this] {
    AddInstance("ins-1", "web-1");
    api_.Seed("/v1/placement_groups", {{"id", "pg-1"}, {"name", "spread"}});
  };
  RunCases({
      {.name = "rename", .args = {"inu", "ins-1", "--name", "web-2"}, .seed = one, .out = updating + view, .writes = {R"(PATCH /v1/instances/ins-1 {"name":"web-2"})"}},
      {.name = "placement group, JSON", .args = {"instance-update", "ins-1", "--placement-group", "pg-1"}, .seed = one, .out = updating + view.substr(0, view.find("Name             web-2")) + "Name             web-1" + view.substr(view.find("   \nCRN")) + "Placement        ID     Name     Resource type      \n                 pg-1   spread   placement_group      \n                    \n", .writes = {R"(PATCH /v1/instances/ins-1 {"placement_target":{"id":"pg-1"}})"}},
      {.name = "nothing to change", .args = {"inu", "ins-1", "--output", "JSON"}, .seed = one, .err = "Incorrect Usage: One of these flags is required: '--name', '--profile', '--dedicated-host', '--dedicated-host-group', '--placement-group'\n", .status = 2, .help = "inu"},
      {.name = "host and placement group", .args = {"inu", "ins-1", "--dedicated-host", "", "--placement-group", "pg-1"}, .seed = one, .err = "FAILED\nIncorrect Usage: Options '--dedicated-host', '--placement-group' are exclusive.\n\n", .status = 2, .help = "inu"},
      {.name = "empty host sent as an empty target", .args = {"inu", "ins-1", "--dedicated-host", ""}, .seed = one, .out = updating, .err = APIError(400, "bad_placement_target", "Placement target  not found"), .status = 1, .writes = {R"(PATCH /v1/instances/ins-1 {"placement_target":{"id":""}})"}},
  });
}

TEST_F(InstanceE2E, CreateFromTemplate) {
  auto seed = [this] {
    AddNetwork();
    api_.Seed("/v1/instance/templates", {{"id", "tpl-1"}, {"name", "web-tpl"}, {"profile", {{"name", "bx2-2x8"}}}, {"zone", {{"name", "us-south-1"}}}, {"primary_network_interface", {{"subnet", {{"id", "sub-1"}}}}}});
    api_.Seed("/v1/placement_groups", {{"id", "pg-1"}, {"name", "spread"}});
  };
  RunCases({
      {.name = "template only", .args = {"incft", "--template-id", "tpl-1", "--name", "web-1"}, .seed = seed, .out = "Creating instance in resource group Default" + kWho + CreatedView("instance-1", "", ""), .writes = {CreateBody(R"({"name":"web-1","resource_group":{"id":"rg-e2e"},"source_template":{"id":"tpl-1"}})")}},
      {.name = "by template name, subnet options, placement group", .args = {"instance-create-from-template", "--template-id", "tpl-1", "--name", "web-1", "--subnet-id", "sub-1", "--allow-ip-spoofing", "true", "--placement-group", "pg-1", "--network-interface", "[]"}, .seed = seed, .out = "Creating instance in resource group Default" + kWho + CreatedView("instance-2", "", "Placement        ID     Name     Resource type      \n                 pg-1   spread   placement_group      \n                    \n"), .writes = {CreateBody(R"({"name":"web-1","network_interfaces":[],"placement_target":{"id":"pg-1"},"primary_network_interface":{"allow_ip_spoofing":true,"name":"primary","subnet":{"id":"sub-1"}},"resource_group":{"id":"rg-e2e"},"source_template":{"id":"tpl-1"}})")}},
      {.name = "both template options", .args = {"incft", "--template-id", "tpl-1", "--template-name", "web-tpl"}, .seed = seed, .err = "FAILED\nIncorrect Usage: Options '--template-id', '--template-name' are exclusive.\n\n", .status = 2, .help = "incft"},
      {.name = "no template", .args = {"incft", "--name", "x"}, .seed = seed, .err = "FAILED\nIncorrect Usage: option for --template-id is required.\n\n", .status = 2, .help = "incft"},
      {.name = "subnet with a JSON interface", .args = {"incft", "--template-id", "tpl-1", "--subnet-id", "sub-1", "--primary-network-interface", "{}"}, .seed = seed, .err = "FAILED\nIncorrect Usage: Options '--subnet-id', '--primary-network-interface' are exclusive.\n\n", .status = 2, .help = "incft"},
  });
}

}  // namespace qv::e2e::instance_cases
