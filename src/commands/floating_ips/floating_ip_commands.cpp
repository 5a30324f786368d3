// The commands on floating IPs: list, get, reserve, update and release.
#include <algorithm>

#include "client/floating_ips/floating_ips.hpp"
#include "commands/common/delete_flow.hpp"
#include "commands/common/display.hpp"
#include "commands/common/listing.hpp"
#include "commands/common/pages.hpp"
#include "commands/common/resource_groups.hpp"
#include "commands/floating_ips/display.hpp"
#include "commands/floating_ips/floating_ips.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/errors/errors.hpp"
#include "plugin/featureflag/featureflag.hpp"
#include "plugin/generation/generation.hpp"
#include "sdk/terminal/ui.hpp"

namespace qv::commands::floating_ips {

namespace {

using common::ProgressFields;
using plugin::TranslateText;
using plugin::definitions::CheckOutputFormat;

// The interface flags of reserve and update: both target names or neither.
Result<void> CheckTargetNames(const InvocationContext& ctx) {
  // Compares emptiness only, so the check passes when both flags are empty or both are set. For
  // example, giving only --target-instance-name makes one side empty and the other not, which
  // raises the all-or-none error.
  if (ctx.String("target-instance-name").empty() != ctx.String("target-interface-name").empty())
    return Fail(plugin::errors::NewMustAllOrNoneFlagsError("target-instance-name", "target-interface-name"));
  return {};
}

// One of `first`, "nic-id" or (with names shown) "target-interface-name" is required.
Error AtLeastOne(const std::string& first) {
  plugin::errors::Names more;
  // The interface-name flag appears in the error only while the NAME_FLAG feature is enabled.
  if (plugin::IsFeatureEnabled("NAME_FLAG")) more.push_back("target-interface-name");
  return plugin::errors::NewAtLeastOneFlagsError(first, "nic-id", more);
}

}  // namespace

// Output format and stray arguments are checked before any API call. Then come the group, all
// pages, group filter, sort, and finally either JSON or the table.
Result<void> FloatingIPs::List(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  if (ctx.NArg() > 0)
    return Fail(plugin::errors::InvalidUsageError(TranslateText("No arguments should be specified.")));
  auto begun =
      common::BeginList(ui_, ctx, context_, *config_, TranslateText("floating IPs"), plugin::CurrentGeneration == 2);
  if (!begun) return Fail(begun.error());
  const auto& group = *begun;
  common::ListedPages<models::FloatingIP> listed = FetchPages();
  // An error on any page fails the whole listing, and nothing is printed.
  if (listed.Error) return Fail(common::FailedTo(TranslateText("Failed to list floating IPs."), *listed.Error, ui_));

  // The records stay in their pages, which go with the process (they keep their place
  // in it); what is shown, and its order, is a list of pointers.
  FloatingIPRefs kept = common::Select(
      listed.Pages, [&](const std::optional<models::FloatingIP>& ip) { return common::InGroupID(ip, group.first); });
  // Select has already taken its pointers into these pages. The sort, JSON writing and table
  // printing below all read the records through those pointers.
  common::KeepUntilExit(std::move(listed.Pages));
  // Only the pointers are reordered. Records that are equal under IPLess keep their page order.
  common::StableSortRefs(kept, IPLess);
  // JSON output skips both the "none found" message and the instance fetch; an empty selection is
  // written as JSON too.
  if (*format == "JSON") return common::WriteRecordJSON(kept, ui_);
  if (kept.empty()) {
    ui_.Print(TranslateText("No floating ips were found."));
    return {};
  }
  std::optional<InstanceList> instances;
  std::optional<Error> failed;
  // The compute listing is fetched only when some target is a network interface.
  if (ShouldFetchInstances(kept)) {
    // Without the instances the table shows what the floating IPs hold, and the
    // failure ends the run with status 1.
    auto got = GetAllInstances();
    if (got) {
      instances = std::move(*got);
    } else {
      // The error is reported and held, not returned yet, so the table can still print.
      failed = common::FailedTo(TranslateText("Failed to fetch instance data, can not show the floating ip target "
                                              "network interface's instance"),
                                got.error(), ui_);
    }
  }
  // Null when the instances were not needed or could not be fetched. In that case interface
  // targets show their own names.
  PrintFloatingIPTable(ui_, kept, instances ? &*instances : nullptr);
  if (instances) common::KeepUntilExit(std::move(*instances));
  // The held fetch failure is returned only after the table has been printed.
  if (failed) return Fail(*failed);
  return {};
}

Result<void> FloatingIPs::Get(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto id = GetFloatingIPID(ctx);
  if (!id) return Fail(id.error());
  ui_.Verbose(
      TranslateText("Getting floating IP {{.FloatingIPID}} under account {{.AccountName}} as user "
                    "{{.Username}}...",
                    ProgressFields(context_, *config_, true, {{"FloatingIPID", *id}})));
  client::floating_ips::FloatingIPParams params;
  params.ID = *id;
  auto got = client_->GetFloatingIP(params);
  if (!got) return Fail(common::FailedTo(TranslateText("Failed to get floating IP."), got.error(), ui_));
  // An absent payload is shown as an empty default record.
  return common::ShowRecord(ui_, *format == "JSON", got->Payload.value_or(models::FloatingIP{}), PrintFloatingIP);
}

Result<void> FloatingIPs::Create(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  const bool json = *format == "JSON";
  // The name may come from the FLOATING_IP_NAME argument or the --name flag, and is optional.
  common::ArgFlagParam name_input{.ArgName = "FLOATING_IP_NAME", .NameFlag = "name", .IsFlagOptional = true};
  auto name = common::GetNewName({.CliContext = &ctx, .Context = &context_, .UI = &ui_, .ArgFlags = {&name_input}});
  if (!name) return Fail(name.error());
  std::string zone = ctx.String("zone"), nic = ctx.String("nic-id");
  if (auto r = CheckTargetNames(ctx); !r) return r;
  // At most one of zone, nic-id and target-interface-name may be given. The check at the next line
  // requires at least one, so exactly one applies. --target-instance-name is tied to the interface
  // name by CheckTargetNames.
  if (auto r = plugin::definitions::ValidateExclusiveFlags(ctx, {"zone", "nic-id", "target-interface-name"}); !r)
    return r;
  if (zone.empty() && nic.empty() && ctx.String("target-interface-name").empty()) return Fail(AtLeastOne("zone"));
  auto group = common::GetResourceGroupID(ctx, context_);
  if (!group) return Fail(plugin::FailWithError(group.error().Message(), ui_));
  auto by_names = ResolveTargetNames(ctx, json);
  if (!by_names) return Fail(by_names.error());
  // A name lookup can only succeed when the interface name was given, and the exclusivity check
  // then guarantees --nic-id was empty, so nothing is overwritten.
  if (!by_names->empty()) nic = *by_names;

  ui_.Verbose(TranslateText(
      "Creating floating IP {{.FloatingIPName}} in resource group {{.ResourceGroup}} under "
      "account {{.AccountName}} as user {{.Username}}...",
      ProgressFields(context_, *config_, false, {{"FloatingIPName", *name}, {"ResourceGroup", group->second}})));
  client::floating_ips::CreateFloatingIPParams params;
  models::FloatingIPPrototype& body = params.Body.emplace();
  body.Name = *name;
  // The resource group is sent only in generation 2, and only when an ID was resolved.
  if (plugin::CurrentGeneration == 2 && !group->first.empty())
    body.ResourceGroup = api::ResourceGroupIdentity{group->first};
  // By the checks above, the body carries either a zone or an interface target.
  if (ctx.IsSet("zone")) body.Zone = models::ZoneIdentityByName{zone};
  if (!nic.empty()) body.Target = models::NetworkInterfaceIdentity{nic};
  auto created = client_->CreateFloatingIP(params);
  if (!created) return Fail(common::FailedTo(TranslateText("Failed to create floating IP."), created.error(), ui_));
  return common::ShowRecord(ui_, json, created->Payload.value_or(models::FloatingIP{}), PrintFloatingIP);
}

Result<void> FloatingIPs::Set(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto id = GetFloatingIPID(ctx);
  if (!id) return Fail(id.error());
  std::string name = ctx.String("name"), nic = ctx.String("nic-id");
  if (auto r = CheckTargetNames(ctx); !r) return r;
  // Here the at-least-one check runs before the exclusivity check, the reverse of Create.
  if (name.empty() && nic.empty() && ctx.String("target-interface-name").empty()) return Fail(AtLeastOne("name"));
  if (auto r = plugin::definitions::ValidateExclusiveFlags(ctx, {"nic-id", "target-interface-name"}); !r) return r;
  auto by_names = ResolveTargetNames(ctx, *format == "JSON");
  if (!by_names) return Fail(by_names.error());
  if (!by_names->empty()) nic = *by_names;

  ui_.Verbose(
      TranslateText("Updating floating IP {{.FloatingIPID}} under account {{.AccountName}} as user "
                    "{{.Username}}...",
                    ProgressFields(context_, *config_, false, {{"FloatingIPID", *id}})));
  client::floating_ips::UpdateFloatingIPParams params;
  params.ID = *id;
  models::FloatingIPPatch& body = params.Body.emplace();
  // Name is assigned even when --name is absent, in which case it is empty.
  body.Name = name;
  if (!nic.empty()) body.Target = models::NetworkInterfaceIdentity{nic};
  auto updated = client_->UpdateFloatingIP(params);
  if (!updated) return Fail(common::FailedTo(TranslateText("Failed to update floating IP."), updated.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", updated->Payload.value_or(models::FloatingIP{}), PrintFloatingIP);
}

Result<void> FloatingIPs::Delete(InvocationContext& ctx) {
  static constexpr common::DeleteTexts kTexts{
      .confirm = "This will delete Floating IP {{.FloatingIPID}} and cannot be undone. Continue [y/N] ?",
      .deleting = "Deleting floating IP {{.FloatingIPID}} under account {{.AccountName}} as user {{.Username}}...",
      .deleted = "Floating IP {{.ID}} is deleted.",
      .deleted_many = "Floating IPs {{.IDs}} are deleted.",
      .failed = "Failed to delete floating IP {{.IDs}}.",
      .id_field = "FloatingIPID"};
  common::DeleteParams p = common::NewDeleteParams(ctx, ui_, context_, *config_, kTexts);
  // With slice true, every value given for FLOATING_IP is returned.
  p.GetIDs = [this](InvocationContext& c) -> Result<common::InputValues> {
    auto ids = GetFloatingIPIDs(c, true);
    if (!ids) return Fail(ids.error());
    return common::InputValues{*ids};
  };
  p.DeleteFunc = [this](const std::vector<std::string>& ids) -> Result<void> {
    client::floating_ips::FloatingIPParams params;
    // Each call deletes only the first ID of the vector it receives.
    params.ID = ids.front();
    if (auto r = client_->DeleteFloatingIP(params); !r) return Fail(r.error());
    return {};
  };
  return common::DeleteResources(p);
}

}  // namespace qv::commands::floating_ips
