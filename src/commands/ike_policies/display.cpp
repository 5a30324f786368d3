/*
 * Prints IKE policies using the column titles shared with the VPN policy commands (VT()).
 * PrintIKEPolicies gives one table row per entry, and PrintIKEPolicy gives the key/value view of a
 * single policy with the same fields in the same order. Numbers pass through NumberCell and text
 * through OrDash. Connections appear as names in the table but through ConnectionReferencesText in
 * the single view.
 */
#include "commands/ike_policies/display.hpp"

#include "commands/vpn_gateways/policies.hpp"
#include "sdk/terminal/table.hpp"
#include "sdk/terminal/ui.hpp"

namespace qv::commands::ike_policies {

namespace {

using common::OrDash;
using vpn_gateways::VT;

}  // namespace

void PrintIKEPolicies(sdk::terminal::UI& ui, const IKEPolicyList& policies) {
  const auto& t = VT();
  auto table = ui.Table({t.ID, t.Name, t.AuthAlgorithm, t.DHGroup, t.EncAlgorithm, t.IKEVersion, t.KeyLifetime,
                         t.ResourceGroup, t.Connections, t.NegotiationMode});
  for (const auto& item : policies) {
    // An absent list entry is printed from a default policy, so it still occupies a row.
    const models::IKEPolicy p = item.value_or(models::IKEPolicy{});
    table->Add({OrDash(p.ID), OrDash(p.Name), OrDash(p.AuthenticationAlgorithm), vpn_gateways::NumberCell(p.DhGroup),
                OrDash(p.EncryptionAlgorithm), vpn_gateways::NumberCell(p.IkeVersion),
                vpn_gateways::NumberCell(p.KeyLifetime), common::ResourceGroupCell(p.ResourceGroup),
                vpn_gateways::ConnectionNamesCell(p.Connections), OrDash(p.NegotiationMode)});
  }
  table->Print();
}

void PrintIKEPolicy(sdk::terminal::UI& ui, const models::IKEPolicy& p) {
  const auto& t = VT();
  common::PrintKeyValues(ui, {{t.ID, OrDash(p.ID)},
                              {t.Name, OrDash(p.Name)},
                              {t.AuthAlgorithm, OrDash(p.AuthenticationAlgorithm)},
                              {t.DHGroup, vpn_gateways::NumberCell(p.DhGroup)},
                              {t.EncAlgorithm, OrDash(p.EncryptionAlgorithm)},
                              {t.IKEVersion, vpn_gateways::NumberCell(p.IkeVersion)},
                              {t.KeyLifetime, vpn_gateways::NumberCell(p.KeyLifetime)},
                              {t.ResourceGroup, common::ResourceGroupCell(p.ResourceGroup)},
                              {t.Connections, vpn_gateways::ConnectionReferencesText(p.Connections)},
                              {t.NegotiationMode, OrDash(p.NegotiationMode)}});
}

}  // namespace qv::commands::ike_policies
