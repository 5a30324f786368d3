// The public gateway commands (public-gateways, public-gateway, public-gateway-create,
// public-gateway-update, public-gateway-delete) in the real binary against the fake:
// one table of cases per command.
#include "commands/public_gateways/pgw_fixture.hpp"

// Its own namespace: the cases of all families share one unity build.
namespace qv::e2e::pgw_cases {
namespace {

// Heading the list command prints for generation 2 with the targeted group Default and region
// us-south. The quiet (-q) cases and the cases that target another group leave it out of their
// expected output.
const std::string kListing =
    "Listing public gateways for generation 2 compute in resource group Default and region us-south" + kWho;
// A line of only blanks. The expected views use it before, between and after their tables. Its
// width has to match what the binary prints for these views, so every View and created comparison
// depends on it.
const std::string kBlank = "                    \n";

// The view of a gateway seeded by AddGateway; `ip` is the floating IP cell.
std::string View(const std::string& id, const std::string& name, const std::string& vpc,
                 const std::string& zone = "us-south-1", const std::string& ip = "-   \n",
                 const std::string& status = "available") {
  // Builds the full view from fixed rows. The Created time and the Resource group table (rg-e2e,
  // Default) are fixed, and the VPC name is always the VPC ID plus "-name". The default `ip` is
  // the dash cell. A floating IP instead passes its own sub-table, which ends in kBlank. Example:
  // View("pgw-b", "-", "vpc-2", "us-south-2") gives a Name row of "-" and a VPC row of "vpc-2
  // vpc-2-name".
  return kBlank + "ID               " + id + "   \nName             " + name +
         "   \nCRN              crn:v1:fake:public:is::a/fake::" + id + "   \nStatus           " + status +
         "   \nZone             " + zone +
         "   \n"
         "Created          2024-01-02T03:04:05+00:00   \n"
         "Floating IP      " +
         ip + "VPC              ID      Name      \n                 " + vpc + "   " + vpc + "-name      \n" + kBlank +
         "Resource group   ID       Name      \n"
         "                 rg-e2e   Default      \n" +
         kBlank;
}

// Each case gives the command arguments and an optional seed. It then gives the expected stdout,
// stderr and exit status, and where needed the help shown and the writes sent. The five gateways
// below are chosen so that each one hits a different rule of the ordering or filtering.
TEST_F(PublicGatewayE2E, List) {
  // VPC name orders before zone and name, zone before name; gateways outside the
  // targeted group, or in none, are dropped.
  auto five = [this] {
    // Added first with the lowest-looking ID, yet listed last because its VPC name vpc-2-name
    // orders after every vpc-1 one.
    AddGateway("pgw-z", "alpha", "vpc-2");
    // Only this gateway has a floating IP. It carries just an address, and the listing shows that
    // address in the Floating IP cell.
    AddGateway("pgw-b", "beta", "vpc-1", "us-south-2",
               {{"floating_ip", {{"id", "fip-1"}, {"address", "203.0.113.1"}}}});
    // Its VPC reference has an empty name, so the VPC cell falls back to the ID vpc-1. That puts
    // it first in every listing, ahead of the vpc-1-name rows.
    AddGateway("pgw-c", "gamma", "vpc-1", "us-south-1", {{"vpc", {{"id", "vpc-1"}, {"name", ""}}}});
    // Lies in rg-other, so the default listing drops it. With all groups its empty name prints as
    // "-" and its group shows the ID rg-other. The group name Other selects it by name.
    AddGateway("pgw-a", "", "vpc-1", "us-south-2", {{"resource_group", {{"id", "rg-other"}}}});
    // A null resource group keeps it out of every group-filtered listing. Only
    // --all-resource-groups shows it, with "-" in the group column.
    AddGateway("pgw-n", "nogroup", "vpc-1", "us-south-2", {{"resource_group", nullptr}});
  };
  // Each row up to its zone cell, reused by the all-groups case, which appends each row's group
  // cell. The name column is wider than in the first case because "nogroup" is listed there. That
  // widening is why the first case spells its rows out instead of reusing these.
  const std::string c = "pgw-c   gamma     available   -             vpc-1        us-south-1   ";
  const std::string b = "pgw-b   beta      available   203.0.113.1   vpc-1-name   us-south-2   ";
  const std::string z = "pgw-z   alpha     available   -             vpc-2-name   us-south-1   ";
  // The "a group ID that owns none" case expects the heading to name the raw ID rg-none rather
  // than a group name. The "two group options" case is a usage error (status 2) and shows the
  // command's help, unlike the create case below.
  RunCases({
      {.name = "the targeted group only, by VPC name, zone, then name",
       .args = {"public-gateways"},
       .seed = five,
       .out = kListing + "ID      Name    Status      Floating IP   VPC          Zone         Resource group   \n"
                         "pgw-c   gamma   available   -             vpc-1        us-south-1   Default   \n"
                         "pgw-b   beta    available   203.0.113.1   vpc-1-name   us-south-2   Default   \n"
                         "pgw-z   alpha   available   -             vpc-2-name   us-south-1   Default   \n"},
      {.name = "all groups: a group without a name shows its ID, a gateway without one a dash",
       .args = {"pubgws", "--all-resource-groups", "-q"},
       .seed = five,
       .out = "ID      Name      Status      Floating IP   VPC          Zone         Resource group   \n" + c +
              "Default   \n" + b + "Default   \n" +
              "pgw-n   nogroup   available   -             vpc-1-name   us-south-2   -   \n"
              "pgw-a   -         available   -             vpc-1-name   us-south-2   rg-other   \n" +
              z + "Default   \n"},
      {.name = "a group ID that owns none is not looked up",
       .args = {"public-gateways", "--resource-group-id", "rg-none"},
       .seed = five,
       .out = "Listing public gateways for generation 2 compute in resource group rg-none and region us-south" + kWho +
              "No public gateways were found.\n"},
      {.name = "by group name",
       .args = {"public-gateways", "--resource-group-name", "Other", "-q"},
       .seed = five,
       .out = "ID      Name   Status      Floating IP   VPC          Zone         Resource group   \n"
              "pgw-a   -      available   -             vpc-1-name   us-south-2   rg-other   \n"},
      {.name = "none", .args = {"public-gateways"}, .out = kListing + "No public gateways were found.\n"},
      {.name = "none as JSON", .args = {"public-gateways", "--output", "JSON"}, .out = "[]"},
      {.name = "bad output format",
       .args = {"public-gateways", "--output", "yaml"},
       .err = "FAILED\nIncorrect Usage: Invalid output format, only JSON is supported now.\n\n",
       .status = 2,
       .help = "public-gateways"},
      {.name = "two group options",
       .args = {"public-gateways", "--resource-group-id", "rg-e2e", "--all-resource-groups"},
       .err = "FAILED\nIncorrect Usage: Options '--resource-group-id', '--all-resource-groups' are exclusive.\n\n",
       .status = 2,
       .help = "public-gateways"},
      {.name = "API error: nothing but the failure",
       .args = {"public-gateways"},
       .seed =
           [this] {
             // Seeded so that the listing has something to show if the scripted failure were not
             // used.
             AddGateway("pgw-z", "alpha", "vpc-2");
             // Replaces the fake's reply to the list request with a 500. The heading still prints
             // to stdout, but no table and no "No public gateways" line follow. Only the failure
             // text reaches stderr.
             server_.Script("GET", "/v1/public_gateways", fake::RegionalApi::Error(500, "internal_error", "down"));
           },
       .out = kListing,
       .err = "FAILED\nFailed to list public gateways.\n\n" + APIFailure(500, "internal_error", "down"),
       .status = 1},
  });
}

// With --json the records come back unformatted but still filtered and sorted. pgw-o in rg-other
// is dropped, leaving two. pgw-a comes first though it was added after pgw-b, because both share
// VPC and zone and alpha sorts before beta.
TEST_F(PublicGatewayE2E, ListAsJSONKeepsTheSortedRecords) {
  AddGateway("pgw-b", "beta", "vpc-1");
  AddGateway("pgw-a", "alpha", "vpc-1");
  AddGateway("pgw-o", "other", "vpc-1", "us-south-1", {{"resource_group", {{"id", "rg-other"}}}});
  // Runs the binary directly instead of through RunCases, so the output can be parsed rather than
  // compared as text.
  RunResult r = home_.Qv({"public-gateways", "--json"});
  // Stops here with stderr attached, so a failed run is not fed to the JSON parser.
  ASSERT_EQ(r.status, 0) << r.err;
  // Throws if the output is not JSON, which fails the test.
  auto list = nlohmann::json::parse(r.out);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]["id"], "pgw-a");
  EXPECT_EQ(list[1]["id"], "pgw-b");
}

