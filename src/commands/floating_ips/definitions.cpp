// The `floating-ip` command tree and every definition of the family, as constant data.
// The legacy names (floating-ips, floating-ip-reserve, ...) are the registry's
// flattening of this same tree.
#include "commands/floating_ips/definitions.hpp"

#include "commands/floating_ips/floating_ips.hpp"
#include "plugin/definitions/flag_maker.hpp"
#include "plugin/definitions/shared.hpp"
#include "plugin/featureflag/featureflag.hpp"
#include "plugin/i18n/i18n.hpp"

namespace qv::commands::floating_ips {

namespace {

using namespace plugin::definitions;
using plugin::TranslateText;

// These switch between the flag form, which passes the IP as --name or --id, and the argument
// form, which passes it positionally.
constexpr When kFlagForm = IfFeature("CONVERT_ARG_TO_FLAG");
constexpr When kArgForm = UnlessFeature("CONVERT_ARG_TO_FLAG");
// Marks what applies only in generation 2, such as the resource-group flags.
constexpr When kGen2 = InGeneration(2);

// ---- flags ----

// --target-instance-name with --target-interface-name, shown only with NAME_FLAG.
SyntaxFlagPtr TargetByNamesOnce() {
  // NAME_FLAG is read when the flag is built. While it is off, the pair and both of its members
  // are hidden.
  const bool shown = plugin::IsFeatureEnabled("NAME_FLAG");
  CompositeSyntaxFlag c;
  // Together: the instance name and the interface name must be given as a pair.
  c.Relationship = FlagsRelationship::Together;
  c.Required = true;
  c.Hidden = !shown;
  c.Flags = {
      Text("target-instance-name", TranslateText("The name of the instance to bind"), false, shown, "INSTANCE_NAME"),
      Text("target-interface-name", TranslateText("The name of the network interface to bind"), false, shown,
           "INTERFACE_NAME")};
  return Box(std::move(c));
}
QV_FLAG(TargetByNames, TargetByNamesOnce())

// --zone, --nic-id or the target names: where a new floating IP goes.
SyntaxFlagPtr ReserveTargetOnce() {
  // Required, with no relationship set, unlike the Together pair above.
  CompositeSyntaxFlag c;
  c.Required = true;
  c.Flags = {
      Text("zone", TranslateText("Name of the target zone. This option is mutually exclusive with --") + "nic-id",
           false, true, "ZONE_NAME"),
      Text("nic-id",
           TranslateText("ID of the target network interface. This option is mutually exclusive with --") + "zone",
           false, true),
      TargetByNames()};
  return Box(std::move(c));
}
QV_FLAG(ReserveTarget, ReserveTargetOnce())
QV_FLAG(UpdateTarget, Alternatives({Text("nic-id", TranslateText("ID of the network interface to bind"), false, true),
                                    TargetByNames()}))

QV_FLAG(IPFlag, GetIDNameFlag(TranslateText("ID of the floating IP."), TranslateText("Name of the floating IP."), true))
QV_FLAG(IPsFlag,
        GetIDNamesFlag(TranslateText("ID of the floating IP."), TranslateText("Name of the floating IP."), true))
QV_FLAG(IPNameFlag, GetNewNameFlag(TranslateText("Name of the floating IP."), false))
QV_FLAG(NewIPNameFlag, Text("name", TranslateText("New name of the floating IP"), false, true, "NEW_NAME"))

constexpr ArgDef kIP[] = {{.name = "FLOATING_IP", .description = "ID of the floating IP.", .flag = IPFlag}};
// is_slice lets release take several floating IPs in one call.
constexpr ArgDef kIPs[] = {
    {.name = "FLOATING_IP", .description = "ID of the floating IP.", .flag = IPsFlag, .is_slice = true}};
constexpr ArgDef kNewIP[] = {
    {.name = "FLOATING_IP_NAME", .description = "Name of the floating IP.", .flag = IPNameFlag}};

// Resource-group filtering applies only in generation 2, while output flags are always offered.
constexpr FlagRef kListFlags[] = {{ResourceGroupOrAllFlags, kGen2}, OutputFormatFlags};
constexpr FlagRef kReserveFlags[] = {ReserveTarget, {ResourceGroupFlags, kGen2}, OutputFormatFlags};
constexpr FlagRef kUpdateFlags[] = {NewIPNameFlag, UpdateTarget, OutputFormatFlags};
// Release takes no target flags, only output and force.
constexpr FlagRef kReleaseFlags[] = {OutputFormatFlags, ForceFlag};

// Sample network interface ID shared by the reserve and update examples.
#define QV_NIC "72b27b5c-f4b0-48bb-b954-5becc7c1dcb3"
#define QV_RESERVE(ip, rest) "corvanecloud qv floating-ip-reserve " ip " " rest
// Expands to three examples for one IP form: by zone, by interface, and by interface with JSON
// output. The braces are split so that the last entry closes the list.
#define QV_RESERVE_EXAMPLES(ip, cond)                                            \
  {.command = QV_RESERVE(ip, "--zone na-south-1"), .when = cond},                \
      {.command = QV_RESERVE(ip, "--nic-id " QV_NIC), .when = cond}, {           \
    .command = QV_RESERVE(ip, "--nic-id " QV_NIC " --output JSON"), .when = cond \
  }
// Each example exists once per form, and CONVERT_ARG_TO_FLAG decides which set is shown.
constexpr ExampleDef kReserveExamples[] = {QV_RESERVE_EXAMPLES("my-ip", kArgForm),
                                           QV_RESERVE_EXAMPLES("--name my-ip", kFlagForm)};

// Sample floating IP ID used by the update examples.
#define QV_IP "72251a2e-d6c5-42b4-97b0-b5f8e8d1f479"
#define QV_UPDATE(ip, rest) "corvanecloud qv floating-ip-update " ip " " rest
#define QV_UPDATE_EXAMPLES(ip, cond)                                            \
  {.command = QV_UPDATE(ip, "--name my-ip"), .when = cond},                     \
      {.command = QV_UPDATE(ip, "--nic-id " QV_NIC), .when = cond}, {           \
    .command = QV_UPDATE(ip, "--nic-id " QV_NIC " --output JSON"), .when = cond \
  }
// The flag form passes the ID through --id, while the argument form passes it bare.
constexpr ExampleDef kUpdateExamples[] = {QV_UPDATE_EXAMPLES(QV_IP, kArgForm),
                                          QV_UPDATE_EXAMPLES("--id " QV_IP, kFlagForm)};
#undef QV_UPDATE_EXAMPLES
#undef QV_UPDATE
#undef QV_IP
#undef QV_RESERVE_EXAMPLES
#undef QV_RESERVE
#undef QV_NIC

// ---- the tree ----

constexpr CommandDef kIPCommands[] = {
    {.name = "list",
     .description = "List all floating IPs",
     .aliases = {"ips"},
     .flags = kListFlags,
     .action = Call<&FloatingIPs::List>},
    {.name = "get",
     .description = "View details of a floating IP",
     .aliases = {"ip"},
     .args = kIP,
     .flags = kOutputFlags,
     .action = Call<&FloatingIPs::Get>},
    {.name = "reserve",
     .description = "Reserve a floating IP",
     .aliases = {"ipc"},
     .args = kNewIP,
     .flags = kReserveFlags,
     .examples = kReserveExamples,
     .action = Call<&FloatingIPs::Create>},
    {.name = "update",
     .description = "Update a floating IP",
     .aliases = {"ipu"},
     .args = kIP,
     .flags = kUpdateFlags,
     .examples = kUpdateExamples,
     .action = Call<&FloatingIPs::Set>},
    {.name = "release",
     .description = "Release floating IPs",
     .aliases = {"ipd"},
     .args = kIPs,
     .flags = kReleaseFlags,
     .action = Call<&FloatingIPs::Delete>},
};

// A single root node in the Network category, with the five commands beneath it.
constexpr CommandDef kFloatingIPTree[] = {
    {.name = "floating-ip", .category = Category::Network, .subcommands = kIPCommands}};

}  // namespace

// constinit requires initialization at compile time, so code that registers families during
// start-up never sees this one half-built.
constinit const plugin::core::Family kFloatingIPFamily = {"floating-ip", plugin::definitions::Pack<kFloatingIPTree>};

}  // namespace qv::commands::floating_ips
