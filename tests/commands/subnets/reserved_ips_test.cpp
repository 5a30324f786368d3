// The commands on the reserved IPs of a subnet (subnet-reserved-ips, -ip, -ip-create,
// -ip-update, -ip-delete) in the real binary against the fake.
#include "commands/subnets/subnet_fixture.hpp"

// Its own namespace: the cases of all families share one unity build.
namespace qv::e2e::reserved_ip_cases {
namespace {

using Json = nlohmann::json;

// The collection of sn-a's reserved IPs in the fake, used both to seed and read it and as the path
// prefix of the expected writes.
const std::string kIPs = "/v1/subnets/sn-a/reserved_ips";

// Adds reserved-IP seeding and the expected renderings of one bound IP to the subnet fixture.
class ReservedIPE2E : public SubnetE2E {
 protected:
  // Subnet sn-a (alpha) holding `ips` ({id, name, address, ...} each), and subnet
  // sn-b (beta) holding one IP named "web" too, so that names are looked up per subnet.
  void AddIPs(const std::vector<nlohmann::json>& ips) {
    // Clears sn-a's collection before AddSubnet stores sn-a again, so that after each call sn-a
    // holds exactly `ips`, also when AddIPs runs outside RunCases, as in ListSortsAcrossPages.
    for (const auto& ip : api_.Items(kIPs)) api_.Remove(kIPs, ip["id"]);  // those an earlier case made
    AddSubnet("sn-a", "alpha", "vpc-1", "us-south-1", {{"ipv4_cidr_block", "10.240.64.0/24"}});
    AddSubnet("sn-b", "beta", "vpc-1");
    // Stored through the fixture's Seed, so this per-subnet collection is recorded and emptied
    // before the next case.
    Seed("/v1/subnets/sn-b/reserved_ips", {{"id", "ip-other"}, {"name", "web"}, {"address", "10.0.1.4"}});
    // Each IP goes through Seed as well; the fake supplies href and created_at, which BoundJSON
    // expects although Bound() lacks them.
    for (const auto& ip : ips) Seed(kIPs, ip);
  }
  // One IP bound to a network interface, as the API gives it.
  nlohmann::json Bound() const {
    // The target's href lies under /v1/instances/ins-1/..., and the text view shows "ins-1" in its
    // Instance ID column.
    return {{"id", "ip-web"},
            {"name", "web"},
            {"address", "10.240.64.10"},
            {"auto_delete", false},
            {"owner", "user"},
            {"resource_type", "subnet_reserved_ip"},
            {"target",
             {{"id", "nic-1"},
              {"name", "eth0"},
              {"resource_type", "network_interface"},
              {"href", Base() + "/v1/instances/ins-1/network_interfaces/nic-1"}}}};
  }
  // Bound() as JSON output shows it.
  std::string BoundJSON() const {
    // Keys come out sorted, with four-space indents. Target fields Bound() does not give, such as
    // crn, are printed as null. Base() is spliced between raw strings because the fake's address
    // is only known at run time.
    return R"({
    "address": "10.240.64.10",
    "auto_delete": false,
    "created_at": "2024-01-02T03:04:05.000Z",
    "href": ")" +
           Base() + R"(/v1/subnets/sn-a/reserved_ips/ip-web",
    "id": "ip-web",
    "name": "web",
    "owner": "user",
    "resource_type": "subnet_reserved_ip",
    "target": {
        "crn": null,
        "href": ")" +
           Base() + R"(/v1/instances/ins-1/network_interfaces/nic-1",
        "id": "nic-1",
        "name": "eth0",
        "resource_type": "network_interface"
    }
})";
  }
};

// Usage errors begin with this, exit with status 2, and come with the command's help.
const std::string kUsage = "FAILED\nIncorrect Usage: ";
// A record's JSON as the one item of a JSON list.
std::string AsList(const std::string& record) {
  // Example: a record "{\n}" becomes "[\n    {\n    }\n]". The "    " at the start indents the
  // record's first line, and the loop below indents each line after it.
  std::string out = "[\n    ";
  // Only a newline is widened; every other character is copied unchanged.
  for (char c : record) out += c == '\n' ? std::string("\n    ") : std::string(1, c);
  return out + "\n]";
}

