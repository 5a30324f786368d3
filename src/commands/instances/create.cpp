// The commands that make or change an instance: create from options, create from a
// template, and update; and the create body builder that the template commands share.
#include "client/compute/compute.hpp"
#include "commands/common/display.hpp"
#include "commands/common/json_input.hpp"
#include "commands/common/name_lookup.hpp"
#include "commands/common/resource_groups.hpp"
#include "commands/instances/creation_flags.hpp"
#include "commands/instances/display.hpp"
#include "commands/instances/instances.hpp"
#include "commands/instances/prototype.hpp"
#include "plugin/cli/cli.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/errors/errors.hpp"
#include "plugin/featureflag/featureflag.hpp"
#include "plugin/generation/generation.hpp"
#include "plugin/i18n/i18n.hpp"
#include "plugin/utils/utils.hpp"
#include "sdk/terminal/ui.hpp"

namespace qv::commands::instances {

namespace {

using common::ProgressFields;
using plugin::FailGotError;
using plugin::TextId;
using plugin::TranslateText;
using plugin::definitions::CheckOutputFormat;
using plugin::definitions::ValidateAllExclusiveFlags;
using plugin::errors::InvalidUsageError;

// These are message formats for the JSON decoders below. SetJSONOption translates them when a
// decode is attempted.
const std::string kBootVolumeJSONError = TextId("Unable to unmarshal boot volume attachment json: %s\n");
const std::string kVolumeAttachJSONError = TextId("Unable to unmarshal volume attachment json: %s\n");
const std::string kInterfaceJSONError = "Unable to unmarshal network interface attachment json: %s\n";

// The records of a JSON option that is read whenever it is set: its text, or the file it
// names after "@"; an empty text is no JSON and fails to decode.
template <class T>
Result<T> SetJSONOption(const InvocationContext& ctx, const std::string& name, const std::string& format,
                        sdk::terminal::UI& ui) {
  return common::DecodeJSONOrFile<T>(ctx.String(name), TranslateText(format), ui);
}

// The records of a JSON option that an empty value leaves out (none then); any other
// value, a file that turns out empty included, is read as SetJSONOption reads it.
template <class T>
Result<std::optional<T>> JSONOptionUnlessEmpty(const InvocationContext& ctx, const std::string& name,
                                               const std::string& format, sdk::terminal::UI& ui) {
  // An empty value is tested by its text, not by IsSet. So `--boot-volume ""` yields none, just as
  // leaving the option out does.
  if (ctx.String(name).empty()) return std::optional<T>();
  auto decoded = SetJSONOption<T>(ctx, name, format, ui);
  if (!decoded) return Fail(decoded.error());
  return std::optional<T>(std::move(*decoded));
}

// The list of a JSON option when it is set, none when it is not. JSON null is no list:
// none too, so that the body leaves the key out as for an option not given (an instance
// made from a template keeps the template's list). "[]" is a list, and is sent.
template <class List>
Result<std::optional<List>> ListOptionIfSet(const InvocationContext& ctx, const std::string& name,
                                            const std::string& format, sdk::terminal::UI& ui) {
  if (!ctx.IsSet(name)) return std::optional<List>();
  // The decoder reads an optional list, and that inner optional is returned directly. This is how
  // JSON null becomes none while "[]" stays an empty list.
  return SetJSONOption<std::optional<List>>(ctx, name, format, ui);
}

// The ID of the resource named by `name_flag` when it is set, else the value of `id_flag`.
Result<std::string> IDOrLookup(const InvocationContext& ctx, sdk::context::PluginContext& context,
                               sdk::terminal::UI& ui, const std::string& id_flag, const std::string& name_flag,
                               int kind, bool no_prompt) {
  // A set name flag wins. Otherwise the ID flag's value is returned as is, possibly empty. Callers
  // pass `json` as no_prompt, so a JSON run asks SelectResourceID not to prompt.
  if (!ctx.IsSet(name_flag)) return ctx.String(id_flag);
  auto id = common::SelectResourceID(ctx.String(name_flag), no_prompt, context, ui, kind, {});
  if (!id) return Fail(FailGotError(id.error(), ui));
  return id;
}

// The IDs of the comma-separated names of `name_flag` when it is set, each looked up in
// order, else the comma-separated IDs of `id_flag`.
Result<std::vector<std::string>> IDsOrLookups(const InvocationContext& ctx, sdk::context::PluginContext& context,
                                              sdk::terminal::UI& ui, const std::string& id_flag,
                                              const std::string& name_flag, int kind, bool no_prompt) {
  // For example, `--key-names a,b` makes two lookups, and the IDs keep the order a, b. The first
  // failed lookup stops the loop and returns its error.
  if (!ctx.IsSet(name_flag)) return plugin::CommaSeparated(ctx.String(id_flag));
  std::vector<std::string> ids;
  for (const std::string& name : plugin::CommaSeparated(ctx.String(name_flag))) {
    auto id = common::SelectResourceID(name, no_prompt, context, ui, kind, {});
    if (!id) return Fail(FailGotError(id.error(), ui));
    ids.push_back(std::move(*id));
  }
  return ids;
}

// The placement target of the first non-empty of the options, when any of them is set
// (even with an empty value).
std::optional<models::InstancePlacementTargetPatch> PlacementOf(const InvocationContext& ctx,
                                                                 const std::vector<std::string>& options) {
  // The first loop only decides whether the patch exists. The second loop picks the first
  // non-empty value in the order given. Callers check these flags for exclusivity before calling,
  // so normally at most one of them is set.
  bool any = false;
  for (const auto& o : options) any = any || ctx.IsSet(o);
  if (!any) return std::nullopt;
  models::InstancePlacementTargetPatch target;
  // The ID is set to an empty string before the search. If the only set options are empty, for
  // example `--placement-group ""`, the target is returned with an empty ID instead of none.
  target.ID = std::string();
  for (const auto& o : options)
    if (std::string value = ctx.String(o); !value.empty()) {
      target.ID = value;
      break;
    }
  return target;
}

// The primary interface made from a subnet, its security groups and address.
models::NetworkInterfacePrototype PrimaryOf(const std::string& subnet_id, const std::vector<std::string>& groups,
                                            const std::string& ipv4) {
  // The interface name is fixed as "primary". Security groups keep their input order, and the IPv4
  // address is copied even when it is empty.
  models::NetworkInterfacePrototype nic;
  nic.Name = "primary";
  nic.Subnet = models::SubnetIdentity{};
  nic.Subnet->ID = subnet_id;
  for (const auto& g : groups) {
    models::SecurityGroupIdentity identity;
    identity.ID = g;
    nic.SecurityGroups.push_back(identity);
  }
  nic.PrimaryIPV4Address = ipv4;
  return nic;
}

// Each ID becomes one key identity, in order. No IDs gives an empty list, which is still assigned
// to the body's Keys.
std::vector<std::optional<models::KeyIdentityByID>> KeysOf(const std::vector<std::string>& ids) {
  std::vector<std::optional<models::KeyIdentityByID>> keys;
  for (const auto& id : ids) {
    models::KeyIdentityByID key;
    key.ID = id;
    keys.push_back(key);
  }
  return keys;
}

}  // namespace

// Builds the create body for an instance (template_mode false) or a template (true) and stores it
// in out.Instance or out.Template. all_optional makes the resolved inputs optional and skips the
// generation-1 zone/VPC check and the image requirement. out.Format is stored first, so callers
// know the output form even when no body is made.
Result<void> Instances::CreatePrototypeObject(InvocationContext& ctx, bool template_mode, bool all_optional,
                                              CreatedPrototype& out) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  out.Format = *format;
  const bool json = *format == "JSON";
  if (ctx.Bool("interactive")) {
    // Interactive mode cannot be combined with any output format. Its dialogue runs through
    // CreateInteractive and fills neither body slot, which callers treat as done.
    if (!format->empty()) return Fail(plugin::errors::NewExclusiveFlagsError({"interactive", "output"}));
    return CreateInteractive(ctx, template_mode);
  }

