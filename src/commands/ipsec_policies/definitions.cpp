// The `ipsec-policy` command tree and every definition of the family, as constant data:
// the policy tree the IKE family shares, over what is the IPsec policies' own. The
// legacy names (ipsec-policies, ipsec-policy-create, ipsec-policy-connections, ...) are
// the registry's flattening of this same tree.
#include "commands/ipsec_policies/definitions.hpp"

#include "commands/ipsec_policies/ipsec_policies.hpp"
#include "commands/vpn_gateways/policy_definitions.hpp"

namespace qv::commands::ipsec_policies {

namespace {

using plugin::TextId;
namespace vpn = vpn_gateways;

// Create's positional arguments after the policy name, in this order: authentication, encryption,
// PFS. The sample create_by_args below ("md5 aes128 group_2") follows the same order.
constexpr vpn::PolicyArg kIPsecCreateArgs[] = {vpn::kAuthenticationArg, vpn::kEncryptionArg, vpn::kPFSArg};
// Update's option flags, each built by OptionFlagOf from a shared getter. Their order
// (authentication, PFS, encryption) is not create's argument order, so neither list can be rebuilt
// from the other.
constexpr plugin::definitions::FlagRef kIPsecUpdateOptions[] = {vpn::OptionFlagOf<vpn::GetAuthenticationAlgorithmFlag>,
                                                                vpn::OptionFlagOf<vpn::GetPFSFlag>,
                                                                vpn::OptionFlagOf<vpn::GetEncryptionAlgorithmFlag>};
// Example endings for create. Each entry except the empty first one starts with a blank, so it
// reads as a suffix to a command line; the empty one leaves the bare command.
constexpr std::string_view kIPsecCreateEnds[] = {"", " --key-lifetime 3600", " --resource-group-name Default",
                                                 " --resource-group-id fee82deba12e4c0fb69c3b09d1f12345 --output JSON"};
// Update's five endings. None is empty, and the first one carries --name itself.
constexpr std::string_view kIPsecUpdateEnds[] = {" --name my-ipsec-policy", " --authentication-algorithm md5",
                                                 " --pfs group_2", " --encryption-algorithm aes128",
                                                 " --key-lifetime 3600 --output JSON"};

// The IPsec texts that vpn::PolicyTree turns into the family's command tree. create_key_lifetime
// is 3600, the same value as the " --key-lifetime 3600" endings above, so the examples agree with
// the default.
constexpr vpn::PolicyTreeTexts kIPsecTree = {
    .group = "ipsec-policy",
    .id_arg = "IPSEC_POLICY_ID",
    .name_arg = "IPSEC_POLICY_NAME",
    .id_usage = TextId("ID of the IPsec policy."),
    .name_usage = TextId("Name of the IPsec policy."),
    .new_name_usage = TextId("New name of the IPsec policy"),
    .list = TextId("List all IPsec policies"),
    .get = TextId("View details of an IPsec policy"),
    .create = TextId("Create an IPsec policy"),
    .update = TextId("Update an IPsec policy"),
    .remove = TextId("Delete an IPsec policies"),
    .connections = TextId("List all connections that use the IPsec policy"),
    .list_alias = "ipsecs",
    .get_alias = "ipsec",
    .create_alias = "ipsecc",
    .update_alias = "ipsecu",
    .delete_alias = "ipsecd",
    .connections_alias = "ipsec-connections",
    .create_args = kIPsecCreateArgs,
    .create_key_lifetime = 3600,
    .update_options = kIPsecUpdateOptions,
    .create_by_flags =
        "--name my-ipsec-policy --authentication-algorithm md5 --encryption-algorithm aes128 --pfs "
        "group_2",
    .create_by_args = "my-ipsec-policy md5 aes128 group_2",
    .create_ends = kIPsecCreateEnds,
    .update_ends = kIPsecUpdateEnds};

}  // namespace

// constinit forces the whole tree to be built at compile time, so other static objects can read
// the family without depending on initialisation order. The tree comes from PolicyTree,
// instantiated with these texts and the IPsec command object.
constinit const plugin::core::Family kIPsecPolicyFamily = {"ipsec-policy", vpn::PolicyTree<kIPsecTree, IPsec>::kTree};

}  // namespace qv::commands::ipsec_policies
