#include "commands/bare_metal_servers/display.hpp"

#include "commands/common/display.hpp"
#include "commands/common/order.hpp"
#include "plugin/i18n/i18n.hpp"
#include "sdk/terminal/table.hpp"
#include "sdk/terminal/ui.hpp"

namespace qv::commands::bare_metal_servers {

namespace {

using common::OrDash;
using common::TableText;
using common::Titles;
using models::BareMetalServer;
using plugin::TranslateText;

// The headings of the family's views that the shared titles lack, translated once.
struct ServerHeadings {
  std::string FloatingIP = TranslateText("Floating IP"), Profile = TranslateText("Profile"),
              VPC = TranslateText("VPC"), Zone = TranslateText("Zone"),
              ResourceGroup = TranslateText("Resource group"), StatusReason = TranslateText("Status reason"),
              CPU = TranslateText("CPU"), Memory = TranslateText("Memory"),
              SecureBoot = TranslateText("Enable secure boot"), BootTarget = TranslateText("Boot target"),
              Disks = TranslateText("Disks"), Network = TranslateText("Network(Gbps)"),
              Interfaces = TranslateText("Network Interfaces"), TPM = TranslateText("Trusted platform module"),
              Size = TranslateText("Size"), InterfaceType = TranslateText("Interface Type"),
              TargetID = TranslateText("Target ID"), TargetName = TranslateText("Target name"),
              TargetType = TranslateText("Target type");
};
const ServerHeadings& H() {
  static const ServerHeadings h;
  return h;
}

std::string Number(const std::optional<int64_t>& n) { return n ? std::to_string(*n) : "-"; }
std::string Truth(const std::optional<bool>& b) { return b ? (*b ? "true" : "false") : "-"; }

std::string VPCCell(const std::optional<models::VPCReference>& vpc) {
  if (!vpc) return "-";
  if (vpc->Name && !vpc->Name->empty()) return *vpc->Name;
  return vpc->ID ? *vpc->ID : "-";
}

std::string GroupCell(const std::optional<api::ResourceGroupReference>& group) {
  if (!group) return "-";
  if (!group->Name.empty()) return group->Name;
  return OrDash(group->ID);
}

std::string StatusReasons(const BareMetalServer& s) {
  std::vector<std::vector<std::string>> rows;
  for (const auto& r : *s.StatusReasons)
    if (r) rows.push_back({OrDash(r->Code), OrDash(r->Message), OrDash(r->MoreInfo)});
  return TableText({TranslateText("Code"), TranslateText("Message"), TranslateText("More info")}, rows);
}

std::string CPUTable(const BareMetalServer& s) {
  if (!s.CPU) return "-";
  const auto& c = *s.CPU;
  return TableText({TranslateText("Architecture"), TranslateText("Socket count"), TranslateText("Core count"),
                    TranslateText("Threads per core")},
                   {{OrDash(c.Architecture), Number(c.SocketCount), Number(c.CoreCount), Number(c.ThreadsPerCore)}});
}

std::string BootTargetTable(const models::BareMetalServerBootTarget& t) {
  return TableText({Titles().ID, Titles().Name, Titles().ResourceType},
                   {{OrDash(t.ID), OrDash(t.Name), OrDash(t.ResourceType)}});
}

std::vector<std::string> DiskCells(const models::BareMetalServerDisk& d) {
  return {OrDash(d.ID), OrDash(d.Name), Number(d.Size), OrDash(d.InterfaceType)};
}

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
  if (!interfaces || !id) return "-";
  for (const auto& nic : *interfaces) {
    if (!nic || nic->ID != id) continue;
    if (!nic->FloatingIps || nic->FloatingIps->empty() || !nic->FloatingIps->front()) return "-";
    return OrDash(nic->FloatingIps->front()->Address);
  }
  return "-";
}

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
    bool is_primary = primary && nic->ID == primary;
    std::optional<std::string> subnet_name, subnet_id;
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

}  // namespace

bool ServerLess(const std::optional<BareMetalServer>& a, const std::optional<BareMetalServer>& b) {
  return common::NamedBefore(a, b);
}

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
                GroupCell(s->ResourceGroup)});
  }
  table->Print();
}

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
  if (s.Bandwidth) rows.push_back({H().Network, std::to_string(*s.Bandwidth / 1000)});
  if (s.NetworkInterfaces) rows.push_back({H().Interfaces, NetworkInterfaces(s, interfaces)});
  rows.push_back({H().TPM, TPMTable(s)});
  rows.push_back({H().VPC, common::PrintVPCReference(s.Vpc)});
  rows.push_back({H().Zone, ZoneName(s.Zone)});
  rows.push_back({H().ResourceGroup, common::PrintResourceGroupReference(s.ResourceGroup)});
  rows.push_back({t.Created, common::DisplayCreatedAt(s.CreatedAt)});
  common::PrintKeyValues(ui, rows);
}

void PrintDiskTable(UI& ui, const DiskList& disks) {
  auto table = ui.Table({Titles().ID, Titles().Name, H().Size, H().InterfaceType});
  for (const auto& d : disks)
    if (d) table->Add(DiskCells(*d));
  table->Print();
}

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

}  // namespace qv::commands::bare_metal_servers
