// The VPC family of the regional API: VPCs, their address prefixes, routes, routing
// tables and the routes of those tables, and a VPC's default routing table and
// default security group.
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

// ---- Parameters: the body first, then the other members by name ----

// A VPC by its ID.
struct VpcParams {
  int64_t Generation = 0;
  std::string ID;
  std::string Version;
};
// An address prefix, route or routing table of a VPC.
struct VpcItemParams {
  int64_t Generation = 0;
  std::string ID;
  std::string Version;
  std::string VpcID;
};
// A route of a routing table.
struct RoutingTableRouteParams {
  int64_t Generation = 0;
  std::string ID;
  std::string RoutingTableID;
  std::string Version;
  std::string VpcID;
};

struct CreateVpcParams {
  std::optional<models::VPCPrototype> Body;
  std::optional<bool> FutureVersion;
  int64_t Generation = 0;
  std::string Version;
};
struct CreateVpcAddressPrefixParams {
  std::optional<models::AddressPrefixPrototype> Body;
  std::optional<bool> FutureVersion;
  int64_t Generation = 0;
  std::string Version;
  std::string VpcID;
};
// The body member of the two VPC route operations is named after its record.
struct CreateVpcRouteParams {
  std::optional<models::RoutePrototype> RoutePrototype;
  int64_t Generation = 0;
  std::string Version;
  std::string VpcID;
};
struct CreateVpcRoutingTableParams {
  std::optional<models::RoutingTablePrototype> Body;
  int64_t Generation = 0;
  std::string Version;
  std::string VpcID;
};
struct CreateVpcRoutingTableRouteParams {
  std::optional<models::RoutePrototype> Body;
  int64_t Generation = 0;
  std::string RoutingTableID;
  std::string Version;
  std::string VpcID;
};
using DeleteVpcParams = VpcParams;
using DeleteVpcAddressPrefixParams = VpcItemParams;
using DeleteVpcRouteParams = VpcItemParams;
using DeleteVpcRoutingTableParams = VpcItemParams;
using DeleteVpcRoutingTableRouteParams = RoutingTableRouteParams;
using GetVpcParams = VpcParams;
using GetVpcAddressPrefixParams = VpcItemParams;
using GetVpcDefaultRoutingTableParams = VpcParams;
using GetVpcDefaultSecurityGroupParams = VpcParams;
using GetVpcRouteParams = VpcItemParams;
using GetVpcRoutingTableParams = VpcItemParams;
using GetVpcRoutingTableRouteParams = RoutingTableRouteParams;
struct ListVpcAddressPrefixesParams {
  int64_t Generation = 0;
  std::optional<int32_t> Limit;
  std::optional<std::string> Start;
  std::string Version;
  std::string VpcID;
};
// Not paged: one reply holds all the routes, of one zone when ZoneName is given.
struct ListVpcRoutesParams {
  int64_t Generation = 0;
  std::string Version;
  std::string VpcID;
  std::optional<std::string> ZoneName;
};
struct ListVpcRoutingTableRoutesParams {
  int64_t Generation = 0;
  std::optional<int32_t> Limit;
  std::string RoutingTableID;
  std::optional<std::string> Start;
  std::string Version;
  std::string VpcID;
};
struct ListVpcRoutingTablesParams {
  int64_t Generation = 0;
  std::optional<int32_t> Limit;
  std::optional<std::string> Start;
  std::string Version;
  std::string VpcID;
};
struct ListVpcsParams {
  std::optional<bool> ClassicAccess;
  int64_t Generation = 0;
  std::optional<int32_t> Limit;
  std::optional<std::string> Start;
  std::string Version;
};
struct UpdateVpcParams {
  std::optional<models::VPCPatch> Body;
  int64_t Generation = 0;
  std::string ID;
  std::string Version;
};
struct UpdateVpcAddressPrefixParams {
  std::optional<models::AddressPrefixPatch> Body;
  std::optional<bool> FutureVersion;
  int64_t Generation = 0;
  std::string ID;
  std::string Version;
  std::string VpcID;
};
struct UpdateVpcRouteParams {
  std::optional<models::RoutePatch> RoutePatch;
  int64_t Generation = 0;
  std::string ID;
  std::string Version;
  std::string VpcID;
};
struct UpdateVpcRoutingTableParams {
  std::optional<models::RoutingTablePatch> Body;
  int64_t Generation = 0;
  std::string ID;
  std::string Version;
  std::string VpcID;
};
struct UpdateVpcRoutingTableRouteParams {
  std::optional<models::RoutePatch> Body;
  int64_t Generation = 0;
  std::string ID;
  std::string RoutingTableID;
  std::string Version;
  std::string VpcID;
};

