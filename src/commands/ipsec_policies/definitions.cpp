// The `ipsec-policy` command tree and every definition of the family, as constant data.
// The legacy names (ipsec-policies, ipsec-policy-create, ipsec-policy-connections, ...)
// are the registry's flattening of this same tree.
#include "commands/ipsec_policies/definitions.hpp"

#include "commands/ipsec_policies/ipsec_policies.hpp"
#include "commands/vpn_gateways/policy_options.hpp"
#include "plugin/definitions/command.hpp"
#include "plugin/definitions/flag_maker.hpp"
#include "plugin/definitions/shared.hpp"
#include "plugin/i18n/i18n.hpp"

namespace qv::commands::ipsec_policies {

namespace {

using namespace plugin::definitions;
using plugin::TranslateText;
namespace vpn = vpn_gateways;

constexpr When kStronger = IfFeature("VPN_ENC_SHA512_DH19");
constexpr When kBaseSuites = UnlessFeature("VPN_ENC_SHA512_DH19");

QV_FLAG(IPsecPolicyFlag,
        GetIDNameFlag(TranslateText("ID of the IPsec policy."), TranslateText("Name of the IPsec policy."), true))
QV_FLAG(IPsecPoliciesFlag,
        GetIDNamesFlag(TranslateText("ID of the IPsec policy."), TranslateText("Name of the IPsec policy."), true))
QV_FLAG(IPsecNameFlag, GetNewNameFlag(TranslateText("Name of the IPsec policy."), false))
QV_FLAG(IPsecAuthArgFlag, vpn::GetAuthenticationAlgorithmFlag(true, !ConvertArgToFlag()))
QV_FLAG(IPsecPFSArgFlag, vpn::GetPFSFlag(true, !ConvertArgToFlag()))
QV_FLAG(IPsecCreateKeyLifetimeFlag,
        plugin::definitions::Integer("key-lifetime", TranslateText("The key lifetime in seconds. Maximum: 86400, Minimum: 1800."), 3600))
QV_FLAG(IPsecNewNameFlag, Text("name", TranslateText("New name of the IPsec policy"), false, true, "NEW_NAME"))
QV_FLAG(IPsecAuthFlag, vpn::GetAuthenticationAlgorithmFlag(false, false))
QV_FLAG(IPsecPFSFlag, vpn::GetPFSFlag(false, false))
QV_FLAG(IPsecEncryptionFlag, vpn::GetEncryptionAlgorithmFlag(false, false))

constexpr ArgDef kPolicy[] = {
    {.name = "IPSEC_POLICY_ID", .description = "ID of the IPsec policy.", .flag = IPsecPolicyFlag}};
constexpr ArgDef kPolicies[] = {
    {.name = "IPSEC_POLICY_ID", .description = "ID of the IPsec policy.", .flag = IPsecPoliciesFlag, .is_slice = true}};

// The arguments of create; the values that VPN_ENC_SHA512_DH19 adds are listed only
// while it is on, as the check accepts them.
#define QV_IPSEC_CREATE_ARGS(AUTH, PFS)                                                                \
  {                                                                                                    \
    {.name = "IPSEC_POLICY_NAME", .description = "Name of the IPsec policy.", .flag = IPsecNameFlag},  \
        {.name = "AUTHENTICATION_ALGORITHM",                                                           \
         .description = "The authentication algorithm.",                                               \
         .flag = IPsecAuthArgFlag,                                                                     \
         .enums = AUTH},                                                                               \
        {.name = "ENCRYPTION_ALGORITHM",                                                               \
         .description = "The encryption algorithm.",                                                   \
         .flag = vpn::EncryptionAlgorithmArgFlag,                                                      \
         .enums = vpn::kEncryptionAlgorithms},                                                         \
    {                                                                                                  \
      .name = "PFS", .description = "The Diffie-Hellman group.", .flag = IPsecPFSArgFlag, .enums = PFS \
    }                                                                                                  \
  }
constexpr ArgDef kNewPolicy[] = QV_IPSEC_CREATE_ARGS(vpn::kAuthenticationAlgorithms, vpn::kPFSValues);
constexpr ArgDef kNewPolicyBase[] =
    QV_IPSEC_CREATE_ARGS(vpn::BaseValues(vpn::kAuthenticationAlgorithms), vpn::BaseValues(vpn::kPFSValues));
#undef QV_IPSEC_CREATE_ARGS

constexpr FlagRef kListFlags[] = {ResourceGroupOrAllFlags, OutputFormatFlags};
constexpr FlagRef kCreateFlags[] = {IPsecCreateKeyLifetimeFlag, ResourceGroupFlags, OutputFormatFlags};
constexpr FlagRef kUpdateFlags[] = {IPsecNewNameFlag,           IPsecAuthFlag,    IPsecPFSFlag, IPsecEncryptionFlag,
                                    vpn::UpdateKeyLifetimeFlag, OutputFormatFlags};
constexpr FlagRef kDeleteFlags[] = {OutputFormatFlags, ForceFlag};

std::vector<Example> IPsecCreateExamples() {
  const std::string base =
      ConvertArgToFlag() ? "corvanecloud qv ipsec-policy-create --name my-ipsec-policy --authentication-algorithm md5 "
                           "--encryption-algorithm aes128 --pfs group_2"
                         : "corvanecloud qv ipsec-policy-create my-ipsec-policy md5 aes128 group_2";
  std::vector<Example> examples;
  for (const char* rest : {"", " --key-lifetime 3600", " --resource-group-name Default",
                           " --resource-group-id fee82deba12e4c0fb69c3b09d1f12345 --output JSON"})
    examples.push_back({.Command = base + rest, .Purposes = {}});
  return examples;
}

std::vector<Example> IPsecUpdateExamples() {
  const std::string base = ConvertArgToFlag()
                               ? "corvanecloud qv ipsec-policy-update --id fee82deba12e4c0fb69c3b09d1f12345"
                               : "corvanecloud qv ipsec-policy-update fee82deba12e4c0fb69c3b09d1f12345";
  std::vector<Example> examples;
  for (const char* rest : {" --name my-ipsec-policy", " --authentication-algorithm md5", " --pfs group_2",
                           " --encryption-algorithm aes128", " --key-lifetime 3600 --output JSON"})
    examples.push_back({.Command = base + rest, .Purposes = {}});
  return examples;
}

constexpr CommandDef kIPsecConnectionCommands[] = {
    {.name = "list",
     .description = "List all connections that use the IPsec policy",
     .aliases = {"ipsec-connections"},
     .args = kPolicy,
     .flags = kOutputFlags,
     .action = Call<&IPsec::ConnectionsList>},
};

// create comes twice, one for each state of VPN_ENC_SHA512_DH19; a run sees one.
constexpr CommandDef kIPsecCommands[] = {
    {.name = "list",
     .description = "List all IPsec policies",
     .aliases = {"ipsecs"},
     .flags = kListFlags,
     .action = Call<&IPsec::List>},
    {.name = "get",
     .description = "View details of an IPsec policy",
     .aliases = {"ipsec"},
     .args = kPolicy,
     .flags = kOutputFlags,
     .action = Call<&IPsec::Get>},
    {.name = "create",
     .description = "Create an IPsec policy",
     .aliases = {"ipsecc"},
     .args = kNewPolicy,
     .flags = kCreateFlags,
     .examples_of = IPsecCreateExamples,
     .action = Call<&IPsec::Create>,
     .when = kStronger},
    {.name = "create",
     .description = "Create an IPsec policy",
     .aliases = {"ipsecc"},
     .args = kNewPolicyBase,
     .flags = kCreateFlags,
     .examples_of = IPsecCreateExamples,
     .action = Call<&IPsec::Create>,
     .when = kBaseSuites},
    {.name = "update",
     .description = "Update an IPsec policy",
     .aliases = {"ipsecu"},
     .args = kPolicy,
     .flags = kUpdateFlags,
     .examples_of = IPsecUpdateExamples,
     .action = Call<&IPsec::Set>},
    {.name = "delete",
     .description = "Delete an IPsec policies",
     .aliases = {"ipsecd"},
     .args = kPolicies,
     .flags = kDeleteFlags,
     .action = Call<&IPsec::Delete>},
    {.name = "connection", .subcommands = kIPsecConnectionCommands},
};

constexpr CommandDef kIPsecPolicyTree[] = {
    {.name = "ipsec-policy", .category = Category::Network, .subcommands = kIPsecCommands}};

}  // namespace

constinit const plugin::core::Family kIPsecPolicyFamily = {"ipsec-policy", plugin::definitions::Pack<kIPsecPolicyTree>};

}  // namespace qv::commands::ipsec_policies
