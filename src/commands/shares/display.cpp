/*
 * Renders file shares, share profiles and share targets for the terminal: lists as tables built
 * through ui.Table and printed in the given order, single records as key/value rows through
 * common::PrintKeyValues. Every list printer replaces a null entry with a default-built model, so
 * its row holds only default cells, and Number and RefName print "-" for absent values.
 * Share-specific headings come from one ShareHeadings built on first use, the common ones from
 * Titles(). ProfileBefore, built on CompareText, orders profiles for sorting.
 */
#include "commands/shares/display.hpp"

#include "plugin/i18n/i18n.hpp"
#include "sdk/terminal/table.hpp"
#include "sdk/terminal/ui.hpp"

namespace qv::commands::shares {

namespace {

using common::OrDash;
using common::Titles;
using plugin::TranslateText;

// The headings of the share views, translated once.
struct ShareHeadings {
  // Each default initializer translates its heading once, when SH() first builds the struct, not
  // on every print.
  std::string ResourceGroup = TranslateText("Resource Group"), VPC = TranslateText("VPC"),
              Subnet = TranslateText("Subnet"), Zone = TranslateText("Zone"),
              LifecycleState = TranslateText("Lifecycle State"), Size = TranslateText("Size"),
              MountPath = TranslateText("Mount path"), Family = TranslateText("Family"),
              Encryption = TranslateText("Encryption"), Profile = TranslateText("Profile"),
              IOPS = TranslateText("IOPS");
};
// A function-local static: it is built once, on the first call, and the language makes that
// initialization thread-safe.
const ShareHeadings& SH() {
  static const ShareHeadings h;
  return h;
}

// Present sizes and IOPS print in decimal, e.g. 40 as "40".
std::string Number(const std::optional<int64_t>& n) { return n ? std::to_string(*n) : "-"; }

template <class Ref>
std::string RefName(const std::optional<Ref>& ref) {
  return ref ? OrDash(ref->Name) : "-";
}

// printTargets: the share's targets as a small table, or its one line for none.
std::string ShareTargetsText(const std::vector<std::optional<models::ShareTargetReference>>& targets) {
  std::vector<std::vector<std::string>> rows;
  for (const auto& item : targets) {
    // A null entry becomes an empty reference, so its row still lines up under the four headings.
    const models::ShareTargetReference t = item.value_or(models::ShareTargetReference{});
    rows.push_back({OrDash(t.ID), OrDash(t.Name), t.Vpc ? OrDash(t.Vpc->ID) : "-", RefName(t.Vpc)});
  }
  // With no targets, the table gets one single-cell row holding the message instead of being
  // empty.
  if (rows.empty()) rows.push_back({TranslateText("No mounted targets found.")});
  return common::TableText({Titles().ID, Titles().Name, TranslateText("VPC ID"), TranslateText("VPC Name")}, rows);
}

// Absent values sort after present ones; then by bytes.
int CompareText(const std::optional<std::string>& a, const std::optional<std::string>& b) {
  // Worked: present "b" against absent gives -1, so the present one goes first; "ab" against "b"
  // gives -1 on the first byte; equal strings give 0.
  if (a.has_value() != b.has_value()) return a ? -1 : 1;
  // Reaching here means both are present or both are absent; !a covers the case where both are
  // absent.
  if (!a || *a == *b) return 0;
  return *a < *b ? -1 : 1;
}

}  // namespace

void PrintShares(UI& ui, const ShareList& shares) {
  const auto& t = Titles();
  auto table = ui.Table({t.ID, t.Name, SH().LifecycleState, SH().Zone, SH().Profile, SH().Size, SH().ResourceGroup});
  for (const auto& item : shares) {
    const models::Share s = item.value_or(models::Share{});
    table->Add({OrDash(s.ID), OrDash(s.Name), s.LifecycleState, RefName(s.Zone), RefName(s.Profile), Number(s.Size),
                s.ResourceGroup ? OrDash(s.ResourceGroup->Name) : "-"});
  }
  table->Print();
}

void PrintShare(UI& ui, const models::Share& s) {
  const auto& t = Titles();
  std::vector<std::vector<std::string>> rows{
      {t.ID, OrDash(s.ID)},
      {t.Name, OrDash(s.Name)},
      {t.CRN, OrDash(s.Crn)},
      {SH().LifecycleState, s.LifecycleState},
      {SH().Zone, RefName(s.Zone)},
      {SH().Profile, RefName(s.Profile)},
      {SH().Size, Number(s.Size)},
      {SH().IOPS, Number(s.Iops)},
      {SH().Encryption, OrDash(s.Encryption)},
  };
  // The Targets row appears only when the share carries a list; an empty list still gets the row,
  // with the no-targets message.
  if (s.Targets) rows.push_back({TranslateText("Targets"), ShareTargetsText(*s.Targets)});
  rows.push_back({SH().ResourceGroup, common::PrintResourceGroupReference(s.ResourceGroup)});
  rows.push_back({t.Created, common::DisplayCreatedAt(s.CreatedAt)});
  common::PrintKeyValues(ui, rows);
}

bool ProfileBefore(const std::optional<models::ShareProfile>& a, const std::optional<models::ShareProfile>& b) {
  // Nulls: both null gives false, only b null gives true, and only a null gives false, so null
  // entries sort last and the order stays strict.
  if (!a || !b) return a && !b;
  // Family decides first; on a tie, e.g. both "tiered", the names decide, so "a" comes before "b".
  if (int order = CompareText(a->Family, b->Family); order != 0) return order < 0;
  return CompareText(a->Name, b->Name) < 0;
}

void PrintProfiles(UI& ui, const ProfileList& profiles) {
  auto table = ui.Table({Titles().Name, SH().Family});
  for (const auto& item : profiles) {
    const models::ShareProfile p = item.value_or(models::ShareProfile{});
    table->Add({OrDash(p.Name), OrDash(p.Family)});
  }
  table->Print();
}

void PrintProfile(UI& ui, const models::ShareProfile& p) {
  common::PrintKeyValues(ui, {{Titles().Name, OrDash(p.Name)}, {SH().Family, OrDash(p.Family)}});
}

void PrintTargets(UI& ui, const TargetList& targets) {
  const auto& t = Titles();
  auto table = ui.Table({t.ID, t.Name, SH().VPC, SH().LifecycleState});
  for (const auto& item : targets) {
    const models::ShareTarget target = item.value_or(models::ShareTarget{});
    table->Add({OrDash(target.ID), OrDash(target.Name), RefName(target.Vpc), target.LifecycleState});
  }
  table->Print();
}

void PrintTarget(UI& ui, const models::ShareTarget& target) {
  const auto& t = Titles();
  std::vector<std::vector<std::string>> rows{{t.ID, OrDash(target.ID)}, {t.Name, OrDash(target.Name)}};
  // VPC and subnet rows appear only when set, while mount path and created always print.
  if (target.Vpc) rows.push_back({SH().VPC, common::PrintVPCReference(target.Vpc)});
  if (target.Subnet) rows.push_back({SH().Subnet, common::PrintSubnetReference(target.Subnet)});
  rows.push_back({SH().LifecycleState, target.LifecycleState});
  rows.push_back({SH().MountPath, OrDash(target.MountPath)});
  rows.push_back({t.Created, common::DisplayCreatedAt(target.CreatedAt)});
  common::PrintKeyValues(ui, rows);
}

}  // namespace qv::commands::shares
