// The VPN gateway and VPN server records by the record conventions: a reply decoded and
// written back for each holding (required as null, plain values always written, empty
// and absent values left out), the references held by value, the composite page links,
// and the bodies a caller fills.
#include <gtest/gtest.h>

#include "models/ike_policy.hpp"
#include "models/ipsec_policy.hpp"
#include "models/vpn_gateway.hpp"
#include "models/vpn_gateway_connection.hpp"
#include "models/vpn_server.hpp"
#include "models/vpn_server_client.hpp"
#include "models/vpn_server_route.hpp"
#include "unit/shared/record_trips.hpp"

namespace qv::models {
namespace {

using testing::RoundTrip;
using testing::RunTrips;
using testing::TripCase;

// Each case names the behaviour, gives the RoundTrip instantiation for one record type, the reply
// text to decode, and the text expected once it is written back, or an expected line starting with
// "error:" that carries the decode message and the JSON path of the bad value. Every expected text
// lists keys alphabetically, so output order never depends on input order.
TEST(VpnGatewayRecords, RoundTrip) {
  const TripCase cases[] = {
      {"empty gateway: members written as null, mode left out", RoundTrip<VPNGateway>, "{}",
       R"({"connections":null,"created_at":null,"crn":null,"href":null,"id":null,"members":null,"name":null,)"
       R"("public_ip":null,"resource_group":null,"resource_type":null,"status":null,"subnet":null})"},
      {"empty mode left out; members without private address, with a null public one", RoundTrip<VPNGateway>,
       R"({"mode":"","members":[{"role":"active"},{"private_ip":{"address":"10.0.0.4"},"public_ip":{}}],
           "connections":[{"id":"c1"},{"id":"c2","deleted":{"more_info":"not a url"}}],"public_ip":{"address":"x"}})",
       R"({"connections":[{"deleted":{"more_info":null},"href":null,"id":"c1","name":null,)"
       R"("resource_type":null},{"deleted":{"more_info":"not a url"},"href":null,"id":"c2","name":null,)"
       R"("resource_type":null}],"created_at":null,"crn":null,"href":null,"id":null,)"
       R"("members":[{"public_ip":null,"role":"active","status":null},{"private_ip":{"address":"10.0.0.4"},)"
       R"("public_ip":{"address":null},"role":null,"status":null}],"name":null,"public_ip":{"address":"x"},)"
       R"("resource_group":null,"resource_type":null,"status":null,"subnet":null})"},
      {"empty gateway page: limit and total 0", RoundTrip<VPNGatewayCollection>, "{}",
       R"({"first":null,"limit":0,"total_count":0,"vpn_gateways":null})"},
      {"gateway page with next", RoundTrip<VPNGatewayCollection>,
       R"({"first":{"href":"https://h/v1/vpn_gateways?limit=1"},"limit":1,
           "next":{"href":"https://h/v1/vpn_gateways?start=s&limit=1"},"total_count":2,"vpn_gateways":[null]})",
       R"({"first":{"href":"https://h/v1/vpn_gateways?limit=1"},"limit":1,)"
       R"("next":{"href":"https://h/v1/vpn_gateways?start=s\u0026limit=1"},"total_count":2,)"
       R"("vpn_gateways":[null]})"},
      {"a page limit beyond 32 bits fails", RoundTrip<VPNGatewayCollection>, R"({"limit":2147483648})",
       R"(error: json: cannot decode number 2147483648 into a value of type int32 at "limit")"},
      {"a gateway mode that is no text fails", RoundTrip<VPNGateway>, R"({"mode":1})",
       R"(error: json: cannot decode number 1 into a value of type string at "mode")"},
      {"empty IKE policy: no resource group", RoundTrip<IKEPolicy>, "{}",
       R"({"authentication_algorithm":null,"connections":null,"dh_group":null,"encryption_algorithm":null,)"
       R"("href":null,"id":null,"ike_version":null,"key_lifetime":null,"name":null,"negotiation_mode":null,)"
       R"("resource_type":null})"},
      {"IKE page of first and no policies", RoundTrip<IKEPolicyCollection>,
       R"({"first":{"href":"https://h/v1/ike_policies"},"ike_policies":[]})",
       R"({"first":{"href":"https://h/v1/ike_policies"},"ike_policies":[],"limit":0,"total_count":0})"},
      {"IKE policy with a group and an empty connection list", RoundTrip<IKEPolicy>,
       R"({"connections":[],"dh_group":14,"ike_version":2,"resource_group":{"id":"g"}})",
       R"({"authentication_algorithm":null,"connections":[],"dh_group":14,"encryption_algorithm":null,)"
       R"("href":null,"id":null,"ike_version":2,"key_lifetime":null,"name":null,"negotiation_mode":null,)"
       R"("resource_group":{"href":null,"id":"g"},"resource_type":null})"},
      {"empty IPsec policy: no resource group", RoundTrip<IpsecPolicy>, "{}",
       R"({"authentication_algorithm":null,"connections":null,"encapsulation_mode":null,)"
       R"("encryption_algorithm":null,"href":null,"id":null,"key_lifetime":null,"name":null,"pfs":null,)"
       R"("resource_type":null,"transform_protocol":null})"},
      {"IPsec page without limit and total", RoundTrip<IpsecPolicyCollection>, R"({"ipsec_policies":[{}]})",
       R"({"first":null,"ipsec_policies":[{"authentication_algorithm":null,"connections":null,)"
       R"("encapsulation_mode":null,"encryption_algorithm":null,"href":null,"id":null,"key_lifetime":null,)"
       R"("name":null,"pfs":null,"resource_type":null,"transform_protocol":null}],"limit":0,"total_count":0})"},
  };
  // The array is handed whole to RunTrips; failing decodes sit in the same table as the successful
  // round trips.
  RunTrips(cases);
}