// Generation 1 has no resource groups: no column, no row, no group in the request.
TEST_F(PublicGatewayE2E, GenerationOne) {
  // Written before any case runs, so every case below sees it. The expected heading shows that the
  // binary then reports generation 1 compute, with no resource group named.
  home_.WritePluginConfig({{"generation", "GC"}});
  auto one = [this] { AddGateway("pgw-a", "alpha", "vpc-1"); };
  // In the generation-1 view the label column is narrower, because Floating IP is now the longest
  // label. Its blank lines are shorter to match, so View and kBlank cannot be reused here.
  RunCases({
      {.name = "list",
       .args = {"public-gateways"},
       .seed = one,
       .out = "Listing public gateways for generation 1 compute in region us-south" + kWho +
              "ID      Name    Status      Floating IP   VPC          Zone   \n"
              "pgw-a   alpha   available   -             vpc-1-name   us-south-1   \n"},
      {.name = "view",
       .args = {"public-gateway", "pgw-a", "-q"},
       .seed = one,
       .out = "                 \n"
              "ID            pgw-a   \n"
              "Name          alpha   \n"
              "CRN           crn:v1:fake:public:is::a/fake::pgw-a   \n"
              "Status        available   \n"
              "Zone          us-south-1   \n"
              "Created       2024-01-02T03:04:05+00:00   \n"
              "Floating IP   -   \n"
              "VPC           ID      Name      \n"
              "              vpc-1   vpc-1-name      \n"
              "                 \n"},
  });
}

