// What the families of the fake refuse, with the API's error replies, as a client sees
// them over loopback: references to what does not exist or does not agree, deletes of
// what is in use, values out of range and names already taken.
#include "unit/fake_families/world.hpp"

namespace qv::fake::world {
namespace {

class FakeRefusals : public FakeWorld {
 protected:
  void SetUp() override {
    FakeWorld::SetUp();
    ASSERT_FALSE(instances.AddInstance(InstanceBody("vm", "s1", "us-south-1", {{"id", "i1"}})).is_null());
    storage->AddVolume({{"id", "vz2"}, {"name", "far-vol"}, {"zone", {{"name", "us-south-2"}}}});
    hosts.AddGroup({{"id", "hg1"}, {"name", "hosts"}, {"zone", {{"name", "us-south-1"}}}});
    hosts.AddHost(
        {{"id", "dh1"}, {"name", "host"}, {"group", {{"id", "hg1"}}}, {"profile", {{"name", "balanced-48x192"}}}});
    ASSERT_FALSE(
        instances.AddInstance(InstanceBody("placed", "s1", "us-south-1", {{"placement_target", {{"id", "dh1"}}}}))
            .is_null());
    lbs.AddLoadBalancer({{"id", "lb1"}, {"name", "lb"}});
    lbs.Add("/v1/load_balancers/lb1/pools", {{"id", "pool1"}, {"name", "pool"}});
    lbs.Add("/v1/load_balancers/lb1/listeners", {{"id", "l1"}, {"port", 80}, {"protocol", "http"}});
    lbs.Add("/v1/load_balancers/lb1/listeners/l1/policies", {{"id", "pol1"}, {"name", "rule-a"}, {"action", "reject"}});
    vpn.AddGateway({{"id", "gw1"}, {"name", "gw"}, {"mode", "policy"}, {"subnet", {{"id", "s1"}}}});
    connection = vpn.AddConnection("gw1", Connection("c1"))["id"];
    ASSERT_EQ(Call("POST", "/v1/ike_policies", Ike("ike1")).status, 201);
    vpn.AddVpnServer({{"id", "vs1"}, {"name", "vsrv"}, {"subnets", {{{"id", "s1"}}}}});
    ASSERT_EQ(Call("POST", "/v1/placement_groups", {{"name", "spread"}, {"strategy", "host_spread"}}).status, 201);
  }

  static Json Connection(const std::string& name) {
    return {{"name", name},
            {"peer_address", "203.0.113.9"},
            {"psk", "secret"},
            {"local_cidrs", {"10.0.0.0/24"}},
            {"peer_cidrs", {"192.168.0.0/24"}}};
  }
  static Json Ike(const std::string& name) {
    return {{"name", name},
            {"authentication_algorithm", "sha256"},
            {"encryption_algorithm", "aes128"},
            {"dh_group", 14},
            {"ike_version", 2}};
  }
  static Json Vpe(const Json& target) { return {{"vpc", {{"id", "v1"}}}, {"target", target}}; }
  static Json VpnServer(const Json& extra) {
    Json body = {{"certificate", {{"crn", "crn:cert"}}},
                 {"client_authentication", {{{"method", "username"}}}},
                 {"client_ip_pool", "172.16.0.0/16"},
                 {"subnets", {{{"id", "s1"}}}}};
    body.merge_patch(extra);
    return body;
  }

  using Row = OutcomeRow;
  void Expect(const std::vector<Row>& rows) {
    for (const Row& row : rows) EXPECT_EQ(Call(row.method, row.path, row.body).Outcome(), row.want) << row.name;
  }

