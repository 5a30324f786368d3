// The commands on subnets themselves: list, create, update and delete (get is in
// attached.cpp).
#include <algorithm>

#include "client/subnets/subnets.hpp"
#include "commands/common/delete_flow.hpp"
#include "commands/common/listing.hpp"
#include "commands/common/name_lookup.hpp"
#include "commands/common/order.hpp"
#include "commands/common/pages.hpp"
#include "commands/common/resource_groups.hpp"
#include "commands/subnets/display.hpp"
#include "commands/subnets/subnets.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/errors/errors.hpp"
#include "plugin/generation/generation.hpp"
#include "sdk/terminal/ui.hpp"
#include "support/gofmt.hpp"

namespace qv::commands::subnets {

namespace {

using common::ProgressFields;
using plugin::FailGotError;
using plugin::TranslateText;
using plugin::definitions::CheckOutputFormat;

// This wraps the message as an invalid-usage error, the kind the checks below return for bad flag
// combinations.
Error UsageError(std::string message) { return plugin::errors::InvalidUsageError(std::move(message)); }

// An empty ID gives no identity, so that field of the request body is left unset instead of being
// sent with an empty ID.
template <class Identity>
std::optional<Identity> IdentityOf(const std::string& id) {
  if (id.empty()) return std::nullopt;
  Identity identity;
  identity.ID = id;
  return identity;
}

}  // namespace

// The records are kept page by page, without copying them into one list.
common::ListedPages<models::Subnet> Subnets::FetchPages() {
  return common::FetchPages(
      [&](const std::string& start) {
        client::subnets::ListSubnetsParams params;
        if (!start.empty()) params.Start = start;
        return client_->ListSubnets(params);
      },
      &models::SubnetCollection::Subnets);
}

// The pages are merged into one list, and any fetch error is carried along with whatever was
// fetched.
SubnetsResult Subnets::FetchAll() {
  common::ListedPages<models::Subnet> listed = FetchPages();
  return SubnetsResult{common::Flatten(listed.Pages), std::move(listed.Error)};
}

// The list is sorted in place, then printed through pointers to its records.
void Subnets::PrintList(const InvocationContext& ctx, SubnetList& subnets, bool numbered) {
  common::SortRecords(subnets, SubnetBefore);
  PrintRefs(ctx, common::RefsOf(subnets), numbered);
}

void Subnets::PrintRefs(const InvocationContext& ctx, const SubnetRefs& subnets, bool numbered) {
  // No UI is passed here, and a format that fails to check falls back to the table view.
  auto format = CheckOutputFormat(ctx);
  if (format && *format == "JSON") {
    (void)common::WriteRecordJSON(subnets, ui_);
    return;
  }
  PrintSubnetTable(ui_, subnets, numbered);
}

Result<void> Subnets::List(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto begun =
      common::BeginList(ui_, ctx, context_, *config_, TranslateText("subnets"), plugin::CurrentGeneration == 2);
  if (!begun) return Fail(begun.error());
  const auto& group = *begun;
  // The pages are fetched on a spawned task, and Get waits for it.
  common::ListedPages<models::Subnet> listed = Spawn([this] { return FetchPages(); }).Get();
  if (listed.Error) return Fail(common::FailedTo(TranslateText("Failed to list subnets."), *listed.Error, ui_));
  // The records stay in their pages; what is shown, and its order, is a list of pointers.
  SubnetRefs kept =
      common::Select(listed.Pages, [&](const std::optional<models::Subnet>& s) { return common::InGroupID(s, group.first); });
  common::SortRefs(kept, SubnetBefore);
  PrintRefs(ctx, kept, false);
  // The pages are handed over instead of being destroyed here, so the records the pointers
  // referred to stay alive until the process exits.
  common::KeepUntilExit(std::move(listed.Pages));
  return {};
}

Result<void> Subnets::Create(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  const bool json = *format == "JSON";
  // The name may come from the SUBNET_NAME argument or from --name, and may be missing. The VPC is
  // required, either as an argument or from its ID or name flag.
  auto inputs =
      Resolve(ctx, {{.ArgName = "SUBNET_NAME", .NameFlag = "name", .IsFlagOptional = true},
                    {.ResourceType = common::kVPC, .ArgName = "VPC", .IDFlag = "vpc-id", .NameFlag = "vpc-name"}});
  if (!inputs) return Fail(inputs.error());
  const std::string name = (*inputs)[0][0], vpc_id = (*inputs)[1][0];
  std::string zone = ctx.String("zone");
  // Without --zone, a third positional argument is taken as the zone, as in `NAME VPC ZONE`.
  if (zone.empty() && ctx.NArg() > 2) zone = ctx.Args()[2];
  const std::string cidr = ctx.String("ipv4-cidr-block");
  const int64_t count = ctx.Int64("ipv4-address-count");
  // An address count of 0 counts as not given, so one of the two flags must supply a CIDR block or
  // a count above zero.
  if (cidr.empty() && count == 0)
    return Fail(UsageError(Sprintf(
        "%s: %s, %s", {TranslateText("One of these flags is required"), "ipv4-cidr-block", "ipv4-address-count"})));
  // Each pair is mutually exclusive; giving both flags of a pair is a usage error.
  if (auto r = plugin::definitions::ValidateAllExclusiveFlags(ctx, {{"ipv4-cidr-block", "ipv4-address-count"},
                                                                    {"network-acl-name", "network-acl-id"},
                                                                    {"public-gateway-name", "public-gateway-id"},
                                                                    {"routing-table-id", "routing-table-name"}});
      !r)
    return Fail(r.error());
  // Only an address count needs a zone. A CIDR block given alone passes this check.
  if (count != 0 && zone.empty())
    return Fail(UsageError(TranslateText("Flag {{.ZoneFlag}} is required for using flag {{.AddressesFlag}}",
                                         {{"ZoneFlag", "zone"}, {"AddressesFlag", "ipv4-address-count"}})));

  // These look up the ID-or-name flags of each attachment. The routing table is searched within
  // the VPC being used, while the gateway and ACL are searched without such a scope.
  auto gateway = AttachmentID(ctx, "public-gateway", common::kPublicGateway, {}, json);
  if (!gateway) return Fail(FailGotError(gateway.error(), ui_));
  auto acl = AttachmentID(ctx, "network-acl", common::kNetworkACL, {}, json);
  if (!acl) return Fail(FailGotError(acl.error(), ui_));
  auto table = AttachmentID(ctx, "routing-table", common::kRoutingTable, {vpc_id}, json);
  if (!table) return Fail(FailGotError(table.error(), ui_));

  std::pair<std::string, std::string> group;
  const bool gen2 = plugin::CurrentGeneration == 2;
  // A resource group exists only in generation 2; the pair holds its ID first and its name second,
  // and the name is used in the progress line.
  if (gen2) {
    auto g = common::GetResourceGroupID(ctx, context_);
    if (!g) return Fail(plugin::FailWithError(g.error().Message(), ui_));
    group = *g;
  }
  // The subnet name is shown plain, the rest in the entity colour.
  plugin::Fields fields = ProgressFields(context_, *config_, false, {{"ResourceGroup", group.second}});
  // The name is set here, after the call that builds the coloured fields, so it is shown without
  // colour.
  fields["SubnetName"] = name;
  ui_.Verbose(gen2 ? TranslateText("Creating subnet {{.SubnetName}} in resource group {{.ResourceGroup}} under "
                                   "account {{.AccountName}} as user {{.Username}}...",
                                   fields)
                   : TranslateText("Creating subnet {{.SubnetName}} under account {{.AccountName}} as user "
                                   "{{.Username}}...",
                                   fields));

  client::subnets::CreateSubnetParams params;
  models::SubnetPrototype& body = params.Body.emplace();
  body.Name = name;
  // Through IdentityOf, each attachment the user left out stays unset in the body.
  body.Vpc = IdentityOf<models::VPCIdentity>(vpc_id);
  if (gen2) body.ResourceGroup = IdentityOf<api::ResourceGroupIdentity>(group.first);
  body.NetworkACL = IdentityOf<models::NetworkACLIdentity>(*acl);
  body.PublicGateway = IdentityOf<models::PublicGatewayIdentity>(*gateway);
  body.RoutingTable = IdentityOf<models::RoutingTableIdentity>(*table);
  body.IPV4CidrBlock = cidr;
  body.TotalIPV4AddressCount = count;
  // The zone is sent only when one is known, from the flag or from the third argument.
  if (!zone.empty()) body.Zone.emplace().Name = zone;
  auto created = client_->CreateSubnet(params);
  if (!created) return Fail(FailGotError(created.error(), ui_));
  // When the response carries no subnet, an empty record is shown.
  return common::ShowRecord(ui_, json, created->Payload.value_or(models::Subnet{}), PrintSubnet);
}

Result<void> Subnets::Set(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  const bool json = *format == "JSON";
  auto id = GetSubnetID(ctx);
  if (!id) return Fail(id.error());
  const std::string name = ctx.String("name");
  if (auto r = plugin::definitions::ValidateAllExclusiveFlags(ctx, {{"network-acl-name", "network-acl-id"},
                                                                    {"public-gateway-name", "public-gateway-id"},
                                                                    {"routing-table-id", "routing-table-name"}});
      !r)
    return Fail(r.error());
  // At least one of the name or the six attachment flags must be non-empty; otherwise the update
  // is refused as a usage error.
  bool any = !name.empty();
  for (const char* flag : {"network-acl-id", "network-acl-name", "public-gateway-id", "public-gateway-name",
                           "routing-table-id", "routing-table-name"})
    any = any || !ctx.String(flag).empty();
  if (!any) return Fail(UsageError(TranslateText("Please pass at least one of the flags")));

  auto gateway = AttachmentID(ctx, "public-gateway", common::kPublicGateway, {}, json);
  if (!gateway) return Fail(FailGotError(gateway.error(), ui_));
  std::string table = ctx.String("routing-table-id");
  // A routing table given by ID is used as it is. A name has to be looked up within the subnet's
  // VPC, which costs one extra GET.
  if (!ctx.String("routing-table-name").empty()) {
    // A routing table is named within the subnet's own VPC.
    client::subnets::SubnetParams get;
    get.ID = *id;
    auto subnet = client_->GetSubnet(get);
    if (!subnet) return Fail(FailGotError(subnet.error(), ui_));
    const auto& vpc = subnet->Payload.value_or(models::Subnet{}).Vpc;
    // A subnet without a VPC gives an empty scope for the lookup.
    auto found = AttachmentID(ctx, "routing-table", common::kRoutingTable, {vpc ? vpc->ID : ""}, json);
    if (!found) return Fail(FailGotError(found.error(), ui_));
    table = *found;
  }
  auto acl = AttachmentID(ctx, "network-acl", common::kNetworkACL, {}, json);
  if (!acl) return Fail(FailGotError(acl.error(), ui_));

  ui_.Verbose(
      TranslateText("Updating subnet {{.SubnetID}} under account {{.AccountName}} as user {{.Username}}...", [&] {
        plugin::Fields fields = ProgressFields(context_, *config_, false);
        fields["SubnetID"] = *id;
        return fields;
      }()));
  client::subnets::UpdateSubnetParams params;
  params.ID = *id;
  models::SubnetPatch& body = params.Body.emplace();
  body.Name = name;
  body.NetworkACL = IdentityOf<models::NetworkACLIdentity>(*acl);
  body.PublicGateway = IdentityOf<models::PublicGatewayIdentity>(*gateway);
  // When no routing table was given, `table` is empty, so the body's routing table stays unset.
  body.RoutingTable = IdentityOf<models::RoutingTableIdentity>(table);
  auto updated = client_->UpdateSubnet(params);
  if (!updated) return Fail(FailGotError(updated.error(), ui_));
  return common::ShowRecord(ui_, json, updated->Payload.value_or(models::Subnet{}), PrintSubnet);
}

Result<void> Subnets::Delete(InvocationContext& ctx) {
  // These texts are the subnet counterparts of the reserved IP delete texts. There is no separate
  // confirm field name here, because the confirm prompt and the progress line both use SubnetID.
  static constexpr common::DeleteTexts kTexts{
      .confirm = "This will delete Subnet {{.SubnetID}} and cannot be undone. Continue [y/N] ?",
      .deleting = "Deleting subnet {{.SubnetID}} under account {{.AccountName}} as user {{.Username}}...",
      .deleted = "Subnet {{.ID}} is deleted.",
      .deleted_many = "Subnet {{.IDs}} are deleted.",
      .failed = "Failed to delete subnet {{.IDs}}.",
      .id_field = "SubnetID",
      .plain_ids = true};
  common::DeleteParams p = common::NewDeleteParams(ctx, ui_, context_, *config_, kTexts);
  // With IsSlice, several subnets can be named, so one command can delete a list.
  p.GetIDs = [this](InvocationContext& c) {
    return Resolve(
        c, {{.ResourceType = common::kSubnet, .ArgName = "SUBNET", .IDFlag = "id", .NameFlag = "n", .IsSlice = true}});
  };
  p.DeleteFunc = [this](const std::vector<std::string>& ids) -> Result<void> {
    client::subnets::SubnetParams params;
    // Only the first ID is read; each call deletes one subnet.
    params.ID = ids.front();
    if (auto r = client_->DeleteSubnet(params); !r) return Fail(r.error());
    return {};
  };
  return common::DeleteResources(p);
}

// This creates a subnet with a fixed 256 addresses in the given zone, without attachments, then
// waits for it to settle.
Result<models::Subnet> Subnets::CreateSimple(const InvocationContext&, const std::string& vpc_id,
                                             const std::string& name, const std::string& zone) {
  client::subnets::CreateSubnetParams params;
  models::SubnetPrototype& body = params.Body.emplace();
  body.Name = name;
  body.Vpc = IdentityOf<models::VPCIdentity>(vpc_id);
  body.Zone.emplace().Name = zone;
  body.TotalIPV4AddressCount = 256;
  auto created = client_->CreateSubnet(params);
  if (!created) return Fail(FailGotError(created.error(), ui_));
  models::Subnet subnet = created->Payload.value_or(models::Subnet{});
  // One that is settled already needs no wait.
  if (subnet.Status == "available" || subnet.Status == "failed") return subnet;
  // Up to 30 polls are made, with a Sleep before each. A poll returns as soon as the status is
  // "available" or "failed"; a failed GET ends the wait with an error.
  for (int round = 0; round < 30; ++round) {
    Sleep();
    client::subnets::SubnetParams get;
    // A created subnet without an ID is polled with an empty ID.
    get.ID = subnet.ID.value_or("");
    auto fresh = client_->GetSubnet(get);
    if (!fresh) return Fail(FailGotError(fresh.error(), ui_));
    models::Subnet now = fresh->Payload.value_or(models::Subnet{});
    if (now.Status == "available" || now.Status == "failed") return now;
  }
  // When all 30 polls pass without settling, the record from the create response is returned, with
  // its status from that time.
  return subnet;
}

}  // namespace qv::commands::subnets