// Lookups by ID and by name should print the same heading and view. The name is resolved to the ID
// first, so "-n alpha" still prints "Getting public gateway pgw-a".
TEST_F(PublicGatewayE2E, Get) {
  auto two = [this] {
    // A floating IP with ID, name and address, shown in the view as a three-column sub-table
    // instead of a dash.
    AddGateway("pgw-a", "alpha", "vpc-1", "us-south-1",
               {{"floating_ip", {{"id", "fip-1"}, {"name", "ip-one"}, {"address", "203.0.113.1"}}}});
    // An empty name, which the view prints as "-" and the JSON record gives as null.
    AddGateway("pgw-b", "", "vpc-2", "us-south-2");
  };
  // Replaces View's dash cell. The first row follows the Floating IP label, the second is indented
  // to the value column, and kBlank closes the sub-table.
  const std::string ip =
      "ID      Name     Address      \n                 fip-1   ip-one   203.0.113.1      \n" + kBlank;
  const std::string getting = "Getting public gateway pgw-a" + kWho;
  // The JSON case expects the bare record: created_at in its stored form, a null zone href, and no
  // heading. The "-n gamma" case fails before any request with status 1. A missing argument is a
  // usage error with status 2 and the help.
  RunCases({
      {.name = "by ID, with its floating IP",
       .args = {"public-gateway", "pgw-a"},
       .seed = two,
       .out = getting + View("pgw-a", "alpha", "vpc-1", "us-south-1", ip)},
      {.name = "by name",
       .args = {"pubgw", "-n", "alpha"},
       .seed = two,
       .out = getting + View("pgw-a", "alpha", "vpc-1", "us-south-1", ip)},
      {.name = "without a name or a floating IP",
       .args = {"public-gateway", "--id", "pgw-b", "-q"},
       .seed = two,
       .out = View("pgw-b", "-", "vpc-2", "us-south-2")},
      {.name = "JSON is the bare record", .args = {"public-gateway", "pgw-b", "--json"}, .seed = two, .out = R"({
    "created_at": "2024-01-02T03:04:05.000Z",
    "crn": "crn:v1:fake:public:is::a/fake::pgw-b",
    "floating_ip": null,
    "href": ")" + Base() + R"(/v1/public_gateways/pgw-b",
    "id": "pgw-b",
    "name": null,
    "resource_group": {
        "id": "rg-e2e",
        "name": "Default"
    },
    "resource_type": "public_gateway",
    "status": "available",
    "vpc": {
        "id": "vpc-2",
        "name": "vpc-2-name"
    },
    "zone": {
        "href": null,
        "name": "us-south-2"
    }
})"},
      {.name = "by a name no gateway has",
       .args = {"public-gateway", "-n", "gamma"},
       .seed = two,
       .err = "FAILED\nCan not find the resource with name: gamma\n\n",
       .status = 1},
      {.name = "unknown ID",
       .args = {"public-gateway", "pgw-z"},
       .out = "Getting public gateway pgw-z" + kWho,
       .err = "FAILED\nFailed to get public gateway.\n\n" + APIFailure(404, "not_found", "Resource pgw-z not found"),
       .status = 1},
      {.name = "no gateway named",
       .args = {"public-gateway"},
       .err = "FAILED\nIncorrect Usage: Missing required parameters. Please check help.\n\n",
       .status = 2,
       .help = "public-gateway"},
  });
}

