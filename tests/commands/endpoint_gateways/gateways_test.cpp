// The endpoint gateway commands (endpoint-gateways, endpoint-gateway,
// endpoint-gateway-update, endpoint-gateway-delete) in the real binary against the
// fake: one table of cases per command.
#include "commands/endpoint_gateways/egw_fixture.hpp"

// Its own namespace: the cases of all families share one unity build.
namespace qv::e2e::egw_cases {
namespace {

// The blank separator line of spaces that opens each record in the views.
const std::string kBlank = "                       \n";

// The list-mode view of a gateway seeded by AddGateway.
std::string Listed(const std::string& id, const std::string& name, const std::string& ips,
                   const std::string& group = "Default") {
  // For example, `Listed("eg-b", "-", "")` gives an empty Private IPs value followed by three
  // spaces. In list mode the VPC shows only its ID. The group argument is the shown group text,
  // "rg-other" for a gateway whose seeded group has only an ID.
  return kBlank + "ID                  " + id + "   \nName                " + name + "   \nTarget              kms-" +
         id + "   \nVPC                 vpc-1   \nPrivate IPs         " + ips + "   \nService Endpoints   " + id +
         ".example.net   \nLifecycle State     stable   \nHealth State        ok   \nResource Group      " + group +
         "   \n";
}

TEST_F(EndpointGatewayE2E, List) {
  // "eg-o" is in another group, so it appears only with `--all-resource-groups`.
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
      {.name = "a failed reserved-IP lookup keeps the gateway's own, named after the output",
       .args = {"egs"},
       .seed =
           [this, three] {
             // Only eg-a's reserved-IP lookup fails. Its view still shows the addresses from the
             // list reply's own references, and the failure is reported after the output with
             // status 1.
             three();
             server_.Script("GET", "/v1/endpoint_gateways/eg-a/ips",
                            fake::RegionalApi::Error(500, "internal_error", "down"));
           },
       .out = "Listing endpoint gateways for generation 2 compute in resource group Default and region us-south" +
              kWho + Listed("eg-a", "alpha", "10.0.0.5, 10.0.0.6") + Listed("eg-b", "-", ""),
       .err = "FAILED\nFailed to list reserved ips binding with the endpoint gateway: eg-a\n\n",
       .status = 1},
      {.name = "a failed page",
       .args = {"egs", "--all-resource-groups"},
       .seed =
           [this] {
             // The page read itself fails, so only the progress line is printed before the error.
             server_.Script("GET", "/v1/endpoint_gateways", fake::RegionalApi::Error(500, "internal_error", "down"));
           },
       .out = "Listing endpoint gateways for generation 2 compute in all resource groups and region us-south" + kWho,
       .err = "FAILED\nFailed to list endpoint gateways.\n\n" + APIFailure(500, "internal_error", "down"),
       .status = 1},
      {.name = "none", .args = {"egs", "-q"}, .out = "No endpoint gateway is found\n"},
      {.name = "none as JSON", .args = {"egs", "--output", "JSON"}, .out = "[]"},
  });
}

// JSON output keeps the list reply's own reserved IPs for a gateway whose lookup failed
// and the full records for the others; the failure follows the document.
TEST_F(EndpointGatewayE2E, ListAsJSONAfterAFailedLookup) {
  AddGateway("eg-a", "alpha", {"10.0.0.5"});
  AddGateway("eg-b", "beta", {"10.0.0.7"});
  // Only eg-b's lookup fails, so eg-a keeps its full records and eg-b keeps the list reply's
  // references.
  server_.Script("GET", "/v1/endpoint_gateways/eg-b/ips", fake::RegionalApi::Error(500, "internal_error", "down"));
  RunResult r = home_.Qv({"egs", "--output", "JSON"});
  EXPECT_EQ(r.status, 1);
  // In JSON mode the error has no "FAILED" line and no trailing blank line.
  EXPECT_EQ(r.err, "Failed to list reserved ips binding with the endpoint gateway: eg-b\n");
  nlohmann::json listed = nlohmann::json::parse(r.out);
  ASSERT_EQ(listed.size(), 2u) << r.out;
  // A full reserved-IP record carries "owner", which the list reply's references lack.
  EXPECT_EQ(listed[0]["ips"][0]["owner"], "user");
  EXPECT_EQ(listed[1]["ips"][0]["address"], "10.0.0.7");
  EXPECT_TRUE(listed[1]["ips"][0]["owner"].is_null()) << r.out;
}

