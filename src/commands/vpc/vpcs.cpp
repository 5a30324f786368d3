// The commands on VPCs themselves: list, get, create, update and delete.
#include <algorithm>

#include "client/subnets/subnets.hpp"
#include "client/vpc/vpc.hpp"
#include "commands/common/delete_flow.hpp"
#include "commands/common/listing.hpp"
#include "commands/common/order.hpp"
#include "commands/common/pages.hpp"
#include "commands/common/resource_groups.hpp"
#include "commands/vpc/display.hpp"
#include "commands/vpc/inputs.hpp"
#include "commands/vpc/vpc.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/errors/errors.hpp"
#include "plugin/generation/generation.hpp"
#include "sdk/terminal/ui.hpp"
#include "support/ascii.hpp"
#include "support/gofmt.hpp"

namespace qv::commands::vpc {

namespace {

using common::ProgressFields;
using plugin::FailGotError;
using plugin::TranslateText;
using plugin::definitions::CheckOutputFormat;

// Wraps a message as an invalid-usage error. Create uses it for a bad address-prefix-management
// value, and Set uses it when no name is given.
Error UsageError(std::string message) { return plugin::errors::InvalidUsageError(std::move(message)); }

// VPCsSortByName: named ones first, by bytes; the order of the unnamed is open.
bool ByName(const std::optional<models::VPC>& a, const std::optional<models::VPC>& b) {
  return common::NamedBefore(a, b);
}

// The VPC view or its JSON: the record alone, or with the attached lists when asked.
Result<void> Show(sdk::terminal::UI& ui, bool json, const VPCAttachedResources& view, bool attached) {
  // The attached form has its own writer. Plain JSON writes only the record that view.VPC points
  // to, so every caller must set view.VPC, as Get, Create and Set all do.
  if (json && attached) return WriteVPCAttachedJSON(ui, view);
  if (json) return common::WriteRecordJSON(*view.VPC, ui);
  PrintVPC(ui, view);
  return {};
}

}  // namespace

// The lambda builds each page request from the start token that common::FetchPages hands it. An
// empty token means the first page, so Start stays unset. Records are taken from the collection's
// Vpcs member and passed to arrived as each page comes in.
VpcPages Vpcs::FetchPages(const InvocationContext& ctx,
                          const std::function<void(const std::optional<models::VPC>&)>& arrived) {
  return common::FetchPages(
      [&](const std::string& start) {
        client::vpc::ListVpcsParams params;
        if (!start.empty()) params.Start = start;
        // Only the text true, in any case, gives true. Any other set value, such as yes, sends
        // false. List checks the flag with TrueOrFalseIfSet before any page is fetched.
        if (ctx.IsSet("classic-access")) params.ClassicAccess = AsciiLower(ctx.String("classic-access")) == "true";
        return client_->ListVpcs(params);
      },
      &models::VPCCollection::Vpcs, arrived);
}

VpcsResult Vpcs::FetchAll(const InvocationContext& ctx,
                          const std::function<void(const std::optional<models::VPC>&)>& arrived) {
  VpcPages fetched = FetchPages(ctx, arrived);
  // The records already fetched come back together with the error, so a caller sees the pages read
  // before a failure as well as the failure itself.
  return VpcsResult{common::Flatten(fetched.Pages), std::move(fetched.Error)};
}

// Sorts the caller's list in place, then shows pointers into it. The pointers stay valid because
// PrintVPCRefs returns before vpcs can change.
void Vpcs::PrintVPCList(const InvocationContext& ctx, VPCList& vpcs, bool numbered) {
  common::SortRecords(vpcs, ByName);
  VPCRefs shown;
  shown.reserve(vpcs.size());
  for (const auto& v : vpcs) shown.push_back(&v);
  PrintVPCRefs(ctx, shown, numbered);
}

void Vpcs::PrintVPCRefs(const InvocationContext& ctx, const VPCRefs& vpcs, bool numbered) {
  // JSON is written only when the format is given and equals JSON. A missing format or any other
  // value prints the table.
  auto format = CheckOutputFormat(ctx);
  if (format && *format == "JSON") {
    (void)common::WriteRecordJSON(vpcs, ui_);
    return;
  }
  PrintVPCTable(ui_, vpcs, numbered);
}

Result<void> Vpcs::List(InvocationContext& ctx) {
  // The output format, the group filter and the classic-access value are all checked before any
  // request, so a bad flag fails without a network call.
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto group = common::BeginList(ui_, ctx, context_, *config_, TranslateText("vpcs"), true);
  if (!group) return Fail(group.error());
  if (auto classic = common::TrueOrFalseIfSet(ctx, "classic-access"); !classic) return Fail(classic.error());

  // The group names the API leaves out come from one listing of the groups: in
  // generation 1 a prefetch beside the pages; else started by the first VPC that lacks
  // its name, beside the pages that follow it.
  std::optional<Task<bool>> prefetch;
  if (plugin::CurrentGeneration == 1) prefetch = common::SpawnPrefetchAllResourceGroups(context_);
  // The filter is told whether a prefetch already runs. Without one, it starts the group listing
  // itself, as the comment above describes.
  common::GroupFilter<models::VPC> by_group(context_, group->first, prefetch.has_value());
  // The task captures ctx and by_group by reference. Get joins it at once, before either leaves
  // scope.
  Task<VpcPages> fetch = Spawn([&] { return FetchPages(ctx, by_group.Arrivals()); });
  VpcPages result = fetch.Get();
  if (result.Error) return Fail(common::FailedTo(TranslateText("Failed to list vpcs."), *result.Error, ui_));
  // The prefetch is joined after the pages and before Keep is read, so the group listing it
  // started is finished when the filter decides.
  if (prefetch) prefetch->Get();

  // The records stay in their pages; what is shown, and its order, is a list of pointers.
  VPCRefs kept = common::Select(result.Pages, by_group.Keep());
  common::SortRefs(kept, ByName);
  PrintVPCRefs(ctx, kept, false);
  // The pages are handed over instead of being freed at return, so the records that kept pointed
  // into are not destroyed here.
  common::KeepUntilExit(std::move(result.Pages));
  return {};
}

Result<void> Vpcs::Get(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto id = GetVpcID(ctx);
  if (!id) return Fail(id.error());
  // Read before the request. Only with this flag are subnets, routes and prefixes fetched, and the
  // attached JSON form chosen.
  bool attached = ctx.Bool("show-attached");
  ui_.Verbose(TranslateText("Getting vpc {{.VPCID}} under account {{.AccountName}} as user {{.Username}}...",
                            ProgressFields(context_, *config_, true, {{"VPCID", *id}})));
  client::vpc::VpcParams params;
  params.ID = *id;
  auto got = client_->GetVpc(params);
  if (!got) return Fail(common::FailedTo(TranslateText("Failed to get vpc."), got.error(), ui_));
  // An empty payload gives a default VPC, shown with its fields unset instead of failing the
  // command.
  models::VPC vpc = got->Payload.value_or(models::VPC{});
  VPCAttachedResources view;
  // view points at a local, so it must not outlive this call.
  view.VPC = &vpc;
  if (attached)
    if (auto r = CollectAttached(*id, view); !r) return Fail(FailGotError(r.error(), ui_));
  return Show(ui_, *format == "JSON", view, attached);
}

// The subnets of the VPC among all of the region's, its routes and the first page of
// its address prefixes.
Result<void> Vpcs::CollectAttached(const std::string& vpc_id, VPCAttachedResources& view) {
  // Emplaced before paging, so a VPC without subnets shows an empty list rather than none.
  view.Subnets.emplace();
  // Every subnet of the region is listed page by page and filtered here by VPC ID. For example,
  // three pages of 50 subnets with 2 in this VPC yield 2 entries.
  auto failed = common::ForEachPage(
      [&](const std::string& start) {
        client::subnets::ListSubnetsParams params;
        if (!start.empty()) params.Start = start;
        return subnets_->ListSubnets(params);
      },
      [&](const models::SubnetCollection& page) {
        // Null entries and subnets without a VPC reference are skipped.
        for (const auto& s : page.Subnets.value_or(RecordList<models::Subnet>::value_type{}))
          if (s && s->Vpc && s->Vpc->ID == vpc_id) view.Subnets->push_back(s);
      });
  if (failed) return Fail(*failed);

  client::vpc::ListVpcRoutesParams routes;
  routes.VpcID = vpc_id;
  auto r = client_->ListVpcRoutes(routes);
  if (!r) return Fail(r.error());
  // A missing payload leaves Routes unset. AddressPrefixes below is handled the same way.
  if (r->Payload) view.Routes = r->Payload->Routes;

  client::vpc::ListVpcAddressPrefixesParams prefixes;
  prefixes.VpcID = vpc_id;
  auto p = client_->ListVpcAddressPrefixes(prefixes);
  if (!p) return Fail(p.error());
  if (p->Payload) view.AddressPrefixes = p->Payload->AddressPrefixes;
  return {};
}

Result<void> Vpcs::Create(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  // The name comes from the VPC_NAME argument or the name flag. [0][0] is the first value of the
  // first input.
  auto inputs = Resolve(ctx, {Plain("VPC_NAME", "name", true)});
  if (!inputs) return Fail(inputs.error());
  const std::string& name = (*inputs)[0][0];
  // first is the group ID sent in the body. second is the text shown in the progress line.
  auto group = common::GetResourceGroupID(ctx, context_);
  if (!group) return Fail(plugin::FailWithError(group.error().Message(), ui_));
  ui_.Verbose(
      TranslateText("Creating vpc {{.VPCName}} in resource group {{.ResourceGroup}} under account "
                    "{{.AccountName}} as user {{.Username}}...",
                    ProgressFields(context_, *config_, false, {{"VPCName", name}, {"ResourceGroup", group->second}})));
  client::vpc::CreateVpcParams params;
  models::VPCPrototype& body = params.Body.emplace();
  body.Name = name;
  // Read as a plain Bool here, unlike list, which parses a string.
  body.ClassicAccess = ctx.Bool("classic-access");
  if (ctx.IsSet("address-prefix-management")) {
    std::string mode = ctx.String("address-prefix-management");
    // Compared case-sensitively, so Auto is rejected.
    if (mode != "auto" && mode != "manual")
      return Fail(UsageError(Sprintf(TranslateText("options for %s are auto, manual"), {"address-prefix-management"})));
    body.AddressPrefixManagement = mode;
  }
  // An empty group ID leaves ResourceGroup out of the request.
  if (!group->first.empty()) body.ResourceGroup = api::ResourceGroupIdentity{group->first};
  auto created = client_->CreateVpc(params);
  if (!created) return Fail(common::FailedTo(TranslateText("Failed to create vpc."), created.error(), ui_));
  models::VPC vpc = created->Payload.value_or(models::VPC{});
  return Show(ui_, *format == "JSON", VPCAttachedResources{&vpc, {}, {}, {}}, false);
}

Result<void> Vpcs::Set(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto id = GetVpcID(ctx);
  if (!id) return Fail(id.error());
  std::string name = ctx.String("name");
  // The name is the only field updated, so an empty name, whether missing or passed as an empty
  // string, is a usage error before any request.
  if (name.empty()) return Fail(UsageError(TranslateText("Please pass at least one of the flags.")));
  ui_.Verbose(TranslateText("Updating vpc {{.VPCID}} under account {{.AccountName}} as user {{.Username}}...",
                            ProgressFields(context_, *config_, false, {{"VPCID", *id}})));
  client::vpc::UpdateVpcParams params;
  params.ID = *id;
  params.Body.emplace().Name = name;
  auto updated = client_->UpdateVpc(params);
  if (!updated) return Fail(common::FailedTo(TranslateText("Failed to update vpc."), updated.error(), ui_));
  models::VPC vpc = updated->Payload.value_or(models::VPC{});
  return Show(ui_, *format == "JSON", VPCAttachedResources{&vpc, {}, {}, {}}, false);
}

Result<void> Vpcs::Delete(InvocationContext& ctx) {
  static constexpr common::DeleteTexts kTexts{
      .confirm = "This will delete vpc {{.VPCID}} and cannot be undone. Continue [y/N] ?",
      .deleting = "Deleting vpc {{.VPCID}} under account {{.AccountName}} as user {{.Username}}...",
      .deleted = "vpc {{.VPCID}} is deleted.",
      .deleted_many = "vpc {{.IDs}} are deleted.",
      .failed = "Failed to delete vpc {{.IDs}}.",
      .id_field = "VPCID",
      .deleted_field = "VPCID"};
  common::DeleteParams p = common::NewDeleteParams(ctx, ui_, context_, *config_, kTexts);
  // IDs come from the VPC input, resolved by Resolve. The shared flow in common::DeleteResources
  // handles confirmation, the texts above and the per-ID calls.
  p.GetIDs = [this](InvocationContext& c) { return Resolve(c, {VpcInput(true)}); };
  p.DeleteFunc = [this](const std::vector<std::string>& ids) -> Result<void> {
    client::vpc::VpcParams params;
    // The last entry of ids is taken as the VPC ID.
    params.ID = ids.back();
    if (auto r = client_->DeleteVpc(params); !r) return Fail(r.error());
    return {};
  };
  return common::DeleteResources(p);
}

// Creates a VPC with only a name, then polls until its status is available or failed.
Result<models::VPC> Vpcs::CreateSimpleVPC(const InvocationContext&, const std::string& name) {
  client::vpc::CreateVpcParams params;
  params.Body.emplace().Name = name;
  auto created = client_->CreateVpc(params);
  if (!created) return Fail(common::FailedTo(TranslateText("Failed to create vpc."), created.error(), ui_));
  models::VPC vpc = created->Payload.value_or(models::VPC{});
  // One that is settled already needs no wait.
  if (vpc.Status == "available" || vpc.Status == "failed") return vpc;
  // At most 30 polls, each after Sleep(). If none settles, the VPC from the create response is
  // returned with its first status. A failed poll fails the call even though the VPC was already
  // created.
  for (int round = 0; round < 30; ++round) {
    Sleep();
    client::vpc::VpcParams get;
    // A VPC without an ID is polled with an empty ID.
    get.ID = vpc.ID.value_or("");
    auto fresh = client_->GetVpc(get);
    if (!fresh) return Fail(FailGotError(fresh.error(), ui_));
    models::VPC now = fresh->Payload.value_or(models::VPC{});
    if (now.Status == "available" || now.Status == "failed") return now;
  }
  return vpc;
}

}  // namespace qv::commands::vpc
