// The `bare-metal-server` command tree and every definition of the family, as constant
// data. The legacy names (bare-metal-servers, bare-metal-server-create, ...) are the
// registry's flattening of this same tree.
#include "commands/bare_metal_servers/definitions.hpp"

#include "commands/bare_metal_servers/bare_metal_servers.hpp"
#include "plugin/cli/flags.hpp"
#include "plugin/definitions/flag_maker.hpp"
#include "plugin/definitions/shared.hpp"
#include "plugin/i18n/i18n.hpp"

namespace qv::commands::bare_metal_servers {

namespace {

using namespace plugin::definitions;
using plugin::TranslateText;

// ---- flag makers ----

// A text flag shown in brackets even inside a required group.
SyntaxFlagPtr OptionalText(std::string name, std::string usage, std::string value_template) {
  // The flag is built with the third argument false, the same value the other optional text flags
  // here pass, such as --user-data and --ip.
  GenericSyntaxFlag f = TextSyntaxFlag(std::move(name), std::move(usage), false, true, std::move(value_template));
  // Without this, the flag would lose its brackets inside PrimaryNicGroup, which is a required
  // Together group.
  f.ForceOptionalBracket = true;
  return Box(std::move(f));
}

// A flag of fixed values, in brackets inside a group; `hide_enums` keeps the values out of
// its usage text.
SyntaxFlagPtr Choice(std::string name, std::string usage, std::vector<std::string> values, bool bracket = true,
                     bool hide_enums = false) {
  // Builds a string flag whose usage can show a fixed list of values. None of the flags built here
  // is given a default.
  EnumSyntaxFlag e;
  plugin::cli::StringFlagDefinition d;
  d.Name = std::move(name);
  d.Usage = std::move(usage);
  e.Flag = plugin::cli::MakeFlag(std::move(d));
  e.Enums = std::move(values);
  // bracket defaults to true. The TPM and pnic flags keep that default, while the NIC, secure boot
  // and network-interfaces flags pass false.
  e.ForceOptionalBracket = bracket;
  // Only --network-interfaces sets hide_enums. Its two listed values are placeholders for JSON
  // text or an @file, not literal choices.
  e.HideEnumsInUsage = hide_enums;
  return Box(std::move(e));
}

// Groups the member flags under the Together relationship, and required marks the whole group as
// required. It is used for TPM (optional), the primary NIC (required) and the VLAN tag pair
// (optional).
SyntaxFlagPtr Together(std::vector<SyntaxFlagPtr> members, bool required) {
  CompositeSyntaxFlag c;
  c.Relationship = FlagsRelationship::Together;
  c.Required = required;
  c.Flags = std::move(members);
  return Box(std::move(c));
}

// Create and update share this text, and update appends that the server must be stopped first.
std::string SecureBootUsage() {
  return TranslateText(
      "Indicates whether secure boot is enabled. If enabled, the image must support secure boot or the server will "
      "fail to boot.");
}

// --enable-tpm and --tpm-mode; the update adds that the server must be stopped.
SyntaxFlagPtr TPMGroup(bool update) {
  // The note begins with a space so it can follow each usage sentence directly. Create gets an
  // empty note and its text is unchanged.
  std::string note =
      update ? " " + TranslateText("For the trusted platform module configuration to be changed, the status of the "
                                   "bare metal server must be stopped.")
             : "";
  // --enable-tpm and --tpm-mode form one optional group, just as ReadTPMFlags reads them as a
  // single TPM part.
  return Together(
      {Choice("enable-tpm",
              TranslateText("Indicates whether the trusted platform module (TPM) is enabled. If enabled, the mode "
                            "will also be set.") +
                  note,
              {"true", "false"}),
       Choice("tpm-mode", TranslateText("The mode for the trusted platform module (TPM).") + note,
              {"tpm_2", "tpm_2_with_txt"})},
      false);
}

// The required group of --pnic- flags. Only pnic-subnet is a plain Text flag built with true, and
// the rest are bracketed as optional. Create also checks pnic-subnet itself before building the
// interface.
SyntaxFlagPtr PrimaryNicGroup() {
  return Together(
      {OptionalText("pnic-name", TranslateText("Name of the primary network interface"), "PRIMARY_NIC_NAME"),
       Text("pnic-subnet", TranslateText("Subnet ID for the primary network interface"), true, true,
            "PRIMARY_NIC_SUBNET"),
       OptionalText("pnic-ip", TranslateText("Primary IPv4 address for the primary network interface"),
                    "PRIMARY_NIC_IPV4_ADDRESS"),
       OptionalText("pnic-sgs", TranslateText("Comma-separated security group IDs for primary network interface"),
                    "PNIC_SGS"),
       OptionalText("pnic-allowed-vlans",
                    TranslateText("Comma-separated VLAN IDs. Indicates which VLAN IDs (for VLAN interfaces only) can "
                                  "use the primary network interface."),
                    "PNIC_ALLOWED_VLANS"),
       Choice("pnic-ein",
              TranslateText("Enable infrastructure NAT. If 'true', the VPC infrastructure performs any needed NAT "
                            "operations. If 'false', the packet is passed unmodified to/from the network interface, "
                            "allowing the workload to perform any needed NAT operations."),
              {"true", "false"}),
       Choice("pnic-ais",
              TranslateText("Indicates whether source IP spoofing is allowed on the network interface. If 'true', "
                            "source IP spoofing is allowed on this interface. If 'false', source IP spoofing is "
                            "prevented on this interface."),
              {"false", "true"})},
      true);
}

// --vlan: an integer flag, so a value that is no number is refused before the action.
SyntaxFlagPtr VlanFlag() {
  // Unlike the text flag --allowed-vlans, this takes a single integer that is parsed as the flag
  // is read.
  Int64Flag d;
  d.Name = "vlan";
  d.Usage = TranslateText("Indicates the 802.1Q VLAN ID tag that must be used for all traffic on this interface");
  GenericSyntaxFlag g;
  g.Flag = plugin::cli::MakeFlag(std::move(d));
  // VLAN is the placeholder shown for the flag's value in usage text.
  g.ValueTemplate = "VLAN";
  return Box(std::move(g));
}

// Reused by network interface create, inside VlanChoice, and by network interface update, as
// NicUpdateVlans.
SyntaxFlagPtr AllowedVlansFlag() {
  return Text("allowed-vlans",
              TranslateText("Comma-separated VLAN IDs. Indicates which VLAN IDs (for VLAN interfaces only) can use "
                            "this PCI interface."),
              false, true, "ALLOWED_VLANS");
}

// Shared by network interface create and update, and unbracketed because bracket is false.
SyntaxFlagPtr NicSpoofingFlag() {
  return Choice("allow-ip-spoofing",
                TranslateText("Indicates whether source IP spoofing is allowed on the network interface. If 'true', "
                              "source IP spoofing is allowed on this interface. If 'false', source IP spoofing is "
                              "prevented on this interface."),
                {"false", "true"}, false);
}

// Shared by network interface create and update, and unbracketed because bracket is false.
SyntaxFlagPtr NicNATFlag() {
  return Choice(
      "enable-infrastructure-nat",
      TranslateText("If true, the VPC infrastructure performs any needed NAT operations. If false, the packet "
                    "is passed unmodified to/from the network interface, allowing the workload to perform "
                    "any needed NAT operations."),
      {"true", "false"}, false);
}

// Either the VLANs a PCI interface allows, or a VLAN interface's tag and float mark.
SyntaxFlagPtr VlanChoice() {
  // Offers two alternatives: --allowed-vlans alone, or the optional pair of --vlan with
  // --allow-interface-to-float. The usage texts tie the first to PCI interfaces and the second to
  // VLAN interfaces.
  return Alternatives(
      {AllowedVlansFlag(),
       Together({VlanFlag(),
                 Choice("allow-interface-to-float",
                        TranslateText("Indicates if the interface can float to any other server within the same "
                                      "'resource_group'. The interface will float automatically if the network "
                                      "detects a GARP or RARP on another bare metal server in the resource group. "
                                      "Applies only to VLAN interfaces."),
                        {"false", "true"}, false)},
                false)});
}

// ---- inputs ----

QV_FLAG(ServerFlag, GetIDNameFlag(TranslateText("ID of the server."), TranslateText("Name of the server."), true))
QV_FLAG(ServersFlag, GetIDNamesFlag(TranslateText("ID of the server."), TranslateText("Name of the server."), true))
QV_FLAG(ServerByServerFlags, GetIDNameFlag(TranslateText("ID of the server."), TranslateText("Name of the server."),
                                           true, "server-id", "server-name"))
QV_FLAG(DiskFlag,
        GetIDNameFlag(TranslateText("ID of the server disk."), TranslateText("Name of the server disks."), true))
QV_FLAG(NicFlag, GetIDNameFlag(TranslateText("ID of the network interface."),
                               TranslateText("Name of the network interface."), true))
QV_FLAG(NicByNicFlags, GetIDNameFlag(TranslateText("ID of the network interface."),
                                     TranslateText("Name of the network interface."), true, "nic-id", "nic-name"))
QV_FLAG(NicsFlag, GetIDNamesFlag(TranslateText("ID of the network interface."),
                                 TranslateText("Name of the network interface."), true))
QV_FLAG(ProfileNameFlag, GetNameOnlyFlag(TranslateText("Name of the profile."), true))
QV_FLAG(FloatingIPFlag,
        GetIDNameFlag(TranslateText("ID of the floating IP."), TranslateText("Name of the floating IP."), true))

constexpr ArgDef kServer[] = {{.name = "SERVER", .description = "ID of the server.", .flag = ServerFlag}};
// is_slice lets SERVER take several values. Only the server delete command uses this list.
constexpr ArgDef kServers[] = {
    {.name = "SERVER", .description = "ID of the server.", .flag = ServersFlag, .is_slice = true}};
// The server given by --server-id or --server-name. It leads every list of server item inputs
// below, in the same position ServerInput() takes in the resolvers.
constexpr ArgDef kServerArg = {.name = "SERVER", .description = "ID of the server.", .flag = ServerByServerFlags};
// SERVER then SERVER_DISK, the order in which GetDiskID returns the IDs.
constexpr ArgDef kServerDisk[] = {
    kServerArg, {.name = "SERVER_DISK", .description = "ID of the server disk.", .flag = DiskFlag}};
// SERVER then NIC. It is used by network interface get and update and by the floating IP list.
constexpr ArgDef kServerNic[] = {kServerArg,
                                 {.name = "NIC", .description = "ID of the network interface.", .flag = NicFlag}};
// The same pair, but NIC may take several values, which network interface delete relies on.
constexpr ArgDef kServerNics[] = {
    kServerArg, {.name = "NIC", .description = "ID of the network interface.", .flag = NicsFlag, .is_slice = true}};
// The server alone, by its server flags, for network interface create.
constexpr ArgDef kServerOnly[] = {kServerArg};
// The profile is given by name only, with no ID flag.
constexpr ArgDef kProfile[] = {
    {.name = "PROFILE_NAME", .description = "Name of the profile.", .flag = ProfileNameFlag}};
// The NIC is given by --nic-id or --nic-name, leaving --id and -n for FLOATING_IP. The three
// entries follow the order GetServerNicFipID returns.
constexpr ArgDef kServerNicFip[] = {
    kServerArg,
    {.name = "NIC", .description = "ID of the network interface.", .flag = NicByNicFlags},
    {.name = "FLOATING_IP", .description = "ID of the floating IP.", .flag = FloatingIPFlag}};

// ---- flags ----

QV_FLAG(NewServerName, Text("name", TranslateText("New name of the bare metal server"), true, true, "NEW_NAME"))
QV_FLAG(UpdateSecureBoot,
        Choice("enable-secure-boot",
               SecureBootUsage() + " " +
                   TranslateText("The status of the bare metal server must be stopped before changing this "
                                 "configuration."),
               {"false", "true"}, false))
QV_FLAG(UpdateTPM, TPMGroup(true))
QV_FLAG(StopType, Enum("type",
                       TranslateText("Indicates the type of the stop operation. 'soft': Signal the running operating "
                                     "system to quiesce and shut down cleanly. 'hard': Immediately stop the server."),
                       false, true, {"soft", "hard"}, "soft"))
QV_FLAG(PrivateKey,
        Text("private-key", TranslateText("key|@key-file. The private key in PEM format to decrypt password."), false,
             true, "(KEY | @KEY_FILE)"))
QV_FLAG(NewDiskName, Text("name", TranslateText("New name of local disk"), true, true, "NEW_NAME"))

QV_FLAG(ServerName, Text("name", TranslateText("Name of the server."), false, true, "NAME"))
QV_FLAG(Zone, Text("zone", TranslateText("Name of the zone"), true, true, "ZONE_NAME"))
QV_FLAG(Profile, Text("profile", TranslateText("Name of the bare metal server profile"), true, true, "PROFILE"))
QV_FLAG(Image, Text("image", TranslateText("ID of the image."), true, true, "IMAGE"))
QV_FLAG(Keys, Text("keys", TranslateText("Comma-separated IDs of ssh keys"), true, true, "KEYS"))
QV_FLAG(UserData,
        Text("user-data", TranslateText("data|@data-file. User data to transfer to the bare metal server"), false, true,
             "DATA"))
QV_FLAG(PrimaryNic, PrimaryNicGroup())
QV_FLAG(
    NetworkInterfaces,
    Choice("network-interfaces",
           TranslateText("NETWORK_INTERFACES_JSON|@NETWORK_INTERFACES_JSON_FILE. Network interface configuration in "
                         "JSON or JSON file"),
           {"NETWORK_INTERFACES_JSON", "@NETWORK_INTERFACES_JSON_FILE"}, false, true))
QV_FLAG(CreateSecureBoot, Choice("enable-secure-boot", SecureBootUsage(), {"false", "true"}, false))
QV_FLAG(CreateTPM, TPMGroup(false))

QV_FLAG(NicName, Text("name", TranslateText("Name of the network interface"), false, true, "NAME"))
QV_FLAG(InterfaceType, Enum("interface-type", TranslateText("Type of the network interface."), false, true,
                            {"pci", "vlan"}, "pci"))
QV_FLAG(NicSubnet, Text("subnet", TranslateText("Subnet ID for the network interface"), true, true, "SUBNET"))
QV_FLAG(NicIP, Text("ip", TranslateText("Primary IPv4 address for the network interface"), false, true, "IPV4_ADDRESS"))
QV_FLAG(NicSecurityGroups,
        Text("security-groups", TranslateText("Comma-separated security group IDs for the network interface"), false,
             true, "SECURITY_GROUPS"))
QV_FLAG(NicVlans, VlanChoice())
QV_FLAG(NicSpoofing, NicSpoofingFlag())
QV_FLAG(NicNAT, NicNATFlag())
QV_FLAG(NewNicName, Text("name", TranslateText("New name of the network interface"), true, true, "NEW_NAME"))
QV_FLAG(NicUpdateVlans, AllowedVlansFlag())

constexpr FlagRef kNicCreateFlags[] = {NicName,  InterfaceType, NicSubnet,   NicIP,          NicSecurityGroups,
                                       NicVlans, NicSpoofing,   NicNAT,      OutputFormatFlags};
// Update offers --allowed-vlans alone, not the VLAN tag alternative that create offers.
constexpr FlagRef kNicUpdateFlags[] = {NewNicName, NicSpoofing, NicNAT, NicUpdateVlans, OutputFormatFlags};
// List takes the resource group or all-groups flags and the output format.
constexpr FlagRef kListFlags[] = {ResourceGroupOrAllFlags, OutputFormatFlags};
// Update flags: the new name, secure boot with the note to stop the server, the TPM group with the
// same note, and output.
constexpr FlagRef kUpdateFlags[] = {NewServerName, UpdateSecureBoot, UpdateTPM, OutputFormatFlags};
// Shared by server delete and network interface delete.
constexpr FlagRef kDeleteFlags[] = {OutputFormatFlags, ForceFlag};
// Force only, used by restart and floating IP remove.
constexpr FlagRef kForceFlags[] = {ForceFlag};
// Stop adds --type, which defaults to soft, next to --force.
constexpr FlagRef kStopFlags[] = {StopType, ForceFlag};
// The console takes only the VNC flag.
constexpr FlagRef kConsoleFlags[] = {VNCFlag};
// --private-key accepts a key or @file for the initialization values command, together with
// output.
constexpr FlagRef kInitFlags[] = {PrivateKey, OutputFormatFlags};
// Every create flag, including --interactive, which Create refuses whenever --output is set.
constexpr FlagRef kCreateFlags[] = {ServerName, Zone,           Profile,          Image,     Keys,
                                    UserData,   PrimaryNic,     NetworkInterfaces, CreateSecureBoot,
                                    CreateTPM,  ResourceGroupFlags, InteractiveFlag, OutputFormatFlags};
// Disk update takes only the new name and output.
constexpr FlagRef kDiskUpdateFlags[] = {NewDiskName, OutputFormatFlags};

// ---- examples ----

#define QV_SERVER "7d317c32-71f8-4060-9bdc-6c971b0317d4"
// Two update examples that share one server ID, joined by string literal concatenation. The macro
// is undefined right after.
constexpr ExampleDef kUpdateExamples[] = {
    {.command = "corvanecloud qv bare-metal-server-update " QV_SERVER
                " --name my-server --enable-secure-boot true --enable-tpm true --tpm-mode tpm_2_with_txt"},
    {.command = "corvanecloud qv bare-metal-server-update " QV_SERVER " --name my-server --output JSON"},
};
#undef QV_SERVER

// QV_CREATE(name) expands to the create command with its required flags and the given name. It
// ends in a space so further flags can be appended.
#define QV_CREATE(name)                                                                               \
  "corvanecloud qv bare-metal-server-create --name " name                                             \
  " --zone na-east-1 --profile bmx2d-24x384 --image cfdaf1a0-5350-4350-fcbc-97173b510844 --keys "     \
  "7ab1ee27-564c-4730-a1ad-9b9466589250,9727e31a-74d4-45cd-8f39-1ef7484b5f3e --pnic-subnet "          \
  "bdea9c01-ada2-46ba-a314-4b3240477a5f "
// Each example adds its own flags after the shared part. The first one has no purpose text.
constexpr ExampleDef kCreateExamples[] = {
    {.command = QV_CREATE("my-server-name")},
    {.command = QV_CREATE("my-server-name2") " --pnic-name eth0 --pnic-ip 46.9.49.11 --pnic-sgs "
                                             "c791f26f-4cf1-4bbf-be0e-72d7cb87133e,fefc8362-93c2-4f3d-90d4-"
                                             "82c56cce787e --pnic-allowed-vlans 1,2,3,4 --pnic-ein true --pnic-ais "
                                             "true",
     .purposes = {"Create a bare metal server with specified primary network interface configuration."}},
    {.command = QV_CREATE("my-server-name3") " --enable-secure-boot true --enable-tpm true --tpm-mode tpm_2",
     .purposes = {"Create a bare metal server that enables trusted platform module with the `tpm_2` mode."}},
    {.command = QV_CREATE("my-server-name") " --resource-group-name Finance --output JSON",
     .purposes = {"Create a bare metal server in the `Finance` resource group."}},
    {.command = QV_CREATE("my-server-name") " --network-interfaces '[{\"name\": \"eth2\", \"allow_ip_spoofing\": "
                                            "true, \"enable_infrastructure_nat\": true, \"interface_type\": \"pci\", "
                                            "\"allowed_vlans\": [1, 2, 3, 4], \"subnet\": "
                                            "{\"id\":\"72b27b5c-f4b0-48bb-b954-5becc7c1dcb3\"}, "
                                            "\"primary_ipv4_address\": \"10.240.129.11\", \"security_groups\": "
                                            "[{\"id\": \"72b27b5c-f4b0-48bb-b954-5becc7c1dcb8\"}, {\"id\": "
                                            "\"72b27b5c-f4b0-48bb-b954-5becc7c1dcb3\"}]}, {\"name\": \"eth3\", "
                                            "\"allow_ip_spoofing\": true, \"enable_infrastructure_nat\": true, "
                                            "\"interface_type\": \"vlan\", \"vlan\": 4, "
                                            "\"allow_interface_to_float\": true, \"subnet\": "
                                            "{\"id\":\"72b27b5c-f4b0-48bb-b954-5becc7c1dcb3\"}, "
                                            "\"primary_ipv4_address\": \"10.240.129.12\", \"security_groups\": "
                                            "[{\"id\": \"72b27b5c-f4b0-48bb-b954-5becc7c1dcb8\"}, {\"id\": "
                                            "\"72b27b5c-f4b0-48bb-b954-5becc7c1dcb3\"}]}]'",
     .purposes = {"Create a bare metal server with a PCI secondary network interface and a VLAN secondary network "
                  "interface. Configurations of the two secondary interfaces are specified in JSON format."}},
};
#undef QV_CREATE

// The positional values come in kServerNicFip order: server, interface, then floating IP.
#define QV_FIP_ADD                                                                                        \
  "corvanecloud qv bare-metal-server-network-interface-floating-ip-add 72b27b5c-f4b0-48bb-b954-5becc7c1dcb8 " \
  "1a6b7274-678d-4dfb-8981-c71dd9d4daa5 72b27b5c-f4b0-48bb-b954-5becc7c1dcb3"
// The same command twice, the second adding JSON output.
constexpr ExampleDef kFloatingIPAddExamples[] = {
    {.command = QV_FIP_ADD},
    {.command = QV_FIP_ADD " --output JSON",
     .purposes = {"Associate a floating IP with a network interface on a bare metal server and specify JSON as the "
                  "output format."}},
};
#undef QV_FIP_ADD

// The shared part of the network interface create examples: a server argument and --subnet.
#define QV_NICC                                                                                       \
  "corvanecloud qv bare-metal-server-network-interface-create 7d317c32-71f8-4060-9bdc-6c971b0317d4 " \
  "--subnet dcaec790-f0b0-48e6-b4cb-03dd82b745c0"
// Two security group IDs in one comma-separated value.
#define QV_SGS "43846d71-0f04-473f-9de5-5a2d33200a4b,27c8ca96-17f3-4943-898d-ad1a1f5aec26"
// Four cases: a plain PCI interface, a configured PCI interface, a VLAN interface and JSON output.
constexpr ExampleDef kNicCreateExamples[] = {
    {.command = QV_NICC, .purposes = {"Create a PCI network interface."}},
    {.command = QV_NICC " --interface-type pci --name eth1 --ip 10.0.0.11 --security-groups " QV_SGS
                        " --allowed-vlans 1,2,3,4 -allow-ip-spoofing true --enable-infrastructure-nat true",
     .purposes = {"Create a PCI network interface with specified configuration."}},
    {.command = QV_NICC " --interface-type vlan --name eth2 --ip 10.0.0.12 --security-groups " QV_SGS
                        " --vlan 1 -allow-interface-to-float true -allow-ip-spoofing true --enable-infrastructure-nat "
                        "true",
     .purposes = {"Create a VLAN network interface with specified configuration."}},
    {.command = QV_NICC " --output JSON",
     .purposes = {"Create a PCI network interface and specify JSON as the output format."}},
};
#undef QV_SGS
#undef QV_NICC

// The macro ends with --name, so each example supplies the new name first.
#define QV_NICU "qjt qv bm-nicu 7d317c32-71f8-4060-9bdc-6c971b0317d4 784e2e4c-0540-4e1a-aba7-a51f9b35ba52 --name "
// One example per interface kind, the second with JSON output.
constexpr ExampleDef kNicUpdateExamples[] = {
    {.command = QV_NICU "eth0 --allow-ip-spoofing true --enable-infrastructure-nat true -allowed-vlans 1,3,5"},
    {.command = QV_NICU "ethvlan1 --allow-ip-spoofing true --enable-infrastructure-nat true --output JSON"},
};
#undef QV_NICU

// ---- the tree ----

constexpr CommandDef kDiskCommands[] = {
    {.name = "list",
     .description = "List all disks of a bare metal server",
     .aliases = {"bm-disks"},
     .args = kServer,
     .flags = kOutputFlags,
     .action = Call<&BareMetalServers::ListDisks>},
    {.name = "get",
     .description = "View details of a bare metal server disk",
     .aliases = {"bm-disk"},
     .args = kServerDisk,
     .flags = kOutputFlags,
     .action = Call<&BareMetalServers::GetDisk>},
    {.name = "update",
     .description = "Update a bare metal server disk",
     .aliases = {"bm-disku"},
     .args = kServerDisk,
     .flags = kDiskUpdateFlags,
     .action = Call<&BareMetalServers::SetDisk>},
};

// Interface floating IP commands nested under network-interface. Get, add and remove take the
// server, NIC and floating IP, and list takes only the server and NIC.
constexpr CommandDef kFloatingIPCommands[] = {
    {.name = "list",
     .description = "List all floating IPs associated with a network interface",
     .aliases = {"bm-nic-ips"},
     .args = kServerNic,
     .flags = kOutputFlags,
     .action = Call<&BareMetalServers::ListInterfaceFloatingIP>},
    {.name = "get",
     .description = "View details of a floating IP associated with a network interface",
     .aliases = {"bm-nic-ip"},
     .args = kServerNicFip,
     .flags = kOutputFlags,
     .action = Call<&BareMetalServers::GetInterfaceFloatingIP>},
    {.name = "add",
     .description = "Associate a floating IP with a network interface",
     .aliases = {"bm-nic-ipc"},
     .args = kServerNicFip,
     .flags = kOutputFlags,
     .examples = kFloatingIPAddExamples,
     .action = Call<&BareMetalServers::AddInterfaceFloatingIP>},
    {.name = "remove",
     .description = "Disassociate a floating IP from a network interface",
     .aliases = {"bm-nic-ipd"},
     .args = kServerNicFip,
     .flags = kForceFlags,
     .action = Call<&BareMetalServers::RemoveInterfaceFloatingIP>},
};

// The last entry nests floating-ip under network-interface and has no action of its own.
constexpr CommandDef kNetworkInterfaceCommands[] = {
    {.name = "list",
     .description = "List all network interfaces of a bare metal server",
     .aliases = {"bm-nics"},
     .args = kServer,
     .flags = kOutputFlags,
     .action = Call<&BareMetalServers::ListNics>},
    {.name = "get",
     .description = "View details of a network interface of a bare metal server",
     .aliases = {"bm-nic"},
     .args = kServerNic,
     .flags = kOutputFlags,
     .action = Call<&BareMetalServers::GetNic>},
    {.name = "create",
     .description = "Create a network interface for a bare metal server",
     .aliases = {"bm-nicc"},
     .args = kServerOnly,
     .flags = kNicCreateFlags,
     .examples = kNicCreateExamples,
     .action = Call<&BareMetalServers::CreateNic>},
    {.name = "update",
     .description = "Update a network interface of a bare metal server",
     .aliases = {"bm-nicu"},
     .args = kServerNic,
     .flags = kNicUpdateFlags,
     .examples = kNicUpdateExamples,
     .action = Call<&BareMetalServers::SetNic>},
    {.name = "delete",
     .description = "Remove network interfaces from a bare metal server",
     .aliases = {"bm-nicd"},
     .args = kServerNics,
     .flags = kDeleteFlags,
     .action = Call<&BareMetalServers::DeleteNic>},
    {.name = "floating-ip", .subcommands = kFloatingIPCommands},
};

// Profile list takes no arguments, and get takes the profile name.
constexpr CommandDef kProfileCommands[] = {
    {.name = "list",
     .description = "List all bare metal server profiles in the region",
     .aliases = {"bm-prs"},
     .flags = kOutputFlags,
     .action = Call<&BareMetalServers::ListProfiles>},
    {.name = "get",
     .description = "View details of a bare metal server profile",
     .aliases = {"bm-pr"},
     .args = kProfile,
     .flags = kOutputFlags,
     .action = Call<&BareMetalServers::GetProfile>},
};

// Every server subcommand. Each action is a BareMetalServers member reached through Call, and
// profile, disk and network-interface nest their own tables.
constexpr CommandDef kServerCommands[] = {
    {.name = "profile", .subcommands = kProfileCommands},
    {.name = "list",
     .description = "List all bare metal servers",
     .aliases = {"bms"},
     .flags = kListFlags,
     .action = Call<&BareMetalServers::List>},
    {.name = "get",
     .description = "View details of a bare metal server",
     .aliases = {"bm"},
     .args = kServer,
     .flags = kOutputFlags,
     .action = Call<&BareMetalServers::Get>},
    {.name = "create",
     .description = "Create a bare metal server",
     .aliases = {"bmc"},
     .flags = kCreateFlags,
     .examples = kCreateExamples,
     .action = Call<&BareMetalServers::Create>},
    {.name = "update",
     .description = "Update a bare metal server",
     .aliases = {"bmu"},
     .args = kServer,
     .flags = kUpdateFlags,
     .examples = kUpdateExamples,
     .action = Call<&BareMetalServers::Set>},
    {.name = "delete",
     .description = "Delete bare metal servers",
     .aliases = {"bmd"},
     .args = kServers,
     .flags = kDeleteFlags,
     .action = Call<&BareMetalServers::Delete>},
    {.name = "restart",
     .description = "Restart a bare metal server",
     .aliases = {"bm-restart"},
     .args = kServer,
     .flags = kForceFlags,
     .action = Call<&BareMetalServers::Restart>},
    {.name = "stop",
     .description = "Stop a bare metal server",
     .aliases = {"bm-stop"},
     .args = kServer,
     .flags = kStopFlags,
     .action = Call<&BareMetalServers::Stop>},
    {.name = "start",
     .description = "Start a bare metal server",
     .aliases = {"bm-start"},
     .args = kServer,
     .action = Call<&BareMetalServers::Start>},
    {.name = "initialization-values",
     .description = "Retrieve configuration variables used to initialize the bare metal server",
     .aliases = {"bm-init"},
     .args = kServer,
     .flags = kInitFlags,
     .action = Call<&BareMetalServers::Init>},
    {.name = "console",
     .description = "Open an interactive console to the bare metal server. This command opens an interactive serial "
                    "console by default.",
     .aliases = {"bm-con"},
     .args = kServer,
     .flags = kConsoleFlags,
     .action = Call<&BareMetalServers::GetConsole>},
    {.name = "disk", .description = "View and manage disks", .subcommands = kDiskCommands},
    {.name = "network-interface", .subcommands = kNetworkInterfaceCommands},
};

// The single root node, filed under the Compute category. Whether it is shown depends on IfFeature
// with BARE_METAL_SERVER.
constexpr CommandDef kBareMetalServerTree[] = {{.name = "bare-metal-server",
                                                .category = Category::Compute,
                                                .subcommands = kServerCommands,
                                                .shown = IfFeature("BARE_METAL_SERVER")}};

}  // namespace

// constinit requires this family to be initialized at compile time. Pack receives the tree as a
// template argument.
constinit const plugin::core::Family kBareMetalServerFamily = {"bare-metal-server",
                                                               plugin::definitions::Pack<kBareMetalServerTree>};

}  // namespace qv::commands::bare_metal_servers