// Connections, their dead peer detection settings, and the CIDR bodies.
TEST(VpnConnectionRecords, RoundTrip) {
  // admin_state_up is written as false even when absent, while ike_policy, ipsec_policy and
  // routing_protocol appear only when the reply had them. A policy reference is cut to its id: the
  // href and name in the reply are dropped. An empty tunnel object writes public_ip and status as
  // null. Dead peer detection leaves out a null action and a zero interval and timeout, so an
  // all-default object writes {}. The connection page has only its connections key, with no links
  // or counts. CIDR lists keep the reply's order, and the error path of a bad list entry carries
  // its index, as in peer_cidrs[0].
  const TripCase cases[] = {
      {"empty connection: admin state false, optional policies left out", RoundTrip<VPNGatewayConnection>, "{}",
       R"({"admin_state_up":false,"authentication_mode":null,"created_at":null,"dead_peer_detection":null,)"
       R"("href":null,"id":null,"local_cidrs":null,"name":null,"peer_address":null,"peer_cidrs":null,)"
       R"("psk":null,"resource_type":null,"route_mode":null,"status":null,"tunnels":null})"},
      {"policies keep only their id; a disabled connection stays disabled", RoundTrip<VPNGatewayConnection>,
       R"({"admin_state_up":false,"ike_policy":{"id":"i1","href":"https://h/i1","name":"ike"},
           "ipsec_policy":{"id":"p1"},"local_cidrs":[],"peer_cidrs":["10.1.0.0/16"],"psk":"k",
           "routing_protocol":"none","tunnels":[{"public_ip":{"address":"203.0.113.1"},"status":"up"},{}]})",
       R"({"admin_state_up":false,"authentication_mode":null,"created_at":null,"dead_peer_detection":null,)"
       R"("href":null,"id":null,"ike_policy":{"id":"i1"},"ipsec_policy":{"id":"p1"},"local_cidrs":[],)"
       R"("name":null,"peer_address":null,"peer_cidrs":["10.1.0.0/16"],"psk":"k","resource_type":null,)"
       R"("route_mode":null,"routing_protocol":"none","status":null,)"
       R"("tunnels":[{"public_ip":{"address":"203.0.113.1"},"status":"up"},{"public_ip":null,"status":null}]})"},
      {"dead peer detection: zero interval and timeout, null action left out", RoundTrip<VPNGatewayConnectionDPD>,
       R"({"action":null,"interval":0,"timeout":0})", "{}"},
      {"dead peer detection with its settings", RoundTrip<VPNGatewayConnectionDPD>,
       R"({"timeout":120,"interval":30,"action":"restart"})", R"({"action":"restart","interval":30,"timeout":120})"},
      {"connection page of connections alone", RoundTrip<VPNGatewayConnectionCollection>, R"({"connections":[]})",
       R"({"connections":[]})"},
      {"empty connection page", RoundTrip<VPNGatewayConnectionCollection>, "{}", R"({"connections":null})"},
      {"local CIDRs in the reply's order", RoundTrip<VPNGatewayConnectionLocalCIDRs>,
       R"({"local_cidrs":["10.2.0.0/16","10.1.0.0/16"]})", R"({"local_cidrs":["10.2.0.0/16","10.1.0.0/16"]})"},
      {"no peer CIDRs: null", RoundTrip<VPNGatewayConnectionPeerCIDRs>, "{}", R"({"peer_cidrs":null})"},
      {"a CIDR that is no text fails", RoundTrip<VPNGatewayConnectionPeerCIDRs>, R"({"peer_cidrs":[16]})",
       R"(error: json: cannot decode number 16 into a value of type string at "peer_cidrs[0]")"},
  };
  // Same runner as the gateway table; only the record types under test differ.
  RunTrips(cases);
}

