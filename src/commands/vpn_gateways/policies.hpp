// What the IKE and IPsec policy families share: the list flow (every page beside the
// resource-group prefetch, group names filled in, sorted by name, kept by group), the
// list of the connections that use a policy, and the cells of their tables.
#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commands/common/display.hpp"
#include "commands/common/order.hpp"
#include "commands/common/pages.hpp"
#include "commands/common/params.hpp"
#include "commands/common/resource_groups.hpp"
#include "commands/vpn_gateways/display.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "sdk/terminal/ui.hpp"
#include "support/channel.hpp"

namespace qv::sdk::config {
class ReadWriter;
}
namespace qv::client::vpn_gateways {
class Client;
}

namespace qv::commands::vpn_gateways {

// What the IKE and IPsec command objects hold alike: the UI, the plug-in context, the
// VPN client, the host configuration, and the input of one policy (positional, --id or
// -n looked up under `kind`).
class PolicyCommand {
 protected:
  PolicyCommand(sdk::terminal::UI& ui, sdk::context::PluginContext& context, int kind, std::string arg_name);
  ~PolicyCommand();

  Result<common::InputValues> GetPolicyIDs(plugin::cli::InvocationContext& ctx, bool slice);
  Result<std::string> GetPolicyID(plugin::cli::InvocationContext& ctx);

  // The list command: the policies of every page (`read`, `items`, as ListPolicies
  // takes them) in the group the options name, as JSON, `none` or `print`'s table.
  template <class Policy, class ReadPage, class Items, class Print>
  Result<void> ListCommand(plugin::cli::InvocationContext& ctx, const std::string& resources, const std::string& failed,
                           const std::string& none, ReadPage read, Items items, Print print);
  // The end of get, create and update: `failed` and the error, or the record as JSON
  // or `print`'s view.
  template <class Reply, class Print>
  Result<void> ShowPolicy(bool json, const Result<Reply>& reply, const std::string& failed, Print print) {
    if (!reply) return Fail(common::FailedTo(failed, reply.error(), ui_));
    return common::ShowRecord(ui_, json, reply->Payload, print);
  }

  sdk::terminal::UI& ui_;
  sdk::context::PluginContext& context_;
  std::unique_ptr<client::vpn_gateways::Client> client_;
  std::shared_ptr<sdk::config::ReadWriter> config_;

 private:
  int kind_;
  std::string arg_name_;
};

// The names of the connections joined by "," ("-" for one without a name); "-" when
// the record has no list at all, "" for an empty one.
std::string ConnectionNamesCell(const std::optional<models::VPNGatewayConnectionReferences>& refs);
// The number in decimal, "-" when absent.
std::string NumberCell(const std::optional<int64_t>& n);

// Every policy of every page (`read(start)` reads one, `items` takes its list member),
// read beside the resource-group prefetch; group names filled in, sorted by name and
// kept by `group_id` ("" keeps all). A failed page is the error, nothing of it kept.
template <class Policy, class ReadPage, class Items>
Result<std::vector<std::optional<Policy>>> ListPolicies(sdk::context::PluginContext& context,
                                                        const std::string& group_id, ReadPage read, Items items) {
  struct Listed {
    std::vector<std::optional<Policy>> policies;
    std::optional<Error> error;
  };
  Task<bool> prefetch = common::SpawnPrefetchAllResourceGroups(context);
  Task<Listed> fetch = Spawn([&] {
    Listed listed;
    listed.error = common::ForEachPage(read, [&](const auto& page) { common::Append(listed.policies, items(page)); });
    return listed;
  });
  Listed listed = fetch.Get();
  if (listed.error) return Fail(*listed.error);
  prefetch.Get();
  for (auto& p : listed.policies)
    if (p && p->ResourceGroup && !p->ResourceGroup->ID.value_or("").empty() && p->ResourceGroup->Name.empty())
      p->ResourceGroup->Name = common::GetResourceGroupNameByID(*p->ResourceGroup->ID, context);
  std::sort(listed.policies.begin(), listed.policies.end(),
            [](const auto& a, const auto& b) { return common::NamedBefore(a, b); });
  return common::InGroup(listed.policies, group_id);
}

template <class Policy, class ReadPage, class Items, class Print>
Result<void> PolicyCommand::ListCommand(plugin::cli::InvocationContext& ctx, const std::string& resources,
                                        const std::string& failed, const std::string& none, ReadPage read, Items items,
                                        Print print) {
  auto format = plugin::definitions::CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto group = common::BeginList(ui_, ctx, context_, *config_, resources, true);
  if (!group) return Fail(group.error());
  auto policies = ListPolicies<Policy>(context_, group->first, read, items);
  if (!policies) return Fail(common::FailedTo(failed, policies.error(), ui_));
  if (*format == "JSON") return common::WriteRecordJSON(*policies, ui_);
  if (policies->empty()) {
    ui_.Print(none);
    return {};
  }
  print(ui_, *policies);
  return {};
}

// The connections that use a policy, every page (`read(start)` reads one): their
// table, or their JSON with the keys masked. A failed page prints `failed`.
template <class ReadPage>
Result<void> ListPolicyConnections(sdk::terminal::UI& ui, bool json, const std::string& failed, ReadPage read) {
  ConnectionList all;
  auto error = common::ForEachPage(
      read, [&](const models::VPNGatewayConnectionCollection& page) { common::Append(all, page.Connections); });
  if (error) return Fail(common::FailedTo(failed, *error, ui));
  if (json) return WriteConnections(ui, all);
  PrintConnections(ui, all);
  return {};
}

}  // namespace qv::commands::vpn_gateways
