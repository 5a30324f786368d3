// The commands on VPCs (vpcs, vpc, vpc-create, vpc-update, vpc-delete) in the real
// binary against the fake: one table of cases per command.
#include "commands/vpc/vpc_fixture.hpp"

#include <atomic>
#include <chrono>
#include <thread>

namespace qv::e2e {
namespace {

// This progress line opens every plain `vpcs` run that targets the Default group; a -q run leaves
// it out, as the quiet cases show.
const std::string kListing =
    "Listing vpcs for generation 2 compute in resource group Default and region us-south" + kWho;
// This heading fits when no name in the table is longer than the four letters of "Name" ("beta",
// "-"). With "alpha" the Name column widens by one, so those cases spell out their own heading.
const std::string kHeading =
    "ID      Name   Status      Classic access   Default network ACL   Default security group   Resource group   \n";

// Everything in this block is fixed text except the three arguments, ending with the fake's fixed
// trace ID and three newlines. Callers put their own "FAILED" headline and summary line in front,
// so an API failure shows FAILED twice, for example APIError(404, "not_found", "Resource vpc-z not
// found") after "Failed to get vpc.".
std::string APIError(int status, const std::string& code, const std::string& message) {
  return "FAILED\nResponse HTTP Status Code: " + std::to_string(status) + "\nError code: " + code +
         "\nError message: " + message + "\nTrace ID: fake-trace\n\n\n";
}

// The view of a VPC the fake made with its defaults; `extra` comes before the
// endpoint block.
std::string View(const std::string& id, const std::string& name, const std::string& extra = "",
                 const std::string& sources = "Zone   Address      \n", std::string owner = "") {
  // When no owner is given, the default ACL and security group are named after the VPC (beta gives
  // beta-acl and beta-sg). A renamed VPC passes its old name, and an unnamed one passes its ID, as
  // in the vpc-2 create case.
  if (owner.empty()) owner = name;
  // Labels sit in a fixed-width column and every row ends in three spaces, so a change in width
  // breaks every case that uses View. The default routing table is always named default-table,
  // whatever the VPC is called.
  return "                                                  \n"
         "ID                                             " +
         id +
         "   \n"
         "Name                                           " +
         name +
         "   \n"
         "CRN                                            crn:v1:fake:public:is::a/fake::" +
         id +
         "   \n"
         "Status                                         available   \n"
         "Classic access                                 false   \n"
         "Created                                        2024-01-02T03:04:05+00:00   \n"
         "Resource group                                 rg-e2e   \n"
         "Default network ACL                            ID          Name      \n"
         "                                               " +
         id + "-acl   " + owner +
         "-acl      \n"
         "                                                  \n"
         "Default security group                         ID         Name      \n"
         "                                               " +
         id + "-sg   " + owner +
         "-sg      \n"
         "                                                  \n"
         "Default routing table                          ID         Name      \n"
         "                                               " +
         id +
         "-rt   default-table      \n"
         "                                                  \n" +
         extra +
         "                                                  \n"
         "Rorir Service Endpoint source IP addresses:    " +
         sources + "                                                  \n";
}

// Three VPCs cover group scoping: two in Default, one of them unnamed, and one in Other. The cases
// then check which groups are listed, row order, the classic-access filter, usage errors and an
// API failure.
TEST_F(VpcE2E, List) {
  // The seed runs again for each case, after RunCases has emptied the fake, so every case starts
  // from the same three VPCs.
  auto three = [this] {
    AddVpc("vpc-b", "beta");
    // Only vpc-a belongs to rg-other. The default listing leaves it out, and --resource-group-name
    // Other shows it alone.
    AddVpc("vpc-a", "alpha", "rg-other");
    // With an empty name AddVpc leaves the field off the record. The table then shows "-", and the
    // ACL and security group fall back to the ID (vpc-c-acl).
    AddVpc("vpc-c", "");
  };
  // The expected output of a usage error shows when the error is caught. A bad --classic-access
  // value fails after the progress line is printed, while clashing group options fail before it.
  // In both cases RunCases appends the `vpcs` help through .help.
  RunCases({
      {.name = "the targeted group only, named ones first",
       .args = {"vpcs"},
       .seed = three,
       .out =
           kListing + kHeading +
           "vpc-b   beta   available   false            beta-acl              beta-sg                  Default   \n"
           "vpc-c   -      available   false            vpc-c-acl             vpc-c-sg                 Default   \n"},
      {.name = "all groups, sorted by name",
       .args = {"vpcs", "--all-resource-groups"},
       .seed = three,
       .out =
           "Listing vpcs for generation 2 compute in all resource groups and region us-south" + kWho +
           "ID      Name    Status      Classic access   Default network ACL   Default security group   Resource group "
           "  \n"
           "vpc-a   alpha   available   false            alpha-acl             alpha-sg                 Other   \n"
           "vpc-b   beta    available   false            beta-acl              beta-sg                  Default   \n"
           "vpc-c   -       available   false            vpc-c-acl             vpc-c-sg                 Default   \n"},
      {.name = "a named group",
       .args = {"vpcs", "--resource-group-name", "Other"},
       .seed = three,
       .out = "Listing vpcs for generation 2 compute in resource group Other and region us-south" + kWho +
              "ID      Name    Status      Classic access   Default network ACL   Default security group   Resource "
              "group   \n"
              "vpc-a   alpha   available   false            alpha-acl             alpha-sg                 Other   \n"},
      {.name = "none",
       .args = {"vpcs"},
       .out = kListing + "No vpcs were found.\n"
                         "ID   Name   Status   Classic access   Default network ACL   Default security group   "
                         "Resource group   \n"},
      {.name = "none as JSON", .args = {"vpcs", "--json"}, .out = "[]"},
      {.name = "the filter is sent as false",
       .args = {"vpcs", "--classic-access", "false", "-q"},
       .out =
           "No vpcs were found.\n"
           "ID   Name   Status   Classic access   Default network ACL   Default security group   Resource group   \n"},
      {.name = "the filter value is exact",
       .args = {"vpcs", "--classic-access", "TRUE"},
       .out = kListing,
       .err = "FAILED\nIncorrect Usage: options for classic-access are true, false\n\n",
       .status = 2,
       .help = "vpcs"},
      {.name = "exclusive groups",
       .args = {"vpcs", "--resource-group-id", "rg-e2e", "--all-resource-groups"},
       .err = "FAILED\nIncorrect Usage: Options '--resource-group-id', '--all-resource-groups' are exclusive.\n\n",
       .status = 2,
       .help = "vpcs"},
      {.name = "API error",
       .args = {"vpcs"},
       .seed = [this] { server_.Script("GET", "/v1/vpcs", fake::RegionalApi::Error(500, "internal_error", "down")); },
       .out = kListing,
       .err = "FAILED\nFailed to list vpcs.\n\n" + APIError(500, "internal_error", "down"),
       .status = 1},
  });
  // The filter went out as the user gave it.
  home_.Qv({"vpcs", "--classic-access", "false"});
  // RunCases compares only requests that change something, so the query of the list request is
  // checked here, on the last GET: the value arrives as the string "false".
  EXPECT_EQ(server_.RequestsTo("GET", "/v1/vpcs").back().QueryParam("classic_access"), "false");
}

// Covers lookup by ID and by name, the numbered chooser when two VPCs share a name, JSON mode
// refusing to choose, and the view's attached and endpoint sections.
TEST_F(VpcE2E, Get) {
  auto beta = [this] { AddVpc("vpc-b", "beta"); };
  // Two VPCs named beta make the name ambiguous. The chooser lists them as "1. beta (vpc-b)" and
  // "2. beta (vpc-x)", and the piped "2\n" picks vpc-x.
  auto twins = [this] {
    AddVpc("vpc-b", "beta");
    AddVpc("vpc-x", "beta");
  };
  // A lookup by name prints the resolved ID in this line, so the by-name case shares the line with
  // the by-ID case.
  const std::string getting = "Getting vpc vpc-b" + kWho;
  RunCases({
      {.name = "by ID", .args = {"vpc", "vpc-b"}, .seed = beta, .out = getting + View("vpc-b", "beta")},
      {.name = "by name", .args = {"vpc", "-n", "beta"}, .seed = beta, .out = getting + View("vpc-b", "beta")},
      {.name = "by a name no VPC has",
       .args = {"vpc", "-n", "gamma"},
       .seed = beta,
       .err = "FAILED\nCan not find the resource with name: gamma\n\n",
       .status = 1},
      {.name = "two of that name: the second chosen",
       .args = {"vpc", "-n", "beta", "-q"},
       .seed = twins,
       .input = "2\n",
       .out = "Select a vpc:\n1. beta (vpc-b)\n2. beta (vpc-x)\nEnter a number> 2\n" + View("vpc-x", "beta")},
      {.name = "two of that name in JSON mode",
       .args = {"vpc", "-n", "beta", "--json"},
       .seed = twins,
       .err = "Can not proceed because multiple resources have the same name: beta\n",
       .status = 1},
      {.name = "unknown ID",
       .args = {"vpc", "vpc-z"},
       .out = "Getting vpc vpc-z" + kWho,
       .err = "FAILED\nFailed to get vpc.\n\n" + APIError(404, "not_found", "Resource vpc-z not found"),
       .status = 1},
      {.name = "no VPC named",
       .args = {"vpc"},
       .err = "FAILED\nIncorrect Usage: Missing required parameters. Please check help.\n\n",
       .status = 2,
       .help = "vpc"},
      {.name = "attached: none of them",
       .args = {"vpc", "vpc-b", "--show-attached"},
       .seed = beta,
       .out = getting +
              View("vpc-b", "beta",
                   "Attached Subnets                               ID                       Name   Zone      \n"
                   "                                               No subnets were found.      \n"
                   "                                                  \n"
                   "Attached Routes                                ID                          Name      \n"
                   "                                               No vpc routes were found.      \n"
                   "                                                  \n"
                   "Attached Address Prefixes                      ID                                  Name      \n"
                   "                                               No vpc address prefix were found.      \n"
                   "                                                  \n")},
      {.name = "endpoint sources by zone, unreadable ones left out",
       .args = {"vpc", "vpc-s", "-q"},
       .seed =
           [this] {
             vpcs_.AddVpc({{"id", "vpc-s"},
                           {"name", "src"},
                           {"resource_group", {{"id", "rg-e2e"}}},
                           {"cse_source_ips", nlohmann::json::parse(R"([
                              {"ip": {"address": "10.1.1.1"}, "zone": {"name": "us-south-2"}},
                              "10.0.0.9", {"zone": {"name": "us-south-1"}}, null, 5, {"ip": "10.2.2.2"},
                              {"ip": {"address": "10.3.3.3"}, "zone": {"name": "us-south-1"}}])")}});
           },
       .out = View("vpc-s", "src", "",
                   "Zone         Address      \n"
                   "                                                            10.0.0.9      \n"
                   "                                                            10.2.2.2      \n"
                   "                                               us-south-1   10.3.3.3      \n"
                   "                                               us-south-2   10.1.1.1      \n")},
  });
}

// With --json alone the output is the VPC record itself. With --show-attached it is an object
// holding the same record under "vpc", next to the attached lists.
TEST_F(VpcE2E, GetJSON) {
  AddVpc("vpc-b", "beta");
  AddVpc("vpc-o", "other");
  // Each VPC gets one subnet, so the attached list must filter subnets by their vpc.id.
  api_.Seed("/v1/subnets", {{"id", "sn-1"}, {"name", "one"}, {"vpc", {{"id", "vpc-b"}}}});
  api_.Seed("/v1/subnets", {{"id", "sn-2"}, {"name", "two"}, {"vpc", {{"id", "vpc-o"}}}});
  // Both runs read the same fake state, so their records can be compared field by field.
  RunResult plain = home_.Qv({"vpc", "vpc-b", "--json"});
  ASSERT_EQ(plain.status, 0) << plain.err;
  auto vpc = nlohmann::json::parse(plain.out);
  EXPECT_EQ(vpc["id"], "vpc-b");  // the record alone, not wrapped
  RunResult attached = home_.Qv({"vpc", "vpc-b", "--json", "--show-attached"});
  ASSERT_EQ(attached.status, 0) << attached.err;
  auto both = nlohmann::json::parse(attached.out);
  // The nested record must equal the plain output exactly, not a shortened or reshaped copy.
  EXPECT_EQ(both["vpc"], vpc);
  ASSERT_EQ(both["subnets"].size(), 1u);  // the other VPC's subnet is left out
  EXPECT_EQ(both["subnets"][0]["id"], "sn-1");
  EXPECT_FALSE(both.contains("routes"));  // empty lists are left out
  EXPECT_FALSE(both.contains("address_prefixes"));
  // This checks the text, not just the parsed value: "vpc" must be the first key and the indent
  // four spaces.
  EXPECT_EQ(attached.out.rfind("{\n    \"vpc\": {", 0), 0u) << attached.out;
}

// The 105 VPCs are named v0 to v104, so finding v104 means following next links past the first
// pages.
TEST_F(VpcE2E, NameOnPageThree) {
  for (int i = 0; i < 105; ++i) AddVpc("vpc-" + std::to_string(i), "v" + std::to_string(i));
  // -q drops the progress line, leaving only the view.
  RunResult r = home_.Qv({"vpc", "-n", "v104", "-q"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\nID                                             vpc-104   \n"), std::string::npos) << r.out;
  // Exactly three list requests: the search follows pages until the one holding v104 and makes no
  // extra request.
  EXPECT_EQ(server_.RequestsTo("GET", "/v1/vpcs").size(), 3u);
}

// The fake answers a create with its own ID, and its counter is not reset by RunCases' cleanup.
// The first case that reaches the API gets vpc-1 and the second gets vpc-2.
TEST_F(VpcE2E, Create) {
  // A new VPC is pending at first; this one has classic access.
  auto Pending = [](std::string v, bool classic) {
    // Only the first match is replaced. In View, "available" appears once, on the Status row, and
    // the first "false" is on the Classic access row, so classic = true changes exactly that row.
    v.replace(v.find("available"), 9, "pending");
    if (classic) v.replace(v.find("false"), 5, "true");
    return v;
  };
  const std::string view = View("vpc-1", "my-vpc");
  const std::string creating = "Creating vpc my-vpc in resource group Default" + kWho;
  // Bodies are compact JSON with keys in sorted order. Options left at their defaults (management,
  // classic access false) are absent from the body.
  const std::string post = "POST /v1/vpcs ";
  // The statuses differ by case. A bad --address-prefix-management value is a usage error (status
  // 2, help appended) found after the progress line, while two group options together end with
  // status 1 and no help, unlike the same clash in `vpcs`.
  RunCases({
      {.name = "with the options",
       .args = {"vpc-create", "my-vpc", "--address-prefix-management", "manual", "--classic-access"},
       .out = creating + Pending(view, true),
       .writes = {post + R"({"address_prefix_management":"manual","classic_access":true,"name":"my-vpc",)"
                         R"("resource_group":{"id":"rg-e2e"}})"}},
      {.name = "no name, default management not sent",
       .args = {"vpc-create", "-q", "--classic-access=false"},
       .out = Pending(View("vpc-2", "-", "", "Zone   Address      \n", "vpc-2"), false),
       .writes = {post + R"({"resource_group":{"id":"rg-e2e"}})"}},
      {.name = "a management mode outside the list, after the progress line",
       .args = {"vpc-create", "my-vpc", "--address-prefix-management", "Auto"},
       .out = creating,
       .err = "FAILED\nIncorrect Usage: options for address-prefix-management are auto, manual\n\n",
       .status = 2,
       .help = "vpc-create"},
      {.name = "exclusive groups are a failure here",
       .args = {"vpc-create", "my-vpc", "--resource-group-id", "rg-e2e", "--resource-group-name", "Default"},
       .err = "FAILED\nIncorrect Usage: Options '--resource-group-id', '--resource-group-name' are exclusive.\n\n",
       .status = 1},
      {.name = "API error",
       .args = {"vpc-create", "my-vpc"},
       .seed = [this] { server_.Script("POST", "/v1/vpcs", fake::RegionalApi::Error(400, "bad_name", "Bad name")); },
       .out = creating,
       .err = "FAILED\nFailed to create vpc.\n\n" + APIError(400, "bad_name", "Bad name"),
       .status = 1,
       .writes = {post + R"({"name":"my-vpc","resource_group":{"id":"rg-e2e"}})"}},
  });
}

// A missing or empty --name counts as no flag and sends nothing. An unknown ID is still sent and
// fails with the API's 404.
TEST_F(VpcE2E, Update) {
  auto beta = [this] { AddVpc("vpc-b", "beta"); };
  // The renamed view passes owner "beta" because the default ACL and security group keep the name
  // from creation.
  RunCases({
      {.name = "renamed",
       .args = {"vpc-update", "vpc-b", "--name", "gamma"},
       .seed = beta,
       .out = "Updating vpc vpc-b" + kWho + View("vpc-b", "gamma", "", "Zone   Address      \n", "beta"),
       .writes = {R"(PATCH /v1/vpcs/vpc-b {"name":"gamma"})"}},
      {.name = "nothing to change sends nothing",
       .args = {"vpc-update", "vpc-b"},
       .seed = beta,
       .err = "FAILED\nIncorrect Usage: Please pass at least one of the flags.\n\n",
       .status = 2,
       .help = "vpc-update"},
      {.name = "an empty name is nothing to change",
       .args = {"vpc-update", "vpc-b", "--name", ""},
       .seed = beta,
       .err = "FAILED\nIncorrect Usage: Please pass at least one of the flags.\n\n",
       .status = 2,
       .help = "vpc-update"},
      {.name = "unknown ID",
       .args = {"vpc-update", "vpc-z", "--name", "gamma"},
       .out = "Updating vpc vpc-z" + kWho,
       .err = "FAILED\nFailed to update vpc.\n\n" + APIError(404, "not_found", "Resource vpc-z not found"),
       .status = 1,
       .writes = {R"(PATCH /v1/vpcs/vpc-z {"name":"gamma"})"}},
  });
}

// Several IDs with -f go out in no promised order, hence the sorted writes. A single VPC can be
// named and confirmed, and a failure on one ID does not stop the others.
TEST_F(VpcE2E, Delete) {
  auto two = [this] {
    AddVpc("vpc-b", "beta");
    AddVpc("vpc-c", "gamma");
  };
  // Delete requests have no body, so each write ends in the space after the path.
  const std::string del_b = "DELETE /v1/vpcs/vpc-b ", del_c = "DELETE /v1/vpcs/vpc-c ";
  // In "one of two unknown", vpc-b is still deleted and reported on standard output, while vpc-z's
  // failure goes to standard error and the run ends with status 1.
  RunCases({
      {.name = "two, forced",
       .args = {"vpc-delete", "vpc-b", "vpc-c", "-f"},
       .seed = two,
       .out = "Deleting vpc vpc-b, vpc-c" + kWho + "OK\nvpc vpc-b, vpc-c are deleted.\n",
       .writes = {del_b, del_c}},
      {.name = "one by name, confirmed",
       .args = {"vpc-delete", "-n", "gamma"},
       .seed = two,
       .input = "y\n",
       .out = "This will delete vpc vpc-c and cannot be undone. Continue [y/N] ?> y\nDeleting vpc vpc-c" + kWho +
              "OK\nvpc vpc-c is deleted.\n",
       .writes = {del_c}},
      {.name = "declined",
       .args = {"vpc-delete", "vpc-b"},
       .seed = two,
       .input = "n\n",
       .out = "This will delete vpc vpc-b and cannot be undone. Continue [y/N] ?> n\nAborted.\n"},
      {.name = "one of two unknown",
       .args = {"vpc-delete", "vpc-b", "vpc-z", "-f"},
       .seed = two,
       .out = "Deleting vpc vpc-b, vpc-z" + kWho + "OK\nvpc vpc-b is deleted.\n",
       .err = "FAILED\nFailed to delete vpc vpc-z.\n\n" + APIError(404, "not_found", "Resource vpc-z not found"),
       .status = 1,
       .writes = {del_b, "DELETE /v1/vpcs/vpc-z "}},
      // Last: the subnet stays in the fake.
      {.name = "a VPC that holds a subnet is not deleted",
       .args = {"vpc-delete", "vpc-b", "-f"},
       .seed =
           [&] {
             // The lambda captures `two` and `this` by reference. Both stay valid because RunCases
             // runs inside this test body.
             two();
             // RunCases' cleanup deletes routes, address prefixes, routing tables and VPCs but not
             // /v1/subnets. This subnet would therefore outlive the case, which is why the case is
             // placed last.
             api_.Seed("/v1/subnets", {{"id", "sn-1"}, {"name", "web"}, {"vpc", {{"id", "vpc-b"}}}});
           },
       .out = "Deleting vpc vpc-b" + kWho,
       .err = "FAILED\nFailed to delete vpc vpc-b.\n\n" +
              APIError(409, "resource_in_use", "The VPC vpc-b cannot be deleted: it is in use by subnet web"),
       .status = 1,
       .writes = {del_b}},
  });
}

}  // namespace
}  // namespace qv::e2e

namespace qv::e2e {
namespace {

// The hierarchy's group help lists the tree's commands, sorted by name as every help does.
TEST_F(VpcE2E, GroupHelp) {
  home_.SetEnv("CORVANECLOUD_QV_VERSION", "2.0");
  RunResult r = home_.Qv({"vpc", "--help"});
  EXPECT_EQ(r.status, 0) << r.err;
  // Each command line is four spaces, the name, a tab and then its description. The list ends with
  // two blank lines before the closing hint.
  EXPECT_EQ(r.out,
            "NAME:\n        corvanecloud qv vpc - View and manage virtual private clouds\n"
            "USAGE:\n        corvanecloud qv vpc command [arguments...] [command options]\n\n"
            "COMMANDS:\n"
            "    address-prefix\t View and manage address prefixes\n"
            "    create\t Create a VPC\n"
            "    default-routing-table\t View default routing table\n"
            "    default-security-group\t View default security group\n"
            "    delete\t Delete VPCs\n"
            "    get\t View details of a VPC\n"
            "    list\t List all VPCs\n"
            "    route\t View and manage routes\n"
            "    routing-table\t View and manage routing tables\n"
            "    update\t Update a VPC\n\n\n"
            "Enter 'corvanecloud qv vpc help [command]' for more information about a command.\n");
}

}  // namespace
}  // namespace qv::e2e

namespace qv::e2e {
namespace {

// A server that hands back a start token twice ends the listing instead of looping; one
// whose next link cannot be read ends it too, as a failure rather than a short list, in
// one failure block, the server's link shown on one line.
TEST_F(VpcE2E, RepeatedPageTokenEndsTheList) {
  // Each row holds the next link the fake returns on every page, the message expected after the
  // FAILED headline, and the number of list requests the binary must make before it stops.
  struct Case {
    std::string href, err;
    size_t requests;
  } cases[] = {
      {Base() + "/v1/vpcs?start=again",
       "Failed to list vpcs.\nThe server returned the page token 'again' twice; listing stopped.\n", 2},
      {Base() + "/v1/vpcs?start=%zz",
       "Failed to list vpcs.\nThe server returned a next-page link that cannot be read: '" + Base() +
           "/v1/vpcs?start=%zz'; listing stopped.\n",
       1},
      {Base() + "/v1/vpcs?start=%zz\nFAILED\r\nOK",
       "Failed to list vpcs.\nThe server returned a next-page link that cannot be read: '" + Base() +
           "/v1/vpcs?start=%zz\\x0aFAILED\\x0d\\x0aOK'; listing stopped.\n",
       1},
  };
  // The first link repeats start=again, so the second page hands back the token just used and the
  // run stops after 2 requests. The other two links fail to parse (%zz is not a valid percent
  // escape), so the run stops after 1. The third also carries a newline and carriage returns,
  // which must come out escaped as \x0a and \x0d, so that its FAILED and OK cannot appear as lines
  // of their own.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.href);
    // With limit 1, one VPC per page and a next link always present, nothing but the binary's own
    // checks can end the listing.
    nlohmann::json page = {{"limit", 1}, {"vpcs", {{{"id", "vpc-r"}}}}, {"next", {{"href", c.href}}}};
    // A quiet run prints no progress line and gives the bare message. A normal run adds the
    // listing line on standard output and wraps the message as "FAILED\n" + err + "\n".
    for (bool quiet : {true, false}) {
      // The reply is scripted with the expected request count, and the check below then confirms
      // the binary asked no further.
      server_.Script("GET", "/v1/vpcs", fake::Reply::Json(200, page.dump()), static_cast<int>(c.requests));
      RunResult r = home_.Qv(quiet ? std::vector<std::string>{"vpcs", "-q"} : std::vector<std::string>{"vpcs"});
      EXPECT_EQ(r.status, 1);
      EXPECT_EQ(r.out, quiet ? "" : kListing);
      EXPECT_EQ(r.err, quiet ? c.err : "FAILED\n" + c.err + "\n");
      EXPECT_EQ(server_.RequestsTo("GET", "/v1/vpcs").size(), c.requests);
      // Clearing the log lets the next run's request count start at zero.
      server_.ClearRequests();
    }
  }
}

// The group names the API leaves out are listed once, starting as soon as the first
// page holds a VPC that lacks one: the last page is held back until that listing came
// in. A failed last page still ends the list with the page's failure.
TEST_F(VpcE2E, GroupNamesAreListedBesideTheLaterPages) {
  // Each row gives the reply to the second page and what a quiet --all-resource-groups run must
  // then print and end with.
  struct Case {
    std::string name;
    fake::Reply last;
    std::string out, err;
    int status;
  } cases[] = {
      {"two pages",
       fake::Reply::Json(200, R"({"limit": 1, "vpcs": [{"id": "vpc-b", "name": "beta",
                                  "resource_group": {"id": "rg-e2e"}}]})"),
       "ID      Name    Status   Classic access   Default network ACL   Default security group   Resource group   \n"
       "vpc-a   alpha   -        -                -                     -                        Other   \n"
       "vpc-b   beta    -        -                -                     -                        Default   \n",
       "", 0},
      {"the last page fails", fake::RegionalApi::Error(500, "internal_error", "down"), "",
       "Failed to list vpcs.\nResponse HTTP Status Code: 500\nError code: internal_error\nError message: "
       "down\nTrace ID: fake-trace\n\n",
       1},
  };
  // Page one holds vpc-a, whose group has no name, which starts the group listing. The handler
  // holds back page two until that listing request has come in.
  for (const Case& c : cases) {
    // The flag is written inside the route handler, which runs while Qv is blocking this test; it
    // is read only after the run.
    std::atomic<bool> listed_first{false};
    server_.Route("GET", "/v1/vpcs", [&](const fake::LoggedRequest& r) {
      // Only the first request lacks a start parameter. Every later request is answered as the
      // last page, whatever its token.
      if (r.QueryParam("start").empty())
        return fake::Reply::Json(200, R"({"limit": 1, "vpcs": [{"id": "vpc-a", "name": "alpha",
            "resource_group": {"id": "rg-other"}}], "next": {"href": ")" +
                                          Base() + R"(/v1/vpcs?start=p2"}})");
      // Waits for the group listing, for a few seconds at most.
      for (int i = 0; i < 5000 && server_.RequestsTo("GET", "/v2/resource_groups").empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      // The flag is read after the wait, so it is true only if the group listing arrived while
      // this page was held back. After 5000 polls of 1 ms the page is answered anyway, so a
      // missing listing fails the test instead of hanging it.
      listed_first = !server_.RequestsTo("GET", "/v2/resource_groups").empty();
      // Neither row's last reply carries a next link, so the listing ends with this page.
      return c.last;
    });
    // Clearing matters for the second row. Otherwise the first row's /v2/resource_groups request
    // would still be in the log and end the wait at once, so listed_first could be true with no
    // overlap at all.
    server_.ClearRequests();
    RunResult r = home_.Qv({"vpcs", "--all-resource-groups", "-q"});
    EXPECT_EQ(r.out, c.out) << c.name;
    EXPECT_EQ(r.err, c.err) << c.name;
    EXPECT_EQ(r.status, c.status) << c.name;
    EXPECT_TRUE(listed_first) << c.name;
    // Both rows make exactly two list requests, so a failed last page is not tried again.
    EXPECT_EQ(server_.RequestsTo("GET", "/v1/vpcs").size(), 2u) << c.name;
  }
}

}  // namespace
}  // namespace qv::e2e
