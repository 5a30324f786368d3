/*
 * Defines the VPN gateway family's operations as compile-time api::Op constants and forwards each
 * public method to api::Call on the client's one APIClient. Besides inline row lists, several
 * constants take shared arrays of In rows. This lets operations that read the same params record,
 * such as the get and delete of a gateway, a policy or a connection, fill path and query from one
 * definition. Gateways and their connections send future_version; IKE and IPsec policies do not,
 * and the two policy kinds share their params records and row arrays. The CIDR operations carry a
 * prefix address and length as two path segments and decode no payload.
 */
#include "client/vpn_gateways/vpn_gateways.hpp"

namespace qv::client::vpn_gateways {

namespace {

using api::Body;
using api::In;
using api::kAccepted;
using api::kNoContent;
using api::Listed;
using api::MakeOp;
using api::Ok;
using api::Path;
using api::Query;
using Done = api::AcceptedOrNoContent;

// ---- VPN gateways ----

constexpr In<VpnGatewayParams> kGatewayRows[] = {Query<&VpnGatewayParams::FutureVersion>("future_version"),
                                                 Path<&VpnGatewayParams::ID>("id")};

// Body plus a future_version query; only 201 decodes into Payload, and 400 is the one listed
// error.
constexpr auto kCreateVpnGateway = MakeOp<CreateVpnGatewayParams, CreateVpnGatewayCreated>(
    "CreateVpnGateway", "POST", "/vpn_gateways",
    {Body<&CreateVpnGatewayParams::Body>(), Query<&CreateVpnGatewayParams::FutureVersion>("future_version")},
    {Ok<&CreateVpnGatewayCreated::Payload>(201), Listed(400)});
// Takes its rows from kGatewayRows, shared with kGetVpnGateway, so editing that array changes
// both. Success is 202 only: kNoContent is absent here, unlike the policy deletes.
constexpr auto kDeleteVpnGateway = MakeOp<VpnGatewayParams, Done>("DeleteVpnGateway", "DELETE", "/vpn_gateways/{id}",
                                                                  kGatewayRows, {kAccepted, Listed(404), Listed(409)});
// Same kGatewayRows as the delete, so the request sends future_version as a query as well as the
// {id} path segment.
constexpr auto kGetVpnGateway = MakeOp<VpnGatewayParams, GetVpnGatewayOK>(
    "GetVpnGateway", "GET", "/vpn_gateways/{id}", kGatewayRows, {Ok<&GetVpnGatewayOK::Payload>(200), Listed(404)});
// resource_group.id is a dotted query key filled from ResourceGroupID. Only 200 is named, with no
// error status listed.
constexpr auto kListVpnGateways = MakeOp<ListVpnGatewaysParams, ListVpnGatewaysOK>(
    "ListVpnGateways", "GET", "/vpn_gateways",
    {Query<&ListVpnGatewaysParams::FutureVersion>("future_version"), Query<&ListVpnGatewaysParams::Limit>("limit"),
     Query<&ListVpnGatewaysParams::ResourceGroupID>("resource_group.id"),
     Query<&ListVpnGatewaysParams::Start>("start")},
    {Ok<&ListVpnGatewaysOK::Payload>(200)});
// Its rows are written inline because UpdateVpnGatewayParams adds Body to the members that
// kGatewayRows reads.
constexpr auto kUpdateVpnGateway = MakeOp<UpdateVpnGatewayParams, UpdateVpnGatewayOK>(
    "UpdateVpnGateway", "PATCH", "/vpn_gateways/{id}",
    {Body<&UpdateVpnGatewayParams::Body>(), Query<&UpdateVpnGatewayParams::FutureVersion>("future_version"),
     Path<&UpdateVpnGatewayParams::ID>("id")},
    {Ok<&UpdateVpnGatewayOK::Payload>(200), Listed(400), Listed(404)});

// ---- IKE and IPsec policies ----

constexpr In<PolicyParams> kPolicyRows[] = {Path<&PolicyParams::ID>("id")};
// One row array for both policy lists, since ListIkePolicies and ListIpsecPolicies read the same
// ListPoliciesParams. Likewise, kPolicyRows above serves the get and delete of both policy kinds.
constexpr In<ListPoliciesParams> kPoliciesRows[] = {Query<&ListPoliciesParams::Limit>("limit"),
                                                    Query<&ListPoliciesParams::Start>("start")};

// Body only: creating a policy sends no query row, unlike creating a gateway.
constexpr auto kCreateIkePolicy = MakeOp<CreateIkePolicyParams, CreateIkePolicyCreated>(
    "CreateIkePolicy", "POST", "/ike_policies", {Body<&CreateIkePolicyParams::Body>()},
    {Ok<&CreateIkePolicyCreated::Payload>(201), Listed(400)});
// kPolicyRows holds just the {id} path row. Both 202 and 204 succeed, and 404 and 409 are listed.
constexpr auto kDeleteIkePolicy = MakeOp<PolicyParams, Done>(
    "DeleteIkePolicy", "DELETE", "/ike_policies/{id}", kPolicyRows, {kAccepted, kNoContent, Listed(404), Listed(409)});
// Decodes a 200 reply into an IKE policy; the same PolicyParams value could address an IPsec
// policy through kGetIpsecPolicy.
constexpr auto kGetIkePolicy = MakeOp<PolicyParams, GetIkePolicyOK>(
    "GetIkePolicy", "GET", "/ike_policies/{id}", kPolicyRows, {Ok<&GetIkePolicyOK::Payload>(200), Listed(404)});
// Paging comes only from Limit and Start in kPoliciesRows. 200 is the only status named.
constexpr auto kListIkePolicies = MakeOp<ListPoliciesParams, ListIkePoliciesOK>(
    "ListIkePolicies", "GET", "/ike_policies", kPoliciesRows, {Ok<&ListIkePoliciesOK::Payload>(200)});
// PATCH rows are inline because the Body member sets this record apart from PolicyParams.
constexpr auto kUpdateIkePolicy = MakeOp<UpdateIkePolicyParams, UpdateIkePolicyOK>(
    "UpdateIkePolicy", "PATCH", "/ike_policies/{id}",
    {Body<&UpdateIkePolicyParams::Body>(), Path<&UpdateIkePolicyParams::ID>("id")},
    {Ok<&UpdateIkePolicyOK::Payload>(200), Listed(400), Listed(404)});

// Mirror of kCreateIkePolicy under /ipsec_policies; the two differ only in path, params record and
// result type.
constexpr auto kCreateIpsecPolicy = MakeOp<CreateIpsecPolicyParams, CreateIpsecPolicyCreated>(
    "CreateIpsecPolicy", "POST", "/ipsec_policies", {Body<&CreateIpsecPolicyParams::Body>()},
    {Ok<&CreateIpsecPolicyCreated::Payload>(201), Listed(400)});
// Reuses PolicyParams and kPolicyRows, so only the constant chosen decides whether an IKE or an
// IPsec policy is deleted.
constexpr auto kDeleteIpsecPolicy =
    MakeOp<PolicyParams, Done>("DeleteIpsecPolicy", "DELETE", "/ipsec_policies/{id}", kPolicyRows,
                               {kAccepted, kNoContent, Listed(404), Listed(409)});
// Same rows and statuses as kGetIkePolicy, under /ipsec_policies.
constexpr auto kGetIpsecPolicy = MakeOp<PolicyParams, GetIpsecPolicyOK>(
    "GetIpsecPolicy", "GET", "/ipsec_policies/{id}", kPolicyRows, {Ok<&GetIpsecPolicyOK::Payload>(200), Listed(404)});
// Shares kPoliciesRows with the IKE list.
constexpr auto kListIpsecPolicies = MakeOp<ListPoliciesParams, ListIpsecPoliciesOK>(
    "ListIpsecPolicies", "GET", "/ipsec_policies", kPoliciesRows, {Ok<&ListIpsecPoliciesOK::Payload>(200)});
// Same body, path row and statuses as kUpdateIkePolicy.
constexpr auto kUpdateIpsecPolicy = MakeOp<UpdateIpsecPolicyParams, UpdateIpsecPolicyOK>(
    "UpdateIpsecPolicy", "PATCH", "/ipsec_policies/{id}",
    {Body<&UpdateIpsecPolicyParams::Body>(), Path<&UpdateIpsecPolicyParams::ID>("id")},
    {Ok<&UpdateIpsecPolicyOK::Payload>(200), Listed(400), Listed(404)});

// ---- Connections ----

constexpr In<VpnGatewayConnectionParams> kConnectionRows[] = {
    Query<&VpnGatewayConnectionParams::FutureVersion>("future_version"), Path<&VpnGatewayConnectionParams::ID>("id"),
    Path<&VpnGatewayConnectionParams::VpnGatewayID>("vpn_gateway_id")};
// The connection lists of a policy take no future_version.
constexpr In<ListPolicyConnectionsParams> kPolicyConnectionsRows[] = {
    Path<&ListPolicyConnectionsParams::ID>("id"), Query<&ListPolicyConnectionsParams::Limit>("limit"),
    Query<&ListPolicyConnectionsParams::Start>("start")};

// Only the gateway ID goes in the path. The new connection's body and future_version come from the
// same record.
constexpr auto kCreateVpnGatewayConnection =
    MakeOp<CreateVpnGatewayConnectionParams, CreateVpnGatewayConnectionCreated>(
        "CreateVpnGatewayConnection", "POST", "/vpn_gateways/{vpn_gateway_id}/connections",
        {Body<&CreateVpnGatewayConnectionParams::Body>(),
         Query<&CreateVpnGatewayConnectionParams::FutureVersion>("future_version"),
         Path<&CreateVpnGatewayConnectionParams::VpnGatewayID>("vpn_gateway_id")},
        {Ok<&CreateVpnGatewayConnectionCreated::Payload>(201), Listed(400)});
// Shares kConnectionRows with the get. Success is 202 only, and only 404 is listed.
constexpr auto kDeleteVpnGatewayConnection = MakeOp<VpnGatewayConnectionParams, Done>(
    "DeleteVpnGatewayConnection", "DELETE", "/vpn_gateways/{vpn_gateway_id}/connections/{id}", kConnectionRows,
    {kAccepted, Listed(404)});
// kConnectionRows fills both {id} and {vpn_gateway_id}: ID c1 and VpnGatewayID g1 address
// /vpn_gateways/g1/connections/c1, with future_version as a query.
constexpr auto kGetVpnGatewayConnection = MakeOp<VpnGatewayConnectionParams, GetVpnGatewayConnectionOK>(
    "GetVpnGatewayConnection", "GET", "/vpn_gateways/{vpn_gateway_id}/connections/{id}", kConnectionRows,
    {Ok<&GetVpnGatewayConnectionOK::Payload>(200), Listed(404)});
// The status query filters the list. Together with paging and future_version it makes five rows,
// all written inline.
constexpr auto kListVpnGatewayConnections = MakeOp<ListVpnGatewayConnectionsParams, ListVpnGatewayConnectionsOK>(
    "ListVpnGatewayConnections", "GET", "/vpn_gateways/{vpn_gateway_id}/connections",
    {Query<&ListVpnGatewayConnectionsParams::FutureVersion>("future_version"),
     Query<&ListVpnGatewayConnectionsParams::Limit>("limit"), Query<&ListVpnGatewayConnectionsParams::Start>("start"),
     Query<&ListVpnGatewayConnectionsParams::Status>("status"),
     Path<&ListVpnGatewayConnectionsParams::VpnGatewayID>("vpn_gateway_id")},
    {Ok<&ListVpnGatewayConnectionsOK::Payload>(200), Listed(404)});
// Here {id} is the IKE policy, and the reply lists that policy's connections.
constexpr auto kListVpnGatewayIkePolicyConnections =
    MakeOp<ListPolicyConnectionsParams, ListVpnGatewayIkePolicyConnectionsOK>(
        "ListVpnGatewayIkePolicyConnections", "GET", "/ike_policies/{id}/connections", kPolicyConnectionsRows,
        {Ok<&ListVpnGatewayIkePolicyConnectionsOK::Payload>(200), Listed(404)});
// Same rows and record as the IKE list; only the path prefix and the result type differ.
constexpr auto kListVpnGatewayIpsecPolicyConnections =
    MakeOp<ListPolicyConnectionsParams, ListVpnGatewayIpsecPolicyConnectionsOK>(
        "ListVpnGatewayIpsecPolicyConnections", "GET", "/ipsec_policies/{id}/connections", kPolicyConnectionsRows,
        {Ok<&ListVpnGatewayIpsecPolicyConnectionsOK::Payload>(200), Listed(404)});
// Four rows, in member name order, read Body, FutureVersion, ID and VpnGatewayID; 400 and 404 are
// listed.
constexpr auto kUpdateVpnGatewayConnection = MakeOp<UpdateVpnGatewayConnectionParams, UpdateVpnGatewayConnectionOK>(
    "UpdateVpnGatewayConnection", "PATCH", "/vpn_gateways/{vpn_gateway_id}/connections/{id}",
    {Body<&UpdateVpnGatewayConnectionParams::Body>(),
     Query<&UpdateVpnGatewayConnectionParams::FutureVersion>("future_version"),
     Path<&UpdateVpnGatewayConnectionParams::ID>("id"),
     Path<&UpdateVpnGatewayConnectionParams::VpnGatewayID>("vpn_gateway_id")},
    {Ok<&UpdateVpnGatewayConnectionOK::Payload>(200), Listed(400), Listed(404)});

// ---- Local and peer CIDRs of a connection ----

constexpr In<ConnectionCidrsParams> kCidrsRows[] = {Path<&ConnectionCidrsParams::ID>("id"),
                                                    Path<&ConnectionCidrsParams::VpnGatewayID>("vpn_gateway_id")};
constexpr In<ConnectionCidrParams> kCidrRows[] = {Path<&ConnectionCidrParams::ID>("id"),
                                                  Path<&ConnectionCidrParams::PrefixAddress>("prefix_address"),
                                                  Path<&ConnectionCidrParams::PrefixLength>("prefix_length"),
                                                  Path<&ConnectionCidrParams::VpnGatewayID>("vpn_gateway_id")};

// PUT with no body row: the CIDR lives wholly in the path. 204 is the only success, so nothing is
// decoded.
constexpr auto kAddVpnGatewayConnectionLocalCidr = MakeOp<ConnectionCidrParams, Done>(
    "AddVpnGatewayConnectionLocalCidr", "PUT",
    "/vpn_gateways/{vpn_gateway_id}/connections/{id}/local_cidrs/{prefix_address}/{prefix_length}", kCidrRows,
    {kNoContent, Listed(400), Listed(404)});
// Same rows and statuses as the local add, under peer_cidrs.
constexpr auto kAddVpnGatewayConnectionPeerCidr = MakeOp<ConnectionCidrParams, Done>(
    "AddVpnGatewayConnectionPeerCidr", "PUT",
    "/vpn_gateways/{vpn_gateway_id}/connections/{id}/peer_cidrs/{prefix_address}/{prefix_length}", kCidrRows,
    {kNoContent, Listed(400), Listed(404)});
// A GET whose only success is 204, mapped to Done, so it decodes no payload; 404 is listed.
constexpr auto kGetVpnGatewayConnectionLocalCidr = MakeOp<ConnectionCidrParams, Done>(
    "GetVpnGatewayConnectionLocalCidr", "GET",
    "/vpn_gateways/{vpn_gateway_id}/connections/{id}/local_cidrs/{prefix_address}/{prefix_length}", kCidrRows,
    {kNoContent, Listed(404)});
// Peer counterpart of the local lookup, with the same single 204 success.
constexpr auto kGetVpnGatewayConnectionPeerCidr = MakeOp<ConnectionCidrParams, Done>(
    "GetVpnGatewayConnectionPeerCidr", "GET",
    "/vpn_gateways/{vpn_gateway_id}/connections/{id}/peer_cidrs/{prefix_address}/{prefix_length}", kCidrRows,
    {kNoContent, Listed(404)});
// Uses kCidrsRows, without the prefix segments, and decodes a 200 reply into Payload.
constexpr auto kListVpnGatewayConnectionLocalCidrs =
    MakeOp<ConnectionCidrsParams, ListVpnGatewayConnectionLocalCidrsOK>(
        "ListVpnGatewayConnectionLocalCidrs", "GET", "/vpn_gateways/{vpn_gateway_id}/connections/{id}/local_cidrs",
        kCidrsRows, {Ok<&ListVpnGatewayConnectionLocalCidrsOK::Payload>(200), Listed(404)});
// Same rows as the local list; the payload goes into ListVpnGatewayConnectionPeerCidrsOK.
constexpr auto kListVpnGatewayConnectionPeerCidrs = MakeOp<ConnectionCidrsParams, ListVpnGatewayConnectionPeerCidrsOK>(
    "ListVpnGatewayConnectionPeerCidrs", "GET", "/vpn_gateways/{vpn_gateway_id}/connections/{id}/peer_cidrs",
    kCidrsRows, {Ok<&ListVpnGatewayConnectionPeerCidrsOK::Payload>(200), Listed(404)});
// Removal accepts 202 or 204; unlike the add, no 400 is listed.
constexpr auto kRemoveVpnGatewayConnectionLocalCidr = MakeOp<ConnectionCidrParams, Done>(
    "RemoveVpnGatewayConnectionLocalCidr", "DELETE",
    "/vpn_gateways/{vpn_gateway_id}/connections/{id}/local_cidrs/{prefix_address}/{prefix_length}", kCidrRows,
    {kAccepted, kNoContent, Listed(404)});
// Peer counterpart of the local removal, with identical rows and statuses.
constexpr auto kRemoveVpnGatewayConnectionPeerCidr = MakeOp<ConnectionCidrParams, Done>(
    "RemoveVpnGatewayConnectionPeerCidr", "DELETE",
    "/vpn_gateways/{vpn_gateway_id}/connections/{id}/peer_cidrs/{prefix_address}/{prefix_length}", kCidrRows,
    {kAccepted, kNoContent, Listed(404)});

}  // namespace

// Moves the transport pointer and base URL into client_, the one member every method below uses.
Client::Client(sdk::context::PluginContext& context, std::shared_ptr<sdk::http::Transport> http, std::string base_url)
    : client_(context, std::move(http), std::move(base_url)) {}

using api::AcceptedOrNoContent;
using api::Call;

// Every method passes its constant and the caller's params, taken by non-const reference, to Call
// on client_.
Result<CreateVpnGatewayCreated> Client::CreateVpnGateway(CreateVpnGatewayParams& p) {
  return Call(client_, kCreateVpnGateway, p);
}
Result<AcceptedOrNoContent> Client::DeleteVpnGateway(VpnGatewayParams& p) {
  return Call(client_, kDeleteVpnGateway, p);
}
Result<GetVpnGatewayOK> Client::GetVpnGateway(VpnGatewayParams& p) { return Call(client_, kGetVpnGateway, p); }
Result<ListVpnGatewaysOK> Client::ListVpnGateways(ListVpnGatewaysParams& p) {
  return Call(client_, kListVpnGateways, p);
}
Result<UpdateVpnGatewayOK> Client::UpdateVpnGateway(UpdateVpnGatewayParams& p) {
  return Call(client_, kUpdateVpnGateway, p);
}

Result<CreateIkePolicyCreated> Client::CreateIkePolicy(CreateIkePolicyParams& p) {
  return Call(client_, kCreateIkePolicy, p);
}
Result<AcceptedOrNoContent> Client::DeleteIkePolicy(PolicyParams& p) { return Call(client_, kDeleteIkePolicy, p); }
Result<GetIkePolicyOK> Client::GetIkePolicy(PolicyParams& p) { return Call(client_, kGetIkePolicy, p); }
Result<ListIkePoliciesOK> Client::ListIkePolicies(ListPoliciesParams& p) { return Call(client_, kListIkePolicies, p); }
Result<UpdateIkePolicyOK> Client::UpdateIkePolicy(UpdateIkePolicyParams& p) {
  return Call(client_, kUpdateIkePolicy, p);
}

Result<CreateIpsecPolicyCreated> Client::CreateIpsecPolicy(CreateIpsecPolicyParams& p) {
  return Call(client_, kCreateIpsecPolicy, p);
}
Result<AcceptedOrNoContent> Client::DeleteIpsecPolicy(PolicyParams& p) { return Call(client_, kDeleteIpsecPolicy, p); }
Result<GetIpsecPolicyOK> Client::GetIpsecPolicy(PolicyParams& p) { return Call(client_, kGetIpsecPolicy, p); }
Result<ListIpsecPoliciesOK> Client::ListIpsecPolicies(ListPoliciesParams& p) {
  return Call(client_, kListIpsecPolicies, p);
}
Result<UpdateIpsecPolicyOK> Client::UpdateIpsecPolicy(UpdateIpsecPolicyParams& p) {
  return Call(client_, kUpdateIpsecPolicy, p);
}

Result<CreateVpnGatewayConnectionCreated> Client::CreateVpnGatewayConnection(CreateVpnGatewayConnectionParams& p) {
  return Call(client_, kCreateVpnGatewayConnection, p);
}
Result<AcceptedOrNoContent> Client::DeleteVpnGatewayConnection(VpnGatewayConnectionParams& p) {
  return Call(client_, kDeleteVpnGatewayConnection, p);
}
Result<GetVpnGatewayConnectionOK> Client::GetVpnGatewayConnection(VpnGatewayConnectionParams& p) {
  return Call(client_, kGetVpnGatewayConnection, p);
}
Result<ListVpnGatewayConnectionsOK> Client::ListVpnGatewayConnections(ListVpnGatewayConnectionsParams& p) {
  return Call(client_, kListVpnGatewayConnections, p);
}
// The IKE and IPsec policy connection lists take the same ListPolicyConnectionsParams, whose ID
// names the policy.
Result<ListVpnGatewayIkePolicyConnectionsOK> Client::ListVpnGatewayIkePolicyConnections(
    ListPolicyConnectionsParams& p) {
  return Call(client_, kListVpnGatewayIkePolicyConnections, p);
}
Result<ListVpnGatewayIpsecPolicyConnectionsOK> Client::ListVpnGatewayIpsecPolicyConnections(
    ListPolicyConnectionsParams& p) {
  return Call(client_, kListVpnGatewayIpsecPolicyConnections, p);
}
Result<UpdateVpnGatewayConnectionOK> Client::UpdateVpnGatewayConnection(UpdateVpnGatewayConnectionParams& p) {
  return Call(client_, kUpdateVpnGatewayConnection, p);
}

// Besides the two lists, the six CIDR methods return AcceptedOrNoContent, the two Get methods
// included.
Result<AcceptedOrNoContent> Client::AddVpnGatewayConnectionLocalCidr(ConnectionCidrParams& p) {
  return Call(client_, kAddVpnGatewayConnectionLocalCidr, p);
}
Result<AcceptedOrNoContent> Client::AddVpnGatewayConnectionPeerCidr(ConnectionCidrParams& p) {
  return Call(client_, kAddVpnGatewayConnectionPeerCidr, p);
}
Result<AcceptedOrNoContent> Client::GetVpnGatewayConnectionLocalCidr(ConnectionCidrParams& p) {
  return Call(client_, kGetVpnGatewayConnectionLocalCidr, p);
}
Result<AcceptedOrNoContent> Client::GetVpnGatewayConnectionPeerCidr(ConnectionCidrParams& p) {
  return Call(client_, kGetVpnGatewayConnectionPeerCidr, p);
}
Result<ListVpnGatewayConnectionLocalCidrsOK> Client::ListVpnGatewayConnectionLocalCidrs(ConnectionCidrsParams& p) {
  return Call(client_, kListVpnGatewayConnectionLocalCidrs, p);
}
Result<ListVpnGatewayConnectionPeerCidrsOK> Client::ListVpnGatewayConnectionPeerCidrs(ConnectionCidrsParams& p) {
  return Call(client_, kListVpnGatewayConnectionPeerCidrs, p);
}
Result<AcceptedOrNoContent> Client::RemoveVpnGatewayConnectionLocalCidr(ConnectionCidrParams& p) {
  return Call(client_, kRemoveVpnGatewayConnectionLocalCidr, p);
}
Result<AcceptedOrNoContent> Client::RemoveVpnGatewayConnectionPeerCidr(ConnectionCidrParams& p) {
  // The last CIDR operation, forwarding its ConnectionCidrParams with
  // kRemoveVpnGatewayConnectionPeerCidr.
  return Call(client_, kRemoveVpnGatewayConnectionPeerCidr, p);
}

}  // namespace qv::client::vpn_gateways
