// What the families of the fake refuse, with the API's error replies, as a client sees
// them over loopback: references to what does not exist or does not agree, deletes of
// what is in use, values out of range and names already taken.
#include <functional>

#include "unit/fake_families/world.hpp"

namespace qv::fake::world {
namespace {

// Fixture that adds, on top of FakeWorld's setup, the resources the refusal cases point at:
// instance i1 in subnet s1, volume vz2 in a second zone, a dedicated host with an instance placed
// on it, a load balancer with a pool, listener and policy, a VPN gateway with one connection, an
// IKE policy, a VPN server and a placement group. Cases below use these ids and names directly, so
// renaming one here changes what those cases test.
class FakeRefusals : public FakeWorld {
 protected:
  // The steps whose results later cases depend on are checked with ASSERT. A fatal failure inside
  // SetUp makes gtest skip the test body, so no case runs against a half-built world.
  void SetUp() override {
    FakeWorld::SetUp();
    // i1 is the instance that the attachment, interface and address cases act on. Together with
    // "placed" below, it is one of the two instances that the count at the end of
    // ReferencesThatDoNotExistOrDoNotAgree expects.
    ASSERT_FALSE(instances.AddInstance(InstanceBody("vm", "s1", "us-south-1", {{"id", "i1"}})).is_null());
    // vz2 lies in us-south-2 while i1 and s1 lie in us-south-1. Attaching it to i1, or naming it
    // in a new instance there, is therefore the zone mismatch case. Its name "far-vol" is also the
    // name the duplicate-volume cases reuse.
    storage->AddVolume({{"id", "vz2"}, {"name", "far-vol"}, {"zone", {{"name", "us-south-2"}}}});
    // The name "hosts" is what the duplicate dedicated host group case collides with. That request
    // names us-south-2, so the name counts as taken even across zones.
    hosts.AddGroup({{"id", "hg1"}, {"name", "hosts"}, {"zone", {{"name", "us-south-1"}}}});
    // dh1 belongs to hg1. The instance placed on it below is what makes the delete of dh1 answer
    // 409 in_use.
    hosts.AddHost(
        {{"id", "dh1"}, {"name", "host"}, {"group", {{"id", "hg1"}}}, {"profile", {{"name", "balanced-48x192"}}}});
    // "placed" targets dh1 by id through placement_target. As long as it exists, dh1 is held.
    ASSERT_FALSE(
        instances.AddInstance(InstanceBody("placed", "s1", "us-south-1", {{"placement_target", {{"id", "dh1"}}}}))
            .is_null());
    // lb1 carries the children that the member, listener and health-monitor cases address by path.
    lbs.AddLoadBalancer({{"id", "lb1"}, {"name", "lb"}});
    // An empty patch keeps the default monitor, with delay 5 and timeout 2. It satisfies the
    // delay-above-timeout rule, so pool1 itself is valid and the PATCH cases on it fail only
    // because of what they change.
    Json pool = Pool("pool", {});
    // The id is set by hand so that cases can address /v1/load_balancers/lb1/pools/pool1 without
    // reading it back.
    pool["id"] = "pool1";
    lbs.Add("/v1/load_balancers/lb1/pools", pool);
    // The listener needs only a fixed id so that its policies live at a known path.
    lbs.Add("/v1/load_balancers/lb1/listeners", {{"id", "l1"}, {"port", 80}, {"protocol", "http"}});
    // Policy pol1 is named "rule-a" on l1. The duplicate listener policy case posts that same name
    // to l1.
    lbs.Add("/v1/load_balancers/lb1/listeners/l1/policies", {{"id", "pol1"}, {"name", "rule-a"}, {"action", "reject"}});
    // The gateway named "gw" makes the later POST of another gateway with that name collide.
    vpn.AddGateway({{"id", "gw1"}, {"name", "gw"}, {"mode", "policy"}, {"subnet", {{"id", "s1"}}}});
    // The connection's id is kept from what AddConnection returns, because ValuesOutOfRange builds
    // a path from it. Its name "c1" is what the duplicate connection case reuses.
    connection = vpn.AddConnection("gw1", Connection("c1"))["id"];
    // ike1 is created through the API, so this 201 also shows that Ike's body passes validation.
    // Posting Ike("ike1") again later must then fail only on the name.
    ASSERT_EQ(Call("POST", "/v1/ike_policies", Ike("ike1")).status, 201);
    // vs1 is the server under which the route cases post, both the out-of-range destination and
    // the duplicate route name.
    vpn.AddVpnServer({{"id", "vs1"}, {"name", "vsrv"}, {"subnets", {{{"id", "s1"}}}}});
    // "spread" is created here with host_spread. The duplicate case reuses the name with a
    // different strategy, to show the name alone is checked.
    ASSERT_EQ(Call("POST", "/v1/placement_groups", {{"name", "spread"}, {"strategy", "host_spread"}}).status, 201);
  }

