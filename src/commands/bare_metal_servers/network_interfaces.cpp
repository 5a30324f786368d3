// The network interfaces of a server: list, view, create, update and delete. A PCI
// interface may allow VLANs; a VLAN interface carries one VLAN ID and may float.
#include <charconv>

#include "client/bare_metal_servers/bare_metal_servers.hpp"
#include "commands/bare_metal_servers/bare_metal_servers.hpp"
#include "commands/bare_metal_servers/display.hpp"
#include "commands/common/delete_flow.hpp"
#include "commands/common/display.hpp"
#include "commands/common/pages.hpp"
#include "commands/common/params.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/errors/errors.hpp"
#include "plugin/utils/utils.hpp"
#include "sdk/terminal/ui.hpp"
#include "support/channel.hpp"

namespace qv::commands::bare_metal_servers {

namespace {

using common::ProgressFields;
using plugin::TranslateText;
using plugin::definitions::CheckOutputFormat;
using plugin::errors::InvalidUsageError;

// This inclusive range applies both to --vlan and to every --allowed-vlans entry.
constexpr int64_t kMinVLAN = 1, kMaxVLAN = 4094;

Error BadVLAN(const std::string& vlan) {
  // The offending text is echoed exactly as the user wrote it.
  return InvalidUsageError(TranslateText("{{.VLANID}} is not a valid VLAN ID between {{.MinValue}} and {{.MaxValue}}",
                                         {{"VLANID", vlan}, {"MinValue", kMinVLAN}, {"MaxValue", kMaxVLAN}}));
}

// --allowed-vlans: decimal VLAN IDs between commas, each taken as written (a blank
// after a comma makes the next one fail).
Result<models::AllowVLANsArray> AllowedVLANs(const InvocationContext& ctx) {
  models::AllowVLANsArray vlans;
  // For example, "10,20" gives [10, 20], but "10,4095" fails on 4095. "10x" fails the end check,
  // and an empty part fails outright.
  for (const std::string& part : plugin::CommaSeparated(ctx.String("allowed-vlans"))) {
    int64_t vlan = 0;
    auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), vlan);
    // from_chars accepts a leading minus, so "-3" parses and is then rejected by the range check.
    // It does not skip spaces, so " 20" fails.
    if (part.empty() || ec != std::errc() || end != part.data() + part.size() || vlan < kMinVLAN || vlan > kMaxVLAN)
      return Fail(BadVLAN(part));
    vlans.push_back(vlan);
  }
  return vlans;
}

// The create body from the flags, checked in the order a user meets them.
Result<models::BareMetalServerNetworkInterfacePrototype> NicPrototype(const InvocationContext& ctx) {
  models::BareMetalServerNetworkInterfacePrototype nic;
  nic.Subnet = models::SubnetIdentity{ctx.String("subnet")};
  const std::string type = ctx.IsSet("interface-type") ? ctx.String("interface-type") : "pci";
  nic.InterfaceType = type;
  nic.Name = ctx.String("name");
  nic.PrimaryIPV4Address = ctx.String("ip");
  for (const std::string& group : plugin::CommaSeparated(ctx.String("security-groups")))
    nic.SecurityGroups.push_back(models::SecurityGroupIdentity{group});
  auto spoofing = common::TrueOrFalseUnlessEmpty(ctx, "allow-ip-spoofing", common::BooleanSpelling::AnyCase);
  if (!spoofing) return Fail(spoofing.error());
  nic.AllowIPSpoofing = *spoofing;
  // This is keyed on IsSet, so --allow-interface-to-float false is rejected for PCI just as true
  // is.
  if (type == "pci" && (ctx.IsSet("vlan") || ctx.IsSet("allow-interface-to-float")))
    return Fail(InvalidUsageError(
        TranslateText("Options: {{.Option1}}, {{.Option2}} are not supported by {{.InterfaceType}} interface type",
                      {{"Option1", "--vlan"}, {"Option2", "--allow-interface-to-float"}, {"InterfaceType", type}})));
  if (type == "vlan" && ctx.IsSet("allowed-vlans"))
    return Fail(InvalidUsageError(
        TranslateText("Option: {{.Option1}} is not supported by {{.InterfaceType}} interface type",
                      {{"Option1", "--allowed-vlans"}, {"InterfaceType", type}})));
  auto floats = common::TrueOrFalseUnlessEmpty(ctx, "allow-interface-to-float", common::BooleanSpelling::AnyCase);
  if (!floats) return Fail(floats.error());
  nic.AllowInterfaceToFloat = *floats;
  // For example, --vlan 0 or --vlan 4095 fails, and the message shows the number as parsed.
  if (ctx.IsSet("vlan")) {
    int64_t vlan = ctx.Int64("vlan");
    if (vlan < kMinVLAN || vlan > kMaxVLAN) return Fail(BadVLAN(std::to_string(vlan)));
    nic.Vlan = vlan;
  }
  auto vlans = AllowedVLANs(ctx);
  if (!vlans) return Fail(vlans.error());
  nic.AllowedVlans = std::move(*vlans);
  auto nat = common::TrueOrFalseUnlessEmpty(ctx, "enable-infrastructure-nat", common::BooleanSpelling::AnyCase);
  if (!nat) return Fail(nat.error());
  nic.EnableInfrastructureNat = *nat;
  return nic;
}

}  // namespace

