// The endpoint gateway commands (endpoint-gateways, endpoint-gateway,
// endpoint-gateway-update, endpoint-gateway-delete) in the real binary against the
// fake: one table of cases per command.
#include "commands/endpoint_gateways/egw_fixture.hpp"

// Its own namespace: the cases of all families share one unity build.
namespace qv::e2e::egw_cases {
namespace {

const std::string kBlank = "                       \n";

// The list-mode view of a gateway seeded by AddGateway.
std::string Listed(const std::string& id, const std::string& name, const std::string& ips,
                   const std::string& group = "Default") {
  return kBlank + "ID                  " + id + "   \nName                " + name + "   \nTarget              kms-" + id +
         "   \nVPC                 vpc-1   \nPrivate IPs         " + ips + "   \nService Endpoints   " + id +
         ".example.net   \nLifecycle State     stable   \nHealth State        ok   \nResource Group      " + group +
         "   \n";
}

TEST_F(EndpointGatewayE2E, List) {
  auto three = [this] {
    AddGateway("eg-a", "alpha", {"10.0.0.5", "10.0.0.6"});
    AddGateway("eg-b", "", {});
    AddGateway("eg-o", "other", {}, {{"resource_group", {{"id", "rg-other"}}}});
  };
  RunCases({
      {.name = "the targeted group, in API order, with the fetched addresses",
       .args = {"endpoint-gateways"},
       .seed = three,
       .out = "Listing endpoint gateways for generation 2 compute in resource group Default and region us-south" +
              kWho + Listed("eg-a", "alpha", "10.0.0.5, 10.0.0.6") + Listed("eg-b", "-", "")},
      {.name = "all groups",
       .args = {"egs", "--all-resource-groups", "-q"},
       .seed = three,
       .out = Listed("eg-a", "alpha", "10.0.0.5, 10.0.0.6") + Listed("eg-b", "-", "") +
              Listed("eg-o", "other", "", "rg-other")},
      {.name = "none", .args = {"egs", "-q"}, .out = "No endpoint gateway is found\n"},
      {.name = "none as JSON", .args = {"egs", "--output", "JSON"}, .out = "[]"},
  });
}

TEST_F(EndpointGatewayE2E, GetFillsTheFetchedReservedIPs) {
  AddGateway("eg-a", "alpha", {"10.0.0.5"});
  RunResult r = home_.Qv({"endpoint-gateway", "eg-a", "-q"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("Private IPs         ID         Name            Address    Subnet ID   Auto Delete"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("eg-a-ip1   eg-a-ip1-name   10.0.0.5   sub-1       false"), std::string::npos) << r.out;
  RunResult j = home_.Qv({"endpoint-gateway", "--id", "eg-a", "--json"});
  ASSERT_EQ(j.status, 0) << j.err;
  EXPECT_EQ(nlohmann::json::parse(j.out)["ips"][0]["owner"], "user") << j.out;
}

TEST_F(EndpointGatewayE2E, UpdateAndDelete) {
  auto two = [this] {
    AddGateway("eg-a", "alpha");
    AddGateway("eg-b", "beta");
  };
  RunCases({
      {.name = "update without a name",
       .args = {"egu", "eg-a"},
       .seed = two,
       .err = "FAILED\nIncorrect Usage: Please pass at least one of the flags.\n\n",
       .status = 2,
       .help = "endpoint-gateway-update"},
      {.name = "delete two",
       .args = {"egd", "eg-a", "eg-b", "-f"},
       .seed = two,
       .out = "Deleting endpoint gateway eg-a, eg-b under account E2E Account as user e2e@example.test...\nOK\n"
              "Endpoint gateway eg-a, eg-b are deleted.\n",
       .writes = {"DELETE /v1/endpoint_gateways/eg-a ", "DELETE /v1/endpoint_gateways/eg-b "}},
  });
  AddGateway("eg-a", "alpha");
  RunResult r = home_.Qv({"endpoint-gateway-update", "eg-a", "--name", "renamed", "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(nlohmann::json::parse(r.out)["name"], "renamed");
}

}  // namespace
}  // namespace qv::e2e::egw_cases
