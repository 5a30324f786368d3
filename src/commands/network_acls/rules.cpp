// The commands on the rules of a network ACL: list, get, add, update and delete.
#include "client/network_acls/network_acls.hpp"
#include "commands/common/delete_flow.hpp"
#include "commands/common/display.hpp"
#include "commands/common/name_lookup.hpp"
#include "commands/common/pages.hpp"
#include "commands/common/params.hpp"
#include "commands/network_acls/display.hpp"
#include "commands/network_acls/network_acls.hpp"
#include "plugin/cli/flags.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/errors/errors.hpp"
#include "plugin/generation/generation.hpp"
#include "sdk/terminal/ui.hpp"
#include "support/ascii.hpp"

namespace qv::commands::network_acls {

namespace {

using common::ProgressFields;
using plugin::FailGotError;
using plugin::TextId;
using plugin::TranslateText;
using plugin::definitions::CheckOutputFormat;

// AnyPortSet reads this list. In generation 1, the destination pair maps to port_min/port_max.
constexpr const char* kPortFlags[] = {"source-port-min", "source-port-max", "destination-port-min",
                                      "destination-port-max"};

// Translates the message and wraps it as an invalid-usage error; callers mark their texts with
// TextId.
Error UsageError(const char* message) { return plugin::errors::InvalidUsageError(TranslateText(message)); }

bool AnySet(const InvocationContext& ctx, std::initializer_list<const char*> names) {
  for (const char* n : names)
    if (ctx.IsSet(n)) return true;
  return false;
}
bool AnyPortSet(const InvocationContext& ctx) {
  for (const char* n : kPortFlags)
    if (ctx.IsSet(n)) return true;
  return false;
}

// Exact, case-sensitive comparison, so callers lower-case first. An "" option lets an omitted flag
// pass.
bool OneOf(const std::string& value, std::initializer_list<const char*> options) {
  for (const char* o : options)
    if (value == o) return true;
  return false;
}

// A null payload is shown as a default-constructed rule rather than failing.
Result<void> ShowRule(UI& ui, bool json, const std::optional<models::NetworkACLRule>& rule) {
  models::NetworkACLRule r = rule.value_or(models::NetworkACLRule{});
  if (json) return common::WriteRecordJSON(r, ui);
  PrintNetworkACLRule(ui, r);
  return {};
}

// The match values of a new rule that belong to its protocol; the others are ignored,
// but ports with icmp are refused. Ports take their defaults when not given.
Result<void> AddProtocolPart(const InvocationContext& ctx, models::NetworkACLRulePrototype& body) {
  // Precondition: Protocol is set and already checked, as CreateRule does before calling. "all"
  // falls through both branches, so any match flag given with it is dropped.
  const std::string& protocol = *body.Protocol;
  if (protocol == "icmp") {
    if (AnyPortSet(ctx))
      return Fail(UsageError(TextId("Only --icmp-type and --icmp-code can be used with icmp protocol.")));
    // Type and code are written only when given, so otherwise they stay absent from the request.
    if (ctx.IsSet("icmp-type")) body.Type = ctx.Int64("icmp-type");
    if (ctx.IsSet("icmp-code")) body.Code = ctx.Int64("icmp-code");
  } else if (protocol == "tcp" || protocol == "udp") {
    // These are read whether or not the flags are given, so an unset flag sends its flag default
    // instead of leaving the field absent.
    int64_t min = ctx.Int64("destination-port-min"), max = ctx.Int64("destination-port-max");
    if (plugin::CurrentGeneration == 1) {
      body.PortMin = min;
      body.PortMax = max;
    } else {
      body.DestinationPortMin = min;
      body.DestinationPortMax = max;
    }
    body.SourcePortMin = ctx.Int64("source-port-min");
    body.SourcePortMax = ctx.Int64("source-port-max");
  }
  return {};
}

// The match values of a rule update, each only when given, checked against the
// protocol given (if any) and against each other.
Result<void> ReadMatchValues(const InvocationContext& ctx, const std::string& protocol,
                             models::NetworkACLRulePatch& body) {
  const bool gen1 = plugin::CurrentGeneration == 1;
  // Every given value is written before any check, so a failed check leaves a partly filled body;
  // SetRule returns on that error and never sends it.
  if (ctx.IsSet("icmp-type")) body.Type = ctx.Int64("icmp-type");
  if (ctx.IsSet("icmp-code")) body.Code = ctx.Int64("icmp-code");
  // The conditional yields a reference to one of two fields, so a single assignment targets the
  // current generation's field.
  if (ctx.IsSet("destination-port-min"))
    (gen1 ? body.PortMin : body.DestinationPortMin) = ctx.Int64("destination-port-min");
  if (ctx.IsSet("destination-port-max"))
    (gen1 ? body.PortMax : body.DestinationPortMax) = ctx.Int64("destination-port-max");
  if (ctx.IsSet("source-port-min")) body.SourcePortMin = ctx.Int64("source-port-min");
  if (ctx.IsSet("source-port-max")) body.SourcePortMax = ctx.Int64("source-port-max");
  // The checks run in this order. Example: --protocol tcp with --icmp-code 0 fails the tcp/udp
  // check. In generation 2, protocol is always "", so only the last check can fire: --icmp-type 8
  // with --source-port-min 22 fails there.
  const bool icmp = AnySet(ctx, {"icmp-type", "icmp-code"}), ports = AnyPortSet(ctx);
  if (protocol == "all" && (icmp || ports))
    return Fail(
        UsageError(TextId("ICMP, TCP, UDP fields for type/code/port should not be supplied for protecol 'all'")));
  if (protocol == "icmp" && ports)
    return Fail(UsageError(TextId("Only --icmp-type and --icmp-code can be used with icmp protocol.")));
  if ((protocol == "tcp" || protocol == "udp") && icmp)
    return Fail(UsageError(
        TextId("Only --source-port-min, --source-port-max, --destination-port-min, --destination-port-max can be "
               "used with tcp/udp protocol.")));
  if (icmp && ports)
    return Fail(
        UsageError(TextId("The TCP/UPD options --source-port-min, --source-port-max, --destination-port-min, "
                          "--destination-port-max are mutually exclusive with ICMP options --icmp-type, --icmp-code")));
  return {};
}

// The texts of a rule update, lower-cased where the API wants it and checked.
Result<void> ReadRuleTexts(const InvocationContext& ctx, models::NetworkACLRulePatch& body) {
  // Empty text stands for a flag that was not given. The name is copied without a check.
  body.Name = ctx.String("name");
  // Direction and action are lower-cased before the check, so "Inbound" and "ALLOW" pass.
  body.Direction = AsciiLower(ctx.String("direction"));
  if (!OneOf(body.Direction, {"", "inbound", "outbound"}))
    return Fail(UsageError(TextId("Invalid direction. valid values are inbound | outbound.")));
  body.Source = ctx.String("source");
  body.Destination = ctx.String("dest");
  body.Action = AsciiLower(ctx.String("action"));
  if (!OneOf(body.Action, {"", "allow", "deny"}))
    return Fail(UsageError(TextId("Invalid action. valid values are allow | deny.")));
  // Generation 2 has no --protocol: always empty there.
  body.Protocol = AsciiLower(ctx.String("protocol"));
  if (!OneOf(body.Protocol, {"", "all", "icmp", "tcp", "udp"}))
    return Fail(UsageError(TextId("Invalid protocol. valid values are all | icmp | tcp | udp.")));
  // The before-rule flags are checked here as well, so in SetRule a conflict is reported before
  // the optional GET and before any name lookup.
  return plugin::definitions::ValidateExclusiveFlags(ctx, {"before-rule-id", "before-rule-name"});
}

}  // namespace

Result<void> NetworkACLs::ListRules(InvocationContext& ctx) {
  // The output format is checked first, so a bad format fails before any ACL name lookup.
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto id = GetACLID(ctx);
  if (!id) return Fail(id.error());
  ui_.Verbose(TranslateText(
      "Listing rules of network ACL {{.NetworkACLID}} under account {{.AccountName}} as user {{.Username}}...",
      ProgressFields(context_, *config_, true, {{"NetworkACLID", *id}})));
  Items<models::NetworkACLRule> all;
  // The first call gets start "", which leaves Start unset. Each page's rules are appended in
  // reply order, and EvaluationOrder depends on that order.
  auto failed = common::ForEachPage(
      [&](const std::string& start) {
        client::network_acls::ListNetworkACLRulesParams params;
        params.NetworkACLID = *id;
        if (!start.empty()) params.Start = start;
        return client_->ListNetworkACLRules(params);
      },
      [&](const models::NetworkACLRuleCollection& page) { common::Append(all, page.Rules); });
  // Any failed page fails the whole listing, and nothing gathered so far is printed.
  if (failed) {
    return Fail(common::FailedTo(TranslateText("Failed to list network ACL rules."), *failed, ui_));
  }
  // JSON output writes the collection even when it is empty; only the text view prints the
  // none-found message.
  if (*format == "JSON") return common::WriteRecordJSON(all, ui_);
  if (all.empty())
    ui_.Print(TranslateText("No rules were found."));
  else
    PrintNetworkACLRules(ui_, all);
  return {};
}

Result<void> NetworkACLs::GetRule(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto ids = GetACLAndRuleIDs(ctx, false);
  if (!ids) return Fail(ids.error());
  client::network_acls::NetworkACLRuleParams params;
  params.NetworkACLID = ids->first;
  // With slicing off, at most the first rule ID is used; when there is none, the request carries
  // an empty ID.
  params.ID = ids->second.empty() ? "" : ids->second.front();
  ui_.Verbose(TranslateText(
      "Getting rule {{.RuleID}} of network ACL {{.NetworkACLID}} under account {{.AccountName}} as user "
      "{{.Username}}...",
      ProgressFields(context_, *config_, true, {{"RuleID", params.ID}, {"NetworkACLID", params.NetworkACLID}})));
  auto got = client_->GetNetworkACLRule(params);
  if (!got) return Fail(FailGotError(got.error(), ui_));
  return ShowRule(ui_, *format == "JSON", got->Payload);
}

Result<void> NetworkACLs::CreateRule(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  const bool json = *format == "JSON";
  // The rule name leads and may be left out: six arguments are the rule without it.
  common::ArgFlagParam name{
      .ArgName = "ACL_RULE_NAME", .NameFlag = "name", .IsFlagOptional = true, .IsArgOptional = true};
  common::ArgFlagParam acl{.ResourceType = common::kNetworkACL, .ArgName = "ACL", .IDFlag = "id", .NameFlag = "n"};
  common::ArgFlagParam action{.ArgName = "ACTION", .NameFlag = "action"},
      direction{.ArgName = "DIRECTION", .NameFlag = "direction"},
      protocol{.ArgName = "PROTOCOL", .NameFlag = "protocol"}, source{.ArgName = "SOURCE", .NameFlag = "source"},
      destination{.ArgName = "DESTINATION", .NameFlag = "dest"};
  // GetParamValues2 fills each ArgFlagParam's Value from its positional argument or its flag; the
  // body fields below read those values.
  common::Params inputs{.CliContext = &ctx,
                        .Context = &context_,
                        .UI = &ui_,
                        .ArgFlags = {&name, &acl, &action, &direction, &protocol, &source, &destination}};
  if (auto r = common::GetParamValues2(inputs); !r) return r;
  models::NetworkACLRulePrototype body;
  // An explicit --name wins over the positional name.
  body.Name = ctx.IsSet("name") ? ctx.String("name") : name.Value;
  body.Action = AsciiLower(action.Value);
  // Action, direction and protocol are required here, so unlike an update "" is not among the
  // options. Protocol must pass its check before AddProtocolPart dereferences it.
  if (!OneOf(*body.Action, {"allow", "deny"}))
    return Fail(UsageError(TextId("Invalid action. valid values are allow | deny")));
  body.Direction = AsciiLower(direction.Value);
  if (!OneOf(*body.Direction, {"inbound", "outbound"}))
    return Fail(UsageError(TextId("Invalid direction. valid values are inbound | outbound")));
  body.Protocol = AsciiLower(protocol.Value);
  if (!OneOf(*body.Protocol, {"all", "icmp", "tcp", "udp"}))
    return Fail(UsageError(TextId("Invalid protocol. valid values are all | icmp | tcp | udp")));
  body.Source = source.Value;
  body.Destination = destination.Value;
  if (auto r = AddProtocolPart(ctx, body); !r) return r;
  if (auto r = plugin::definitions::ValidateExclusiveFlags(ctx, {"before-rule-id", "before-rule-name"}); !r) return r;
  // acl.Value is passed as the ACL for the name lookup and is also the request's ACL ID.
  auto before = BeforeRuleID(ctx, acl.Value, json);
  if (!before) return Fail(before.error());
  ui_.Verbose(TranslateText(
      "Adding rule for network ACL {{.NetworkACLID}} under account {{.AccountName}} as user {{.Username}}...",
      ProgressFields(context_, *config_, false, {{"NetworkACLID", acl.Value}})));
  // Before stays absent when no rule was named, so the request then carries no `before`.
  if (!before->empty()) body.Before = models::NetworkACLRuleIdentity{*before};
  client::network_acls::CreateNetworkACLRuleParams params;
  params.NetworkACLID = acl.Value;
  // The body is moved into the request and is not read after this point.
  params.Body = std::move(body);
  auto created = client_->CreateNetworkACLRule(params);
  if (!created) return Fail(FailGotError(created.error(), ui_));
  return ShowRule(ui_, json, created->Payload);
}

Result<void> NetworkACLs::SetRule(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  const bool json = *format == "JSON";
  auto ids = GetACLAndRuleIDs(ctx, false);
  if (!ids) return Fail(ids.error());
  client::network_acls::UpdateNetworkACLRuleParams params;
  params.NetworkACLID = ids->first;
  params.ID = ids->second.empty() ? "" : ids->second.front();
  // This runs after the IDs resolve, so problems with the ACL or rule inputs are reported first.
  if (!common::AnyFlagGiven(ctx)) return Fail(UsageError(TextId("Please pass at least one of the flags.")));
  // emplace builds the patch inside params, and body refers to it, so every write below lands in
  // the request.
  models::NetworkACLRulePatch& body = params.Body.emplace();
  if (auto r = ReadRuleTexts(ctx, body); !r) return r;
  // The texts are read first because the match checks use the protocol they set.
  if (auto r = ReadMatchValues(ctx, body.Protocol, body); !r) return r;
  // In generation 1 the API takes match values only with the protocol they belong to:
  // the rule's own, read after the checks (which saw only the one given).
  if (plugin::CurrentGeneration == 1 && body.Protocol.empty() &&
      (AnySet(ctx, {"icmp-type", "icmp-code"}) || AnyPortSet(ctx))) {
    client::network_acls::NetworkACLRuleParams get;
    get.ID = params.ID;
    get.NetworkACLID = params.NetworkACLID;
    auto rule = client_->GetNetworkACLRule(get);
    if (!rule) return Fail(FailGotError(rule.error(), ui_));
    if (rule->Payload && rule->Payload->Protocol) body.Protocol = *rule->Payload->Protocol;
  }
  auto before = BeforeRuleID(ctx, params.NetworkACLID, json);
  if (!before) return Fail(before.error());
  ui_.Verbose(TranslateText(
      "Updating rule {{.RuleID}} of network ACL {{.NetworkACLID}} under account {{.AccountName}} as user "
      "{{.Username}}...",
      ProgressFields(context_, *config_, false, {{"RuleID", params.ID}, {"NetworkACLID", params.NetworkACLID}})));
  if (!before->empty()) body.Before = models::NetworkACLRuleIdentity{*before};
  auto updated = client_->UpdateNetworkACLRule(params);
  if (!updated) return Fail(FailGotError(updated.error(), ui_));
  return ShowRule(ui_, json, updated->Payload);
}

Result<void> NetworkACLs::DeleteRule(InvocationContext& ctx) {
  // The texts are templates whose {{...}} fields include the ones named by id_field and
  // parent_fields; they are handed to NewDeleteParams as written.
  static constexpr common::DeleteTexts kTexts{
      .confirm = "This will delete rule {{.RuleID}} and cannot be undone. Continue [y/N] ?",
      .deleting =
          "Deleting rule {{.RuleID}} from network ACL {{.NetworkACLID}} under account {{.AccountName}} as user "
          "{{.Username}}...",
      .deleted = "Rule {{.ID}} is deleted.",
      .deleted_many = "Rules {{.IDs}} are deleted.",
      .failed = "Failed to delete rule {{.IDs}}.",
      .id_field = "RuleID",
      .parent_fields = {"NetworkACLID"}};
  common::DeleteParams p = common::NewDeleteParams(ctx, ui_, context_, *config_, kTexts);
  p.GetIDs = [this](InvocationContext& c) -> Result<common::InputValues> {
    // Slicing is on, so one command can name several rules of one ACL. The ACL ID goes first as
    // the parent values, and the rule IDs go second.
    auto ids = GetACLAndRuleIDs(c, true);
    if (!ids) return Fail(ids.error());
    return common::InputValues{{ids->first}, ids->second};
  };
  // Each call's vector carries the ACL ID at the front and one rule ID at the back, and front and
  // back split them.
  p.DeleteFunc = [this](const std::vector<std::string>& ids) -> Result<void> {
    client::network_acls::NetworkACLRuleParams params;
    params.NetworkACLID = ids.front();
    params.ID = ids.back();
    if (auto r = client_->DeleteNetworkACLRule(params); !r) return Fail(r.error());
    return {};
  };
  p.IsSequential = true;
  return common::DeleteResources(p);
}

}  // namespace qv::commands::network_acls
