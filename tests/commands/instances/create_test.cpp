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
