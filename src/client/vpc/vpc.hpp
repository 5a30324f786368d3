// The VPC family of the regional API: VPCs, their address prefixes, routes, routing
// tables and the routes of those tables, and a VPC's default routing table and
// default security group.
//
// Every family client is written this way:
// - Params: one record per operation, <Operation>Params, derived from api::Params
//   (Generation, Version) and holding the path, query, header and body members in name
//   order. Operations that take exactly the same members share one record instead,
//   named after what they address (VpcParams: a VPC by its ID), and no other name.
// - Results: one record per operation and success, <Operation>OK or <Operation>Created,
//   with the decoded reply in Payload and any kept reply header; an operation answered
//   with 202 or 204 returns api::AcceptedOrNoContent.
// - Operations: one api::Op constant each in the .cpp, and a one-line method here that
//   runs it. The method writes the defaults of Generation and Version into the params.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "api/client/api_client.hpp"
#include "api/client/operation.hpp"
#include "models/address_prefix.hpp"
#include "models/route.hpp"
#include "models/routing_table.hpp"
#include "models/vpc.hpp"

namespace qv::client::vpc {

// ---- Params ----

// A VPC by its ID: DeleteVpc, GetVpc, GetVpcDefaultRoutingTable, GetVpcDefaultSecurityGroup.
struct VpcParams : api::Params {
  std::string ID;
};
// An address prefix, route or routing table of a VPC: the Delete and Get operations of
// VPC address prefixes, VPC routes and routing tables.
struct VpcItemParams : api::Params {
  std::string ID;
  std::string VpcID;
};
// A route of a routing table: DeleteVpcRoutingTableRoute, GetVpcRoutingTableRoute.
struct RoutingTableRouteParams : api::Params {
  std::string ID;
  std::string RoutingTableID;
  std::string VpcID;
};

struct CreateVpcParams : api::Params {
  std::optional<models::VPCPrototype> Body;
  std::optional<bool> FutureVersion;
};
struct CreateVpcAddressPrefixParams : api::Params {
  std::optional<models::AddressPrefixPrototype> Body;
  std::optional<bool> FutureVersion;
  std::string VpcID;
};
// The body member of the two VPC route operations is named after its record.
struct CreateVpcRouteParams : api::Params {
  std::optional<models::RoutePrototype> RoutePrototype;
  std::string VpcID;
};
struct CreateVpcRoutingTableParams : api::Params {
  std::optional<models::RoutingTablePrototype> Body;
  std::string VpcID;
};
struct CreateVpcRoutingTableRouteParams : api::Params {
  std::optional<models::RoutePrototype> Body;
  std::string RoutingTableID;
  std::string VpcID;
};
struct ListVpcAddressPrefixesParams : api::Params {
  std::optional<int32_t> Limit;
  std::optional<std::string> Start;
  std::string VpcID;
};
// Not paged: one reply holds all the routes, of one zone when ZoneName is given.
struct ListVpcRoutesParams : api::Params {
  std::string VpcID;
  std::optional<std::string> ZoneName;
};
struct ListVpcRoutingTableRoutesParams : api::Params {
  std::optional<int32_t> Limit;
  std::string RoutingTableID;
  std::optional<std::string> Start;
  std::string VpcID;
};
struct ListVpcRoutingTablesParams : api::Params {
  std::optional<int32_t> Limit;
  std::optional<std::string> Start;
  std::string VpcID;
};
struct ListVpcsParams : api::Params {
  std::optional<bool> ClassicAccess;
  std::optional<int32_t> Limit;
  std::optional<std::string> Start;
};
struct UpdateVpcParams : api::Params {
  std::optional<models::VPCPatch> Body;
  std::string ID;
};
struct UpdateVpcAddressPrefixParams : api::Params {
  std::optional<models::AddressPrefixPatch> Body;
  std::optional<bool> FutureVersion;
  std::string ID;
  std::string VpcID;
};
struct UpdateVpcRouteParams : api::Params {
  std::optional<models::RoutePatch> RoutePatch;
  std::string ID;
  std::string VpcID;
};
struct UpdateVpcRoutingTableParams : api::Params {
  std::optional<models::RoutingTablePatch> Body;
  std::string ID;
  std::string VpcID;
};
struct UpdateVpcRoutingTableRouteParams : api::Params {
  std::optional<models::RoutePatch> Body;
  std::string ID;
  std::string RoutingTableID;
  std::string VpcID;
};

// ---- Results ----

struct CreateVpcCreated {
  std::optional<models::VPC> Payload;
};
struct CreateVpcAddressPrefixCreated {
  std::optional<models::AddressPrefix> Payload;
};
struct CreateVpcRouteCreated {
  std::optional<models::Route> Payload;
};
struct CreateVpcRoutingTableCreated {
  std::optional<models::RoutingTable> Payload;
};
struct CreateVpcRoutingTableRouteCreated {
  std::optional<models::Route> Payload;
};
struct GetVpcOK {
  std::optional<models::VPC> Payload;
};
struct GetVpcAddressPrefixOK {
  std::optional<models::AddressPrefix> Payload;
};
struct GetVpcDefaultRoutingTableOK {
  std::optional<models::DefaultRoutingTable> Payload;
};
struct GetVpcDefaultSecurityGroupOK {
  std::optional<models::DefaultSecurityGroup> Payload;
};
struct GetVpcRouteOK {
  std::optional<models::Route> Payload;
};
struct GetVpcRoutingTableOK {
  std::optional<models::RoutingTable> Payload;
};
struct GetVpcRoutingTableRouteOK {
  std::optional<models::Route> Payload;
};
struct ListVpcAddressPrefixesOK {
  std::optional<models::AddressPrefixCollection> Payload;
};
struct ListVpcRoutesOK {
  std::optional<models::RouteCollection> Payload;
};
struct ListVpcRoutingTableRoutesOK {
  std::optional<models::RouteCollection> Payload;
};
struct ListVpcRoutingTablesOK {
  std::optional<models::RoutingTableCollection> Payload;
};
struct ListVpcsOK {
  std::optional<models::VPCCollection> Payload;
};
struct UpdateVpcOK {
  std::optional<models::VPC> Payload;
};
struct UpdateVpcAddressPrefixOK {
  std::optional<models::AddressPrefix> Payload;
};
struct UpdateVpcRouteOK {
  std::optional<models::Route> Payload;
};
struct UpdateVpcRoutingTableOK {
  std::optional<models::RoutingTable> Payload;
};
struct UpdateVpcRoutingTableRouteOK {
  std::optional<models::Route> Payload;
};

// ---- Operations ----

class Client {
 public:
  // NewClient: no HTTP client means one per request from the context's settings.
  Client(sdk::context::PluginContext& context, std::shared_ptr<sdk::http::Transport> http, std::string base_url);

