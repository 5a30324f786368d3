// The network interface bindings of a security group (security-group-network-interfaces,
// -network-interface, -network-interface-add, -network-interface-remove) in the real
// binary against the fake.
#include "commands/security_groups/sg_fixture.hpp"

namespace qv::e2e::sg_cases {

// Group sg-1 ("web") with the interface eth0 (ins-1-nic0) of instance vm1 bound; the
// interface eth1 (nic-2) exists unbound; group sg-2 ("empty") has none.
class NicE2E : public SecurityGroupE2E {
 protected:
  // An interface record as seeded and as scripted pages return it. Whatever `id` is, its href
  // places it under instance ins-1. Its Z-suffixed created time appears in the views as +00:00 and
  // in JSON as .000Z.
  nlohmann::json Nic(const std::string& id, const std::string& name, const std::string& address) {
    return {{"id", id},
            {"name", name},
            {"allow_ip_spoofing", false},
            {"type", "primary"},
            {"status", "available"},
            {"primary_ipv4_address", address},
            {"subnet", {{"id", "sn-1"}, {"name", "sub"}}},
            {"port_speed", 1000},
            {"created_at", "2024-01-02T03:04:05Z"},
            {"href", Base() + "/v1/instances/ins-1/network_interfaces/" + id}};
  }

  // Returns the seeding as a callable so it can serve as a case's .seed, or be run at once as
  // Seeded()() inside another seeding.
  std::function<void()> Seeded() {
    return [this] {
      AddGroup("sg-1", "web");
      AddGroup("sg-2", "empty");
      // The guard keeps a second run of the seeding from adding ins-1 and its subnet again when
      // ins-1 is already present.
      if (api_.Item("/v1/instances", "ins-1").is_null()) {
        api_.Seed("/v1/subnets", {{"id", "sn-1"}, {"name", "sub"}});
        // The instance vm1 is what --instance-name resolves in the by-name cases; its primary
        // interface is named eth0, the name -n looks up within it.
        instances_.AddInstance({{"id", "ins-1"},
                                {"name", "vm1"},
                                {"profile", {{"name", "bx2-2x8"}}},
                                {"zone", {{"name", "us-south-1"}}},
                                {"primary_network_interface", {{"name", "eth0"}, {"subnet", {{"id", "sn-1"}}}}}});
      }
      // ins-1-nic0 is bound to sg-1 and nic-2 stays unbound, and the 'not bound' cases depend on
      // that split; sg-2 keeps no interfaces for the empty cases.
      network_.AddNetworkInterface(Nic("ins-1-nic0", "eth0", "10.0.0.4"));
      network_.AddNetworkInterface(Nic("nic-2", "eth1", "10.0.0.5"));
      network_.Bind("sg-1", "ins-1-nic0");
    };
  }