// Every page is fetched on a spawned task, and Get blocks until it finishes. A fetch error
// therefore returns before anything is printed. JSON output writes the list even when it is empty;
// text output prints a notice instead.
Result<void> BareMetalServers::ListNics(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto id = GetID(ctx);
  if (!id) return Fail(id.error());
  ui_.Verbose(TranslateText(
      "Listing network interfaces of server {{.ID}} under account {{.AccountName}} as user {{.Username}}...",
      ProgressFields(context_, *config_, true, {{"ID", *id}})));
  // The list and the error travel together because the task returns a single value.
  struct Fetched {
    InterfaceList nics;
    std::optional<Error> error;
  };
  Fetched fetched = Spawn([&] {
                      Fetched f;
                      f.error = common::ForEachPage(
                          [&](const std::string& start) {
                            client::bare_metal_servers::ListBareMetalServerNetworkInterfacesParams params;
                            params.BareMetalServerID = *id;
                            // The first page is requested without Start. Later pages pass the
                            // token that ForEachPage hands back.
                            if (!start.empty()) params.Start = start;
                            return client_->ListBareMetalServerNetworkInterfaces(params);
                          },
                          [&](const models::BareMetalServerNetworkInterfaceCollection& page) {
                            common::Append(f.nics, page.NetworkInterfaces);
                          });
                      return f;
                    }).Get();
  if (fetched.error) return Fail(plugin::FailGotError(*fetched.error, ui_));
  if (*format == "JSON") return common::WriteRecordJSON(fetched.nics, ui_);
  if (fetched.nics.empty()) {
    ui_.Print(TranslateText("No network interfaces were found."));
    return {};
  }
  PrintNicTable(ui_, fetched.nics);
  return {};
}

