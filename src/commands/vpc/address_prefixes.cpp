// The commands on the address prefixes of a VPC.
#include "client/vpc/vpc.hpp"
#include "commands/common/delete_flow.hpp"
#include "commands/common/pages.hpp"
#include "commands/vpc/display.hpp"
#include "commands/vpc/inputs.hpp"
#include "commands/vpc/vpc.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/errors/errors.hpp"
#include "sdk/terminal/ui.hpp"
#include "support/ascii.hpp"
#include "support/gofmt.hpp"

namespace qv::commands::vpc {

namespace {

using common::ProgressFields;
using plugin::FailGotError;
using plugin::TranslateText;
using plugin::definitions::CheckOutputFormat;

// The PREFIX input, looked up by --id or -n. With slice set it takes every value, which the delete
// command needs.
ArgFlagParam PrefixInput(bool slice) { return LookedUp(common::kAddressPrefix, "PREFIX", "id", "n", slice); }

// --default as is_default: absent when not given, a usage error unless true or false.
Result<std::optional<bool>> ReadDefault(const InvocationContext& ctx) {
  return common::TrueOrFalseIfSet(ctx, "default", common::BooleanSpelling::AnyCase);
}

}  // namespace

// Checks --output before anything else, so a bad format fails before the VPC lookup or any
// request. It then resolves the VPC, reads every page of prefixes, and prints them as JSON or as a
// table.
Result<void> Vpcs::ListAddressPrefixes(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto vpc_id = GetVpcID(ctx);
  if (!vpc_id) return Fail(vpc_id.error());
  ui_.Verbose(
      TranslateText("Listing address prefixes of vpc {{.VPCID}} under account {{.AccountName}} as user "
                    "{{.Username}}...",
                    ProgressFields(context_, *config_, true, {{"VPCID", *vpc_id}})));
  std::vector<std::optional<models::AddressPrefix>> prefixes;
  // Each call receives the start token of the next page. The token is empty for the first page,
  // which leaves Start unset. Each page's prefixes are appended in page order.
  auto failed = common::ForEachPage(
      [&](const std::string& start) {
        client::vpc::ListVpcAddressPrefixesParams params;
        params.VpcID = *vpc_id;
        if (!start.empty()) params.Start = start;
        return client_->ListVpcAddressPrefixes(params);
      },
      [&](const models::AddressPrefixCollection& page) { common::Append(prefixes, page.AddressPrefixes); });
  // A failure on any page drops the prefixes gathered so far and reports the error instead.
  if (failed) return Fail(FailGotError(*failed, ui_));
  // JSON output is written even for an empty list. The no-prefix message is used only for table
  // output.
  if (*format == "JSON") return common::WriteRecordJSON(prefixes, ui_);
  if (prefixes.empty())
    ui_.Print(TranslateText("No address prefixes were found."));
  else
    PrintAddressPrefixes(ui_, prefixes);
  return {};
}

Result<void> Vpcs::GetAddressPrefix(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  // Resolve returns one value list per spec, in the order given. [0] is the VPC and [1] the
  // prefix, and each holds one value because neither spec is a slice.
  auto ids = Resolve(ctx, {ParentVpcInput(), PrefixInput(false)});
  if (!ids) return Fail(ids.error());
  client::vpc::VpcItemParams params;
  params.VpcID = (*ids)[0][0];
  params.ID = (*ids)[1][0];
  ui_.Verbose(TranslateText(
      "Getting address prefix {{.AddressPrefixID}} of vpc {{.VPCID}} under account "
      "{{.AccountName}} as user {{.Username}}...",
      ProgressFields(context_, *config_, true, {{"AddressPrefixID", params.ID}, {"VPCID", params.VpcID}})));
  auto got = client_->GetVpcAddressPrefix(params);
  if (!got) return Fail(FailGotError(got.error(), ui_));
  // ShowRecord writes the payload as JSON or through PrintAddressPrefix, according to the format
  // checked at the start.
  return common::ShowRecord(ui_, *format == "JSON", got->Payload, PrintAddressPrefix);
}

Result<void> Vpcs::CreateAddressPrefix(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  // The four specs come back in this order: [0] is the name, [1] the VPC, [2] the zone and [3] the
  // CIDR. The argument lists kNewPrefixGen1 and kNewPrefixGen2 use the same order.
  auto in = Resolve(
      ctx, {Plain("PREFIX_NAME", "name", true), ParentVpcInput(), Plain("ZONE_NAME", "zone"), Plain("CIDR", "cidr")});
  if (!in) return Fail(in.error());
  client::vpc::CreateVpcAddressPrefixParams params;
  params.VpcID = (*in)[1][0];
  // body is a reference into params.Body, so the fields set below land in the request.
  models::AddressPrefixPrototype& body = params.Body.emplace();
  body.Name = (*in)[0][0];
  body.Zone = models::ZoneIdentityByName{(*in)[2][0]};
  body.Cidr = (*in)[3][0];
  ui_.Verbose(TranslateText(
      "Creating address prefix {{.AddressPrefixName}} of vpc {{.VPCID}} under account "
      "{{.AccountName}} as user {{.Username}}...",
      ProgressFields(context_, *config_, false, {{"AddressPrefixName", body.Name}, {"VPCID", params.VpcID}})));
  // Read after the progress message, but a bad --default still fails before the request is sent.
  // An absent flag leaves IsDefault empty.
  auto is_default = ReadDefault(ctx);
  if (!is_default) return Fail(is_default.error());
  body.IsDefault = *is_default;
  auto created = client_->CreateVpcAddressPrefix(params);
  if (!created) return Fail(FailGotError(created.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", created->Payload, PrintAddressPrefix);
}

Result<void> Vpcs::SetAddressPrefix(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto ids = Resolve(ctx, {ParentVpcInput(), PrefixInput(false)});
  if (!ids) return Fail(ids.error());
  // An update needs --name or --default. With neither, it fails before --default is parsed or any
  // request is made.
  if (!ctx.IsSet("name") && !ctx.IsSet("default"))
    return Fail(plugin::errors::NewAtLeastOneFlagsError("name", "default"));
  auto is_default = ReadDefault(ctx);
  if (!is_default) return Fail(is_default.error());
  client::vpc::UpdateVpcAddressPrefixParams params;
  params.VpcID = (*ids)[0][0];
  params.ID = (*ids)[1][0];
  // IsDefault stays empty when --default was not given, so the patch does not reset that field.
  params.Body.emplace(models::AddressPrefixPatch{.IsDefault = *is_default, .Name = ctx.String("name")});
  ui_.Verbose(TranslateText(
      "Update address prefix {{.AddressPrefixID}} of vpc {{.VPCID}} under account "
      "{{.AccountName}} as user {{.Username}}...",
      ProgressFields(context_, *config_, false, {{"AddressPrefixID", params.ID}, {"VPCID", params.VpcID}})));
  auto updated = client_->UpdateVpcAddressPrefix(params);
  if (!updated) return Fail(FailGotError(updated.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", updated->Payload, PrintAddressPrefix);
}

Result<void> Vpcs::DeleteAddressPrefix(InvocationContext& ctx) {
  // The texts are templates for the shared delete flow. id_field, deleted_field and parent_fields
  // name the template keys, and VPCID is filled from the parent VPC.
  static constexpr common::DeleteTexts kTexts{
      .confirm =
          "This will delete address prefix {{.AddressPrefixID}} from vpc {{.VPCID}} and cannot be "
          "undone. Continue [y/N] ?",
      .deleting =
          "Deleting address prefix {{.AddressPrefixID}} from vpc {{.VPCID}} under account "
          "{{.AccountName}} as user {{.Username}}...",
      .deleted = "Address prefix {{.AddressPrefixID}} is deleted.",
      .deleted_many = "Address prefix {{.IDs}} are deleted.",
      .failed = "Failed to delete address prefix {{.IDs}}.",
      .id_field = "AddressPrefixID",
      .deleted_field = "AddressPrefixID",
      .parent_fields = {"VPCID"}};
  // NewDeleteParams fills the shared parts from the command's context, UI and config. The two
  // members set below are the steps specific to address prefixes.
  common::DeleteParams p = common::NewDeleteParams(ctx, ui_, context_, *config_, kTexts);
  // The VPC comes first, then the prefixes as a slice, so one delete run covers several prefixes
  // of the same VPC.
  p.GetIDs = [this](InvocationContext& c) { return Resolve(c, {ParentVpcInput(), PrefixInput(true)}); };
  // DeleteVpcItem adapts the client's prefix delete method to the DeleteFunc that the shared flow
  // calls for each ID.
  p.DeleteFunc = DeleteVpcItem(&client::vpc::Client::DeleteVpcAddressPrefix);
  return common::DeleteResources(p);
}

}  // namespace qv::commands::vpc