// The view of Bound() (its target an instance's interface), as renamed or changed.
std::string BoundView(const std::string& name = "web", const std::string& auto_delete = "false") {
  // Only the name and auto-delete cells vary, so the Get and Update cases share this view. The
  // blank lines and trailing spaces are part of the table output and must match byte for byte.
  return "                 \n"
         "ID            ip-web   \n"
         "Name          " +
         name +
         "   \n"
         "Address       10.240.64.10   \n"
         "Auto Delete   " +
         auto_delete +
         "   \n"
         "Owner         user   \n"
         "Created       2024-01-02T03:04:05+00:00   \n"
         "Target        ID      Name   Resource type       Instance ID      \n"
         "              nic-1   eth0   network_interface   ins-1      \n"
         "                 \n";
}

// Each case runs the binary against its own seed; .out and .err are the expected stdout and
// stderr.
TEST_F(ReservedIPE2E, List) {
  // Four IPs: one with only an address, Bound(), one with auto_delete and owner set, and one whose
  // address is no IP.
  auto four = [this] {
    AddIPs(
        {{{"id", "ip-100"}, {"address", "10.240.64.100"}},
         Bound(),
         {{"id", "ip-9"}, {"name", "nine"}, {"address", "10.240.64.9"}, {"auto_delete", true}, {"owner", "provider"}},
         {{"id", "ip-odd"}, {"name", "odd"}, {"address", "not-an-ip"}}});
  };
  const std::string listing = "Listing reserved IPs of subnet sn-a" + kWho;
  const std::string table =
      "ID       Name   Address         Auto Delete   Owner      Target   Target type   \n"
      "ip-odd   odd    not-an-ip       -             -          -        -   \n"
      "ip-9     nine   10.240.64.9     true          provider   -        -   \n"
      "ip-web   web    10.240.64.10    false         user       nic-1    network_interface   \n"
      "ip-100   -      10.240.64.100   -             -          -        -   \n";
  // -q drops the "Listing ..." line. "subnet-ips" is accepted as the same command. An empty list
  // prints "[]" as JSON. A 404 from the fake gives status 1, while an unknown output format gives
  // status 2 and the help.
  RunCases({
      {.name = "by address, a text that is no address first",
       .args = {"subnet-reserved-ips", "sn-a"},
       .seed = four,
       .out = listing + table},
      {.name = "subnet by name", .args = {"subnet-reserved-ips", "-n", "alpha", "-q"}, .seed = four, .out = table},
      {.name = "none",
       .args = {"subnet-reserved-ips", "sn-a"},
       .seed = [this] { AddIPs({}); },
       .out = listing + "No reserved IPs were found.\n"},
      {.name = "none as JSON",
       .args = {"subnet-reserved-ips", "sn-a", "--json"},
       .seed = [this] { AddIPs({}); },
       .out = "[]"},
      {.name = "JSON",
       .args = {"subnet-ips", "sn-a", "--output", "JSON"},
       .seed = [this] { AddIPs({Bound()}); },
       .out = AsList(BoundJSON())},
      {.name = "unknown subnet",
       .args = {"subnet-reserved-ips", "sn-z"},
       .out = "Listing reserved IPs of subnet sn-z" + kWho,
       .err = "FAILED\nFailed to list reserved IPs.\n\n" + APIFailure(404, "not_found", "Subnet sn-z not found"),
       .status = 1},
      {.name = "unknown subnet name",
       .args = {"subnet-reserved-ips", "-n", "nope"},
       .seed = four,
       .err = "FAILED\nCan not find the resource with name: nope\n\n",
       .status = 1},
      {.name = "bad output format",
       .args = {"subnet-reserved-ips", "sn-a", "--output", "yaml"},
       .seed = four,
       .err = kUsage + "Invalid output format, only JSON is supported now.\n\n",
       .status = 2,
       .help = "subnet-reserved-ips"},
  });
}

