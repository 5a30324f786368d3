// The actions of PolicyCommands (policy_commands.hpp), included by the family that
// instantiates it. Every failure is reported as the shared flows report it; a create
// and an update check each option in the family's order, and the first refused one
// ends the command.
#pragma once

#include <cstdint>
#include <iterator>
#include <string>
#include <type_traits>
#include <vector>

#include "client/vpn_gateways/vpn_gateways.hpp"
#include "commands/common/display.hpp"
#include "commands/common/params.hpp"
#include "commands/common/resource_groups.hpp"
#include "commands/vpn_gateways/policy_commands.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/errors/errors.hpp"
#include "plugin/i18n/i18n.hpp"
#include "plugin/utils/utils.hpp"
#include "sdk/terminal/ui.hpp"

namespace qv::commands::vpn_gateways {

// Hands the family's lookup kind and ID argument to PolicyCommand, which resolves policy inputs
// with them.
template <class Family>
PolicyCommands<Family>::PolicyCommands(sdk::terminal::UI& ui, sdk::context::PluginContext& context)
    : PolicyCommand(ui, context, Family::kKind, Family::kIDArg) {}

template <class Family>
Result<void> PolicyCommands<Family>::List(plugin::cli::InvocationContext& ctx) {
  const PolicyTexts& t = Family::kTexts;
  // PrintedOf reads the record type from kPrint's second parameter, so ListCommand learns the
  // Policy type without the family naming it.
  return ListCommand<typename PrintedOf<std::remove_cv_t<decltype(Family::kPrint)>>::type>(
      ctx, plugin::TranslateText(t.resources), plugin::TranslateText(t.list_failed),
      plugin::TranslateText(t.none_found),
      [this](const std::string& start) {
        client::vpn_gateways::ListPoliciesParams params;
        // The first page is read with an empty start; later pages pass the token they are given.
        if (!start.empty()) params.Start = start;
        return (client_.get()->*Family::kCalls.list)(params);
      },
      [](const auto& page) { return page.*Family::kItems; }, Family::kPrintList);
}

template <class Family>
Result<void> PolicyCommands<Family>::Get(plugin::cli::InvocationContext& ctx) {
  auto format = plugin::definitions::CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto id = GetPolicyID(ctx);
  if (!id) return Fail(id.error());
  const PolicyTexts& t = Family::kTexts;
  ui_.Verbose(plugin::TranslateText(t.getting, common::ProgressFields(context_, *config_, true, {{t.id_field, *id}})));
  client::vpn_gateways::PolicyParams params;
  params.ID = *id;
  auto got = (client_.get()->*Family::kCalls.get)(params);
  return ShowPolicy(*format == "JSON", got, plugin::TranslateText(t.get_failed), Family::kPrint);
}

template <class Family>
Result<void> PolicyCommands<Family>::Create(plugin::cli::InvocationContext& ctx) {
  auto format = plugin::definitions::CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  // The name comes first and each create option follows in kCreateOptions order, so (*inputs)[i +
  // 1] belongs to kCreateOptions[i]. With three options, for example, the third is read from
  // (*inputs)[3].
  std::vector<common::ArgFlagParam> wanted = {
      {.ArgName = Family::kNameArg, .NameFlag = "name", .IsFlagOptional = true}};
  for (const AlgorithmOption& o : Family::kCreateOptions) wanted.push_back({.ArgName = o.arg_name, .NameFlag = o.flag});
  auto inputs = common::ResolveInputs(ctx, context_, ui_, std::move(wanted));
  if (!inputs) return Fail(inputs.error());
  const std::string name = (*inputs)[0][0];
  CheckedAlgorithms values;
  for (size_t i = 0; i < std::size(Family::kCreateOptions); i++) {
    const AlgorithmOption& o = Family::kCreateOptions[i];
    // Options are checked in the family's order; the first refused value ends the command before
    // the key lifetime, the resource group or any request is touched.
    auto checked = CheckedCreateOption(ctx, o.builder, (*inputs)[i + 1][0], o.arg_name);
    if (!checked) return Fail(checked.error());
    // o.value points at the CheckedAlgorithms member this option fills.
    values.*o.value = *checked;
  }
  auto lifetime = KeyLifetime(ctx);
  if (!lifetime) return Fail(lifetime.error());
  auto group = common::GetResourceGroupID(ctx, context_);
  if (!group) return Fail(plugin::FailWithError(group.error().Message(), ui_));
  const PolicyTexts& t = Family::kTexts;
  ui_.Verbose(plugin::TranslateText(
      t.creating,
      common::ProgressFields(context_, *config_, false, {{"PolicyName", name}, {"ResourceGroup", group->second}})));

  typename ParamsOf<decltype(Family::kCalls.create)>::type params;
  auto& body = params.Body.emplace();
  body.AuthenticationAlgorithm = values.authentication_algorithm;
  body.EncryptionAlgorithm = values.encryption_algorithm;
  // FillOwn copies the family's own fields, such as a DH group or PFS, from values into the body.
  Family::FillOwn(body, values);
  body.KeyLifetime = *lifetime;
  body.Name = name;
  if (!group->first.empty()) body.ResourceGroup.emplace().ID = group->first;
  auto created = (client_.get()->*Family::kCalls.create)(params);
  return ShowPolicy(*format == "JSON", created, plugin::TranslateText(t.create_failed), Family::kPrint);
}

// Walks kUpdateOptions in order: the step without a builder always runs the --key-lifetime range
// check at its place, and each option that is set is checked. An integer flag is turned into
// decimal first, so --dh-group 14 is checked as "14". Options left unset stay absent and are sent
// as "".
template <class Family>
Result<void> PolicyCommands<Family>::Set(plugin::cli::InvocationContext& ctx) {
  auto format = plugin::definitions::CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto id = GetPolicyID(ctx);
  if (!id) return Fail(id.error());
  CheckedAlgorithms values;
  int64_t key_lifetime = 0;
  for (const AlgorithmOption& o : Family::kUpdateOptions) {
    if (!o.builder) {
      auto lifetime = KeyLifetime(ctx);
      if (!lifetime) return Fail(lifetime.error());
      // If the family lists no key-lifetime step, key_lifetime stays 0 in the body.
      key_lifetime = *lifetime;
    } else if (ctx.IsSet(o.flag)) {
      auto checked =
          CheckedPolicyOption(o.builder, o.integer ? std::to_string(ctx.Int64(o.flag)) : ctx.String(o.flag), "");
      if (!checked) return Fail(checked.error());
      values.*o.value = *checked;
    }
  }
  typename ParamsOf<decltype(Family::kCalls.update)>::type params;
  params.ID = *id;
  auto& body = params.Body.emplace();
  body.AuthenticationAlgorithm = values.authentication_algorithm.value_or("");
  body.EncryptionAlgorithm = values.encryption_algorithm.value_or("");
  Family::FillOwn(body, values);
  body.KeyLifetime = key_lifetime;
  // An unset --name is sent as an empty name.
  body.Name = ctx.String("name");

  const PolicyTexts& t = Family::kTexts;
  const auto progress = [&] {
    ui_.Verbose(
        plugin::TranslateText(t.updating, common::ProgressFields(context_, *config_, false, {{t.id_field, *id}})));
  };
  // Option values have already been checked at this point, so a refused value is reported before
  // the missing-flags error.
  if (Family::kProgressBeforeCheck) progress();
  // The options that name the policy and the output options do not count.
  bool any = ctx.IsSet("name");
  // The key-lifetime step's flag is "key-lifetime", so setting that option alone also counts as a
  // change.
  for (const AlgorithmOption& o : Family::kUpdateOptions) any = any || ctx.IsSet(o.flag);
  if (!any)
    return Fail(plugin::errors::InvalidUsageError(plugin::TranslateText("Please pass at least one of the flags")));
  if (!Family::kProgressBeforeCheck) progress();
  auto updated = (client_.get()->*Family::kCalls.update)(params);
  return ShowPolicy(*format == "JSON", updated, plugin::TranslateText(t.update_failed), Family::kPrint);
}

template <class Family>
Result<void> PolicyCommands<Family>::Delete(plugin::cli::InvocationContext& ctx) {
  common::DeleteParams p = common::NewDeleteParams(ctx, ui_, context_, *config_, Family::kTexts.deletes);
  p.GetIDs = [this](plugin::cli::InvocationContext& c) { return GetPolicyIDs(c, true); };
  // Each call deletes the first ID of the vector it is given through the family's remove
  // operation.
  p.DeleteFunc = [this](const std::vector<std::string>& ids) -> Result<void> {
    client::vpn_gateways::PolicyParams params;
    params.ID = ids.front();
    if (auto r = (client_.get()->*Family::kCalls.remove)(params); !r) return Fail(r.error());
    return {};
  };
  return common::DeleteResources(p);
}

template <class Family>
Result<void> PolicyCommands<Family>::ConnectionsList(plugin::cli::InvocationContext& ctx) {
  auto format = plugin::definitions::CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto id = GetPolicyID(ctx);
  if (!id) return Fail(id.error());
  const PolicyTexts& t = Family::kTexts;
  ui_.Verbose(plugin::TranslateText(t.listing_connections,
                                    common::ProgressFields(context_, *config_, true, {{t.connections_field, *id}})));
  return ListPolicyConnections(ui_, *format == "JSON", plugin::TranslateText(t.connections_failed),
                               [this, &id](const std::string& start) {
                                 client::vpn_gateways::ListPolicyConnectionsParams params;
                                 params.ID = *id;
                                 if (!start.empty()) params.Start = start;
                                 return (client_.get()->*Family::kCalls.connections)(params);
                               });
}

}  // namespace qv::commands::vpn_gateways
