// The command trees of the IKE and IPsec policy families written once: the group with
// list, get, create (once for each state of VPN_ENC_SHA512_DH19, a run sees one),
// update, delete and the connection list, over what a family's tree has of its own
// (PolicyTreeTexts). Included only by the two families' definition files.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "commands/vpn_gateways/policy_options.hpp"
#include "plugin/definitions/command.hpp"
#include "plugin/definitions/shared.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/definitions/table.hpp"
#include "plugin/i18n/i18n.hpp"

namespace qv::commands::vpn_gateways {

// An option of policy_options.hpp as a create argument's flag: required, hidden unless
// CONVERT_ARG_TO_FLAG is on; and as an update's option: neither. Each made once.
template <PolicyOptionBuilder Builder>
plugin::definitions::SyntaxFlagPtr ArgFlagOf() {
  static const plugin::definitions::SyntaxFlagPtr flag = Builder(true, !plugin::definitions::ConvertArgToFlag());
  return flag;
}
template <PolicyOptionBuilder Builder>
plugin::definitions::SyntaxFlagPtr OptionFlagOf() {
  static const plugin::definitions::SyntaxFlagPtr flag = Builder(false, false);
  return flag;
}

// A create argument after the name: its name, its description (a translation id), its
// flag, and its values with VPN_ENC_SHA512_DH19 on and off.
struct PolicyArg {
  std::string_view name;
  std::string_view description;
  plugin::definitions::FlagRef flag;
  std::span<const std::string_view> enums;
  std::span<const std::string_view> base_enums;
};
inline constexpr PolicyArg kAuthenticationArg = {.name = "AUTHENTICATION_ALGORITHM",
                                                 .description = "The authentication algorithm.",
                                                 .flag = ArgFlagOf<GetAuthenticationAlgorithmFlag>,
                                                 .enums = kAuthenticationAlgorithms,
                                                 .base_enums = BaseValues(kAuthenticationAlgorithms)};
inline constexpr PolicyArg kDHGroupArg = {.name = "DH_GROUP",
                                          .description = "The Diffie-Hellman group.",
                                          .flag = ArgFlagOf<GetDHGroupFlag>,
                                          .enums = kDHGroups,
                                          .base_enums = BaseValues(kDHGroups)};
inline constexpr PolicyArg kEncryptionArg = {.name = "ENCRYPTION_ALGORITHM",
                                             .description = "The encryption algorithm.",
                                             .flag = ArgFlagOf<GetEncryptionAlgorithmFlag>,
                                             .enums = kEncryptionAlgorithms,
                                             .base_enums = kEncryptionAlgorithms};
inline constexpr PolicyArg kIKEVersionArg = {.name = "IKE_VERSION",
                                             .description = "The IKE protocol version.",
                                             .flag = ArgFlagOf<GetIKEVersionFlag>,
                                             .enums = kIKEVersions,
                                             .base_enums = kIKEVersions};
// The IPsec policies' PFS argument, described as the Diffie-Hellman group it picks.
inline constexpr PolicyArg kPFSArg = {.name = "PFS",
                                      .description = "The Diffie-Hellman group.",
                                      .flag = ArgFlagOf<GetPFSFlag>,
                                      .enums = kPFSValues,
                                      .base_enums = BaseValues(kPFSValues)};

// What one family's tree has of its own. The texts marked so are translation ids.
struct PolicyTreeTexts {
  std::string_view group;     // "ike-policy"
  std::string_view id_arg;    // "IKE_POLICY_ID"
  std::string_view name_arg;  // "IKE_POLICY_NAME"
  const char* id_usage;       // translation ids: the policy's ID and name, its new name
  const char* name_usage;
  const char* new_name_usage;
  // The descriptions (translation ids) and the aliases of the commands.
  const char* list;
  const char* get;
  const char* create;
  const char* update;
  const char* remove;
  const char* connections;
  std::string_view list_alias, get_alias, create_alias, update_alias, delete_alias, connections_alias;
  std::span<const PolicyArg> create_args;  // after the name
  int64_t create_key_lifetime;             // the default the create's --key-lifetime shows
  std::span<const plugin::definitions::FlagRef> update_options;  // between --name and --key-lifetime
  // The examples: the create's words after its command with the inputs as flags and as
  // arguments, then what each create example adds; what each update example adds after
  // the policy's ID.
  std::string_view create_by_flags, create_by_args;
  std::span<const std::string_view> create_ends, update_ends;
};

template <const PolicyTreeTexts& T>
plugin::definitions::SyntaxFlagPtr PolicyFlag() {
  static const plugin::definitions::SyntaxFlagPtr flag = plugin::definitions::GetIDNameFlag(
      plugin::TranslateText(T.id_usage), plugin::TranslateText(T.name_usage), true);
  return flag;
}
template <const PolicyTreeTexts& T>
plugin::definitions::SyntaxFlagPtr PoliciesFlag() {
  static const plugin::definitions::SyntaxFlagPtr flag = plugin::definitions::GetIDNamesFlag(
      plugin::TranslateText(T.id_usage), plugin::TranslateText(T.name_usage), true);
  return flag;
}
template <const PolicyTreeTexts& T>
plugin::definitions::SyntaxFlagPtr PolicyNameFlag() {
  static const plugin::definitions::SyntaxFlagPtr flag =
      plugin::definitions::GetNewNameFlag(plugin::TranslateText(T.name_usage), false);
  return flag;
}
template <const PolicyTreeTexts& T>
plugin::definitions::SyntaxFlagPtr PolicyNewNameFlag() {
  static const plugin::definitions::SyntaxFlagPtr flag =
      plugin::definitions::Text("name", plugin::TranslateText(T.new_name_usage), false, true, "NEW_NAME");
  return flag;
}
template <const PolicyTreeTexts& T>
plugin::definitions::SyntaxFlagPtr CreateKeyLifetimeFlag() {
  static const plugin::definitions::SyntaxFlagPtr flag = plugin::definitions::Integer(
      "key-lifetime", plugin::TranslateText("The key lifetime in seconds. Maximum: 86400, Minimum: 1800."),
      T.create_key_lifetime);
  return flag;
}

template <const PolicyTreeTexts& T>
std::vector<plugin::definitions::Example> PolicyCreateExamples() {
  const std::string base = "corvanecloud qv " + std::string(T.group) + "-create " +
                           std::string(plugin::definitions::ConvertArgToFlag() ? T.create_by_flags : T.create_by_args);
  std::vector<plugin::definitions::Example> examples;
  for (std::string_view end : T.create_ends) examples.push_back({.Command = base + std::string(end), .Purposes = {}});
  return examples;
}
template <const PolicyTreeTexts& T>
std::vector<plugin::definitions::Example> PolicyUpdateExamples() {
  const std::string base = "corvanecloud qv " + std::string(T.group) + "-update " +
                           (plugin::definitions::ConvertArgToFlag() ? "--id " : "") +
                           "fee82deba12e4c0fb69c3b09d1f12345";
  std::vector<plugin::definitions::Example> examples;
  for (std::string_view end : T.update_ends) examples.push_back({.Command = base + std::string(end), .Purposes = {}});
  return examples;
}

// The create's arguments: the name, then the family's, each with its values under the
// feature's state (`base`: off).
template <const PolicyTreeTexts& T, bool base>
constexpr auto PolicyCreateArgs() {
  std::array<plugin::definitions::ArgDef, T.create_args.size() + 1> args{};
  args[0] = {.name = T.name_arg, .description = T.name_usage, .flag = PolicyNameFlag<T>};
  for (size_t i = 0; i < T.create_args.size(); i++) {
    const PolicyArg& a = T.create_args[i];
    args[i + 1] = {
        .name = a.name, .description = a.description, .flag = a.flag, .enums = base ? a.base_enums : a.enums};
  }
  return args;
}

// The update's options: --name, the family's, --key-lifetime, the output options.
template <const PolicyTreeTexts& T>
constexpr auto PolicyUpdateFlags() {
  std::array<plugin::definitions::FlagRef, T.update_options.size() + 3> flags{};
  flags[0] = PolicyNewNameFlag<T>;
  for (size_t i = 0; i < T.update_options.size(); i++) flags[i + 1] = T.update_options[i];
  flags[T.update_options.size() + 1] = UpdateKeyLifetimeFlag;
  flags[T.update_options.size() + 2] = plugin::definitions::OutputFormatFlags;
  return flags;
}

// The tree of one family, whose command object is `Command`.
template <const PolicyTreeTexts& T, class Command>
struct PolicyTree {
  using ArgDef = plugin::definitions::ArgDef;
  using FlagRef = plugin::definitions::FlagRef;
  using CommandDef = plugin::definitions::CommandDef;
  template <auto Method>
  static constexpr plugin::definitions::Action kCall = plugin::definitions::Call<Method>;