  Result<CreateVpcCreated> CreateVpc(CreateVpcParams& params);
  Result<CreateVpcAddressPrefixCreated> CreateVpcAddressPrefix(CreateVpcAddressPrefixParams& params);
  Result<CreateVpcRouteCreated> CreateVpcRoute(CreateVpcRouteParams& params);
  Result<CreateVpcRoutingTableCreated> CreateVpcRoutingTable(CreateVpcRoutingTableParams& params);
  Result<CreateVpcRoutingTableRouteCreated> CreateVpcRoutingTableRoute(CreateVpcRoutingTableRouteParams& params);
  Result<api::AcceptedOrNoContent> DeleteVpc(VpcParams& params);
  Result<api::AcceptedOrNoContent> DeleteVpcAddressPrefix(VpcItemParams& params);
  Result<api::AcceptedOrNoContent> DeleteVpcRoute(VpcItemParams& params);
  Result<api::AcceptedOrNoContent> DeleteVpcRoutingTable(VpcItemParams& params);
  Result<api::AcceptedOrNoContent> DeleteVpcRoutingTableRoute(RoutingTableRouteParams& params);
  Result<GetVpcOK> GetVpc(VpcParams& params);
  Result<GetVpcAddressPrefixOK> GetVpcAddressPrefix(VpcItemParams& params);
  Result<GetVpcDefaultRoutingTableOK> GetVpcDefaultRoutingTable(VpcParams& params);
  Result<GetVpcDefaultSecurityGroupOK> GetVpcDefaultSecurityGroup(VpcParams& params);
  Result<GetVpcRouteOK> GetVpcRoute(VpcItemParams& params);
  Result<GetVpcRoutingTableOK> GetVpcRoutingTable(VpcItemParams& params);
  Result<GetVpcRoutingTableRouteOK> GetVpcRoutingTableRoute(RoutingTableRouteParams& params);
  Result<ListVpcAddressPrefixesOK> ListVpcAddressPrefixes(ListVpcAddressPrefixesParams& params);
  Result<ListVpcRoutesOK> ListVpcRoutes(ListVpcRoutesParams& params);
  Result<ListVpcRoutingTableRoutesOK> ListVpcRoutingTableRoutes(ListVpcRoutingTableRoutesParams& params);
  Result<ListVpcRoutingTablesOK> ListVpcRoutingTables(ListVpcRoutingTablesParams& params);
  Result<ListVpcsOK> ListVpcs(ListVpcsParams& params);
  Result<UpdateVpcOK> UpdateVpc(UpdateVpcParams& params);
  Result<UpdateVpcAddressPrefixOK> UpdateVpcAddressPrefix(UpdateVpcAddressPrefixParams& params);
  Result<UpdateVpcRouteOK> UpdateVpcRoute(UpdateVpcRouteParams& params);
  Result<UpdateVpcRoutingTableOK> UpdateVpcRoutingTable(UpdateVpcRoutingTableParams& params);
  Result<UpdateVpcRoutingTableRouteOK> UpdateVpcRoutingTableRoute(UpdateVpcRoutingTableRouteParams& params);

 private:
  api::APIClient client_;
};

}  // namespace qv::client::vpc