// Every case expects the POST body in `writes` even when the fake refuses it. Those refusals come
// from the fake, so the binary sends the request unchanged. Only usage errors and failed name
// lookups stop before the POST.
TEST_F(PublicGatewayE2E, Create) {
  // Rebuilds the VPC and the two free floating IPs for each case. This lets the cases run in any
  // state the earlier ones left.
  auto vpc_and_ips = [this] {
    // The gateways an earlier case made: their names and zones are taken in the VPC.
    for (const auto& g : api_.Items("/v1/public_gateways")) api_.Remove("/v1/public_gateways", g["id"]);
    // Names the VPC web. The created views therefore show "web", and --vpc-name web resolves to
    // vpc-1.
    AddVpc("vpc-1", "web");
    // Free floating IP for the by-address and by-ID cases.
    Seed("/v1/floating_ips", {{"id", "fip-1"}, {"name", "ip-one"}, {"address", "203.0.113.1"}});
    // Free floating IP for the by-name case, which must be sent as {"id": "fip-2"}.
    Seed("/v1/floating_ips", {{"id", "fip-2"}, {"name", "ip-two"}, {"address", "203.0.113.2"}});
  };
  // A recorded write is the method, the path and the compact body. The bodies below list their
  // keys alphabetically and omit the options not given.
  auto sent = [](const std::string& body) { return "POST /v1/public_gateways " + body; };
  // The fake numbers what it creates across the cases; a new gateway is pending, its
  // references carry names.
  auto created = [](const std::string& id, const std::string& name, const std::string& ip) {
    // Like View, but pending, with the VPC named web and without the Resource group table. Callers
    // append a one-row group line with just the ID, since a new record's group carries no name.
    // The ip sub-table here has no trailing kBlank, because this function adds one.
    return kBlank + "ID               " + id + "   \nName             " + name +
           "   \nCRN              crn:v1:fake:public:is::a/fake::" + id +
           "   \nStatus           pending   \n"
           "Zone             us-south-1   \nCreated          2024-01-02T03:04:05+00:00   \n"
           "Floating IP      " +
           ip + kBlank + "VPC              ID      Name      \n                 vpc-1   web      \n" + kBlank;
  };
  // The IDs r2-fake to r5-fake depend on the cases running in this order. r1-fake is the floating
  // IP the fake made for the first gateway, named gw-ip after it. Reordering, adding or removing a
  // successful case shifts every later ID.
  RunCases({
      {.name = "positional, in the targeted group: a new floating IP",
       .args = {"public-gateway-create", "gw", "vpc-1", "us-south-1"},
       .seed = vpc_and_ips,
       .out = "Creating public gateway gw in resource group Default" + kWho +
              created("r2-fake", "gw",
                      "ID        Name    Address      \n                 r1-fake   gw-ip   192.0.2.1      \n") +
              "Resource group   rg-e2e   \n",
       .writes = {sent(R"({"name":"gw","resource_group":{"id":"rg-e2e"},"vpc":{"id":"vpc-1"},)"
                       R"("zone":{"name":"us-south-1"}})")}},
      {.name = "flags: a VPC name looked up, no name sent, a floating IP by address",
       .args = {"pubgwc", "--vpc-name", "web", "--zone", "us-south-1", "--floating-ip-address", "203.0.113.1",
                "--resource-group-name", "Other", "-q"},
       .seed = vpc_and_ips,
       .out = created("r3-fake", "public-gateway-1",
                      "ID      Name     Address      \n                 fip-1   ip-one   203.0.113.1      \n") +
              "Resource group   rg-other   \n",
       .writes = {sent(R"({"floating_ip":{"address":"203.0.113.1"},"resource_group":{"id":"rg-other"},)"
                       R"("vpc":{"id":"vpc-1"},"zone":{"name":"us-south-1"}})")}},
      {.name = "a floating IP by name is sent by its ID",
       .args = {"public-gateway-create", "--name", "gw", "--vpc-id", "vpc-1", "--zone", "us-south-1",
                "--floating-ip-name", "ip-two", "--json"},
       .seed = vpc_and_ips,
       .out = R"({
    "created_at": "2024-01-02T03:04:05.000Z",
    "crn": "crn:v1:fake:public:is::a/fake::r4-fake",
    "floating_ip": {
        "address": "203.0.113.2",
        "deleted": {
            "more_info": null
        },
        "href": ")" + Base() +
              R"(/v1/floating_ips/fip-2",
        "id": "fip-2",
        "name": "ip-two"
    },
    "href": ")" +
              Base() + R"(/v1/public_gateways/r4-fake",
    "id": "r4-fake",
    "name": "gw",
    "resource_group": {
        "href": ")" +
              Base() + R"(/v2/resource_groups/rg-e2e",
        "id": "rg-e2e"
    },
    "resource_type": "public_gateway",
    "status": "pending",
    "vpc": {
        "crn": "crn:v1:fake:public:is::a/fake::vpc-1",
        "href": ")" +
              Base() + R"(/v1/vpcs/vpc-1",
        "id": "vpc-1",
        "name": "web"
    },
    "zone": {
        "href": ")" +
              Base() + R"(/v1/regions/us-south/zones/us-south-1",
        "name": "us-south-1"
    }
})",
       .writes = {sent(R"({"floating_ip":{"id":"fip-2"},"name":"gw","resource_group":{"id":"rg-e2e"},)"
                       R"("vpc":{"id":"vpc-1"},"zone":{"name":"us-south-1"}})")}},
      {.name = "a floating IP by ID",
       .args = {"public-gateway-create", "gw", "vpc-1", "us-south-1", "--floating-ip-id", "fip-1", "-q"},
       .seed = vpc_and_ips,
       .out = created("r5-fake", "gw",
                      "ID      Name     Address      \n                 fip-1   ip-one   203.0.113.1      \n") +
              "Resource group   rg-e2e   \n",
       .writes = {sent(R"({"floating_ip":{"id":"fip-1"},"name":"gw","resource_group":{"id":"rg-e2e"},)"
                       R"("vpc":{"id":"vpc-1"},"zone":{"name":"us-south-1"}})")}},
      {.name = "a second gateway in a zone of the VPC is refused",
       .args = {"public-gateway-create", "gw2", "vpc-1", "us-south-1"},
       .seed =
           [this, vpc_and_ips] {
             // Seeds pgw-a in vpc-1 and the same zone, us-south-1, so the POST meets a zone
             // conflict.
             vpc_and_ips();
             AddGateway("pgw-a", "alpha", "vpc-1");
           },
       .out = "Creating public gateway gw2 in resource group Default" + kWho,
       .err = APIFailure(409, "public_gateway_zone_conflict",
                         "VPC vpc-1 already has public gateway alpha in zone us-south-1"),
       .status = 1,
       .writes = {sent(R"({"name":"gw2","resource_group":{"id":"rg-e2e"},"vpc":{"id":"vpc-1"},)"
                       R"("zone":{"name":"us-south-1"}})")}},
      {.name = "a name the VPC's gateway in another zone has is refused",
       .args = {"public-gateway-create", "alpha", "vpc-1", "us-south-1"},
       .seed =
           [this, vpc_and_ips] {
             vpc_and_ips();
             // Same VPC but zone us-south-2. The zone is free, but the name alpha is already taken
             // within the VPC.
             AddGateway("pgw-a", "alpha", "vpc-1", "us-south-2");
           },
       .out = "Creating public gateway alpha in resource group Default" + kWho,
       .err = APIFailure(409, "validation_unique_failed",
                         "The name 'alpha' is already used by another public gateway"),
       .status = 1,
       .writes = {sent(R"({"name":"alpha","resource_group":{"id":"rg-e2e"},"vpc":{"id":"vpc-1"},)"
                       R"("zone":{"name":"us-south-1"}})")}},
      {.name = "a floating IP bound elsewhere is refused",
       .args = {"public-gateway-create", "gw", "vpc-1", "us-south-1", "--floating-ip-id", "fip-3"},
       .seed =
           [this, vpc_and_ips] {
             vpc_and_ips();
             // Bound to a network interface through `target`, so the fake refuses it as in use.
             // The error message uses the target's name eth0.
             Seed("/v1/floating_ips", {{"id", "fip-3"},
                                       {"name", "ip-three"},
                                       {"address", "203.0.113.3"},
                                       {"target", {{"id", "nic-1"}, {"name", "eth0"}}}});
           },
       .out = "Creating public gateway gw in resource group Default" + kWho,
       .err = APIFailure(409, "floating_ip_in_use", "The floating IP ip-three is bound to eth0"),
       .status = 1,
       .writes = {sent(R"({"floating_ip":{"id":"fip-3"},"name":"gw","resource_group":{"id":"rg-e2e"},)"
                       R"("vpc":{"id":"vpc-1"},"zone":{"name":"us-south-1"}})")}},
      {.name = "a VPC ID no VPC has is refused",
       .args = {"public-gateway-create", "gw", "vpc-9", "us-south-1"},
       .seed = vpc_and_ips,
       .out = "Creating public gateway gw in resource group Default" + kWho,
       .err = APIFailure(404, "not_found", "VPC vpc-9 not found"),
       .status = 1,
       .writes = {sent(R"({"name":"gw","resource_group":{"id":"rg-e2e"},"vpc":{"id":"vpc-9"},)"
                       R"("zone":{"name":"us-south-1"}})")}},
      {.name = "two floating IP options",
       .args = {"public-gateway-create", "gw", "vpc-1", "us-south-1", "--floating-ip-id", "fip-1",
                "--floating-ip-address", "203.0.113.1"},
       .seed = vpc_and_ips,
       .err = "FAILED\nIncorrect Usage: Options '--floating-ip-address', '--floating-ip-id' are exclusive.\n\n",
       .status = 2,
       .help = "public-gateway-create"},
      {.name = "two positional arguments",
       .args = {"public-gateway-create", "gw", "vpc-1"},
       .seed = vpc_and_ips,
       .err = "FAILED\nIncorrect Usage: Missing required parameters. Please check help.\n\n",
       .status = 2,
       .help = "public-gateway-create"},
      {.name = "an unknown floating IP name",
       .args = {"public-gateway-create", "--vpc-id", "vpc-1", "--zone", "us-south-1", "--floating-ip-name", "nope"},
       .seed = vpc_and_ips,
       .err = "FAILED\nCan not find the resource with name: nope\n\n",
       .status = 1},
      {.name = "an unknown VPC name",
       .args = {"public-gateway-create", "--vpc-name", "nope", "--zone", "us-south-1"},
       .seed = vpc_and_ips,
       .err = "FAILED\nCan not find the resource with name: nope\n\n",
       .status = 1},
      {.name = "a group option failure has no help",
       .args = {"public-gateway-create", "gw", "vpc-1", "us-south-1", "--resource-group-id", "rg-e2e",
                "--resource-group-name", "Other"},
       .seed = vpc_and_ips,
       .err = "FAILED\nIncorrect Usage: Options '--resource-group-id', '--resource-group-name' are exclusive.\n\n",
       .status = 1},
      {.name = "API error",
       .args = {"public-gateway-create", "gw", "vpc-1", "us-south-1"},
       .seed =
           [this] {
             // Only the POST reply is scripted. The VPC is given by ID, so no lookup runs before
             // the request, and the seeded data is not needed.
             server_.Script("POST", "/v1/public_gateways",
                            fake::RegionalApi::Error(409, "conflict", "The zone already has a public gateway"));
           },
       .out = "Creating public gateway gw in resource group Default" + kWho,
       .err = APIFailure(409, "conflict", "The zone already has a public gateway"),
       .status = 1,
       .writes = {sent(R"({"name":"gw","resource_group":{"id":"rg-e2e"},"vpc":{"id":"vpc-1"},)"
                       R"("zone":{"name":"us-south-1"}})")}},
  });
}

