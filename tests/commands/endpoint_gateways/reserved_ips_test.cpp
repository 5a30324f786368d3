// endpoint-gateway-reserved-ip-bind and -unbind in the real binary against the fake.
#include "commands/endpoint_gateways/egw_fixture.hpp"

namespace qv::e2e::egw_ip_cases {
namespace {

// Every usage failure of these commands starts with this; the cases add the message and a blank
// line, expect exit status 2 and name the command whose help must follow.
const std::string kUsage = "FAILED\nIncorrect Usage: ";

TEST_F(EndpointGatewayE2E, BindReservedIP) {
  // Captures this to reach the fixture's seeding helpers; it is given to each case as its seed,
  // and the refusal case calls it before adding more.
  auto seed = [this] {
    AddGateway("eg-a", "alpha", {"10.0.0.5"});
    AddFreeIP("rip-1", "10.0.0.21");
  };
  RunCases({
      {.name = "the bound reserved IP's view, no OK",
       .args = {"egipb", "eg-a", "--reserved-ip-id", "rip-1"},
       .seed = seed,
       .out = "Bind reserved IP rip-1 to endpoint gateway eg-a" + kWho +
              "                 \n"
              "ID            rip-1   \n"
              "Name          rip-1-name   \n"
              "Address       10.0.0.21   \n"
              "Auto Delete   false   \n"
              "Owner         user   \n"
              "Created       2024-01-02T03:04:05+00:00   \n"
              "Target        ID     Name    Resource type      \n"
              "              eg-a   alpha   endpoint_gateway      \n"
              "                 \n",
       .writes = {"PUT /v1/endpoint_gateways/eg-a/ips/rip-1 "}},
      {.name = "as JSON",
       .args = {"endpoint-gateway-reserved-ip-bind", "--id", "eg-a", "--reserved-ip-id", "rip-1", "--json"},
       .seed = seed,
       .out = kAnyJSON,
       .writes = {"PUT /v1/endpoint_gateways/eg-a/ips/rip-1 "}},
      {.name = "without a reserved IP",
       .args = {"egipb", "eg-a", "--reserved-ip-id", ""},
       .seed = seed,
       .err = kUsage + "Please pass at least one of the flags.\n\n",
       .status = 2,
       .help = "endpoint-gateway-reserved-ip-bind"},
      {.name = "the API refuses a reserved IP bound elsewhere",
       .args = {"egipb", "eg-b", "--reserved-ip-id", "eg-a-ip1"},
       .seed =
           [this, seed] {
             // Keeps eg-a, whose first address the cases know as eg-a-ip1, so the reserved IP
             // named in the PUT is already bound elsewhere.
             seed();
             // eg-b is made with no addresses given. The PUT still goes out, and the 400
             // reserved_ip_in_use answer fails the command with status 1 after the header line is
             // printed.
             AddGateway("eg-b", "beta");
           },
       .out = "Bind reserved IP eg-a-ip1 to endpoint gateway eg-b" + kWho,
       .err = "FAILED\nFailed to bind reserved IP to the endpoint gateway.\n\n" +
              APIFailure(400, "reserved_ip_in_use", "Reserved IP eg-a-ip1 is bound to eg-a"),
       .status = 1,
       .writes = {"PUT /v1/endpoint_gateways/eg-b/ips/eg-a-ip1 "}},
  });
}

TEST_F(EndpointGatewayE2E, UnbindReservedIP) {
  auto seed = [this] { AddGateway("eg-a", "alpha", {"10.0.0.5", "10.0.0.6"}); };
  const std::string unbound = "OK\nThe reserved IP eg-a-ip2 was unbound from the endpoint gateway\n";
  // -f skips the prompt; without it the answer is read from the case's input, and n aborts with no
  // write. An address lookup reads the gateway first, so an unknown address or an unreadable
  // gateway fails before any prompt or DELETE. The usage cases need no seed, since the flags are
  // checked before anything is read.
  RunCases({
      {.name = "by ID, forced",
       .args = {"egipu", "eg-a", "--reserved-ip-id", "eg-a-ip2", "-f"},
       .seed = seed,
       .out = "Unbind reserved IP eg-a-ip2 from endpoint gateway eg-a" + kWho + unbound,
       .writes = {"DELETE /v1/endpoint_gateways/eg-a/ips/eg-a-ip2 "}},
      {.name = "by address, confirmed",
       .args = {"endpoint-gateway-reserved-ip-unbind", "--id", "eg-a", "--address", "10.0.0.6"},
       .seed = seed,
       .input = "y\n",
       .out = "This will unbind the reserved IP eg-a-ip2 from endpoint gateway eg-a and cannot be undone. Continue "
              "[y/N] ?> y\nUnbind reserved IP eg-a-ip2 from endpoint gateway eg-a" +
              kWho + unbound,
       .writes = {"DELETE /v1/endpoint_gateways/eg-a/ips/eg-a-ip2 "}},
      {.name = "declined",
       .args = {"egipu", "eg-a", "--reserved-ip-id", "eg-a-ip2"},
       .seed = seed,
       .input = "n\n",
       .out = "This will unbind the reserved IP eg-a-ip2 from endpoint gateway eg-a and cannot be undone. Continue "
              "[y/N] ?> n\nAborted.\n"},
      {.name = "an address no reserved IP of the gateway has: nothing asked, nothing sent",
       .args = {"egipu", "eg-a", "--address", "10.0.0.9"},
       .seed = seed,
       .err = "FAILED\nNo reserved IP with address 10.0.0.9 is bound to endpoint gateway eg-a.\n\n",
       .status = 1},
      {.name = "the gateway cannot be read for the address",
       .args = {"egipu", "eg-z", "--address", "10.0.0.9"},
       .seed = seed,
       .err = "FAILED\nFailed to fetch the data for the endpoint gateway.\n\n" +
              APIFailure(404, "not_found", "Resource eg-z not found"),
       .status = 1},
      {.name = "neither flag",
       .args = {"egipu", "eg-a"},
       .err = kUsage + "Please pass at least one of the flags.\n\n",
       .status = 2,
       .help = "endpoint-gateway-reserved-ip-unbind"},
      {.name = "both flags",
       .args = {"egipu", "eg-a", "--address", "10.0.0.6", "--reserved-ip-id", "eg-a-ip2"},
       .err = kUsage + "Options '--reserved-ip-id', '--address' are exclusive.\n\n",
       .status = 2,
       .help = "endpoint-gateway-reserved-ip-unbind"},
      {.name = "the API refuses a reserved IP the gateway does not hold",
       .args = {"egipu", "eg-a", "--reserved-ip-id", "rip-9", "-f"},
       .seed = seed,
       .out = "Unbind reserved IP rip-9 from endpoint gateway eg-a" + kWho,
       .err = "FAILED\nFailed to unbind the reserved IP from endpoint gateway.\n\n" +
              APIFailure(404, "not_found", "Reserved IP rip-9 of endpoint gateway eg-a not found"),
       .status = 1,
       .writes = {"DELETE /v1/endpoint_gateways/eg-a/ips/rip-9 "}},
  });
}

// Without RESERVED_IP the subgroup is not there.
TEST_F(EndpointGatewayE2E, ReservedIPGroupOnlyWithItsSwitch) {
  // Both values of the switch are tried in one test, and SCOPED_TRACE labels any failure with the
  // value in force.
  for (const char* on : {"false", "true"}) {
    SCOPED_TRACE(on);
    home_.SetEnv("CORVANECLOUD_QV_FEATURE_RESERVED_IP", on);
    // One full name and one alias are checked: --help succeeds with the switch on and ends with
    // status 3 when the command is not there.
    for (const char* command : {"endpoint-gateway-reserved-ip-bind", "egipu"})
      EXPECT_EQ(home_.Qv({command, "--help"}).status, std::string(on) == "true" ? 0 : 3) << command;
  }
}

}  // namespace
}  // namespace qv::e2e::egw_ip_cases
