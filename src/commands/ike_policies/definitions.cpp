// The `ike-policy` command tree and every definition of the family, as constant data.
// The legacy names (ike-policies, ike-policy-create, ike-policy-connections, ...) are
// the registry's flattening of this same tree.
#include "commands/ike_policies/definitions.hpp"

#include "commands/ike_policies/ike_policies.hpp"
#include "commands/vpn_gateways/policy_options.hpp"
#include "plugin/definitions/command.hpp"
#include "plugin/definitions/flag_maker.hpp"
#include "plugin/definitions/shared.hpp"
#include "plugin/i18n/i18n.hpp"

namespace qv::commands::ike_policies {

namespace {

using namespace plugin::definitions;
using plugin::TranslateText;
namespace vpn = vpn_gateways;

constexpr When kStronger = IfFeature("VPN_ENC_SHA512_DH19");
constexpr When kBaseSuites = UnlessFeature("VPN_ENC_SHA512_DH19");

QV_FLAG(IKEPolicyFlag,
        GetIDNameFlag(TranslateText("ID of the IKE policy."), TranslateText("Name of the IKE policy."), true))
QV_FLAG(IKEPoliciesFlag,
        GetIDNamesFlag(TranslateText("ID of the IKE policy."), TranslateText("Name of the IKE policy."), true))
QV_FLAG(IKENameFlag, GetNewNameFlag(TranslateText("Name of the IKE policy."), false))
QV_FLAG(IKEAuthArgFlag, vpn::GetAuthenticationAlgorithmFlag(true, !ConvertArgToFlag()))
QV_FLAG(IKEDHGroupArgFlag, vpn::GetDHGroupFlag(true, !ConvertArgToFlag()))
QV_FLAG(IKECreateKeyLifetimeFlag,
        plugin::definitions::Integer("key-lifetime", TranslateText("The key lifetime in seconds. Maximum: 86400, Minimum: 1800."), 28800))
QV_FLAG(IKENewNameFlag, Text("name", TranslateText("New name of the IKE policy"), false, true, "NEW_NAME"))
QV_FLAG(IKEAuthFlag, vpn::GetAuthenticationAlgorithmFlag(false, false))
QV_FLAG(IKEDHGroupFlag, vpn::GetDHGroupFlag(false, false))
QV_FLAG(IKEEncryptionFlag, vpn::GetEncryptionAlgorithmFlag(false, false))
QV_FLAG(IKEVersionFlag, vpn::GetIKEVersionFlag(false, false))

constexpr ArgDef kPolicy[] = {{.name = "IKE_POLICY_ID", .description = "ID of the IKE policy.", .flag = IKEPolicyFlag}};
constexpr ArgDef kPolicies[] = {
    {.name = "IKE_POLICY_ID", .description = "ID of the IKE policy.", .flag = IKEPoliciesFlag, .is_slice = true}};

// The arguments of create; the values that VPN_ENC_SHA512_DH19 adds are listed only
// while it is on, as the check accepts them.
#define QV_IKE_CREATE_ARGS(AUTH, DH)                                                                              \
  {                                                                                                               \
    {.name = "IKE_POLICY_NAME", .description = "Name of the IKE policy.", .flag = IKENameFlag},                   \
        {.name = "AUTHENTICATION_ALGORITHM",                                                                      \
         .description = "The authentication algorithm.",                                                          \
         .flag = IKEAuthArgFlag,                                                                                  \
         .enums = AUTH},                                                                                          \
        {.name = "DH_GROUP", .description = "The Diffie-Hellman group.", .flag = IKEDHGroupArgFlag, .enums = DH}, \
        {.name = "ENCRYPTION_ALGORITHM",                                                                          \
         .description = "The encryption algorithm.",                                                              \
         .flag = vpn::EncryptionAlgorithmArgFlag,                                                                 \
         .enums = vpn::kEncryptionAlgorithms},                                                                    \
    {                                                                                                             \
      .name = "IKE_VERSION", .description = "The IKE protocol version.", .flag = vpn::IKEVersionArgFlag,          \
      .enums = vpn::kIKEVersions                                                                                  \
    }                                                                                                             \
  }
constexpr ArgDef kNewPolicy[] = QV_IKE_CREATE_ARGS(vpn::kAuthenticationAlgorithms, vpn::kDHGroups);
constexpr ArgDef kNewPolicyBase[] =
    QV_IKE_CREATE_ARGS(vpn::BaseValues(vpn::kAuthenticationAlgorithms), vpn::BaseValues(vpn::kDHGroups));
#undef QV_IKE_CREATE_ARGS

constexpr FlagRef kListFlags[] = {ResourceGroupOrAllFlags, OutputFormatFlags};
constexpr FlagRef kCreateFlags[] = {IKECreateKeyLifetimeFlag, ResourceGroupFlags, OutputFormatFlags};
constexpr FlagRef kUpdateFlags[] = {IKENewNameFlag,    IKEAuthFlag,    IKEDHGroupFlag,
                                    IKEEncryptionFlag, IKEVersionFlag, vpn::UpdateKeyLifetimeFlag,
                                    OutputFormatFlags};
constexpr FlagRef kDeleteFlags[] = {OutputFormatFlags, ForceFlag};

std::vector<Example> IKECreateExamples() {
  const std::string base =
      ConvertArgToFlag() ? "corvanecloud qv ike-policy-create --name my-ike-policy --authentication-algorithm md5 "
                           "--dh-group 2 --encryption-algorithm aes128 --ike-version 2"
                         : "corvanecloud qv ike-policy-create my-ike-policy md5 2 aes128 2";
  std::vector<Example> examples;
  for (const char* rest : {"", " --key-lifetime 28000", " --resource-group-name Default",
                           " --resource-group-id fee82deba12e4c0fb69c3b09d1f12345 --output JSON"})
    examples.push_back({.Command = base + rest, .Purposes = {}});
  return examples;
}

std::vector<Example> IKEUpdateExamples() {
  const std::string base = ConvertArgToFlag()
                               ? "corvanecloud qv ike-policy-update --id fee82deba12e4c0fb69c3b09d1f12345"
                               : "corvanecloud qv ike-policy-update fee82deba12e4c0fb69c3b09d1f12345";
  std::vector<Example> examples;
  for (const char* rest : {" --name my-ike-policy", " --authentication-algorithm md5", " --dh-group 2",
                           " --encryption-algorithm aes128", " --ike-version 2", " --key-lifetime 28000 --output JSON"})
    examples.push_back({.Command = base + rest, .Purposes = {}});
  return examples;
}

constexpr CommandDef kIKEConnectionCommands[] = {
    {.name = "list",
     .description = "List all connections that use the IKE policy",
     .aliases = {"ike-connections"},
     .args = kPolicy,
     .flags = kOutputFlags,
     .action = Call<&IKE::ConnectionsList>},
};

// create comes twice, one for each state of VPN_ENC_SHA512_DH19; a run sees one.
constexpr CommandDef kIKECommands[] = {
    {.name = "list",
     .description = "List all IKE policies",
     .aliases = {"ikes"},
     .flags = kListFlags,
     .action = Call<&IKE::List>},
    {.name = "get",
     .description = "View details of an IKE policy",
     .aliases = {"ike"},
     .args = kPolicy,
     .flags = kOutputFlags,
     .action = Call<&IKE::Get>},
    {.name = "create",
     .description = "Create an IKE policy",
     .aliases = {"ikec"},
     .args = kNewPolicy,
     .flags = kCreateFlags,
     .examples_of = IKECreateExamples,
     .action = Call<&IKE::Create>,
     .when = kStronger},
    {.name = "create",
     .description = "Create an IKE policy",
     .aliases = {"ikec"},
     .args = kNewPolicyBase,
     .flags = kCreateFlags,
     .examples_of = IKECreateExamples,
     .action = Call<&IKE::Create>,
     .when = kBaseSuites},
    {.name = "update",
     .description = "Update an IKE policy",
     .aliases = {"ikeu"},
     .args = kPolicy,
     .flags = kUpdateFlags,
     .examples_of = IKEUpdateExamples,
     .action = Call<&IKE::Set>},
    {.name = "delete",
     .description = "Delete IKE policies",
     .aliases = {"iked"},
     .args = kPolicies,
     .flags = kDeleteFlags,
     .action = Call<&IKE::Delete>},
    {.name = "connection", .subcommands = kIKEConnectionCommands},
};

constexpr CommandDef kIKEPolicyTree[] = {
    {.name = "ike-policy", .category = Category::Network, .subcommands = kIKECommands}};

}  // namespace

constinit const plugin::core::Family kIKEPolicyFamily = {"ike-policy", plugin::definitions::Pack<kIKEPolicyTree>};

}  // namespace qv::commands::ike_policies