  // When --primary-network-interface is given, the subnet is not resolved at all and the interface
  // comes from that JSON instead.
  const bool with_subnet = !ctx.IsSet("primary-network-interface");
  // The order of these inputs fixes the indices read below: 0 is the name, 1 the VPC, 2 the zone,
  // 3 the profile and 4 the subnet.
  std::vector<common::ArgFlagParam> inputs = {
      {.ArgName = template_mode ? "INSTANCE_TEMPLATE_NAME" : "INSTANCE_NAME", .NameFlag = "name",
       .IsFlagOptional = true},
      {.ResourceType = common::kVPC, .ArgName = "VPC", .IDFlag = "vpc-id", .NameFlag = "vpc-name",
       .IsFlagOptional = all_optional},
      {.ArgName = "ZONE_NAME", .NameFlag = "zone", .IsFlagOptional = all_optional},
      {.ArgName = "PROFILE_NAME", .NameFlag = "profile", .IsFlagOptional = all_optional},
  };
  if (with_subnet)
    inputs.push_back({.ResourceType = common::kSubnet, .ArgName = "SUBNET", .IDFlag = "subnet-id",
                      .NameFlag = "subnet-name", .IsFlagOptional = all_optional});
  auto values = Resolve(ctx, std::move(inputs));
  if (!values) return Fail(values.error());
  // An index past the resolved list, or an input with no values, gives an empty string. For
  // example, without the subnet input, value(4) would be "".
  auto value = [&](size_t i) { return i < values->size() && !(*values)[i].empty() ? (*values)[i][0] : std::string(); };
  const std::string name = value(0), vpc_id = value(1), zone = value(2), profile = value(3);
  const std::string subnet_id = with_subnet ? value(4) : "";