  static constexpr ArgDef kPolicy[] = {{.name = T.id_arg, .description = T.id_usage, .flag = PolicyFlag<T>}};
  static constexpr ArgDef kPolicies[] = {
      {.name = T.id_arg, .description = T.id_usage, .flag = PoliciesFlag<T>, .is_slice = true}};
  static constexpr auto kNewPolicy = PolicyCreateArgs<T, false>();
  static constexpr auto kNewPolicyBase = PolicyCreateArgs<T, true>();
  static constexpr FlagRef kListFlags[] = {plugin::definitions::ResourceGroupOrAllFlags,
                                           plugin::definitions::OutputFormatFlags};
  static constexpr FlagRef kCreateFlags[] = {CreateKeyLifetimeFlag<T>, plugin::definitions::ResourceGroupFlags,
                                             plugin::definitions::OutputFormatFlags};
  static constexpr auto kUpdateFlags = PolicyUpdateFlags<T>();
  static constexpr FlagRef kDeleteFlags[] = {plugin::definitions::OutputFormatFlags, plugin::definitions::ForceFlag};
  static constexpr plugin::definitions::When kStronger = plugin::definitions::IfFeature("VPN_ENC_SHA512_DH19");
  static constexpr plugin::definitions::When kBaseSuites =
      plugin::definitions::UnlessFeature("VPN_ENC_SHA512_DH19");