Result<void> BareMetalServers::GetNic(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  // GetNicID yields the server ID at index 0 and the interface ID at index 1. Every call below
  // depends on that order.
  auto ids = GetNicID(ctx);
  if (!ids) return Fail(ids.error());
  ui_.Verbose(TranslateText(
      "Getting network interface {{.Interfaceid}} of server {{.ID}} under account {{.AccountName}} as user "
      "{{.Username}}...",
      ProgressFields(context_, *config_, true, {{"Interfaceid", (*ids)[1]}, {"ID", (*ids)[0]}})));
  client::bare_metal_servers::ServerItemParams params;
  params.BareMetalServerID = (*ids)[0];
  params.ID = (*ids)[1];
  auto got = client_->GetBareMetalServerNetworkInterface(params);
  if (!got) return Fail(plugin::FailGotError(got.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", got->Payload, PrintNic);
}

// The missing-subnet error is raised before NicPrototype runs, so it is reported ahead of any
// flag-combination error.
Result<void> BareMetalServers::CreateNic(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto server = GetServerID(ctx);
  if (!server) return Fail(server.error());
  if (ctx.String("subnet").empty()) return Fail(plugin::errors::NewMissingInputOptionError("subnet"));
  client::bare_metal_servers::CreateBareMetalServerNetworkInterfaceParams params;
  params.BareMetalServerID = *server;
  auto body = NicPrototype(ctx);
  if (!body) return Fail(body.error());
  params.Body = std::move(*body);
  ui_.Verbose(TranslateText(
      "Creating network interface {{.VnicName}} for server {{.ID}} under account {{.AccountName}} as user "
      "{{.Username}}...",
      ProgressFields(context_, *config_, false, {{"VnicName", ctx.String("name")}, {"ID", *server}})));
  auto created = client_->CreateBareMetalServerNetworkInterface(params);
  if (!created) return Fail(plugin::FailGotError(created.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", created->Payload, PrintNic);
}

Result<void> BareMetalServers::SetNic(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto ids = GetNicID(ctx);
  if (!ids) return Fail(ids.error());
  // An update with no flags is refused before anything is built or sent.
  if (!common::AnyFlagGiven(ctx))
    return Fail(InvalidUsageError(TranslateText("Please pass at least one of the flags.")));
  client::bare_metal_servers::UpdateBareMetalServerNetworkInterfaceParams params;
  params.BareMetalServerID = (*ids)[0];
  params.ID = (*ids)[1];
  models::BareMetalServerNetworkInterfacePatch& body = params.Body.emplace();
  body.Name = ctx.String("name");
  auto spoofing = common::TrueOrFalseUnlessEmpty(ctx, "allow-ip-spoofing", common::BooleanSpelling::AnyCase);
  if (!spoofing) return Fail(spoofing.error());
  body.AllowIPSpoofing = *spoofing;
  // Left out unless given: the patch would otherwise clear the VLANs a PCI interface allows.
  if (ctx.IsSet("allowed-vlans")) {
    auto vlans = AllowedVLANs(ctx);
    if (!vlans) return Fail(vlans.error());
    body.AllowedVlans = std::move(*vlans);
  }
  auto nat = common::TrueOrFalseUnlessEmpty(ctx, "enable-infrastructure-nat", common::BooleanSpelling::AnyCase);
  if (!nat) return Fail(nat.error());
  body.EnableInfrastructureNat = *nat;
  ui_.Verbose(TranslateText(
      "Updating network interface {{.VnicName}} of server {{.ID}} under account {{.AccountName}} as user "
      "{{.Username}}...",
      ProgressFields(context_, *config_, false, {{"VnicName", (*ids)[1]}, {"ID", (*ids)[0]}})));
  auto updated = client_->UpdateBareMetalServerNetworkInterface(params);
  if (!updated) return Fail(plugin::FailGotError(updated.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", updated->Payload, PrintNic);
}

Result<void> BareMetalServers::DeleteNic(InvocationContext& ctx) {
  static constexpr common::DeleteTexts kTexts{
      .confirm = "This will delete network interface {{.Interfaceid}} and cannot be undone. Continue [y/N] ?",
      .deleting = "Deleting network interface {{.Interfaceid}} from server {{.ID}} under account {{.AccountName}} as "
                  "user {{.Username}}...",
      .deleted = "Network interface {{.ID}} is deleted.",
      .deleted_many = "Network interfaces {{.IDs}} are deleted.",
      .failed = "Failed to delete network interface {{.IDs}}.",
      .id_field = "Interfaceid",
      .parent_fields = {"ID"}};
  common::DeleteParams p = common::NewDeleteParams(ctx, ui_, context_, *config_, kTexts);
  // DeleteResources drives the confirmation and messages. DeleteFunc is called with the pair
  // [server ID, interface ID].
  p.GetIDs = [this](InvocationContext& c) { return GetNicIDs(c, true); };
  p.DeleteFunc = [this](const std::vector<std::string>& ids) -> Result<void> {
    client::bare_metal_servers::ServerItemParams params;
    params.BareMetalServerID = ids[0];
    params.ID = ids[1];
    // The raw client error is returned; DeleteResources decides how it is reported.
    if (auto r = client_->DeleteBareMetalServerNetworkInterface(params); !r) return Fail(r.error());
    return {};
  };
  return common::DeleteResources(p);
}

}  // namespace qv::commands::bare_metal_servers