// More gateways than lookups in flight: every gateway gets its own reserved IPs, in
// the API's order.
TEST_F(EndpointGatewayE2E, ListOfManyGatewaysKeepsTheirOrder) {
  std::vector<std::string> expected;
  for (int i = 0; i < 20; ++i) {
    // IDs are zero-padded, for example i = 3 gives "eg-03", so their string order matches the loop
    // order.
    const std::string id = "eg-" + std::string(i < 10 ? "0" : "") + std::to_string(i);
    AddGateway(id, "g" + std::to_string(i), {"10.0.1." + std::to_string(i)});
    expected.push_back(id + "-ip1");
  }
  RunResult r = home_.Qv({"egs", "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> got;
  // Only the first reserved IP's ID of each gateway is compared, in the order the JSON array
  // returns the gateways.
  for (const auto& g : nlohmann::json::parse(r.out)) got.push_back(g["ips"][0]["id"]);
  EXPECT_EQ(got, expected);
}

// The get-mode view of gateway eg-a seeded with one reserved IP, 10.0.0.5.
const std::string kViewA =
    "                       \n"
    "ID                  eg-a   \n"
    "Name                alpha   \n"
    "CRN                 crn:v1:fake:public:is::a/fake::endpoint-gateway:eg-a   \n"
    "Target              kms-eg-a   \n"
    "Target Type         provider_cloud_service   \n"
    "VPC                 ID      Name      \n"
    "                    vpc-1   vpc-1-name      \n"
    "                       \n"
    "Private IPs         ID         Name            Address    Subnet ID   Auto Delete      \n"
    "                    eg-a-ip1   eg-a-ip1-name   10.0.0.5   sub-1       false      \n"
    "                       \n"
    "Service Endpoints   eg-a.example.net   \n"
    "Lifecycle State     stable   \n"
    "Health State        ok   \n"
    "Created             2024-01-02T03:04:05+00:00   \n"
    "Resource Group      ID       Name      \n"
    "                    rg-e2e   Default      \n"
    "                       \n";

TEST_F(EndpointGatewayE2E, Get) {
  auto seed = [this] { AddGateway("eg-a", "alpha", {"10.0.0.5"}); };
  RunCases({
      {.name = "by ID, with the fetched reserved IPs",
       .args = {"endpoint-gateway", "eg-a"},
       .seed = seed,
       .out = "Getting endpoint gateway eg-a" + kWho + kViewA},
      {.name = "by name", .args = {"eg", "-n", "alpha", "-q"}, .seed = seed, .out = kViewA},
      {.name = "as JSON", .args = {"eg", "--id", "eg-a", "--json"}, .seed = seed, .out = kAnyJSON},
      {.name = "not found",
       .args = {"eg", "eg-z"},
       .seed = seed,
       .out = "Getting endpoint gateway eg-z" + kWho,
       .err = "FAILED\nFailed to show endpoint gateway.\n\n" + APIFailure(404, "not_found", "Resource eg-z not found"),
       .status = 1},
      {.name = "the reserved IPs cannot be read",
       .args = {"eg", "eg-a"},
       .seed =
           [this, seed] {
             // Unlike the list, a failed reserved-IP lookup fails the whole get: only the progress
             // line is printed, with no view.
             seed();
             server_.Script("GET", "/v1/endpoint_gateways/eg-a/ips",
                            fake::RegionalApi::Error(500, "internal_error", "down"));
           },
       .out = "Getting endpoint gateway eg-a" + kWho,
       .err = "FAILED\nFailed to list reserved ips binding with the endpoint gateway.\n\n" +
              APIFailure(500, "internal_error", "down"),
       .status = 1},
  });
  // The JSON reply carries the full reserved-IP records, so "owner" comes from the subnet record
  // and not from the gateway's reference.
  RunResult j = home_.Qv({"endpoint-gateway", "--id", "eg-a", "--json"});
  ASSERT_EQ(j.status, 0) << j.err;
  EXPECT_EQ(nlohmann::json::parse(j.out)["ips"][0]["owner"], "user") << j.out;
}

// With SECURITY_GROUP_TARGET_VPE the list and get ask for the development maturity and
// show the gateway's security groups.
TEST_F(EndpointGatewayE2E, SecurityGroupsWithTheirSwitch) {
  // The security groups are merged into the gateway through AddGateway's extra members.
  AddGateway("eg-a", "alpha", {}, {{"security_groups", {{{"id", "sg-1"}, {"name", "web"}}}}});
  home_.SetEnv("CORVANECLOUD_QV_FEATURE_SECURITY_GROUP_TARGET_VPE", "true");
  for (const std::vector<std::string>& args : {std::vector<std::string>{"egs", "-q"}, {"eg", "eg-a", "-q"}}) {
    SCOPED_TRACE(args[0]);
    // Requests are cleared each round, so the count below sees only this command's reads.
    server_.ClearRequests();
    RunResult r = home_.Qv(args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Security groups     ID     Name      \n                    sg-1   web      \n"),
              std::string::npos)
        << r.out;
    // The list reads the collection, and the get reads the one gateway.
    const std::string path = args[0] == "egs" ? "/v1/endpoint_gateways" : "/v1/endpoint_gateways/eg-a";
    auto reads = server_.RequestsTo("GET", path);
    // Exactly one read is expected, and it asks for the development maturity.
    ASSERT_EQ(reads.size(), 1u);
    EXPECT_EQ(reads[0].QueryParam("maturity"), "development");
  }
}

// Without ENDPOINT_GATEWAY the tree is hidden from the help, and its commands still run.
TEST_F(EndpointGatewayE2E, HiddenWithoutItsSwitch) {
  home_.SetEnv("CORVANECLOUD_QV_FEATURE_ENDPOINT_GATEWAY", "false");
  RunResult help = home_.Qv({"help"});
  // No text containing "endpoint-gateway" may appear anywhere in the help.
  EXPECT_EQ(help.out.find("endpoint-gateway"), std::string::npos);
  // The hidden list command still runs; with no gateways seeded, it prints the empty message.
  RunResult r = home_.Qv({"egs", "-q"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "No endpoint gateway is found\n");
}

TEST_F(EndpointGatewayE2E, UpdateAndDelete) {
  auto two = [this] {
    AddGateway("eg-a", "alpha");
    AddGateway("eg-b", "beta");
  };
  // Update with only the gateway ID is a usage error. Delete with -f removes both gateways in the
  // given order, with one DELETE each.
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
  // This run is outside the case table, so it seeds eg-a itself.
  AddGateway("eg-a", "alpha");
  RunResult r = home_.Qv({"endpoint-gateway-update", "eg-a", "--name", "renamed", "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The JSON reply carries the new name.
  EXPECT_EQ(nlohmann::json::parse(r.out)["name"], "renamed");
}

}  // namespace
}  // namespace qv::e2e::egw_cases