// ---- Results: the decoded reply in Payload; a delete gets 202 or 204 ----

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
// 202 or 204: exactly one of the two is present.
using DeleteVpcResult = api::AcceptedOrNoContent;
using DeleteVpcAddressPrefixResult = api::AcceptedOrNoContent;
using DeleteVpcRouteResult = api::AcceptedOrNoContent;
using DeleteVpcRoutingTableResult = api::AcceptedOrNoContent;
using DeleteVpcRoutingTableRouteResult = api::AcceptedOrNoContent;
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

// What the commands hold, so that their tests can hand in a fake. The operations write
// the defaults of Generation and Version into the caller's parameters.
class VPCsClient {
 public:
  virtual ~VPCsClient() = default;
  virtual Result<CreateVpcCreated> CreateVpc(CreateVpcParams* params) = 0;
  virtual Result<CreateVpcAddressPrefixCreated> CreateVpcAddressPrefix(CreateVpcAddressPrefixParams* params) = 0;
  virtual Result<CreateVpcRouteCreated> CreateVpcRoute(CreateVpcRouteParams* params) = 0;
  virtual Result<CreateVpcRoutingTableCreated> CreateVpcRoutingTable(CreateVpcRoutingTableParams* params) = 0;
  virtual Result<CreateVpcRoutingTableRouteCreated> CreateVpcRoutingTableRoute(
      CreateVpcRoutingTableRouteParams* params) = 0;
  virtual Result<DeleteVpcResult> DeleteVpc(DeleteVpcParams* params) = 0;
  virtual Result<DeleteVpcAddressPrefixResult> DeleteVpcAddressPrefix(DeleteVpcAddressPrefixParams* params) = 0;
  virtual Result<DeleteVpcRouteResult> DeleteVpcRoute(DeleteVpcRouteParams* params) = 0;
  virtual Result<DeleteVpcRoutingTableResult> DeleteVpcRoutingTable(DeleteVpcRoutingTableParams* params) = 0;
  virtual Result<DeleteVpcRoutingTableRouteResult> DeleteVpcRoutingTableRoute(
      DeleteVpcRoutingTableRouteParams* params) = 0;
  virtual Result<GetVpcOK> GetVpc(GetVpcParams* params) = 0;
  virtual Result<GetVpcAddressPrefixOK> GetVpcAddressPrefix(GetVpcAddressPrefixParams* params) = 0;
  virtual Result<GetVpcDefaultRoutingTableOK> GetVpcDefaultRoutingTable(GetVpcDefaultRoutingTableParams* params) = 0;
  virtual Result<GetVpcDefaultSecurityGroupOK> GetVpcDefaultSecurityGroup(GetVpcDefaultSecurityGroupParams* params) = 0;
  virtual Result<GetVpcRouteOK> GetVpcRoute(GetVpcRouteParams* params) = 0;
  virtual Result<GetVpcRoutingTableOK> GetVpcRoutingTable(GetVpcRoutingTableParams* params) = 0;
  virtual Result<GetVpcRoutingTableRouteOK> GetVpcRoutingTableRoute(GetVpcRoutingTableRouteParams* params) = 0;
  virtual Result<ListVpcAddressPrefixesOK> ListVpcAddressPrefixes(ListVpcAddressPrefixesParams* params) = 0;
  virtual Result<ListVpcRoutesOK> ListVpcRoutes(ListVpcRoutesParams* params) = 0;
  virtual Result<ListVpcRoutingTableRoutesOK> ListVpcRoutingTableRoutes(ListVpcRoutingTableRoutesParams* params) = 0;
  virtual Result<ListVpcRoutingTablesOK> ListVpcRoutingTables(ListVpcRoutingTablesParams* params) = 0;
  virtual Result<ListVpcsOK> ListVpcs(ListVpcsParams* params) = 0;
  virtual Result<UpdateVpcOK> UpdateVpc(UpdateVpcParams* params) = 0;
  virtual Result<UpdateVpcAddressPrefixOK> UpdateVpcAddressPrefix(UpdateVpcAddressPrefixParams* params) = 0;
  virtual Result<UpdateVpcRouteOK> UpdateVpcRoute(UpdateVpcRouteParams* params) = 0;
  virtual Result<UpdateVpcRoutingTableOK> UpdateVpcRoutingTable(UpdateVpcRoutingTableParams* params) = 0;
  virtual Result<UpdateVpcRoutingTableRouteOK> UpdateVpcRoutingTableRoute(UpdateVpcRoutingTableRouteParams* params) = 0;
};

