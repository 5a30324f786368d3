/*
 * Formats volume records for the terminal: the volume list table, the key/value view of one volume
 * with nested tables for status reasons and attachments, and the profile table and view. It also
 * supplies the sort orders and the field description used to write VolumeWithTags as JSON.
 * Headings are translated once into a function-local static and reused, and absent fields print as
 * "-" through OrDash, with the few exceptions noted below.
 */
#include "commands/volumes/display.hpp"

#include "commands/common/display.hpp"
#include "commands/common/order.hpp"
#include "commands/volumes/storage_shared.hpp"
#include "plugin/featureflag/featureflag.hpp"
#include "plugin/generation/generation.hpp"
#include "plugin/i18n/i18n.hpp"
#include "sdk/terminal/table.hpp"
#include "sdk/terminal/ui.hpp"

namespace qv::commands::volumes {

namespace {

using common::OrDash;
using common::OrDashView;
using common::Titles;
using plugin::TranslateText;

// The headings of the family's views, translated once.
struct VolumeHeadings {
  // These default member initializers run TranslateText only when VH() first builds its static,
  // not at program start.
  std::string Active = TranslateText("Active"), AttachmentType = TranslateText("Attachment type"),
              Busy = TranslateText("Busy"), Capacity = TranslateText("Capacity"),
              Encryption = TranslateText("Encryption"), EncryptionKey = TranslateText("Encryption key"),
              Family = TranslateText("Family"), IOPS = TranslateText("IOPS"),
              OperatingSystem = TranslateText("Operating system"), Profile = TranslateText("Profile"),
              ResourceGroup = TranslateText("Resource group"), SourceImage = TranslateText("Source image"),
              SourceSnapshot = TranslateText("Source Snapshot"), StatusReason = TranslateText("Status reason"),
              Tags = TranslateText("Tags"), Zone = TranslateText("Zone");
};
// The static is created on first call, with thread-safe initialization, and then shared by every
// printer.
const VolumeHeadings& VH() {
  static const VolumeHeadings h;
  return h;
}

std::string TrueFalse(bool b) { return b ? "true" : "false"; }

// Dereferences StatusReasons unchecked: callers must ensure it is present, as PrintVolume does
// before calling.
std::string StatusReasons(const models::Volume& v) {
  std::vector<std::vector<std::string>> rows;
  for (const auto& r : *v.StatusReasons) {
    // An absent entry becomes a default reason, so its row shows only dashes.
    models::VolumeStatusReason reason = r.value_or(models::VolumeStatusReason{});
    rows.push_back({OrDash(reason.Code), OrDash(reason.Message), OrDash(reason.MoreInfo)});
  }
  return common::TableText({TranslateText("Code"), TranslateText("Message"), TranslateText("More info")}, rows);
}

// The Device column exists only in generation 1; titles and row cells are pushed in the same
// order, so both gen1 branches must stay in step.
std::string Attachments(const models::Volume& v) {
  if (!v.VolumeAttachments || v.VolumeAttachments->empty()) return "-";
  const bool gen1 = plugin::CurrentGeneration == 1;
  std::vector<std::string> titles{TranslateText("Attachment type"), TranslateText("Instance ID"),
                                  TranslateText("Instance name"), TranslateText("Auto delete")};
  if (gen1) titles.push_back(TranslateText("Device"));
  titles.push_back(TranslateText("Attachment ID"));
  titles.push_back(TranslateText("Attachment name"));
  std::vector<std::vector<std::string>> rows;
  for (const auto& item : *v.VolumeAttachments) {
    models::VolumeAttachmentReferenceVolumeContext a = item.value_or(models::VolumeAttachmentReferenceVolumeContext{});
    std::vector<std::string> row{OrDash(a.Type), a.Instance ? OrDash(a.Instance->ID) : "-",
                                 a.Instance ? OrDash(a.Instance->Name) : "-",
                                 TrueFalse(a.DeleteVolumeOnInstanceDelete)};
    if (gen1) row.push_back(a.Device ? OrDash(a.Device->ID) : "-");
    row.push_back(OrDash(a.ID));
    row.push_back(OrDash(a.Name));
    rows.push_back(std::move(row));
  }
  return common::TableText(titles, rows);
}

// Comma-joins with no spaces, e.g. {"env:dev","team:a"} gives "env:dev,team:a"; no tags gives "".
std::string Joined(const std::vector<std::string>& tags) {
  std::string out;
  for (const auto& t : tags) out += (out.empty() ? "" : ",") + t;
  return out;
}

// The rank of a profile in the list: 1 and 2 for the two usual ones, 3 for the other
// named ones, 4 for the custom family, 5 for the unnamed.
int ProfileRank(const models::VolumeProfile& p) {
  // The unnamed test comes first, so a custom profile without a name ranks 5, not 4.
  if (!p.Name || p.Name->empty()) return 5;
  // The family test precedes the name tests, so a profile in the custom family ranks 4 whatever
  // its name.
  if (p.Family && *p.Family == "custom") return 4;
  if (*p.Name == "general-purpose") return 1;
  if (*p.Name == "5iops-tier") return 2;
  return 3;
}

}  // namespace

// The field arrays and the record info are function-local statics, built once and returned by
// reference; "tags" follows the embedded Volume's keys.
const api::RecordInfo& VolumeWithTags::Info() {
  static const api::Field fields[] = {{"tags", &VolumeWithTags::Tags, api::Holding::kRequired}};
  static const api::Part parts[] = {api::Embed<VolumeWithTags, models::Volume>()};
  static const api::RecordInfo info{"VolumeWithTags", fields, parts};
  return info;
}

bool VolumeLess(const std::optional<models::Volume>& a, const std::optional<models::Volume>& b) {
  return common::NamedBefore(a, b, &models::Volume::Zone);
}

bool ProfileLess(const std::optional<models::VolumeProfile>& a, const std::optional<models::VolumeProfile>& b) {
  // A present record sorts before an absent one, and two absent ones compare equal, which keeps
  // the order strict and weak for std::sort.
  if (!a || !b) return a && !b;
  const int ra = ProfileRank(*a), rb = ProfileRank(*b);
  // For example, "general-purpose" (rank 1) sorts before "10iops-tier" (rank 3); two rank-3
  // profiles fall through to name order.
  if (ra != rb) return ra < rb;
  return a->Name.value_or("") < b->Name.value_or("");
}

// An empty list prints only the message, with no header line.
void PrintVolumeTable(UI& ui, const VolumeRefs& volumes) {
  if (volumes.empty()) {
    ui.Print(TranslateText("No volumes were found."));
    return;
  }
  const auto& t = Titles();
  const auto& h = VH();
  auto table =
      ui.Table({t.ID, t.Name, t.Status, h.Capacity, h.IOPS, h.Profile, h.AttachmentType, h.Zone, h.ResourceGroup});
  // An absent record is shown through this default volume, giving a row of dashes; the pointer
  // itself must not be null.
  const models::Volume none{};
  // Two separate buffers are needed because one row holds views of both numbers at once, and each
  // buffer must stay alive until AddViews has copied the row.
  common::DecimalText capacity, iops;
  for (const auto* item : volumes) {
    const models::Volume& v = *item ? **item : none;
    // The row's cells are views of the record's texts; the table copies them.
    std::string_view attachment = "-";
    // The first attachment's type alone is shown; a null first entry falls back to "-".
    if (v.VolumeAttachments && !v.VolumeAttachments->empty() && v.VolumeAttachments->front())
      attachment = OrDashView(v.VolumeAttachments->front()->Type);
    const std::string_view row[] = {OrDashView(v.ID),
                                    OrDashView(v.Name),
                                    OrDashView(v.Status),
                                    capacity.OrDash(v.Capacity),
                                    iops.OrDash(v.Iops),
                                    v.Profile ? OrDashView(v.Profile->Name) : "-",
                                    attachment,
                                    v.Zone ? OrDashView(v.Zone->Name) : "-",
                                    common::GroupNameOrIDView(v.ResourceGroup)};
    table->AddViews(row);
  }
  table->Print();
}

void PrintVolume(UI& ui, const VolumeWithTags& v) {
  const auto& t = Titles();
  const auto& h = VH();
  std::vector<std::vector<std::string>> rows{
      {t.ID, OrDash(v.ID)}, {t.Name, OrDash(v.Name)}, {t.CRN, OrDash(v.Crn)}, {t.Status, OrDash(v.Status)}};
  // This guard is what makes StatusReasons() safe to call.
  if (v.StatusReasons && !v.StatusReasons->empty()) rows.push_back({h.StatusReason, StatusReasons(v)});
  rows.push_back({h.Capacity, DecimalOrDash(v.Capacity)});
  rows.push_back({h.IOPS, DecimalOrDash(v.Iops)});
  rows.push_back({h.Profile, v.Profile ? OrDash(v.Profile->Name) : "-"});
  rows.push_back({h.EncryptionKey, v.EncryptionKey ? OrDash(v.EncryptionKey->Crn) : "-"});
  // The Encryption row appears only when the field is present; the Encryption key row is always
  // printed.
  if (v.Encryption) rows.push_back({h.Encryption, OrDash(v.Encryption)});
  rows.push_back({h.ResourceGroup, GroupNameOrID(v.ResourceGroup)});
  rows.push_back({t.Created, common::DisplayCreatedAt(v.CreatedAt)});
  rows.push_back({h.Zone, v.Zone ? OrDash(v.Zone->Name) : "-"});
  if (v.Tags) rows.push_back({h.Tags, Joined(*v.Tags)});
  rows.push_back({TranslateText("Volume Attachment Instance Reference"), Attachments(v)});
  if (v.SourceSnapshot)
    rows.push_back(
        {h.SourceSnapshot, common::PrintIDAndName(OrDash(v.SourceSnapshot->ID), OrDash(v.SourceSnapshot->Name))});
  if (v.OperatingSystem) rows.push_back({h.OperatingSystem, OrDash(v.OperatingSystem->Name)});
  // Source image parts use an empty string, not "-", for a missing ID or name.
  if (v.SourceImage)
    rows.push_back(
        {h.SourceImage, common::PrintIDAndName(v.SourceImage->ID.value_or(""), v.SourceImage->Name.value_or(""))});
  // Active and Busy rows appear only with the IMAGE_FROM_VOLUME feature on.
  if (plugin::IsFeatureEnabled("IMAGE_FROM_VOLUME")) {
    rows.push_back({h.Active, TrueFalse(v.Active)});
    rows.push_back({h.Busy, TrueFalse(v.Busy)});
  }
  common::PrintKeyValues(ui, rows);
}

// Copies the record into the Volume base, leaving Tags unset, so the view has no Tags row.
void PrintPlainVolume(UI& ui, const models::Volume& volume) {
  VolumeWithTags shown;
  static_cast<models::Volume&>(shown) = volume;
  PrintVolume(ui, shown);
}

// When numbered, a blank heading and a 1-based index are put in front of each row, e.g. 1, 2, 3
// for three profiles. A missing family prints empty, not "-".
void PrintProfileTable(UI& ui, const VolumeProfileList& profiles, bool numbered) {
  const auto& t = Titles();
  std::vector<std::string> headings{t.Name, VH().Family};
  if (numbered) headings.insert(headings.begin(), "");
  auto table = ui.Table(headings);
  int n = 0;
  for (const auto& item : profiles) {
    models::VolumeProfile p = item.value_or(models::VolumeProfile{});
    std::vector<std::string> row{OrDash(p.Name), p.Family.value_or("")};
    if (numbered) row.insert(row.begin(), std::to_string(++n));
    table->Add(row);
  }
  table->Print();
}

void PrintProfile(UI& ui, const models::VolumeProfile& p) {
  common::PrintKeyValues(ui, {{Titles().Name, OrDash(p.Name)}, {VH().Family, p.Family.value_or("")}});
}

}  // namespace qv::commands::volumes
