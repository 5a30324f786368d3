// The commands on subnets (subnets, subnet, subnet-create, subnet-update,
// subnet-delete) in the real binary against the fake: one table of cases per command.
#include "commands/subnets/subnet_fixture.hpp"

// Its own namespace: the cases of all families share one unity build.
namespace qv::e2e::subnet_cases {
namespace {

// The first line of every listing, before the table or the "No subnets" line.
const std::string kListing =
    "Listing subnets for generation 2 compute in resource group Default and region us-south" + kWho;
const std::string kHeading =
    "ID     Name    Status      Subnet CIDR   Addresses   ACL   Public Gateway   VPC          Zone         "
    "Resource group   \n";
// The blank separator line of the subnet views.
const std::string kBlank = "                       \n";

// The view of a subnet seeded by AddSubnet; `acl` holds the ACL rows, `gateway` the
// public gateway cell.
std::string View(const std::string& id, const std::string& name, const std::string& vpc,
                 const std::string& zone = "us-south-1", const std::string& acl = "",
                 const std::string& gateway = "-   \n") {
  return kBlank + "ID                  " + id + "   \nName                " + name +
         "   \nCRN                 crn:v1:fake:public:is::a/fake::" + id +
         "   \n"
         "Status              available   \n"
         "IPv4 CIDR           10.0.0.0/24   \n"
         "Address available   251   \n"
         "Address total       256   \n"
         "Zone                " +
         zone +
         "   \n"
         "Created             2024-01-02T03:04:05+00:00   \n" +
         acl + "Routing table       -   \nPublic Gateway      " + gateway +
         "VPC                 ID      Name      \n"
         "                    " +
         vpc + "   " + vpc + "-name      \n" + kBlank +
         "Resource group      ID       Name      \n"
         "                    rg-e2e   Default      \n" +
         kBlank;
}

TEST_F(SubnetE2E, List) {
  // sn-d is in group rg-other, so only the all-groups listing shows it. sn-c has no name and an
  // ACL whose name is empty.
  auto four = [this] {
    AddSubnet("sn-b", "beta", "vpc-1", "us-south-2", {{"public_gateway", {{"id", "pgw-1"}, {"name", "gw"}}}});
    AddSubnet("sn-a", "alpha", "vpc-2");
    AddSubnet("sn-c", "", "vpc-1", "us-south-1", {{"network_acl", {{"id", "acl-1"}, {"name", ""}}}});
    AddSubnet("sn-d", "delta", "vpc-1", "us-south-2", {{"resource_group", {{"id", "rg-other"}}}});
  };
  // The row of sn-c: no name prints "-", and an ACL with an empty name shows its ID, acl-1.
  const std::string rows =
      "sn-c   -       available   10.0.0.0/24   251/256     acl-1   -                vpc-1-name   us-south-1   "
      "Default   \n";
  // Rows are sorted by VPC name, then zone, then name: sn-c (vpc-1, us-south-1), sn-b (vpc-1,
  // us-south-2), then sn-a (vpc-2). In the all-groups table, sn-d follows sn-b because "delta"
  // sorts after "beta". The "none" cases have no seed and see the fake as RunCases emptied it.
  RunCases({
      {.name = "the targeted group only, by VPC name, zone, then name",
       .args = {"subnets"},
       .seed = four,
       .out = kListing +
              "ID     Name    Status      Subnet CIDR   Addresses   ACL     Public Gateway   VPC          Zone         "
              "Resource group   \n" +
              rows +
              "sn-b   beta    available   10.0.0.0/24   251/256     -       gw               vpc-1-name   us-south-2   "
              "Default   \n"
              "sn-a   alpha   available   10.0.0.0/24   251/256     -       -                vpc-2-name   us-south-1   "
              "Default   \n"},
      {.name = "all groups; a group without a name shows its ID",
       .args = {"subnets", "--all-resource-groups", "-q"},
       .seed = four,
       .out = "ID     Name    Status      Subnet CIDR   Addresses   ACL     Public Gateway   VPC          Zone         "
              "Resource group   \n" +
              rows +
              "sn-b   beta    available   10.0.0.0/24   251/256     -       gw               vpc-1-name   us-south-2   "
              "Default   \n"
              "sn-d   delta   available   10.0.0.0/24   251/256     -       -                vpc-1-name   us-south-2   "
              "rg-other   \n"
              "sn-a   alpha   available   10.0.0.0/24   251/256     -       -                vpc-2-name   us-south-1   "
              "Default   \n"},
      {.name = "none", .args = {"subnets"}, .out = kListing + "No subnets were found.\n"},
      {.name = "none as JSON", .args = {"subnets", "--json"}, .out = "[]"},
      {.name = "bad output format",
       .args = {"subnets", "--output", "yaml"},
       .err = "FAILED\nIncorrect Usage: Invalid output format, only JSON is supported now.\n\n",
       .status = 2,
       .help = "subnets"},
      {.name = "API error",
       .args = {"subnets"},
       .seed =
           [this] { server_.Script("GET", "/v1/subnets", fake::RegionalApi::Error(500, "internal_error", "down")); },
       .out = kListing,
       .err = "FAILED\nFailed to list subnets.\n\n" + APIFailure(500, "internal_error", "down"),
       .status = 1},
  });
}

TEST_F(SubnetE2E, ListFollowsPages) {
  // Three subnets are stored directly, outside RunCases.
  for (int i = 0; i < 3; ++i) AddSubnet("sn-" + std::to_string(i), "s" + std::to_string(i), "vpc-1");
  // The first page holds only sn-0 and a link to the rest; the count of 3 shows that the command
  // followed every next link.
  server_.Script("GET", "/v1/subnets",
                 {200,
                  {},
                  nlohmann::json{{"subnets", {api_.Items("/v1/subnets")[0]}},
                                 {"next", {{"href", Base() + "/v1/subnets?start=sn-1&limit=1"}}}}
                      .dump()});
  RunResult r = home_.Qv({"subnets", "--json"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(nlohmann::json::parse(r.out).size(), 3u);
}

TEST_F(SubnetE2E, Get) {
  // sn-c has no name and an ACL named "acl"; sn-b has a public gateway.
  auto two = [this] {
    AddSubnet("sn-b", "beta", "vpc-1", "us-south-2", {{"public_gateway", {{"id", "pgw-1"}, {"name", "gw"}}}});
    AddSubnet("sn-c", "", "vpc-1", "us-south-1", {{"network_acl", {{"id", "acl-1"}, {"name", "acl"}}}});
  };
  // The gateway cell as a nested ID/Name table with its own blank line, in place of View()'s "-".
  const std::string gateway = "ID      Name      \n                    pgw-1   gw      \n" + kBlank;
  // A view of sn-c shows the ACL rows, and sn-b shows none. "--output json" in lowercase is
  // accepted, and the JSON is the record alone. A 404 gives status 1, and a missing subnet gives
  // status 2 with help.
  RunCases({
      {.name = "by ID, with its ACL",
       .args = {"subnet", "sn-c"},
       .seed = two,
       .out = "Getting subnet sn-c" + kWho +
              View("sn-c", "-", "vpc-1", "us-south-1",
                   "ACL                 ID      Name      \n                    acl-1   acl      \n" + kBlank)},
      {.name = "by name, with its public gateway and no ACL row",
       .args = {"subnet", "-n", "beta", "-q"},
       .seed = two,
       .out = View("sn-b", "beta", "vpc-1", "us-south-2", "", gateway)},
      {.name = "JSON is the bare record", .args = {"subnet", "sn-b", "--output", "json"}, .seed = two, .out = R"({
    "available_ipv4_address_count": 251,
    "created_at": "2024-01-02T03:04:05.000Z",
    "crn": "crn:v1:fake:public:is::a/fake::sn-b",
    "href": ")" + Base() + R"(/v1/subnets/sn-b",
    "id": "sn-b",
    "ipv4_cidr_block": "10.0.0.0/24",
    "name": "beta",
    "network_acl": null,
    "public_gateway": {
        "id": "pgw-1",
        "name": "gw"
    },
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
        "name": "us-south-2"
    }
})"},
      {.name = "unknown ID",
       .args = {"subnet", "sn-z"},
       .out = "Getting subnet sn-z" + kWho,
       .err = APIFailure(404, "not_found", "Resource sn-z not found"),
       .status = 1},
      {.name = "unknown name",
       .args = {"subnet", "-n", "nope"},
       .seed = two,
       .err = "FAILED\nCan not find the resource with name: nope\n\n",
       .status = 1},
      {.name = "no subnet",
       .args = {"subnet"},
       .err = "FAILED\nIncorrect Usage: Missing required parameters. Please check help.\n\n",
       .status = 2,
       .help = "subnet"},
  });
}

TEST_F(SubnetE2E, Create) {
  auto vpc = [this] {
    // A VPC named "net", two address prefixes, and an ACL, gateway and routing table with names,
    // so the create cases can resolve names.
    AddVpc("vpc-1", "net");
    // A prefix in each of two zones, from which the fake takes the subnets' blocks.
    Seed("/v1/vpcs/vpc-1/address_prefixes",
         {{"id", "ap-1"}, {"cidr", "10.1.0.0/18"}, {"zone", {{"name", "us-south-1"}}}});
    Seed("/v1/vpcs/vpc-1/address_prefixes",
         {{"id", "ap-2"}, {"cidr", "10.1.64.0/18"}, {"zone", {{"name", "us-south-2"}}}});
    Seed("/v1/network_acls", {{"id", "acl-9"}, {"name", "open"}});
    Seed("/v1/public_gateways", {{"id", "pgw-9"}, {"name", "gw9"}});
    Seed("/v1/vpcs/vpc-1/routing_tables", {{"id", "rt-9"}, {"name", "tab"}});
  };
  const std::string post = "POST /v1/subnets ";
  // The resource group's ID is sent in every create body, although no case passes a group.
  const std::string group = R"("resource_group":{"id":"rg-e2e"})";
  const std::string usage = "FAILED\nIncorrect Usage: ";
  // A subnet made without bindings has the VPC's default ACL and routing table.
  const std::string kDefaults =
      "ACL                 ID          Name      \n"
      "                    vpc-1-acl   net-acl      \n"
      "                       \n"
      "Routing table       ID         Name      \n"
      "                    vpc-1-rt   default-table      \n"
      "                       \n"
      "Public Gateway      -   \n"
      "VPC                 ID      Name      \n"
      "                    vpc-1   net      \n"
      "                       \n"
      "Resource group      rg-e2e   \n";
  RunCases({
      {.name = "a block needs no zone: it takes its prefix's",
       .args = {"subnet-create", "web", "vpc-1", "--ipv4-cidr-block", "10.1.0.0/24"},
       .seed = vpc,
       .out = "Creating subnet web in resource group Default" + kWho + kBlank +
              "ID                  r1-fake   \n"
              "Name                web   \n"
              "CRN                 crn:v1:fake:public:is::a/fake::r1-fake   \n"
              "Status              pending   \n"
              "IPv4 CIDR           10.1.0.0/24   \n"
              "Address available   251   \n"
              "Address total       256   \n"
              "Zone                us-south-1   \n"
              "Created             2024-01-02T03:04:05+00:00   \n" +
              kDefaults,
       .writes = {post + R"({"ipv4_cidr_block":"10.1.0.0/24","name":"web",)" + group + R"(,"vpc":{"id":"vpc-1"}})"}},
      {.name = "a count with the zone as third word; names of the attachments resolved",
       .args = {"subnet-create", "web", "vpc-1", "us-south-2", "--ipv4-address-count", "256", "--network-acl-name",
                "open", "--public-gateway-name", "gw9", "--routing-table-name", "tab", "--json"},
       .seed = vpc,
       .out = R"({
    "available_ipv4_address_count": 251,
    "created_at": "2024-01-02T03:04:05.000Z",
    "crn": "crn:v1:fake:public:is::a/fake::r2-fake",
    "href": ")" +
              Base() + R"(/v1/subnets/r2-fake",
    "id": "r2-fake",
    "ipv4_cidr_block": "10.1.64.0/24",
    "name": "web",
    "network_acl": {
        "crn": "crn:v1:fake:public:is::a/fake::acl-9",
        "href": ")" +
              Base() + R"(/v1/network_acls/acl-9",
        "id": "acl-9",
        "name": "open"
    },
    "public_gateway": {
        "crn": "crn:v1:fake:public:is::a/fake::pgw-9",
        "href": ")" +
              Base() + R"(/v1/public_gateways/pgw-9",
        "id": "pgw-9",
        "name": "gw9"
    },
    "resource_group": {
        "href": ")" +
              Base() + R"(/v2/resource_groups/rg-e2e",
        "id": "rg-e2e"
    },
    "routing_table": {
        "deleted": {
            "more_info": null
        },
        "href": ")" +
              Base() + R"(/v1/vpcs/vpc-1/routing_tables/rt-9",
        "id": "rt-9",
        "name": "tab",
        "resource_type": null
    },
    "status": "pending",
    "total_ipv4_address_count": 256,
    "vpc": {
        "crn": "crn:v1:fake:public:is::a/fake::vpc-1",
        "href": ")" +
              Base() + R"(/v1/vpcs/vpc-1",
        "id": "vpc-1",
        "name": "net"
    },
    "zone": {
        "href": ")" +
              Base() + R"(/v1/regions/us-south/zones/us-south-2",
        "name": "us-south-2"
    }
})",
       .writes = {post + R"({"name":"web","network_acl":{"id":"acl-9"},"public_gateway":{"id":"pgw-9"},)" + group +
                  R"(,"routing_table":{"id":"rt-9"},"total_ipv4_address_count":256,"vpc":{"id":"vpc-1"},)"
                  R"("zone":{"name":"us-south-2"}})"}},
      {.name = "flag form: VPC by name, --zone wins over a third word",
       .args = {"subnet-create", "--name", "web", "--vpc-name", "net", "--ipv4-address-count", "16", "--zone",
                "us-south-1", "-q"},
       .seed = vpc,
       .out = kBlank +
              "ID                  r3-fake   \n"
              "Name                web   \n"
              "CRN                 crn:v1:fake:public:is::a/fake::r3-fake   \n"
              "Status              pending   \n"
              "IPv4 CIDR           10.1.0.0/28   \n"
              "Address available   11   \n"
              "Address total       16   \n"
              "Zone                us-south-1   \n"
              "Created             2024-01-02T03:04:05+00:00   \n" +
              kDefaults,
       .writes = {post + R"({"name":"web",)" + group +
                  R"(,"total_ipv4_address_count":16,"vpc":{"id":"vpc-1"},"zone":{"name":"us-south-1"}})"}},
      {.name = "a count without a zone",
       .args = {"subnet-create", "web", "vpc-1", "--ipv4-address-count", "16"},
       .seed = vpc,
       .err = usage + "Flag zone is required for using flag ipv4-address-count\n\n",
       .status = 2,
       .help = "subnet-create"},
      {.name = "block and count exclusive, before the zone check",
       .args = {"subnet-create", "web", "vpc-1", "--ipv4-address-count", "16", "--ipv4-cidr-block", "10.1.0.0/24"},
       .seed = vpc,
       .err = usage + "Options '--ipv4-cidr-block', '--ipv4-address-count' are exclusive.\n\n",
       .status = 2,
       .help = "subnet-create"},
      {.name = "neither block nor count",
       .args = {"subnet-create", "web", "vpc-1"},
       .seed = vpc,
       .err = usage + "One of these flags is required: ipv4-cidr-block, ipv4-address-count\n\n",
       .status = 2,
       .help = "subnet-create"},
      {.name = "ACL name and ID exclusive",
       .args = {"subnet-create", "web", "vpc-1", "--ipv4-cidr-block", "10.1.0.0/24", "--network-acl-id", "acl-9",
                "--network-acl-name", "open"},
       .seed = vpc,
       .err = usage + "Options '--network-acl-name', '--network-acl-id' are exclusive.\n\n",
       .status = 2,
       .help = "subnet-create"},
      {.name = "unknown gateway name",
       .args = {"subnet-create", "web", "vpc-1", "--ipv4-cidr-block", "10.1.0.0/24", "--public-gateway-name", "x"},
       .seed = vpc,
       .err = "FAILED\nCan not find the resource with name: x\n\n",
       .status = 1},
      {.name = "unknown VPC name",
       .args = {"subnet-create", "--name", "web", "--vpc-name", "x", "--ipv4-cidr-block", "10.1.0.0/24"},
       .seed = vpc,
       .err = "FAILED\nCan not find the resource with name: x\n\n",
       .status = 1},
      {.name = "a malformed block is refused",
       .args = {"subnet-create", "web", "vpc-1", "--ipv4-cidr-block", "notacidr"},
       .seed = vpc,
       .out = "Creating subnet web in resource group Default" + kWho,
       .err = APIFailure(400, "invalid_cidr_block", "The ipv4_cidr_block 'notacidr' is not a valid IPv4 CIDR block"),
       .status = 1,
       .writes = {post + R"({"ipv4_cidr_block":"notacidr","name":"web",)" + group + R"(,"vpc":{"id":"vpc-1"}})"}},
      {.name = "a block outside the VPC's prefixes is refused",
       .args = {"subnet-create", "web", "vpc-1", "--ipv4-cidr-block", "192.168.0.0/24"},
       .seed = vpc,
       .out = "Creating subnet web in resource group Default" + kWho,
       .err = APIFailure(400, "cidr_not_in_prefix", "The block 192.168.0.0/24 is in no address prefix of VPC vpc-1"),
       .status = 1,
       .writes = {post + R"({"ipv4_cidr_block":"192.168.0.0/24","name":"web",)" + group + R"(,"vpc":{"id":"vpc-1"}})"}},
      {.name = "a block overlapping a subnet of the VPC is refused",
       .args = {"subnet-create", "web2", "vpc-1", "--ipv4-cidr-block", "10.1.0.128/25"},
       .seed =
           [&] {
             vpc();
             AddSubnet("sn-1", "web", "vpc-1", "us-south-1", {{"ipv4_cidr_block", "10.1.0.0/24"}});
           },
       .out = "Creating subnet web2 in resource group Default" + kWho,
       .err =
           APIFailure(409, "overlapping_cidr_block", "The block '10.1.0.128/25' overlaps '10.1.0.0/24 of subnet web'"),
       .status = 1,
       .writes = {post + R"({"ipv4_cidr_block":"10.1.0.128/25","name":"web2",)" + group + R"(,"vpc":{"id":"vpc-1"}})"}},
      {.name = "a name a subnet of the VPC holds is refused",
       .args = {"subnet-create", "web", "vpc-1", "--ipv4-cidr-block", "10.1.1.0/24"},
       .seed =
           [&] {
             vpc();
             AddSubnet("sn-1", "web", "vpc-1", "us-south-1", {{"ipv4_cidr_block", "10.1.0.0/24"}});
           },
       .out = "Creating subnet web in resource group Default" + kWho,
       .err = APIFailure(409, "validation_unique_failed", "The name 'web' is already used by another subnet"),
       .status = 1,
       .writes = {post + R"({"ipv4_cidr_block":"10.1.1.0/24","name":"web",)" + group + R"(,"vpc":{"id":"vpc-1"}})"}},
      {.name = "a count that is no power of two is refused",
       .args = {"subnet-create", "web", "vpc-1", "--zone", "us-south-1", "--ipv4-address-count", "100"},
       .seed = vpc,
       .out = "Creating subnet web in resource group Default" + kWho,
       .err = APIFailure(400, "validation_out_of_range",
                         "The total_ipv4_address_count must be a power of two from 8 to 16777216"),
       .status = 1,
       .writes = {post + R"({"name":"web",)" + group +
                  R"(,"total_ipv4_address_count":100,"vpc":{"id":"vpc-1"},"zone":{"name":"us-south-1"}})"}},
      {.name = "a count in a zone without a prefix is refused",
       .args = {"subnet-create", "web", "vpc-1", "--zone", "us-south-3", "--ipv4-address-count", "16"},
       .seed = vpc,
       .out = "Creating subnet web in resource group Default" + kWho,
       .err = APIFailure(409, "no_free_block",
                         "No free block of 16 addresses in the address prefixes of VPC vpc-1 in zone us-south-3"),
       .status = 1,
       .writes = {post + R"({"name":"web",)" + group +
                  R"(,"total_ipv4_address_count":16,"vpc":{"id":"vpc-1"},"zone":{"name":"us-south-3"}})"}},
      {.name = "API error",
       .args = {"subnet-create", "web", "vpc-1", "--ipv4-cidr-block", "10.1.0.0/33"},
       .seed =
           [&] {
             vpc();
             // The scripted reply replaces the fake's own check, and the /33 block is still sent
             // as given, so the error shown is the scripted one.
             server_.Script("POST", "/v1/subnets", fake::RegionalApi::Error(400, "bad_cidr", "Bad block"));
           },
       .out = "Creating subnet web in resource group Default" + kWho,
       .err = APIFailure(400, "bad_cidr", "Bad block"),
       .status = 1,
       .writes = {post + R"({"ipv4_cidr_block":"10.1.0.0/33","name":"web",)" + group + R"(,"vpc":{"id":"vpc-1"}})"}},
  });
}