// A name given with -n is resolved first, and the PATCH still goes to the ID. An empty --name is
// treated as missing and fails with the same usage error. An unknown ID fails with only the API
// failure, without a "Failed to" line.
TEST_F(PublicGatewayE2E, Update) {
  // A single gateway is enough: every case updates pgw-a or misses it.
  auto one = [this] { AddGateway("pgw-a", "alpha", "vpc-1"); };
  RunCases({
      {.name = "renamed by name",
       .args = {"public-gateway-update", "-n", "alpha", "--name", "omega"},
       .seed = one,
       .out = "Updating public gateway pgw-a" + kWho + View("pgw-a", "omega", "vpc-1"),
       .writes = {R"(PATCH /v1/public_gateways/pgw-a {"name":"omega"})"}},
      {.name = "JSON",
       .args = {"pubgwu", "pgw-a", "--name", "omega", "--json"},
       .seed = one,
       .out = R"({
    "created_at": "2024-01-02T03:04:05.000Z",
    "crn": "crn:v1:fake:public:is::a/fake::pgw-a",
    "floating_ip": null,
    "href": ")" +
              Base() + R"(/v1/public_gateways/pgw-a",
    "id": "pgw-a",
    "name": "omega",
    "resource_group": {
        "id": "rg-e2e",
        "name": "Default"
    },
    "resource_type": "public_gateway",
    "status": "available",
    "vpc": {
        "id": "vpc-1",
        "name": "vpc-1-name"
    },
    "zone": {
        "href": null,
        "name": "us-south-1"
    }
})",
       .writes = {R"(PATCH /v1/public_gateways/pgw-a {"name":"omega"})"}},
      {.name = "no new name",
       .args = {"public-gateway-update", "pgw-a"},
       .seed = one,
       .err = "FAILED\nIncorrect Usage: option for --name is required.\n\n",
       .status = 2,
       .help = "public-gateway-update"},
      {.name = "an empty new name",
       .args = {"public-gateway-update", "pgw-a", "--name", ""},
       .seed = one,
       .err = "FAILED\nIncorrect Usage: option for --name is required.\n\n",
       .status = 2,
       .help = "public-gateway-update"},
      {.name = "unknown ID",
       .args = {"public-gateway-update", "pgw-z", "--name", "omega"},
       .out = "Updating public gateway pgw-z" + kWho,
       .err = APIFailure(404, "not_found", "Resource pgw-z not found"),
       .status = 1,
       .writes = {R"(PATCH /v1/public_gateways/pgw-z {"name":"omega"})"}},
  });
}

