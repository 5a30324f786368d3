// The records the families of the fake keep, as a client sees them over loopback:
// addresses from their subnets, volumes made for instances, what the search service
// finds, IDs and names that never collide, and states that move on by themselves.
#include "fake/seed_file.hpp"
#include "support/encoding.hpp"
#include "unit/fake_families/world.hpp"

namespace qv::fake::world {
namespace {

using FakeRecords = FakeWorld;

// Addresses are handed out from the subnet in order, while an address asked for in the body is
// taken as given. Deleting a holder returns its addresses, and the subnet can go only once it
// holds none.
TEST_F(FakeRecords, AddressesComeFromTheSubnetAndGoBackWithTheirHolder) {
  Json body = InstanceBody("one", "s1");
  body["network_interfaces"] = {
      {{"name", "eth1"}, {"subnet", {{"id", "s1"}}}, {"primary_ip", {{"address", "10.0.0.20"}}}}};
  Got one = Call("POST", "/v1/instances", body);
  ASSERT_EQ(one.status, 201) << one.body.dump();
  Got two = Call("POST", "/v1/instances", InstanceBody("two", "s1"));
  ASSERT_EQ(two.status, 201) << two.body.dump();
  const std::string a = one.Id(), b = two.Id();
  // The first four addresses and the last are the provider's.
  EXPECT_EQ(At(one.body, "primary_network_interface.primary_ipv4_address"), "10.0.0.4");
  EXPECT_EQ(At(two.body, "primary_network_interface.primary_ipv4_address"), "10.0.0.5");
  // Each entry is "address>holder", joined by blanks and listed in the order reserved. A holder is
  // named by its instance ID, "-nic" and the interface index.
  EXPECT_EQ(Reserved("s1"), "10.0.0.4>" + a + "-nic0 10.0.0.20>" + a + "-nic1 10.0.0.5>" + b + "-nic0");
  Got nic = Call("GET", "/v1/instances/" + a + "/network_interfaces/" + a + "-nic0");
  EXPECT_EQ(At(nic.body, "primary_ip.address"), "10.0.0.4");
  // The interface's primary IP is the subnet's reserved IP record itself, not a copy kept apart
  // from it.
  EXPECT_EQ(At(nic.body, "primary_ip.resource_type"), "subnet_reserved_ip");

  // Each holder lets its addresses go, and the subnet with them.
  EXPECT_EQ(Call("DELETE", "/v1/instances/" + a).Outcome(), "204");
  EXPECT_EQ(Reserved("s1"), "10.0.0.5>" + b + "-nic0");
  EXPECT_EQ(Call("DELETE", "/v1/subnets/s1").Outcome(), "409 resource_in_use");
  EXPECT_EQ(Call("DELETE", "/v1/instances/" + b).Outcome(), "204");
  EXPECT_EQ(Call("DELETE", "/v1/subnets/s1").Outcome(), "202");
}

// Every kind of resource that holds an address in a subnet keeps the subnet from being
// deleted until it is deleted itself.
TEST_F(FakeRecords, EveryHolderOfAnAddressKeepsItsSubnet) {
  // One resource kind that reserves an address in s1, with the collection path it is created at
  // and a body that names s1.
  struct Holder {
    const char* name;
    std::string path;
    Json body;
  };
  const Json kms = {{"crn", kService}, {"resource_type", "provider_cloud_service"}};
  const Holder holders[] = {
      {"an instance", "/v1/instances", InstanceBody("vm", "s1")},
      {"a bare metal server",
       "/v1/bare_metal_servers",
       {{"profile", {{"name", "bx2-metal-192x768"}}},
        {"zone", {{"name", "us-south-1"}}},
        {"initialization", {{"image", {{"id", "img-debian-12"}}}, {"keys", {{{"id", "k1"}}}}}},
        {"primary_network_interface", {{"subnet", {{"id", "s1"}}}}}}},
      {"a load balancer", "/v1/load_balancers", {{"is_public", false}, {"subnets", {{{"id", "s1"}}}}}},
      {"a VPN gateway", "/v1/vpn_gateways", {{"subnet", {{"id", "s1"}}}}},
      {"a VPN server",
       "/v1/vpn_servers",
       {{"certificate", {{"crn", "crn:cert"}}},
        {"client_authentication", {{{"method", "username"}}}},
        {"client_ip_pool", "172.16.0.0/16"},
        {"subnets", {{{"id", "s1"}}}}}},
      {"an endpoint gateway",
       "/v1/endpoint_gateways",
       {{"vpc", {{"id", "v1"}}}, {"target", kms}, {"ips", {{{"subnet", {{"id", "s1"}}}, {"auto_delete", true}}}}}},
  };
  for (const Holder& h : holders) {
    SCOPED_TRACE(h.name);
    Got made = Call("POST", h.path, h.body);
    ASSERT_EQ(made.status, 201) << made.body.dump();
    EXPECT_EQ(Reserved("s1").substr(0, 8), "10.0.0.4");
    EXPECT_EQ(Call("DELETE", "/v1/subnets/s1").Outcome(), "409 resource_in_use");
    // Families answer a delete with 202 or 204, so any status below 300 counts as accepted.
    EXPECT_LT(Call("DELETE", h.path + "/" + made.Id()).status, 300);
    EXPECT_EQ(Reserved("s1"), "");
  }
  EXPECT_EQ(Call("DELETE", "/v1/subnets/s1").Outcome(), "202");
}

TEST_F(FakeRecords, ABootVolumeIsAVolumeOfTheInstancesZone) {
  // A data volume in the instance's zone, seeded directly, to be listed, attached and deleted
  // beside the boot volume.
  storage->AddVolume({{"id", "data"}, {"name", "data"}, {"zone", {{"name", "us-south-2"}}}});
  Got made =
      Call("POST", "/v1/instances", InstanceBody("far", "s2", "us-south-2", {{"resource_group", {{"id", "rg7"}}}}));
  ASSERT_EQ(made.status, 201) << made.body.dump();
  const std::string id = made.Id();
  // The boot volume's ID comes from the instance's attachment, since the create names no volume.
  const std::string boot = At(made.body, "boot_volume_attachment.volume.id");
  Got volume = Call("GET", "/v1/volumes/" + boot);
  ASSERT_EQ(volume.status, 200);
  EXPECT_EQ(At(volume.body, "zone.name"), "us-south-2");
  EXPECT_EQ(At(volume.body, "resource_group.id"), "rg7");
  EXPECT_EQ(At(volume.body, "source_image.id"), "img-debian-12");
  EXPECT_EQ(At(volume.body, "profile.name"), "general-purpose");
  ASSERT_EQ(volume.body["volume_attachments"].size(), 1u);
  EXPECT_EQ(At(volume.body["volume_attachments"][0], "instance.id"), id);
  std::string listed;
  // The zone filter lists the seeded data volume first, then the boot volume, and leaves out
  // volumes of other zones.
  Got list = Call("GET", "/v1/volumes?zone.name=us-south-2");
  for (const Json& v : list.body["volumes"]) listed += At(v, "id") + " ";
  EXPECT_EQ(list.status, 200) << list.body.dump();
  EXPECT_EQ(listed, "data " + boot + " ");

  // A data volume lists its attachment while it has it.
  Got attached = Call("POST", "/v1/instances/" + id + "/volume_attachments", {{"volume", {{"id", "data"}}}});
  ASSERT_EQ(attached.status, 201) << attached.body.dump();
  // An attached volume cannot be deleted: 409 volume_in_use until it is detached.
  EXPECT_EQ(Call("DELETE", "/v1/volumes/data").Outcome(), "409 volume_in_use");
  EXPECT_EQ(Call("DELETE", "/v1/instances/" + id + "/volume_attachments/" + attached.Id()).Outcome(), "202");
  EXPECT_EQ(Call("GET", "/v1/volumes/data").body["volume_attachments"], Json::array());

  // The boot volume goes with its instance; a data volume stays, detached.
  Call("POST", "/v1/instances/" + id + "/volume_attachments", {{"volume", {{"id", "data"}}}});
  EXPECT_EQ(Call("DELETE", "/v1/instances/" + id).Outcome(), "204");
  // The boot volume is deleted with its instance, while the data volume stays with an empty
  // attachment list and can then be deleted with 204.
  EXPECT_EQ(Call("GET", "/v1/volumes/" + boot).Outcome(), "404 not_found");
  EXPECT_EQ(Call("GET", "/v1/volumes/data").body["volume_attachments"], Json::array());
  EXPECT_EQ(Call("DELETE", "/v1/volumes/data").Outcome(), "204");
}

TEST_F(FakeRecords, VolumesTheFakeMakesAreFoundByTheirCRN) {
  Got made = Call("POST", "/v1/volumes",
                  {{"name", "v"},
                   {"capacity", 20},
                   {"profile", {{"name", "general-purpose"}}},
                   {"zone", {{"name", "us-south-1"}}}});
  ASSERT_EQ(made.status, 201) << made.body.dump();
  const std::string boot =
      At(Call("POST", "/v1/instances", InstanceBody("vm", "s1")).body, "boot_volume_attachment.volume.id");
  // Both the volume made by POST and the boot volume made with an instance must be found.
  for (const std::string& crn : {At(made.body, "crn"), At(api.Item("/v1/volumes", boot), "crn")}) {
    // The query quotes the CRN after "crn:". The empty token and empty field list ask for the
    // first page with no extra fields.
    Json query = {{"query", "crn:\"" + crn + "\""}, {"token", ""}, {"fields", Json::array()}};
    // The search service is reached with Send and a bearer token, at its own /v2 path.
    Reply found = Send(server, "POST", "/v2/resources/search", query.dump(), {{"Authorization", "Bearer t"}});
    Json items = Json::parse(found.body).value("items", Json::array());
    // Exactly one item per CRN, so the search matches the whole CRN and not a prefix of it, and
    // each item carries an empty tag list.
    ASSERT_EQ(items.size(), 1u) << crn << " " << found.body;
    EXPECT_EQ(At(items[0], "crn"), crn);
    EXPECT_EQ(items[0]["tags"], Json::array());
  }
}

TEST_F(FakeRecords, AKeyMadeWithoutAGroupIsInTheDefaultOne) {
  Got made = Call("POST", "/v1/keys", {{"name", "mine"}, {"public_key", "ssh-rsa AAAAB3Nzamine me@host"}});
  ASSERT_EQ(made.status, 201) << made.body.dump();
  // A key created with no resource_group gets kDefaultGroupID, named "Default".
  EXPECT_EQ(At(made.body, "resource_group.id"), kDefaultGroupID);
  EXPECT_EQ(At(made.body, "resource_group.name"), "Default");
}

// An RSA public key in the OpenSSH form whose modulus has `bits` bits.
std::string RsaPublicKey(int bits, char fill) {
  // An OpenSSH wire string: the data's length as four big-endian bytes, followed by the data.
  auto field = [](const std::string& data) {
    const auto n = static_cast<uint32_t>(data.size());
    return std::string{static_cast<char>(n >> 24), static_cast<char>(n >> 16), static_cast<char>(n >> 8),
                       static_cast<char>(n)} +
           data;
  };
  // bits / 8 bytes of modulus: 4096 bits give 512 bytes.
  std::string modulus(static_cast<size_t>(bits / 8), fill);
  modulus[0] = '\xc1';  // the top bit set: a zero byte goes ahead of it
  // The blob is the type name, the public exponent 65537 as the bytes 01 00 01, and the modulus
  // with a leading zero byte, all base64-encoded. The length counts the modulus bits without that
  // zero byte, so 512 bytes report 4096.
  return "ssh-rsa " +
         encoding::Base64Encode(field("ssh-rsa") + field(std::string("\x01\x00\x01", 3)) +
                                field(std::string(1, '\0') + modulus)) +
         " me@host";
}

TEST_F(FakeRecords, AKeyIsAsLongAsItsModulus) {
  struct Row {
    const char* name;
    std::string public_key;
    int length;
  };
  const Row rows[] = {
      {"4096 bits", RsaPublicKey(4096, 'a'), 4096},
      {"3072 bits", RsaPublicKey(3072, 'b'), 3072},
      {"2048 bits", RsaPublicKey(2048, 'c'), 2048},
      // Material that is no key blob keeps the usual length.
      {"made-up material", "ssh-rsa AAAAB3Nzamine me@host", 2048},
  };
  for (const Row& row : rows) {
    Got made = Call("POST", "/v1/keys", {{"name", row.name}, {"public_key", row.public_key}});
    ASSERT_EQ(made.status, 201) << row.name << made.body.dump();
    // Material that does not decode to a key blob falls back to 2048.
    EXPECT_EQ(made.body.value("length", 0), row.length) << row.name;
  }
}

// A subnet's available count is its block less the five addresses the provider keeps
// and one per address something holds, in reads and lists alike.
TEST_F(FakeRecords, ASubnetsAvailableCountFollowsItsAddresses) {
  // Reads the count from a GET of s1 and checks that the list of subnets reports the same number,
  // so reads and lists cannot drift apart.
  auto available = [this] {
    const long long read = Call("GET", "/v1/subnets/s1").body.value("available_ipv4_address_count", -1LL);
    const Json listed = Call("GET", "/v1/subnets").body;
    for (const Json& s : listed.value("subnets", Json::array()))
      if (At(s, "id") == "s1") {
        EXPECT_EQ(s.value("available_ipv4_address_count", -1LL), read);
      }
    return read;
  };
  // 251 free addresses plus the five the provider keeps make a block of 256.
  EXPECT_EQ(available(), 251);
  Got reserved = Call("POST", "/v1/subnets/s1/reserved_ips", {{"name", "mine"}});
  ASSERT_EQ(reserved.status, 201) << reserved.body.dump();
  // A reserved IP takes one address (250) and an instance another (249). Deleting both brings the
  // count back to 251.
  EXPECT_EQ(available(), 250);
  Got vm = Call("POST", "/v1/instances", InstanceBody("vm", "s1"));
  ASSERT_EQ(vm.status, 201) << vm.body.dump();
  EXPECT_EQ(available(), 249);
  EXPECT_EQ(Call("DELETE", "/v1/instances/" + vm.Id()).Outcome(), "204");
  EXPECT_EQ(Call("DELETE", "/v1/subnets/s1/reserved_ips/" + reserved.Id()).Outcome(), "204");
  EXPECT_EQ(available(), 251);
}

// The records of the fake's own agree with one another, and a seed drops them: a seeded
// fake serves only its seed.
TEST_F(FakeRecords, TheFakesOwnRecordsAgreeAndGoWithASeed) {
  // The fake's own records, before any seed, point only at records that exist: vol-1's attached
  // instances and snap-1's source volume all answer 200.
  Json volume = Call("GET", "/v1/volumes/vol-1").body;
  EXPECT_EQ(At(volume, "zone.name"), "us-south-1");
  for (const Json& a : volume.value("volume_attachments", Json::array()))
    EXPECT_EQ(Call("GET", "/v1/instances/" + At(a, "instance.id")).status, 200) << a.dump();
  EXPECT_EQ(Call("GET", "/v1/volumes/" + At(Call("GET", "/v1/snapshots/snap-1").body, "source_volume.id")).status, 200);
  // A seed that holds only regions replaces the fake's own records, so every path below answers
  // 404 and the volume count drops to 0.
  ASSERT_EQ(LoadSeedFile(Json::parse(R"({"regions": [{"name": "na-south", "zones": ["na-south-1"]}]})"),
                         {api, vpcs, net, instances, vpn, platform}),
            "");
  for (const char* path :
       {"/v1/volumes/vol-1", "/v1/snapshots/snap-1", "/v1/backup_policies/bp-1",
        "/v1/backup_policies/bp-1/plans/plan-1", "/v1/shares/share-1", "/v1/shares/share-1/targets/target-1"})
    EXPECT_EQ(Call("GET", path).status, 404) << path;
  EXPECT_EQ(Call("GET", "/v1/volumes").body.value("total_count", -1), 0);
}

// A group's memberships make their instances from its template, as a create does, and
// the members of the pool the group is bound to; fewer memberships take theirs along.
TEST_F(FakeRecords, MembershipsMakeInstancesAndPoolMembers) {
  Json tmpl = InstanceBody("tmpl", "s1");
  tmpl["id"] = "tpl1";
  // The group's template is seeded directly, since the group only refers to it by ID.
  api.Seed("/v1/instance/templates", tmpl);
  lbs.AddLoadBalancer({{"id", "lb1"}, {"name", "front"}});
  lbs.Add("/v1/load_balancers/lb1/pools", {{"id", "pool1"}, {"name", "web"}});
  // Two memberships bound to pool1 of lb1 on port 8080. Each membership makes an instance in s1
  // and a pool member aimed at it.
  Got group = Call("POST", "/v1/instance_groups",
                   {{"name", "web"},
                    {"instance_template", {{"id", "tpl1"}}},
                    {"subnets", {{{"id", "s1"}}}},
                    {"membership_count", 2},
                    {"application_port", 8080},
                    {"load_balancer", {{"id", "lb1"}}},
                    {"load_balancer_pool", {{"id", "pool1"}}}});
  ASSERT_EQ(group.status, 201) << group.body.dump();
  const std::string memberships = "/v1/instance_groups/" + group.Id() + "/memberships";
  // "instance>member target:port" of every membership, joined by blanks; and the same of
  // the pool's members.
  auto members = [&] {
    std::string out;
    const Json listed = Call("GET", memberships).body;
    for (const Json& m : listed.value("memberships", Json::array())) {
      Json instance = Call("GET", "/v1/instances/" + At(m, "instance.id")).body;
      // Each instance points back to its membership, and its primary interface lies in the group's
      // subnet.
      EXPECT_EQ(At(instance, "instance_group_membership.id"), At(m, "id"));
      EXPECT_EQ(At(instance, "primary_network_interface.subnet.id"), "s1");
      out += (out.empty() ? "" : " ") + At(instance, "name");
    }
    out += " |";
    const Json pool_members = Call("GET", "/v1/load_balancers/lb1/pools/pool1/members").body;
    for (const Json& m : pool_members.value("members", Json::array()))
      out += " " + At(m, "target.name") + ":" + std::to_string(m.value("port", 0));
    // The total count of instances shows that no instance outlives its membership.
    out += " | " + std::to_string(Call("GET", "/v1/instances").body.value("total_count", -1));
    return out;
  };
  // Membership instances are named after the group's name and ID plus "-m-" and a 1-based index.
  const std::string one = "web-" + group.Id() + "-m-1", two = "web-" + group.Id() + "-m-2";
  EXPECT_EQ(members(), one + " " + two + " | " + one + ":8080 " + two + ":8080 | 2");
  EXPECT_EQ(Call("GET", "/v1/load_balancers/lb1/pools/pool1").body.value("members", Json::array()).size(), 2u);
  // The two membership instances take one address each: 251 - 2 = 249.
  EXPECT_EQ(Call("GET", "/v1/subnets/s1").body.value("available_ipv4_address_count", 0), 249);

  // Lowering membership_count to 1 removes the second membership together with its instance and
  // pool member.
  EXPECT_EQ(Call("PATCH", "/v1/instance_groups/" + group.Id(), {{"membership_count", 1}}).status, 200);
  EXPECT_EQ(members(), one + " | " + one + ":8080 | 1");
  const std::string first = Call("GET", memberships).body["memberships"][0].value("id", "");
  // Deleting the last membership directly also removes its instance and pool member, and the
  // subnet is back to 251 free addresses.
  EXPECT_EQ(Call("DELETE", memberships + "/" + first).status, 202);
  EXPECT_EQ(members(), " | | 0");
  EXPECT_EQ(Call("GET", "/v1/subnets/s1").body.value("available_ipv4_address_count", 0), 251);
}

// Platform services take any bearer token but an expired JWT, as the regional API does.
TEST_F(FakeRecords, APlatformServiceRefusesAnExpiredToken) {
  // Any opaque bearer token such as "t" passes, while the JWT with that exp claim is refused with
  // 401, as the regional API refuses it.
  for (auto [token, status] : {std::pair{std::string("t"), 200}, {MakeJWT(R"({"exp":1600000000})"), 401}}) {
    Reply r = Send(server, "GET", "/v2/resource_groups", "", {{"Authorization", "Bearer " + token}});
    EXPECT_EQ(r.status, status) << token << " " << r.body;
  }
}

// Seeds one record per collection, then creates another there. The new ID must differ from the
// seeded one, and the seeded record must keep its name, so the create did not overwrite it.
TEST_F(FakeRecords, ANewIDNeverTakesASeededOnes) {
  struct Row {
    const char* path;
    Json seeded;
    Json body;
  };
  const Row rows[] = {
      {"/v1/load_balancers", {{"id", "lb-1"}, {"name", "seeded"}}, {{"subnets", {{{"id", "s1"}}}}}},
      {"/v1/keys", {{"id", "key-1"}, {"name", "seeded"}}, {{"public_key", "ssh-rsa AAAAB3Nzanew"}}},
      {"/v1/vpcs", {{"id", "vpc-1"}, {"name", "seeded"}}, {{"name", "new"}}},
      {"/v1/snapshots", {{"id", "r1-fake"}, {"name", "seeded"}}, {{"source_volume", {{"id", "vol-1"}}}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    api.Seed(row.path, row.seeded);
    Got made = Call("POST", row.path, row.body);
    ASSERT_EQ(made.status, 201) << made.body.dump();
    EXPECT_NE(made.Id(), At(row.seeded, "id"));
    EXPECT_EQ(At(api.Item(row.path, At(row.seeded, "id")), "name"), "seeded");
  }
  // Nor one of a rule that its network ACL holds.
  const Json rule = {{"action", "allow"},
                     {"direction", "inbound"},
                     {"protocol", "all"},
                     {"source", "0.0.0.0/0"},
                     {"destination", "0.0.0.0/0"}};
  Json seeded = rule;
  seeded.update({{"id", "rule-1"}, {"name", "seeded"}});
  // Rule IDs are kept inside their network ACL, so the rule is seeded through the ACL and not as a
  // collection.
  net.SeedAclRules("v1-acl", {seeded});
  Json fresh = rule;
  fresh["name"] = "new";
  Got made = Call("POST", "/v1/network_acls/v1-acl/rules", fresh);
  ASSERT_EQ(made.status, 201) << made.body.dump();
  // The new rule gets an ID other than the seeded rule-1.
  EXPECT_NE(made.Id(), "rule-1");
}

// An ID stays taken while any collection holds it: seeded twice, then one of the two
// records deleted, it is still not handed out.
TEST_F(FakeRecords, AnIDStaysTakenWhileARecordHoldsIt) {
  // The same ID is seeded in two collections, so deleting the record in one leaves it taken by the
  // other.
  api.Seed("/v1/vpcs", {{"id", "r1-fake"}, {"name", "one"}});
  api.Seed("/v1/keys", {{"id", "r1-fake"}, {"name", "two"}});
  api.Seed("/v1/keys", {{"id", "r1-fake"}, {"name", "two again"}});  // replaces the key in place
  ASSERT_TRUE(api.Remove("/v1/vpcs", "r1-fake"));
  Got made = Call("POST", "/v1/snapshots", {{"source_volume", {{"id", "vol-1"}}}});
  ASSERT_EQ(made.status, 201) << made.body.dump();
  // The snapshot gets an ID other than r1-fake, which the key still holds.
  EXPECT_NE(made.Id(), "r1-fake");
  // The second seed of the key replaced the first instead of adding a record.
  EXPECT_EQ(At(api.Item("/v1/keys", "r1-fake"), "name"), "two again");
}

TEST_F(FakeRecords, NamesTheFakeMakesAreUnique) {
  // The name public-gateway-1 is already taken, and so is the floating IP name that the second
  // gateway would otherwise get.
  api.Seed("/v1/public_gateways",
           {{"id", "g1"}, {"name", "public-gateway-1"}, {"vpc", {{"id", "v1"}}}, {"zone", {{"name", "us-south-1"}}}});
  api.Seed("/v1/floating_ips", {{"id", "f1"}, {"name", "public-gateway-2-ip"}, {"address", "192.0.2.1"}});
  Got gateway = Call("POST", "/v1/public_gateways", {{"vpc", {{"id", "v1"}}}, {"zone", {{"name", "us-south-2"}}}});
  ASSERT_EQ(gateway.status, 201) << gateway.body.dump();
  // The next gateway is named public-gateway-2, skipping the name already taken. Its floating IP
  // must avoid the seeded IP's name and address.
  EXPECT_EQ(gateway.body["name"], "public-gateway-2");
  EXPECT_NE(At(gateway.body, "floating_ip.name"), "public-gateway-2-ip");
  EXPECT_NE(At(gateway.body, "floating_ip.address"), "192.0.2.1");

  // A share made after another was deleted does not take a name still in use.
  auto share = [&] {
    return Call("POST", "/v1/shares",
                {{"profile", {{"name", "tier-3iops"}}}, {"zone", {{"name", "us-south-1"}}}, {"size", 10}});
  };
  // After one of two shares is deleted, the collection again holds one share, and the third must
  // not take the name that the second still carries.
  Got first = share(), second = share();
  ASSERT_EQ(Call("DELETE", "/v1/shares/" + first.Id()).status, 202);
  Got third = share();
  EXPECT_NE(third.body["name"], second.body["name"]);
}

TEST_F(FakeRecords, StatesSettleAfterTheSetCountOfRequestsInEveryFamily) {
  // With 2 pending requests, the create's reply and the next read show the pending state, and the
  // read after one more request shows the settled state.
  api.SetPendingRequests(2);
  struct Row {
    const char* path;
    Json body;
    const char* member;
    const char* pending;
    const char* settled;
  };
  const Row rows[] = {
      {"/v1/vpcs", {{"name", "x"}}, "status", "pending", "available"},
      {"/v1/subnets",
       {{"vpc", {{"id", "v1"}}}, {"total_ipv4_address_count", 16}, {"zone", {{"name", "us-south-1"}}}},
       "status",
       "pending",
       "available"},
      {"/v1/public_gateways",
       {{"vpc", {{"id", "v1"}}}, {"zone", {{"name", "us-south-3"}}}},
       "status",
       "pending",
       "available"},
      {"/v1/instances", InstanceBody("vm", "s1"), "status", "pending", "running"},
      {"/v1/bare_metal_servers",
       {{"profile", {{"name", "bx2-metal-192x768"}}},
        {"zone", {{"name", "us-south-1"}}},
        {"initialization", {{"image", {{"id", "img-debian-12"}}}}},
        {"primary_network_interface", {{"subnet", {{"id", "s1"}}}}}},
       "status",
       "starting",
       "running"},
      {"/v1/images",
       {{"name", "img"},
        {"file", {{"href", "stovan://bucket/img.qcow2"}}},
        {"operating_system", {{"name", "debian-12-amd64"}}}},
       "status",
       "pending",
       "available"},
      {"/v1/load_balancers", {{"subnets", {{{"id", "s1"}}}}}, "provisioning_status", "create_pending", "active"},
      {"/v1/vpn_gateways", {{"subnet", {{"id", "s1"}}}}, "status", "pending", "available"},
      {"/v1/vpn_servers",
       {{"certificate", {{"crn", "crn:cert"}}},
        {"client_authentication", {{{"method", "username"}}}},
        {"client_ip_pool", "172.16.0.0/16"},
        {"subnets", {{{"id", "s1"}}}}},
       "lifecycle_state",
       "pending",
       "stable"},
      {"/v1/endpoint_gateways",
       {{"vpc", {{"id", "v1"}}}, {"target", {{"crn", kService}, {"resource_type", "provider_cloud_service"}}}},
       "lifecycle_state",
       "pending",
       "stable"},
      {"/v1/flow_log_collectors",
       {{"storage_bucket", {{"name", "b"}}}, {"target", {{"id", "v1"}}}},
       "lifecycle_state",
       "pending",
       "stable"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    Got made = Call("POST", row.path, row.body);
    ASSERT_EQ(made.status, 201) << made.body.dump();
    // The create's reply already carries the pending state, not only the later reads.
    EXPECT_EQ(At(made.body, row.member), row.pending);
    const std::string item = std::string(row.path) + "/" + made.Id();
    EXPECT_EQ(At(Call("GET", item).body, row.member), row.pending);
    // Any request counts, one of another family or the fake's own refusal alike.
    EXPECT_EQ(Send(server, "GET", "/v1/regions").status, 400);
    // After the refused GET of regions, the same read shows the settled state.
    EXPECT_EQ(At(Call("GET", item).body, row.member), row.settled);
  }

  // An action's passing status lasts as long.
  const std::string vm = "/v1/instances/" + Call("GET", "/v1/instances").body["instances"][0].value("id", "");
  EXPECT_EQ(Call("POST", vm + "/actions", {{"type", "stop"}}).status, 201);
  EXPECT_EQ(At(Call("GET", vm).body, "status"), "stopping");
  EXPECT_EQ(At(Call("GET", vm).body, "status"), "stopping");
  // Two reads show stopping, and the third shows stopped, matching the pending count of 2 set
  // above.
  EXPECT_EQ(At(Call("GET", vm).body, "status"), "stopped");
}

}  // namespace
}  // namespace qv::fake::world