  static constexpr CommandDef kConnectionCommands[] = {
      {.name = "list",
       .description = T.connections,
       .aliases = {T.connections_alias},
       .args = kPolicy,
       .flags = plugin::definitions::kOutputFlags,
       .action = kCall<&Command::ConnectionsList>},
  };
  static constexpr CommandDef kCommands[] = {
      {.name = "list",
       .description = T.list,
       .aliases = {T.list_alias},
       .flags = kListFlags,
       .action = kCall<&Command::List>},
      {.name = "get",
       .description = T.get,
       .aliases = {T.get_alias},
       .args = kPolicy,
       .flags = plugin::definitions::kOutputFlags,
       .action = kCall<&Command::Get>},
      {.name = "create",
       .description = T.create,
       .aliases = {T.create_alias},
       .args = kNewPolicy,
       .flags = kCreateFlags,
       .examples_of = PolicyCreateExamples<T>,
       .action = kCall<&Command::Create>,
       .when = kStronger},
      {.name = "create",
       .description = T.create,
       .aliases = {T.create_alias},
       .args = kNewPolicyBase,
       .flags = kCreateFlags,
       .examples_of = PolicyCreateExamples<T>,
       .action = kCall<&Command::Create>,
       .when = kBaseSuites},
      {.name = "update",
       .description = T.update,
       .aliases = {T.update_alias},
       .args = kPolicy,
       .flags = kUpdateFlags,
       .examples_of = PolicyUpdateExamples<T>,
       .action = kCall<&Command::Set>},
      {.name = "delete",
       .description = T.remove,
       .aliases = {T.delete_alias},
       .args = kPolicies,
       .flags = kDeleteFlags,
       .action = kCall<&Command::Delete>},
      {.name = "connection", .subcommands = kConnectionCommands},
  };
  static constexpr CommandDef kTree[] = {
      {.name = T.group, .category = plugin::definitions::Category::Network, .subcommands = kCommands}};
};

}  // namespace qv::commands::vpn_gateways
