// The profile printers of display.hpp: the profile table, the view of one profile and
// their pieces.
#include <algorithm>

#include "api/services/catalog.hpp"
#include "commands/common/display.hpp"
#include "commands/instances/display.hpp"
#include "commands/instances/labels.hpp"
#include "models/instance_profile.hpp"
#include "plugin/generation/generation.hpp"
#include "plugin/i18n/i18n.hpp"
#include "sdk/terminal/table.hpp"
#include "sdk/terminal/ui.hpp"

namespace qv::commands::instances {

namespace {

using plugin::TranslateText;

// One row of the profile table before sorting; `index` is the profile's place in the
// kept list.
struct ProfileRow {
  std::string name, family;
  int64_t cpu = 0, memory = 0;
  std::string bandwidth, vCPUArch, osArch;
  int64_t gpu = 0;
  std::string storage;
  // The rows are sorted, but the table returns the profile records themselves in shown order, so
  // each row carries its way back into kept.
  size_t index = 0;
};

// Compares in order vCPU architecture, family, vCPU count, memory and name, with strings compared
// byte by byte. For example, two rows of one architecture and family with 2 and 4 vCPUs put the 2
// first whatever their names.
bool RowBefore(const ProfileRow& a, const ProfileRow& b) {
  return std::tie(a.vCPUArch, a.family, a.cpu, a.memory, a.name) <
         std::tie(b.vCPUArch, b.family, b.cpu, b.memory, b.name);
}

// Megabits per second as whole gigabits; "-" for 0.
std::string Gbps(int64_t megabits) {
  // Integer division drops the remainder: 1500 gives "1", and 999 gives "0", which then shows as
  // "-".
  std::string text = std::to_string(megabits / 1000);
  return text == "0" ? "-" : text;
}

template <class Figure>
int64_t ValueOf(const std::optional<Figure>& figure) {
  // A missing figure reads as 0, so afterwards it can't be told from a real 0.
  return figure ? figure->Value : 0;
}

std::string JoinTexts(const std::vector<std::string>& texts, const char* separator) {
  std::string out;
  // The separator goes only between items, never before the first.
  for (const auto& t : texts) out += (out.empty() ? "" : separator) + t;
  return out;
}

// Generation 1 takes CPU, memory and bandwidth from the catalog entry under the profile's name,
// and uses a default-built entry when the catalog is null or lacks the name. Other generations
// read them from the profile record.
ProfileRow RowOf(const models::InstanceProfile& p, const CatalogFigures* catalog) {
  ProfileRow row;
  row.name = p.Name.value_or("");
  row.family = p.Family;
  if (plugin::CurrentGeneration == 1) {
    api::services::InstanceProfileMetadata figures;
    if (catalog)
      if (auto at = catalog->find(row.name); at != catalog->end()) figures = at->second;
    row.bandwidth = Gbps(figures.Bandwidth);
    row.cpu = figures.CPU;
    row.memory = figures.Memory;
  } else {
    row.bandwidth = p.Bandwidth ? Gbps(p.Bandwidth->Value) : "-";
    row.cpu = ValueOf(p.VcpuCount);
    row.memory = ValueOf(p.Memory);
  }
  // The GPU count comes from the record in every generation.
  row.gpu = ValueOf(p.GpuCount);
  std::tie(row.vCPUArch, row.osArch) = GetProfileCPUOSArch(p);
  row.storage = GetDiskProfilesStr(p);
  return row;
}

std::string GPUText(int64_t gpus) { return gpus == 0 ? "-" : std::to_string(gpus); }

}  // namespace

std::string GetDiskProfilesStr(const models::InstanceProfile& profile) {
  std::vector<std::string> parts;
  for (const auto& d : profile.Disks)
    if (d && d->Quantity && d->Size) parts.push_back(std::to_string(d->Quantity->Value) + "x" + std::to_string(d->Size->Value));
  return parts.empty() ? "-" : JoinTexts(parts, ", ");
}

// The record keeps no difference between an absent and an empty disk list: both show "-".
std::string PrintDiskProfiles(const std::optional<models::InstanceProfile>& profile) {
  if (!profile || profile->Disks.empty()) return "-";
  std::vector<std::vector<std::string>> rows;
  for (const auto& item : profile->Disks) {
    // A null entry still gets a row of "-" cells, so the row count matches the disk list.
    models::InstanceProfileDisk d = item.value_or(models::InstanceProfileDisk{});
    std::string types = "-";
    if (d.SupportedInterfaceTypes && d.SupportedInterfaceTypes->Values)
      types = JoinTexts(*d.SupportedInterfaceTypes->Values, ", ");
    rows.push_back({d.Quantity ? std::to_string(d.Quantity->Value) : "-", d.Size ? std::to_string(d.Size->Value) : "-",
                    types});
  }
  return common::TableText(
      {TranslateText("Quantity"), TranslateText("Size"), TranslateText("Supported interface types")}, rows);
}

bool ContainsArch(const std::optional<models::InstanceProfile>& profile, const std::string& arch) {
  // An empty arch filter keeps everything and a null profile fails any other filter. A profile
  // that lists no OS architectures is kept, so only profiles naming other architectures are
  // dropped.
  if (arch.empty()) return true;
  if (!profile) return false;
  if (!profile->OsArchitecture || !profile->OsArchitecture->Values) return true;
  const auto& values = *profile->OsArchitecture->Values;
  return std::find(values.begin(), values.end(), arch) != values.end();
}

std::pair<std::string, std::string> GetProfileCPUOSArch(const models::InstanceProfile& profile) {
  // A missing vCPU architecture or OS list gives an empty string, not "-". The OS architectures
  // are joined with a bare comma.
  std::string cpu = profile.VcpuArchitecture ? profile.VcpuArchitecture->Value.value_or("") : "";
  std::string os;
  if (profile.OsArchitecture && profile.OsArchitecture->Values) os = JoinTexts(*profile.OsArchitecture->Values, ",");
  return {cpu, os};
}

// The returned list is in printed order, so with numbered rows the number N maps to element N-1.
ProfileList PrintProfileTable(UI& ui, const ProfileList& kept, const CatalogFigures* catalog, bool numbered) {
  const Labels& l = L();
  const bool gen2 = plugin::CurrentGeneration == 2;
  std::vector<ProfileRow> rows;
  bool storage = false;
  for (size_t i = 0; i < kept.size(); i++) {
    rows.push_back(RowOf(kept[i].value_or(models::InstanceProfile{}), catalog));
    rows.back().index = i;
    // The storage column shows only if at least one profile has a disk description.
    storage = storage || rows.back().storage != "-";
  }
  std::vector<std::string> headings;
  // The number column has an empty heading.
  if (numbered) headings.push_back("");
  headings.push_back(l.Name);
  if (gen2) headings.push_back(l.Architecture);
  for (const std::string& h : {l.Family, l.VCPUs, MemoryLabel(), l.Network}) headings.push_back(h);
  if (gen2) headings.push_back(l.GPUs);
  if (storage) headings.push_back(l.Storage);

  // The stable sort keeps rows that compare equal in their kept-list order.
  std::stable_sort(rows.begin(), rows.end(), RowBefore);
  auto table = ui.Table(headings);
  ProfileList shown;
  for (const ProfileRow& row : rows) {
    shown.push_back(kept[row.index]);
    std::vector<std::string> cells;
    // Numbers are 1-based positions in sorted order, taken from the size of the list being
    // returned.
    if (numbered) cells.push_back(std::to_string(shown.size()));
    cells.push_back(row.name);
    if (gen2) cells.push_back(row.vCPUArch);
    cells.insert(cells.end(), {row.family, std::to_string(row.cpu), std::to_string(row.memory), row.bandwidth});
    if (gen2) cells.push_back(GPUText(row.gpu));
    if (storage) cells.push_back(row.storage);
    table->Add(std::move(cells));
  }
  table->Print();
  return shown;
}

void PrintProfile(UI& ui, const models::InstanceProfile& profile, const api::services::InstanceProfileMetadata& figures) {
  const Labels& l = L();
  // Unlike the table, CPU, memory and bandwidth come from the passed catalog figures in every
  // generation.
  const bool gen2 = plugin::CurrentGeneration == 2;
  std::vector<std::vector<std::string>> rows{{l.Name, profile.Name.value_or("")}};
  if (gen2) rows.push_back({l.Architecture, GetProfileCPUOSArch(profile).first});
  rows.push_back({l.Family, profile.Family});
  rows.push_back({l.VCPUs, std::to_string(figures.CPU)});
  rows.push_back({MemoryLabel(), std::to_string(figures.Memory)});
  if (gen2) rows.push_back({l.GPUs, GPUText(ValueOf(profile.GpuCount))});
  rows.push_back({l.Network, Gbps(figures.Bandwidth)});
  rows.push_back({l.InstanceStorageDisks, PrintDiskProfiles(profile)});
  common::PrintKeyValues(ui, rows);
}

}  // namespace qv::commands::instances
