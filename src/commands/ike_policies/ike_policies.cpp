// The commands on IKE policies: what is their own beside the IPsec policies' (the
// record, the client calls, the texts, the Diffie-Hellman group and the IKE version).
// None waits for a policy to change state.
#include "commands/ike_policies/ike_policies.hpp"

#include "commands/common/name_lookup.hpp"
#include "commands/ike_policies/display.hpp"
#include "commands/vpn_gateways/policy_actions.hpp"

namespace qv::commands::ike_policies {

namespace {

using client::vpn_gateways::Client;
using plugin::TextId;
namespace vpn = vpn_gateways;

}  // namespace

struct IKEFamily {
  // The policy input (getIKEPolicyIDs) is IKE_POLICY_ID, --id or -n looked up among IKE
  // policies.
  static constexpr int kKind = common::kIKEPolicy;
  static constexpr const char *kIDArg = "IKE_POLICY_ID", *kNameArg = "IKE_POLICY_NAME";
  static constexpr vpn::PolicyCalls kCalls{&Client::ListIkePolicies, &Client::GetIkePolicy,
                                           &Client::CreateIkePolicy, &Client::UpdateIkePolicy,
                                           &Client::DeleteIkePolicy, &Client::ListVpnGatewayIkePolicyConnections};
  static constexpr auto kItems = &models::IKEPolicyCollection::IkePolicies;
  static constexpr auto kPrintList = PrintIKEPolicies;
  static constexpr auto kPrint = PrintIKEPolicy;

  static constexpr vpn::PolicyTexts kTexts = {
      .resources = TextId("IKE policies"),
      .list_failed = TextId("Failed to list IKE Policies."),
      .none_found = TextId("No ike policies were found."),
      .getting = TextId("Getting IKE policy {{.IKEPolicyID}} under account {{.AccountName}} as user {{.Username}}..."),
      .get_failed = TextId("Failed to show IKE policy."),
      .creating = TextId("Creating IKE policy {{.PolicyName}} in resource group {{.ResourceGroup}} under account "
                         "{{.AccountName}} as user {{.Username}}..."),
      .create_failed = TextId("Failed to create IKE policy."),
      .updating =
          TextId("Updating IKE policy {{.IKEPolicyID}} under account {{.AccountName}} as user {{.Username}}..."),
      .update_failed = TextId("Failed to update IKE policy."),
      .listing_connections = TextId("Listing connections of IKE policy {{.IKEPolicy}} under account {{.AccountName}} "
                                    "as user {{.Username}}..."),
      .connections_failed = TextId("Failed to list IKE policy connections."),
      .id_field = "IKEPolicyID",
      .connections_field = "IKEPolicy",
      .deletes = {.confirm = "This will delete IKE policy {{.PolicyID}} and cannot be undone. Continue [y/N] ?",
                  .deleting = "Deleting IKE policy {{.PolicyID}} under account {{.AccountName}} as user "
                              "{{.Username}}...",
                  .deleted = "IKE policy {{.ID}} is deleted.",
                  .deleted_many = "IKE policies {{.IDs}} are deleted.",
                  .failed = "Failed to delete IKE policy {{.IDs}}.",
                  .id_field = "PolicyID"}};

  static constexpr vpn::AlgorithmOption kCreateOptions[] = {vpn::kAuthenticationOption, vpn::kDHGroupOption,
                                                            vpn::kEncryptionOption, vpn::kIKEVersionOption};
  // The key lifetime is checked after the algorithms.
  static constexpr vpn::AlgorithmOption kUpdateOptions[] = {vpn::kAuthenticationOption, vpn::kDHGroupOption,
                                                            vpn::kEncryptionOption, vpn::kIKEVersionOption,
                                                            vpn::kKeyLifetimeStep};
  // The update checks that something is to change before its progress line.
  static constexpr bool kProgressBeforeCheck = false;

  // Both numbers are among the listed ones, so they convert.
  static void FillOwn(models::IKEPolicyPrototype& body, const vpn::CheckedAlgorithms& v) {
    body.DhGroup = std::stoll(*v.dh_group);
    body.IkeVersion = std::stoll(*v.ike_version);
  }
  static void FillOwn(models::IKEPolicyPatch& body, const vpn::CheckedAlgorithms& v) {
    if (v.dh_group) body.DhGroup = std::stoll(*v.dh_group);
    if (v.ike_version) body.IkeVersion = std::stoll(*v.ike_version);
  }
};

}  // namespace qv::commands::ike_policies

template class qv::commands::vpn_gateways::PolicyCommands<qv::commands::ike_policies::IKEFamily>;