  // A sixth positional argument only draws a warning, in instance mode. Which parameter name the
  // warning uses depends on the generation.
  if (!template_mode && ctx.NArg() == 6)
    ui_.Warn(plugin::CurrentGeneration == 1
                 ? TranslateText("The PORT_SPEED parameter was deprecated, please remove this parameter as it is "
                                 "useless.")
                 : TranslateText("The BANDWIDTH parameter was deprecated, please remove this parameter as it is "
                                 "useless."));

  auto user_data = common::ReadUserData(ctx.String("user-data"), ui_);
  if (!user_data) return Fail(user_data.error());

  // On generation 1, zone and VPC are checked here by value, unless every input is optional.
  if (plugin::CurrentGeneration == 1 && !all_optional) {
    if (zone.empty())
      return Fail(InvalidUsageError(TranslateText("{{.Input}} is required.", {{"Input", "ZONE_NAME"}})));
    if (vpc_id.empty()) return Fail(InvalidUsageError(TranslateText("{{.Input}} is required.", {{"Input", "VPC"}})));
  }

  // The exclusivity checks run before any lookup below, so conflicting flags fail without calling
  // SelectResourceID.
  if (auto r =
          ValidateAllExclusiveFlags(ctx, {{"image-id", "image-name"},
                                          {"dedicated-host", "dedicated-host-group", "placement-group"},
                                          {"key-names", "key-ids"},
                                          {"security-group-names", "security-group-ids", "primary-network-interface"},
                                          {"ipv4", "primary-network-interface"}});
      !r)
    return Fail(r.error());

  // The image ID comes from a name lookup when --image-name is set. Otherwise it is the --image-id
  // value, possibly empty.
  auto image_id = IDOrLookup(ctx, context_, ui_, "image-id", "image-name", common::kImage, json);
  if (!image_id) return Fail(image_id.error());

  auto boot = JSONOptionUnlessEmpty<models::VolumeAttachmentPrototypeInstanceContext>(ctx, "boot-volume",
                                                                                      kBootVolumeJSONError, ui_);
  if (!boot) return Fail(boot.error());
  // A template's boot volume may come from a snapshot under a switch of its own.
  const bool from_snapshot = BootFromSnapshotEnabled(template_mode) && *boot && (*boot)->Volume &&
                             (*boot)->Volume->SourceSnapshot && (*boot)->Volume->SourceSnapshot->ID &&
                             !(*boot)->Volume->SourceSnapshot->ID->empty();
  if (from_snapshot && !image_id->empty())
    return Fail(InvalidUsageError(TranslateText("Image and boot volume from snapshot are exclusive.")));
  // The image is required only when the boot volume is not from a snapshot and inputs are not all
  // optional. Which error is reported depends on the NAME_FLAG feature.
  if (!from_snapshot && image_id->empty() && !all_optional) {
    if (!plugin::IsFeatureEnabled("NAME_FLAG")) return Fail(plugin::errors::NewMissingInputOptionError("image-id"));
    return Fail(plugin::errors::NewAtLeastOneFlagsError("image-id", "image-name"));
  }

  // These lookups run even when --primary-network-interface is set. In that case the security
  // group flags are excluded, so group_ids is empty.
  auto key_ids = IDsOrLookups(ctx, context_, ui_, "key-ids", "key-names", common::kKey, json);
  if (!key_ids) return Fail(key_ids.error());
  auto group_ids =
      IDsOrLookups(ctx, context_, ui_, "security-group-ids", "security-group-names", common::kSecurityGroup, json);
  if (!group_ids) return Fail(group_ids.error());