// Several IDs share one confirmation prompt and one heading. The DELETEs are then sent in argument
// order. A failed one does not stop the rest, but it makes the exit status 1.
TEST_F(PublicGatewayE2E, Delete) {
  auto two = [this] {
    AddGateway("pgw-a", "alpha", "vpc-1");
    AddGateway("pgw-b", "beta", "vpc-1");
  };
  // Each expected DELETE write ends in a space, standing for its empty body.
  const std::string del_a = "DELETE /v1/public_gateways/pgw-a ", del_b = "DELETE /v1/public_gateways/pgw-b ";
  // -f and --json skip the prompt. A declined prompt sends nothing and prints "Aborted.". In "one
  // of two unknown", the success of pgw-a goes to stdout and the failure of pgw-z goes to stderr.
  RunCases({
      {.name = "two asked once",
       .args = {"public-gateway-delete", "pgw-a", "pgw-b"},
       .seed = two,
       .input = "y\n",
       .out = "This will delete public gateway pgw-a, pgw-b and cannot be undone. Continue [y/N] ?> y\n"
              "Deleting public gateway pgw-a, pgw-b" +
              kWho + "OK\nPublic gateways pgw-a, pgw-b are deleted.\n",
       .writes = {del_a, del_b}},
      {.name = "one by name, forced",
       .args = {"pubgwd", "-n", "beta", "-f"},
       .seed = two,
       .out = "Deleting public gateway pgw-b" + kWho + "OK\nPublic gateway pgw-b is deleted.\n",
       .writes = {del_b}},
      {.name = "declined",
       .args = {"public-gateway-delete", "pgw-a"},
       .seed = two,
       .input = "n\n",
       .out = "This will delete public gateway pgw-a and cannot be undone. Continue [y/N] ?> n\nAborted.\n"},
      {.name = "JSON output asks nothing",
       .args = {"public-gateway-delete", "pgw-a", "--json"},
       .seed = two,
       .out = "[\n    {\n        \"id\": \"pgw-a\",\n        \"result\": true,\n        \"Error\": null\n    }\n]",
       .writes = {del_a}},
      {.name = "a gateway attached to a subnet is not deleted",
       .args = {"public-gateway-delete", "pgw-a", "-f"},
       .seed =
           [&] {
             // Both gateways still exist, so the failure below can come only from the subnet.
             two();
             // A subnet in vpc-1 that references pgw-a. This makes the fake refuse the DELETE as
             // in use, naming the subnet web.
             AddSubnet("sn-1", "web", "vpc-1", "us-south-1", {{"public_gateway", {{"id", "pgw-a"}}}});
           },
       .out = "Deleting public gateway pgw-a" + kWho,
       .err =
           "FAILED\nFailed to delete public gateway pgw-a.\n\n" +
           APIFailure(409, "resource_in_use", "The public gateway pgw-a cannot be deleted: it is in use by subnet web"),
       .status = 1,
       .writes = {del_a}},
      {.name = "one of two unknown",
       .args = {"public-gateway-delete", "pgw-a", "pgw-z", "-f"},
       .seed = two,
       .out = "Deleting public gateway pgw-a, pgw-z" + kWho + "OK\nPublic gateway pgw-a is deleted.\n",
       .err = "FAILED\nFailed to delete public gateway pgw-z.\n\n" +
              APIFailure(404, "not_found", "Resource pgw-z not found"),
       .status = 1,
       .writes = {del_a, "DELETE /v1/public_gateways/pgw-z "}},
  });
}

