// The commands on the rules of a security group: list, get, add, update and delete.
#include "client/security_groups/security_groups.hpp"
#include "commands/common/delete_flow.hpp"
#include "commands/common/display.hpp"
#include "commands/common/name_lookup.hpp"
#include "commands/security_groups/display.hpp"
#include "commands/security_groups/security_groups.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/errors/errors.hpp"
#include "sdk/terminal/ui.hpp"
#include "support/ascii.hpp"
#include "support/encoding.hpp"

namespace qv::commands::security_groups {

namespace {

using common::ProgressFields;
using plugin::FailGotError;
using plugin::TranslateText;
using plugin::definitions::CheckOutputFormat;

// Every usage error of the rule commands goes through this wrapper.
Error UsageError(std::string message) { return plugin::errors::InvalidUsageError(std::move(message)); }

// An address, a slash and a prefix length within the address's size.
bool IsCIDR(const std::string& text) {
  size_t slash = text.find('/');
  if (slash == std::string::npos) return false;
  std::string ip = text.substr(0, slash), bits = text.substr(slash + 1);
  if (!encoding::IsIPAddress(ip) || bits.empty() || bits.size() > 3 ||
      bits.find_first_not_of("0123456789") != std::string::npos)
    return false;
  int max = ip.find(':') == std::string::npos ? 32 : 128;
  return std::stoi(bits) <= max;
}

// The one remote key a value goes to: a CIDR block, an address, else a group ID.
models::SecurityGroupRuleRemote RemoteOf(const std::string& value) {
  models::SecurityGroupRuleRemote remote;
  if (IsCIDR(value))
    remote.CidrBlock = value;
  else if (encoding::IsIPAddress(value))
    remote.Address = value;
  else
    remote.ID = value;
  return remote;
}

Result<void> CheckDirection(const std::string& direction) {
  // The match is case-sensitive; both callers lowercase the value before checking it.
  if (direction == "inbound" || direction == "outbound") return {};
  return Fail(UsageError(TranslateText("Invalid direction. valid values are inbound | outbound.")));
}

// Shared by create and update, so both report the same text when one port flag is set without the
// other.
Error PortPairError() {
  return UsageError(
      TranslateText("Invalid Usage: Either both of --port-min and --port-max should be set, or neither."));
}

}  // namespace

// The remote of add and update: --remote-securitygroup-name looked up, else --remote.
Result<std::string> SecurityGroups::RemoteValue(InvocationContext& ctx, bool json) {
  // The looked-up name wins over --remote; both callers reject the two flags together before
  // calling this. With neither set, the result is empty and the caller leaves Remote unset.
  std::string by_name = ctx.String("remote-securitygroup-name");
  if (by_name.empty()) return ctx.String("remote");
  // The json flag is passed to the lookup along with the name.
  auto id = common::SelectResourceID(by_name, json, context_, ui_, common::kSecurityGroup, {});
  if (!id) return Fail(FailGotError(id.error(), ui_));
  return *id;
}

Result<void> SecurityGroups::ListRules(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto id = GetSGID(ctx);
  if (!id) return Fail(id.error());
  ui_.Verbose(TranslateText(
      "Listing rules of security group {{.SecurityGroupID}} under account {{.AccountName}} as user {{.Username}}...",
      ProgressFields(context_, *config_, true, {{"SecurityGroupID", *id}})));
  client::security_groups::ListSecurityGroupRulesParams params;
  params.SecurityGroupID = *id;
  // Rules come from one request; unlike the interface list, there is no paging loop.
  auto got = client_->ListSecurityGroupRules(params);
  if (!got) return Fail(FailGotError(got.error(), ui_));
  // A missing payload and missing Rules both become nullopt, which JSON output writes as is.
  auto rules = got->Payload ? got->Payload->Rules : std::nullopt;
  if (*format == "JSON") return common::WriteRecordJSON(rules, ui_);
  // An absent list and an empty one give the same notice.
  if (!rules || rules->empty()) {
    ui_.Print(TranslateText("No rules were found."));
    return {};
  }
  PrintSecurityGroupRules(ui_, *rules);
  return {};
}

Result<void> SecurityGroups::GetRule(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  // Only one rule ID is taken, since slice is off.
  auto ids = GetSgAndItemIDs(ctx, "RULE_ID", false);
  if (!ids) return Fail(ids.error());
  ui_.Verbose(TranslateText(
      "Getting rule {{.RuleID}} of security group  {{.SecurityGroupRuleID}} under account "
      "{{.AccountName}} as user {{.Username}}...",
      ProgressFields(context_, *config_, true, {{"RuleID", (*ids)[1]}, {"SecurityGroupRuleID", (*ids)[0]}})));
  auto params = ItemOf(*ids);
  auto got = client_->GetSecurityGroupRule(params);
  if (!got) return Fail(FailGotError(got.error(), ui_));
  return ShowRecord(ui_, *format == "JSON", got->Payload, PrintRule);
}

// The protocol's part of a new rule: ICMP type and code, or a port pair, or nothing.
Result<void> SecurityGroups::AddProtocolPart(InvocationContext& ctx, models::SecurityGroupRulePrototype& body) {
  // Both flags are read once and used by the icmp and tcp/udp branches. For "all", no port or ICMP
  // flag is read or checked.
  bool min = ctx.IsSet("port-min"), max = ctx.IsSet("port-max");
  // Protocol has already been lowercased and validated by CreateRule before this runs.
  if (body.Protocol == "icmp") {
    if (min || max)
      return Fail(UsageError(TranslateText("Only --icmp-type and --icmp-code can be used with icmp protocol.")));
    if (ctx.IsSet("icmp-type")) body.Type = ctx.Int64("icmp-type");
    // A code without a type is rejected, but a type without a code is allowed.
    if (ctx.IsSet("icmp-code")) {
      if (!ctx.IsSet("icmp-type"))
        return Fail(UsageError(TranslateText("--icmp-type must also be specified while --icmp-code is specified")));
      body.Code = ctx.Int64("icmp-code");
    }
  } else if (body.Protocol == "tcp" || body.Protocol == "udp") {
    // Both port flags must be set or neither. Setting only --port-min, e.g. 22, fails here.
    if (min != max) return Fail(PortPairError());
    if (min) body.PortMin = ctx.Int64("port-min");
    if (max) body.PortMax = ctx.Int64("port-max");
  }
  return {};
}

Result<void> SecurityGroups::CreateRule(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  common::ArgFlagParam group{
      .ResourceType = common::kSecurityGroup, .ArgName = "GROUP", .IDFlag = "id", .NameFlag = "n"};
  common::ArgFlagParam direction{.ArgName = "DIRECTION", .NameFlag = "direction"};
  common::ArgFlagParam protocol{.ArgName = "PROTOCOL", .NameFlag = "protocol"};
  auto values = common::GetParamValues(
      {.CliContext = &ctx, .Context = &context_, .UI = &ui_, .ArgFlags = {&group, &direction, &protocol}});
  if (!values) return Fail(values.error());
  // Pads to three entries, so a missing DIRECTION or PROTOCOL becomes an empty string, which the
  // checks below reject.
  values->resize(3);
  models::SecurityGroupRulePrototype body;
  // Lowercased first so that "Inbound" or "TCP" pass the case-sensitive checks.
  body.Direction = AsciiLower((*values)[1]);
  body.Protocol = AsciiLower((*values)[2]);
  // Direction is checked before protocol, so when both are invalid only the direction error is
  // shown.
  if (auto r = CheckDirection(*body.Direction); !r) return r;
  if (body.Protocol != "all" && body.Protocol != "icmp" && body.Protocol != "tcp" && body.Protocol != "udp")
    return Fail(UsageError(TranslateText("Invalid protocol. valid values are all |icmp |tcp | udp.")));
  // The exclusive-flag check runs before RemoteValue, so no name lookup happens when both remote
  // flags are given.
  if (auto r = plugin::definitions::ValidateExclusiveFlags(ctx, {"remote", "remote-securitygroup-name"}); !r) return r;
  // Every rule created here is IPv4.
  body.IPVersion = "ipv4";
  // AddProtocolPart runs only after the protocol is known to be one of the four.
  if (auto r = AddProtocolPart(ctx, body); !r) return r;
  auto remote = RemoteValue(ctx, *format == "JSON");
  if (!remote) return Fail(remote.error());
  if (!remote->empty()) body.Remote = RemoteOf(*remote);
  const std::string& id = (*values)[0];
  ui_.Verbose(TranslateText(
      "Creating rule for security group {{.SecurityGroupID}} under account {{.AccountName}} as user {{.Username}}...",
      ProgressFields(context_, *config_, false, {{"SecurityGroupID", id}})));
  client::security_groups::CreateSecurityGroupRuleParams params;
  params.SecurityGroupID = id;
  params.Body = std::move(body);
  auto created = client_->CreateSecurityGroupRule(params);
  if (!created) return Fail(FailGotError(created.error(), ui_));
  return ShowRecord(ui_, *format == "JSON", created->Payload, PrintRule);
}

Result<void> SecurityGroups::UpdateRule(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto ids = GetSgAndItemIDs(ctx, "RULE_ID", false);
  if (!ids) return Fail(ids.error());
  models::SecurityGroupRulePatch body;
  // Direction is sent only when its flag is set, and it is lowercased and validated as in create.
  if (ctx.IsSet("direction")) {
    body.Direction = AsciiLower(ctx.String("direction"));
    if (auto r = CheckDirection(body.Direction); !r) return r;
  }
  if (auto r = plugin::definitions::ValidateExclusiveFlags(ctx, {"remote", "remote-securitygroup-name"}); !r) return r;
  bool any = false;
  // At least one of these flags must be set; protocol is not among them.
  for (const char* flag :
       {"direction", "remote-securitygroup-name", "remote", "icmp-code", "icmp-type", "port-max", "port-min"})
    any = any || ctx.IsSet(flag);
  if (!any) return Fail(UsageError(TranslateText("Please pass at least one of the flags.")));
  // The remote is resolved, including any name lookup, before the port pair is checked below.
  auto remote = RemoteValue(ctx, *format == "JSON");
  if (!remote) return Fail(remote.error());
  if (!remote->empty()) body.Remote = RemoteOf(*remote);
  ui_.Verbose(TranslateText(
      "Updating rule {{.RuleID}} for security group {{.SecurityGroupID}} under account "
      "{{.AccountName}} as user {{.Username}}...",
      ProgressFields(context_, *config_, false, {{"RuleID", (*ids)[1]}, {"SecurityGroupID", (*ids)[0]}})));
  // Both port flags must be set or neither, as in create.
  if (ctx.IsSet("port-min") != ctx.IsSet("port-max")) return Fail(PortPairError());
  // No protocol is known here, so ICMP and port values are copied as given, without being checked
  // against each other.
  if (ctx.IsSet("icmp-type")) body.Type = ctx.Int64("icmp-type");
  if (ctx.IsSet("icmp-code")) body.Code = ctx.Int64("icmp-code");
  if (ctx.IsSet("port-min")) body.PortMin = ctx.Int64("port-min");
  if (ctx.IsSet("port-max")) body.PortMax = ctx.Int64("port-max");
  client::security_groups::UpdateSecurityGroupRuleParams params;
  params.SecurityGroupID = (*ids)[0];
  params.ID = (*ids)[1];
  params.Body = std::move(body);
  auto updated = client_->UpdateSecurityGroupRule(params);
  if (!updated) return Fail(FailGotError(updated.error(), ui_));
  return ShowRecord(ui_, *format == "JSON", updated->Payload, PrintRule);
}

Result<void> SecurityGroups::DeleteRule(InvocationContext& ctx) {
  static constexpr common::DeleteTexts kTexts{
      .confirm = "This will delete security group rule {{.SecurityGroupRuleID}} and cannot be undone. Continue [y/N] ?",
      .deleting =
          "Deleting rule {{.RuleID}} from security group  {{.SecurityGroupID}} under account {{.AccountName}} as "
          "user {{.Username}}...",
      .deleted = "Rule {{.ID}} is deleted.",
      .deleted_many = "Rules {{.IDs}} are deleted.",
      .failed = "Failed to delete rule {{.IDs}}.",
      .id_field = "RuleID",
      .parent_fields = {"SecurityGroupID"},
      .confirm_id_field = "SecurityGroupRuleID"};
  // The shared flow resolves the group and rule IDs under RULE_ID and calls
  // DeleteSecurityGroupRule with a group and rule pair; the confirm prompt fills
  // SecurityGroupRuleID.
  return RemoveItems(ctx, kTexts, "RULE_ID", &client::security_groups::Client::DeleteSecurityGroupRule);
}

}  // namespace qv::commands::security_groups
