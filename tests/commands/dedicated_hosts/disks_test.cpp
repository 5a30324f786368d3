// The dedicated host disk commands (dedicated-host-disks, dedicated-host-disk,
// dedicated-host-disk-update) in the real binary against the fake: one table of cases
// per command. Their API errors come without a failure line of their own.
#include "commands/dedicated_hosts/dh_fixture.hpp"

namespace qv::e2e::dh_cases {
namespace {

// A blank row of the detail view: the 37-column label field plus the three-space gap after it.
const std::string kDiskBlank(40, ' ');

// One label-value row: the label is padded to 37 columns, so labels must not be longer; "ID" gets
// 35 spaces before its value.
std::string DiskRow(const std::string& label, const std::string& value) {
  return label + std::string(37 - label.size(), ' ') + value + "   \n";
}

class DedicatedHostDiskE2E : public DedicatedHostE2E {
 protected:
  // xray and yankee both have a disk named "data"; empty has none.
  void Hosts() {
    // dhg-1 takes the AddGroup defaults, zone us-south-1 and the Default resource group, and the
    // hosts below take its zone.
    AddGroup("dhg-1", "group-a");
    // Added through hosts_ directly to give charlie a profile other than AddHost's default; it is
    // given no disks, and the List case expects two size-960 disks for it from the fake.
    hosts_.AddHost(
        {{"id", "dh-c"}, {"name", "charlie"}, {"group", {{"id", "dhg-1"}}}, {"profile", {{"name", "memory-64x512d"}}}});
    // dk-1 sets every disk field and two instance disks, the second with only an ID; dk-2 has only
    // an ID and a name, so the views show "-" for the rest.
    AddHost("dh-x", "xray", "dhg-1",
            {{"disks",
              {{{"id", "dk-1"},
                {"name", "data"},
                {"size", 100},
                {"available", 50},
                {"provisionable", false},
                {"interface_type", "nvme"},
                {"lifecycle_state", "stable"},
                {"supported_instance_interface_types", {"nvme", "virtio_blk"}},
                {"instance_disks",
                 {{{"id", "idk-1"}, {"name", "scratch"}, {"href", "https://fake/v1/instances/ins-9/disks/idk-1"}},
                  {{"id", "idk-2"}}}}},
               {{"id", "dk-2"}, {"name", "spare"}}}}});
    // yankee's only disk shares the name "data" with xray's dk-1, so a lookup by disk name must
    // stay within the named host.
    AddHost("dh-y", "yankee", "dhg-1", {{"disks", {{{"id", "dk-9"}, {"name", "data"}, {"size", 10}}}}});
    // No disks: the List case expects "No disks were found." and an empty JSON list.
    AddHost("dh-e", "empty", "dhg-1");
  }
};

// The view of the disk dk-9 of yankee, renamed to `name`.
std::string YankeeDisk(const std::string& name) {
  // Fields dk-9 never set show "-". The exceptions are the supported interface types, which print
  // empty, and the instance disk table, which has its heading and no rows. Created is the fake's
  // fixed creation time.
  return kDiskBlank + "\n" + DiskRow("ID", "dk-9") + DiskRow("Name", name) + DiskRow("Lifecycle State", "-") +
         DiskRow("Provisionable", "-") + DiskRow("Size", "10") + DiskRow("Available", "-") +
         DiskRow("Interface type", "-") + DiskRow("Supported instance interface types", "") +
         "Instance disks                       ID   Name   Instance ID      \n" + kDiskBlank + "\n" +
         DiskRow("Created", "2024-01-02T03:04:05+00:00");
}

// Each case seeds through the same lambda, and RunCases clears the fake before it.
TEST_F(DedicatedHostDiskE2E, List) {
  auto hosts = [this] { Hosts(); };
  // The host is named by ID, by -n name or not at all. An unknown host ID prints the listing line
  // and then the bare API error. An unknown name fails in the lookup before any listing line. A
  // missing host is a usage error with status 2 and the help.
  RunCases({
      {.name = "in the API's order",
       .args = {"dedicated-host-disks", "dh-c"},
       .seed = hosts,
       .out = "Listing disks of dedicated host dh-c" + kWho +
              "ID            Name          Lifecycle State   Provisionable   Size   Available   Interface type   \n"
              "dh-c-disk-1   dh-c-disk-1   stable            true            960    960         nvme   \n"
              "dh-c-disk-2   dh-c-disk-2   stable            true            960    960         nvme   \n"},
      {.name = "the host by name; what a disk leaves out",
       .args = {"dhdks", "-n", "xray", "-q"},
       .seed = hosts,
       .out = "ID     Name    Lifecycle State   Provisionable   Size   Available   Interface type   \n"
              "dk-1   data    stable            false           100    50          nvme   \n"
              "dk-2   spare   -                 -               -      -           -   \n"},
      {.name = "a host without disks",
       .args = {"dedicated-host-disks", "dh-e"},
       .seed = hosts,
       .out = "Listing disks of dedicated host dh-e" + kWho + "No disks were found.\n"},
      {.name = "JSON: the reply's list",
       .args = {"dedicated-host-disks", "dh-e", "--json"},
       .seed = hosts,
       .out = "[]"},
      {.name = "unknown host: the API error alone",
       .args = {"dedicated-host-disks", "dh-z"},
       .seed = hosts,
       .out = "Listing disks of dedicated host dh-z" + kWho,
       .err = APIError(404, "not_found", "Dedicated host not found"),
       .status = 1},
      {.name = "a host name no host has",
       .args = {"dedicated-host-disks", "-n", "nope"},
       .seed = hosts,
       .err = "FAILED\nCan not find the resource with name: nope\n\n",
       .status = 1},
      {.name = "no host named",
       .args = {"dedicated-host-disks"},
       .err = "FAILED\nIncorrect Usage: Missing required parameters. Please check help.\n\n",
       .status = 2,
       .help = "dedicated-host-disks"},
  });
}

TEST_F(DedicatedHostDiskE2E, Get) {
  auto hosts = [this] { Hosts(); };
  // Instance disk rows are indented by the 37-column label field so they line up under the table's
  // columns.
  const std::string pad(37, ' ');
  // The instance ID of idk-1 is read from its href, giving ins-9; idk-2 has no name and no href,
  // so both print "-". In JSON the unset fields come out null and interface_type as an empty
  // string. A single positional argument fails as a usage error before any call.
  RunCases({
      {.name = "with its instance disks, each with the instance of its href",
       .args = {"dedicated-host-disk", "dh-x", "dk-1"},
       .seed = hosts,
       .out = "Getting disk dk-1 of dedicated host dh-x" + kWho + kDiskBlank + "\n" + DiskRow("ID", "dk-1") +
              DiskRow("Name", "data") + DiskRow("Lifecycle State", "stable") + DiskRow("Provisionable", "false") +
              DiskRow("Size", "100") + DiskRow("Available", "50") + DiskRow("Interface type", "nvme") +
              DiskRow("Supported instance interface types", "nvme,virtio_blk") +
              "Instance disks                       ID      Name      Instance ID      \n" + pad +
              "idk-1   scratch   ins-9      \n" + pad + "idk-2   -" + std::string(15, ' ') + "\n" + kDiskBlank + "\n" +
              DiskRow("Created", "2024-01-02T03:04:05+00:00")},
      {.name = "by names: the disk is looked up among that host's disks only",
       .args = {"dhdk", "--host-name", "yankee", "-n", "data", "-q"},
       .seed = hosts,
       .out = YankeeDisk("data")},
      {.name = "by ID flags, as typed",
       .args = {"dedicated-host-disk", "--host-id", "dh-y", "--id", "dk-9", "-q"},
       .seed = hosts,
       .out = YankeeDisk("data")},
      {.name = "JSON is the bare record",
       .args = {"dedicated-host-disk", "dh-y", "dk-9", "--json"},
       .seed = hosts,
       .out = R"({
    "available": null,
    "created_at": "2024-01-02T03:04:05.000Z",
    "href": ")" +
              Base() + R"(/v1/dedicated_hosts/dh-y/disks/dk-9",
    "id": "dk-9",
    "instance_disks": null,
    "interface_type": "",
    "name": "data",
    "provisionable": null,
    "resource_type": null,
    "size": 10,
    "supported_instance_interface_types": null
})"},
      {.name = "unknown disk: the API error alone",
       .args = {"dedicated-host-disk", "dh-x", "dk-z"},
       .seed = hosts,
       .out = "Getting disk dk-z of dedicated host dh-x" + kWho,
       .err = APIError(404, "not_found", "Dedicated host disk not found"),
       .status = 1},
      {.name = "a disk name the host does not have",
       .args = {"dedicated-host-disk", "--host-id", "dh-e", "-n", "data"},
       .seed = hosts,
       .err = "FAILED\nCan not find the resource with name: data\n\n",
       .status = 1},
      {.name = "one positional argument: no call",
       .args = {"dedicated-host-disk", "dh-x"},
       .seed = hosts,
       .err = "FAILED\nIncorrect Usage: Missing required parameters. Please check help.\n\n",
       .status = 2,
       .help = "dedicated-host-disk"},
  });
}

TEST_F(DedicatedHostDiskE2E, Update) {
  auto hosts = [this] { Hosts(); };
  // Each rename sends one PATCH holding only the name. Host and disk names are resolved first, so
  // "no new name" fails with status 2 only after the lookups. An unknown host ID still sends the
  // PATCH and shows the API error with no failure line of its own. An undefined option is reported
  // on standard output.
  RunCases({
      {.name = "renamed",
       .args = {"dedicated-host-disk-update", "dh-y", "dk-9", "--name", "logs"},
       .seed = hosts,
       .out = "Updating disk dk-9 of dedicated host dh-y" + kWho + YankeeDisk("logs"),
       .writes = {R"(PATCH /v1/dedicated_hosts/dh-y/disks/dk-9 {"name":"logs"})"}},
      {.name = "by names",
       .args = {"dhdku", "--host-name", "yankee", "-n", "data", "--name", "logs", "-q"},
       .seed = hosts,
       .out = YankeeDisk("logs"),
       .writes = {R"(PATCH /v1/dedicated_hosts/dh-y/disks/dk-9 {"name":"logs"})"}},
      {.name = "no new name, after the lookups",
       .args = {"dedicated-host-disk-update", "--host-name", "yankee", "-n", "data"},
       .seed = hosts,
       .err = "FAILED\nIncorrect Usage: Please pass at least one of the flags.\n\n",
       .status = 2,
       .help = "dedicated-host-disk-update"},
      {.name = "a host name no host has",
       .args = {"dedicated-host-disk-update", "--host-name", "nope", "-n", "data", "--name", "logs"},
       .seed = hosts,
       .err = "FAILED\nCan not find the resource with name: nope\n\n",
       .status = 1},
      {.name = "a bad option",
       .args = {"dedicated-host-disk-update", "dh-y", "dk-9", "--size", "1"},
       .seed = hosts,
       .out = "Incorrect Usage: flag provided but not defined: -size\n\n",
       .status = 2,
       .help = "dedicated-host-disk-update"},
      {.name = "unknown host: the API error alone",
       .args = {"dedicated-host-disk-update", "dh-z", "dk-9", "--name", "logs"},
       .seed = hosts,
       .out = "Updating disk dk-9 of dedicated host dh-z" + kWho,
       .err = APIError(404, "not_found", "Dedicated host not found"),
       .status = 1,
       .writes = {R"(PATCH /v1/dedicated_hosts/dh-z/disks/dk-9 {"name":"logs"})"}},
  });
}

}  // namespace
}  // namespace qv::e2e::dh_cases