  // An empty value gives none here, and it is turned into an empty array when the body is filled.
  auto attachments = JSONOptionUnlessEmpty<models::VolumeAttachmentPrototypeInstanceContextArray>(
      ctx, "volume-attach", kVolumeAttachJSONError, ui_);
  if (!attachments) return Fail(attachments.error());
  // If the option is not given, the secondary list stays none, so the body leaves the key out.
  auto secondary =
      ListOptionIfSet<models::NetworkInterfacePrototypeArray>(ctx, "network-interface", kInterfaceJSONError, ui_);
  if (!secondary) return Fail(secondary.error());

  std::optional<models::NetworkInterfacePrototype> primary;
  // There are three cases. Explicit JSON is decoded as given. A resolved subnet builds the primary
  // interface from groups and --ipv4. With no subnet at all, which happens only when the input was
  // optional, no primary interface is sent.
  if (!with_subnet) {
    auto nic =
        SetJSONOption<models::NetworkInterfacePrototype>(ctx, "primary-network-interface", kInterfaceJSONError, ui_);
    if (!nic) return Fail(nic.error());
    primary = std::move(*nic);
  } else if (!subnet_id.empty()) {
    primary = PrimaryOf(subnet_id, *group_ids, ctx.String("ipv4"));
    // allow-ip-spoofing is read only for an interface built here. Its value is accepted in any
    // letter case.
    auto spoofing = common::TrueOrFalseUnlessEmpty(ctx, "allow-ip-spoofing", common::BooleanSpelling::AnyCase);
    if (!spoofing) return Fail(spoofing.error());
    primary->AllowIPSpoofing = *spoofing;
  }

  auto placement = PlacementOf(ctx, {"dedicated-host", "dedicated-host-group", "placement-group"});

  // `first` is the group ID, sent only when non-empty. `second` is used only in the progress
  // message.
  auto group = common::GetResourceGroupID(ctx, context_);
  if (!group) return Fail(plugin::FailWithError(group.error().Message(), ui_));

  models::InstancePrototype body;
  body.Name = name;
  // In template mode, an empty profile, zone or VPC leaves the key out. Instance mode always sets
  // them, even when empty.
  if (!template_mode || !profile.empty()) body.Profile = models::InstanceProfileIdentity{.Name = profile};
  if (!template_mode || !zone.empty()) body.Zone = models::ZoneIdentityByName{.Name = zone};
  if (!template_mode || !vpc_id.empty()) body.Vpc = models::VPCIdentity{.ID = vpc_id};
  body.PrimaryNetworkInterface = primary;
  if (!image_id->empty()) body.Image = models::ImageIdentity{.ID = *image_id};
  body.BootVolumeAttachment = *boot;
  // A missing --volume-attach becomes an empty array, not an absent field.
  body.VolumeAttachments = attachments->value_or(models::VolumeAttachmentPrototypeInstanceContextArray{});
  body.NetworkInterfaces = std::move(*secondary);
  body.Keys = KeysOf(*key_ids);
  body.UserData = *user_data;
  body.PlacementTarget = placement;
  if (!group->first.empty()) body.ResourceGroup = api::ResourceGroupIdentity{.ID = group->first};

  ui_.Verbose(template_mode
                  ? TranslateText("Creating instance template {{.templateName}} in resource group {{.ResourceGroup}} "
                                  "under account {{.AccountName}} as user {{.Username}}...",
                                  ProgressFields(context_, *config_, false,
                                                 {{"templateName", name}, {"ResourceGroup", group->second}}))
                  : TranslateText("Creating instance {{.InstanceName}} in resource group {{.ResourceGroup}} under "
                                  "account {{.AccountName}} as user {{.Username}}...",
                                  ProgressFields(context_, *config_, false,
                                                 {{"InstanceName", name}, {"ResourceGroup", group->second}})));
  (template_mode ? out.Template : out.Instance) = std::move(body);
  return {};
}

// Sends the body and shows the new instance (without its interface listing).
Result<void> Instances::SendCreate(models::InstancePrototype body, bool json) {
  // The body is moved into the request. A failure is reported through FailGotError before any
  // output.
  client::compute::CreateInstanceParams params;
  params.Body = std::move(body);
  auto created = client_->CreateInstance(params);
  if (!created) return Fail(FailGotError(created.error(), ui_));
  if (json) return common::WriteRecordJSON(created->Payload, ui_);
  PrintInstance(ui_, created->Payload.value_or(models::Instance{}), "post", nullptr);
  return {};
}