// Lists across two pages and still expects the IPs in address order.
TEST_F(ReservedIPE2E, ListSortsAcrossPages) {
  AddIPs({{{"id", "ip-10"}, {"address", "10.240.64.10"}}, {{"id", "ip-9"}, {"address", "10.240.64.9"}}});
  // The scripted GET returns only the first stored IP, ip-10, with a next link starting at ip-9.
  server_.Script(
      "GET", kIPs,
      {200,
       {},
       Json{{"reserved_ips", {api_.Items(kIPs)[0]}}, {"next", {{"href", Base() + kIPs + "?start=ip-9&limit=1"}}}}
           .dump()});
  RunResult r = home_.Qv({"subnet-reserved-ips", "sn-a", "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> ids;
  for (const auto& ip : Json::parse(r.out)) ids.push_back(ip["id"]);
  // ip-9 came on the second page but is listed first, so the command follows the link and sorts by
  // address after gathering every page.
  EXPECT_EQ(ids, (std::vector<std::string>{"ip-9", "ip-10"}));
}

TEST_F(ReservedIPE2E, Get) {
  auto one = [this] { AddIPs({Bound()}); };
  // "by names" asks for "web" in alpha while beta also holds a "web"; ip-web in the output shows
  // the name was resolved within sn-a. Without an IP the command fails with status 2 and its help.
  RunCases({
      {.name = "by IDs",
       .args = {"subnet-reserved-ip", "sn-a", "ip-web"},
       .seed = one,
       .out = "Getting reserved IP ip-web" + kWho + BoundView()},
      {.name = "by names, the IP looked up in its subnet",
       .args = {"subnet-reserved-ip", "--subnet-name", "alpha", "-n", "web", "-q"},
       .seed = one,
       .out = BoundView()},
      {.name = "JSON", .args = {"subnet-ip", "sn-a", "ip-web", "--json"}, .seed = one, .out = BoundJSON()},
      {.name = "unknown IP",
       .args = {"subnet-reserved-ip", "sn-a", "ip-z"},
       .seed = one,
       .out = "Getting reserved IP ip-z" + kWho,
       .err = APIFailure(404, "not_found", "Resource ip-z not found"),
       .status = 1},
      {.name = "unknown IP name",
       .args = {"subnet-reserved-ip", "--subnet-id", "sn-a", "-n", "nope"},
       .seed = one,
       .err = "FAILED\nCan not find the resource with name: nope\n\n",
       .status = 1},
      {.name = "no IP",
       .args = {"subnet-reserved-ip", "sn-a"},
       .seed = one,
       .err = kUsage + "Missing required parameters. Please check help.\n\n",
       .status = 2,
       .help = "subnet-reserved-ip"},
  });
}

TEST_F(ReservedIPE2E, Create) {
  auto none = [this] { AddIPs({}); };
  // Each expected write is the method, the path, a space and the compact JSON body, with keys in
  // sorted order.
  const std::string post = "POST " + kIPs + " ";
  // The fake gives a new IP the first free address of the subnet's block.
  const std::string view_tail =
      "Address       10.240.64.4   \n"
      "Auto Delete   false   \n"
      "Owner         user   \n"
      "Created       2024-01-02T03:04:05+00:00   \n"
      "Target        -   \n";
  RunCases({
      {.name = "no auto_delete unless given",
       .args = {"subnet-reserved-ip-create", "sn-a", "--name", "web"},
       .seed = none,
       .out = "Creating reserved IP web in subnet sn-a" + kWho + "                 \nID            r1-fake   \n" +
              "Name          web   \n" + view_tail,
       .writes = {post + R"({"name":"web"})"}},
      {.name = "every option; TRUE is true; the hidden --address accepted",
       .args = {"subnet-ipc", "-n", "alpha", "--name", "web", "--address", "10.240.64.10", "--auto-delete", "TRUE",
                "--target", "nic-1", "--json"},
       .seed = none,
       .out = R"({
    "address": "10.240.64.10",
    "auto_delete": true,
    "created_at": "2024-01-02T03:04:05.000Z",
    "href": ")" +
              Base() + R"(/v1/subnets/sn-a/reserved_ips/r2-fake",
    "id": "r2-fake",
    "name": "web",
    "owner": "user",
    "resource_type": "subnet_reserved_ip",
    "target": {
        "crn": null,
        "href": null,
        "id": "nic-1",
        "name": null,
        "resource_type": null
    }
})",
       .writes = {post + R"({"address":"10.240.64.10","auto_delete":true,"name":"web","target":{"id":"nic-1"}})"}},
      {.name = "no name",
       .args = {"subnet-reserved-ip-create", "sn-a"},
       .seed = none,
       .out = "Creating reserved IP in subnet sn-a" + kWho + "                 \nID            r3-fake   \n" +
              "Name          reserved-10.240.64.4   \n" + view_tail,
       .writes = {post + "{}"}},
      {.name = "a name the subnet's IPs hold is refused",
       .args = {"subnet-reserved-ip-create", "sn-a", "--name", "web"},
       .seed =
           [this] {
             // An IP already named "web", so the POST still happens and the fake answers 409.
             AddIPs({{{"id", "ip-web"}, {"name", "web"}, {"address", "10.240.64.7"}}});
           },
       .out = "Creating reserved IP web in subnet sn-a" + kWho,
       .err = APIFailure(409, "validation_unique_failed", "The name 'web' is already used by another reserved IP"),
       .status = 1,
       .writes = {post + R"({"name":"web"})"}},
      {.name = "an address outside the subnet is refused",
       .args = {"subnet-reserved-ip-create", "sn-a", "--address", "10.9.9.9"},
       .seed = none,
       .out = "Creating reserved IP in subnet sn-a" + kWho,
       .err = APIFailure(400, "invalid_address", "The address '10.9.9.9' is not in subnet sn-a"),
       .status = 1,
       .writes = {post + R"({"address":"10.9.9.9"})"}},
      {.name = "an address reserved already is refused",
       .args = {"subnet-reserved-ip-create", "sn-a", "--address", "10.240.64.7"},
       .seed =
           [this] {
             AddIPs({{{"id", "ip-web"}, {"name", "web"}, {"address", "10.240.64.7"}}});
           },
       .out = "Creating reserved IP in subnet sn-a" + kWho,
       .err = APIFailure(409, "address_in_use", "The address 10.240.64.7 is reserved already"),
       .status = 1,
       .writes = {post + R"({"address":"10.240.64.7"})"}},
      {.name = "a bad auto-delete sends nothing",
       .args = {"subnet-reserved-ip-create", "sn-a", "--auto-delete", "yes"},
       .seed = none,
       .err = kUsage + "options for auto-delete are true, false\n\n",
       .status = 2,
       .help = "subnet-reserved-ip-create"},
      {.name = "unknown subnet",
       .args = {"subnet-reserved-ip-create", "sn-z", "--name", "web"},
       .out = "Creating reserved IP web in subnet sn-z" + kWho,
       .err = APIFailure(404, "not_found", "Subnet sn-z not found"),
       .status = 1,
       .writes = {"POST /v1/subnets/sn-z/reserved_ips {\"name\":\"web\"}"}},
      {.name = "no subnet",
       .args = {"subnet-reserved-ip-create", "--name", "web"},
       .err = kUsage + "Missing required parameters. Please check help.\n\n",
       .status = 2,
       .help = "subnet-reserved-ip-create"},
  });
}

