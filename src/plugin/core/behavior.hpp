// Process-wide values of the plug-in core: the plug-in version, the command behaviour
// (which command structure a run offers), and what the entry point learnt of the
// command line. Written once at start-up, read afterwards.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace qv::plugin::core {

// The command structure of a run, 0 to 4:
// 0 flattened legacy names only; 1 both, legacy shown; 2 both, hierarchy shown and
// legacy use warned; 3 and 4 hierarchy only.
struct CommandBehavior {
  int value = 0;

  // "1.0"/"1.0.*" -> 1, "2.0"/"2.0.*" -> 2, "3"/"3.0*" -> 3, "4"/"4.0*" -> 4, else 0.
  static CommandBehavior New(std::string_view text);
  // "0.6", "1.0", "2.0", "3.0", "4.0"; any other value is a fatal error.
  std::string String() const;
  friend bool operator==(CommandBehavior, CommandBehavior) = default;
};

// The name the plug-in is registered under, and the version it ships as.
inline constexpr std::string_view kPluginName = "strandel";
inline constexpr std::string_view kPluginVersion = "0.8.5";

// The published plug-in version ("" until the entry point publishes it).
const std::string& PluginVersion();
void SetPluginVersion(std::string version);

// The behaviour of the plug-in version, set by the plug-in's preparation.
CommandBehavior VersionCommandBehavior();
void SetVersionCommandBehavior(CommandBehavior b);

// The larger of CORVANECLOUD_QV_VERSION's behaviour and the version behaviour:
// the variable can raise the behaviour, never lower it.
CommandBehavior PluginCommandBehavior();

// The words the run received, without the namespace words.
const std::vector<std::string>& PluginArgs();
void SetPluginArgs(std::vector<std::string> args);

// Set when the entry point turned "qv <resource> ..." into "qv <resource> get ...".
bool ImpliedGetByArgs();
void SetImpliedGetByArgs(bool on);

// Resource groups whose bare name stands for their get command.
inline constexpr std::array<std::string_view, 25> kTopLevelResources = {"vpc",
                                                                        "subnet",
                                                                        "floating-ip",
                                                                        "network-acl",
                                                                        "security-group",
                                                                        "public-gateway",
                                                                        "flow-log",
                                                                        "instance-template",
                                                                        "endpoint-gateway",
                                                                        "dedicated-host",
                                                                        "placement-group",
                                                                        "load-balancer",
                                                                        "ike-policy",
                                                                        "ipsec-policy",
                                                                        "vpn-gateway",
                                                                        "instance",
                                                                        "image",
                                                                        "operating-system",
                                                                        "key",
                                                                        "volume",
                                                                        "snapshot",
                                                                        "region",
                                                                        "zone",
                                                                        "share",
                                                                        "instance-group"};
bool IsTopLevelResource(std::string_view name);

}  // namespace qv::plugin::core
