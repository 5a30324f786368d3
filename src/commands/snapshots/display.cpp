/*
 * Renders snapshots for the terminal, either as a list table or as a key/value view of one record,
 * and sets their list order. Headings are translated once into a lazily built struct and shared by
 * both views. The list table takes optional entries, so a null entry prints as a default snapshot.
 * The one-record view adds rows for encryption, source image and operating system only when those
 * are present. The operating system is drawn as a nested table inside its cell.
 */
#include "commands/snapshots/display.hpp"

#include "commands/common/display.hpp"
#include "commands/common/order.hpp"
#include "commands/volumes/storage_shared.hpp"
#include "plugin/i18n/i18n.hpp"
#include "sdk/terminal/table.hpp"
#include "sdk/terminal/ui.hpp"

namespace qv::commands::snapshots {

namespace {

using common::OrDash;
using common::Titles;
using plugin::TranslateText;

// The headings of the family's views, translated once.
struct SnapshotHeadings {
  // Each heading is translated when the struct is first built, not on each print.
  std::string Bootable = TranslateText("Bootable"), Deletable = TranslateText("Deletable"),
              Progress = TranslateText("Progress"), MinimumCapacity = TranslateText("Minimum Capacity"),
              Size = TranslateText("Size"), SourceVolume = TranslateText("Source Volume"),
              SourceImage = TranslateText("Source Image"), OperatingSystem = TranslateText("Operating System"),
              EncryptionKey = TranslateText("Encryption key"), Encryption = TranslateText("Encryption"),
              ResourceGroup = TranslateText("Resource group"), Vendor = TranslateText("Vendor"),
              Version = TranslateText("Version"), Family = TranslateText("Family"),
              Architecture = TranslateText("Architecture"), DisplayName = TranslateText("Display Name");
};
// The function-local static is built on first call and reused after; C++ guarantees that
// initialization runs once even with concurrent callers.
const SnapshotHeadings& SH() {
  static const SnapshotHeadings h;
  return h;
}

// A one-row table whose missing fields show as dashes, returned as text so it can sit inside one
// cell of the key/value view.
std::string OperatingSystemTable(const models::OperatingSystem& os) {
  const auto& h = SH();
  return common::TableText({Titles().Name, h.Vendor, h.Version, h.Family, h.Architecture, h.DisplayName},
                           {{OrDash(os.Name), OrDash(os.Vendor), OrDash(os.Version), OrDash(os.Family),
                             OrDash(os.Architecture), OrDash(os.DisplayName)}});
}

}  // namespace

// Delegates entirely to NamedBefore, so snapshots follow the same order rules as the other named
// records.
bool SnapshotLess(const std::optional<models::Snapshot>& a, const std::optional<models::Snapshot>& b) {
  return common::NamedBefore(a, b);
}

void PrintSnapshotTable(UI& ui, const SnapshotList& snapshots, bool numbered) {
  // No table is drawn for an empty list, only the none-found line.
  if (snapshots.empty()) {
    ui.Print(TranslateText("No snapshots were found."));
    return;
  }
  const auto& t = Titles();
  const auto& h = SH();
  std::vector<std::string> headings{t.ID,           t.Name,     t.Status,        h.Progress,
                                    h.SourceVolume, h.Bootable, h.ResourceGroup, t.Created};
  // Numbering adds a blank heading first so the counter column lines up with the rows.
  if (numbered) headings.insert(headings.begin(), "");
  auto table = ui.Table(headings);
  int n = 0;
  for (const auto& item : snapshots) {
    // A null entry becomes a default-built snapshot, so its ID and name print as dashes instead of
    // being skipped.
    models::Snapshot s = item.value_or(models::Snapshot{});
    std::vector<std::string> row{OrDash(s.ID),
                                 OrDash(s.Name),
                                 s.LifecycleState,
                                 volumes::DecimalOrDash(s.Progress),
                                 s.SourceVolume ? OrDash(s.SourceVolume->ID) : "-",
                                 s.Bootable ? "true" : "false",
                                 volumes::GroupNameOrID(s.ResourceGroup),
                                 common::DisplayCreatedAt(s.CreatedAt)};
    // The counter is pre-incremented, so rows are numbered from 1: the third row gets 3.
    if (numbered) row.insert(row.begin(), std::to_string(++n));
    table->Add(row);
  }
  table->Print();
}

void PrintSnapshot(UI& ui, const models::Snapshot& s) {
  const auto& t = Titles();
  const auto& h = SH();
  // Deletable has three states: true, false, and a dash when the API left it out.
  std::vector<std::vector<std::string>> rows{
      {t.ID, OrDash(s.ID)},
      {t.Name, OrDash(s.Name)},
      {t.CRN, OrDash(s.Crn)},
      {t.Status, s.LifecycleState},
      {h.SourceVolume, s.SourceVolume ? common::PrintIDAndNameRef(s.SourceVolume->ID, s.SourceVolume->Name)
                                      : common::PrintIDAndName("-", "-")},
      {h.Progress, volumes::DecimalOrDash(s.Progress)},
      {h.Bootable, s.Bootable ? "true" : "false"},
      {h.Deletable, s.Deletable ? (*s.Deletable ? "true" : "false") : "-"}};
  // The encryption row is added only when the field is set, while the key row that follows is
  // always printed, with a dash when no key is set.
  if (s.Encryption) rows.push_back({h.Encryption, OrDash(s.Encryption)});
  rows.push_back({h.EncryptionKey, s.EncryptionKey ? OrDash(s.EncryptionKey->Crn) : "-"});
  rows.push_back({h.MinimumCapacity, volumes::DecimalOrDash(s.MinimumCapacity)});
  rows.push_back({h.Size, volumes::DecimalOrDash(s.Size)});
  // Source image and operating system rows appear only when present, so the count of rows varies
  // between snapshots.
  if (s.SourceImage) rows.push_back({h.SourceImage, common::PrintIDAndNameRef(s.SourceImage->ID, s.SourceImage->Name)});
  if (s.OperatingSystem) rows.push_back({h.OperatingSystem, OperatingSystemTable(*s.OperatingSystem)});
  rows.push_back({h.ResourceGroup, common::PrintResourceGroupReference(s.ResourceGroup)});
  rows.push_back({t.Created, common::DisplayCreatedAt(s.CreatedAt)});
  common::PrintKeyValues(ui, rows);
}

}  // namespace qv::commands::snapshots
