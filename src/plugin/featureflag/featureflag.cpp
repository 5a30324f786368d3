#include "plugin/featureflag/featureflag.hpp"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace qv::plugin {

namespace {

struct Default {
  const char* name;
  std::vector<GenerationType> generations;
  bool enabled;
  const char* allow_list_api = "";
};

const std::vector<Default>& Defaults() {
  static const std::vector<Default> table = {
      {"NAME_FLAG", {2, 1}, false},
      {"CONVERT_ARG_TO_FLAG", {2, 1}, false},
      {"MEMORY_GIB", {2}, true},
      {"GEN1_ACCESS", {2, 1}, true},
      {"FLOW_LOGS_NG", {2}, true},
      {"ALLOW_IP_SPOOFING", {2}, true},
      {"ROUTING_TABLE_EGRESS", {2}, true},
      {"ROUTING_TABLE", {2}, true},
      {"ROUTING_TABLE_BYOIP", {2}, true},
      {"VPN_ROUTE", {2}, true},
      {"RESERVED_IP", {2}, true},
      {"RESERVED_IP_PII", {2}, false},
      {"ENDPOINT_GATEWAY", {2}, true},
      {"ENDPOINT_GATEWAY_REGISTRATION", {2}, true},
      {"NETWORK_LOADBALANCER", {2}, true},
      {"LB_DATALOG", {2, 1}, true},
      {"LB_PROXY_PROTOCOL", {2, 1}, true},
      {"LB_PARAMETER_ROUTE", {2}, true},
      {"LB_COOKIE_PERSISTENT", {2}, false},
      {"SECURITY_GROUP_TARGET", {2}, true},
      {"DEDICATED_HOST", {2}, true},
      {"DEDICATED_HOST_DISKS", {2}, true},
      {"PATCH_INSTANCE_DH", {2}, false},
      {"INSTANCE_RESIZE", {2}, true},
      {"AUTOSCALE", {2}, true},
      {"AUTOSCALE_DH", {2}, false},
      {"AUTOSCALE_SCHEDULED", {2}, true},
      {"INSTANCE_STORAGE", {2}, true},
      {"INSTANCE_CONSOLE", {2}, true},
      {"PLACEMENT_GROUP", {2}, false},
      {"BARE_METAL_SERVER", {2}, false},
      {"ENCRYPTED_IMAGE", {2}, true},
      {"BYOK_NG", {2}, true},
      {"VOLUME_16TB", {2}, false, "volume_profiles"},
      {"VOLUME_EXPAND", {2}, true},
      {"VOLUME_EXPAND_PH1", {2}, true},
      {"SNAPSHOT", {2}, true},
      {"BACKUP_POLICY", {2}, false},
      {"SNAPSHOT_INSTANCE_TEMPLATE", {2}, false},
      {"FILESHARE", {2}, false},
      {"IMAGE_OBSOLETE", {2}, false},
      {"IMAGE_FROM_VOLUME", {2}, true},
      {"IMAGE_VENDOR", {2}, true},
      {"IMAGE_VENDOR_PATCH", {2}, false},
      {"VPN_ENC_SHA512_DH19", {2}, true},
      {"VPN_SERVER", {2}, false},
      {"SECURITY_GROUP_TARGET_VPE", {2}, false},
  };
  return table;
}

}  // namespace

FeatureFlagTable DefaultFeatureFlags() {
  FeatureFlagTable table;
  for (const auto& d : Defaults()) table[d.name] = FeatureFlagSetting{d.generations, d.enabled, d.allow_list_api, {}};
  return table;
}

FeatureFlagTable& FeatureFlags() {
  static FeatureFlagTable table = DefaultFeatureFlags();
  return table;
}

bool IsFeatureGenerationMatch(std::string_view name) {
  const auto& table = FeatureFlags();
  auto it = table.find(name);
  if (it == table.end()) return false;
  const auto& gens = it->second.Generations;
  return gens.empty() || std::find(gens.begin(), gens.end(), CurrentGeneration) != gens.end();
}

bool IsFeatureEnabled(std::string_view name) {
  if (!IsFeatureGenerationMatch(name)) return false;
  std::string var = "CORVANECLOUD_QV_FEATURE_";
  for (char c : name) var += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (const char* v = std::getenv(var.c_str())) {
    if (std::string_view(v) == "true") return true;
    if (std::string_view(v) == "false") return false;
  }
  return FeatureFlags().find(name)->second.Enabled;
}

std::map<APIName, std::vector<FeatureFlagName>> GetAllowListAPIs() {
  std::map<APIName, std::vector<FeatureFlagName>> apis;
  for (const auto& [name, setting] : FeatureFlags())
    if (!setting.AllowListAPI.empty()) apis[setting.AllowListAPI].push_back(name);
  return apis;
}

}  // namespace qv::plugin
