// Subnet get with --show-attached in the real binary against the fake: the reserved
// IPs, instances, interfaces, VPN gateways and load balancers found in the subnet.
#include "commands/subnets/subnet_fixture.hpp"
#include "fake/instance_api.hpp"
#include "fake/load_balancers_api.hpp"
#include "fake/vpn_api.hpp"

// Its own namespace: the cases of all families share one unity build.
namespace qv::e2e::attached_cases {
namespace {

using Json = nlohmann::json;

// Adds the fakes for instances, load balancers and VPN gateways to SubnetE2E, so the lists that
// --show-attached asks for are served beside the subnet and reserved IP endpoints that SeedAll
// fills.
class AttachedE2E : public SubnetE2E {
 protected:
  // Subnet sn-a (alpha) with two reserved IPs; instance "web" with two interfaces in it,
  // one in sn-b and one without a subnet; instance "db" only in sn-b; a VPN gateway in
  // sn-a, one without a subnet and one in sn-b; load balancer "front" on sn-b and sn-a,
  // "back" on sn-b only.
  void SeedAll() {
    AddSubnet("sn-a", "alpha", "vpc-1");
    AddSubnet("sn-b", "beta", "vpc-1");
    // Seeded before ip-9, yet kIPsSection and the JSON test both expect ip-9 first, so the command
    // does not list reserved IPs in the order they were seeded.
    Seed("/v1/subnets/sn-a/reserved_ips", {{"id", "ip-10"}, {"name", "ten"}, {"address", "10.0.0.10"}});
    // No name here, so the table prints "-" in its Name column.
    Seed("/v1/subnets/sn-a/reserved_ips", {{"id", "ip-9"}, {"address", "10.0.0.9"}});
    // Of web's four interfaces only nic-1 and nic-3 lie in sn-a. nic-4 has no subnet key at all
    // and must be passed over without breaking the match. nic-3's missing address shows as "-" in
    // the table and as null in JSON.
    Seed("/v1/instances", {{"id", "ins-web"},
                           {"name", "web"},
                           {"network_interfaces",
                            {Nic("nic-1", "eth0", "10.0.0.4", "sn-a"),
                             Nic("nic-2", "eth1", "10.0.1.4", "sn-b"),
                             Nic("nic-3", "eth2", "", "sn-a"),
                             {{"id", "nic-4"}, {"name", "eth3"}}}}});
    // db is only in sn-b, so sn-a's instance list holds web alone, as the size check of 1 in the
    // JSON test expects.
    Seed("/v1/instances",
         {{"id", "ins-db"}, {"name", "db"}, {"network_interfaces", {Nic("nic-5", "eth0", "10.0.1.5", "sn-b")}}});
    Seed("/v1/vpn_gateways", {{"id", "vpn-a"}, {"name", "gw-a"}, {"subnet", {{"id", "sn-a"}}}});
    // This gateway has no subnet, so it must be skipped; of the three, only vpn-a matches sn-a.
    Seed("/v1/vpn_gateways", {{"id", "vpn-none"}, {"name", "gw-none"}});
    Seed("/v1/vpn_gateways", {{"id", "vpn-b"}, {"name", "gw-b"}, {"subnet", {{"id", "sn-b"}}}});
    // sn-a is the second entry here, so the match has to scan every subnet of a load balancer, not
    // only the first.
    Seed("/v1/load_balancers",
         {{"id", "lb-front"}, {"name", "front"}, {"subnets", {{{"id", "sn-b"}}, {{"id", "sn-a"}}}}});
    // back is on sn-b only, so it stays out of sn-a's section.
    Seed("/v1/load_balancers", {{"id", "lb-back"}, {"name", "back"}, {"subnets", {{{"id", "sn-b"}}}}});
  }

  // Builds one interface record. An empty address leaves the primary_ipv4_address key out rather
  // than setting it to an empty string, and the JSON output then shows that key as null.
  static Json Nic(const std::string& id, const std::string& name, const std::string& address,
                  const std::string& subnet) {
    Json nic = {{"id", id}, {"name", name}, {"subnet", {{"id", subnet}}}};
    if (!address.empty()) nic["primary_ipv4_address"] = address;
    return nic;
  }