// Instance mode with required inputs. An empty Instance slot means the interactive path already
// finished.
Result<void> Instances::Create(InvocationContext& ctx) {
  CreatedPrototype made;
  if (auto r = CreatePrototypeObject(ctx, false, false, made); !r) return r;
  if (!made.Instance) return {};
  return SendCreate(std::move(*made.Instance), made.Format == "JSON");
}

// Only the template ID is required. Each other field is set only when its option is given, so the
// source template's value applies otherwise.
Result<void> Instances::CreateFromTemplate(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  const bool json = *format == "JSON";
  // This list is wider than in CreatePrototypeObject. Here VPC and subnet are plain ID-or-name
  // flags, not resolved inputs, so their pairs are checked too.
  if (auto r =
          ValidateAllExclusiveFlags(ctx, {{"template-id", "template-name"},
                                          {"vpc-id", "vpc-name"},
                                          {"image-id", "image-name"},
                                          {"key-names", "key-ids"},
                                          {"security-group-names", "security-group-ids", "primary-network-interface"},
                                          {"ipv4", "primary-network-interface"},
                                          {"subnet-id", "subnet-name", "primary-network-interface"},
                                          {"dedicated-host", "dedicated-host-group", "placement-group"}});
      !r)
    return Fail(r.error());
  auto template_id =
      IDOrLookup(ctx, context_, ui_, "template-id", "template-name", common::kInstanceTemplate, json);
  if (!template_id) return Fail(template_id.error());
  // An empty ID means neither --template-id nor --template-name gave a value.
  if (template_id->empty()) return Fail(plugin::errors::NewMissingInputOptionError("template-id"));

  models::InstancePrototype body;
  body.SourceTemplate = models::InstanceTemplateIdentityByID{.ID = *template_id};
  // IsSet decides, not emptiness: for example, `--name ""` puts an empty name into the body.
  if (ctx.IsSet("name")) body.Name = ctx.String("name");
  if (ctx.IsSet("profile")) body.Profile = models::InstanceProfileIdentity{.Name = ctx.String("profile")};
  if (ctx.IsSet("zone")) body.Zone = models::ZoneIdentityByName{.Name = ctx.String("zone")};
  auto vpc_id = IDOrLookup(ctx, context_, ui_, "vpc-id", "vpc-name", common::kVPC, json);
  if (!vpc_id) return Fail(vpc_id.error());
  if (!vpc_id->empty()) body.Vpc = models::VPCIdentity{.ID = *vpc_id};

  auto boot = JSONOptionUnlessEmpty<models::VolumeAttachmentPrototypeInstanceContext>(ctx, "boot-volume",
                                                                                      kBootVolumeJSONError, ui_);
  if (!boot) return Fail(boot.error());
  body.BootVolumeAttachment = *boot;
  auto image_id = IDOrLookup(ctx, context_, ui_, "image-id", "image-name", common::kImage, json);
  if (!image_id) return Fail(image_id.error());
  if (!image_id->empty()) body.Image = models::ImageIdentity{.ID = *image_id};
  auto attachments = JSONOptionUnlessEmpty<models::VolumeAttachmentPrototypeInstanceContextArray>(
      ctx, "volume-attach", kVolumeAttachJSONError, ui_);
  if (!attachments) return Fail(attachments.error());
  body.VolumeAttachments = attachments->value_or(models::VolumeAttachmentPrototypeInstanceContextArray{});

  auto subnet_id = IDOrLookup(ctx, context_, ui_, "subnet-id", "subnet-name", common::kSubnet, json);
  if (!subnet_id) return Fail(subnet_id.error());
  auto group_ids =
      IDsOrLookups(ctx, context_, ui_, "security-group-ids", "security-group-names", common::kSecurityGroup, json);
  if (!group_ids) return Fail(group_ids.error());
  // The explicit interface is chosen by IsSet, so even an empty value is decoded and fails as
  // JSON.
  if (ctx.IsSet("primary-network-interface")) {
    auto nic =
        SetJSONOption<models::NetworkInterfacePrototype>(ctx, "primary-network-interface", kInterfaceJSONError, ui_);
    if (!nic) return Fail(nic.error());
    body.PrimaryNetworkInterface = std::move(*nic);
  } else if (!subnet_id->empty()) {
    body.PrimaryNetworkInterface = PrimaryOf(*subnet_id, *group_ids, ctx.String("ipv4"));
    auto spoofing = common::TrueOrFalseUnlessEmpty(ctx, "allow-ip-spoofing", common::BooleanSpelling::AnyCase);
    if (!spoofing) return Fail(spoofing.error());
    body.PrimaryNetworkInterface->AllowIPSpoofing = *spoofing;
  }
  auto secondary =
      ListOptionIfSet<models::NetworkInterfacePrototypeArray>(ctx, "network-interface", kInterfaceJSONError, ui_);
  if (!secondary) return Fail(secondary.error());
  body.NetworkInterfaces = std::move(*secondary);
  auto key_ids = IDsOrLookups(ctx, context_, ui_, "key-ids", "key-names", common::kKey, json);
  if (!key_ids) return Fail(key_ids.error());
  body.Keys = KeysOf(*key_ids);
  auto user_data = common::ReadUserData(ctx.String("user-data"), ui_);
  if (!user_data) return Fail(user_data.error());
  body.UserData = *user_data;
  // The placement flags were checked for exclusivity above, so at most one normally reaches
  // PlacementOf.
  body.PlacementTarget = PlacementOf(ctx, {"dedicated-host", "dedicated-host-group", "placement-group"});
  auto group = common::GetResourceGroupID(ctx, context_);
  if (!group) return Fail(plugin::FailWithError(group.error().Message(), ui_));
  if (!group->first.empty()) body.ResourceGroup = api::ResourceGroupIdentity{.ID = group->first};

  ui_.Verbose(TranslateText(
      "Creating instance in resource group {{.ResourceGroup}} under account {{.AccountName}} as user {{.Username}}...",
      ProgressFields(context_, *config_, false, {{"ResourceGroup", group->second}})));
  return SendCreate(std::move(body), json);
}

