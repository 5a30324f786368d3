// The disks of an instance (in-disks, in-disk, in-disku) in the real binary against the fake.
#include "commands/instances/instance_fixture.hpp"

namespace qv::e2e::instance_cases {

// Seed hands back the seeding as a closure rather than running it, so it can be given to a case's
// .seed and run when that case starts, or be run at once as Seed()().
class InstanceDisksE2E : public InstanceE2E {
 protected:
  // ins-1 of profile bx2d-2x8, which gives it one disk; ins-2 of bx2-2x8, without disks.
  std::function<void()> Seed() {
    return [this] {
      // The network goes in before either instance, and ins-1's primary interface names subnet
      // sub-1.
      AddNetwork();
      AddInstance("ins-2", "web-2");
      // ins-1 goes straight to the fake with a full body because the two-argument helper above
      // takes no profile, and the profile decides whether the instance has a disk.
      nlohmann::json made = instances_.AddInstance({{"id", "ins-1"},
                                                    {"name", "web-1"},
                                                    {"profile", {{"name", "bx2d-2x8"}}},
                                                    {"zone", {{"name", "us-south-1"}}},
                                                    {"resource_group", {{"id", "rg-e2e"}}},
                                                    {"primary_network_interface", {{"name", "eth0"}, {"subnet", {{"id", "sub-1"}}}}}});
      // The check sits inside the closure, so a seed the fake did not accept fails in whichever
      // case ran it.
      EXPECT_FALSE(made.is_null());
    };
  }
};

TEST_F(InstanceDisksE2E, Commands) {
  // The disk commands sit behind this feature variable; HiddenOrAbsent covers what happens when it
  // is false.
  home_.SetEnv("CORVANECLOUD_QV_FEATURE_INSTANCE_STORAGE", "true");
  // The usual seed, then the list reply for ins-1 is scripted with one disk whose name is empty
  // and whose size is absent; the table shows "-" for both.
  auto sizeless = [this] {
    Seed()();
    server_.Script("GET", "/v1/instances/ins-1/disks", fake::Reply::Json(200, R"({"disks":[{"id":"d-1","name":"","interface_type":"nvme"}]})"));
  };
  // The heading that the get case prints before its table.
  const std::string getting = "Getting instance disk ins-1-disk1 of instance ins-1" + kWho;
  // With -q the "Listing…" heading line is left out. The rename case expects exactly one write, a
  // PATCH carrying only the new name. With no flag at all, in-disku exits with status 2 and prints
  // its help.
  RunCases({
      {.name = "list", .args = {"in-disks", "ins-1"}, .seed = Seed(), .out = "Listing disks of instance ins-1" + kWho + "ID            Name          Size   Interface Type   \nins-1-disk1   ins-1-disk1   75     nvme   \n"},
      {.name = "a disk without a size", .args = {"in-disks", "ins-1", "-q"}, .seed = sizeless, .out = "ID    Name   Size   Interface Type   \nd-1   -      -      nvme   \n"},
      {.name = "none", .args = {"in-disks", "ins-2"}, .seed = Seed(), .out = "Listing disks of instance ins-2" + kWho + "No instance disks were found.\n"},
      {.name = "none, JSON", .args = {"instance-disks", "ins-2", "--output", "JSON"}, .seed = Seed(), .out = "[]"},
      {.name = "get", .args = {"in-disk", "ins-1", "ins-1-disk1"}, .seed = Seed(), .out = getting + "                    \nID               ins-1-disk1   \nName             ins-1-disk1   \nSize             75   \nInterface Type   nvme   \nCreated          2024-01-02T03:04:05+00:00   \n"},
      {.name = "get by names, JSON", .args = {"in-disk", "--instance-name", "web-1", "-n", "ins-1-disk1", "--output", "JSON"}, .seed = Seed(), .out = AtFake("{\n    \"created_at\": \"2024-01-02T03:04:05.000Z\",\n    \"href\": \"{B}/v1/instances/ins-1/disks/ins-1-disk1\",\n    \"id\": \"ins-1-disk1\",\n    \"interface_type\": \"nvme\",\n    \"name\": \"ins-1-disk1\",\n    \"resource_type\": \"instance_disk\",\n    \"size\": 75\n}", Base())},
      {.name = "get: unknown disk", .args = {"in-disk", "ins-1", "disk-9"}, .seed = Seed(), .out = "Getting instance disk disk-9 of instance ins-1" + kWho, .err = APIError(404, "not_found", "Instance disk disk-9 not found"), .status = 1},
      {.name = "rename", .args = {"in-disku", "ins-1", "ins-1-disk1", "--name", "scratch"}, .seed = Seed(), .out = "Updating instance disk ins-1-disk1 of instance ins-1" + kWho + "                    \nID               ins-1-disk1   \nName             scratch   \nSize             75   \nInterface Type   nvme   \nCreated          2024-01-02T03:04:05+00:00   \n", .writes = {R"(PATCH /v1/instances/ins-1/disks/ins-1-disk1 {"name":"scratch"})"}},
      {.name = "rename without a name", .args = {"in-disku", "ins-1", "ins-1-disk1"}, .seed = Seed(), .err = "FAILED\nIncorrect Usage: Please pass at least one of the flags.\n\n", .status = 2, .help = "in-disku"},
  });
}

// With the feature variable false, the disk list still runs and finds the disk. Once generation 1
// is written to the plugin config, even the command's help exits non-zero.
TEST_F(InstanceDisksE2E, HiddenOrAbsent) {
  home_.SetEnv("CORVANECLOUD_QV_FEATURE_INSTANCE_STORAGE", "false");
  Seed()();
  RunResult r = home_.Qv({"in-disks", "ins-1", "-q"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("ins-1-disk1"), std::string::npos) << r.out;
  home_.WritePluginConfig({{"generation", "1"}});
  r = home_.Qv({"in-disks", "--help"});
  EXPECT_NE(r.status, 0);
}

}  // namespace qv::e2e::instance_cases