// VPN servers, their clients and routes, and the pages of each.
TEST(VpnServerRecords, RoundTrip) {
  // The empty server case counts all 23 keys. health_state, id and lifecycle_state are plain texts
  // written as "", and the rest are null. False and zero settings from the reply are written back,
  // unlike dead peer detection. Each client_authentication entry writes only the members it was
  // given, so the empty crl is dropped and {} becomes {"method":""}. Server, client and route
  // pages write each decoded link's href twice in one object, and a server page without limit or
  // total writes null instead of the gateway page's 0. A bad href reports the dotted path
  // next.href.
  const TripCase cases[] = {
      {"empty server: all 23 keys, plain texts empty", RoundTrip<VPNServer>, "{}",
       R"({"certificate":null,"client_authentication":null,"client_auto_delete":null,)"
       R"("client_auto_delete_timeout":null,"client_dns_server_ips":null,"client_idle_timeout":null,)"
       R"("client_ip_pool":null,"created_at":null,"crn":null,"enable_split_tunneling":null,"health_state":"",)"
       R"("hostname":null,"href":null,"id":"","lifecycle_state":"","name":null,"port":null,"private_ips":null,)"
       R"("protocol":null,"resource_group":null,"resource_type":null,"security_groups":null,"subnets":null})"},
      {"false and zero settings kept; authentication by method", RoundTrip<VPNServer>,
       R"({"client_auto_delete":false,"client_auto_delete_timeout":0,"enable_split_tunneling":false,
           "client_idle_timeout":0,"client_dns_server_ips":[{}],"health_state":"ok","id":"vs1",
           "client_authentication":[{"method":"certificate","client_ca":{"crn":"crn:ca"},"crl":""},
                                    {"method":"username","identity_provider":{"provider_type":"iam"}},{}]})",
       R"({"certificate":null,"client_authentication":[{"client_ca":{"crn":"crn:ca"},"method":"certificate"},)"
       R"({"identity_provider":{"provider_type":"iam"},"method":"username"},{"method":""}],)"
       R"("client_auto_delete":false,"client_auto_delete_timeout":0,"client_dns_server_ips":[{}],)"
       R"("client_idle_timeout":0,"client_ip_pool":null,"created_at":null,"crn":null,)"
       R"("enable_split_tunneling":false,"health_state":"ok","hostname":null,"href":null,"id":"vs1",)"
       R"("lifecycle_state":"","name":null,"port":null,"private_ips":null,"protocol":null,)"
       R"("resource_group":null,"resource_type":null,"security_groups":null,"subnets":null})"},
      {"server page: links twice once read", RoundTrip<VPNServerCollection>,
       R"({"first":{"href":"https://h/v1/vpn_servers?limit=1"},"limit":1,"total_count":0,"vpn_servers":[],
           "next":{"href":"https://h/v1/vpn_servers?start=a&b"}})",
       R"({"first":{"href":"https://h/v1/vpn_servers?limit=1","href":"https://h/v1/vpn_servers?limit=1"},)"
       R"("limit":1,"next":{"href":"https://h/v1/vpn_servers?start=a\u0026b",)"
       R"("href":"https://h/v1/vpn_servers?start=a\u0026b"},"total_count":0,"vpn_servers":[]})"},
      {"empty server page: limit and total null", RoundTrip<VPNServerCollection>, "{}",
       R"({"first":null,"limit":null,"total_count":null,"vpn_servers":null})"},
      {"page link without href", RoundTrip<VPNServerCollectionFirst>, "{}", R"({"href":null})"},
      {"page link whose href is no text fails", RoundTrip<VPNServerCollection>, R"({"next":{"href":7}})",
       R"(error: json: cannot decode number 7 into a value of type string at "next.href")"},
      {"empty client: the zero date written, empty names left out", RoundTrip<VPNServerClient>,
       R"({"common_name":"","username":""})",
       R"({"client_ip":null,"created_at":null,"disconnected_at":"0001-01-01T00:00:00.000Z","href":null,)"
       R"("id":null,"remote_ip":null,"remote_port":null,"resource_type":null,"status":null})"},
      {"disconnected client", RoundTrip<VPNServerClient>,
       R"({"common_name":"alice","disconnected_at":"2024-01-02T04:05:06Z","remote_port":40001,
           "client_ip":{"address":"192.168.0.2"},"status":"disconnected"})",
       R"({"client_ip":{"address":"192.168.0.2"},"common_name":"alice","created_at":null,)"
       R"("disconnected_at":"2024-01-02T04:05:06.000Z","href":null,"id":null,"remote_ip":null,)"
       R"("remote_port":40001,"resource_type":null,"status":"disconnected"})"},
      {"client page", RoundTrip<VPNServerClientCollection>,
       R"({"clients":[],"first":{"href":"https://h/c"},"limit":10,"total_count":0})",
       R"({"clients":[],"first":{"href":"https://h/c","href":"https://h/c"},"limit":10,"total_count":0})"},
      {"empty route: action null, destination and state empty", RoundTrip<VPNServerRoute>, "{}",
       R"({"action":null,"created_at":null,"destination":"","href":null,"id":null,"lifecycle_state":"",)"
       R"("name":null,"resource_type":null})"},
      {"route page", RoundTrip<VPNServerRouteCollection>,
       R"({"routes":[{"destination":"10.0.0.0/8","action":"deliver"}],"first":{"href":"https://h/r"}})",
       R"({"first":{"href":"https://h/r","href":"https://h/r"},"limit":null,"routes":[{"action":"deliver",)"
       R"("created_at":null,"destination":"10.0.0.0/8","href":null,"id":null,"lifecycle_state":"","name":null,)"
       R"("resource_type":null}],"total_count":null})"},
  };
  // The client cases show empty common_name and username left out, a missing disconnected_at
  // written as the zero time, and times written with three fractional digits and Z.
  RunTrips(cases);
}