TEST_F(SubnetE2E, Update) {
  auto seed = [this] {
    // Both VPCs hold a routing table named "tab"; the expected rt-9 shows that the name is
    // resolved within sn-c's VPC, vpc-1.
    AddSubnet("sn-c", "gamma", "vpc-1");
    AddVpc("vpc-2", "other");
    Seed("/v1/vpcs/vpc-2/routing_tables", {{"id", "rt-other"}, {"name", "tab"}});
    Seed("/v1/vpcs/vpc-1/routing_tables", {{"id", "rt-9"}, {"name", "tab"}});
  };
  const std::string usage = "FAILED\nIncorrect Usage: ";
  // "--name" with an empty value does not count as a flag, so nothing is sent. The exclusivity
  // error and the unknown ACL name also end before any write, while the unknown subnet still sends
  // its PATCH and gets a 404.
  RunCases({
      {.name = "renamed",
       .args = {"subnet-update", "sn-c", "--name", "delta"},
       .seed = seed,
       .out = "Updating subnet sn-c" + kWho + View("sn-c", "delta", "vpc-1"),
       .writes = {R"(PATCH /v1/subnets/sn-c {"name":"delta"})"}},
      {.name = "a routing table named within the subnet's VPC",
       .args = {"subnet-update", "sn-c", "--routing-table-name", "tab", "--json"},
       .seed = seed,
       .out = R"({
    "available_ipv4_address_count": 251,
    "created_at": "2024-01-02T03:04:05.000Z",
    "crn": "crn:v1:fake:public:is::a/fake::sn-c",
    "href": ")" +
              Base() + R"(/v1/subnets/sn-c",
    "id": "sn-c",
    "ipv4_cidr_block": "10.0.0.0/24",
    "name": "gamma",
    "network_acl": null,
    "resource_group": {
        "id": "rg-e2e",
        "name": "Default"
    },
    "routing_table": {
        "deleted": {
            "more_info": null
        },
        "href": null,
        "id": "rt-9",
        "name": null,
        "resource_type": null
    },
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
})",
       .writes = {R"(PATCH /v1/subnets/sn-c {"routing_table":{"id":"rt-9"}})"}},
      {.name = "nothing to change",
       .args = {"subnet-update", "sn-c", "--name", ""},
       .seed = seed,
       .err = usage + "Please pass at least one of the flags\n\n",
       .status = 2,
       .help = "subnet-update"},
      {.name = "gateway name and ID exclusive",
       .args = {"subnet-update", "sn-c", "--public-gateway-id", "a", "--public-gateway-name", "b"},
       .seed = seed,
       .err = usage + "Options '--public-gateway-name', '--public-gateway-id' are exclusive.\n\n",
       .status = 2,
       .help = "subnet-update"},
      {.name = "unknown ACL name",
       .args = {"subnet-update", "sn-c", "--network-acl-name", "x"},
       .seed = seed,
       .err = "FAILED\nCan not find the resource with name: x\n\n",
       .status = 1},
      {.name = "unknown ID",
       .args = {"subnet-update", "sn-z", "--name", "delta"},
       .out = "Updating subnet sn-z" + kWho,
       .err = APIFailure(404, "not_found", "Resource sn-z not found"),
       .status = 1,
       .writes = {R"(PATCH /v1/subnets/sn-z {"name":"delta"})"}},
  });
}

