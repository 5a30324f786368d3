// The creation of a server from its flags.
#include <algorithm>
#include <cctype>
#include <charconv>

#include "client/bare_metal_servers/bare_metal_servers.hpp"
#include "commands/bare_metal_servers/bare_metal_servers.hpp"
#include "commands/common/display.hpp"
#include "commands/common/json_input.hpp"
#include "commands/common/resource_groups.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/errors/errors.hpp"
#include "plugin/utils/utils.hpp"
#include "sdk/terminal/ui.hpp"

namespace qv::commands::bare_metal_servers {

using common::ProgressFields;
using plugin::TranslateText;
using plugin::definitions::CheckOutputFormat;

namespace {

using plugin::errors::NewMissingInputOptionError;

// The primary interface from the --pnic- flags; --pnic-subnet was checked before.
Result<models::BareMetalServerPrimaryNetworkInterfacePrototype> PrimaryInterface(const InvocationContext& ctx) {
  // Builds the primary interface from the pnic flags. The spoofing and NAT values come from
  // TrueOrFalseUnlessEmpty, the VLANs must be whole numbers, and each security group is sent as an
  // identity holding the given text.
  models::BareMetalServerPrimaryNetworkInterfacePrototype nic;
  nic.Subnet = models::SubnetIdentity{ctx.String("pnic-subnet")};
  nic.Name = ctx.String("pnic-name");
  nic.PrimaryIPV4Address = ctx.String("pnic-ip");
  auto spoofing = common::TrueOrFalseUnlessEmpty(ctx, "pnic-ais");
  if (!spoofing) return Fail(spoofing.error());
  nic.AllowIPSpoofing = *spoofing;
  auto nat = common::TrueOrFalseUnlessEmpty(ctx, "pnic-ein");
  if (!nat) return Fail(nat.error());
  nic.EnableInfrastructureNat = *nat;
  // Each part must parse completely as an integer. A part such as "1a" stops parsing at "a", so
  // end falls short and the whole command fails with the VLAN error.
  for (const std::string& part : plugin::CommaSeparated(ctx.String("pnic-allowed-vlans"))) {
    int64_t vlan = 0;
    auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), vlan);
    if (ec != std::errc() || end != part.data() + part.size() || part.empty())
      return Fail(plugin::errors::InvalidUsageError(TranslateText("VLAN ID is not a number.")));
    nic.AllowedVlans.push_back(vlan);
  }
  for (const std::string& group : plugin::CommaSeparated(ctx.String("pnic-sgs")))
    nic.SecurityGroups.push_back(models::SecurityGroupIdentity{group});
  return nic;
}

}  // namespace

// Either hands off to the interactive dialogue or builds the full server prototype from the flags.
// The required flags are checked in this order: zone, profile, image, keys, then pnic-subnet. The
// prototype is then posted and the result printed.
Result<void> BareMetalServers::Create(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  // The dialogue's lists are numbered tables, which JSON output would replace.
  if (ctx.Bool("interactive")) {
    // Any value set for --output is refused together with --interactive, not only JSON.
    if (!format->empty()) return Fail(plugin::errors::NewExclusiveFlagsError({"interactive", "output"}));
    return CreateInteractive(ctx);
  }
  // The flags are checked in this order, so the first one missing is the one reported.
  for (const char* required : {"zone", "profile", "image"})
    if (ctx.String(required).empty()) return Fail(NewMissingInputOptionError(required));
  std::vector<std::string> keys = plugin::CommaSeparated(ctx.String("keys"));
  // Keys are checked after the value is split, so a value that yields no parts counts as missing.
  if (keys.empty()) return Fail(NewMissingInputOptionError("keys"));

  client::bare_metal_servers::CreateBareMetalServerParams params;
  models::BareMetalServerPrototype& body = params.Body.emplace();
  models::BareMetalServerInitializationPrototype& init = body.Initialization.emplace();
  init.Image = models::ImageIdentity{ctx.String("image")};
  init.Keys.emplace();
  for (const std::string& key : keys) init.Keys->push_back(models::KeyIdentityByID{key});
  // User data is optional. An error from ReadUserData ends the command before the interface flags
  // are read.
  if (std::string data = ctx.String("user-data"); !data.empty()) {
    auto read = common::ReadUserData(data, ui_);
    if (!read) return Fail(read.error());
    init.UserData = *read;
  }
  std::string name = ctx.String("name");

  // This check comes after the image, keys and user data, so their errors are reported first.
  if (ctx.String("pnic-subnet").empty()) return Fail(NewMissingInputOptionError("pnic-subnet"));
  auto primary = PrimaryInterface(ctx);
  if (!primary) return Fail(primary.error());
  body.PrimaryNetworkInterface = std::move(*primary);
  body.Zone = models::ZoneIdentityByName{ctx.String("zone")};
  body.Profile = models::BareMetalServerProfileIdentity{ctx.String("profile")};

  auto secure_boot = common::TrueOrFalseUnlessEmpty(ctx, "enable-secure-boot", common::BooleanSpelling::AnyCase);
  if (!secure_boot) return Fail(secure_boot.error());
  body.EnableSecureBoot = *secure_boot;
  body.Name = name;

  // IsSet decides, not whether the value is empty, so an explicitly given value always goes to the
  // decoder.
  if (ctx.IsSet("network-interfaces")) {
    auto nics = common::DecodeJSONOrFile<models::BareMetalServerNetworkInterfacePrototypeArray>(
        ctx.String("network-interfaces"), TranslateText("Unable to unmarshal network interface attachment json: %s\n"),
        ui_);
    if (!nics) return Fail(nics.error());
    body.NetworkInterfaces = std::move(*nics);
  }

  auto group = common::GetResourceGroupID(ctx, context_);
  if (!group) return Fail(plugin::FailWithError(group.error().Message(), ui_));
  // The group identity is set only when a group ID was resolved.
  if (!group->first.empty()) body.ResourceGroup = api::ResourceGroupIdentity{group->first};

  auto tpm = ReadTPMFlags(ctx);
  if (!tpm) return Fail(tpm.error());
  body.TrustedPlatformModule = *tpm;

  ui_.Verbose(TranslateText(
      "Creating bare metal server {{.Name}} in resource group {{.ResourceGroup}} under account {{.AccountName}} as "
      "user {{.Username}}...",
      ProgressFields(context_, *config_, false, {{"Name", name}, {"ResourceGroup", group->second}})));
  auto created = client_->CreateBareMetalServer(params);
  // Unlike the other actions, a creation error is wrapped by FailGotError rather than by FailedTo
  // with a failure title.
  if (!created) return Fail(plugin::FailGotError(created.error(), ui_));
  if (*format == "JSON") return common::WriteRecordJSON(created->Payload, ui_);
  return Print(created->Payload.value_or(models::BareMetalServer{}));
}

}  // namespace qv::commands::bare_metal_servers