  // A complete connection body. Cases copy it and change a single field, so the refusal can only
  // come from that field.
  static Json Connection(const std::string& name) {
    return {{"name", name},
            {"peer_address", "203.0.113.9"},
            {"psk", "secret"},
            {"local_cidrs", {"10.0.0.0/24"}},
            {"peer_cidrs", {"192.168.0.0/24"}}};
  }
  // A complete IKE policy body without key_lifetime. SetUp posts it successfully, and the
  // 60-second case adds only that key.
  static Json Ike(const std::string& name) {
    return {{"name", name},
            {"authentication_algorithm", "sha256"},
            {"encryption_algorithm", "aes128"},
            {"dh_group", 14},
            {"ike_version", 2}};
  }
  // An endpoint gateway body in VPC v1 in which only the target varies, so a refusal points at the
  // target.
  static Json Vpe(const Json& target) { return {{"vpc", {{"id", "v1"}}}, {"target", target}}; }
  // A baseline VPN server body with `extra` applied as a JSON merge patch. Keys in extra replace
  // or add to the baseline; for example, VpnServer({{"port", 0}}) is the baseline plus port 0.
  static Json VpnServer(const Json& extra) {
    Json body = {{"certificate", {{"crn", "crn:cert"}}},
                 {"client_authentication", {{{"method", "username"}}}},
                 {"client_ip_pool", "172.16.0.0/16"},
                 {"subnets", {{{"id", "s1"}}}}};
    // A merge patch replaces arrays whole. So {"subnets": [{"id": "s9"}]} swaps out the s1 entry
    // rather than appending to it, leaving s9 as the only subnet.
    body.merge_patch(extra);
    return body;
  }

  // A pool of lb1 with an http health monitor (delay 5, timeout 2) and `monitor` merged
  // into it.
  static Json Pool(const std::string& name, const Json& monitor) {
    // Patching works key by key. Pool("p1", {{"delay", 10}, {"timeout", 10}}) yields delay 10,
    // timeout 10, max_retries 2 and type http. An empty patch keeps delay 5 above timeout 2.
    Json m = {{"delay", 5}, {"max_retries", 2}, {"timeout", 2}, {"type", "http"}};
    m.merge_patch(monitor);
    return {{"name", name}, {"algorithm", "round_robin"}, {"protocol", "http"}, {"health_monitor", m}};
  }

  using Row = OutcomeRow;
  // Each row is one call, and its Outcome text (status, plus code where there is one) is compared
  // with row.want. EXPECT rather than ASSERT lets every row report. Rows run in order against
  // shared state, so a row that succeeds changes what later rows meet.
  void Expect(const std::vector<Row>& rows) {
    // row.name is streamed into the failure message, so the failing case can be told apart within
    // one Expect call.
    for (const Row& row : rows) EXPECT_EQ(Call(row.method, row.path, row.body).Outcome(), row.want) << row.name;
  }