TEST_F(SubnetE2E, Delete) {
  // Two subnets in vpc-1, so each case can delete one or both.
  auto two = [this] {
    AddSubnet("sn-b", "beta", "vpc-1");
    AddSubnet("sn-c", "gamma", "vpc-1");
  };
  const std::string del_b = "DELETE /v1/subnets/sn-b ", del_c = "DELETE /v1/subnets/sn-c ";
  // The prompt writes "Subnet" with a capital. An unknown ID still lets the known one be deleted,
  // and the status is then 1. A declined prompt prints "Aborted." and sends nothing.
  RunCases({
      {.name = "two, forced",
       .args = {"subnet-delete", "sn-b", "sn-c", "-f"},
       .seed = two,
       .out = "Deleting subnet sn-b, sn-c" + kWho + "OK\nSubnet sn-b, sn-c are deleted.\n",
       .writes = {del_b, del_c}},
      {.name = "one by name, confirmed",
       .args = {"subnet-delete", "-n", "gamma"},
       .seed = two,
       .input = "y\n",
       .out = "This will delete Subnet sn-c and cannot be undone. Continue [y/N] ?> y\nDeleting subnet sn-c" + kWho +
              "OK\nSubnet sn-c is deleted.\n",
       .writes = {del_c}},
      {.name = "declined",
       .args = {"subnet-delete", "sn-b"},
       .seed = two,
       .input = "n\n",
       .out = "This will delete Subnet sn-b and cannot be undone. Continue [y/N] ?> n\nAborted.\n"},
      {.name = "one of two unknown",
       .args = {"subnet-delete", "sn-b", "sn-z", "-f"},
       .seed = two,
       .out = "Deleting subnet sn-b, sn-z" + kWho + "OK\nSubnet sn-b is deleted.\n",
       .err = "FAILED\nFailed to delete subnet sn-z.\n\n" + APIFailure(404, "not_found", "Resource sn-z not found"),
       .status = 1,
       .writes = {del_b, "DELETE /v1/subnets/sn-z "}},
  });
}

}  // namespace
}  // namespace qv::e2e::subnet_cases
