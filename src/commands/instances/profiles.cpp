// The instance profile commands and the profile fetches and table the interactive
// creation shares.
#include "api/services/catalog.hpp"
#include "client/compute/compute.hpp"
#include "commands/common/display.hpp"
#include "commands/common/pages.hpp"
#include "commands/instances/display.hpp"
#include "commands/instances/instances.hpp"
#include "models/instance_profile.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/generation/generation.hpp"
#include "plugin/utils/utils.hpp"
#include "sdk/context/plugin_context.hpp"
#include "sdk/terminal/ui.hpp"

namespace qv::commands::instances {

namespace {

using plugin::TranslateText;

// The kept profiles of `filter`, each once, in the given order.
ProfileList FilterProfiles(const ProfileList& profiles, const ProfileFilter& filter) {
  ProfileList kept;
  for (const auto& p : profiles) {
    // When the filter names profiles, the name match alone decides and family and arch are
    // ignored.
    if (!filter.profileList.empty()) {
      bool named = false;
      // A profile or reference without a name matches nothing.
      for (const auto& ref : filter.profileList) named = named || (p && p->Name && ref.Name && *ref.Name == *p->Name);
      if (named) kept.push_back(p);
      continue;
    }
    // A set family must match exactly and a null profile fails it. With no family or arch set, a
    // null profile is kept.
    if (!filter.family.empty() && !(p && p->Family == filter.family)) continue;
    if (!ContainsArch(p, filter.arch)) continue;
    kept.push_back(p);
  }
  return kept;
}

}  // namespace

InstanceProfilesResult Instances::FetchAllProfiles() {
  InstanceProfilesResult result;
  // Each call gets the next page's start token, and each page's profiles are appended in page
  // order. The error ForEachPage returns is stored in result.Error.
  result.Error = common::ForEachPage(
      [&](const std::string& start) {
        client::compute::ListInstanceProfilesParams params;
        // An empty token means the first page, so no Start is sent.
        if (!start.empty()) params.Start = start;
        return client_->ListInstanceProfiles(params);
      },
      [&](const models::InstanceProfileCollection& page) { common::Append(result.List, page.Profiles); });
  return result;
}

InstanceProfilesCatalogResult Instances::FetchAllCatalogProfiles() {
  InstanceProfilesCatalogResult result;
  // On failure the error is stored and List is left as default-built.
  auto figures = api::services::GetCatalogInstanceProfiles(context_);
  if (figures)
    result.List = std::move(*figures);
  else
    result.Error = figures.error();
  return result;
}

ProfileList Instances::PrintProfileList(const InvocationContext& ctx, const ProfileList& profiles,
                                        const CatalogFigures* catalog, const ProfileFilter& filter, bool numbered) {
  ProfileList kept = FilterProfiles(profiles, filter);
  // This check is given no ui_. Anything but JSON, including a failed check, prints the table.
  auto format = plugin::definitions::CheckOutputFormat(ctx);
  if (format && *format == "JSON") {
    (void)common::WriteRecordJSON(kept, ui_);
    // JSON writes the kept records, drops the write's result and returns no list, so a numbered
    // caller gets nothing to pick from.
    return {};
  }
  // The catalog is passed on only in generation 1; elsewhere RowOf reads the figures from the
  // records.
  return PrintProfileTable(ui_, kept, plugin::CurrentGeneration == 1 ? catalog : nullptr, numbered);
}

Result<void> Instances::ListProfiles(InvocationContext& ctx) {
  // An unknown format is a usage error here too, not a table.
  auto format = plugin::definitions::CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  ui_.Verbose(TranslateText(
      "Listing instance profiles for generation {{.Generation}} compute in region {{.RegionName}} under account "
      "{{.AccountName}} as user {{.Username}}...",
      common::ProgressFields(context_, *config_, true,
                             {{"Generation", std::to_string(plugin::CurrentGeneration)},
                              {"RegionName", context_.CurrentRegion().Name}})));
  std::optional<Task<InstanceProfilesCatalogResult>> catalog;
  // In generation 1 the catalog fetch runs as its own task alongside the profile list.
  if (plugin::CurrentGeneration == 1) catalog = Spawn([this] { return FetchAllCatalogProfiles(); });
  InstanceProfilesResult profiles = Spawn([this] { return FetchAllProfiles(); }).Get();
  const std::string failed = TranslateText("Failed to list instance profiles.");
  // A failed list ends the command at once: the catalog's fetch is given up.
  if (profiles.Error) return Fail(common::FailedTo(failed, *profiles.Error, ui_));
  std::optional<InstanceProfilesCatalogResult> figures;
  // The catalog task is waited for only after the list has succeeded.
  if (catalog) figures = catalog->Get();
  if (figures && figures->Error) return Fail(common::FailedTo(failed, *figures->Error, ui_));
  // The empty filter keeps every profile, and the rows are not numbered.
  PrintProfileList(ctx, profiles.List, figures ? &figures->List : nullptr, {}, false);
  return {};
}

Result<void> Instances::GetProfile(InvocationContext& ctx) {
  auto format = plugin::definitions::CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto values = Resolve(ctx, {{.ArgName = "PROFILE_NAME", .NameFlag = "n"}});
  if (!values) return Fail(values.error());
  // The first entry of the first value list is the profile name.
  const std::string name = values->front().front();
  ui_.Verbose(TranslateText(
      "Getting instance profile {{.ProfileName}} under account {{.AccountName}} as user {{.Username}}...",
      common::ProgressFields(context_, *config_, true, {{"ProfileName", name}})));
  client::compute::GetInstanceProfileParams params;
  params.Name = name;
  auto got = client_->GetInstanceProfile(params);
  if (!got) return Fail(plugin::FailGotError(got.error(), ui_));
  // JSON shows the record alone and makes no catalog call. The key/value view needs the catalog
  // figures and fails if they can't be fetched.
  if (*format == "JSON") return common::WriteRecordJSON(got->Payload, ui_);
  auto figures = api::services::GetCatalogInstanceProfile(context_, name);
  if (!figures) return Fail(plugin::FailGotError(figures.error(), ui_));
  // A response without a payload prints as a default-built profile.
  PrintProfile(ui_, got->Payload.value_or(models::InstanceProfile{}), *figures);
  return {};
}

}  // namespace qv::commands::instances