// Updates the instance's name, profile or placement. Which flags count as "something to change"
// depends on the enabled features.
Result<void> Instances::Set(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto id = getInstanceID(ctx);
  if (!id) return Fail(id.error());
  const std::string name = ctx.String("name");

  std::vector<std::string> more;
  if (plugin::IsFeatureEnabled("INSTANCE_RESIZE")) more.push_back("profile");
  if (plugin::IsFeatureEnabled("PATCH_INSTANCE_DH")) {
    more.push_back("dedicated-host");
    more.push_back("dedicated-host-group");
  }
  if (plugin::IsFeatureEnabled("PLACEMENT_GROUP")) more.push_back("placement-group");
  // With no feature on, the name must be non-empty. Otherwise setting any listed flag is enough,
  // even with an empty value. For example, with only INSTANCE_RESIZE on and neither flag set, the
  // error names "name" and "profile" with an empty rest.
  if (more.empty()) {
    if (name.empty()) return Fail(plugin::errors::NewMissingInputOptionError("name"));
  } else {
    bool any = ctx.IsSet("name");
    for (const auto& m : more) any = any || ctx.IsSet(m);
    if (!any) {
      // The first extra flag is passed on its own and the remainder as `rest`, matching the
      // argument order of NewAtLeastOneFlagsError.
      std::vector<std::string> rest(more.begin() + 1, more.end());
      return Fail(plugin::errors::NewAtLeastOneFlagsError("name", more.front(), rest));
    }
  }
  // The profile is read whatever the feature state and sent only when it is non-empty.
  const std::string profile = ctx.String("profile");
  if (auto r = ValidateAllExclusiveFlags(ctx, {{"dedicated-host", "dedicated-host-group", "placement-group"}}); !r)
    return Fail(r.error());

  client::compute::UpdateInstanceParams params;
  params.ID = *id;
  params.Body = models::InstancePatch{};
  // Name is assigned even when it is empty, because only the presence checks above guard it.
  params.Body->Name = name;
  if (!profile.empty()) params.Body->Profile = models::InstanceProfileIdentity{.Name = profile};
  params.Body->PlacementTarget = PlacementOf(ctx, {"dedicated-host", "dedicated-host-group", "placement-group"});
  ui_.Verbose(TranslateText("Updating instance {{.InstanceID}} under account {{.AccountName}} as user {{.Username}}...",
                            ProgressFields(context_, *config_, false, {{"InstanceID", *id}})));
  auto updated = client_->UpdateInstance(params);
  if (!updated) return Fail(FailGotError(updated.error(), ui_));
  // JSON writes the returned payload. Otherwise an absent instance prints as a default record, in
  // the "update" view.
  if (*format == "JSON") return common::WriteRecordJSON(updated->Payload, ui_);
  PrintInstance(ui_, updated->Payload.value_or(models::Instance{}), "update", nullptr);
  return {};
}

}  // namespace qv::commands::instances