  // The page of a scripted list of sg-1's interfaces, with a next link to `next`.
  void ScriptPage(const std::vector<std::string>& ids, const std::string& next) {
    nlohmann::json page = {{"network_interfaces", nlohmann::json::array()}};
    for (const std::string& id : ids) page["network_interfaces"].push_back(Nic(id, id + "-name", "10.0.1.1"));
    // An empty `next` leaves out the next link, which marks the last page.
    if (!next.empty())
      page["next"] = {{"href", Base() + "/v1/security_groups/sg-1/network_interfaces?limit=1&start=" + next}};
    // Each call queues one more reply; ListFollowsEveryPage expects them served in the order
    // queued.
    server_.Script("GET", "/v1/security_groups/sg-1/network_interfaces", {200, {}, page.dump()});
  }
};

// Header of the interface table. The ID column is 13 wide, the length of ins-1-nic0 plus three
// spaces, so it fits only tables whose longest ID is that long.
const std::string kNicTable =
    "ID           Name   Type      Subnet   Primary address   Security groups   FloatIPs   Created                     "
    "Status      Source IP Spoofing   Speed   \n";
// The view of ins-1-nic0 as the get and add commands print it. The label column fits the longest
// label, The primary IPv4 address, plus three spaces. No floating IP shows as attached, since the
// record names none.
const std::string kNicView =
    "                              \n"
    "ID                         ins-1-nic0   \n"
    "Name                       eth0   \n"
    "Status                     available   \n"
    "Type                       primary   \n"
    "Source IP Spoofing         false   \n"
    "Subnet                     sub   \n"
    "Speed                      1000   \n"
    "The primary IPv4 address   10.0.0.4   \n"
    "Attached Floating IP:      No Floating IP attached   \n"
    "Created                    2024-01-02T03:04:05+00:00   \n";

// Listing by group ID and by name, empty and JSON results, an unknown group, a failing later page
// and a bad output format.
TEST_F(NicE2E, List) {
  const std::string listing = "Listing network interfaces of security group sg-1" + kWho;
  RunCases({
      {.name = "the bound interfaces",
       .args = {"sg-nics", "sg-1"},
       .seed = Seeded(),
       .out = listing + kNicTable +
              "ins-1-nic0   eth0   primary   sub      10.0.0.4          -                 -          "
              "2024-01-02T03:04:05+00:00   available   false                1000   \n"},
      {.name = "the group by name",
       .args = {"security-group-network-interfaces", "-n", "web", "-q"},
       .seed = Seeded(),
       .out = kNicTable + "ins-1-nic0   eth0   primary   sub      10.0.0.4          -                 -          "
                          "2024-01-02T03:04:05+00:00   available   false                1000   \n"},
      {.name = "none",
       .args = {"sg-nics", "sg-2"},
       .seed = Seeded(),
       .out = "Listing network interfaces of security group sg-2" + kWho + "No network interfaces were found.\n"},
      {.name = "none, quiet", .args = {"sg-nics", "sg-2", "-q"}, .seed = Seeded(), .out = ""},
      {.name = "none as JSON", .args = {"sg-nics", "sg-2", "--json"}, .seed = Seeded(), .out = "[]"},
      {.name = "unknown group",
       .args = {"sg-nics", "sg-z"},
       .out = "Listing network interfaces of security group sg-z" + kWho,
       .err = APIError(404, "not_found", "Security group sg-z not found"),
       .status = 1},
      {.name = "a failed second page shows nothing of the first",
       .args = {"sg-nics", "sg-1"},
       .seed =
           [this] {
             // The first page links on to nic-b, and that second request meets the scripted 500.
             // Stdout keeps only the progress line, so rows are printed only after every page has
             // been read.
             Seeded()();
             ScriptPage({"nic-a"}, "nic-b");
             server_.Script("GET", "/v1/security_groups/sg-1/network_interfaces",
                            fake::RegionalApi::Error(500, "internal_error", "down"));
           },
       .out = listing,
       .err = APIError(500, "internal_error", "down"),
       .status = 1},
      {.name = "bad output format",
       .args = {"sg-nics", "sg-1", "--output", "yaml"},
       .err = "FAILED\nIncorrect Usage: Invalid output format, only JSON is supported now.\n\n",
       .status = 2,
       .help = "sg-nics"},
  });
}

// Three scripted pages of one interface each, chained by next links; the output holds only the
// scripted interfaces, not the seeded one.
TEST_F(NicE2E, ListFollowsEveryPage) {
  Seeded()();
  ScriptPage({"nic-a"}, "nic-b");
  ScriptPage({"nic-b"}, "nic-c");
  ScriptPage({"nic-c"}, "");
  // -q leaves the table alone on stdout.
  RunResult r = home_.Qv({"sg-nics", "sg-1", "-q"});
  EXPECT_EQ(r.status, 0) << r.err;
  // Begins at "-name" so that "nic-a   nic-a" + row spells the name cell nic-a-name; the ID column
  // here is 8 wide, nic-a plus three spaces.
  std::string row =
      "-name   primary   sub      10.0.1.1          -                 -          "
      "2024-01-02T03:04:05+00:00   available   false                1000   \n";
  EXPECT_EQ(r.out,
            "ID      Name         Type      Subnet   Primary address   Security groups   FloatIPs   Created  "
            "                   Status      Source IP Spoofing   Speed   \n"
            "nic-a   nic-a" +
                row + "nic-b   nic-b" + row + "nic-c   nic-c" + row);
  // The start values of the list requests, in order. The first carries none or an empty one, and
  // each later one carries the value from the previous page's next link.
  std::vector<std::string> starts;
  for (const auto& q : server_.RequestsTo("GET", "/v1/security_groups/sg-1/network_interfaces"))
    starts.push_back(q.QueryParam("start"));
  EXPECT_EQ(starts, (std::vector<std::string>{"", "nic-b", "nic-c"}));
}

// Lookup by IDs or by names, where an interface name needs its instance; an unbound interface is a
// 404 from the binding read.
TEST_F(NicE2E, Get) {
  RunCases({
      {.name = "by IDs",
       .args = {"sg-nic", "sg-1", "ins-1-nic0"},
       .seed = Seeded(),
       .out = "Getting network interface ins-1-nic0 of security group sg-1" + kWho + kNicView},
      {.name = "the group by name, the interface by name inside its instance",
       .args = {"sg-nic", "--security-group-name", "web", "--instance-name", "vm1", "-n", "eth0", "-q"},
       .seed = Seeded(),
       .out = kNicView},
      {.name = "an interface that is not bound",
       .args = {"sg-nic", "sg-1", "nic-2"},
       .seed = Seeded(),
       .out = "Getting network interface nic-2 of security group sg-1" + kWho,
       .err = APIError(404, "not_found", "Binding nic-2 not found"),
       .status = 1},
      {.name = "an instance name that no instance has",
       .args = {"sg-nic", "--security-group-id", "sg-1", "--instance-name", "vm9", "-n", "eth0"},
       .seed = Seeded(),
       .err = "FAILED\nCan not find the resource with name: vm9\n\n",
       .status = 1},
      {.name = "a name without its instance is looked up nowhere: the instance is required",
       .args = {"sg-nic", "--security-group-id", "sg-1", "-n", "eth0"},
       .seed = Seeded(),
       .err = "FAILED\nIncorrect Usage: INSTANCE is required.\n\n",
       .status = 2,
       .help = "sg-nic"},
      {.name = "the interface is required",
       .args = {"sg-nic", "sg-1"},
       .err = "FAILED\nIncorrect Usage: Missing required parameters. Please check help.\n\n",
       .status = 2,
       .help = "sg-nic"},
  });
}

TEST_F(NicE2E, Add) {
  // Completed by the interface ID and a space; the PUT has no body.
  const std::string put = "PUT /v1/security_groups/sg-1/network_interfaces/";
  // The JSON case shows --output taking JSON in upper case, with the result printed with null for
  // the lists the seeded record lacks.
  RunCases({
      {.name = "by IDs",
       .args = {"sg-nica", "sg-1", "ins-1-nic0"},
       .seed = Seeded(),
       .out = "Adding network interface ins-1-nic0 for security group sg-1" + kWho + kNicView,
       .writes = {put + "ins-1-nic0 "}},
      {.name = "by names, as JSON",
       .args = {"security-group-network-interface-add", "--security-group-name", "empty", "--instance-name", "vm1",
                "-n", "eth0", "--output", "JSON"},
       .seed = Seeded(),
       .out = R"({
    "allow_ip_spoofing": false,
    "created_at": "2024-01-02T03:04:05.000Z",
    "floating_ips": null,
    "href": ")" +
              Base() + R"(/v1/instances/ins-1/network_interfaces/ins-1-nic0",
    "id": "ins-1-nic0",
    "ips": null,
    "name": "eth0",
    "port_speed": 1000,
    "primary_ipv4_address": "10.0.0.4",
    "resource_type": "network_interface",
    "security_groups": null,
    "status": "available",
    "subnet": {
        "id": "sn-1",
        "name": "sub"
    },
    "type": "primary"
})",
       .writes = {"PUT /v1/security_groups/sg-2/network_interfaces/ins-1-nic0 "}},
      {.name = "an unknown interface",
       .args = {"sg-nica", "sg-1", "nic-9"},
       .seed = Seeded(),
       .out = "Adding network interface nic-9 for security group sg-1" + kWho,
       .err = APIError(404, "not_found", "Resource nic-9 not found"),
       .status = 1,
       .writes = {put + "nic-9 "}},
      {.name = "the interface is required",
       .args = {"sg-nica", "sg-1"},
       .err = "FAILED\nIncorrect Usage: Missing required parameters. Please check help.\n\n",
       .status = 2,
       .help = "sg-nica"},
  });
}