// Bodies as a caller fills them: what is sent and what is left out.
TEST(VpnBodies, Encode) {
  // got holds text already encoded when the array is built, so every body below is encoded before
  // any comparison runs.
  struct Case {
    // Label streamed into the failure message.
    const char* name;
    std::string got;
    // Exact expected text, including key order and the absence of spaces.
    const char* want;
  };
  // A patch writes only the members that were set, so a set zero idle timeout is sent even though
  // its value is zero.
  VPNServerPatch patch_zero;
  patch_zero.ClientIDLETimeout = 0;
  // Setting false must still send the key, so a server patch can turn split tunnelling off.
  VPNServerPatch patch_off;
  patch_off.EnableSplitTunneling = false;
  VPNServerPatch patch_on;
  patch_on.EnableSplitTunneling = true;
  // A server prototype writes certificate, client_authentication, client_ip_pool and subnets as
  // null even when unset, beside the set false.
  VPNServerPrototype proto_off;
  proto_off.EnableSplitTunneling = false;
  // A set empty mode is sent as "", whereas a decoded gateway with an empty mode leaves it out.
  VPNGatewayPrototype gateway_mode;
  gateway_mode.Mode = "";
  // AdminStateUp false is sent, and the unset CIDR lists are written as null.
  VPNGatewayConnectionPrototype connection;
  connection.PeerAddress = "203.0.113.9";
  connection.Psk = "k";
  connection.AdminStateUp = false;
  // Only the action is set, so the zero interval and timeout stay out of the body.
  VPNGatewayConnectionDPD dpd_action;
  dpd_action.Action = "hold";
  // Left unset, so the body shows which IKE members are always written (as null) and which are
  // left out.
  IKEPolicyPrototype ike;
  IpsecPolicyPrototype ipsec;
  // Name and KeyLifetime are set to empty and zero, yet neither appears in the expected body; the
  // IPsec prototype leaves both out on those values.
  ipsec.Name = "";
  ipsec.KeyLifetime = 0;
  // emplace creates the group and returns it, so its ID can be set in one line; only the id is
  // written.
  ipsec.ResourceGroup.emplace().ID = "g";
  VPNServerRoutePrototype route;
  // A set empty action is sent as "", and the unset destination is written as null.
  route.Action = "";
  // Default-constructed patches for the gateway, connection, IKE policy and route each encode to
  // {}.
  const Case cases[] = {
      {"server patch: only a set zero idle timeout", api::ToJSON(patch_zero), R"({"client_idle_timeout":0})"},
      {"server patch: a false split tunnelling is sent", api::ToJSON(patch_off), R"({"enable_split_tunneling":false})"},
      {"server patch: a true split tunnelling", api::ToJSON(patch_on), R"({"enable_split_tunneling":true})"},
      {"server create with split tunnelling off", api::ToJSON(proto_off),
       R"({"certificate":null,"client_authentication":null,"client_ip_pool":null,)"
       R"("enable_split_tunneling":false,"subnets":null})"},
      {"gateway create: a set empty mode is sent", api::ToJSON(gateway_mode), R"({"mode":""})"},
      {"gateway patch without a name", api::ToJSON(VPNGatewayPatch{}), R"({})"},
      {"connection create: CIDR lists null, a false admin state sent", api::ToJSON(connection),
       R"({"admin_state_up":false,"local_cidrs":null,"peer_address":"203.0.113.9","peer_cidrs":null,"psk":"k"})"},
      {"connection patch with empty texts", api::ToJSON(VPNGatewayConnectionPatch{}), R"({})"},
      {"dead peer detection with an action alone", api::ToJSON(dpd_action), R"({"action":"hold"})"},
      {"IKE create with nothing set", api::ToJSON(ike),
       R"({"authentication_algorithm":null,"dh_group":null,"encryption_algorithm":null,"ike_version":null})"},
      {"IKE patch with nothing set", api::ToJSON(IKEPolicyPatch{}), R"({})"},
      {"IPsec create: no lifetime or name, the group by id", api::ToJSON(ipsec),
       R"({"authentication_algorithm":null,"encryption_algorithm":null,"pfs":null,"resource_group":{"id":"g"}})"},
      {"route create: an empty action is sent", api::ToJSON(route), R"({"action":"","destination":null})"},
      {"route patch without a name", api::ToJSON(VPNServerRoutePatch{}), R"({})"},
  };
  // The whole encoded string must match, so a change in key order, escaping or null handling fails
  // the case named in the message.
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.name;
}

}  // namespace
}  // namespace qv::models
