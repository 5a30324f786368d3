/*
 * Turns dedicated hosts, host groups, profiles and host disks into terminal output:
 * one-row-per-item tables for lists, key-value views for single records, and ordering predicates
 * for sorting lists. Lists arrive as optional items, and a missing item is replaced by a
 * default-constructed record so it still gets a row; missing values print as "-". Headings are
 * translated once into a shared static. Nested lists (host disks, instances, instance disks, a
 * host's group) are rendered to text with TableText and placed as the value of one key-value row.
 */
#include "commands/dedicated_hosts/display.hpp"

#include "commands/common/order.hpp"
#include "plugin/i18n/i18n.hpp"
#include "sdk/terminal/table.hpp"
#include "sdk/terminal/ui.hpp"

namespace qv::commands::dedicated_hosts {

namespace {

using common::OrDash;
using common::Titles;
using plugin::TranslateText;
// Both the list and each element in it may be absent, matching how the models hold their lists.
template <class T>
using Items = std::optional<std::vector<std::optional<T>>>;

// The headings of the dedicated host views, translated once.
struct Headings {
  // Each heading is translated by its default member initializer when the static in H() is built,
  // so the text is fixed from first use on.
  std::string Memory = TranslateText("Memory"), PortSpeed = TranslateText("Port Speed"),
              SocketCount = TranslateText("CPU Socket Count"), Architecture = TranslateText("Architecture"),
              VCPUs = TranslateText("vCPUs"), Zone = TranslateText("Zone"),
              ResourceGroup = TranslateText("Resource Group"), Hosts = TranslateText("Hosts"),
              Profile = TranslateText("Profile"), HostGroup = TranslateText("Host Group"),
              PlacementEnabled = TranslateText("Instance Placement Enabled"), AdminState = TranslateText("Admin State"),
              State = TranslateText("State"), LifecycleState = TranslateText("Lifecycle State"),
              Instances = TranslateText("Instances"), AvailableMemory = TranslateText("Available Memory"),
              AvailableVCPUs = TranslateText("Available vCPUs"), Family = TranslateText("Family"),
              Class = TranslateText("Class"), SupportedProfiles = TranslateText("Supported Instance Profiles"),
              Storage = TranslateText("Storage(GB)"), StorageDisks = TranslateText("Instance Storage Disks"),
              Size = TranslateText("Size"), InterfaceType = TranslateText("Interface type"),
              Available = TranslateText("Available"), Provisionable = TranslateText("Provisionable"),
              SupportedInterfaces = TranslateText("Supported instance interface types"),
              Quantity = TranslateText("Quantity"), InstanceDisks = TranslateText("Instance disks");
};
// The function-local static is built on the first call; C++ makes that initialization happen once
// even across threads.
const Headings& H() {
  static const Headings h;
  return h;
}

// For example, 42 becomes "42", and an absent value becomes "-".
std::string Number(const std::optional<int64_t>& n) { return n ? std::to_string(*n) : "-"; }
std::string Boolean(const std::optional<bool>& b) { return b ? (*b ? "true" : "false") : "-"; }

template <class Ref>
std::string RefName(const std::optional<Ref>& ref) {
  // An absent reference prints "-"; otherwise OrDash decides what an empty name prints.
  return ref ? OrDash(ref->Name) : "-";
}

// The group's name, else its ID.
std::string GroupNameOrID(const std::optional<api::ResourceGroupReference>& ref) {
  // An empty name falls back to the ID. For example, name "" with ID "g1" prints "g1", while a
  // group named "dev" prints "dev" whatever its ID.
  if (!ref) return "-";
  return ref->Name.empty() ? OrDash(ref->ID) : ref->Name;
}

// getSupportedInstanceProfiles: the names joined by ", "; "-" for none.
std::string SupportedProfiles(const Items<models::InstanceProfileReference>& refs) {
  // Absent elements keep their place as "-". For example, [a, absent, b] gives "a, -, b".
  if (!refs || refs->empty()) return "-";
  std::string out;
  for (const auto& r : *refs) {
    if (!out.empty()) out += ", ";
    out += r ? OrDash(r->Name) : "-";
  }
  return out;
}

// The separator goes only between parts, so {"a","b"} with ", " gives "a, b", and an empty vector
// gives "".
std::string Joined(const std::vector<std::string>& parts, const char* sep) {
  std::string out;
  for (const auto& p : parts) {
    if (!out.empty()) out += sep;
    out += p;
  }
  return out;
}

// A table of ID and name, one row per reference; the title line alone for none.
template <class T>
std::string IDNameTable(const Items<T>& refs) {
  // An absent list adds no rows rather than failing.
  std::vector<std::vector<std::string>> rows;
  if (refs)
    for (const auto& r : *refs) rows.push_back({r ? OrDash(r->ID) : "-", r ? OrDash(r->Name) : "-"});
  return common::TableText({Titles().ID, Titles().Name}, rows);
}

// printLocalDisks: the disks of a host.
std::string LocalDisks(const Items<models::DedicatedHostDisk>& disks) {
  std::vector<std::vector<std::string>> rows;
  // Dereferences the list without a check, so callers must pass a present list; PrintHost only
  // calls this when the host's disks exist and are non-empty.
  for (const auto& item : *disks) {
    // An absent disk becomes an empty record, so it still takes a row.
    models::DedicatedHostDisk d = item.value_or(models::DedicatedHostDisk{});
    rows.push_back({OrDash(d.ID), OrDash(d.Name), Boolean(d.Provisionable), Number(d.Size), Number(d.Available),
                    OrDash(d.InterfaceType)});
  }
  return common::TableText(
      {Titles().ID, Titles().Name, H().Provisionable, H().Size, H().Available, TranslateText("Interface Type")}, rows);
}

// Negative, zero or positive as `a` goes before, with, or after `b`; a missing key after
// a present one.
template <class T>
int KeyCompare(const std::optional<T>& a, const std::optional<T>& b) {
  // For example, present against absent gives -1, two absent keys give 0, equal values give 0, and
  // 3 against 5 gives -1. Values are compared with == and <.
  if (a.has_value() != b.has_value()) return a ? -1 : 1;
  if (!a || *a == *b) return 0;
  return *a < *b ? -1 : 1;
}

std::optional<int64_t> RangeValue(const std::optional<models::DedicatedHostProfileRange>& r) {
  return r ? r->Value : std::nullopt;
}
std::optional<std::string> ArchitectureValue(const models::DedicatedHostProfile& p) {
  if (!p.VcpuArchitecture) return std::nullopt;
  return p.VcpuArchitecture->Value;
}

// getDiskProfilesStr: "<quantity>x<size>" of each disk kind that states both.
std::string DiskProfiles(const models::DedicatedHostProfileDiskCollection& disks) {
  std::vector<std::string> parts;
  // Disk kinds missing their quantity or size are skipped. A present quantity or size whose value
  // is unset prints 0. For example, a quantity of 2 with a size of 800 gives "2x800", and two
  // kinds give "2x800, 1x1600".
  for (const auto& d : disks)
    if (d && d->Quantity && d->Size)
      parts.push_back(std::to_string(d->Quantity->Value.value_or(0)) + "x" +
                      std::to_string(d->Size->Value.value_or(0)));
  // When every kind was skipped, the result is "-".
  return parts.empty() ? "-" : Joined(parts, ", ");
}

std::string SupportedInterfaces(const std::optional<models::DedicatedHostProfileDiskSupportedInterfaces>& s) {
  if (!s) return "-";
  // Values is preferred when it is non-empty, and Value is used otherwise. When the field is
  // present but neither list is, the result is an empty string rather than "-".
  if (s->Values && !s->Values->empty()) return Joined(*s->Values, ", ");
  return s->Value ? Joined(*s->Value, ", ") : "";
}

// printDiskProfiles: the disk kinds of a profile.
std::string ProfileDisks(const models::DedicatedHostProfileDiskCollection& disks) {
  std::vector<std::vector<std::string>> rows;
  for (const auto& item : disks) {
    // An absent disk kind becomes an empty record, so each of its cells prints "-".
    models::DedicatedHostProfileDisk d = item.value_or(models::DedicatedHostProfileDisk{});
    rows.push_back({d.InterfaceType ? OrDash(d.InterfaceType->Value) : "-",
                    d.Quantity ? Number(d.Quantity->Value) : "-", d.Size ? Number(d.Size->Value) : "-",
                    SupportedInterfaces(d.SupportedInstanceInterfaceTypes)});
  }
  return common::TableText({H().InterfaceType, H().Quantity, H().Size, H().SupportedInterfaces}, rows);
}

// profileDisplay: name, architecture, socket count, vCPUs, memory, family, class.
struct ProfileDisplay {
  // The aggregate in GetProfileDisplay fills these by position. cpuCounterStr holds the vCPU count
  // and comes before socketCountStr, so the two must not be swapped there.
  std::string name, cpuArchStr, cpuCounterStr, socketCountStr, memoryStr, family, classStr, disks;
};

ProfileDisplay GetProfileDisplay(const models::DedicatedHostProfile& p) {
  // Initializers follow the field order: VcpuCount goes to cpuCounterStr and SocketCount to
  // socketCountStr. Profiles without disk kinds get "-" for disks.
  return {OrDash(p.Name),
          p.VcpuArchitecture ? p.VcpuArchitecture->Value : "-",
          Number(RangeValue(p.VcpuCount)),
          Number(RangeValue(p.SocketCount)),
          Number(RangeValue(p.Memory)),
          OrDash(p.Family),
          OrDash(p.Class),
          p.Disks.empty() ? "-" : DiskProfiles(p.Disks)};
}

// printInstanceDisks: the instance disks on a host disk, with the instance of each.
std::string InstanceDisks(const Items<models::InstanceDiskReference>& refs) {
  std::vector<std::vector<std::string>> rows;
  if (refs)
    for (const auto& item : *refs) {
      models::InstanceDiskReference r = item.value_or(models::InstanceDiskReference{});
      // The instance ID is derived from the disk's href; a missing href is passed as "".
      rows.push_back({OrDash(r.ID), OrDash(r.Name), common::GetInstanceIDFromDiskHref(r.Href.value_or(""))});
    }
  return common::TableText({Titles().ID, Titles().Name, Titles().InstanceID}, rows);
}

}  // namespace

// Delegates to NamedBefore, passing the zone and group references as the extra key members.
bool HostBefore(const std::optional<models::DedicatedHost>& a, const std::optional<models::DedicatedHost>& b) {
  return common::NamedBefore(a, b, &models::DedicatedHost::Zone, &models::DedicatedHost::Group);
}

bool HostGroupBefore(const std::optional<models::DedicatedHostGroup>& a,
                     const std::optional<models::DedicatedHostGroup>& b) {
  // Groups pass only their zone reference as an extra key member.
  return common::NamedBefore(a, b, &models::DedicatedHostGroup::Zone);
}

bool ProfileBefore(const std::optional<models::DedicatedHostProfile>& a,
                   const std::optional<models::DedicatedHostProfile>& b) {
  // An absent profile sorts after a present one, and two absent profiles are not ordered.
  if (!a || !b) return a && !b;
  // The keys are architecture, socket count, vCPU count, memory and then name, each deciding only
  // on a tie of the one before. For example, with equal architecture and 2 sockets each, 48 vCPUs
  // goes before 64. A missing key sorts after a present one.
  int order = KeyCompare(ArchitectureValue(*a), ArchitectureValue(*b));
  if (order == 0) order = KeyCompare(RangeValue(a->SocketCount), RangeValue(b->SocketCount));
  if (order == 0) order = KeyCompare(RangeValue(a->VcpuCount), RangeValue(b->VcpuCount));
  if (order == 0) order = KeyCompare(RangeValue(a->Memory), RangeValue(b->Memory));
  if (order == 0) order = KeyCompare(a->Name, b->Name);
  return order < 0;
}

void PrintHostTable(UI& ui, const std::vector<std::optional<models::DedicatedHost>>& hosts, bool numbered) {
  if (hosts.empty()) {
    ui.Print(TranslateText("No host is found"));
    return;
  }
  std::vector<std::string> headings{Titles().ID, Titles().Name,        H().Zone,           H().HostGroup,
                                    H().Profile, H().PlacementEnabled, H().LifecycleState, H().ResourceGroup};
  // The numbered view adds an untitled first column for the row counter.
  if (numbered) headings.insert(headings.begin(), "");
  auto table = ui.Table(headings);
  int n = 0;
  for (const auto& item : hosts) {
    models::DedicatedHost h = item.value_or(models::DedicatedHost{});
    std::vector<std::string> row{OrDash(h.ID),
                                 OrDash(h.Name),
                                 RefName(h.Zone),
                                 RefName(h.Group),
                                 RefName(h.Profile),
                                 Boolean(h.InstancePlacementEnabled),
                                 OrDash(h.LifecycleState),
                                 GroupNameOrID(h.ResourceGroup)};
    // The pre-increment makes the first row "1". Absent items are counted too, so numbers match
    // positions in the list.
    if (numbered) row.insert(row.begin(), std::to_string(++n));
    table->Add(row);
  }
  table->Print();
}

void PrintHost(UI& ui, const models::DedicatedHost& h) {
  std::vector<std::vector<std::string>> rows{
      {Titles().ID, OrDash(h.ID)},
      {Titles().Name, OrDash(h.Name)},
      {Titles().CRN, OrDash(h.Crn)},
      {H().Profile, RefName(h.Profile)},
      {H().SupportedProfiles, SupportedProfiles(h.SupportedInstanceProfiles)},
      {H().Zone, RefName(h.Zone)},
      {H().PlacementEnabled, Boolean(h.InstancePlacementEnabled)},
  };
  // State is shown only when non-empty, and admin state only when present.
  if (!h.State.empty()) rows.push_back({H().State, h.State});
  if (h.AdminState) rows.push_back({H().AdminState, OrDash(h.AdminState)});
  rows.push_back({H().LifecycleState, OrDash(h.LifecycleState)});
  // Without processors the host tells nothing of its sockets, memory or port speed either.
  const bool vcpu = h.Vcpu.has_value();
  rows.push_back({H().VCPUs, vcpu ? Number(h.Vcpu->Count) : "-"});
  rows.push_back({H().Architecture, vcpu ? OrDash(h.Vcpu->Architecture) : "-"});
  // Socket count and port speed are plain integers here, so they need to_string rather than
  // Number.
  rows.push_back({H().SocketCount, vcpu ? std::to_string(h.SocketCount) : "-"});
  rows.push_back({H().Memory, vcpu ? Number(h.Memory) : "-"});
  rows.push_back({H().PortSpeed, vcpu ? std::to_string(h.PortSpeed) : "-"});
  // Unlike the other counts, missing available vCPUs print "0", not "-".
  rows.push_back({H().AvailableVCPUs, h.AvailableVcpu ? Number(h.AvailableVcpu->Count) : "0"});
  rows.push_back({H().AvailableMemory, Number(h.AvailableMemory)});
  if (h.Disks && !h.Disks->empty()) rows.push_back({H().StorageDisks, LocalDisks(h.Disks)});
  rows.push_back({Titles().Created, common::DisplayCreatedAt(h.CreatedAt)});
  // The group is shown as a one-row ID and name table.
  rows.push_back({H().HostGroup, h.Group ? common::TableText({Titles().ID, Titles().Name},
                                                             {{OrDash(h.Group->ID), OrDash(h.Group->Name)}})
                                         : "-"});
  rows.push_back({H().ResourceGroup, common::PrintResourceGroupReference(h.ResourceGroup)});
  rows.push_back({H().Instances, IDNameTable(h.Instances)});
  common::PrintKeyValues(ui, rows);
}

void PrintHostGroupTable(UI& ui, const std::vector<std::optional<models::DedicatedHostGroup>>& groups, bool numbered) {
  if (groups.empty()) {
    ui.Print(TranslateText("No host group is found"));
    return;
  }
  std::vector<std::string> headings{Titles().ID, Titles().Name, H().Zone, H().Family, H().Class, H().ResourceGroup};
  if (numbered) headings.insert(headings.begin(), "");
  auto table = ui.Table(headings);
  int n = 0;
  for (const auto& item : groups) {
    models::DedicatedHostGroup g = item.value_or(models::DedicatedHostGroup{});
    std::vector<std::string> row{OrDash(g.ID),     OrDash(g.Name),  RefName(g.Zone),
                                 OrDash(g.Family), OrDash(g.Class), GroupNameOrID(g.ResourceGroup)};
    if (numbered) row.insert(row.begin(), std::to_string(++n));
    table->Add(row);
  }
  table->Print();
}

void PrintHostGroup(UI& ui, const models::DedicatedHostGroup& g) {
  common::PrintKeyValues(ui, {{Titles().ID, OrDash(g.ID)},
                              {Titles().Name, OrDash(g.Name)},
                              {Titles().CRN, OrDash(g.Crn)},
                              {H().Zone, RefName(g.Zone)},
                              {H().Family, OrDash(g.Family)},
                              {H().Class, OrDash(g.Class)},
                              {H().SupportedProfiles, SupportedProfiles(g.SupportedInstanceProfiles)},
                              {H().ResourceGroup, common::PrintResourceGroupReference(g.ResourceGroup)},
                              {H().Hosts, IDNameTable(g.DedicatedHosts)}});
}

void PrintProfileTable(UI& ui, const ProfileList& profiles) {
  if (profiles.empty()) {
    ui.Print(TranslateText("No host profile is found"));
    return;
  }
  bool storage = false;
  // The storage column appears when any profile has disk kinds. Every row then gets a disks cell,
  // "-" for profiles without disks, so rows stay aligned with the headings.
  for (const auto& p : profiles) storage = storage || (p && !p->Disks.empty());
  std::vector<std::string> headings{Titles().Name, H().Architecture, H().SocketCount, H().VCPUs,
                                    H().Memory,    H().Family,       H().Class};
  if (storage) headings.push_back(H().Storage);
  auto table = ui.Table(headings);
  for (const auto& item : profiles) {
    ProfileDisplay d = GetProfileDisplay(item.value_or(models::DedicatedHostProfile{}));
    // The socket count comes before the vCPU count, matching the heading order above.
    std::vector<std::string> row{d.name,      d.cpuArchStr, d.socketCountStr, d.cpuCounterStr,
                                 d.memoryStr, d.family,     d.classStr};
    if (storage) row.push_back(d.disks);
    table->Add(row);
  }
  table->Print();
}

void PrintProfile(UI& ui, const models::DedicatedHostProfile& p) {
  ProfileDisplay d = GetProfileDisplay(p);
  // Unlike the table, this view lists vCPUs before the socket count.
  std::vector<std::vector<std::string>> rows{
      {Titles().Name, d.name},      {H().Architecture, d.cpuArchStr},
      {H().VCPUs, d.cpuCounterStr}, {H().SocketCount, d.socketCountStr},
      {H().Memory, d.memoryStr},    {H().Family, d.family},
      {H().Class, d.classStr},      {H().SupportedProfiles, SupportedProfiles(p.SupportedInstanceProfiles)}};
  if (!p.Disks.empty()) rows.push_back({H().StorageDisks, ProfileDisks(p.Disks)});
  common::PrintKeyValues(ui, rows);
}

void PrintDiskTable(UI& ui, const DiskList& disks) {
  if (disks.empty()) {
    ui.Print(TranslateText("No disks were found."));
    return;
  }
  auto table = ui.Table(
      {Titles().ID, Titles().Name, H().LifecycleState, H().Provisionable, H().Size, H().Available, H().InterfaceType});
  for (const auto& item : disks) {
    models::DedicatedHostDisk d = item.value_or(models::DedicatedHostDisk{});
    // Unlike the LocalDisks view inside a host, this table adds each disk's lifecycle state.
    table->Add({OrDash(d.ID), OrDash(d.Name), OrDash(d.LifecycleState), Boolean(d.Provisionable), Number(d.Size),
                Number(d.Available), OrDash(d.InterfaceType)});
  }
  table->Print();
}

void PrintDisk(UI& ui, const models::DedicatedHostDisk& d) {
  common::PrintKeyValues(ui, {{Titles().ID, OrDash(d.ID)},
                              {Titles().Name, OrDash(d.Name)},
                              {H().LifecycleState, OrDash(d.LifecycleState)},
                              {H().Provisionable, Boolean(d.Provisionable)},
                              {H().Size, Number(d.Size)},
                              {H().Available, Number(d.Available)},
                              {H().InterfaceType, OrDash(d.InterfaceType)},
                              {H().SupportedInterfaces,
                               Joined(d.SupportedInstanceInterfaceTypes.value_or(std::vector<std::string>{}), ",")},
                              {H().InstanceDisks, InstanceDisks(d.InstanceDisks)},
                              {Titles().Created, common::DisplayCreatedAt(d.CreatedAt)}});
}

}  // namespace qv::commands::dedicated_hosts
