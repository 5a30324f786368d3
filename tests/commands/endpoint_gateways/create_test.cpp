// endpoint-gateway-create in the real binary against the fake: the body sent for each
// way of naming the target, the VPC, the reserved IPs and the security groups, and the
// checks made before anything is sent.
#include "commands/endpoint_gateways/egw_fixture.hpp"

namespace qv::e2e::egw_create_cases {
namespace {

// A CRN containing colons, so it is sent as a `crn` target of type provider_cloud_service. SetUp
// adds it to the catalogue search.
const std::string kKms = "crn:v1:velmora:public:kms:us-south:a/acct:kms-1::";
// Write-log entries are the method, the path and a space, followed by the body, so expected writes
// are built by appending a body to this prefix.
const std::string kPost = "POST /v1/endpoint_gateways ";
// The body's end for VPC vpc-1 and the KMS target.
const std::string kKmsTail = "\"target\":{\"crn\":\"" + kKms +
                             "\",\"resource_type\":\"provider_cloud_service\"},"
                             "\"vpc\":{\"id\":\"vpc-1\"}}";
// The Default group's ID, which the body carries when no group flag is given. Bodies list their
// keys in alphabetical order (ips, name, resource_group, security_groups, target, vpc), so this
// piece is spliced in at its sorted place.
const std::string kGroup = "\"resource_group\":{\"id\":\"rg-e2e\"},";

class EgwCreateE2E : public EndpointGatewayE2E {
 protected:
  // The catalogue offers the KMS service to endpoint gateways.
  void SetUp() override {
    // The base SetUp runs first, so the catalogue item below is added to the fake platform the
    // base prepared.
    EndpointGatewayE2E::SetUp();
    // A search item with this CRN and name is what lets `--target` with the CRN resolve to a cloud
    // service.
    platform_.AddSearchItem({{"crn", kKms}, {"name", "kms-1"}, {"doc", nlohmann::json::object()}});
  }
  // Returned as a closure so it can be given as a case's seed, or called at once as `Net()()`
  // where there is no case table.
  std::function<void()> Net() {
    return [this] {
      // Gateways a create made in the case before.
      for (const auto& g : api_.Items("/v1/endpoint_gateways")) api_.Remove("/v1/endpoint_gateways", g["id"]);
      // Subnet sub-1 in vpc-1 backs the `--new-reserved-ip` cases, and rip-1 and rip-2 are the
      // unbound IPs that `--reserved-ip-id` names.
      AddSubnet("sub-1", "sub-1-name", "vpc-1");
      AddFreeIP("rip-1", "10.0.0.21");
      AddFreeIP("rip-2", "10.0.0.22");
      // The group named "web" in vpc-1 is what `--security-group-name web` resolves to, giving
      // "sg-1" in the body.
      Seed("/v1/security_groups", {{"id", "sg-1"}, {"name", "web"}, {"vpc", {{"id", "vpc-1"}}}});
    };
  }
};

TEST_F(EgwCreateE2E, Create) {
  const std::string usage = "FAILED\nIncorrect Usage: ";
  // Cases without a seed fail in argument checking: they expect status 2 with the command's help.
  // The resource-group exclusivity case is the exception, with status 1 and no help. With the ID
  // and a name both given for security groups, the body holds only sg-1, so the unknown name
  // "nope" never causes a failure.
  RunCases({
      {.name = "a name without a colon is an infrastructure service; the view of the reply",
       .args = {"egc", "--vpc-id", "vpc-1", "--target", "corvane-ntp-server", "--name", "ntp"},
       .seed = Net(),
       .out = "Creating endpoint gateway ntp in resource group Default" + kWho +
              "                       \n"
              "ID                  eg-1   \n"
              "Name                ntp   \n"
              "CRN                 crn:v1:fake:public:is::a/fake::eg-1   \n"
              "Target              corvane-ntp-server   \n"
              "Target Type         provider_infrastructure_service   \n"
              "VPC                 ID      Name      \n"
              "                    vpc-1   vpc-1-name      \n"
              "                       \n"
              "Private IPs         -   \n"
              "Service Endpoints   corvane-ntp-server.private.fake   \n"
              "Lifecycle State     stable   \n"
              "Health State        ok   \n"
              "Created             2024-01-02T03:04:05+00:00   \n"
              "Resource Group      rg-e2e   \n",
       .writes = {kPost + "{\"name\":\"ntp\"," + kGroup +
                  "\"target\":{\"name\":\"corvane-ntp-server\",\"resource_type\":\"provider_infrastructure_service\"},"
                  "\"vpc\":{\"id\":\"vpc-1\"}}"}},
      {.name = "a CRN, the VPC by name, no gateway name, another group",
       .args = {"egc", "--vpc-name", "vpc-1-name", "--target", kKms, "--resource-group-name", "Other", "-q", "--json"},
       .seed = Net(),
       .out = kAnyJSON,
       .writes = {kPost + "{\"resource_group\":{\"id\":\"rg-other\"}," + kKmsTail}},
      {.name = "existing reserved IPs by ID, in order",
       .args = {"egc", "--vpc-id", "vpc-1", "--target", kKms, "--reserved-ip-id", "rip-2", "--reserved-ip-id", "rip-1",
                "--json"},
       .seed = Net(),
       .out = kAnyJSON,
       .writes = {kPost + "{\"ips\":[{\"id\":\"rip-2\"},{\"id\":\"rip-1\"}]," + kGroup + kKmsTail}},
      {.name = "with JSON output nothing is echoed",
       .args = {"egc", "--vpc-id", "vpc-1", "--target", kKms, "--json", "--new-reserved-ip",
                R"({"subnet": {"id": "sub-1"}, "auto_delete": false})"},
       .seed = Net(),
       .out = kAnyJSON,
       .writes = {kPost + "{\"ips\":[{\"auto_delete\":false,\"subnet\":{\"id\":\"sub-1\"}}]," + kGroup + kKmsTail}},
      {.name = "security group IDs win over names",
       .args = {"egc", "--vpc-id", "vpc-1", "--target", kKms, "--security-group", "sg-1", "--security-group-name",
                "nope", "--json"},
       .seed = Net(),
       .out = kAnyJSON,
       .writes = {kPost + "{" + kGroup + "\"security_groups\":[{\"id\":\"sg-1\"}]," + kKmsTail}},
      {.name = "security groups by name",
       .args = {"egc", "--vpc-id", "vpc-1", "--target", kKms, "--security-group-name", "web", "--json"},
       .seed = Net(),
       .out = kAnyJSON,
       .writes = {kPost + "{" + kGroup + "\"security_groups\":[{\"id\":\"sg-1\"}]," + kKmsTail}},
      {.name = "neither target nor VPC",
       .args = {"egc"},
       .err = usage + "options for '--target', '--vpc-id' are required.\n\n",
       .status = 2,
       .help = "endpoint-gateway-create"},
      {.name = "no VPC",
       .args = {"egc", "--target", kKms},
       .err = usage + "option for '--vpc-id' is required.\n\n",
       .status = 2,
       .help = "endpoint-gateway-create"},
      {.name = "the VPC is looked up before the missing target is named",
       .args = {"egc", "--vpc-name", "nope"},
       .seed = Net(),
       .err = "FAILED\nCan not find the resource with name: nope\n\n",
       .status = 1},
      {.name = "VPC ID and name",
       .args = {"egc", "--vpc-id", "vpc-1", "--vpc-name", "vpc-1-name", "--target", kKms},
       .err = usage + "Options '--vpc-id', '--vpc-name' are exclusive.\n\n",
       .status = 2,
       .help = "endpoint-gateway-create"},
      {.name = "existing and new reserved IPs",
       .args = {"egc", "--vpc-id", "vpc-1", "--target", kKms, "--reserved-ip-id", "rip-1", "--new-reserved-ip", "{}"},
       .err = usage + "Options '--reserved-ip-id', '--new-reserved-ip' are exclusive.\n\n",
       .status = 2,
       .help = "endpoint-gateway-create"},
      {.name = "a reserved-IP file that is not there",
       .args = {"egc", "--vpc-id", "vpc-1", "--target", kKms, "-q", "--new-reserved-ip", "@/nonexistent/ip.json"},
       .seed = Net(),
       .err = "failed reading file @/nonexistent/ip.json: open /nonexistent/ip.json: no such file or "
              "directory\n",
       .status = 1},
      {.name = "an empty reserved IP",
       .args = {"egc", "--vpc-id", "vpc-1", "--target", kKms, "-q", "--new-reserved-ip", ""},
       .seed = Net(),
       .err = "Unable to unmarshal new reserved IP json: invalid JSON: parse error at line 1, column 1: syntax error "
              "while parsing value - unexpected end of input; expected '[', '{', or a literal\n\n",
       .status = 1},
      {.name = "both resource-group flags fail without help",
       .args = {"egc", "--vpc-id", "vpc-1", "--target", kKms, "--resource-group-id", "rg-e2e", "--resource-group-name",
                "Default"},
       .err = usage + "Options '--resource-group-id', '--resource-group-name' are exclusive.\n\n",
       .status = 1},
      {.name = "the API refuses a second gateway of the name",
       .args = {"egc", "--vpc-id", "vpc-1", "--target", kKms, "--name", "alpha"},
       .seed =
           [this] {
             // The closure is called inside this seed so the case gets the usual network plus the
             // clashing gateway.
             Net()();
             // A gateway already named "alpha" makes the fake refuse the POST with 409. The
             // "Creating" line is still printed, and the refused write is still recorded.
             AddGateway("eg-a", "alpha");
           },
       .out = "Creating endpoint gateway alpha in resource group Default" + kWho,
       .err = "FAILED\nFailed to create an endpoint gateway.\n\n" +
              APIFailure(409, "name_in_use", "An endpoint gateway named alpha exists"),
       .status = 1,
       .writes = {kPost + "{\"name\":\"alpha\"," + kGroup + kKmsTail}},
  });
}

// The auto-delete setting of each new reserved IP is echoed as it is read, before the
// view; a file holds the same JSON as the option.
TEST_F(EgwCreateE2E, NewReservedIPsEchoTheirAutoDelete) {
  // The network is seeded directly, since this test runs the binary itself rather than through a
  // case table.
  Net()();
  const std::string ip_file = home_.Dir() + "/ip.json";
  // The file is written into the test home. The option value "@" followed by its path makes the
  // command read the JSON from that file.
  Spit(ip_file, R"({"subnet": {"id": "sub-1"}, "name": "from-file", "auto_delete": true})");
  // The inline IP comes first and carries an unknown "extra" member. The body below keeps this
  // order and has no "extra", so unknown members are dropped.
  RunResult r = home_.Qv({"egc", "--vpc-id", "vpc-1", "--target", kKms, "-q", "--new-reserved-ip",
                          R"({"subnet": {"id": "sub-1"}, "address": "10.0.0.30", "auto_delete": false, "extra": 1})",
                          "--new-reserved-ip", "@" + ip_file});
  ASSERT_EQ(r.status, 0) << r.err;
  // With -q there is no "Creating" line, so the output must start with one auto-delete echo per
  // new IP, false then true, followed by the blank separator and the view.
  EXPECT_TRUE(
      r.out.starts_with("ip auto-delete value is:false\nip auto-delete value is:true\n                       \nID "))
      << r.out;
  // The private IPs are shown as a table with an ID column, not as a bare address list.
  EXPECT_NE(r.out.find("Private IPs         ID"), std::string::npos) << r.out;
  // Exactly one POST is expected, with both IPs' members in alphabetical key order.
  EXPECT_EQ(Bodies("POST", "/v1/endpoint_gateways"),
            std::vector<std::string>{
                "{\"ips\":[{\"address\":\"10.0.0.30\",\"auto_delete\":false,\"subnet\":{\"id\":\"sub-1\"}},"
                "{\"auto_delete\":true,\"name\":\"from-file\",\"subnet\":{\"id\":\"sub-1\"}}]," +
                kGroup + kKmsTail});
}

// Security groups are sent with the development maturity, whatever the switch says;
// without them no maturity is sent.
TEST_F(EgwCreateE2E, MaturityOnlyWithSecurityGroups) {
  Net()();
  // The run with groups uses the CRN target, and the run without uses the infrastructure-service
  // name, so both target kinds are exercised.
  for (bool groups : {true, false}) {
    SCOPED_TRACE(groups);
    // Requests are cleared each round, so the round sees only its own POST.
    server_.ClearRequests();
    std::vector<std::string> args = {"egc",   "--vpc-id", "vpc-1", "--target", groups ? kKms : "corvane-ntp-server",
                                     "--json"};
    if (groups) args.insert(args.end(), {"--security-group", "sg-1"});
    RunResult r = home_.Qv(args);
    ASSERT_EQ(r.status, 0) << r.err;
    auto posts = server_.RequestsTo("POST", "/v1/endpoint_gateways");
    // One create sends exactly one POST. Its maturity query is "development" only when security
    // groups are given, and is expected to be empty otherwise.
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].QueryParam("maturity"), groups ? "development" : "");
  }
}

}  // namespace
}  // namespace qv::e2e::egw_create_cases