// Every case patches ip-web in sn-a except the last, which patches ip-z.
TEST_F(ReservedIPE2E, Update) {
  auto one = [this] { AddIPs({Bound()}); };
  const std::string patch = "PATCH " + kIPs + "/ip-web ";
  // --output and the ID flags count as flags, so those cases send an empty patch "{}". With no
  // flag at all, nothing is sent and the status is 2. A bad --auto-delete is refused before the
  // flags are counted, with the same status.
  RunCases({
      {.name = "renamed",
       .args = {"subnet-reserved-ip-update", "sn-a", "ip-web", "--name", "www"},
       .seed = one,
       .out = "Updating reserved IP ip-web" + kWho + BoundView("www"),
       .writes = {patch + R"({"name":"www"})"}},
      {.name = "auto delete switched on",
       .args = {"subnet-ipu", "sn-a", "ip-web", "--auto-delete", "True", "-q"},
       .seed = one,
       .out = BoundView("web", "true"),
       .writes = {patch + R"({"auto_delete":true})"}},
      {.name = "only the output flag: an empty patch",
       .args = {"subnet-reserved-ip-update", "sn-a", "ip-web", "--output", "JSON"},
       .seed = one,
       .out = BoundJSON(),
       .writes = {patch + "{}"}},
      {.name = "inputs as flags only: an empty patch",
       .args = {"subnet-reserved-ip-update", "--subnet-id", "sn-a", "--id", "ip-web", "-q"},
       .seed = one,
       .out = BoundView(),
       .writes = {patch + "{}"}},
      {.name = "no flag at all",
       .args = {"subnet-reserved-ip-update", "sn-a", "ip-web"},
       .seed = one,
       .err = kUsage + "Please pass at least one of the flags\n\n",
       .status = 2,
       .help = "subnet-reserved-ip-update"},
      {.name = "a bad auto-delete before the flag count",
       .args = {"subnet-reserved-ip-update", "sn-a", "ip-web", "--auto-delete", "no"},
       .seed = one,
       .err = kUsage + "options for auto-delete are true, false\n\n",
       .status = 2,
       .help = "subnet-reserved-ip-update"},
      {.name = "unknown IP",
       .args = {"subnet-reserved-ip-update", "sn-a", "ip-z", "--name", "www"},
       .seed = one,
       .out = "Updating reserved IP ip-z" + kWho,
       .err = APIFailure(404, "not_found", "Resource ip-z not found"),
       .status = 1,
       .writes = {"PATCH " + kIPs + "/ip-z {\"name\":\"www\"}"}},
  });
}

