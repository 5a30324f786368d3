/*
 * Prints IPsec policies in two views: a ten-column table for a list, and a key/value view for one
 * policy. Both show the same fields in the same order, with headings from VT(). Missing values go
 * through OrDash or the shared number, resource group and connection helpers. Only connections
 * differ between the two: the table uses ConnectionNamesCell and the single view uses
 * ConnectionReferencesText.
 */
#include "commands/ipsec_policies/display.hpp"

#include "commands/vpn_gateways/policies.hpp"
#include "sdk/terminal/table.hpp"
#include "sdk/terminal/ui.hpp"

namespace qv::commands::ipsec_policies {

namespace {

using common::OrDash;
using vpn_gateways::VT;

}  // namespace

void PrintIPsecPolicies(sdk::terminal::UI& ui, const IPsecPolicyList& policies) {
  const auto& t = VT();
  auto table = ui.Table({t.ID, t.Name, t.AuthAlgorithm, t.EncAlgorithm, t.KeyLifetime, t.PFS, t.ResourceGroup,
                         t.Connections, t.EncapsulationMode, t.TransformProtocol});
  for (const auto& item : policies) {
    // An empty optional becomes a default record, so it still produces a row whose cells all come
    // from empty fields. The record is copied once per row.
    const models::IpsecPolicy p = item.value_or(models::IpsecPolicy{});
    table->Add({OrDash(p.ID), OrDash(p.Name), OrDash(p.AuthenticationAlgorithm), OrDash(p.EncryptionAlgorithm),
                vpn_gateways::NumberCell(p.KeyLifetime), OrDash(p.Pfs),
                common::ResourceGroupCell(p.ResourceGroup), vpn_gateways::ConnectionNamesCell(p.Connections),
                OrDash(p.EncapsulationMode), OrDash(p.TransformProtocol)});
  }
  // Printed only once, after every row has been added.
  table->Print();
}

void PrintIPsecPolicy(sdk::terminal::UI& ui, const models::IpsecPolicy& p) {
  const auto& t = VT();
  // The connections row uses ConnectionReferencesText, not the names cell the table uses.
  common::PrintKeyValues(ui, {{t.ID, OrDash(p.ID)},
                              {t.Name, OrDash(p.Name)},
                              {t.AuthAlgorithm, OrDash(p.AuthenticationAlgorithm)},
                              {t.EncAlgorithm, OrDash(p.EncryptionAlgorithm)},
                              {t.KeyLifetime, vpn_gateways::NumberCell(p.KeyLifetime)},
                              {t.PFS, OrDash(p.Pfs)},
                              {t.ResourceGroup, common::ResourceGroupCell(p.ResourceGroup)},
                              {t.Connections, vpn_gateways::ConnectionReferencesText(p.Connections)},
                              {t.EncapsulationMode, OrDash(p.EncapsulationMode)},
                              {t.TransformProtocol, OrDash(p.TransformProtocol)}});
}

}  // namespace qv::commands::ipsec_policies