  std::string connection;
};

TEST_F(FakeRefusals, ReferencesThatDoNotExistOrDoNotAgree) {
  const Json in_s1 = {{"subnet", {{"id", "s1"}}}};
  Expect({
      {"an instance of an unknown image", "POST", "/v1/instances",
       InstanceBody("a", "s1", "us-south-1", {{"image", {{"id", "img-none"}}}}), "400 bad_image"},
      {"an instance with an unknown key", "POST", "/v1/instances",
       InstanceBody("a", "s1", "us-south-1", {{"keys", {{{"id", "k9"}}}}}), "400 bad_key"},
      {"an instance in a zone the region lacks", "POST", "/v1/instances", InstanceBody("a", "s1", "us-south-9"),
       "400 bad_zone"},
      {"an instance in another zone than its subnet", "POST", "/v1/instances", InstanceBody("a", "s2", "us-south-1"),
       "400 zone_mismatch"},
      {"an instance with an unknown security group", "POST", "/v1/instances",
       InstanceBody("a", "s1", "us-south-1", {{"primary_network_interface", {{"security_groups", {{{"id", "sg9"}}}}}}}),
       "400 bad_security_group"},
      {"an instance with a volume of another zone", "POST", "/v1/instances",
       InstanceBody("a", "s1", "us-south-1", {{"volume_attachments", {{{"volume", {{"id", "vz2"}}}}}}}),
       "400 zone_mismatch"},
      {"a volume attached across zones",
       "POST",
       "/v1/instances/i1/volume_attachments",
       {{"volume", {{"id", "vz2"}}}},
       "400 zone_mismatch"},
      {"an interface in a subnet of another zone",
       "POST",
       "/v1/instances/i1/network_interfaces",
       {{"subnet", {{"id", "s2"}}}},
       "400 zone_mismatch"},
      {"a template of an unknown image", "POST", "/v1/instance/templates",
       InstanceBody("t", "s1", "us-south-1", {{"image", {{"id", "img-none"}}}}), "400 bad_image"},
      {"a template in an unknown subnet", "POST", "/v1/instance/templates", InstanceBody("t", "s9"), "400 bad_subnet"},
      {"a bare metal server of an unknown image",
       "POST",
       "/v1/bare_metal_servers",
       {{"profile", {{"name", "bx2-metal-192x768"}}},
        {"zone", {{"name", "us-south-1"}}},
        {"initialization", {{"image", {{"id", "img-none"}}}, {"keys", {{{"id", "k1"}}}}}},
        {"primary_network_interface", in_s1}},
       "400 bad_image"},
      {"a load balancer in an unknown subnet",
       "POST",
       "/v1/load_balancers",
       {{"is_public", false}, {"subnets", {{{"id", "s9"}}}}},
       "400 bad_subnet"},
      {"a member that is an unknown instance",
       "POST",
       "/v1/load_balancers/lb1/pools/pool1/members",
       {{"port", 80}, {"target", {{"id", "i9"}}}},
       "400 bad_target"},
      {"a VPN gateway in an unknown subnet",
       "POST",
       "/v1/vpn_gateways",
       {{"subnet", {{"id", "s9"}}}},
       "400 bad_subnet"},
      {"a VPN server in an unknown subnet", "POST", "/v1/vpn_servers", VpnServer({{"subnets", {{{"id", "s9"}}}}}),
       "400 bad_subnet"},
      {"an endpoint gateway to a service the catalogue does not offer", "POST", "/v1/endpoint_gateways",
       Vpe({{"crn", "crn:v1:fake:public:none:us-south:a/acct::"}, {"resource_type", "provider_cloud_service"}}),
       "400 target_not_found"},
      {"an endpoint gateway to an unknown infrastructure service", "POST", "/v1/endpoint_gateways",
       Vpe({{"name", "other-ntp"}, {"resource_type", "provider_infrastructure_service"}}), "400 target_not_found"},
      {"an endpoint gateway with an unknown security group",
       "POST",
       "/v1/endpoint_gateways",
       {{"vpc", {{"id", "v1"}}},
        {"target", {{"crn", kService}, {"resource_type", "provider_cloud_service"}}},
        {"security_groups", {{{"id", "sg9"}}}}},
       "400 bad_security_group"},
      {"a share target in an unknown VPC",
       "POST",
       "/v1/shares/share-1/targets",
       {{"vpc", {{"id", "v9"}}}},
       "400 vpc_not_found"},
      {"a volume in a zone the region lacks",
       "POST",
       "/v1/volumes",
       {{"name", "x"},
        {"profile", {{"name", "general-purpose"}}},
        {"zone", {{"name", "us-south-9"}}},
        {"capacity", 100}},
       "400 zone_not_found"},
      {"a floating IP in a zone the region lacks",
       "POST",
       "/v1/floating_ips",
       {{"zone", {{"name", "us-south-9"}}}},
       "404 not_found"},
  });
  EXPECT_EQ(api.Items("/v1/instances").size(), 2u);  // what was refused made nothing
}

TEST_F(FakeRefusals, WhatIsInUseCannotBeDeleted) {
  const std::string boot = At(instances.AddInstance(InstanceBody("b", "s1")), "boot_volume_attachment.volume.id");
  Expect({
      {"an attached volume", "DELETE", "/v1/volumes/" + boot, nullptr, "409 volume_in_use"},
      {"a subnet that holds an interface", "DELETE", "/v1/subnets/s1", nullptr, "409 resource_in_use"},
      {"a VPC's default security group", "DELETE", "/v1/security_groups/v1-sg", nullptr, "409 resource_in_use"},
      {"a VPC's default network ACL", "DELETE", "/v1/network_acls/v1-acl", nullptr, "409 resource_in_use"},
      {"a dedicated host that an instance is placed on", "DELETE", "/v1/dedicated_hosts/dh1", nullptr, "409 in_use"},
  });
  EXPECT_FALSE(api.Item("/v1/volumes", boot).is_null());
  EXPECT_FALSE(api.Item("/v1/security_groups", "v1-sg").is_null());
  // A VPC with nothing in it but an endpoint gateway; its defaults go with it.
  vpcs.AddVpc({{"id", "v2"}, {"name", "solo"}});
  gateways.AddGateway({{"id", "eg2"},
                       {"vpc", {{"id", "v2"}}},
                       {"target", {{"crn", kService}, {"resource_type", "provider_cloud_service"}}}});
  EXPECT_EQ(Call("DELETE", "/v1/vpcs/v2").Outcome(), "409 resource_in_use");
  EXPECT_EQ(Call("DELETE", "/v1/endpoint_gateways/eg2").Outcome(), "202");
  EXPECT_EQ(Call("DELETE", "/v1/vpcs/v2").Outcome(), "204");
  EXPECT_TRUE(api.Item("/v1/security_groups", "v2-sg").is_null());
  EXPECT_TRUE(api.Item("/v1/network_acls", "v2-acl").is_null());
}

TEST_F(FakeRefusals, ValuesOutOfRange) {
  const std::string conn = "/v1/vpn_gateways/gw1/connections/" + connection;
  Expect({
      {"a listener port of 0",
       "POST",
       "/v1/load_balancers/lb1/listeners",
       {{"port", 0}, {"protocol", "http"}},
       "400 validation_out_of_range"},
      {"a listener port of 65536",
       "POST",
       "/v1/load_balancers/lb1/listeners",
       {{"port", 65536}, {"protocol", "tcp"}},
       "400 validation_out_of_range"},
      {"a listener port range past 65535",
       "POST",
       "/v1/load_balancers/lb1/listeners",
       {{"port_min", 1}, {"port_max", 70000}, {"protocol", "tcp"}},
       "400 validation_out_of_range"},
      {"a member port of 70000",
       "POST",
       "/v1/load_balancers/lb1/pools/pool1/members",
       {{"port", 70000}, {"target", {{"address", "10.0.0.9"}}}},
       "400 validation_out_of_range"},
      {"a member target that is no address",
       "POST",
       "/v1/load_balancers/lb1/pools/pool1/members",
       {{"port", 80}, {"target", {{"address", "10.0.0"}}}},
       "400 invalid_address"},
      {"a member set with a port of 0",
       "PUT",
       "/v1/load_balancers/lb1/pools/pool1/members",
       {{"members", {{{"port", 0}, {"target", {{"address", "10.0.0.9"}}}}}}},
       "400 validation_out_of_range"},
      {"a peer CIDR with a prefix length of 33", "POST", "/v1/vpn_gateways/gw1/connections",
       [] {
         Json c = Connection("c2");
         c["peer_cidrs"] = {"192.168.0.0/33"};
         return c;
       }(),
       "400 invalid_cidr_block"},
      {"a local CIDR added with host bits", "PUT", conn + "/local_cidrs/10.0.0.1/24", nullptr, "400 bad_cidr"},
      {"an empty pre-shared key", "POST", "/v1/vpn_gateways/gw1/connections",
       [] {
         Json c = Connection("c2");
         c["psk"] = "";
         return c;
       }(),
       "400 validation_invalid_psk"},
      {"a pre-shared key changed to empty", "PATCH", conn, {{"psk", ""}}, "400 validation_invalid_psk"},
      {"an IKE key lifetime of 60 seconds", "POST", "/v1/ike_policies",
       [] {
         Json p = Ike("short");
         p["key_lifetime"] = 60;
         return p;
       }(),
       "400 validation_out_of_range"},
      {"a VPN server client pool that is no block", "POST", "/v1/vpn_servers",
       VpnServer({{"client_ip_pool", "172.16.0.0/40"}}), "400 invalid_cidr_block"},
      {"a VPN server port of 0", "POST", "/v1/vpn_servers", VpnServer({{"port", 0}}), "400 validation_out_of_range"},
      {"a VPN server route to no block",
       "POST",
       "/v1/vpn_servers/vs1/routes",
       {{"destination", "10.0.0.0/99"}},
       "400 invalid_cidr_block"},
      {"a route whose next hop is no address",
       "POST",
       "/v1/vpcs/v1/routes",
       {{"destination", "10.2.0.0/16"}, {"next_hop", {{"address", "10.0.0.300"}}}, {"zone", {{"name", "us-south-1"}}}},
       "400 invalid_address"},
      {"an interface address outside its subnet",
       "POST",
       "/v1/instances/i1/network_interfaces",
       {{"subnet", {{"id", "s1"}}}, {"primary_ip", {{"address", "10.0.1.9"}}}},
       "400 invalid_address"},
      {"an interface address another holds",
       "POST",
       "/v1/instances/i1/network_interfaces",
       {{"subnet", {{"id", "s1"}}},
        {"primary_ip",
         {{"address", At(api.Item("/v1/instances", "i1"), "primary_network_interface.primary_ipv4_address")}}}},
       "409 address_in_use"},
  });
}

TEST_F(FakeRefusals, NamesAlreadyTaken) {
  storage->AddVolume({{"id", "spare"}, {"name", "spare"}, {"zone", {{"name", "us-south-1"}}}});
  Expect({
      {"a volume",
       "POST",
       "/v1/volumes",
       {{"name", "far-vol"},
        {"profile", {{"name", "general-purpose"}}},
        {"zone", {{"name", "us-south-1"}}},
        {"capacity", 100}},
       "409 validation_unique_failed"},
      {"a volume renamed", "PATCH", "/v1/volumes/vol-1", {{"name", "far-vol"}}, "409 validation_unique_failed"},
      {"a VPN gateway connection", "POST", "/v1/vpn_gateways/gw1/connections", Connection("c1"),
       "409 validation_unique_failed"},
      {"a VPN gateway",
       "POST",
       "/v1/vpn_gateways",
       {{"name", "gw"}, {"subnet", {{"id", "s1"}}}},
       "409 validation_unique_failed"},
      {"an IKE policy", "POST", "/v1/ike_policies", Ike("ike1"), "409 validation_unique_failed"},
      {"a VPN server route",
       "POST",
       "/v1/vpn_servers/vs1/routes",
       {{"name", "r1"}, {"destination", "10.9.0.0/16"}},
       "201"},
      {"a VPN server route again",
       "POST",
       "/v1/vpn_servers/vs1/routes",
       {{"name", "r1"}, {"destination", "10.8.0.0/16"}},
       "409 validation_unique_failed"},
      {"a placement group",
       "POST",
       "/v1/placement_groups",
       {{"name", "spread"}, {"strategy", "power_spread"}},
       "409 validation_unique_failed"},
      {"a dedicated host group",
       "POST",
       "/v1/dedicated_host/groups",
       {{"name", "hosts"}, {"zone", {{"name", "us-south-2"}}}},
       "409 validation_unique_failed"},
      {"a snapshot",
       "POST",
       "/v1/snapshots",
       {{"name", "nightly-1"}, {"source_volume", {{"id", "vol-1"}}}},
       "409 validation_unique_failed"},
      {"a backup policy",
       "POST",
       "/v1/backup_policies",
       {{"name", "volumes-nightly"}, {"backup_resource", {"volume"}}, {"resource_backup_tags", {"a"}}},
       "409 validation_unique_failed"},
      {"a flow log collector",
       "POST",
       "/v1/flow_log_collectors",
       {{"name", "x"}, {"storage_bucket", {{"name", "b"}}}, {"target", {{"id", "s1"}}}},
       "201"},
      {"a flow log collector again",
       "POST",
       "/v1/flow_log_collectors",
       {{"name", "x"}, {"storage_bucket", {{"name", "b"}}}, {"target", {{"id", "s2"}}}},
       "409 validation_unique_failed"},
      {"a listener policy",
       "POST",
       "/v1/load_balancers/lb1/listeners/l1/policies",
       {{"name", "rule-a"}, {"action", "reject"}, {"priority", 2}},
       "409 validation_unique_failed"},
      {"an interface of an instance",
       "POST",
       "/v1/instances/i1/network_interfaces",
       {{"name", "eth0"}, {"subnet", {{"id", "s1"}}}},
       "409 validation_unique_failed"},
      {"a volume attachment of an instance",
       "POST",
       "/v1/instances/i1/volume_attachments",
       {{"name", At(api.Item("/v1/instances", "i1"), "boot_volume_attachment.name")}, {"volume", {{"id", "spare"}}}},
       "409 validation_unique_failed"},
  });
}

}  // namespace
}  // namespace qv::fake::world
