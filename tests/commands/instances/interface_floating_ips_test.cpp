// The floating IPs of an instance's network interface (in-nic-ips, in-nic-ip, in-nic-ipc,
// in-nic-ipd) in the real binary against the fake.
#include "commands/instances/instance_fixture.hpp"

namespace qv::e2e::instance_cases {

// Fixture for the floating-IP cases: each case seeds through SeedBound, so every expectation
// assumes fip-1 is already bound to ins-1-nic0 and fip-2 is still free.
class InterfaceFloatingIPsE2E : public InstanceE2E {
 protected:
  // ins-1 with eth0 and eth1, the free floating IPs ip-one (fip-1) and ip-two (fip-2),
  // ip-one bound to eth0 through qv itself (that request is not counted).
  void SeedBound() {
    AddNetwork();
    // Besides the primary eth0 the instance gets eth1, and the expected output shows them as
    // ins-1-nic0 and ins-1-nic1, the interface IDs the cases pass.
    AddInstance("ins-1", "web-1", "us-south-1", {"eth1"});
    // Both addresses start available in us-south-1, the instance's zone; the CRN, href and
    // creation time in the expected output do not come from this seed.
    for (const auto& [id, name, address] : {std::tuple{"fip-1", "ip-one", "169.61.1.1"}, {"fip-2", "ip-two", "169.61.1.2"}})
      api_.Seed("/v1/floating_ips", {{"id", id}, {"name", name}, {"address", address}, {"status", "available"}, {"zone", {{"name", "us-south-1"}}}});
    // The bind runs through the real binary, so if in-nic-ipc breaks, this setup fails and every
    // later case sees the wrong state; -q keeps its progress line out of the run.
    RunResult r = home_.Qv({"in-nic-ipc", "ins-1", "ins-1-nic0", "fip-1", "-q"});
    // The error stream is attached so that a failed seed says why, rather than surfacing later as
    // a confusing table diff.
    EXPECT_EQ(r.status, 0) << r.err;
    // Drops the recorded requests so the PUT from the bind above never shows up among the writes
    // each case checks.
    server_.ClearRequests();
  }
  // Wraps SeedBound as a callable for the .seed field of RunCases, which seeds each case itself.
  std::function<void()> Seed() {
    return [this] { SeedBound(); };
  }
};

// Ends with a slash; the cases append an interface ID and then /floating_ips or
// /floating_ips/<id>.
const std::string kFipPath = "/v1/instances/ins-1/network_interfaces/";

TEST_F(InterfaceFloatingIPsE2E, ListAndGet) {
  // The progress line ends with kWho and is left out of runs given -q.
  const std::string listing = "Listing floatingips of instance ins-1 network interface ins-1-nic0" + kWho;
  // Seed for a scripted list reply whose entries the fake would not build itself: fip-7 lacks
  // name, created_at and zone, and fip-8 has empty strings and no status.
  auto targets = [this] {
    // SeedBound still runs first, so the instance exists and the bind is done before the list
    // reply is replaced.
    SeedBound();
    // The expected row shows missing fields and an empty address, name or zone printed as "-",
    // while an empty target name or type is printed blank; a missing target name still gives "-".
    server_.Script("GET", kFipPath + "ins-1-nic0/floating_ips", fake::Reply::Json(200, R"({"floating_ips":[
      {"id":"fip-7","address":"169.61.1.7","status":"available","target":{"id":"t-1","resource_type":"network_interface"}},
      {"id":"fip-8","address":"","name":"","target":{"id":"t-2","name":"","resource_type":""},"zone":{"name":""}}]})"));
  };
  // "list" and "--id" print the same single row, because only fip-1 is bound to nic0; nic1 has
  // none, which gives the not-found line in text and [] in JSON. The last case shows that a
  // floating IP bound to another interface of the same instance is answered with a 404 rather than
  // returned.
  RunCases({
      {.name = "list", .args = {"in-nic-ips", "ins-1", "ins-1-nic0"}, .seed = Seed(), .out = listing + "ID      Address      Name     Status      Target ID    Target name   Target type         Created                     Zone   \nfip-1   169.61.1.1   ip-one   available   ins-1-nic0   eth0          network_interface   2024-01-02T03:04:05+00:00   us-south-1   \n"},
      {.name = "targets without a name or with an empty one", .args = {"in-nic-ips", "ins-1", "ins-1-nic0", "-q"}, .seed = targets, .out = "ID      Address      Name   Status      Target ID   Target name   Target type         Created   Zone   \nfip-7   169.61.1.7   -      available   t-1         -             network_interface   -         -   \nfip-8   -            -      -           t-2                                           -         -   \n"},
      {.name = "none", .args = {"in-nic-ips", "ins-1", "ins-1-nic1"}, .seed = Seed(), .out = "Listing floatingips of instance ins-1 network interface ins-1-nic1" + kWho + "No floating ips were found.\n"},
      {.name = "none, JSON", .args = {"instance-network-interface-floating-ips", "ins-1", "ins-1-nic1", "--output", "JSON"}, .seed = Seed(), .out = "[]"},
      {.name = "list takes the interface by --id", .args = {"in-nic-ips", "--instance-id", "ins-1", "--id", "ins-1-nic0", "-q"}, .seed = Seed(), .out = "ID      Address      Name     Status      Target ID    Target name   Target type         Created                     Zone   \nfip-1   169.61.1.1   ip-one   available   ins-1-nic0   eth0          network_interface   2024-01-02T03:04:05+00:00   us-south-1   \n"},
      {.name = "not by --nic-id", .args = {"in-nic-ips", "--instance-id", "ins-1", "--nic-id", "ins-1-nic0"}, .seed = Seed(), .out = "Incorrect Usage: flag provided but not defined: -nic-id\n\n", .status = 2, .help = "in-nic-ips"},
      {.name = "get", .args = {"in-nic-ip", "ins-1", "ins-1-nic0", "fip-1"}, .seed = Seed(), .out = "Getting floatingip fip-1 of instance ins-1" + kWho + "                    \nID               fip-1   \nAddress          169.61.1.1   \nName             ip-one   \nCRN              crn:v1:fake:public:is::a/fake::fip-1   \nStatus           available   \nZone             us-south-1   \nCreated          2024-01-02T03:04:05+00:00   \nTarget           ID           Target type         Instance ID   Target interface name   Target interface private IP      \n                 ins-1-nic0   network_interface   ins-1         eth0                    10.240.1.4      \n                    \nResource group   -   \n"},
      {.name = "get by names, JSON", .args = {"in-nic-ip", "--instance-name", "web-1", "--nic-name", "eth0", "-n", "ip-one", "--output", "JSON"}, .seed = Seed(), .out = AtFake("{\n    \"address\": \"169.61.1.1\",\n    \"created_at\": \"2024-01-02T03:04:05.000Z\",\n    \"crn\": \"crn:v1:fake:public:is::a/fake::fip-1\",\n    \"href\": \"{B}/v1/floating_ips/fip-1\",\n    \"id\": \"fip-1\",\n    \"name\": \"ip-one\",\n    \"status\": \"available\",\n    \"target\": {\n        \"href\": \"{B}/v1/instances/ins-1/network_interfaces/ins-1-nic0\",\n        \"id\": \"ins-1-nic0\",\n        \"name\": \"eth0\",\n        \"primary_ipv4_address\": \"10.240.1.4\",\n        \"resource_type\": \"network_interface\"\n    },\n    \"zone\": {\n        \"href\": null,\n        \"name\": \"us-south-1\"\n    }\n}", Base())},
      {.name = "get: two arguments", .args = {"in-nic-ip", "ins-1", "ins-1-nic0"}, .seed = Seed(), .err = kMissing, .status = 2, .help = "in-nic-ip"},
      {.name = "get: not bound to the interface", .args = {"in-nic-ip", "ins-1", "ins-1-nic1", "fip-1"}, .seed = Seed(), .out = "Getting floatingip fip-1 of instance ins-1" + kWho, .err = APIError(404, "not_found", "Floating IP fip-1 of this interface not found"), .status = 1},
  });
}