TEST_F(ReservedIPE2E, Delete) {
  // Two IPs in sn-a, so deleting both by ID or by name asks one question at most.
  auto two = [this] { AddIPs({Bound(), {{"id", "ip-9"}, {"name", "nine"}, {"address", "10.240.64.9"}}}); };
  const std::string del = "DELETE " + kIPs + "/";
  // -f skips the question. With one unknown ID the known IP is still deleted, OK is printed for
  // it, and the status is 1. --json deletes without asking and prints one result object per ID.
  RunCases({
      {.name = "two, forced",
       .args = {"subnet-reserved-ip-delete", "sn-a", "ip-web", "ip-9", "-f"},
       .seed = two,
       .out = "Deleting reserved IP ip-web, ip-9" + kWho + "OK\nReserved IPs ip-web, ip-9 are deleted.\n",
       .writes = {del + "ip-9 ", del + "ip-web "}},
      {.name = "two by name, one question",
       .args = {"subnet-ipd", "--subnet-name", "alpha", "-n", "web", "-n", "nine"},
       .seed = two,
       .input = "y\n",
       .out = "This will delete reserved IP ip-web, ip-9 and cannot be undone. Continue [y/N] ?> y\n"
              "Deleting reserved IP ip-web, ip-9" +
              kWho + "OK\nReserved IPs ip-web, ip-9 are deleted.\n",
       .writes = {del + "ip-9 ", del + "ip-web "}},
      {.name = "declined",
       .args = {"subnet-reserved-ip-delete", "sn-a", "ip-9"},
       .seed = two,
       .input = "n\n",
       .out = "This will delete reserved IP ip-9 and cannot be undone. Continue [y/N] ?> n\nAborted.\n"},
      {.name = "one of two unknown",
       .args = {"subnet-reserved-ip-delete", "sn-a", "ip-9", "ip-z", "-f"},
       .seed = two,
       .out = "Deleting reserved IP ip-9, ip-z" + kWho + "OK\nReserved IP ip-9 is deleted.\n",
       .err =
           "FAILED\nFailed to delete reserved IP ip-z.\n\n" + APIFailure(404, "not_found", "Resource ip-z not found"),
       .status = 1,
       .writes = {del + "ip-9 ", del + "ip-z "}},
      {.name = "JSON, without a question",
       .args = {"subnet-reserved-ip-delete", "sn-a", "ip-9", "--json"},
       .seed = two,
       .out = "[\n    {\n        \"id\": \"ip-9\",\n        \"result\": true,\n        \"Error\": null\n    }\n]",
       .writes = {del + "ip-9 "}},
  });
}

