// The disks of a server (bm-disks, bm-disk, bm-disku) and the floating IPs of its
// interfaces (bm-nic-ips, bm-nic-ip, bm-nic-ipc, bm-nic-ipd) in the real binary
// against the fake.
#include "commands/bare_metal_servers/bms_fixture.hpp"

namespace qv::e2e::bms_cases {

// The view of the seeded server's one disk. The first row is 20 spaces, and the seeded Z timestamp
// is shown with a +00:00 offset.
const std::string kDiskView =
    "                    \n"
    "ID               bms-a-disk   \n"
    "Name             bms-a-disk   \n"
    "Size             960   \n"
    "Interface Type   sata   \n"
    "Created          2024-01-02T03:04:05+00:00   \n";

TEST_F(BareMetalE2E, Disks) {
  auto alpha = [this] { AddServer("bms-a", "alpha"); };
  // The disk is found by name within --server-id. An unknown server gives the quiet 404 with
  // status 1. The update's view replaces the 27 characters of "Name             bms-a-disk" (17
  // for the key column plus the 10 of the ID). An empty --name counts as no flag, so usage fails
  // with status 2.
  RunCases({
      {.name = "list",
       .args = {"bm-disks", "bms-a"},
       .seed = alpha,
       .out = "Listing disks of bare metal server bms-a" + kWho +
              "ID           Name         Size   Interface Type   \nbms-a-disk   bms-a-disk   960    sata   \n"},
      {.name = "get, the disk by name within the server",
       .args = {"bm-disk", "--server-id", "bms-a", "-n", "bms-a-disk", "-q"},
       .seed = alpha,
       .out = kDiskView},
      {.name = "get of an unknown server",
       .args = {"bm-disk", "bms-z", "d-1", "-q"},
       .err = QuietAPIError(404, "not_found", "Bare metal server bms-z not found"),
       .status = 1},
      {.name = "update",
       .args = {"bm-disku", "bms-a", "bms-a-disk", "--name", "data", "-q"},
       .seed = alpha,
       .out = std::string(kDiskView).replace(kDiskView.find("Name             bms-a-disk"), 27,
                                             "Name             data"),
       .writes = {R"(PATCH /v1/bare_metal_servers/bms-a/disks/bms-a-disk {"name":"data"})"}},
      {.name = "update with an empty name",
       .args = {"bm-disku", "bms-a", "bms-a-disk", "--name", ""},
       .seed = alpha,
       .err = "FAILED\nIncorrect Usage: Please pass at least one of the flags.\n\n",
       .status = 2,
       .help = "bm-disku"},
  });
}

TEST_F(BareMetalE2E, InterfaceFloatingIPs) {
  auto alpha = [this] {
    // The floating IP is seeded without a target, so the interface starts with none bound.
    AddServer("bms-a", "alpha");
    api_.Seed("/v1/floating_ips",
              {{"id", "ip-1"}, {"name", "pub"}, {"address", "169.1.1.1"}, {"status", "available"},
               {"zone", {{"name", "us-south-1"}}}});
  };
  const std::string base = "/v1/bare_metal_servers/bms-a/network_interfaces/bms-a-nic/floating_ips/ip-1 ";
  // With none bound, the table form prints a message and JSON prints []. An empty answer takes the
  // default N and aborts. bm-nic-ipd has no --output, so the usage error comes on stdout with
  // status 2.
  RunCases({
      {.name = "none bound",
       .args = {"bm-nic-ips", "bms-a", "bms-a-nic"},
       .seed = alpha,
       .out = "Listing floating IPs of server bms-a network interface bms-a-nic" + kWho +
              "No floating ips were found.\n"},
      {.name = "none bound, JSON", .args = {"bm-nic-ips", "bms-a", "bms-a-nic", "--json"}, .seed = alpha,
       .out = "[]"},
      {.name = "remove, declined with an empty answer",
       .args = {"bm-nic-ipd", "bms-a", "bms-a-nic", "ip-1"},
       .seed = alpha,
       .input = "\n",
       .out = "This will disassociate floating IP ip-1 from the server and cannot be undone. Continue [y/N] ?> \n"
              "Aborted.\n"},
      {.name = "remove takes no output format",
       .args = {"bm-nic-ipd", "bms-a", "bms-a-nic", "ip-1", "--output", "JSON"},
       .seed = alpha,
       .out = "Incorrect Usage: flag provided but not defined: -output\n\n",
       .status = 2,
       .help = "bm-nic-ipd"},
  });
}

// One flow on one state: bind by name, list, get, unbind with -f, then list again to find none.
TEST_F(BareMetalE2E, InterfaceFloatingIPAddListRemove) {
  AddServer("bms-a", "alpha");
  api_.Seed("/v1/floating_ips", {{"id", "ip-1"}, {"name", "pub"}, {"address", "169.1.1.1"}, {"status", "available"},
                                 {"zone", {{"name", "us-south-1"}}}});
  // Added by the name of the floating IP, looked up in the whole region.
  RunResult r = home_.Qv({"bm-nic-ipc", "--server-id", "bms-a", "--nic-id", "bms-a-nic", "-n", "pub", "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(nlohmann::json::parse(r.out)["id"], "ip-1");
  r = home_.Qv({"bm-nic-ips", "bms-a", "bms-a-nic", "-q"});
  ASSERT_EQ(r.status, 0) << r.err;
  // Only the header line is compared whole; the row is found by its leading columns.
  EXPECT_EQ(r.out.substr(0, r.out.find('\n')),
            "ID     Address     Name   Status      Target ID   Target name   Target type         Created                     "
            "Zone   ");
  EXPECT_NE(r.out.find("ip-1   169.1.1.1   pub"), std::string::npos) << r.out;
  r = home_.Qv({"bm-nic-ip", "bms-a", "bms-a-nic", "ip-1", "-q"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("169.1.1.1"), std::string::npos) << r.out;
  r = home_.Qv({"bm-nic-ipd", "bms-a", "bms-a-nic", "ip-1", "-f"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "Disassociating floating IP ip-1 from the server bms-a" + kWho +
                       "OK\nFloating IP ip-1 is disassociated with the server.\n");
  r = home_.Qv({"bm-nic-ips", "bms-a", "bms-a-nic", "-q"});
  EXPECT_EQ(r.out, "No floating ips were found.\n");
}

}  // namespace qv::e2e::bms_cases