class Client : public VPCsClient {
 public:
  // NewClient: no HTTP client means one per request from the context's settings.
  Client(sdk::context::PluginContext& context, std::shared_ptr<sdk::http::Transport> http, std::string base_url);

  Result<CreateVpcCreated> CreateVpc(CreateVpcParams* params) override;
  Result<CreateVpcAddressPrefixCreated> CreateVpcAddressPrefix(CreateVpcAddressPrefixParams* params) override;
  Result<CreateVpcRouteCreated> CreateVpcRoute(CreateVpcRouteParams* params) override;
  Result<CreateVpcRoutingTableCreated> CreateVpcRoutingTable(CreateVpcRoutingTableParams* params) override;
  Result<CreateVpcRoutingTableRouteCreated> CreateVpcRoutingTableRoute(
      CreateVpcRoutingTableRouteParams* params) override;
  Result<DeleteVpcResult> DeleteVpc(DeleteVpcParams* params) override;
  Result<DeleteVpcAddressPrefixResult> DeleteVpcAddressPrefix(DeleteVpcAddressPrefixParams* params) override;
  Result<DeleteVpcRouteResult> DeleteVpcRoute(DeleteVpcRouteParams* params) override;
  Result<DeleteVpcRoutingTableResult> DeleteVpcRoutingTable(DeleteVpcRoutingTableParams* params) override;
  Result<DeleteVpcRoutingTableRouteResult> DeleteVpcRoutingTableRoute(
      DeleteVpcRoutingTableRouteParams* params) override;
  Result<GetVpcOK> GetVpc(GetVpcParams* params) override;
  Result<GetVpcAddressPrefixOK> GetVpcAddressPrefix(GetVpcAddressPrefixParams* params) override;
  Result<GetVpcDefaultRoutingTableOK> GetVpcDefaultRoutingTable(GetVpcDefaultRoutingTableParams* params) override;
  Result<GetVpcDefaultSecurityGroupOK> GetVpcDefaultSecurityGroup(GetVpcDefaultSecurityGroupParams* params) override;
  Result<GetVpcRouteOK> GetVpcRoute(GetVpcRouteParams* params) override;
  Result<GetVpcRoutingTableOK> GetVpcRoutingTable(GetVpcRoutingTableParams* params) override;
  Result<GetVpcRoutingTableRouteOK> GetVpcRoutingTableRoute(GetVpcRoutingTableRouteParams* params) override;
  Result<ListVpcAddressPrefixesOK> ListVpcAddressPrefixes(ListVpcAddressPrefixesParams* params) override;
  Result<ListVpcRoutesOK> ListVpcRoutes(ListVpcRoutesParams* params) override;
  Result<ListVpcRoutingTableRoutesOK> ListVpcRoutingTableRoutes(ListVpcRoutingTableRoutesParams* params) override;
  Result<ListVpcRoutingTablesOK> ListVpcRoutingTables(ListVpcRoutingTablesParams* params) override;
  Result<ListVpcsOK> ListVpcs(ListVpcsParams* params) override;
  Result<UpdateVpcOK> UpdateVpc(UpdateVpcParams* params) override;
  Result<UpdateVpcAddressPrefixOK> UpdateVpcAddressPrefix(UpdateVpcAddressPrefixParams* params) override;
  Result<UpdateVpcRouteOK> UpdateVpcRoute(UpdateVpcRouteParams* params) override;
  Result<UpdateVpcRoutingTableOK> UpdateVpcRoutingTable(UpdateVpcRoutingTableParams* params) override;
  Result<UpdateVpcRoutingTableRouteOK> UpdateVpcRoutingTableRoute(UpdateVpcRoutingTableRouteParams* params) override;

 private:
  sdk::context::PluginContext* context_;
  api::APIClient client_;
};

}  // namespace qv::client::vpc