// The remove cases all target fip-1 on ins-1-nic0, the binding SeedBound makes. In the "bound
// elsewhere" case the PUT is still recorded, so the second binding is refused by the server and
// not by the CLI.
TEST_F(InterfaceFloatingIPsE2E, AddAndRemove) {
  // Printed before the "> " echo of the answer the case feeds through .input.
  const std::string question =
      "This will disassociate floatingip fip-1 from the instance and cannot be undone. Continue [y/N] ?";
  // Shared by the -f and answered-yes cases: confirming and -f produce the same output after the
  // prompt.
  const std::string removing = "Disassociating floatingip fip-1 from the instance ins-1" + kWho;
  const std::string removed = "OK\nFloatingip fip-1 is disassociated with the instance.\n";
  // Write records are the method, the path and the body, separated by spaces; the trailing space
  // stands for the empty DELETE body. The answered-no case lists no writes, so declining must send
  // no request.
  const std::string remove = "DELETE " + kFipPath + "ins-1-nic0/floating_ips/fip-1 ";
  // The last case expects usage status 2 and the help text, because in-nic-ipd defines no --output
  // flag, unlike the list, get and add commands.
  RunCases({
      {.name = "add", .args = {"in-nic-ipc", "ins-1", "ins-1-nic1", "fip-2"}, .seed = Seed(), .out = "Creating floatingip fip-2 for instance ins-1" + kWho + "                    \nID               fip-2   \nAddress          169.61.1.2   \nName             ip-two   \nCRN              crn:v1:fake:public:is::a/fake::fip-2   \nStatus           available   \nZone             us-south-1   \nCreated          2024-01-02T03:04:05+00:00   \nTarget           ID           Target type         Instance ID   Target interface name   Target interface private IP      \n                 ins-1-nic1   network_interface   ins-1         eth1                    10.240.1.5      \n                    \nResource group   -   \n", .writes = {"PUT " + kFipPath + "ins-1-nic1/floating_ips/fip-2 "}},
      {.name = "add, JSON", .args = {"instance-network-interface-floating-ip-add", "ins-1", "ins-1-nic1", "fip-2", "--output", "JSON"}, .seed = Seed(), .out = AtFake("{\n    \"address\": \"169.61.1.2\",\n    \"created_at\": \"2024-01-02T03:04:05.000Z\",\n    \"crn\": \"crn:v1:fake:public:is::a/fake::fip-2\",\n    \"href\": \"{B}/v1/floating_ips/fip-2\",\n    \"id\": \"fip-2\",\n    \"name\": \"ip-two\",\n    \"status\": \"available\",\n    \"target\": {\n        \"href\": \"{B}/v1/instances/ins-1/network_interfaces/ins-1-nic1\",\n        \"id\": \"ins-1-nic1\",\n        \"name\": \"eth1\",\n        \"primary_ipv4_address\": \"10.240.1.5\",\n        \"resource_type\": \"network_interface\"\n    },\n    \"zone\": {\n        \"href\": null,\n        \"name\": \"us-south-1\"\n    }\n}", Base()), .writes = {"PUT " + kFipPath + "ins-1-nic1/floating_ips/fip-2 "}},
      {.name = "add one bound elsewhere", .args = {"in-nic-ipc", "ins-1", "ins-1-nic1", "fip-1"}, .seed = Seed(), .out = "Creating floatingip fip-1 for instance ins-1" + kWho, .err = APIError(400, "floating_ip_in_use", "The floating IP is bound to ins-1-nic0"), .status = 1, .writes = {"PUT " + kFipPath + "ins-1-nic1/floating_ips/fip-1 "}},
      {.name = "remove -f", .args = {"in-nic-ipd", "ins-1", "ins-1-nic0", "fip-1", "-f"}, .seed = Seed(), .out = removing + removed, .writes = {remove}},
      {.name = "remove, answered yes", .args = {"in-nic-ipd", "ins-1", "ins-1-nic0", "fip-1"}, .seed = Seed(), .input = "y\n", .out = question + "> y\n" + removing + removed, .writes = {remove}},
      {.name = "remove, answered no", .args = {"in-nic-ipd", "ins-1", "ins-1-nic0", "fip-1"}, .seed = Seed(), .input = "n\n", .out = question + "> n\n" + "Aborted.\n"},
      {.name = "remove has no output option", .args = {"in-nic-ipd", "ins-1", "ins-1-nic0", "fip-1", "--output", "JSON"}, .seed = Seed(), .out = "Incorrect Usage: flag provided but not defined: -output\n\n", .status = 2, .help = "in-nic-ipd"},
  });
}

}  // namespace qv::e2e::instance_cases
