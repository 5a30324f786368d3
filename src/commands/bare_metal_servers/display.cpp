/*
 * Renders bare metal servers, their local disks, network interfaces, floating IPs and profiles as
 * terminal tables and key-value views. Absent values show as "-" throughout, through OrDash,
 * Number and Truth. Headings that the shared Titles lack come from one ServerHeadings built on the
 * first H() call. Nested data such as CPU, disks, TPM and interfaces is turned into table text and
 * placed as a single cell of a key-value view. Floating IPs fetched on their own can be attached
 * to a server's interfaces with SetFloatingIPsForServer before FloatingIPText or PrintServer reads
 * them, and the profile table returns its profiles in printed order so that a row number maps back
 * to a profile.
 */
#include "commands/bare_metal_servers/display.hpp"

#include <algorithm>
#include <tuple>

#include "commands/common/display.hpp"
#include "commands/common/order.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/i18n/i18n.hpp"
#include "sdk/terminal/table.hpp"
#include "sdk/terminal/ui.hpp"
#include "sdk/trace/trace.hpp"

namespace qv::commands::bare_metal_servers {

namespace {

using common::OrDash;
using common::TableText;
using common::Titles;
using models::BareMetalServer;
using plugin::TranslateText;

// The headings of the family's views that the shared titles lack, translated once.
struct ServerHeadings {
  // Every default initializer calls TranslateText, so the translation happens when a
  // ServerHeadings is constructed, and H() makes that happen only once.
  std::string FloatingIP = TranslateText("Floating IP"), Profile = TranslateText("Profile"),
              VPC = TranslateText("VPC"), Zone = TranslateText("Zone"),
              ResourceGroup = TranslateText("Resource group"), StatusReason = TranslateText("Status reason"),
              CPU = TranslateText("CPU"), Memory = TranslateText("Memory"),
              SecureBoot = TranslateText("Enable secure boot"), BootTarget = TranslateText("Boot target"),
              Disks = TranslateText("Disks"), Network = TranslateText("Network(Gbps)"),
              Interfaces = TranslateText("Network Interfaces"), TPM = TranslateText("Trusted platform module"),
              Size = TranslateText("Size"), InterfaceType = TranslateText("Interface Type"),
              TargetID = TranslateText("Target ID"), TargetName = TranslateText("Target name"),
              TargetType = TranslateText("Target type"), MacAddress = TranslateText("MAC address"),
              VlanID = TranslateText("VLAN ID"), NAT = TranslateText("Enable infrastructure NAT"),
              AllowedVlans = TranslateText("Allowed VLANs"), Float = TranslateText("Allow interface to float"),
              PortSpeed = TranslateText("Port speed"), AttachedIPs = TranslateText("Attached Floating IP: "),
              Architecture = TranslateText("Architecture"), Family = TranslateText("Family"),
              SocketCount = TranslateText("CPU socket count"), CoreCount = TranslateText("CPU core count"),
              MemoryGiB = TranslateText("Memory(GiB)"), Storage = TranslateText("Storage(GB)"),
              CPUs = TranslateText("CPUs"), OSArchs = TranslateText("Supported operating system architectures"),
              ImageFlags = TranslateText("Supported image flags"),
              TPMModes = TranslateText("Supported trusted platform module modes");
};
// The function-local static is built on the first call, so every heading keeps the language that
// was active at that moment; later calls return the same object.
const ServerHeadings& H() {
  static const ServerHeadings h;
  return h;
}

// Formats an optional count, so 960 gives "960" and an absent value gives "-".
std::string Number(const std::optional<int64_t>& n) { return n ? std::to_string(*n) : "-"; }
// Three-way: absent gives "-", otherwise "true" or "false".
std::string Truth(const std::optional<bool>& b) { return b ? (*b ? "true" : "false") : "-"; }

// Prefers a non-empty name, then the ID, then "-"; a VPC whose name is "" but whose ID is set
// shows the ID.
std::string VPCCell(const std::optional<models::VPCReference>& vpc) {
  if (!vpc) return "-";
  if (vpc->Name && !vpc->Name->empty()) return *vpc->Name;
  return vpc->ID ? *vpc->ID : "-";
}

// Dereferences StatusReasons without a check, so callers must make sure it is present; PrintServer
// does this before calling. Null entries are skipped, and each reason becomes one row of code,
// message and more info.
std::string StatusReasons(const BareMetalServer& s) {
  std::vector<std::vector<std::string>> rows;
  for (const auto& r : *s.StatusReasons)
    if (r) rows.push_back({OrDash(r->Code), OrDash(r->Message), OrDash(r->MoreInfo)});
  return TableText({TranslateText("Code"), TranslateText("Message"), TranslateText("More info")}, rows);
}

// A server without CPU data gives "-"; otherwise the result is a one-row table, with "-" for any
// count that is missing.
std::string CPUTable(const BareMetalServer& s) {
  if (!s.CPU) return "-";
  const auto& c = *s.CPU;
  return TableText({TranslateText("Architecture"), TranslateText("Socket count"), TranslateText("Core count"),
                    TranslateText("Threads per core")},
                   {{OrDash(c.Architecture), Number(c.SocketCount), Number(c.CoreCount), Number(c.ThreadsPerCore)}});
}

// Always gives a one-row table, because the boot target is passed by reference and not as an
// optional.
std::string BootTargetTable(const models::BareMetalServerBootTarget& t) {
  return TableText({Titles().ID, Titles().Name, Titles().ResourceType},
                   {{OrDash(t.ID), OrDash(t.Name), OrDash(t.ResourceType)}});
}

// Shared by LocalDisks and PrintDiskTable, so the disk columns have the same order in the server
// view and in the disk list.
std::vector<std::string> DiskCells(const models::BareMetalServerDisk& d) {
  return {OrDash(d.ID), OrDash(d.Name), Number(d.Size), OrDash(d.InterfaceType)};
}

// A missing or empty disk list still gives a table with headings and no rows, not "-".
std::string LocalDisks(const BareMetalServer& s) {
  std::vector<std::vector<std::string>> rows;
  if (s.Disks)
    for (const auto& d : *s.Disks)
      if (d) rows.push_back(DiskCells(*d));
  return TableText({Titles().ID, Titles().Name, H().Size, H().InterfaceType}, rows);
}

std::string TPMTable(const BareMetalServer& s) {
  if (!s.TrustedPlatformModule) return "-";
  return TableText({TranslateText("Enabled"), TranslateText("Mode")},
                   {{Truth(s.TrustedPlatformModule->Enabled), OrDash(s.TrustedPlatformModule->Mode)}});
}

// The first floating IP address of the listed interface with this ID; "-" for none.
std::string InterfaceFloatingIP(const InterfaceList* interfaces, const std::optional<std::string>& id) {
  // A null list, which PrintServer's caller may pass, or an interface without an ID gives "-".
  // Only the first interface with a matching ID is used, so later duplicates are ignored.
  if (!interfaces || !id) return "-";
  for (const auto& nic : *interfaces) {
    if (!nic || nic->ID != id) continue;
    // Only the first floating IP is shown; a missing list, an empty list or a null first entry
    // gives "-".
    if (!nic->FloatingIps || nic->FloatingIps->empty() || !nic->FloatingIps->front()) return "-";
    return OrDash(nic->FloatingIps->front()->Address);
  }
  return "-";
}

// Dereferences NetworkInterfaces, so it must be present; PrintServer only calls this when it is.
// An empty list gives a table whose single row holds the message.
std::string NetworkInterfaces(const BareMetalServer& s, const InterfaceList* interfaces) {
  std::vector<std::string> titles = {TranslateText("Interface"), Titles().Name,      Titles().ID,
                                     Titles().Subnet,            TranslateText("Subnet ID"), Titles().PrivateIP,
                                     H().FloatingIP};
  if (s.NetworkInterfaces->empty()) return TableText(titles, {{TranslateText("No network interface were found.")}});
  // Without a primary reference no row is the primary one.
  std::optional<std::string> primary = s.PrimaryNetworkInterface ? s.PrimaryNetworkInterface->ID : std::nullopt;
  std::vector<std::vector<std::string>> rows;
  for (const auto& nic : *s.NetworkInterfaces) {
    if (!nic) continue;
    // The match is on ID, so every interface whose ID equals the primary reference's ID is marked
    // Primary, and all others are marked Secondary.
    bool is_primary = primary && nic->ID == primary;
    std::optional<std::string> subnet_name, subnet_id;
    // The comma operator assigns both optionals from the subnet; without a subnet both stay empty
    // and show "-".
    if (nic->Subnet) subnet_name = nic->Subnet->Name, subnet_id = nic->Subnet->ID;
    rows.push_back({is_primary ? TranslateText("Primary") : TranslateText("Secondary"), OrDash(nic->Name),
                    OrDash(nic->ID), OrDash(subnet_name), OrDash(subnet_id), OrDash(nic->PrimaryIPV4Address),
                    InterfaceFloatingIP(interfaces, nic->ID)});
  }
  return TableText(titles, rows);
}

std::string ZoneName(const std::optional<models::ZoneReference>& zone) {
  return zone ? OrDash(zone->Name) : "-";
}

std::string JoinTexts(const std::vector<std::string>& texts, const std::string& sep) {
  return plugin::definitions::Join(texts, sep);
}

std::string NicFloatingIPs(const models::BareMetalServerNetworkInterface& nic) {
  std::string text;
  if (nic.FloatingIps)
    for (const auto& ip : *nic.FloatingIps)
      if (ip) text += (text.empty() ? "" : ", ") + OrDash(ip->Address);
  return text;
}

// Null entries are skipped; if no rows are left, a translated message replaces the table.
std::string AttachedFloatingIPs(const models::BareMetalServerNetworkInterface& nic) {
  std::vector<std::vector<std::string>> rows;
  if (nic.FloatingIps)
    for (const auto& ip : *nic.FloatingIps)
      if (ip) rows.push_back({OrDash(ip->ID), OrDash(ip->Name), OrDash(ip->Address)});
  if (rows.empty()) return TranslateText("No Floating IP attached");
  return TableText({Titles().ID, Titles().Name, Titles().Address}, rows);
}

// ---- profiles ----

std::string CPUArchitecture(const models::BareMetalServerProfile& p) {
  // "-" unless both the architecture object and its value are present.
  return p.CPUArchitecture && p.CPUArchitecture->Value ? *p.CPUArchitecture->Value : "-";
}

std::string OSArchitectures(const models::BareMetalServerProfile& p) {
  // Joins with "," and no space, so values a and b give "a,b"; an absent or empty list gives "-".
  if (!p.OsArchitecture || !p.OsArchitecture->Values || p.OsArchitecture->Values->empty()) return "-";
  return JoinTexts(*p.OsArchitecture->Values, ",");
}

// "2x960, 1x480": quantity by size of every disk that gives both.
std::string DiskSummary(const models::BareMetalServerProfile& p) {
  // Disks missing either the quantity or the size are left out; if none qualify, the result is
  // "-".
  std::string text;
  if (p.Disks)
    for (const auto& d : *p.Disks)
      if (d && d->Quantity && d->Size)
        text += (text.empty() ? "" : ", ") + std::to_string(d->Quantity->Value) + "x" + std::to_string(d->Size->Value);
  return text.empty() ? "-" : text;
}

// The socket count is kept as raw JSON, and a JSON null counts as absent.
bool HasSocketCount(const models::BareMetalServerProfile& p) { return !p.CPUSocketCount.is_null(); }

// An absent count gives 0; otherwise CPUSocketCount parses the number or object form, which also
// gives 0 for shapes it cannot read.
int64_t SocketCount(const models::BareMetalServerProfile& p) {
  return HasSocketCount(p) ? CPUSocketCount(p.CPUSocketCount) : 0;
}

// An absent socket count shows "-", but a present value that cannot be parsed shows "0", because
// SocketCount falls back to 0.
std::string ProfileCPU(const models::BareMetalServerProfile& p) {
  return TableText({H().Architecture, TranslateText("Socket count"), TranslateText("Core count")},
                   {{CPUArchitecture(p), HasSocketCount(p) ? std::to_string(SocketCount(p)) : "-",
                     p.CPUCoreCount ? std::to_string(p.CPUCoreCount->Value) : "-"}});
}

// A missing disk list gives "-", while an empty one gives a table with headings and no rows.
// Missing supported interface types show "-".
std::string ProfileDisks(const models::BareMetalServerProfile& p) {
  if (!p.Disks) return "-";
  std::vector<std::vector<std::string>> rows;
  for (const auto& d : *p.Disks) {
    if (!d) continue;
    std::string types = "-";
    if (d->SupportedInterfaceTypes && d->SupportedInterfaceTypes->Values)
      types = JoinTexts(*d->SupportedInterfaceTypes->Values, ", ");
    rows.push_back({d->Quantity ? std::to_string(d->Quantity->Value) : "-",
                    d->Size ? std::to_string(d->Size->Value) : "-", types});
  }
  return TableText({TranslateText("Quantity"), H().Size, TranslateText("Supported interface types")}, rows);
}

// One row of the profile table with what it is sorted by.
struct ProfileRow {
  // The text cells are computed once per profile; the numeric fields are both sort keys and
  // printed cells, and a missing value becomes 0.
  std::string name, family, cpu_arch, os_arch, bandwidth, storage;
  int64_t sockets = 0, cores = 0, memory = 0;
  size_t index = 0;  // of the profile in the given list
};

// Compares lexicographically by architecture, family, sockets, cores, memory and then name. Counts
// compare as numbers, so a profile with 8 cores sorts before one with 16 even though "16" < "8" as
// text.
bool ProfileRowLess(const ProfileRow& a, const ProfileRow& b) {
  return std::tie(a.cpu_arch, a.family, a.sockets, a.cores, a.memory, a.name) <
         std::tie(b.cpu_arch, b.family, b.sockets, b.cores, b.memory, b.name);
}

ProfileRow MakeProfileRow(const models::BareMetalServerProfile& p, size_t index) {
  ProfileRow row;
  row.index = index;
  // A missing name or family becomes "", which sorts before any non-empty value.
  row.name = p.Name.value_or("");
  row.family = p.Family.value_or("");
  row.sockets = SocketCount(p);
  row.cores = p.CPUCoreCount ? p.CPUCoreCount->Value : 0;
  row.memory = p.Memory ? p.Memory->Value : 0;
  // Integer division turns the bandwidth into Gbps, so 100000 gives 100. Anything under 1000 gives
  // 0, which is shown as "-".
  int64_t gbps = p.Bandwidth ? p.Bandwidth->Value / 1000 : 0;
  row.bandwidth = gbps == 0 ? "-" : std::to_string(gbps);
  row.cpu_arch = CPUArchitecture(p);
  row.os_arch = OSArchitectures(p);
  row.storage = DiskSummary(p);
  return row;
}

}  // namespace

// {10, 20} with ", " gives "10, 20"; an empty list gives "".
std::string JoinNumbers(const std::vector<int64_t>& numbers, const std::string& sep) {
  std::string text;
  for (int64_t n : numbers) text += (text.empty() ? "" : sep) + std::to_string(n);
  return text;
}

bool ServerLess(const std::optional<BareMetalServer>& a, const std::optional<BareMetalServer>& b) {
  return common::NamedBefore(a, b);
}

// Each interface that has an ID gets its FloatingIps replaced by references to every IP whose
// target ID equals that ID. An interface with no match gets an empty list, which overwrites what
// it had before; interfaces without an ID are left as they are.
void SetFloatingIPsForServer(BareMetalServer& server, const FloatingIPList& ips) {
  if (!server.NetworkInterfaces) return;
  for (auto& nic : *server.NetworkInterfaces) {
    if (!nic || !nic->ID) continue;
    std::vector<std::optional<models::FloatingIPReference>> refs;
    for (const auto& ip : ips)
      if (ip && ip->Target && ip->Target->ID && *ip->Target->ID == *nic->ID)
        refs.push_back(models::FloatingIPReference{
            .Address = ip->Address, .Deleted = {}, .Href = ip->Href, .ID = ip->ID, .Name = ip->Name});
    nic->FloatingIps = std::move(refs);
  }
}

// Collects addresses across all interfaces, joined with "," and no space. Entries without an
// address are skipped, unlike in NicFloatingIPs, and if nothing is found the result is "-".
std::string FloatingIPText(const BareMetalServer& server) {
  std::string text;
  if (server.NetworkInterfaces)
    for (const auto& nic : *server.NetworkInterfaces) {
      if (!nic || !nic->FloatingIps) continue;
      for (const auto& ip : *nic->FloatingIps)
        if (ip && ip->Address) text += (text.empty() ? "" : ",") + *ip->Address;
    }
  return text.empty() ? "-" : text;
}

// Null servers are skipped. The address column is the primary interface's IPv4 address, or "-"
// when there is no primary interface.
void PrintServerTable(UI& ui, const ServerList& servers) {
  const auto& t = Titles();
  auto table = ui.Table({t.ID, t.Name, t.Status, t.Address, H().FloatingIP, H().Profile, H().VPC, H().Zone,
                         H().ResourceGroup});
  for (const auto& s : servers) {
    if (!s) continue;
    std::optional<std::string> address =
        s->PrimaryNetworkInterface ? s->PrimaryNetworkInterface->PrimaryIPV4Address : std::nullopt;
    table->Add({OrDash(s->ID), OrDash(s->Name), OrDash(s->Status), OrDash(address), FloatingIPText(*s),
                s->Profile ? OrDash(s->Profile->Name) : "-", VPCCell(s->Vpc), ZoneName(s->Zone),
                common::ResourceGroupCell(s->ResourceGroup)});
  }
  table->Print();
}

// Rows for status reasons, profile, bandwidth and interfaces appear only when their data is
// present; every other row is always shown. interfaces may be null, and then each floating IP cell
// in the interface table is "-".
void PrintServer(UI& ui, const BareMetalServer& s, const InterfaceList* interfaces) {
  const auto& t = Titles();
  std::vector<std::vector<std::string>> rows = {
      {t.ID, OrDash(s.ID)}, {t.Name, OrDash(s.Name)}, {t.CRN, OrDash(s.Crn)}, {t.Status, OrDash(s.Status)}};
  if (s.StatusReasons && !s.StatusReasons->empty()) rows.push_back({H().StatusReason, StatusReasons(s)});
  if (s.Profile) rows.push_back({H().Profile, OrDash(s.Profile->Name)});
  rows.push_back({H().CPU, CPUTable(s)});
  rows.push_back({H().Memory, Number(s.Memory)});
  rows.push_back({H().SecureBoot, s.EnableSecureBoot ? "true" : "false"});
  rows.push_back({H().BootTarget, BootTargetTable(s.BootTarget)});
  rows.push_back({H().Disks, LocalDisks(s)});
  // Bandwidth is divided by 1000 to match the Gbps heading, so 25000 shows as 25.
  if (s.Bandwidth) rows.push_back({H().Network, std::to_string(*s.Bandwidth / 1000)});
  if (s.NetworkInterfaces) rows.push_back({H().Interfaces, NetworkInterfaces(s, interfaces)});
  rows.push_back({H().TPM, TPMTable(s)});
  rows.push_back({H().VPC, common::PrintVPCReference(s.Vpc)});
  rows.push_back({H().Zone, ZoneName(s.Zone)});
  rows.push_back({H().ResourceGroup, common::PrintResourceGroupReference(s.ResourceGroup)});
  rows.push_back({t.Created, common::DisplayCreatedAt(s.CreatedAt)});
  common::PrintKeyValues(ui, rows);
}

// One row per non-null disk, using the same cells as the server view.
void PrintDiskTable(UI& ui, const DiskList& disks) {
  auto table = ui.Table({Titles().ID, Titles().Name, H().Size, H().InterfaceType});
  for (const auto& d : disks)
    if (d) table->Add(DiskCells(*d));
  table->Print();
}

// Shows a single disk as key-value rows; PrintDisk is passed to ShowRecord by the disk get and
// update commands.
void PrintDisk(UI& ui, const models::BareMetalServerDisk& d) {
  common::PrintKeyValues(ui, {{Titles().ID, OrDash(d.ID)},
                              {Titles().Name, OrDash(d.Name)},
                              {H().Size, Number(d.Size)},
                              {H().InterfaceType, OrDash(d.InterfaceType)},
                              {Titles().Created, common::DisplayCreatedAt(d.CreatedAt)}});
}

void PrintInterfaceFloatingIPTable(UI& ui, const FloatingIPList& ips) {
  const auto& t = Titles();
  auto table = ui.Table({t.ID, t.Address, t.Name, t.Status, H().TargetID, H().TargetName, H().TargetType,
                         t.Created, H().Zone});
  // A target's cells are "-" when it or the value is absent; an empty value stays empty.
  auto target = [](const std::optional<models::FloatingIPTargetReference>& tg,
                   std::optional<std::string> models::FloatingIPTargetReference::*field) -> std::string {
    if (!tg || !((*tg).*field)) return "-";
    return *((*tg).*field);
  };
  // Null entries are skipped; every other IP gives one row, with its target's ID, name and type
  // picked out by the member pointer.
  for (const auto& ip : ips) {
    if (!ip) continue;
    table->Add({OrDash(ip->ID), OrDash(ip->Address), OrDash(ip->Name), OrDash(ip->Status),
                target(ip->Target, &models::FloatingIPTargetReference::ID),
                target(ip->Target, &models::FloatingIPTargetReference::Name),
                target(ip->Target, &models::FloatingIPTargetReference::ResourceType),
                common::DisplayCreatedAt(ip->CreatedAt), ZoneName(ip->Zone)});
  }
  table->Print();
}

// Null interfaces are skipped; a VLAN of 0 is shown as "-" in this table.
void PrintNicTable(UI& ui, const InterfaceList& nics) {
  const auto& t = Titles();
  auto table = ui.Table({t.ID, t.Name, t.Status, t.Type, t.Address, H().FloatingIP, H().InterfaceType,
                         H().MacAddress, H().VlanID});
  for (const auto& nic : nics) {
    if (!nic) continue;
    table->Add({OrDash(nic->ID), OrDash(nic->Name), OrDash(nic->Status), OrDash(nic->Type),
                OrDash(nic->PrimaryIPV4Address), NicFloatingIPs(*nic), OrDash(nic->InterfaceType),
                OrDash(nic->MacAddress), nic->Vlan == 0 ? "-" : std::to_string(nic->Vlan)});
  }
  table->Print();
}

// Interfaces of type "pci" show allowed VLANs, and all others, including those with no type, show
// a VLAN ID and the float flag. Here VLAN 0 prints as "0", not "-".
void PrintNic(UI& ui, const models::BareMetalServerNetworkInterface& nic) {
  const auto& t = Titles();
  std::vector<std::vector<std::string>> rows = {
      {t.ID, OrDash(nic.ID)},
      {t.Name, OrDash(nic.Name)},
      {t.Status, OrDash(nic.Status)},
      {H().MacAddress, OrDash(nic.MacAddress)},
      {t.Type, OrDash(nic.Type)},
      {H().InterfaceType, OrDash(nic.InterfaceType)},
      {t.SourceIPSpoofing, Truth(nic.AllowIPSpoofing)},
      {H().NAT, Truth(nic.EnableInfrastructureNat)},
      {t.Subnet, common::PrintSubnetReference(nic.Subnet)}};
  if (nic.InterfaceType == "pci") {
    // A missing AllowedVlans list becomes an empty one, so the cell is "" rather than "-".
    rows.push_back({H().AllowedVlans, JoinNumbers(nic.AllowedVlans.value_or(models::AllowVLANsArray{}), ", ")});
  } else {
    rows.push_back({H().VlanID, std::to_string(nic.Vlan)});
    rows.push_back({H().Float, Truth(nic.AllowInterfaceToFloat)});
  }
  rows.push_back({H().PortSpeed, Number(nic.PortSpeed)});
  // The IPv4 and security group rows appear only when data is present; attached floating IPs
  // always get a row, even if it only holds the message.
  if (nic.PrimaryIPV4Address) rows.push_back({t.PrimaryIPv4Address, OrDash(nic.PrimaryIPV4Address)});
  if (nic.SecurityGroups && !nic.SecurityGroups->empty())
    rows.push_back({t.SecurityGroups, common::PrintSecurityGroupTargetReferences(nic.SecurityGroups)});
  rows.push_back({H().AttachedIPs, AttachedFloatingIPs(nic)});
  rows.push_back({t.Created, common::DisplayCreatedAt(nic.CreatedAt)});
  common::PrintKeyValues(ui, rows);
}

// Accepts either a plain number or an object with a numeric "value"; every other shape, or an
// object without "value", gives 0. Each call logs the raw JSON and a label for its type to the
// trace logger before parsing.
int64_t CPUSocketCount(const json::Value& raw) {
  auto trace = sdk::trace::TraceLogger();
  auto type_name = [](const json::Value& v) -> std::string {
    if (v.is_number()) return "float64";
    if (v.is_object()) return "map[string]interface {}";
    if (v.is_string()) return "string";
    if (v.is_array()) return "[]interface {}";
    if (v.is_boolean()) return "bool";
    return "<nil>";
  };
  trace->Println({"The raw cpu counter is", raw.dump()});
  trace->Println({"The raw cpu counter type is", type_name(raw)});
  // The cast truncates toward zero, so 2.9 gives 2.
  if (raw.is_number()) return static_cast<int64_t>(raw.get<double>());
  if (raw.is_object()) {
    auto value = raw.find("value");
    if (value == raw.end()) return 0;
    trace->Println({"value element kind is:", type_name(*value)});
    return value->is_number() ? static_cast<int64_t>(value->get<double>()) : 0;
  }
  trace->Println({"unhandled type while parseing cpu_socket_count field"});
  return 0;
}

// Null profiles are skipped, but each row keeps its index in the input list, so rows can be mapped
// back after sorting. When numbered, an unlabeled first column holds numbers that start at 1. The
// returned list is in printed order, so the profile numbered n is at index n - 1.
ProfileList PrintProfileTable(UI& ui, const ProfileList& profiles, bool numbered) {
  std::vector<ProfileRow> rows;
  for (size_t i = 0; i < profiles.size(); i++)
    if (profiles[i]) rows.push_back(MakeProfileRow(*profiles[i], i));
  // Stable, so that rows equal in every key keep the reply's order.
  std::stable_sort(rows.begin(), rows.end(), ProfileRowLess);
  std::vector<std::string> titles = {Titles().Name, H().Architecture, H().Family, H().SocketCount,
                                     H().CoreCount, H().MemoryGiB,    H().Network, H().Storage};
  if (numbered) titles.insert(titles.begin(), "");
  auto table = ui.Table(titles);
  ProfileList printed;
  for (const ProfileRow& row : rows) {
    printed.push_back(profiles[row.index]);
    std::vector<std::string> cells = {row.name,
                                      row.cpu_arch,
                                      row.family,
                                      std::to_string(row.sockets),
                                      std::to_string(row.cores),
                                      std::to_string(row.memory),
                                      row.bandwidth,
                                      row.storage};
    // printed.size() is read after the push, so the first row gets 1.
    if (numbered) cells.insert(cells.begin(), std::to_string(printed.size()));
    table->Add(cells);
  }
  table->Print();
  return printed;
}

// Missing TPM modes give "-", but a modes object without values gives an empty string. Image flags
// go through the same empty-list fallback, so missing flags show "".
void PrintProfile(UI& ui, const models::BareMetalServerProfile& p) {
  std::string modes = "-";
  if (p.SupportedTrustedPlatformModuleModes)
    modes = JoinTexts(p.SupportedTrustedPlatformModuleModes->Values.value_or(std::vector<std::string>{}), ", ");
  common::PrintKeyValues(
      ui, {{Titles().Name, OrDash(p.Name)},
           {H().Family, OrDash(p.Family)},
           {H().CPUs, ProfileCPU(p)},
           {H().MemoryGiB, p.Memory ? std::to_string(p.Memory->Value) : "-"},
           {H().Network, p.Bandwidth ? std::to_string(p.Bandwidth->Value / 1000) : "-"},
           {H().Disks, ProfileDisks(p)},
           {H().OSArchs, OSArchitectures(p)},
           {H().ImageFlags, JoinTexts(p.SupportedImageFlags.value_or(std::vector<std::string>{}), ", ")},
           {H().TPMModes, modes}});
}

}  // namespace qv::commands::bare_metal_servers
