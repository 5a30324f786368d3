// The VPC command family: the command object that carries every command of the `vpc`
// tree (VPCs, their address prefixes, routes, routing tables and the routes of those
// tables), and the VPC services other families use (fetch all, print the list, create
// and wait). Actions read their options, call the client and hand the records to the
// printers of display.hpp; they print nothing themselves.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commands/common/pages.hpp"
#include "commands/common/params.hpp"
#include "plugin/cli/cli.hpp"
#include "support/error.hpp"

namespace qv::sdk::terminal {
class UI;
}
namespace qv::sdk::context {
class PluginContext;
}
namespace qv::sdk::config {
class ReadWriter;
}
namespace qv::client::vpc {
class Client;
struct VpcItemParams;
}  // namespace qv::client::vpc
namespace qv::api {
struct AcceptedOrNoContent;
}
namespace qv::client::subnets {
class Client;
}
namespace qv::models {
struct VPC;
struct RoutingTable;
struct Route;
}  // namespace qv::models

namespace qv::commands::vpc {

struct VPCAttachedResources;
using plugin::cli::InvocationContext;
using VPCList = std::vector<std::optional<models::VPC>>;
// Records shown where they are: pointers into the lists that hold them.
using VPCRefs = std::vector<const std::optional<models::VPC>*>;

// The one message of the VPC fetch task. With Error set, List holds the pages read
// before the failure and is not to be used.
struct VpcsResult {
  VPCList List;
  std::optional<qv::Error> Error;
};

// The same, with the VPCs kept in the pages they arrived in.
using VpcPages = common::ListedPages<models::VPC>;

struct RoutingTablesResult {
  std::vector<std::optional<models::RoutingTable>> List;
  std::optional<qv::Error> Error;
};
struct RoutingTableRoutesResult {
  std::vector<std::optional<models::Route>> List;
  std::string RoutingTableID;
  std::optional<qv::Error> Error;
};

class Vpcs {
 public:
  Vpcs(sdk::terminal::UI& ui, sdk::context::PluginContext& context);
  ~Vpcs();

  // VPCs (vpcs.cpp)
  Result<void> List(InvocationContext& ctx);
  Result<void> Get(InvocationContext& ctx);
  Result<void> Create(InvocationContext& ctx);
  Result<void> Set(InvocationContext& ctx);
  Result<void> Delete(InvocationContext& ctx);

  // Address prefixes (address_prefixes.cpp)
  Result<void> ListAddressPrefixes(InvocationContext& ctx);
  Result<void> GetAddressPrefix(InvocationContext& ctx);
  Result<void> CreateAddressPrefix(InvocationContext& ctx);
  Result<void> SetAddressPrefix(InvocationContext& ctx);
  Result<void> DeleteAddressPrefix(InvocationContext& ctx);

  // Routes of a VPC (routes.cpp)
  Result<void> ListRoutes(InvocationContext& ctx);
  Result<void> GetRoute(InvocationContext& ctx);
  Result<void> CreateRoute(InvocationContext& ctx);
  Result<void> SetRoute(InvocationContext& ctx);
  Result<void> DeleteRoute(InvocationContext& ctx);

  // Routing tables of a VPC (routing_tables.cpp)
  Result<void> ListRoutingTables(InvocationContext& ctx);
  Result<void> GetRoutingTable(InvocationContext& ctx);
  Result<void> CreateRoutingTable(InvocationContext& ctx);
  Result<void> SetRoutingTable(InvocationContext& ctx);
  Result<void> DeleteRoutingTable(InvocationContext& ctx);

  // Routes of a routing table (routing_table_routes.cpp)
  Result<void> ListRoutingTableRoutes(InvocationContext& ctx);
  Result<void> GetRoutingTableRoute(InvocationContext& ctx);
  Result<void> CreateRoutingTableRoute(InvocationContext& ctx);
  Result<void> SetRoutingTableRoute(InvocationContext& ctx);
  Result<void> DeleteRoutingTableRoute(InvocationContext& ctx);

  // Every routing table of a VPC, and every route of one, over all pages.
  RoutingTablesResult FetchAllRoutingTables(const std::string& vpc_id);
  RoutingTableRoutesResult FetchAllRTRoutes(const std::string& vpc_id, const std::string& table_id);

  // Default security group and routing table (defaults.cpp)
  Result<void> GetDefaultSecurityGroup(InvocationContext& ctx);
  Result<void> GetDefaultRoutintTable(InvocationContext& ctx);

  // Every VPC over all pages, filtered by --classic-access when the invocation has it;
  // `arrived`, when given, sees each VPC as its page comes in (on the fetching task).
  VpcsResult FetchAll(const InvocationContext& ctx,
                      const std::function<void(const std::optional<models::VPC>&)>& arrived = {});
  VpcPages FetchPages(const InvocationContext& ctx, const std::function<void(const std::optional<models::VPC>&)>& arrived);
  // Sorts `vpcs` in place by name and prints them as JSON or as a table (numbered
  // from 1 for choosing: the caller's list is in the numbered order afterwards).
  void PrintVPCList(const InvocationContext& ctx, VPCList& vpcs, bool numbered);
  // The same for records shown where they are, in the order given.
  void PrintVPCRefs(const InvocationContext& ctx, const VPCRefs& vpcs, bool numbered);
  // Creates a VPC of that name and waits (30 rounds at most) until it is available or
  // failed; the creation reply when it never is. Failures are reported, then returned.
  Result<models::VPC> CreateSimpleVPC(const InvocationContext& ctx, const std::string& name);

  // The wait between two reads of CreateSimpleVPC (tests make it instant).
  std::function<void()> Sleep;

 private:
  // common::ResolveInputs on this command's context and UI (inputs.cpp).
  Result<common::InputValues> Resolve(InvocationContext& ctx, std::vector<common::ArgFlagParam> inputs);
  // The DeleteFunc of a part of a VPC (address prefix, route, routing table), given
  // [VPC ID, its ID].
  using ItemDelete = Result<api::AcceptedOrNoContent> (client::vpc::Client::*)(client::vpc::VpcItemParams&);
  std::function<Result<void>(const std::vector<std::string>&)> DeleteVpcItem(ItemDelete op);
  Result<void> CollectAttached(const std::string& vpc_id, VPCAttachedResources& view);
  // getVpcID: the one VPC of the invocation (ID flag `id`, name flag `n`).
  Result<std::string> GetVpcID(InvocationContext& ctx);

  sdk::terminal::UI& ui_;
  sdk::context::PluginContext& context_;
  std::unique_ptr<client::vpc::Client> client_;
  std::unique_ptr<client::subnets::Client> subnets_;
  std::shared_ptr<sdk::config::ReadWriter> config_;
};

}  // namespace qv::commands::vpc
