// The address prefix commands of a VPC in the real binary against the fake.
#include "commands/vpc/vpc_fixture.hpp"

namespace qv::e2e {
namespace {


// Each case runs one address-prefix command and compares its exact stdout, stderr, exit status and
// the write requests the fake received. With -q the progress line and its kWho tail are left out,
// so quiet cases expect only the table or the message.
TEST_F(VpcE2E, AddressPrefixes) {
  // This seed is shared by most cases: VPC vpc-b named beta holding one prefix, ap-1 named p1. The
  // 'list of none' case seeds only the VPC, so its list is empty. The name lookups resolve beta to
  // vpc-b and p1 to ap-1.
  auto one = [this] {
    AddVpc("vpc-b", "beta");
    // This prefix carries has_subnets false and prints false. The prefix created below has no such
    // field and prints -, which shows how a missing boolean is displayed.
    api_.Seed("/v1/vpcs/vpc-b/address_prefixes", {{"id", "ap-1"},
                                                  {"name", "p1"},
                                                  {"cidr", "10.0.0.0/24"},
                                                  {"zone", {{"name", "us-south-1"}}},
                                                  {"has_subnets", false},
                                                  {"is_default", true}});
  };
  // This is the expected view of ap-1: a blank first row, then each label and value with three
  // trailing spaces. The update case keeps it up to the Is default row and replaces that row with
  // false.
  const std::string view =
      "                 \n"
      "ID            ap-1   \n"
      "Name          p1   \n"
      "CIDR block    10.0.0.0/24   \n"
      "Zone          us-south-1   \n"
      "Has subnets   false   \n"
      "Is default    true   \n"
      "Created       2024-01-02T03:04:05+00:00   \n";
  // Create accepts --default TRUE in capitals and posts true, with the body keys in alphabetical
  // order. The value yes fails with status 2 after the progress line has already been printed.
  // Update needs --name or --default. Delete with -f removes ap-1, still tries ap-9, reports its
  // 404 and exits 1.
  RunCases({
      {.name = "list",
       .args = {"vpc-address-prefixes", "vpc-b"},
       .seed = one,
       .out = "Listing address prefixes of vpc vpc-b" + kWho +
              "ID     Name   CIDR block    Zone         Has subnets   Is default   Created   \n"
              "ap-1   p1     10.0.0.0/24   us-south-1   false         true         2024-01-02T03:04:05+00:00   \n"},
      {.name = "list of none",
       .args = {"vpc-address-prefixes", "-n", "beta", "-q"},
       .seed = [this] { AddVpc("vpc-b", "beta"); },
       .out = "No address prefixes were found.\n"},
      {.name = "get by names",
       .args = {"vpc-address-prefix", "--vpc-name", "beta", "-n", "p1"},
       .seed = one,
       .out = "Getting address prefix ap-1 of vpc vpc-b" + kWho + view},
      {.name = "a prefix name unknown in that VPC",
       .args = {"vpc-address-prefix", "--vpc-name", "beta", "-n", "p2"},
       .seed = one,
       .err = "FAILED\nCan not find the resource with name: p2\n\n",
       .status = 1},
      {.name = "create",
       .args = {"vpc-address-prefix-create", "p2", "vpc-b", "us-south-2", "10.1.0.0/24", "--default", "TRUE", "-q"},
       .seed = one,
       .out = "                 \n"
              "ID            r1-fake   \n"
              "Name          p2   \n"
              "CIDR block    10.1.0.0/24   \n"
              "Zone          us-south-2   \n"
              "Has subnets   -   \n"
              "Is default    true   \n"
              "Created       2024-01-02T03:04:05+00:00   \n",
       .writes = {R"(POST /v1/vpcs/vpc-b/address_prefixes {"cidr":"10.1.0.0/24","is_default":true,"name":"p2",)"
                  R"("zone":{"name":"us-south-2"}})"}},
      {.name = "create with a bad default, after the progress line",
       .args = {"vpc-address-prefix-create", "p2", "vpc-b", "us-south-2", "10.1.0.0/24", "--default", "yes"},
       .seed = one,
       .out = "Creating address prefix p2 of vpc vpc-b" + kWho,
       .err = "FAILED\nIncorrect Usage: options for default are true, false\n\n",
       .status = 2,
       .help = "vpc-address-prefix-create"},
      {.name = "update sends false",
       .args = {"vpc-address-prefix-update", "vpc-b", "ap-1", "--default", "false", "-q"},
       .seed = one,
       .out = view.substr(0, view.find("Is default")) + "Is default    false   \n"
                                                        "Created       2024-01-02T03:04:05+00:00   \n",
       .writes = {R"(PATCH /v1/vpcs/vpc-b/address_prefixes/ap-1 {"is_default":false})"}},
      {.name = "update with nothing to change",
       .args = {"vpc-address-prefix-update", "vpc-b", "ap-1"},
       .seed = one,
       .err = "FAILED\nIncorrect Usage: One of these flags is required: '--name', '--default'\n\n",
       .status = 2,
       .help = "vpc-address-prefix-update"},
      {.name = "delete two, one unknown",
       .args = {"vpc-address-prefix-delete", "vpc-b", "ap-1", "ap-9", "-f"},
       .seed = one,
       .out = "Deleting address prefix ap-1, ap-9 from vpc vpc-b" + kWho + "OK\nAddress prefix ap-1 is deleted.\n",
       .err = "FAILED\nFailed to delete address prefix ap-9.\n\nFAILED\nResponse HTTP Status Code: 404\nError code: "
              "not_found\nError message: Resource ap-9 not found\nTrace ID: fake-trace\n\n\n",
       .status = 1,
       .writes = {"DELETE /v1/vpcs/vpc-b/address_prefixes/ap-1 ", "DELETE /v1/vpcs/vpc-b/address_prefixes/ap-9 "}},
  });
}

}  // namespace
}  // namespace qv::e2e