// Detaching one or two interfaces, with and without the prompt, and a batch where one interface is
// not bound.
TEST_F(NicE2E, Remove) {
  // Binds nic-2 as well, so every detach in the cases using this succeeds. The 'one of two not
  // bound' case uses plain Seeded(), so nic-2's detach gets a 404.
  auto both = [this] {
    Seeded()();
    network_.Bind("sg-1", "nic-2");
  };
  const std::string del = "DELETE /v1/security_groups/sg-1/network_interfaces/";
  const std::string detaching = "Detaching network interface ";
  // Detaches go in argument order; after a failure the earlier success is still reported and the
  // status is 1.
  RunCases({
      {.name = "two, forced",
       .args = {"sg-nicd", "sg-1", "ins-1-nic0", "nic-2", "-f"},
       .seed = both,
       .out = detaching + "ins-1-nic0, nic-2 from security group sg-1" + kWho +
              "OK\nNetwork Interfaces ins-1-nic0, nic-2 are detached.\n",
       .writes = {del + "ins-1-nic0 ", del + "nic-2 "}},
      {.name = "confirmed, the group by name",
       .args = {"sg-nicd", "--security-group-name", "web", "--id", "nic-2"},
       .seed = both,
       .input = "y\n",
       .out = "This will detach network interface nic-2 and cannot be undone. Continue [y/N] ?> y\n" + detaching +
              "nic-2 from security group sg-1" + kWho + "OK\nNetwork Interface nic-2 is detached.\n",
       .writes = {del + "nic-2 "}},
      {.name = "declined",
       .args = {"sg-nicd", "sg-1", "nic-2"},
       .seed = both,
       .input = "n\n",
       .out = "This will detach network interface nic-2 and cannot be undone. Continue [y/N] ?> n\nAborted.\n"},
      {.name = "one of two not bound",
       .args = {"sg-nicd", "sg-1", "ins-1-nic0", "nic-2", "-f"},
       .seed = Seeded(),
       .out = detaching + "ins-1-nic0, nic-2 from security group sg-1" + kWho +
              "OK\nNetwork Interface ins-1-nic0 is detached.\n",
       .err = "FAILED\nFailed to detach network interface nic-2.\n\n" +
              APIError(404, "not_found", "Binding nic-2 not found"),
       .status = 1,
       .writes = {del + "ins-1-nic0 ", del + "nic-2 "}},
      {.name = "the interface is required",
       .args = {"sg-nicd", "sg-1"},
       .err = "FAILED\nIncorrect Usage: Missing required parameters. Please check help.\n\n",
       .status = 2,
       .help = "sg-nicd"},
  });
}

}  // namespace qv::e2e::sg_cases
