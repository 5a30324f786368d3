// The network interfaces of an instance: list, get, create, update and delete.
#include "client/compute/compute.hpp"
#include "commands/common/delete_flow.hpp"
#include "commands/common/display.hpp"
#include "commands/common/name_lookup.hpp"
#include "commands/common/printers.hpp"
#include "commands/instances/display.hpp"
#include "commands/instances/instances.hpp"
#include "models/network_interface.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/errors/errors.hpp"
#include "plugin/featureflag/featureflag.hpp"
#include "plugin/utils/utils.hpp"
#include "sdk/terminal/ui.hpp"

namespace qv::commands::instances {

namespace {

using common::ProgressFields;
using plugin::FailGotError;
using plugin::TranslateText;
using plugin::definitions::CheckOutputFormat;

// The security group IDs of a new interface: every --security-group-name looked up in
// order when any is given (the IDs are then ignored), else the --security-group-id values.
Result<std::vector<std::string>> InterfaceSecurityGroups(const InvocationContext& ctx,
                                                         sdk::context::PluginContext& context, sdk::terminal::UI& ui,
                                                         bool json) {
  // Any --security-group-name value takes precedence, and the --security-group-id values are then
  // ignored. With no names, the ID list is returned as given, and it may be empty.
  std::vector<std::string> names = ctx.StringSlice("security-group-name");
  if (names.empty()) return ctx.StringSlice("security-group-id");
  std::vector<std::string> ids;
  for (const std::string& name : names) {
    // Names are looked up in order, so "a,b" gives a's ID and then b's. The first failed lookup
    // stops the loop and returns its error, so no partial list is used.
    auto id = common::SelectResourceID(name, json, context, ui, common::kSecurityGroup, {});
    if (!id) return Fail(FailGotError(id.error(), ui));
    ids.push_back(std::move(*id));
  }
  return ids;
}

}  // namespace

Result<void> Instances::ListInterfaces(InvocationContext& ctx) {
  // The output format is checked before any ID is resolved, so an invalid format fails without a
  // request.
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto id = getInstanceID(ctx);
  if (!id) return Fail(id.error());
  ui_.Verbose(TranslateText(
      "Listing network interfaces of instance {{.InstanceID}} under account {{.AccountName}} as user {{.Username}}...",
      ProgressFields(context_, *config_, true, {{"InstanceID", *id}})));
  auto nics = FetchInterfaces(*id);
  if (!nics) return Fail(FailGotError(nics.error(), ui_));
  return ShowList(ui_, *format == "JSON", *nics, TranslateText("No network interfaces were found."),
                  common::PrintInterfaces);
}

Result<void> Instances::GetInterface(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  // Holds the instance ID at index 0 and the interface ID at index 1.
  auto ids = getInstanceAndNICID(ctx);
  if (!ids) return Fail(ids.error());
  ui_.Verbose(TranslateText(
      "Getting network interface {{.Interfaceid}} of instance {{.InstanceID}} under account {{.AccountName}} as user "
      "{{.Username}}...",
      ProgressFields(context_, *config_, true, {{"Interfaceid", (*ids)[1]}, {"InstanceID", (*ids)[0]}})));
  client::compute::GetInstanceNetworkInterfaceParams params;
  params.InstanceID = (*ids)[0];
  params.ID = (*ids)[1];
  auto got = client_->GetInstanceNetworkInterface(params);
  if (!got) return Fail(FailGotError(got.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", got->Payload, common::PrintInterface);
}

Result<void> Instances::CreateInterface(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  const bool json = *format == "JSON";
  // Resolves three values: the interface name from an optional --name, and the instance and subnet
  // from an argument, an ID option or a name option. Each result's first value is used.
  auto values = Resolve(ctx, {{.ArgName = "NIC_NAME", .NameFlag = "name", .IsFlagOptional = true},
                              {.ResourceType = common::kInstance,
                               .ArgName = "INSTANCE",
                               .IDFlag = "instance-id",
                               .NameFlag = "instance-name"},
                              {.ResourceType = common::kSubnet,
                               .ArgName = "SUBNET",
                               .IDFlag = "subnet-id",
                               .NameFlag = "subnet-name"}});
  if (!values) return Fail(values.error());
  const std::string name = (*values)[0][0], instance_id = (*values)[1][0], subnet_id = (*values)[2][0];
  // Security groups are resolved after the instance and subnet, so a failure in Resolve stops
  // before any group lookup.
  auto groups = InterfaceSecurityGroups(ctx, context_, ui_, json);
  if (!groups) return Fail(groups.error());

  models::NetworkInterfacePrototype body;
  body.Name = name;
  body.PrimaryIPV4Address = ctx.String("ipv4");
  for (const std::string& g : *groups) {
    models::SecurityGroupIdentity identity;
    identity.ID = g;
    body.SecurityGroups.push_back(identity);
  }
  // The subnet is sent as an identity that carries only its ID.
  body.Subnet = models::SubnetIdentity{};
  body.Subnet->ID = subnet_id;
  // Reads --allow-ip-spoofing as true or false in any letter case. A failed parse stops before the
  // request is sent.
  auto spoofing = common::TrueOrFalseUnlessEmpty(ctx, "allow-ip-spoofing", common::BooleanSpelling::AnyCase);
  if (!spoofing) return Fail(spoofing.error());
  body.AllowIPSpoofing = *spoofing;

  ui_.Verbose(TranslateText(
      "Creating network interface {{.VnicName}} for instance {{.InstanceID}} under account {{.AccountName}} as user "
      "{{.Username}}...",
      ProgressFields(context_, *config_, false, {{"VnicName", name}, {"InstanceID", instance_id}})));
  client::compute::CreateInstanceNetworkInterfaceParams params;
  params.InstanceID = instance_id;
  params.Body = std::move(body);
  auto created = client_->CreateInstanceNetworkInterface(params);
  if (!created) return Fail(FailGotError(created.error(), ui_));
  return common::ShowRecord(ui_, json, created->Payload, common::PrintInterface);
}

Result<void> Instances::SetInterface(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto ids = getInstanceAndNICID(ctx);
  if (!ids) return Fail(ids.error());
  const std::string name = ctx.String("name");
  // Without the spoofing feature a non-empty name is required. With it, setting either --name or
  // --allow-ip-spoofing is enough.
  if (!plugin::IsFeatureEnabled("ALLOW_IP_SPOOFING")) {
    if (name.empty()) return Fail(plugin::errors::NewMissingInputOptionError("name"));
  } else if (!ctx.IsSet("name") && !ctx.IsSet("allow-ip-spoofing")) {
    return Fail(plugin::errors::NewAtLeastOneFlagsError("name", "allow-ip-spoofing"));
  }
  ui_.Verbose(TranslateText(
      "Updating network interface {{.VnicName}} of instance {{.InstanceID}} under account {{.AccountName}} as user "
      "{{.Username}}...",
      ProgressFields(context_, *config_, false, {{"VnicName", (*ids)[1]}, {"InstanceID", (*ids)[0]}})));
  client::compute::UpdateInstanceNetworkInterfaceParams params;
  params.InstanceID = (*ids)[0];
  params.ID = (*ids)[1];
  // Creates the update body and sets the name from --name.
  params.Body.emplace().Name = name;
  auto spoofing = common::TrueOrFalseUnlessEmpty(ctx, "allow-ip-spoofing", common::BooleanSpelling::AnyCase);
  if (!spoofing) return Fail(spoofing.error());
  params.Body->AllowIPSpoofing = *spoofing;
  auto updated = client_->UpdateInstanceNetworkInterface(params);
  if (!updated) return Fail(FailGotError(updated.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", updated->Payload, common::PrintInterface);
}

Result<void> Instances::DeleteInterface(InvocationContext& ctx) {
  // Holds the texts of the shared delete flow. `id_field` and `parent_fields` name the
  // placeholders that receive the interface and instance IDs.
  static constexpr common::DeleteTexts kTexts{
      .confirm = "This will delete network interface {{.Interfaceid}} and cannot be undone. Continue [y/N] ?",
      .deleting = "Deleting network interface {{.Interfaceid}} from instance {{.InstanceID}} under account "
                  "{{.AccountName}} as user {{.Username}}...",
      .deleted = "Network interface {{.ID}} is deleted.",
      .deleted_many = "Network interfaces {{.IDs}} are deleted.",
      .failed = "Failed to delete network interface {{.IDs}}.",
      .id_field = "Interfaceid",
      .parent_fields = {"InstanceID"}};
  // Resolves the instance and interface IDs with getInstanceAndNICIDs and deletes each interface
  // through DeleteInstanceNetworkInterface.
  return DeleteItems(ctx, kTexts, &Instances::getInstanceAndNICIDs,
                     &client::compute::Client::DeleteInstanceNetworkInterface, false);
}

}  // namespace qv::commands::instances