  // Set in SetUp from the id AddConnection returned, and read by ValuesOutOfRange for its PATCH
  // and PUT paths.
  std::string connection;
};

// Each row names something missing or in another zone and expects 400 with a code for the
// reference that failed. The exception is a floating IP in an unknown zone, which answers 404
// not_found.
TEST_F(FakeRefusals, ReferencesThatDoNotExistOrDoNotAgree) {
  // A valid interface in s1 for the bare metal case, so that the unknown image is its only bad
  // reference.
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
  // Every row above is refused. The count must therefore still be the two instances SetUp made; a
  // refusal that stored its item anyway would raise it.
  EXPECT_EQ(api.Items("/v1/instances").size(), 2u);  // what was refused made nothing
}

// Deletes of held items answer 409 and leave them in place. An emptied VPC can then be deleted,
// and its defaults vanish with it.
TEST_F(FakeRefusals, WhatIsInUseCannotBeDeleted) {
  // The boot volume's id is read from the new instance. That instance attaches the volume, which
  // is why deleting it is refused.
  const std::string boot = At(instances.AddInstance(InstanceBody("b", "s1")), "boot_volume_attachment.volume.id");
  // The five codes are not uniform: volume_in_use, resource_in_use and in_use each belong to a
  // different family.
  Expect({
      {"an attached volume", "DELETE", "/v1/volumes/" + boot, nullptr, "409 volume_in_use"},
      {"a subnet that holds an interface", "DELETE", "/v1/subnets/s1", nullptr, "409 resource_in_use"},
      {"a VPC's default security group", "DELETE", "/v1/security_groups/v1-sg", nullptr, "409 resource_in_use"},
      {"a VPC's default network ACL", "DELETE", "/v1/network_acls/v1-acl", nullptr, "409 resource_in_use"},
      {"a dedicated host that an instance is placed on", "DELETE", "/v1/dedicated_hosts/dh1", nullptr, "409 in_use"},
  });
  // A refusal must not have removed anything; a 409 that still deleted the item would fail here.
  EXPECT_FALSE(api.Item("/v1/volumes", boot).is_null());
  EXPECT_FALSE(api.Item("/v1/security_groups", "v1-sg").is_null());
  // A VPC with nothing in it but an endpoint gateway; its defaults go with it.
  vpcs.AddVpc({{"id", "v2"}, {"name", "solo"}});
  // eg2 is the only occupant of v2 besides the VPC's own defaults.
  gateways.AddGateway({{"id", "eg2"},
                       {"vpc", {{"id", "v2"}}},
                       {"target", {{"crn", kService}, {"resource_type", "provider_cloud_service"}}}});
  // The endpoint gateway alone holds v2, so the delete is refused until it goes.
  EXPECT_EQ(Call("DELETE", "/v1/vpcs/v2").Outcome(), "409 resource_in_use");
  // The endpoint gateway delete answers 202, not 204.
  EXPECT_EQ(Call("DELETE", "/v1/endpoint_gateways/eg2").Outcome(), "202");
  // With eg2 gone, the default security group and ACL do not stop the delete.
  EXPECT_EQ(Call("DELETE", "/v1/vpcs/v2").Outcome(), "204");
  // The default ids follow the <vpc>-sg and <vpc>-acl form used for v1 above. Both must be gone
  // after the VPC delete.
  EXPECT_TRUE(api.Item("/v1/security_groups", "v2-sg").is_null());
  EXPECT_TRUE(api.Item("/v1/network_acls", "v2-acl").is_null());
}

// What lies below an item answers 404 while the item does not exist, on every method,
// whichever family serves it.
TEST_F(FakeRefusals, WhatLiesBelowWhatDoesNotExist) {
  // A valid route body; the last row of this test posts it to an existing table and expects 201.
  // The 404s on the same paths therefore come from the missing parent, not the body.
  const Json route = {
      {"destination", "10.2.0.0/16"}, {"next_hop", {{"address", "10.0.0.9"}}}, {"zone", {{"name", "us-south-1"}}}};
  // Three paths, each with a list, a create and three item methods, give fifteen rows.
  std::vector<Row> rows;
  // The paths cover a missing table under an existing VPC, the existing table id under a missing
  // VPC, and VPC-level routes of a missing VPC. An existing v1-rt must not answer when its VPC is
  // absent.
  for (std::string routes : {"/v1/vpcs/v1/routing_tables/no-such-table/routes",
                             "/v1/vpcs/no-such-vpc/routing_tables/v1-rt/routes", "/v1/vpcs/no-such-vpc/routes"}) {
    rows.push_back({"a list of routes", "GET", routes, nullptr, "404 not_found"});
    rows.push_back({"a route made", "POST", routes, route, "404 not_found"});
    // Only PATCH carries a body. The method is compared through std::string so the text is
    // compared rather than the const char* pointers.
    for (const char* method : {"GET", "PATCH", "DELETE"})
      rows.push_back({"a route", method, routes + "/r1", method == std::string("PATCH") ? Json{{"name", "x"}} : nullptr,
                      "404 not_found"});
  }
  // The route rows run first. Since all of them are refused, no route exists yet when the final
  // POST expects 201.
  Expect(rows);
  // The last two rows are controls: the same routes path under an existing VPC and table answers
  // 200 and 201.
  Expect({
      {"the routing tables of no VPC", "GET", "/v1/vpcs/no-such-vpc/routing_tables", nullptr, "404 not_found"},
      {"the prefixes of no VPC", "GET", "/v1/vpcs/no-such-vpc/address_prefixes", nullptr, "404 not_found"},
      {"the reserved IPs of no subnet", "GET", "/v1/subnets/s9/reserved_ips", nullptr, "404 not_found"},
      {"the pools of no load balancer", "GET", "/v1/load_balancers/lb9/pools", nullptr, "404 not_found"},
      {"the members of no pool", "GET", "/v1/load_balancers/lb1/pools/pool9/members", nullptr, "404 not_found"},
      {"the connections of no VPN gateway", "GET", "/v1/vpn_gateways/gw9/connections", nullptr, "404 not_found"},
      {"the clients of no VPN server", "GET", "/v1/vpn_servers/vs9/clients", nullptr, "404 not_found"},
      {"the memberships of no instance group", "GET", "/v1/instance_groups/ig9/memberships", nullptr, "404 not_found"},
      {"the plans of no backup policy", "GET", "/v1/backup_policies/bp9/plans", nullptr, "404 not_found"},
      {"a target of no share", "POST", "/v1/shares/share-9/targets", {{"vpc", {{"id", "v1"}}}}, "404 not_found"},
      {"the routes of a table that exists", "GET", "/v1/vpcs/v1/routing_tables/v1-rt/routes", nullptr, "200"},
      {"a route of a table that exists", "POST", "/v1/vpcs/v1/routing_tables/v1-rt/routes", route, "201"},
  });
}

// A security group is in use while anything of the kinds the API lists as its targets
// holds it; the group lists what holds it, and goes once that has gone.
TEST_F(FakeRefusals, ASecurityGroupIsInUseWhileATargetHoldsIt) {
  // This local Row hides the fixture's OutcomeRow alias inside this test. Here a row describes a
  // kind of holder, not a single call.
  struct Row {
    const char* name;
    std::string collection;
    // Given the array of group references, body returns the create body for the collection, so
    // each holder carries the fresh group.
    std::function<Json(const Json& groups)> body;
    // A substring that must appear in the serialized 409 reply, for example "load balancer
    // held-lb".
    const char* held_by;  // the kind the refusal names
  };
  // The endpoint gateway lambda captures this by reference. It lives in the same scope as rows, so
  // it outlives every call to body.
  const Json vpe_target = {{"crn", kService}, {"resource_type", "provider_cloud_service"}};
  const std::vector<Row> rows = {
      {"an instance's interface", "/v1/instances",
       [](const Json& groups) {
         // The groups go on the primary interface, which the refusal is expected to name as
         // "network interface eth0".
         return InstanceBody("held", "s1", "us-south-1",
                             {{"primary_network_interface", {{"security_groups", groups}}}});
       },
       "network interface eth0"},
      {"a bare metal server's interface", "/v1/bare_metal_servers",
       [](const Json& groups) {
         // The image img-debian-12 and key k1 are expected to exist, so that the create gets 201
         // and only the group hold is tested.
         return Json{{"profile", {{"name", "bx2-metal-192x768"}}},
                     {"zone", {{"name", "us-south-1"}}},
                     {"initialization", {{"image", {{"id", "img-debian-12"}}}, {"keys", {{{"id", "k1"}}}}}},
                     {"primary_network_interface", {{"subnet", {{"id", "s1"}}}, {"security_groups", groups}}}};
       },
       "network interface"},
      {"a load balancer", "/v1/load_balancers",
       [](const Json& groups) {
         // The name held-lb is what the refusal must quote.
         return Json{
             {"name", "held-lb"}, {"is_public", false}, {"subnets", {{{"id", "s1"}}}}, {"security_groups", groups}};
       },
       "load balancer held-lb"},
      {"an endpoint gateway", "/v1/endpoint_gateways",
       [&](const Json& groups) {
         // The target comes from vpe_target, which is captured by reference.
         return Json{
             {"name", "held-vpe"}, {"vpc", {{"id", "v1"}}}, {"target", vpe_target}, {"security_groups", groups}};
       },
       "endpoint gateway held-vpe"},
      {"a VPN server", "/v1/vpn_servers",
       [](const Json& groups) {
         // A merge patch on the VPN server baseline adds a name and the groups.
         return VpnServer({{"name", "held-vpn"}, {"security_groups", groups}});
       },
       "vpn server held-vpn"},
  };
  // For each kind: make a fresh group, make a holder of it, have the group delete refused naming
  // the holder, see one target, delete the holder, see no targets, then delete the group with 204.
  // A fresh group per row is why exactly one target is expected.
  for (const Row& row : rows) {
    // The body names only the VPC. If creation fails, Id() is empty, and the ASSERT below stops
    // the test.
    const std::string group = Call("POST", "/v1/security_groups", {{"vpc", {{"id", "v1"}}}}).Id();
    ASSERT_FALSE(group.empty()) << row.name;
    // The argument is an array holding one reference {"id": group}. A failed create is fatal
    // because the later steps need made.Id().
    Got made = Call("POST", row.collection, row.body(Json::array({{{"id", group}}})));
    ASSERT_EQ(made.status, 201) << row.name << ": " << made.body.dump();
    Got refused = Call("DELETE", "/v1/security_groups/" + group);
    EXPECT_EQ(refused.Outcome(), "409 resource_in_use") << row.name;
    // The search runs on the dumped JSON text, so held_by may sit anywhere in the error reply.
    EXPECT_NE(refused.body.dump().find(row.held_by), std::string::npos) << row.name << ": " << refused.body.dump();
    // value() with a default array turns a missing "targets" key into an empty array. The size
    // check then fails plainly instead of throwing.
    Json targets = Call("GET", "/v1/security_groups/" + group + "/targets").body.value("targets", Json::array());
    EXPECT_EQ(targets.size(), 1u) << row.name;
    // status / 100 == 2 accepts any 2xx, since holder deletes answer 202 or 204 depending on the
    // family.
    EXPECT_EQ(Call("DELETE", row.collection + "/" + made.Id()).status / 100, 2) << row.name;
    // After the holder is gone, its group must no longer list it, before the group is deleted.
    EXPECT_EQ(Call("GET", "/v1/security_groups/" + group + "/targets").body["targets"], Json::array()) << row.name;
    EXPECT_EQ(Call("DELETE", "/v1/security_groups/" + group).Outcome(), "204") << row.name;
  }
  // An interface that goes lets go of its group, its instance staying.
  const std::string group = Call("POST", "/v1/security_groups", {{"vpc", {{"id", "v1"}}}}).Id();
  // The group is placed on an extra interface of i1, not on an instance that would be deleted
  // whole.
  Got nic = Call("POST", "/v1/instances/i1/network_interfaces",
                 {{"name", "eth9"}, {"subnet", {{"id", "s1"}}}, {"security_groups", {{{"id", group}}}}});
  ASSERT_EQ(nic.status, 201) << nic.body.dump();
  EXPECT_EQ(Call("DELETE", "/v1/security_groups/" + group).Outcome(), "409 resource_in_use");
  // Only the interface is deleted; i1 stays. The group delete after it must still succeed.
  EXPECT_EQ(Call("DELETE", "/v1/instances/i1/network_interfaces/" + nic.Id()).status / 100, 2);
  EXPECT_EQ(Call("DELETE", "/v1/security_groups/" + group).Outcome(), "204");
}

// Malformed or out-of-range values answer 400 with a code naming the problem. The rows answering
// 201 mark where the accepted range begins.
TEST_F(FakeRefusals, ValuesOutOfRange) {
  // The path of the connection made in SetUp, used by the PUT and PATCH rows.
  const std::string conn = "/v1/vpn_gateways/gw1/connections/" + connection;
  // Health monitors need delay strictly above timeout: 10/10 and 5/10 are refused, while 11/10 is
  // accepted. The pool1 PATCH rows yield 5/5 and 3/4. Note that At(api.Item(...)) in the last row
  // is evaluated while the list is built, before any row runs.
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
         // Immediately invoked lambdas build a modified copy inline inside the row list.
         Json c = Connection("c2");
         // Prefix length 33 exceeds the 32 bits of an IPv4 address.
         c["peer_cidrs"] = {"192.168.0.0/33"};
         return c;
       }(),
       "400 invalid_cidr_block"},
      {"a local CIDR added with host bits", "PUT", conn + "/local_cidrs/10.0.0.1/24", nullptr, "400 bad_cidr"},
      {"an empty pre-shared key", "POST", "/v1/vpn_gateways/gw1/connections",
       [] {
         Json c = Connection("c2");
         // Only the pre-shared key is emptied; every other field stays as in Connection.
         c["psk"] = "";
         return c;
       }(),
       "400 validation_invalid_psk"},
      {"a pre-shared key changed to empty", "PATCH", conn, {{"psk", ""}}, "400 validation_invalid_psk"},
      {"an IKE key lifetime of 60 seconds", "POST", "/v1/ike_policies",
       [] {
         Json p = Ike("short");
         // The only change from an IKE body that SetUp showed is accepted.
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
      {"a peer address that is no address", "POST", "/v1/vpn_gateways/gw1/connections",
       [] {
         Json c = Connection("c2");
         // The peer address no longer parses as an address, while every other field stays valid.
         c["peer_address"] = "not-an-ip";
         return c;
       }(),
       "400 invalid_address"},
      {"a peer address changed to no address",
       "PATCH",
       conn,
       {{"peer_address", "203.0.113.300"}},
       "400 invalid_address"},
      {"a health monitor on port 0", "POST", "/v1/load_balancers/lb1/pools", Pool("p0", {{"port", 0}}),
       "400 validation_out_of_range"},
      {"a health monitor whose delay is its timeout", "POST", "/v1/load_balancers/lb1/pools",
       Pool("p1", {{"delay", 10}, {"timeout", 10}}), "400 validation_out_of_range"},
      {"a health monitor whose delay is below its timeout", "POST", "/v1/load_balancers/lb1/pools",
       Pool("p2", {{"delay", 5}, {"timeout", 10}}), "400 validation_out_of_range"},
      {"a health monitor whose delay is above its timeout", "POST", "/v1/load_balancers/lb1/pools",
       Pool("p3", {{"delay", 11}, {"timeout", 10}}), "201"},
      {"a health monitor's timeout raised to its delay",
       "PATCH",
       "/v1/load_balancers/lb1/pools/pool1",
       {{"health_monitor", Pool("pool", {{"timeout", 5}})["health_monitor"]}},
       "400 validation_out_of_range"},
      {"a health monitor's delay lowered below its timeout",
       "PATCH",
       "/v1/load_balancers/lb1/pools/pool1",
       {{"health_monitor", Pool("pool", {{"delay", 3}, {"timeout", 4}})["health_monitor"]}},
       "400 validation_out_of_range"},
      {"a rule whose remote group does not exist",
       "POST",
       "/v1/security_groups/v1-sg/rules",
       {{"direction", "inbound"}, {"protocol", "tcp"}, {"remote", {{"id", "no-such-sg"}}}},
       "400 bad_security_group"},
      {"a rule whose remote is no address",
       "POST",
       "/v1/security_groups/v1-sg/rules",
       {{"direction", "inbound"}, {"protocol", "all"}, {"remote", {{"address", "999.1.1.1"}}}},
       "400 invalid_address"},
      {"a rule whose remote is no block",
       "POST",
       "/v1/security_groups/v1-sg/rules",
       {{"direction", "inbound"}, {"protocol", "all"}, {"remote", {{"cidr_block", "10.0.0.0/99"}}}},
       "400 invalid_cidr_block"},
      {"a rule whose remote is another group",
       "POST",
       "/v1/security_groups/v1-sg/rules",
       {{"direction", "inbound"}, {"protocol", "all"}, {"remote", {{"id", "v1-sg"}}}},
       "201"},
      {"a rule changed to a remote group that does not exist",
       "PATCH",
       "/v1/security_groups/v1-sg/rules/v1-sg-out",
       {{"remote", {{"id", "sg9"}}}},
       "400 bad_security_group"},
      {"a group made with a rule whose remote is no address",
       "POST",
       "/v1/security_groups",
       {{"vpc", {{"id", "v1"}}},
        {"rules", {{{"direction", "inbound"}, {"protocol", "all"}, {"remote", {{"address", "10.0.0"}}}}}}},
       "400 invalid_address"},
      {"a security group rule port of 0",
       "POST",
       "/v1/security_groups/v1-sg/rules",
       {{"direction", "inbound"}, {"protocol", "tcp"}, {"port_min", 0}, {"port_max", 22}},
       "400 validation_out_of_range"},
      {"an ICMP type of 255",
       "POST",
       "/v1/security_groups/v1-sg/rules",
       {{"direction", "inbound"}, {"protocol", "icmp"}, {"type", 255}},
       "400 validation_out_of_range"},
      {"a network ACL rule to no block",
       "POST",
       "/v1/network_acls/v1-acl/rules",
       {{"action", "allow"},
        {"direction", "inbound"},
        {"protocol", "all"},
        {"source", "10.0.0.0/33"},
        {"destination", "0.0.0.0/0"}},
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

// Names already taken answer 409 validation_unique_failed. Most of them come from SetUp; for the
// routes and flow log collectors, a 201 row first takes the name and the next row collides with
// it.
TEST_F(FakeRefusals, NamesAlreadyTaken) {
  // spare is an unattached volume in i1's zone. In the last row, only the reused attachment name
  // can cause the refusal.
  storage->AddVolume({{"id", "spare"}, {"name", "spare"}, {"zone", {{"name", "us-south-1"}}}});
  // Rows run in order. Route r1 collides even with a new destination, collector x collides even on
  // another target, and "hosts" collides even in us-south-2.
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