// A reserved IP takes one of the subnet's available addresses; freeing it gives it back.
TEST_F(ReservedIPE2E, AddressesAvailable) {
  // Creates one IP through the binary itself, so the fake's address count changes as it would for
  // a real create.
  auto reserved = [this] {
    AddIPs({});
    Steps({{"subnet-reserved-ip-create", "sn-a", "--name", "web", "-q"}});
  };
  // The view of sn-a with `available` of its addresses free.
  auto view = [](const std::string& available) {
    // Only the available count varies; the total of 256 and the block come from AddIPs's subnet.
    return "                       \n"
           "ID                  sn-a   \n"
           "Name                alpha   \n"
           "CRN                 crn:v1:fake:public:is::a/fake::sn-a   \n"
           "Status              available   \n"
           "IPv4 CIDR           10.240.64.0/24   \n"
           "Address available   " +
           available +
           "   \n"
           "Address total       256   \n"
           "Zone                us-south-1   \n"
           "Created             2024-01-02T03:04:05+00:00   \n"
           "Routing table       -   \n"
           "Public Gateway      -   \n"
           "VPC                 ID      Name      \n"
           "                    vpc-1   vpc-1-name      \n"
           "                       \n"
           "Resource group      ID       Name      \n"
           "                    rg-e2e   Default      \n"
           "                       \n";
  };
  // 251 is AddSubnet's default; one reservation gives 250, and deleting it gives 251 again.
  RunCases({
      {.name = "none reserved", .args = {"subnet", "sn-a", "-q"}, .seed = [this] { AddIPs({}); }, .out = view("251")},
      {.name = "one reserved: one fewer", .args = {"subnet", "sn-a", "-q"}, .seed = reserved, .out = view("250")},
      {.name = "freed again",
       .args = {"subnet", "sn-a", "-q"},
       .seed =
           [&] {
             reserved();
             // The created IP's ID is read back from the fake, since the create assigns it; the
             // one IP in kIPs is that IP, because AddIPs emptied the collection first.
             Steps({{"subnet-reserved-ip-delete", "sn-a", fake::At(api_.Items(kIPs).at(0), "id"), "-f"}});
           },
       .out = view("251")},
  });
}

// With RESERVED_IP_PII the help shows --address and the examples that use it.
TEST_F(ReservedIPE2E, CreateHelpWithAddresses) {
  // With this variable set to "true", the hidden --address flag shows in the help.
  home_.SetEnv("CORVANECLOUD_QV_FEATURE_RESERVED_IP_PII", "true");
  RunResult r = home_.Qv({"subnet-reserved-ip-create", "--help"});
  EXPECT_EQ(r.status, 0);
  // Each part is a substring of the help; the message names the missing part and prints the whole
  // output.
  for (const char* part :
       {"subnet-reserved-ip-create SUBNET [--name NAME] [--address ADDRESS] [--auto-delete true | false]",
        "\n    --address value\tThe IP address to reserve, which must not already be reserved on the subnet.",
        "\t\tcorvanecloud qv subnet-reserved-ip-create 2201-3f2e33d4-2140-44b4-843c-d73e03d585f1 --name "
        "my-reserved-ip --address 10.240.64.10 --output JSON\n"})
    EXPECT_NE(r.out.find(part), std::string::npos) << part << "\n" << r.out;
}

}  // namespace
}  // namespace qv::e2e::reserved_ip_cases