  // Each fake is built on the fixture's server_ and api_. As members they are constructed after
  // the SubnetE2E base, so both already exist at that point.
  fake::InstanceApi instances_{server_, api_};
  fake::LoadBalancersApi lbs_{server_, api_};
  fake::VpnApi vpns_{server_, api_};
};

// The rows of the view of a subnet seeded by AddSubnet, keys padded for the sections; of
// its 256 addresses the provider keeps five, and each reserved IP holds one more.
std::string SubnetRows(const std::string& id, const std::string& name, int reserved_ips = 0) {
  // Spacer row that opens and closes the view; kBlank below repeats it to end each attached
  // section.
  const std::string blank = "                                \n";
  // Address available is 251 minus the reserved IPs. For sn-a with its two reserved IPs, 251 - 2
  // gives 249.
  return blank + "ID                           " + id + "   \nName                         " + name +
         "   \nCRN                          crn:v1:fake:public:is::a/fake::" + id +
         "   \n"
         "Status                       available   \n"
         "IPv4 CIDR                    10.0.0.0/24   \n"
         "Address available            " +
         std::to_string(251 - reserved_ips) +
         "   \n"
         "Address total                256   \n"
         "Zone                         us-south-1   \n"
         "Created                      2024-01-02T03:04:05+00:00   \n"
         "Routing table                -   \n"
         "Public Gateway               -   \n"
         "VPC                          ID      Name      \n"
         "                             vpc-1   vpc-1-name      \n" +
         blank +
         "Resource group               ID       Name      \n"
         "                             rg-e2e   Default      \n" +
         blank;
}

const std::string kBlank = "                                \n";
const std::string kIPsSection =
    "Attached reserved IPs        ID      Name   Address      \n"
    "                             ip-9    -      10.0.0.9      \n"
    "                             ip-10   ten    10.0.0.10      \n" +
    kBlank;
// Instances, interfaces and load balancers of SeedAll() in sn-a.
const std::string kComputeSections =
    "Attached Instances           ID        Name      \n"
    "                             ins-web   web      \n" +
    kBlank +
    "Attached Netwok Interfaces   ID      Name   Private IP   Instance ID   Instance Name      \n"
    "                             nic-1   eth0   10.0.0.4     ins-web       web      \n"
    "                             nic-3   eth2   -            ins-web       web      \n" +
    kBlank +
    "Attached Load Balancers      ID         Name      \n"
    "                             lb-front   front      \n" +
    kBlank;

// Each case runs its .seed, then the binary with .args, and compares stdout, stderr and the exit
// status. The two seed lambdas below are shared by several cases.
TEST_F(AttachedE2E, Get) {
  auto all = [this] { SeedAll(); };
  // Only sn-b is seeded and no list has anything in it, so every section comes back empty.
  auto bare = [this] { AddSubnet("sn-b", "beta", "vpc-1"); };
  // An empty subnet's JSON has only the subnet key, because empty lists add no key. Base() fills
  // in the href, since that value carries the fake server's address.
  const std::string bare_json = R"({
    "subnet": {
        "available_ipv4_address_count": 251,
        "created_at": "2024-01-02T03:04:05.000Z",
        "crn": "crn:v1:fake:public:is::a/fake::sn-b",
        "href": ")" + Base() + R"(/v1/subnets/sn-b",
        "id": "sn-b",
        "ipv4_cidr_block": "10.0.0.0/24",
        "name": "beta",
        "network_acl": null,
        "resource_group": {
            "id": "rg-e2e",
            "name": "Default"
        },
        "routing_table": null,
        "status": "available",
        "total_ipv4_address_count": 256,
        "vpc": {
            "id": "vpc-1",
            "name": "vpc-1-name"
        },
        "zone": {
            "href": null,
            "name": "us-south-1"
        }
    }
})";
  // The error expected when the VPN list fails: the FAILED header, the list message, then the
  // API's status, code and message.
  const std::string failed = "FAILED\nFailed to list vpn gateways.\n\n" + APIFailure(500, "internal_error", "down");
  // In an empty section the "No … were found." message sits in the ID column, which widens to fit
  // it, as the second case shows.
  RunCases({
      {.name = "every section",
       .args = {"subnet", "sn-a", "--show-attached"},
       .seed = all,
       .out = "Getting subnet sn-a" + kWho + SubnetRows("sn-a", "alpha", 2) + kIPsSection + kComputeSections +
              "Attached VPN Gateways        ID      Name      \n"
              "                             vpn-a   gw-a      \n" +
              kBlank},
      {.name = "nothing in it: each section says so",
       .args = {"subnet", "sn-b", "--show-attached", "-q"},
       .seed = bare,
       .out = SubnetRows("sn-b", "beta") +
              "Attached reserved IPs        ID                            Name   Address      \n"
              "                             No reserved IPs were found.      \n" +
              kBlank +
              "Attached Instances           ID                         Name      \n"
              "                             No instances were found.      \n" +
              kBlank +
              "Attached Netwok Interfaces   ID                                  Name   Private IP   Instance ID   "
              "Instance Name      \n"
              "                             No network interfaces were found.      \n" +
              kBlank +
              "Attached Load Balancers      ID                              Name      \n"
              "                             No load balancers were found.      \n" +
              kBlank +
              "Attached VPN Gateways        ID                            Name      \n"
              "                             No vpn gateways were found.      \n" +
              kBlank},
      {.name = "nothing in it, as JSON: the subnet alone",
       .args = {"subnet", "sn-b", "--show-attached", "--json"},
       .seed = bare,
       .out = bare_json},
      {.name = "the VPN gateway list fails: the rest shown, then status 1",
       .args = {"subnet", "sn-a", "--show-attached"},
       .seed =
           [this] {
             SeedAll();
             // VPN gateways are the last section, so every section before it is still printed. The
             // error comes after them with a second FAILED, and the exit status becomes 1.
             server_.Script("GET", "/v1/vpn_gateways", fake::RegionalApi::Error(500, "internal_error", "down"));
           },
       .out = "Getting subnet sn-a" + kWho + SubnetRows("sn-a", "alpha", 2) + kIPsSection + kComputeSections,
       .err = failed + "FAILED\n\n\n",
       .status = 1},
      {.name = "a failure in JSON mode: no headers, the JSON still written",
       .args = {"subnet", "sn-b", "--show-attached", "--json"},
       .seed =
           [this] {
             AddSubnet("sn-b", "beta", "vpc-1");
             // In JSON mode a failed instance list leaves the FAILED headers out of stderr, while
             // stdout still carries the subnet's JSON unchanged.
             server_.Script("GET", "/v1/instances", fake::RegionalApi::Error(500, "internal_error", "down"));
           },
       .out = bare_json,
       .err = "Failed to list instances.\nResponse HTTP Status Code: 500\nError code: internal_error\nError message: "
              "down\nTrace ID: fake-trace\n\n\n",
       .status = 1},
      {.name = "unknown subnet: nothing else asked",
       .args = {"subnet", "sn-z", "--show-attached"},
       .out = "Getting subnet sn-z" + kWho,
       .err = APIFailure(404, "not_found", "Resource sn-z not found"),
       .status = 1},
  });
  // The last case, an unknown subnet, asked for no list.
  EXPECT_TRUE(server_.RequestsTo("GET", "/v1/instances").empty());
}
// The JSON keys run in their own order; only the first page of load balancers counts.
TEST_F(AttachedE2E, JSONOrderAndFirstLoadBalancerPage) {
  SeedAll();
  // Captures front and back as seeded, before lb-late is added, so they alone can be served as the
  // first page.
  auto lbs = api_.Items("/v1/load_balancers");
  // lb-late is in sn-a but can only be reached through the next link of the scripted page.
  Seed("/v1/load_balancers", {{"id", "lb-late"}, {"name", "late"}, {"subnets", {{{"id", "sn-a"}}}}});
  // The scripted reply offers a next page that starts at lb-late; the checks below show that page
  // is never fetched.
  server_.Script(
      "GET", "/v1/load_balancers",
      {200,
       {},
       Json{{"load_balancers", lbs}, {"next", {{"href", Base() + "/v1/load_balancers?start=lb-late"}}}}.dump()});
  RunResult r = home_.Qv({"subnet", "sn-a", "--show-attached", "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  // ordered_json keeps keys in the order they were written. Plain json would sort them and hide
  // the order checked next.
  const auto out = nlohmann::ordered_json::parse(r.out);
  std::vector<std::string> keys;
  for (const auto& item : out.items()) keys.push_back(item.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"subnet", "reserved_ips", "instances", "network_interfaces", "vpn_gateways",
                                            "load_balancers"}));
  // Each interface row carries its instance's id and name and no subnet, and nic-3's absent
  // address is written as null.
  EXPECT_EQ(out["network_interfaces"].dump(),
            R"([{"id":"nic-1","name":"eth0","primary_ipv4_address":"10.0.0.4","instance_id":"ins-web",)"
            R"("instance_name":"web"},{"id":"nic-3","name":"eth2","primary_ipv4_address":null,)"
            R"("instance_id":"ins-web","instance_name":"web"}])");
  EXPECT_EQ(out["reserved_ips"][0]["id"], "ip-9");
  EXPECT_EQ(out["instances"].size(), 1u);
  // Only front: lb-late would add a second entry if the next page were read.
  ASSERT_EQ(out["load_balancers"].size(), 1u);
  EXPECT_EQ(out["load_balancers"][0]["id"], "lb-front");
  // Exactly one request was made, so the next link was not followed.
  EXPECT_EQ(server_.RequestsTo("GET", "/v1/load_balancers").size(), 1u);
}

// Without the RESERVED_IP feature no reserved IP is asked for or shown.
TEST_F(AttachedE2E, WithoutReservedIPs) {
  // Set before the run so that the binary reads the flag as off.
  home_.SetEnv("CORVANECLOUD_QV_FEATURE_RESERVED_IP", "false");
  SeedAll();
  RunResult r = home_.Qv({"subnet", "sn-a", "--show-attached", "-q"});
  EXPECT_EQ(r.status, 0) << r.err;
  // SubnetRows still takes 2 because the seeded reserved IPs still lower Address available to 249;
  // only their section is dropped.
  EXPECT_EQ(r.out, SubnetRows("sn-a", "alpha", 2) + kComputeSections +
                       "Attached VPN Gateways        ID      Name      \n"
                       "                             vpn-a   gw-a      \n" +
                       kBlank);
  // Checks that the list is never requested, not merely left out of the output.
  EXPECT_TRUE(server_.RequestsTo("GET", "/v1/subnets/sn-a/reserved_ips").empty());
}

}  // namespace
}  // namespace qv::e2e::attached_cases
