// The `ike-policy` command tree and every definition of the family, as constant data: the
// policy tree the IPsec family shares, over what is the IKE policies' own. The legacy
// names (ike-policies, ike-policy-create, ike-policy-connections, ...) are the
// registry's flattening of this same tree.
#include "commands/ike_policies/definitions.hpp"

#include "commands/ike_policies/ike_policies.hpp"
#include "commands/vpn_gateways/policy_definitions.hpp"

namespace qv::commands::ike_policies {

namespace {

using plugin::TextId;
namespace vpn = vpn_gateways;

// The order here matches create_by_args: after the name come authentication, DH group, encryption
// and IKE version, as in "my-ike-policy md5 2 aes128 2".
constexpr vpn::PolicyArg kIKECreateArgs[] = {vpn::kAuthenticationArg, vpn::kDHGroupArg, vpn::kEncryptionArg,
                                             vpn::kIKEVersionArg};
// Update takes the same four settings, but as option flags instead of positional values, because
// the policy itself is named by the argument.
constexpr plugin::definitions::FlagRef kIKEUpdateOptions[] = {
    vpn::OptionFlagOf<vpn::GetAuthenticationAlgorithmFlag>, vpn::OptionFlagOf<vpn::GetDHGroupFlag>,
    vpn::OptionFlagOf<vpn::GetEncryptionAlgorithmFlag>, vpn::OptionFlagOf<vpn::GetIKEVersionFlag>};
// Tails for the create examples. The empty first entry adds nothing, and the last one combines a
// resource group ID with JSON output.
constexpr std::string_view kIKECreateEnds[] = {"", " --key-lifetime 28000", " --resource-group-name Default",
                                               " --resource-group-id fee82deba12e4c0fb69c3b09d1f12345 --output JSON"};
// Each update tail changes one property. Only the last one also selects JSON output.
constexpr std::string_view kIKEUpdateEnds[] = {" --name my-ike-policy", " --authentication-algorithm md5",
                                               " --dh-group 2",         " --encryption-algorithm aes128",
                                               " --ike-version 2",      " --key-lifetime 28000 --output JSON"};

// These texts and values are what PolicyTree builds the shared policy tree from. Beyond the usual
// five subcommands, they also carry the connections listing and its alias.
constexpr vpn::PolicyTreeTexts kIKETree = {
    .group = "ike-policy",
    .id_arg = "IKE_POLICY_ID",
    .name_arg = "IKE_POLICY_NAME",
    .id_usage = TextId("ID of the IKE policy."),
    .name_usage = TextId("Name of the IKE policy."),
    .new_name_usage = TextId("New name of the IKE policy"),
    .list = TextId("List all IKE policies"),
    .get = TextId("View details of an IKE policy"),
    .create = TextId("Create an IKE policy"),
    .update = TextId("Update an IKE policy"),
    .remove = TextId("Delete IKE policies"),
    .connections = TextId("List all connections that use the IKE policy"),
    .list_alias = "ikes",
    .get_alias = "ike",
    .create_alias = "ikec",
    .update_alias = "ikeu",
    .delete_alias = "iked",
    .connections_alias = "ike-connections",
    .create_args = kIKECreateArgs,
    .create_key_lifetime = 28800,
    .update_options = kIKEUpdateOptions,
    .create_by_flags =
        "--name my-ike-policy --authentication-algorithm md5 --dh-group 2 --encryption-algorithm "
        "aes128 --ike-version 2",
    .create_by_args = "my-ike-policy md5 2 aes128 2",
    .create_ends = kIKECreateEnds,
    .update_ends = kIKEUpdateEnds};

}  // namespace

// The family is PolicyTree instantiated with kIKETree and the IKE command type. constinit keeps
// the family statically initialized.
constinit const plugin::core::Family kIKEPolicyFamily = {"ike-policy", vpn::PolicyTree<kIKETree, IKE>::kTree};

}  // namespace qv::commands::ike_policies