// The create syntax by feature: positional or flag form, the floating IP name only with
// NAME_FLAG (hidden, it still parses: see Create).
TEST_F(PublicGatewayE2E, CreateSyntaxByFeatures) {
  // One row of feature settings with the synopsis it should print. The two flags are the strings
  // passed to the environment.
  struct Row {
    const char* convert;
    const char* names;
    std::string usage;
  };
  // Only the all-off and all-on rows are checked. The name option appears only in the flag form,
  // where both features are on.
  const Row rows[] = {
      {"false", "false",
       "GATEWAY_NAME VPC ZONE_NAME [--floating-ip-id IP_ID | --floating-ip-address IP_ADDRESS] "
       "[--resource-group-id RESOURCE_GROUP_ID | --resource-group-name RESOURCE_GROUP_NAME] [--output JSON] "
       "[-q, --quiet]"},
      {"true", "true",
       "(--vpc-id VPC_ID | --vpc-name VPC_NAME) --zone ZONE [--name Name] [--floating-ip-id IP_ID | "
       "--floating-ip-name IP_NAME | --floating-ip-address IP_ADDRESS] [--resource-group-id RESOURCE_GROUP_ID | "
       "--resource-group-name RESOURCE_GROUP_NAME] [--output JSON] [-q, --quiet]"},
  };
  for (const Row& row : rows) {
    // Labels any failure in this loop with the convert value of its row.
    SCOPED_TRACE(row.convert);
    // Each row sets both variables, so the second row does not inherit anything from the first.
    home_.SetEnv("CORVANECLOUD_QV_FEATURE_CONVERT_ARG_TO_FLAG", row.convert);
    home_.SetEnv("CORVANECLOUD_QV_FEATURE_NAME_FLAG", row.names);
    RunResult r = home_.Qv({"public-gateway-create", "--help"});
    // The synopsis line starts with two tabs and the full command path. It is searched as a
    // substring of the help text.
    EXPECT_NE(r.out.find("\t\tcorvanecloud qv public-gateway-create " + row.usage + "\n"), std::string::npos) << r.out;
    const bool flagged = std::string(row.convert) == "true";
    // The example of a flag-form create appears only when arguments are converted to flags.
    EXPECT_EQ(r.out.find("public-gateway-create --name my-public-gateway --vpc-id") != std::string::npos, flagged);
    // The description of the name option appears only in the flag row. It does not appear in the
    // positional row, even though the option still parses there.
    EXPECT_EQ(r.out.find("--floating-ip-name value") != std::string::npos, flagged);
  }
}

