// The network interfaces bound to a security group: list, get, add and remove. Remove
// unbinds an interface from the group; the interface itself stays.
#include "client/security_groups/security_groups.hpp"
#include "commands/common/delete_flow.hpp"
#include "commands/common/display.hpp"
#include "commands/common/name_lookup.hpp"
#include "commands/common/pages.hpp"
#include "commands/common/printers.hpp"
#include "commands/security_groups/display.hpp"
#include "commands/security_groups/security_groups.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/errors/errors.hpp"
#include "sdk/terminal/ui.hpp"

namespace qv::commands::security_groups {

namespace {

using common::ProgressFields;
using plugin::FailGotError;
using plugin::TranslateText;
using plugin::definitions::CheckOutputFormat;

}  // namespace

// Resolves the group by argument, --security-group-id or --security-group-name, and the interface
// by argument, --id or -n. An interface name is looked up under the instance given by
// --instance-name.
Result<std::vector<std::string>> SecurityGroups::GetSgAndNicID(InvocationContext& ctx) {
  common::ArgFlagParam group{.ResourceType = common::kSecurityGroup,
                             .ArgName = "GROUP",
                             .IDFlag = "security-group-id",
                             .NameFlag = "security-group-name"};
  // Never positional: it only scopes the lookup of an interface name.
  common::ArgFlagParam instance{.ResourceType = common::kInstance, .ArgName = "INSTANCE", .NameFlag = "instance-name"};
  common::ArgFlagParam nic{.ResourceType = common::kInstanceNetworkInterface,
                           .ArgName = "NIC",
                           .IDFlag = "id",
                           .NameFlag = "n",
                           .Ancestors = {&instance}};
  auto values =
      common::GetParamValues({.CliContext = &ctx, .Context = &context_, .UI = &ui_, .ArgFlags = {&group, &nic}});
  if (!values) return Fail(values.error());
  // Pads the result to exactly two entries, with an unresolved one left as an empty string.
  // Callers can then index [0] for the group and [1] for the interface, and ItemOf's at(1) does
  // not throw.
  values->resize(2);
  return *values;
}

Result<void> SecurityGroups::ListNics(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto id = GetSGID(ctx);
  if (!id) return Fail(id.error());
  ui_.Verbose(TranslateText(
      "Listing network interfaces of security group {{.SecurityGroupID}} under account {{.AccountName}} as user "
      "{{.Username}}...",
      ProgressFields(context_, *config_, true, {{"SecurityGroupID", *id}})));
  std::vector<std::optional<models::NetworkInterface>> nics;
  // Every page of the group's interfaces is read into one list before anything is shown.
  auto failed = common::ForEachPage(
      [&](const std::string& start) {
        client::security_groups::ListSecurityGroupNetworkInterfacesParams params;
        params.SecurityGroupID = *id;
        if (!start.empty()) params.Start = start;
        return client_->ListSecurityGroupNetworkInterfaces(params);
      },
      [&](const models::NetworkInterfaceCollection& page) { common::Append(nics, page.NetworkInterfaces); });
  // Nothing of the pages read before a failure is shown.
  if (failed) return Fail(FailGotError(*failed, ui_));
  // JSON output writes the list even when it is empty.
  if (*format == "JSON") return common::WriteRecordJSON(nics, ui_);
  if (nics.empty()) {
    // The empty notice goes through Verbose, unlike ListRules, which prints its empty notice with
    // Print.
    ui_.Verbose(TranslateText("No network interfaces were found."));
    return {};
  }
  common::PrintInterfaces(ui_, nics);
  return {};
}

Result<void> SecurityGroups::GetNic(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto ids = GetSgAndNicID(ctx);
  if (!ids) return Fail(ids.error());
  ui_.Verbose(TranslateText(
      "Getting network interface {{.SecurityGroupInterfaceID}} of security group {{.SecurityGroupID}} under account "
      "{{.AccountName}} as user {{.Username}}...",
      ProgressFields(context_, *config_, true,
                     {{"SecurityGroupInterfaceID", (*ids)[1]}, {"SecurityGroupID", (*ids)[0]}})));
  // ItemOf takes the group ID from [0] and the interface ID from [1].
  auto params = ItemOf(*ids);
  auto got = client_->GetSecurityGroupNetworkInterface(params);
  if (!got) return Fail(FailGotError(got.error(), ui_));
  // The single-interface printer from common is used here, as in CreateNic.
  return ShowRecord(ui_, *format == "JSON", got->Payload, common::PrintInterface);
}

Result<void> SecurityGroups::CreateNic(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto ids = GetSgAndNicID(ctx);
  if (!ids) return Fail(ids.error());
  ui_.Verbose(TranslateText(
      "Adding network interface {{.SecurityGroupInterfaceID}} for security group {{.SecurityGroupID}} under account "
      "{{.AccountName}} as user {{.Username}}...",
      ProgressFields(context_, *config_, false,
                     {{"SecurityGroupInterfaceID", (*ids)[1]}, {"SecurityGroupID", (*ids)[0]}})));
  auto params = ItemOf(*ids);
  // The response payload of the add call is what gets shown as the command's result.
  auto added = client_->AddSecurityGroupNetworkInterface(params);
  if (!added) return Fail(FailGotError(added.error(), ui_));
  return ShowRecord(ui_, *format == "JSON", added->Payload, common::PrintInterface);
}

Result<void> SecurityGroups::DeleteNic(InvocationContext& ctx) {
  static constexpr common::DeleteTexts kTexts{
      .confirm =
          "This will detach network interface {{.SecurityGroupInterfaceID}} and cannot be undone. Continue [y/N] ?",
      .deleting =
          "Detaching network interface {{.SecurityGroupInterfaceID}} from security group {{.SecurityGroupID}} under "
          "account {{.AccountName}} as user {{.Username}}...",
      .deleted = "Network Interface {{.ID}} is detached.",
      .deleted_many = "Network Interfaces {{.IDs}} are detached.",
      .failed = "Failed to detach network interface {{.IDs}}.",
      .id_field = "SecurityGroupInterfaceID",
      .parent_fields = {"SecurityGroupID"}};
  // The shared flow resolves the group and one or more interfaces under the NIC argument, then
  // calls RemoveSecurityGroupNetworkInterface with a group and interface pair.
  return RemoveItems(ctx, kTexts, "NIC", &client::security_groups::Client::RemoveSecurityGroupNetworkInterface);
}

}  // namespace qv::commands::security_groups
