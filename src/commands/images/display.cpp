/*
 * Formats image and operating system records for the terminal: a sortable list table and a
 * key/value view for images, and a table and a view for operating systems. Headings come from one
 * lazily built set of translated strings, and small cell helpers turn absent fields into dashes.
 * ImageLess gives the list order by comparing a tuple key made of views into each record.
 * PrintImageTable then hands the table rows of string views, which the table copies. The operating
 * system table and view share one cell builder and one title builder, so their columns line up by
 * index.
 */
#include "commands/images/display.hpp"

#include <tuple>

#include "commands/common/display.hpp"
#include "commands/images/images.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/featureflag/featureflag.hpp"
#include "plugin/i18n/i18n.hpp"
#include "sdk/terminal/table.hpp"
#include "sdk/terminal/ui.hpp"

namespace qv::commands::images {

namespace {

using common::OrDash;
using common::TableText;
using common::Titles;
using plugin::TranslateText;
using plugin::definitions::Join;

// The headings of the family's views, translated once.
struct Headings {
  std::string StatusReason = TranslateText("Status reason"), Arch = TranslateText("Arch"),
              OSName = TranslateText("OS name"), OSVersion = TranslateText("OS version"),
              FileSize = TranslateText("File size(GB)"), Visibility = TranslateText("Visibility"),
              OwnerType = TranslateText("Owner type"), ResourceGroup = TranslateText("Resource group"),
              Encryption = TranslateText("Encryption"), EncryptionKey = TranslateText("Encryption key"),
              Provisionable = TranslateText("Provisionable"), OperatingSystem = TranslateText("Operating system"),
              RequiredImageFlags = TranslateText("Required image flags"), SourceVolume = TranslateText("Source volume"),
              DeprecatedAt = TranslateText("Deprecated at"), SHA256 = TranslateText("SHA256 Checksum"),
              DedicatedHostOnly = TranslateText("Dedicated host only"), GPUSupported = TranslateText("GPU supported"),
              DisplayName = TranslateText("Display name"), Family = TranslateText("Family"),
              OSVendor = TranslateText("OS vendor");
};
// Built on the first call and reused after that, so each heading is translated only once.
const Headings& H() {
  static const Headings h;
  return h;
}

// An absent flag prints "-", which keeps it apart from a flag that is present and "false".
std::string BoolText(const std::optional<bool>& b) { return b ? (*b ? "true" : "false") : "-"; }
std::string BoolText(bool b) { return b ? "true" : "false"; }

// The list cell of a text the API may leave out: as it is when present, empty included.
std::string AsGiven(const std::optional<std::string>& text) { return text.value_or("-"); }

// A present list is joined with ", "; only an absent list becomes "-".
std::string GPUs(const std::optional<std::vector<std::string>>& gpus) { return gpus ? Join(*gpus, ", ") : "-"; }

std::string FileSize(const std::optional<models::ImageFile>& file) {
  // A size of 0 prints "-", the same as a missing file.
  return file && file->Size != 0 ? std::to_string(file->Size) : "-";
}

// Public first, then private, then any other visibility or none.
int VisibilityRank(const std::optional<std::string>& visibility) {
  // An absent optional compares unequal to both texts, so images with no visibility get rank 2
  // along with any other value.
  if (visibility == "public") return 0;
  if (visibility == "private") return 1;
  return 2;
}

// An absent text sorts after every present one. The key holds views of the record's
// texts (compared byte by byte, as the texts are), so that comparing copies nothing.
std::pair<bool, std::string_view> Present(const std::optional<std::string>& text) {
  // Example: a present status gives {false, view} and an absent one gives {true, ""}; because
  // false < true, the present one sorts first.
  return {!text.has_value(), text ? std::string_view(*text) : std::string_view()};
}

auto SortKey(const models::Image& i) {
  // This empty local gives the reference a target when the record has no operating system, so a
  // missing architecture sorts like any other missing key.
  const std::optional<std::string> no_arch;
  const std::optional<std::string>& arch = i.OperatingSystem ? i.OperatingSystem->Architecture : no_arch;
  // Tuples compare field by field: visibility rank first, then status, architecture, name and ID,
  // each missing one after the present ones.
  return std::tuple(VisibilityRank(i.Visibility), Present(i.Status), Present(arch), Present(i.Name), Present(i.ID));
}

std::string StatusReasons(const std::vector<std::optional<models::ImageStatusReason>>& reasons) {
  std::vector<std::vector<std::string>> rows;
  for (const auto& item : reasons) {
    // A null entry becomes a default-built reason, so every entry still adds one row.
    models::ImageStatusReason r = item.value_or(models::ImageStatusReason{});
    rows.push_back({OrDash(r.Code), OrDash(r.Message), OrDash(r.MoreInfo)});
  }
  return TableText({TranslateText("Code"), TranslateText("Message"), TranslateText("More info")}, rows);
}

std::string OperatingSystemTable(const models::OperatingSystem& os) {
  std::vector<std::string> headings{TranslateText("Name"), TranslateText("Architecture"), TranslateText("Vendor"),
                                    TranslateText("Version"), H().DedicatedHostOnly};
  std::vector<std::string> row{OrDash(os.Name), OrDash(os.Architecture), OrDash(os.Vendor), OrDash(os.Version),
                               BoolText(os.DedicatedHostOnly)};
  // The GPU column is added only for a present, non-empty list; otherwise the table has five
  // columns.
  if (os.GpuSupported && !os.GpuSupported->empty()) {
    headings.push_back(H().GPUSupported);
    row.push_back(Join(*os.GpuSupported, ", "));
  }
  return TableText(std::move(headings), {row});
}

void AddFileRows(std::vector<std::vector<std::string>>& rows, const models::Image& image) {
  if (!image.File) return;
  // Without checksums, only the size row is added.
  if (image.File->Checksums) rows.push_back({H().SHA256, image.File->Checksums->Sha256});
  rows.push_back({H().FileSize, FileSize(image.File)});
}

}  // namespace

bool ImageLess(const std::optional<models::Image>& a, const std::optional<models::Image>& b) {
  // A null record sorts after any present one, and two nulls compare equal, so sorting keeps a
  // strict weak order.
  if (!a || !b) return a && !b;
  return SortKey(*a) < SortKey(*b);
}

void PrintImageTable(UI& ui, const std::vector<const std::optional<models::Image>*>& images, bool numbered) {
  if (images.empty()) {
    ui.Print(TranslateText("No images were found"));
    return;
  }
  const auto& t = Titles();
  // Read once per call so that the headings and every row agree on whether the encryption column
  // exists.
  const bool encryption = plugin::IsFeatureEnabled("ENCRYPTED_IMAGE");
  std::vector<std::string> headings{t.ID,          t.Name,       t.Status,       H().Arch,     H().OSName,
                                    H().OSVersion, H().FileSize, H().Visibility, H().OwnerType};
  if (encryption) headings.push_back(H().Encryption);
  headings.push_back(H().ResourceGroup);
  // The number column is an untitled first heading.
  if (numbered) headings.insert(headings.begin(), "");
  auto table = ui.Table(headings);
  int n = 0;
  const models::Image none{};
  const models::OperatingSystem no_os{};
  common::DecimalText number, file_size;
  for (const auto* item : images) {
    // A null entry prints as an empty image, with a dash or group fallback in each column.
    const models::Image& i = *item ? **item : none;
    const models::OperatingSystem& os = i.OperatingSystem ? *i.OperatingSystem : no_os;
    // The row's cells are views of the record's texts; the table copies them.
    std::string_view row[12];
    // The array holds at most 12 cells: 1 number, 9 fixed, 1 encryption and 1 group; with neither
    // option, k ends at 10.
    size_t k = 0;
    // The count starts at 1 and follows the order of `images`, so the numbers match the order the
    // caller chose.
    if (numbered) row[k++] = number.Of(++n);
    for (std::string_view cell : {common::OrDashView(i.ID), common::OrDashView(i.Name), common::OrDashView(i.Status),
                                  common::OrDashView(os.Architecture), common::OrDashView(os.Name),
                                  common::OrDashView(os.Version),
                                  i.File && i.File->Size != 0 ? file_size.Of(i.File->Size) : "-",
                                  common::OrDashView(i.Visibility), common::OrDashView(i.OwnerType)})
      row[k++] = cell;
    if (encryption) row[k++] = common::OrDashView(i.Encryption);
    // The list shows the group's name or ID, unlike the view, which shows only the ID.
    row[k++] = common::GroupNameOrIDView(i.ResourceGroup);
    // Only the first k cells are passed on, so unused slots never reach the table.
    table->AddViews(std::span<const std::string_view>(row, k));
  }
  table->Print();
}

// Rows are built in display order: identity and status, then rows gated by feature flags or by
// present fields, then file details, encryption and the group. Each optional row is left out
// entirely when its field is absent.
void Images::PrintImage(UI& ui, const models::Image& image) {
  const auto& t = Titles();
  std::vector<std::vector<std::string>> rows{{t.ID, OrDash(image.ID)},
                                             {t.Name, OrDash(image.Name)},
                                             {t.CRN, OrDash(image.Crn)},
                                             {t.Status, OrDash(image.Status)}};
  if (image.StatusReasons && !image.StatusReasons->empty())
    rows.push_back({H().StatusReason, StatusReasons(*image.StatusReasons)});
  // Feature flags are read on every call, so each view reflects the flags as they are at print
  // time.
  if (plugin::IsFeatureEnabled("IMAGE_OBSOLETE")) rows.push_back({H().Provisionable, BoolText(image.Provisionable)});
  if (image.OperatingSystem) rows.push_back({H().OperatingSystem, OperatingSystemTable(*image.OperatingSystem)});
  if (plugin::IsFeatureEnabled("BARE_METAL_SERVER"))
    rows.push_back({H().RequiredImageFlags, Join(image.RequiredImageFlags, ", ")});
  if (image.SourceVolume)
    rows.push_back({H().SourceVolume, common::PrintIDAndNameRef(image.SourceVolume->ID, image.SourceVolume->Name)});
  rows.push_back({t.Created, common::DisplayCreatedAt(image.CreatedAt)});
  if (image.DeprecatedAt) rows.push_back({H().DeprecatedAt, common::DisplayCreatedAt(image.DeprecatedAt)});
  rows.push_back({H().Visibility, OrDash(image.Visibility)});
  rows.push_back({H().OwnerType, OrDash(image.OwnerType)});
  AddFileRows(rows, image);
  if (plugin::IsFeatureEnabled("ENCRYPTED_IMAGE")) {
    rows.push_back({H().Encryption, OrDash(image.Encryption)});
    // The key row needs both the key and its CRN.
    if (image.EncryptionKey && image.EncryptionKey->Crn) rows.push_back({H().EncryptionKey, *image.EncryptionKey->Crn});
  }
  rows.push_back({H().ResourceGroup, image.ResourceGroup ? OrDash(image.ResourceGroup->ID) : "-"});
  common::PrintKeyValues(ui, rows);
}

// ---- operating systems ----

namespace {

// The cells of an operating system, shared by the table and the view.
std::vector<std::string> OperatingSystemCells(const models::OperatingSystem& os) {
  // Cells follow the order of OperatingSystemTitles; the column pruning and PrintOperatingSystem
  // both depend on this index match.
  return {AsGiven(os.Name),   AsGiven(os.Architecture), AsGiven(os.DisplayName),        AsGiven(os.Family),
          AsGiven(os.Vendor), AsGiven(os.Version),      BoolText(os.DedicatedHostOnly), GPUs(os.GpuSupported)};
}

std::vector<std::string> OperatingSystemTitles() {
  return {Titles().Name, H().Arch,      H().DisplayName,       H().Family,
          H().OSVendor,  H().OSVersion, H().DedicatedHostOnly, H().GPUSupported};
}

}  // namespace

void PrintOperatingSystemTable(UI& ui, const OperatingSystemList& systems) {
  if (systems.empty()) {
    ui.Print(TranslateText("No operating system is found"));
    return;
  }
  // The last two columns only when some operating system has that field.
  bool dedicated = false, gpus = false;
  // One pass over all records decides both optional columns before any row is built.
  for (const auto& os : systems) {
    dedicated = dedicated || (os && os->DedicatedHostOnly);
    gpus = gpus || (os && os->GpuSupported && !os->GpuSupported->empty());
  }
  // Column 7 is erased before column 6, so the second index still points at the dedicated host
  // column. Example: with both flags false, 8 cells become 6; erasing 6 first would shift the GPU
  // column to index 6.
  auto keep = [&](std::vector<std::string> cells) {
    if (!gpus) cells.erase(cells.begin() + 7);
    if (!dedicated) cells.erase(cells.begin() + 6);
    return cells;
  };
  auto table = ui.Table(keep(OperatingSystemTitles()));
  // A null entry prints as a default operating system.
  for (const auto& os : systems) table->Add(keep(OperatingSystemCells(os.value_or(models::OperatingSystem{}))));
  table->Print();
}

void PrintOperatingSystem(UI& ui, const models::OperatingSystem& os) {
  std::vector<std::string> titles = OperatingSystemTitles(), cells = OperatingSystemCells(os);
  std::vector<std::vector<std::string>> rows;
  // Titles and cells are paired by index; both builders return 8 entries, so every field gets a
  // row in the view.
  for (size_t i = 0; i < titles.size(); ++i) rows.push_back({titles[i], cells[i]});
  common::PrintKeyValues(ui, rows);
}

}  // namespace qv::commands::images
