// The read-only views of a VPC's default security group and default routing table.
#include "client/vpc/vpc.hpp"
#include "commands/common/display.hpp"
#include "commands/common/printers.hpp"
#include "commands/security_groups/display.hpp"
#include "commands/vpc/vpc.hpp"
#include "models/routing_table.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/errors/errors.hpp"
#include "sdk/terminal/ui.hpp"

namespace qv::commands::vpc {

namespace {

using common::OrDash;
using plugin::TranslateText;

// Prints the group's fields as key-value lines, then its rules below a Rules heading.
void PrintDefaultSecurityGroup(sdk::terminal::UI& ui, const models::DefaultSecurityGroup& g) {
  const auto& t = common::Titles();
  common::PrintKeyValues(ui, {{t.ID, OrDash(g.ID)},
                              {t.Name, OrDash(g.Name)},
                              {t.Created, common::DisplayCreatedAt(g.CreatedAt)},
                              {TranslateText("VPC"), common::PrintResourceReference(g.Vpc)}});
  // Absent or empty rules end the output after the fields, so no empty Rules heading is printed.
  if (!g.Rules || g.Rules->empty()) return;
  // The heading is a key with an empty value, so it lines up with the fields printed above.
  common::PrintKeyValues(ui, {{TranslateText("Rules"), ""}});
  security_groups::PrintSecurityGroupRules(ui, *g.Rules);
}

// Routes and attached subnets are each formatted into a single value by the common printers.
void PrintDefaultRoutingTable(sdk::terminal::UI& ui, const models::DefaultRoutingTable& rt) {
  const auto& t = common::Titles();
  common::PrintKeyValues(ui, {{t.ID, OrDash(rt.ID)},
                              {t.Name, OrDash(rt.Name)},
                              {t.Status, rt.LifecycleState},
                              {t.Routes, common::PrintRoutingTableRoutes(rt.Routes)},
                              {t.Subnets, common::PrintRoutingTableAttachedSubnets(rt.Subnets)},
                              {t.Created, common::DisplayCreatedAt(rt.CreatedAt)}});
}

}  // namespace

// Checks --output first, then resolves the VPC, so a bad format fails before any lookup or
// request.
Result<void> Vpcs::GetDefaultSecurityGroup(InvocationContext& ctx) {
  auto format = plugin::definitions::CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto id = GetVpcID(ctx);
  if (!id) return Fail(id.error());
  ui_.Verbose(TranslateText(
      "Getting default security group of vpc {{.VPCID}} under account {{.AccountName}} as user {{.Username}}...",
      common::ProgressFields(context_, *config_, true, {{"VPCID", *id}})));
  client::vpc::VpcParams params;
  params.ID = *id;
  auto got = client_->GetVpcDefaultSecurityGroup(params);
  if (!got) return Fail(plugin::FailGotError(got.error(), ui_));
  // A response without a payload does not fail. A default-constructed group is written or printed
  // instead.
  models::DefaultSecurityGroup group = got->Payload.value_or(models::DefaultSecurityGroup{});
  if (*format == "JSON") return common::WriteRecordJSON(group, ui_);
  PrintDefaultSecurityGroup(ui_, group);
  return {};
}

// Same flow as GetDefaultSecurityGroup, but for the VPC's default routing table.
Result<void> Vpcs::GetDefaultRoutintTable(InvocationContext& ctx) {
  auto format = plugin::definitions::CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto id = GetVpcID(ctx);
  if (!id) return Fail(id.error());
  ui_.Verbose(TranslateText(
      "Getting default routing table of vpc {{.VPCID}} under account {{.AccountName}} as user {{.Username}}...",
      common::ProgressFields(context_, *config_, true, {{"VPCID", *id}})));
  client::vpc::VpcParams params;
  params.ID = *id;
  auto got = client_->GetVpcDefaultRoutingTable(params);
  if (!got) return Fail(plugin::FailGotError(got.error(), ui_));
  // A missing payload gives a default-constructed table, which is then printed or written as JSON
  // like any other.
  models::DefaultRoutingTable table = got->Payload.value_or(models::DefaultRoutingTable{});
  if (*format == "JSON") return common::WriteRecordJSON(table, ui_);
  PrintDefaultRoutingTable(ui_, table);
  return {};
}

}  // namespace qv::commands::vpc