// A floating IP the fake made for a gateway goes with the gateway; one the user gave
// stays, free again.
TEST_F(PublicGatewayE2E, DeleteKeepsOnlyTheUsersFloatingIP) {
  // Starts each case from no gateways and no floating IPs. It then creates gw in vpc-1, quietly,
  // with the floating IP option passed in, or none.
  auto made = [this](const std::vector<std::string>& ip_option) {
    for (const auto& g : api_.Items("/v1/public_gateways")) api_.Remove("/v1/public_gateways", g["id"]);
    // Clearing the floating IPs removes the one the previous case's gateway made, so each listing
    // shows only what this case produced.
    for (const auto& ip : api_.Items("/v1/floating_ips")) api_.Remove("/v1/floating_ips", ip["id"]);
    AddVpc("vpc-1", "web");
    // The user's own floating IP. Its group carries a name, so the listing shows "Default" for it
    // but the ID rg-e2e for the fake-made one.
    Seed("/v1/floating_ips", {{"id", "fip-1"},
                              {"name", "ip-one"},
                              {"address", "203.0.113.1"},
                              {"resource_group", {{"id", "rg-e2e"}, {"name", "Default"}}}});
    std::vector<std::string> create = {"public-gateway-create", "gw", "vpc-1", "us-south-1", "-q"};
    // Appends the floating IP option after the positional arguments and -q.
    create.insert(create.end(), ip_option.begin(), ip_option.end());
    // Runs the create as a setup step. The floating IP listing, not this create, is the command
    // being checked.
    Steps({create});
  };
  // Deletes by name and forced, so no prompt needs input during setup.
  const std::vector<std::string> deleted = {"public-gateway-delete", "-n", "gw", "-f"};
  // In the first case the fake-made r1-fake is available and targets gw. After the delete, the
  // fake-made IP is gone. A user-given fip-1 remains, with dashes for its status, target and zone.
  RunCases({
      {.name = "a gateway without a floating IP given gets one",
       .args = {"floating-ips", "-q"},
       .seed = [&] { made({}); },
       .out = "ID        Address       Name     Status      Target   Target type      Zone         Resource group   \n"
              "r1-fake   192.0.2.1     gw-ip    available   gw       public_gateway   us-south-1   rg-e2e   \n"
              "fip-1     203.0.113.1   ip-one   -           -        -                -            Default   \n"},
      {.name = "it goes with the gateway",
       .args = {"floating-ips", "-q"},
       .seed =
           [&] {
             made({});
             Steps({deleted});
           },
       .out = "ID      Address       Name     Status   Target   Target type   Zone   Resource group   \n"
              "fip-1   203.0.113.1   ip-one   -        -        -             -      Default   \n"},
      {.name = "one the user gave stays, free",
       .args = {"floating-ips", "-q"},
       .seed =
           [&] {
             made({"--floating-ip-id", "fip-1"});
             Steps({deleted});
           },
       .out = "ID      Address       Name     Status   Target   Target type   Zone   Resource group   \n"
              "fip-1   203.0.113.1   ip-one   -        -        -             -      Default   \n"},
  });
}

}  // namespace
}  // namespace qv::e2e::pgw_cases
