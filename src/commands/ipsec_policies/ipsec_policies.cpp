// The commands on IPsec policies: what is their own beside the IKE policies' (the
// record, the client calls, the texts and the perfect forward secrecy). None waits for
// a policy to change state.
#include "commands/ipsec_policies/ipsec_policies.hpp"

#include "commands/common/name_lookup.hpp"
#include "commands/ipsec_policies/display.hpp"
#include "commands/vpn_gateways/policy_actions.hpp"

namespace qv::commands::ipsec_policies {

namespace {

using client::vpn_gateways::Client;
using plugin::TextId;
namespace vpn = vpn_gateways;

}  // namespace

struct IPsecFamily {
  // The policy input (getIPsecPolicyIDs) is IPSEC_POLICY_ID, --id or -n looked up among
  // IPsec policies.
  static constexpr int kKind = common::kIPsecPolicy;
  static constexpr const char *kIDArg = "IPSEC_POLICY_ID", *kNameArg = "IPSEC_POLICY_NAME";
  static constexpr vpn::PolicyCalls kCalls{&Client::ListIpsecPolicies, &Client::GetIpsecPolicy,
                                           &Client::CreateIpsecPolicy, &Client::UpdateIpsecPolicy,
                                           &Client::DeleteIpsecPolicy, &Client::ListVpnGatewayIpsecPolicyConnections};
  static constexpr auto kItems = &models::IpsecPolicyCollection::IpsecPolicies;
  static constexpr auto kPrintList = PrintIPsecPolicies;
  static constexpr auto kPrint = PrintIPsecPolicy;

  static constexpr vpn::PolicyTexts kTexts = {
      .resources = TextId("IPsec policies"),
      .list_failed = TextId("Failed to list IPsec policies."),
      .none_found = TextId("No ipsec policies were found."),
      .getting =
          TextId("Getting IPsec policy {{.IPsecPolicyID}} under account {{.AccountName}} as user {{.Username}}..."),
      .get_failed = TextId("Failed to show IPsec policy."),
      .creating = TextId("Creating IPsec policy {{.PolicyName}} in resource group {{.ResourceGroup}} under account "
                         "{{.AccountName}} as user {{.Username}}..."),
      .create_failed = TextId("Failed to create IPsec policy."),
      .updating =
          TextId("Updating IPsec policy {{.IPsecPolicyID}} under account {{.AccountName}} as user {{.Username}}..."),
      .update_failed = TextId("Failed to update IPsec policy."),
      .listing_connections = TextId("Listing connections of IPsec policy {{.IPsecPolicy}} under account "
                                    "{{.AccountName}} as user {{.Username}}..."),
      .connections_failed = TextId("Failed to list IPsec policy connections."),
      .id_field = "IPsecPolicyID",
      .connections_field = "IPsecPolicy",
      .deletes = {.confirm = "This will delete IPsec policy {{.PolicyID}} and cannot be undone. Continue [y/N] ?",
                  .deleting = "Deleting IPsec policy {{.PolicyID}} under account {{.AccountName}} as user "
                              "{{.Username}}...",
                  .deleted = "IPsec policy {{.ID}} is deleted.",
                  .deleted_many = "IPsec policies {{.IDs}} are deleted.",
                  .failed = "Failed to delete IPsec policy {{.IDs}}.",
                  .id_field = "PolicyID"}};

  static constexpr vpn::AlgorithmOption kCreateOptions[] = {vpn::kAuthenticationOption, vpn::kEncryptionOption,
                                                            vpn::kPFSOption};
  // The key lifetime is checked between the encryption algorithm and the PFS value.
  static constexpr vpn::AlgorithmOption kUpdateOptions[] = {vpn::kAuthenticationOption, vpn::kEncryptionOption,
                                                            vpn::kKeyLifetimeStep, vpn::kPFSOption};
  // The update's progress line comes before the check that something is to change.
  static constexpr bool kProgressBeforeCheck = true;

  static void FillOwn(models::IpsecPolicyPrototype& body, const vpn::CheckedAlgorithms& v) { body.Pfs = v.pfs; }
  static void FillOwn(models::IpsecPolicyPatch& body, const vpn::CheckedAlgorithms& v) {
    body.Pfs = v.pfs.value_or("");
  }
};

}  // namespace qv::commands::ipsec_policies

template class qv::commands::vpn_gateways::PolicyCommands<qv::commands::ipsec_policies::IPsecFamily>;
