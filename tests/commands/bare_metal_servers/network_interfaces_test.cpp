// The network interfaces of a server (bm-nics, bm-nic, bm-nicc, bm-nicu, bm-nicd) in
// the real binary against the fake.
#include "commands/bare_metal_servers/bms_fixture.hpp"

namespace qv::e2e::bms_cases {

namespace {

// Base path of bms-a's interfaces, used both for scripted replies and for the expected "METHOD
// path body" writes.
const std::string kNics = "/v1/bare_metal_servers/bms-a/network_interfaces";

// Wraps a message as the usage error printed on stderr; each of these rows also expects exit
// status 2.
std::string Usage(const std::string& message) { return "FAILED\nIncorrect Usage: " + message + "\n\n"; }

// The view of an interface of the fake's making, from the row after "Interface Type"
// on; `kind_rows` are the rows of its kind, `extra` those before "Attached Floating IP".
std::string NicView(const std::string& id, const std::string& name, const std::string& mac,
                    const std::string& type, const std::string& kind, const std::string& kind_rows,
                    const std::string& address, const std::string& extra = "",
                    const std::string& nat = "true", const std::string& spoofing = "false") {
  // Returns the fixed-width detail view, starting at its blank first row. For example, Create's
  // every-flag row passes the security-group table as `extra`, plus NAT "false" and spoofing
  // "true", to match the flags it sent.
  return "                               \n"
         "ID                          " + id + "   \n"
         "Name                        " + name + "   \n"
         "Status                      available   \n"
         "MAC address                 " + mac + "   \n"
         "Type                        " + type + "   \n"
         "Interface Type              " + kind + "   \n"
         "Source IP Spoofing          " + spoofing + "   \n"
         "Enable infrastructure NAT   " + nat + "   \n"
         "Subnet                      ID         Name      \n"
         "                            subnet-1   -      \n"
         "                               \n" +
         kind_rows +
         "Port speed                  100000   \n"
         "The primary IPv4 address    " + address + "   \n" + extra +
         "Attached Floating IP:       No Floating IP attached   \n"
         "Created                     2024-01-02T03:04:05+00:00   \n";
}

// A PCI view shows this Allowed VLANs row, blank when there are none. The VLAN views pass VLAN ID
// and float rows instead.
const std::string kPCIRows = "Allowed VLANs                  \n";

}  // namespace

// Tests bm-nics, bm-nic, bm-nicc, bm-nicu and bm-nicd against one server whose interfaces come
// from Seed, checking the output, the errors and the exact writes.
class BareMetalNicE2E : public BareMetalE2E {
 protected:
  // bms-a with its primary interface and a VLAN interface nic-2 (VLAN 7), in vpc-1.
  void Seed() {
    // The guard lets Seed run twice in one test, as Create does after its cases, without adding
    // vpc-1 again.
    if (api_.Item("/v1/vpcs", "vpc-1").is_null()) AddVpc("vpc-1", "main");
    AddWhatACreateNames();
    AddServer("bms-a", "alpha", {{"primary_network_interface", {{"mac_address", "02:00:00:00:00:01"}}}});
    // A secondary VLAN interface with tag 7 gives the listing a second row and the Get test a VLAN
    // view.
    bms_.AddNetworkInterface("bms-a", {{"id", "nic-2"},
                                       {"name", "eth1"},
                                       {"interface_type", "vlan"},
                                       {"vlan", 7},
                                       {"mac_address", "02:00:00:00:00:02"},
                                       {"primary_ipv4_address", "10.240.0.6"},
                                       {"subnet", {{"id", "subnet-1"}}}});
  }
  // Defers Seed until its row runs, in the same way as Account in the dialogue tests.
  std::function<void()> Seeded() {
    return [this] { Seed(); };
  }
};

TEST_F(BareMetalNicE2E, List) {
  const std::string listing = "Listing network interfaces of server bms-a" + kWho;
  const std::string header =
      "ID          Name   Status      Type        Address      Floating IP   Interface Type   MAC address         "
      "VLAN ID   \n";
  // The PCI row shows "-" under VLAN ID. The listing header comes from `listing`, and -q drops it.
  RunCases({
      {.name = "a PCI and a VLAN interface; no VLAN shows -",
       .args = {"bm-nics", "bms-a"},
       .seed = Seeded(),
       .out = listing + header +
              "bms-a-nic   eth0   available   primary     10.0.0.4                   pci              "
              "02:00:00:00:00:01   -   \n"
              "nic-2       eth1   available   secondary   10.240.0.6                 vlan             "
              "02:00:00:00:00:02   7   \n"},
      {.name = "floating IPs joined; a second page followed",
       .args = {"bare-metal-server-network-interfaces", "-n", "alpha", "-q"},
       .seed =
           [this] {
             Seed();
             // The first page holds only nic-0, with two floating IPs, plus a next link. Both fake
             // interfaces appear after it, so the command follows the link. The IPs are joined
             // with ", ", which widens the Floating IP column.
             server_.Script("GET", kNics,
                            fake::Reply::Json(200, R"({"network_interfaces":[{"id":"nic-0","floating_ips":[)"
                                                   R"({"address":"169.1.1.1"},{"address":"169.1.1.2"}]}],)"
                                                   R"("next":{"href":")" + Base() + kNics + R"(?start=bms-a-nic"}})"));
           },
       .out = "ID          Name   Status      Type        Address      Floating IP            Interface Type   MAC "
              "address         VLAN ID   \n"
              "nic-0       -      -           -           -            169.1.1.1, 169.1.1.2   -                "
              "-                   -   \n"
              "bms-a-nic   eth0   available   primary     10.0.0.4                            pci              "
              "02:00:00:00:00:01   -   \n"
              "nic-2       eth1   available   secondary   10.240.0.6                          vlan             "
              "02:00:00:00:00:02   7   \n"},
      {.name = "none",
       .args = {"bm-nics", "bms-a"},
       .seed =
           [this] {
             AddServer("bms-a", "alpha");
             // An empty list prints a message in the table view. The JSON row below instead prints
             // "[]".
             server_.Script("GET", kNics, fake::Reply::Json(200, R"({"network_interfaces":[]})"));
           },
       .out = listing + "No network interfaces were found.\n"},
      {.name = "none as JSON",
       .args = {"bm-nics", "bms-a", "--output", "json"},
       .seed =
           [this] {
             AddServer("bms-a", "alpha");
             server_.Script("GET", kNics, fake::Reply::Json(200, R"({"network_interfaces":[]})"));
           },
       .out = "[]"},
      {.name = "an unknown server",
       .args = {"bm-nics", "bms-z"},
       .out = "Listing network interfaces of server bms-z" + kWho,
       .err = APIError(404, "not_found", "Bare metal server bms-z not found"),
       .status = 1},
      {.name = "no server", .args = {"bm-nics"}, .err = Usage("Missing required parameters. Please check help."),
       .status = 2, .help = "bm-nics"},
  });
}

TEST_F(BareMetalNicE2E, Get) {
  RunCases({
      {.name = "a PCI interface",
       .args = {"bm-nic", "bms-a", "bms-a-nic"},
       .seed = Seeded(),
       .out = "Getting network interface bms-a-nic of server bms-a" + kWho +
              NicView("bms-a-nic", "eth0", "02:00:00:00:00:01", "primary", "pci", kPCIRows, "10.0.0.4")},
      {.name = "a VLAN interface by the names of both",
       .args = {"bm-nic", "--server-name", "alpha", "-n", "eth1", "-q"},
       .seed = Seeded(),
       .out = NicView("nic-2", "eth1", "02:00:00:00:00:02", "secondary", "vlan",
                      "VLAN ID                     7   \nAllow interface to float    false   \n", "10.240.0.6")},
      {.name = "floating IPs, security groups and VLANs; no address row",
       .args = {"bm-nic", "bms-a", "nic-9", "-q"},
       .seed =
           [this] {
             Seed();
             // A sparse record: absent fields show "-". With no primary address the view has no
             // address row, and security groups and floating IPs appear as tables.
             server_.Script("GET", kNics + "/nic-9",
                            fake::Reply::Json(200, R"({"id":"nic-9","interface_type":"pci","allowed_vlans":[3,4],)"
                                                   R"("security_groups":[{"id":"sg-1","name":"web"}],)"
                                                   R"("floating_ips":[{"id":"ip-1","name":"pub","address":"169.1.1.1"}]})"));
           },
       .out = "                               \n"
              "ID                          nic-9   \n"
              "Name                        -   \n"
              "Status                      -   \n"
              "MAC address                 -   \n"
              "Type                        -   \n"
              "Interface Type              pci   \n"
              "Source IP Spoofing          -   \n"
              "Enable infrastructure NAT   -   \n"
              "Subnet                      -   \n"
              "Allowed VLANs               3, 4   \n"
              "Port speed                  -   \n"
              "Security groups             ID     Name      \n"
              "                            sg-1   web      \n"
              "                               \n"
              "Attached Floating IP:       ID     Name   Address      \n"
              "                            ip-1   pub    169.1.1.1      \n"
              "                               \n"
              "Created                     -   \n"},
      {.name = "an unknown interface",
       .args = {"bm-nic", "bms-a", "nic-z"},
       .seed = Seeded(),
       .out = "Getting network interface nic-z of server bms-a" + kWho,
       .err = APIError(404, "not_found", "Network interface nic-z not found"),
       .status = 1},
  });
}

TEST_F(BareMetalNicE2E, CreateChecks) {
  // Every row here fails on flag checks with status 2 and no writes, so the fake is not seeded.
  auto create = [](std::vector<std::string> more) {
    std::vector<std::string> args = {"bm-nicc", "bms-a", "--subnet", "subnet-1"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
  };
  // With no --interface-type the interface is pci, so "--vlan 5" alone is refused by this check.
  const std::string both = Usage("Options: --vlan, --allow-interface-to-float are not supported by pci interface type");
  // The message quotes the rejected text as given. With "1, 2" it quotes " 2" with its blank,
  // because the list is split on commas without trimming.
  auto bad_vlan = [](const std::string& v) { return Usage(v + " is not a valid VLAN ID between 1 and 4094"); };
  RunCases({
      {.name = "no subnet", .args = {"bm-nicc", "bms-a"}, .err = Usage("option for --subnet is required."),
       .status = 2, .help = "bm-nicc"},
      {.name = "a PCI interface with a VLAN", .args = create({"--vlan", "5"}), .err = both, .status = 2,
       .help = "bm-nicc"},
      {.name = "a PCI interface that floats", .args = create({"--interface-type", "pci", "--allow-interface-to-float",
                                                              "true"}),
       .err = both, .status = 2, .help = "bm-nicc"},
      {.name = "a VLAN interface with allowed VLANs",
       .args = create({"--interface-type", "vlan", "--vlan", "5", "--allowed-vlans", "1"}),
       .err = Usage("Option: --allowed-vlans is not supported by vlan interface type"), .status = 2,
       .help = "bm-nicc"},
      {.name = "VLAN 0", .args = create({"--interface-type", "vlan", "--vlan", "0"}), .err = bad_vlan("0"),
       .status = 2, .help = "bm-nicc"},
      {.name = "VLAN 4095", .args = create({"--interface-type", "vlan", "--vlan", "4095"}), .err = bad_vlan("4095"),
       .status = 2, .help = "bm-nicc"},
      {.name = "an allowed VLAN that is no number", .args = create({"--allowed-vlans", "1,x"}), .err = bad_vlan("x"),
       .status = 2, .help = "bm-nicc"},
      {.name = "a blank after a comma", .args = create({"--allowed-vlans", "1, 2"}), .err = bad_vlan(" 2"),
       .status = 2, .help = "bm-nicc"},
      {.name = "spoofing yes", .args = create({"--allow-ip-spoofing", "yes"}),
       .err = Usage("options for allow-ip-spoofing are true, false"), .status = 2, .help = "bm-nicc"},
      {.name = "float maybe", .args = create({"--interface-type", "vlan", "--allow-interface-to-float", "maybe"}),
       .err = Usage("options for allow-interface-to-float are true, false"), .status = 2, .help = "bm-nicc"},
      {.name = "NAT 1", .args = create({"--enable-infrastructure-nat", "1"}),
       .err = Usage("options for enable-infrastructure-nat are true, false"), .status = 2, .help = "bm-nicc"},
  });
}

TEST_F(BareMetalNicE2E, Create) {
  // Each write is recorded as "METHOD path body". Only the flags given show up in the body: the
  // bare create sends interface_type pci and the subnet, nothing more.
  const std::string post = "POST " + kNics + " ";
  RunCases({
      {.name = "the subnet alone: a PCI interface",
       .args = {"bm-nicc", "bms-a", "--subnet", "subnet-1"},
       .seed = Seeded(),
       .out = "Creating network interface  for server bms-a" + kWho +
              NicView("bmnic-1", "bmnic-1", "02:00:00:00:00:03", "secondary", "pci", kPCIRows, "10.240.0.4"),
       .writes = {post + R"({"interface_type":"pci","subnet":{"id":"subnet-1"}})"}},
      {.name = "every PCI flag, booleans in capitals",
       .args = {"bm-nicc", "--server-name", "alpha", "--subnet", "subnet-1", "--name", "eth3", "--ip", "10.0.0.9",
                "--security-groups", "sg-1,sg-2", "--allowed-vlans", "1,4094", "--allow-ip-spoofing", "TRUE",
                "--enable-infrastructure-nat", "False", "-q"},
       .seed = Seeded(),
       .out = NicView("bmnic-2", "eth3", "02:00:00:00:00:06", "secondary", "pci",
                      "Allowed VLANs               1, 4094   \n", "10.0.0.9",
                      "Security groups             ID     Name      \n"
                      "                            sg-1   -      \n"
                      "                            sg-2   -      \n"
                      "                               \n",
                      "false", "true"),
       .writes = {post + R"({"allow_ip_spoofing":true,"allowed_vlans":[1,4094],"enable_infrastructure_nat":false,)"
                         R"("interface_type":"pci","name":"eth3","primary_ipv4_address":"10.0.0.9",)"
                         R"("security_groups":[{"id":"sg-1"},{"id":"sg-2"}],"subnet":{"id":"subnet-1"}})"}},
      {.name = "a VLAN interface that may float",
       .args = {"bm-nicc", "bms-a", "--subnet", "subnet-1", "--interface-type", "vlan", "--vlan", "1",
                "-allow-interface-to-float", "true", "-q"},
       .seed = Seeded(),
       .out = NicView("bmnic-3", "bmnic-3", "02:00:00:00:00:09", "secondary", "vlan",
                      "VLAN ID                     1   \nAllow interface to float    true   \n", "10.240.0.4"),
       .writes = {post +
                  R"({"allow_interface_to_float":true,"interface_type":"vlan","subnet":{"id":"subnet-1"},"vlan":1})"}},
      {.name = "the API refuses a VLAN interface without its tag",
       .args = {"bm-nicc", "bms-a", "--subnet", "subnet-1", "--interface-type", "vlan", "-q"},
       .seed = Seeded(),
       .err = QuietAPIError(400, "bad_vlan", "A VLAN interface needs a VLAN ID from 1 to 4094"),
       .status = 1,
       .writes = {post + R"({"interface_type":"vlan","subnet":{"id":"subnet-1"}})"}},
  });
  // JSON output is the created record.
  Seed();
  // The record is parsed rather than compared as text, so only the name eth5 is checked.
  RunResult r = home_.Qv({"bm-nicc", "bms-a", "--subnet", "subnet-1", "--name", "eth5", "--output", "JSON"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(nlohmann::json::parse(r.out)["name"], "eth5");
}

TEST_F(BareMetalNicE2E, Update) {
  // In these rows "-q" alone passes the at-least-one-flag check and sends "{}". An empty
  // --allowed-vlans sends [] to clear the list. A VLAN list on a VLAN interface is refused only by
  // the API, with status 1.
  const std::string patch = "PATCH " + kNics + "/bms-a-nic ";
  RunCases({
      {.name = "no flag at all",
       .args = {"bm-nicu", "bms-a", "bms-a-nic"},
       .seed = Seeded(),
       .err = Usage("Please pass at least one of the flags."),
       .status = 2,
       .help = "bm-nicu"},
      {.name = "the quiet flag counts; no VLANs sent unless given",
       .args = {"bm-nicu", "bms-a", "bms-a-nic", "-q"},
       .seed = Seeded(),
       .out = NicView("bms-a-nic", "eth0", "02:00:00:00:00:01", "primary", "pci", kPCIRows, "10.0.0.4"),
       .writes = {patch + "{}"}},
      {.name = "every flag",
       .args = {"bm-nicu", "bms-a", "bms-a-nic", "--name", "eth9", "--allow-ip-spoofing", "true",
                "--enable-infrastructure-nat", "false", "--allowed-vlans", "3,5"},
       .seed = Seeded(),
       .out = "Updating network interface bms-a-nic of server bms-a" + kWho +
              NicView("bms-a-nic", "eth9", "02:00:00:00:00:01", "primary", "pci",
                      "Allowed VLANs               3, 5   \n", "10.0.0.4", "", "false", "true"),
       .writes = {patch + R"({"allow_ip_spoofing":true,"allowed_vlans":[3,5],"enable_infrastructure_nat":false,)"
                          R"("name":"eth9"})"}},
      {.name = "allowed VLANs given empty clear them",
       .args = {"bm-nicu", "bms-a", "bms-a-nic", "--allowed-vlans", "", "-q"},
       .seed = Seeded(),
       .out = NicView("bms-a-nic", "eth0", "02:00:00:00:00:01", "primary", "pci", kPCIRows, "10.0.0.4"),
       .writes = {patch + R"({"allowed_vlans":[]})"}},
      {.name = "a bad VLAN", .args = {"bm-nicu", "bms-a", "bms-a-nic", "--allowed-vlans", "0"},
       .seed = Seeded(), .err = Usage("0 is not a valid VLAN ID between 1 and 4094"), .status = 2,
       .help = "bm-nicu"},
      {.name = "the API refuses VLANs on a VLAN interface",
       .args = {"bm-nicu", "bms-a", "nic-2", "--allowed-vlans", "3", "-q"},
       .seed = Seeded(),
       .err = QuietAPIError(400, "bad_patch", "Only a PCI interface allows VLANs"),
       .status = 1,
       .writes = {"PATCH " + kNics + R"(/nic-2 {"allowed_vlans":[3]})"}},
  });
}

TEST_F(BareMetalNicE2E, Delete) {
  // Adds a third interface, nic-3, so two non-primary interfaces can be removed in one call.
  auto three = [this] {
    Seed();
    bms_.AddNetworkInterface("bms-a", {{"id", "nic-3"}, {"subnet", {{"id", "subnet-1"}}}});
  };
  // Deletes go out in the order given. -f skips the question, and "n" sends nothing. When the
  // primary interface is refused with 403, nic-3 is still deleted, the JSON lists a result for
  // each id, and the exit status is 1.
  RunCases({
      {.name = "two with -f",
       .args = {"bm-nicd", "bms-a", "nic-2", "nic-3", "-f"},
       .seed = three,
       .out = "Deleting network interface nic-2, nic-3 from server bms-a" + kWho +
              "OK\nNetwork interfaces nic-2, nic-3 are deleted.\n",
       .writes = {"DELETE " + kNics + "/nic-2 ", "DELETE " + kNics + "/nic-3 "}},
      {.name = "one by name after a yes",
       .args = {"bm-nicd", "--server-id", "bms-a", "-n", "eth1"},
       .seed = three,
       .input = "y\n",
       .out = "This will delete network interface nic-2 and cannot be undone. Continue [y/N] ?> y\n"
              "Deleting network interface nic-2 from server bms-a" +
              kWho + "OK\nNetwork interface nic-2 is deleted.\n",
       .writes = {"DELETE " + kNics + "/nic-2 "}},
      {.name = "declined",
       .args = {"bm-nicd", "bms-a", "nic-2"},
       .seed = three,
       .input = "n\n",
       .out = "This will delete network interface nic-2 and cannot be undone. Continue [y/N] ?> n\nAborted.\n"},
      {.name = "the primary one cannot go; JSON lists both",
       .args = {"bm-nicd", "bms-a", "bms-a-nic", "nic-3", "--output", "JSON"},
       .seed = three,
       .out = R"([
    {
        "id": "bms-a-nic",
        "result": false,
        "Error": {
            "StatusCode": 403,
            "RawError": {
                "Payload": {
                    "errors": [
                        {
                            "code": "forbidden",
                            "message": "The primary network interface cannot be deleted"
                        }
                    ],
                    "trace": "fake-trace"
                }
            }
        }
    },
    {
        "id": "nic-3",
        "result": true,
        "Error": null
    }
])",
       .status = 1,
       .writes = {"DELETE " + kNics + "/bms-a-nic ", "DELETE " + kNics + "/nic-3 "}},
  });
}

}  // namespace qv::e2e::bms_cases
