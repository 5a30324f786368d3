// The VPN gateway family's operations through the real HTTP stack against the fake
// regional API: method, path, query and body of each, what each listed status gives,
// and the fake's gateways, connections, CIDRs and policies as a user meets them.
#include <gtest/gtest.h>

#include "client/vpn_gateways/vpn_gateways.hpp"
#include "sdk/trace/trace.hpp"
#include "unit/api_vpn/vpn_fixture.hpp"

namespace qv::client::vpn_gateways {
namespace {

using optest::kStdQuery;
using optest::Listed;
using optest::Op;
using optest::OpCase;
using optest::Payload;
using C = Client;

// g1 is in route mode with connection c1 (IKE policy ike1), g2 in policy mode with c2
// (IPsec policy ipsec1, one local and one peer CIDR).
class GatewayOps : public optest::VpnFake {
 protected:
  // Calls the base SetUp first so the fake API exists before anything is seeded. The state built
  // here is what later cases rely on: ike1 and ipsec1 are each in use by a connection, g1 has a
  // connection and so cannot be deleted, and only c2 has CIDR lists.
  void SetUp() override {
    VpnFake::SetUp();
    // The subnet and the two policies go into the general API store so the gateways and
    // connections below can refer to them by ID.
    api.Seed("/v1/subnets", {{"id", "s1"}, {"name", "subnet-one"}});
    api.Seed("/v1/ike_policies", {{"id", "ike1"}, {"name", "ike-one"}});
    api.Seed("/v1/ipsec_policies", {{"id", "ipsec1"}, {"name", "ipsec-one"}});
    // g1 names no mode, while g2 asks for policy mode; both sit on subnet s1.
    vpn.AddGateway({{"id", "g1"}, {"name", "route-gw"}, {"subnet", {{"id", "s1"}}}});
    vpn.AddGateway({{"id", "g2"}, {"name", "policy-gw"}, {"mode", "policy"}, {"subnet", {{"id", "s1"}}}});
    // Each connection names the policy it uses. This link is what makes deleting ike1 or ipsec1
    // answer 409 in the later cases.
    vpn.AddConnection(
        "g1", {{"id", "c1"}, {"peer_address", "198.51.100.7"}, {"psk", "k1"}, {"ike_policy", {{"id", "ike1"}}}});
    // Only this connection gets local and peer CIDR lists, one entry each, which the Cidrs test
    // reads and changes.
    vpn.AddConnection("g2", {{"id", "c2"},
                             {"peer_address", "198.51.100.8"},
                             {"psk", "k2"},
                             {"ipsec_policy", {{"id", "ipsec1"}}},
                             {"local_cidrs", nlohmann::json::array({"10.1.0.0/24"})},
                             {"peer_cidrs", nlohmann::json::array({"192.168.0.0/24"})}});
  }
  // Every case in a test calls the fake through this one client, made by the fixture's Make.
  Client gateways = Make<Client>();
};

// Returns a setter that fills ID on whatever parameter record it is given. It keeps the pointer,
// not a copy, so the text must outlive the call.
auto Id(const char* id) {
  return [id](auto& p) { p.ID = id; };
}
// Returns a setter for operations on one connection: it fills the gateway ID and the connection
// ID, the two variable segments of the connection path.
auto Conn(const char* gateway, const char* id) {
  return [gateway, id](auto& p) {
    p.VpnGatewayID = gateway;
    p.ID = id;
  };
}
// Builds on Conn and adds the CIDR as two separate strings, address and prefix length, which
// become the last two path segments. For example, length 16 yields a path ending in
// .../local_cidrs/<address>/16.
auto Cidr(const char* gateway, const char* id, const char* address, const char* length) {
  return [=](ConnectionCidrParams& p) {
    Conn(gateway, id)(p);
    p.PrefixAddress = address;
    p.PrefixLength = length;
  };
}

// Each OpCase names the operation, calls it through the client with the parameters its setter
// fills, and then checks the method, path, query, body sent and a summary of the result. Listed
// holds further statuses whose results are checked too. The cases run in order against one fake,
// so later cases depend on earlier ones.
TEST_F(GatewayOps, Gateways) {
  const OpCase cases[] = {
      {"ListVpnGateways", Op<ListVpnGatewaysParams>(gateways, &C::ListVpnGateways), "GET", "/v1/vpn_gateways",
       kStdQuery, "", "[g1,g2]", Listed()},
      {"ListVpnGateways page",
       Op<ListVpnGatewaysParams>(gateways, &C::ListVpnGateways,
                                 [](auto& p) {
                                   // FutureVersion false is still sent as future_version=false and
                                   // Limit 1 as limit=1, while the empty ResourceGroupID and Start
                                   // add nothing to the query. With two gateways and a limit of
                                   // one, the reply holds g1 and a next link.
                                   p.FutureVersion = false;
                                   p.Limit = 1;
                                   p.ResourceGroupID = "";
                                   p.Start = "";
                                 }),
       "GET", "/v1/vpn_gateways", "future_version=false&generation=2&limit=1&version=2021-01-19", "", "[g1] next"},
      {"ListVpnGateways of a resource group",
       Op<ListVpnGatewaysParams>(gateways, &C::ListVpnGateways, [](auto& p) { p.ResourceGroupID = "other"; }), "GET",
       "/v1/vpn_gateways", "generation=2&resource_group.id=other&version=2021-01-19", "", "[]"},
      {"GetVpnGateway",
       Op<VpnGatewayParams>(gateways, &C::GetVpnGateway,
                            [](auto& p) {
                              // FutureVersion true adds future_version=true, which sorts first
                              // among the query keys.
                              p.ID = "g1";
                              p.FutureVersion = true;
                            }),
       "GET", "/v1/vpn_gateways/g1", "future_version=true&generation=2&version=2021-01-19", "", "g1", Listed({404})},
      {"GetVpnGateway unknown", Op<VpnGatewayParams>(gateways, &C::GetVpnGateway, Id("nope")), "GET",
       "/v1/vpn_gateways/nope", kStdQuery, "", "GetVpnGatewayNotFound 404"},
      {"CreateVpnGateway",
       Op<CreateVpnGatewayParams>(gateways, &C::CreateVpnGateway,
                                  [](auto& p) {
                                    // Only the members set here are encoded. The fake gives the
                                    // new gateway the ID r1-fake, which the update and delete
                                    // cases rely on. In the next case an empty Mode set on its own
                                    // is still written as "mode":"", and the fake refuses that
                                    // body because it has no subnet.
                                    auto& b = p.Body.emplace();
                                    b.Mode = "policy";
                                    b.Name = "third";
                                    b.Subnet.emplace().ID = "s1";
                                  }),
       "POST", "/v1/vpn_gateways", kStdQuery, R"({"mode":"policy","name":"third","subnet":{"id":"s1"}})", "r1-fake",
       Listed({400})},
      {"CreateVpnGateway: an empty mode is sent, a missing subnet refused",
       Op<CreateVpnGatewayParams>(gateways, &C::CreateVpnGateway, [](auto& p) { p.Body.emplace().Mode = ""; }), "POST",
       "/v1/vpn_gateways", kStdQuery, R"({"mode":""})", "CreateVpnGatewayBadRequest 400"},
      {"UpdateVpnGateway",
       Op<UpdateVpnGatewayParams>(gateways, &C::UpdateVpnGateway,
                                  [](auto& p) {
                                    // r1-fake exists only because the create case ran first.
                                    // Having no connections, it can be deleted at the end, while
                                    // g1, which holds c1, answers 409.
                                    p.ID = "r1-fake";
                                    p.Body.emplace().Name = "renamed";
                                  }),
       "PATCH", "/v1/vpn_gateways/r1-fake", kStdQuery, R"({"name":"renamed"})", "r1-fake", Listed({400, 404})},
      {"DeleteVpnGateway with connections", Op<VpnGatewayParams>(gateways, &C::DeleteVpnGateway, Id("g1")), "DELETE",
       "/v1/vpn_gateways/g1", kStdQuery, "", "DeleteVpnGatewayConflict 409"},
      {"DeleteVpnGateway", Op<VpnGatewayParams>(gateways, &C::DeleteVpnGateway, Id("r1-fake")), "DELETE",
       "/v1/vpn_gateways/r1-fake", kStdQuery, "", "accepted", Listed({404, 409})},
  };
  optest::RunOps(cases, server);
}

// IKE and IPsec policies are created, read, renamed and deleted alike. The new IKE policy becomes
// r1-fake and the new IPsec policy r2-fake; the failed create in between takes no ID. Deleting a
// seeded policy fails with 409 because a connection uses it, and a successful policy delete is
// summed up as no content rather than accepted.
TEST_F(GatewayOps, Policies) {
  const OpCase cases[] = {
      {"ListIkePolicies", Op<ListPoliciesParams>(gateways, &C::ListIkePolicies), "GET", "/v1/ike_policies", kStdQuery,
       "", "[ike1]", Listed()},
      {"ListIkePolicies limit 0 is sent",
       Op<ListPoliciesParams>(gateways, &C::ListIkePolicies,
                              [](auto& p) {
                                // Limit 0 is written as limit=0 rather than dropped. The fake
                                // refuses it, and the reply shows as the general summary container
                                // 400, not as a named error.
                                p.Limit = 0;
                                p.Start = "";
                              }),
       "GET", "/v1/ike_policies", "generation=2&limit=0&version=2021-01-19", "", "container 400"},
      {"CreateIkePolicy",
       Op<CreateIkePolicyParams>(gateways, &C::CreateIkePolicy,
                                 [](auto& p) {
                                   // All four settings are set here. The next case sets none, its
                                   // body carries all four as null, and the fake refuses it with
                                   // 400.
                                   auto& b = p.Body.emplace();
                                   b.AuthenticationAlgorithm = "sha256";
                                   b.DhGroup = 14;
                                   b.EncryptionAlgorithm = "aes256";
                                   b.IkeVersion = 2;
                                 }),
       "POST", "/v1/ike_policies", kStdQuery,
       R"({"authentication_algorithm":"sha256","dh_group":14,"encryption_algorithm":"aes256","ike_version":2})",
       "r1-fake", Listed({400})},
      {"CreateIkePolicy without settings",
       Op<CreateIkePolicyParams>(gateways, &C::CreateIkePolicy, [](auto& p) { p.Body.emplace(); }), "POST",
       "/v1/ike_policies", kStdQuery,
       R"({"authentication_algorithm":null,"dh_group":null,"encryption_algorithm":null,"ike_version":null})",
       "CreateIkePolicyBadRequest 400"},
      {"GetIkePolicy", Op<PolicyParams>(gateways, &C::GetIkePolicy, Id("ike1")), "GET", "/v1/ike_policies/ike1",
       kStdQuery, "", "ike1", Listed({404})},
      {"UpdateIkePolicy",
       Op<UpdateIkePolicyParams>(gateways, &C::UpdateIkePolicy,
                                 [](auto& p) {
                                   // Renaming needs only the name in the patch body.
                                   p.ID = "ike1";
                                   p.Body.emplace().Name = "renamed";
                                 }),
       "PATCH", "/v1/ike_policies/ike1", kStdQuery, R"({"name":"renamed"})", "ike1", Listed({400, 404})},
      {"DeleteIkePolicy in use", Op<PolicyParams>(gateways, &C::DeleteIkePolicy, Id("ike1")), "DELETE",
       "/v1/ike_policies/ike1", kStdQuery, "", "DeleteIkePolicyConflict 409"},
      {"DeleteIkePolicy", Op<PolicyParams>(gateways, &C::DeleteIkePolicy, Id("r1-fake")), "DELETE",
       "/v1/ike_policies/r1-fake", kStdQuery, "", "no content", Listed({404, 409})},

      {"ListIpsecPolicies", Op<ListPoliciesParams>(gateways, &C::ListIpsecPolicies), "GET", "/v1/ipsec_policies",
       kStdQuery, "", "[ipsec1]", Listed()},
      {"CreateIpsecPolicy",
       Op<CreateIpsecPolicyParams>(gateways, &C::CreateIpsecPolicy,
                                   [](auto& p) {
                                     // Every member set is written: key_lifetime as a number and
                                     // resource_group as a reference carrying only its ID.
                                     auto& b = p.Body.emplace();
                                     b.AuthenticationAlgorithm = "sha1";
                                     b.EncryptionAlgorithm = "aes128";
                                     b.KeyLifetime = 1800;
                                     b.Name = "two";
                                     b.Pfs = "group_14";
                                     b.ResourceGroup.emplace().ID = "g";
                                   }),
       "POST", "/v1/ipsec_policies", kStdQuery,
       R"({"authentication_algorithm":"sha1","encryption_algorithm":"aes128","key_lifetime":1800,"name":"two",)"
       R"("pfs":"group_14","resource_group":{"id":"g"}})",
       "r2-fake", Listed({400})},
      {"CreateIpsecPolicy without pfs",
       Op<CreateIpsecPolicyParams>(gateways, &C::CreateIpsecPolicy,
                                   [](auto& p) {
                                     // Without Pfs the body still writes "pfs":null, while name,
                                     // key_lifetime and resource_group are simply left out; the
                                     // fake refuses the missing pfs with 400.
                                     auto& b = p.Body.emplace();
                                     b.AuthenticationAlgorithm = "sha1";
                                     b.EncryptionAlgorithm = "aes128";
                                   }),
       "POST", "/v1/ipsec_policies", kStdQuery,
       R"({"authentication_algorithm":"sha1","encryption_algorithm":"aes128","pfs":null})",
       "CreateIpsecPolicyBadRequest 400"},
      {"GetIpsecPolicy", Op<PolicyParams>(gateways, &C::GetIpsecPolicy, Id("ipsec1")), "GET",
       "/v1/ipsec_policies/ipsec1", kStdQuery, "", "ipsec1", Listed({404})},
      {"UpdateIpsecPolicy",
       Op<UpdateIpsecPolicyParams>(gateways, &C::UpdateIpsecPolicy,
                                   [](auto& p) {
                                     // The patch sets pfs alone, and only pfs is written.
                                     p.ID = "ipsec1";
                                     p.Body.emplace().Pfs = "disabled";
                                   }),
       "PATCH", "/v1/ipsec_policies/ipsec1", kStdQuery, R"({"pfs":"disabled"})", "ipsec1", Listed({400, 404})},
      {"DeleteIpsecPolicy in use", Op<PolicyParams>(gateways, &C::DeleteIpsecPolicy, Id("ipsec1")), "DELETE",
       "/v1/ipsec_policies/ipsec1", kStdQuery, "", "DeleteIpsecPolicyConflict 409"},
      {"DeleteIpsecPolicy", Op<PolicyParams>(gateways, &C::DeleteIpsecPolicy, Id("r2-fake")), "DELETE",
       "/v1/ipsec_policies/r2-fake", kStdQuery, "", "no content", Listed({404, 409})},
  };
  optest::RunOps(cases, server);
}

// Connections live under their gateway's path, and listing under an unknown gateway answers 404.
// The policy-side lists show which connections use a policy: ike1 has c1 and ipsec1 has c2.
TEST_F(GatewayOps, Connections) {
  // Path shared by the cases on g1's connections.
  const char* g1 = "/v1/vpn_gateways/g1/connections";
  const OpCase cases[] = {
      {"ListVpnGatewayConnections",
       Op<ListVpnGatewayConnectionsParams>(gateways, &C::ListVpnGatewayConnections,
                                           [](auto& p) { p.VpnGatewayID = "g1"; }),
       "GET", g1, kStdQuery, "", "[c1]", Listed({404})},
      {"ListVpnGatewayConnections by status",
       Op<ListVpnGatewayConnectionsParams>(gateways, &C::ListVpnGatewayConnections,
                                           [](auto& p) {
                                             // Every set query key is sent, in alphabetical order.
                                             // No connection of g1 has status up, so the list
                                             // comes back empty.
                                             p.VpnGatewayID = "g1";
                                             p.FutureVersion = true;
                                             p.Limit = 1;
                                             p.Start = "";
                                             p.Status = "up";
                                           }),
       "GET", g1, "future_version=true&generation=2&limit=1&status=up&version=2021-01-19", "", "[]"},
      {"ListVpnGatewayConnections of no gateway",
       Op<ListVpnGatewayConnectionsParams>(gateways, &C::ListVpnGatewayConnections,
                                           [](auto& p) { p.VpnGatewayID = "nope"; }),
       "GET", "/v1/vpn_gateways/nope/connections", kStdQuery, "", "ListVpnGatewayConnectionsNotFound 404"},
      {"CreateVpnGatewayConnection: false and the unset CIDR lists are sent",
       Op<CreateVpnGatewayConnectionParams>(gateways, &C::CreateVpnGatewayConnection,
                                            [](auto& p) {
                                              // AdminStateUp false is written, not dropped, and
                                              // the unset local_cidrs and peer_cidrs go out as
                                              // null. The fake accepts this on g1 and names the
                                              // connection r1-fake, which the delete case below
                                              // uses.
                                              p.VpnGatewayID = "g1";
                                              auto& b = p.Body.emplace();
                                              b.AdminStateUp = false;
                                              b.Name = "third";
                                              b.PeerAddress = "203.0.113.9";
                                              b.Psk = "pre-shared";
                                            }),
       "POST", g1, kStdQuery,
       R"({"admin_state_up":false,"local_cidrs":null,"name":"third","peer_address":"203.0.113.9",)"
       R"("peer_cidrs":null,"psk":"pre-shared"})",
       "r1-fake", Listed({400})},
      {"CreateVpnGatewayConnection in policy mode without CIDRs",
       Op<CreateVpnGatewayConnectionParams>(gateways, &C::CreateVpnGatewayConnection,
                                            [](auto& p) {
                                              // The same kind of body on policy-mode g2 is refused
                                              // with 400, since its CIDR lists arrive as null.
                                              p.VpnGatewayID = "g2";
                                              auto& b = p.Body.emplace();
                                              b.PeerAddress = "203.0.113.9";
                                              b.Psk = "pre-shared";
                                            }),
       "POST", "/v1/vpn_gateways/g2/connections", kStdQuery,
       R"({"local_cidrs":null,"peer_address":"203.0.113.9","peer_cidrs":null,"psk":"pre-shared"})",
       "CreateVpnGatewayConnectionBadRequest 400"},
      {"GetVpnGatewayConnection",
       Op<VpnGatewayConnectionParams>(gateways, &C::GetVpnGatewayConnection, Conn("g1", "c1")), "GET",
       "/v1/vpn_gateways/g1/connections/c1", kStdQuery, "", "c1", Listed({404})},
      {"UpdateVpnGatewayConnection",
       Op<UpdateVpnGatewayConnectionParams>(gateways, &C::UpdateVpnGatewayConnection,
                                            [](auto& p) {
                                              // Conn fills both path IDs before the body is set.
                                              Conn("g1", "c1")(p);
                                              p.Body.emplace().Name = "renamed";
                                            }),
       "PATCH", "/v1/vpn_gateways/g1/connections/c1", kStdQuery, R"({"name":"renamed"})", "c1", Listed({400, 404})},
      {"DeleteVpnGatewayConnection",
       Op<VpnGatewayConnectionParams>(gateways, &C::DeleteVpnGatewayConnection, Conn("g1", "r1-fake")), "DELETE",
       "/v1/vpn_gateways/g1/connections/r1-fake", kStdQuery, "", "accepted", Listed({404})},
      {"ListVpnGatewayIkePolicyConnections",
       Op<ListPolicyConnectionsParams>(gateways, &C::ListVpnGatewayIkePolicyConnections, Id("ike1")), "GET",
       "/v1/ike_policies/ike1/connections", kStdQuery, "", "[c1]", Listed({404})},
      {"ListVpnGatewayIkePolicyConnections of no policy",
       Op<ListPolicyConnectionsParams>(gateways, &C::ListVpnGatewayIkePolicyConnections, Id("nope")), "GET",
       "/v1/ike_policies/nope/connections", kStdQuery, "", "ListVpnGatewayIkePolicyConnectionsNotFound 404"},
      {"ListVpnGatewayIpsecPolicyConnections",
       Op<ListPolicyConnectionsParams>(gateways, &C::ListVpnGatewayIpsecPolicyConnections,
                                       [](auto& p) {
                                         // Limit 1 with a single using connection returns c2 and
                                         // no next link.
                                         p.ID = "ipsec1";
                                         p.Limit = 1;
                                         p.Start = "";
                                       }),
       "GET", "/v1/ipsec_policies/ipsec1/connections", "generation=2&limit=1&version=2021-01-19", "", "[c2]",
       Listed({404})},
  };
  optest::RunOps(cases, server);
}

// Local and peer CIDRs of c2 are added, checked, listed and removed in sequence, so each case
// depends on the ones before it. The check of the added local CIDR needs the add, and the second
// remove answers 404 because the first one already took the CIDR away. A check answers no content
// when the CIDR is present and 404 when it is absent.
TEST_F(GatewayOps, Cidrs) {
  // Payload cases compare the decoded reply record, shown as JSON, instead of a summary.
  const char* local = "/v1/vpn_gateways/g2/connections/c2/local_cidrs";
  const char* peer = "/v1/vpn_gateways/g2/connections/c2/peer_cidrs";
  // The peer list read after the add shows the new CIDR after the seeded one. An address holding
  // its own slash is escaped as %2F so it stays one path segment, and the fake refuses it.
  // Route-mode c1 refuses any CIDR with 400.
  const OpCase cases[] = {
      {"ListVpnGatewayConnectionLocalCidrs",
       Payload<ConnectionCidrsParams>(gateways, &C::ListVpnGatewayConnectionLocalCidrs, Conn("g2", "c2")), "GET", local,
       kStdQuery, "", R"({"local_cidrs":["10.1.0.0/24"]})", Listed({404})},
      {"AddVpnGatewayConnectionLocalCidr",
       Op<ConnectionCidrParams>(gateways, &C::AddVpnGatewayConnectionLocalCidr, Cidr("g2", "c2", "10.2.0.0", "16")),
       "PUT", "/v1/vpn_gateways/g2/connections/c2/local_cidrs/10.2.0.0/16", kStdQuery, "", "no content",
       Listed({400, 404})},
      {"GetVpnGatewayConnectionLocalCidr",
       Op<ConnectionCidrParams>(gateways, &C::GetVpnGatewayConnectionLocalCidr, Cidr("g2", "c2", "10.2.0.0", "16")),
       "GET", "/v1/vpn_gateways/g2/connections/c2/local_cidrs/10.2.0.0/16", kStdQuery, "", "no content", Listed({404})},
      {"GetVpnGatewayConnectionLocalCidr it lacks",
       Op<ConnectionCidrParams>(gateways, &C::GetVpnGatewayConnectionLocalCidr, Cidr("g2", "c2", "10.9.0.0", "16")),
       "GET", "/v1/vpn_gateways/g2/connections/c2/local_cidrs/10.9.0.0/16", kStdQuery, "",
       "GetVpnGatewayConnectionLocalCidrNotFound 404"},
      {"AddVpnGatewayConnectionLocalCidr: an address with its own slash stays one segment",
       Op<ConnectionCidrParams>(gateways, &C::AddVpnGatewayConnectionLocalCidr, Cidr("g2", "c2", "10.3.0.0/24", "24")),
       "PUT", "/v1/vpn_gateways/g2/connections/c2/local_cidrs/10.3.0.0%2F24/24", kStdQuery, "",
       "AddVpnGatewayConnectionLocalCidrBadRequest 400"},
      {"AddVpnGatewayConnectionLocalCidr in route mode",
       Op<ConnectionCidrParams>(gateways, &C::AddVpnGatewayConnectionLocalCidr, Cidr("g1", "c1", "10.2.0.0", "16")),
       "PUT", "/v1/vpn_gateways/g1/connections/c1/local_cidrs/10.2.0.0/16", kStdQuery, "",
       "AddVpnGatewayConnectionLocalCidrBadRequest 400"},
      {"RemoveVpnGatewayConnectionLocalCidr",
       Op<ConnectionCidrParams>(gateways, &C::RemoveVpnGatewayConnectionLocalCidr, Cidr("g2", "c2", "10.2.0.0", "16")),
       "DELETE", "/v1/vpn_gateways/g2/connections/c2/local_cidrs/10.2.0.0/16", kStdQuery, "", "no content",
       Listed({404})},
      {"RemoveVpnGatewayConnectionLocalCidr again",
       Op<ConnectionCidrParams>(gateways, &C::RemoveVpnGatewayConnectionLocalCidr, Cidr("g2", "c2", "10.2.0.0", "16")),
       "DELETE", "/v1/vpn_gateways/g2/connections/c2/local_cidrs/10.2.0.0/16", kStdQuery, "",
       "RemoveVpnGatewayConnectionLocalCidrNotFound 404"},
      {"ListVpnGatewayConnectionPeerCidrs",
       Payload<ConnectionCidrsParams>(gateways, &C::ListVpnGatewayConnectionPeerCidrs, Conn("g2", "c2")), "GET", peer,
       kStdQuery, "", R"({"peer_cidrs":["192.168.0.0/24"]})", Listed({404})},
      {"AddVpnGatewayConnectionPeerCidr",
       Op<ConnectionCidrParams>(gateways, &C::AddVpnGatewayConnectionPeerCidr, Cidr("g2", "c2", "172.16.0.0", "12")),
       "PUT", "/v1/vpn_gateways/g2/connections/c2/peer_cidrs/172.16.0.0/12", kStdQuery, "", "no content",
       Listed({400, 404})},
      {"ListVpnGatewayConnectionPeerCidrs after the add",
       Payload<ConnectionCidrsParams>(gateways, &C::ListVpnGatewayConnectionPeerCidrs, Conn("g2", "c2")), "GET", peer,
       kStdQuery, "", R"({"peer_cidrs":["192.168.0.0/24","172.16.0.0/12"]})"},
      {"GetVpnGatewayConnectionPeerCidr",
       Op<ConnectionCidrParams>(gateways, &C::GetVpnGatewayConnectionPeerCidr, Cidr("g2", "c2", "172.16.0.0", "12")),
       "GET", "/v1/vpn_gateways/g2/connections/c2/peer_cidrs/172.16.0.0/12", kStdQuery, "", "no content",
       Listed({404})},
      {"RemoveVpnGatewayConnectionPeerCidr",
       Op<ConnectionCidrParams>(gateways, &C::RemoveVpnGatewayConnectionPeerCidr, Cidr("g2", "c2", "172.16.0.0", "12")),
       "DELETE", "/v1/vpn_gateways/g2/connections/c2/peer_cidrs/172.16.0.0/12", kStdQuery, "", "no content",
       Listed({404})},
      {"GetVpnGatewayConnectionPeerCidr of no connection",
       Op<ConnectionCidrParams>(gateways, &C::GetVpnGatewayConnectionPeerCidr, Cidr("g2", "c9", "172.16.0.0", "12")),
       "GET", "/v1/vpn_gateways/g2/connections/c9/peer_cidrs/172.16.0.0/12", kStdQuery, "",
       "GetVpnGatewayConnectionPeerCidrNotFound 404"},
  };
  optest::RunOps(cases, server);
}

// Replies the fake does not give by itself, scripted: what the readers make of them.
TEST_F(GatewayOps, ReplyShapes) {
  // Path of c2's seeded local CIDR, split into address and length segments the way Cidr builds
  // them.
  const char* cidr = "/v1/vpn_gateways/g2/connections/c2/local_cidrs/10.1.0.0/24";
  // On the list path a 204 is not a listed reply and falls to the general summary, while an empty
  // 200 body decodes to a record whose local_cidrs is null.
  const char* cidrs = "/v1/vpn_gateways/g2/connections/c2/local_cidrs";
  // One setter reused by both cases on that CIDR.
  auto one = Cidr("g2", "c2", "10.1.0.0", "24");
  // Each ScriptCase fixes the reply the fake gives for one method and path, then runs the
  // operation and checks the summary. Success statuses differ by operation: DeleteVpnGateway takes
  // 202 alone and ignores the body, DeleteIpsecPolicy takes 202, a CIDR remove takes 202 besides
  // the 204 seen before, and a CIDR check takes 204 alone. Any other status falls to the general
  // server summary.
  const optest::ScriptCase cases[] = {
      {"202 alone: a 204 takes the general way", "DELETE", "/v1/vpn_gateways/g1", fake::Reply::Json(204, ""),
       Op<VpnGatewayParams>(gateways, &C::DeleteVpnGateway, Id("g1")), "server 204"},
      {"202 whatever the body", "DELETE", "/v1/vpn_gateways/g1", fake::Reply::Json(202, "not json"),
       Op<VpnGatewayParams>(gateways, &C::DeleteVpnGateway, Id("g1")), "accepted"},
      {"the pair on 202", "DELETE", "/v1/ipsec_policies/ipsec1", fake::Reply::Json(202, "{}"),
       Op<PolicyParams>(gateways, &C::DeleteIpsecPolicy, Id("ipsec1")), "accepted"},
      {"the pair, 200 takes the general way", "DELETE", "/v1/ike_policies/ike1", fake::Reply::Json(200, ""),
       Op<PolicyParams>(gateways, &C::DeleteIkePolicy, Id("ike1")), "server 200"},
      {"remove on 202", "DELETE", cidr, fake::Reply::Json(202, ""),
       Op<ConnectionCidrParams>(gateways, &C::RemoveVpnGatewayConnectionLocalCidr, one), "accepted"},
      {"204 alone: a 200 to a check takes the general way", "GET", cidr, fake::Reply::Json(200, ""),
       Op<ConnectionCidrParams>(gateways, &C::GetVpnGatewayConnectionLocalCidr, one), "server 200"},
      {"204 to a CIDR list is unlisted", "GET", cidrs, fake::Reply::Json(204, ""),
       Payload<ConnectionCidrsParams>(gateways, &C::ListVpnGatewayConnectionLocalCidrs, Conn("g2", "c2")),
       "server 204"},
      {"an empty CIDR list reply: the list is absent", "GET", cidrs, fake::Reply::Json(200, ""),
       Payload<ConnectionCidrsParams>(gateways, &C::ListVpnGatewayConnectionLocalCidrs, Conn("g2", "c2")),
       R"({"local_cidrs":null})"},
      {"a connection's policy keeps its id alone", "GET", "/v1/vpn_gateways/g1/connections/c1",
       fake::Reply::Json(200, R"({"ike_policy":{"id":"p","href":"https://h/p","name":"n"},"id":"c1"})"),
       Payload<VpnGatewayConnectionParams>(gateways, &C::GetVpnGatewayConnection, Conn("g1", "c1")),
       R"({"admin_state_up":false,"authentication_mode":null,"created_at":null,"dead_peer_detection":null,)"
       R"("href":null,"id":"c1","ike_policy":{"id":"p"},"local_cidrs":null,"name":null,"peer_address":null,)"
       R"("peer_cidrs":null,"psk":null,"resource_type":null,"route_mode":null,"status":null,"tunnels":null})"},
  };
  // In the last case the reply's ike_policy reference is cut down to its id. admin_state_up,
  // absent from that reply, is written as false, while the other absent members come out as null.
  optest::RunScripted(cases, server);
}

// A new gateway, its connections, and the policies they use, as later reads show them.
TEST_F(GatewayOps, ConnectionsLinkGatewaysAndPolicies) {
  // With this setting of 1, the create reply and the first read show pending and the second read
  // shows available, so the two identical reads below must stay in that order.
  api.SetPendingRequests(1);
  CreateVpnGatewayParams create;
  auto& body = create.Body.emplace();
  body.Mode = "policy";
  body.Subnet.emplace().ID = "s1";
  // A policy-mode gateway on s1, with only mode and subnet set.
  auto made = gateways.CreateVpnGateway(create);
  ASSERT_TRUE(made && made->Payload);
  EXPECT_EQ(made->Payload->Status, "pending");
  EXPECT_FALSE(made->Payload->PublicIP);  // policy mode: the members show it
  // Members must be present before it is indexed; the first member's role is active.
  ASSERT_TRUE(made->Payload->Members);
  EXPECT_EQ((*made->Payload->Members)[0]->Role, "active");
  // get is reused later for g1 once its ID is reassigned.
  VpnGatewayParams get;
  get.ID = *made->Payload->ID;
  EXPECT_EQ(gateways.GetVpnGateway(get)->Payload->Status, "pending");
  EXPECT_EQ(gateways.GetVpnGateway(get)->Payload->Status, "available");

  // Joins reference IDs with a trailing space after each, uses ? for a missing ID and treats an
  // absent list as empty, so references c1 and x give "c1 x ".
  auto connection_ids = [](const auto& refs) {
    std::string ids;
    for (const auto& r : refs.value_or(models::VPNGatewayConnectionReferences{})) ids += r->ID.value_or("?") + " ";
    return ids;
  };
  // The new connection goes on g1 and uses ipsec1, which links it to both.
  CreateVpnGatewayConnectionParams add;
  add.VpnGatewayID = "g1";
  auto& conn = add.Body.emplace();
  conn.PeerAddress = "203.0.113.9";
  conn.Psk = "k3";
  conn.IpsecPolicy.emplace().ID = "ipsec1";
  auto added = gateways.CreateVpnGatewayConnection(add);
  ASSERT_TRUE(added && added->Payload);
  EXPECT_EQ(added->Payload->Tunnels->size(), 2u);  // route mode: one per member
  // AdminStateUp was not set in the request, yet the reply shows it as true.
  EXPECT_TRUE(added->Payload->AdminStateUp);
  // Copied out so it can be matched in the lists read below.
  const std::string added_id = *added->Payload->ID;
  get.ID = "g1";
  // g1 lists c1 first and then the new connection.
  EXPECT_EQ(connection_ids(gateways.GetVpnGateway(get)->Payload->Connections), "c1 " + added_id + " ");
  PolicyParams ipsec;
  ipsec.ID = "ipsec1";
  // ipsec1 lists the new connection before c2, in the order the fake returns them.
  EXPECT_EQ(connection_ids(gateways.GetIpsecPolicy(ipsec)->Payload->Connections), added_id + " c2 ");

  // A policy is free once no connection uses it, a gateway once it has none.
  PolicyParams ike;
  ike.ID = "ike1";
  // ike1 is still held by c1, so deleting it conflicts.
  EXPECT_EQ(optest::Sum(gateways.DeleteIkePolicy(ike)), "DeleteIkePolicyConflict 409");
  // Both of g1's connections are removed. The list holds std::string because added_id is one, and
  // c_str stays valid for the single call that uses it.
  for (const std::string& id : {std::string("c1"), added_id}) {
    VpnGatewayConnectionParams del;
    Conn("g1", id.c_str())(del);
    EXPECT_EQ(optest::Sum(gateways.DeleteVpnGatewayConnection(del)), "accepted");
  }
  // With the new connection gone, ipsec1 lists c2 alone.
  EXPECT_EQ(connection_ids(gateways.GetIpsecPolicy(ipsec)->Payload->Connections), "c2 ");
  // Once c1 is gone nothing uses ike1, and it deletes with no content.
  EXPECT_EQ(optest::Sum(gateways.DeleteIkePolicy(ike)), "no content");
  get.ID = "g1";
  // g1 now has no connections, so a delete like the one that conflicted before is accepted.
  EXPECT_EQ(optest::Sum(gateways.DeleteVpnGateway(get)), "accepted");
}

// Trace printer that keeps every record, one per line, in out so the test can search what was
// traced.
class CaptureTrace : public sdk::trace::Printer {
 public:
  void Write(std::string_view record) override { out += std::string(record) + "\n"; }
  std::string out;
};

// The pre-shared key never reaches the trace, neither in the request nor in the reply.
TEST_F(GatewayOps, TraceHidesThePreSharedKey) {
  // The trace logger is a global setting, so the capture is installed only around the two calls
  // and removed before any assertion. That way a failed ASSERT cannot leave it in place for later
  // tests.
  auto capture = std::make_shared<CaptureTrace>();
  sdk::trace::SetTraceLogger(capture);
  CreateVpnGatewayConnectionParams add;
  add.VpnGatewayID = "g1";
  add.Body.emplace().PeerAddress = "203.0.113.9";
  // The key holds quotes, so its JSON form is escaped; the search for s3cr3t below still catches a
  // leaked piece of it.
  add.Body->Psk = "s3cr3t-\"psk\"";
  auto added = gateways.CreateVpnGatewayConnection(add);
  UpdateVpnGatewayConnectionParams update;
  Conn("g1", "c1")(update);
  // The update sends a second key, which is searched for separately.
  update.Body.emplace().Psk = "n3w-s3cr3t";
  auto updated = gateways.UpdateVpnGatewayConnection(update);
  sdk::trace::SetTraceLogger(nullptr);

  // Both calls must have replied before their payloads are read.
  ASSERT_TRUE(added && updated);
  EXPECT_EQ(added->Payload->Psk, "s3cr3t-\"psk\"");  // the record still carries it
  // The captured text is printed on failure to show where a key leaked.
  EXPECT_EQ(capture->out.find("s3cr3t"), std::string::npos) << capture->out;
  EXPECT_EQ(capture->out.find("n3w"), std::string::npos) << capture->out;
  // Both requests and both replies.
  size_t hidden = 0;
  // Counts each masked psk member by searching again from one past the last hit, so every
  // occurrence is counted exactly once.
  for (size_t at = capture->out.find(R"("psk":"[PRIVATE DATA HIDDEN]")"); at != std::string::npos;
       at = capture->out.find(R"("psk":"[PRIVATE DATA HIDDEN]")", at + 1))
    hidden++;
  EXPECT_EQ(hidden, 4u) << capture->out;
}

}  // namespace
}  // namespace qv::client::vpn_gateways
