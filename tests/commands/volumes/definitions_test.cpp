// The volume command definitions by generation and feature switches: the capacity
// limits in the help of volume-create and volume-update, the encryption key, the
// examples and the forms of the inputs.
#include "commands/volumes/volume_fixture.hpp"

namespace qv::e2e::volume_definition_cases {
namespace {

// The help line of `flag` in the help of `command`; "" when the help has none.
std::string OptionLine(const Home& home, const std::string& command, const std::string& flag) {
  std::string help = home.Qv({command, "--help"}).out;
  const std::string start = "    " + flag + " value\t";
  size_t at = help.find(start);
  if (at == std::string::npos) return "";
  size_t end = help.find('\n', at);
  return help.substr(at + start.size(), end - at - start.size());
}

const std::string kPlainRange = "The capacity of the volume in gigabytes. Range 10-2000. (default: 100)";
const std::string k16TBRange =
    "The capacity of the volume in gigabytes. Range 10-16000 for custom and general-purpose profile volumes, "
    "10-9600 for 5iops-tier profile volumes, 10-4800 for 10iops-tier profile volumes, (default: 100)";
const std::string kAttached =
    " It is applicable only for attached data volume (not boot volume). Size can be only increased, not decreased.";
std::string Threshold(const std::string& max) {
  return "The capacity of the volume in gigabytes. It can be expanded only up to 250 for volumes less than 250 GB. "
         "Volumes greater than 250 GB can be expanded up to " +
         max +
         " for custom and general-purpose profile volumes, 9600 for 5iops-tier profile volumes and 4800 for "
         "10iops-tier profile volumes." +
         kAttached;
}
const std::string kPlainExpand = "The capacity of the volume in gigabytes. Range 10-2000." + kAttached;

TEST_F(VolumeE2E, CapacityLimitsFollowTheSwitches) {
  struct Row {
    const char* name;
    std::map<std::string, std::string> features;
    std::string create, update;
    bool gen1 = false;
  };
  const Row rows[] = {
      {"generation 2 defaults", {}, kPlainRange, Threshold("2000")},
      {"16 TB", {{"VOLUME_16TB", "true"}}, k16TBRange, Threshold("16000")},
      {"16 TB without the threshold",
       {{"VOLUME_16TB", "true"}, {"VOLUME_EXPAND_PH1", "false"}},
       k16TBRange,
       "The capacity of the volume in gigabytes. It can be expanded up to 16000 for custom and general-purpose "
       "profile volumes, 9600 for 5iops-tier profile volumes and 4800 for 10iops-tier profile volumes." +
           kAttached},
      {"neither", {{"VOLUME_EXPAND_PH1", "false"}}, kPlainRange, kPlainExpand},
      {"no expansion: update has no capacity", {{"VOLUME_EXPAND", "false"}}, kPlainRange, ""},
      {"generation 1: no volume switch applies", {{"VOLUME_16TB", "true"}}, kPlainRange, "", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    for (const char* f : {"VOLUME_16TB", "VOLUME_EXPAND_PH1", "VOLUME_EXPAND"})
      home_.UnsetEnv(std::string("CORVANECLOUD_QV_FEATURE_") + f);
    for (const auto& [f, v] : row.features) home_.SetEnv("CORVANECLOUD_QV_FEATURE_" + f, v);
    home_.WritePluginConfig({{"generation", row.gen1 ? "1" : "2"}});
    EXPECT_EQ(OptionLine(home_, "volume-create", "--capacity"), row.create);
    EXPECT_EQ(OptionLine(home_, "volume-update", "--capacity"), row.update);
  }
}

// Without a login the limits are still set: no region refresh is needed for them.
TEST_F(VolumeE2E, LimitsWithoutLogin) {
  home_.WriteHostConfig({});
  home_.SetEnv("CORVANECLOUD_QV_FEATURE_VOLUME_16TB", "true");
  EXPECT_EQ(OptionLine(home_, "volume-create", "--capacity"), k16TBRange);
}

// A regions cache that records VOLUME_16TB for the account's region (the probe found it
// allow-listed): help and metadata, which refresh nothing and ask nothing, show the
// raised limit as the help after a usage error does, and the metadata is the walk's.
TEST_F(VolumeE2E, LimitsOfTheRegionsCacheInEveryHelp) {
  api_.SetExpandableWhitelist("true");
  ASSERT_EQ(home_.Qv({"volumes"}).status, 0);
  server_.ClearRequests();
  const std::string line = "    --capacity value\t" + k16TBRange + "\n";
  struct Row {
    std::vector<std::string> args;
    int status;
  };
  const Row rows[] = {{{"volume-create", "--help"}, 0}, {{"help", "volume-create"}, 0}, {{"volume-create"}, 2}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.args[0] + " " + (row.args.size() > 1 ? row.args[1] : ""));
    RunResult r = home_.Qv(row.args);
    EXPECT_EQ(r.status, row.status) << r.err;
    EXPECT_NE(r.out.find(line), std::string::npos) << r.out;
  }
  RunResult metadata = home_.Qv({"SendMetadata"});
  ASSERT_EQ(metadata.status, 0) << metadata.err;
  EXPECT_NE(metadata.out.find("\"The capacity of the volume in gigabytes. Range 10-16000 for custom"),
            std::string::npos);
  // The help runs asked nothing; the usage error's run refreshed a fresh cache.
  EXPECT_EQ(server_.RequestsTo("GET", "/v1/volume/profiles").size(), 0u);
  EXPECT_EQ(server_.RequestsTo("GET", "/v1/regions").size(), 0u);

  // An override of a flag makes the run walk the commands: what it writes with the
  // switch on is what the run with the cached switch wrote.
  home_.SetEnv("CORVANECLOUD_QV_FEATURE_VOLUME_16TB", "true");
  RunResult walked = home_.Qv({"SendMetadata"});
  EXPECT_TRUE(walked.out == metadata.out) << "the metadata of the cached switch is not the walk's";
}

const std::string kCreateHelp =
    "NAME:\n\t\tvolume-create - Create a volume\n  \nUSAGE:\n"
    "\t\tcorvanecloud qv volume-create VOLUME_NAME PROFILE_NAME ZONE_NAME [--capacity CAPACITY] [--iops IOPS] "
    "[--encryption-key ENCRYPTION_KEY] [--resource-group-id RESOURCE_GROUP_ID | --resource-group-name "
    "RESOURCE_GROUP_NAME] [--output JSON] [-q, --quiet]\n"
    "\t\tVOLUME_NAME:  Name of the volume.\n\t\tPROFILE_NAME: Name of the profile.\n\t\tZONE_NAME:    Name of the "
    "zone.\n\nEXAMPLE:\n";

TEST_F(VolumeE2E, CreateDefinitionByFeatures) {
  const std::string key =
      " --encryption-key crn:v1:velmora:public:kms:na-south:adffc98a0f1f0f95f6613b3b752286b87:e4a29d1a-2ef0-42a6-"
      "8fd2-350deb1c647e:key:5437653b-c4b1-447f-9646-b2a2a4cd6179";
  const std::string c = "\t\tcorvanecloud qv volume-create ";
  const std::string positional = c + "my-volume general-purpose na-south-1";
  std::string examples = positional + "\n" + positional + " --capacity 500\n" + c +
                         "my-volume custom na-south-1 --iops 10000 --capacity 1000\n" + positional + key + "\n" +
                         positional + " --resource-group-id 72b27b5c-f4b0-48bb-b954-5becc7c1dcb3\n" + positional +
                         " --resource-group-name Default\n" + positional + " --output JSON\n";
  std::string help = home_.Qv({"volume-create", "--help"}).out;
  EXPECT_EQ(help.substr(0, kCreateHelp.size() + examples.size()), kCreateHelp + examples);

  // BYOK_NG off in generation 2: no key flag, no key example.
  home_.SetEnv("CORVANECLOUD_QV_FEATURE_BYOK_NG", "false");
  help = home_.Qv({"volume-create", "--help"}).out;
  EXPECT_EQ(help.find("encryption-key"), std::string::npos);
  EXPECT_NE(help.find(positional + " --capacity 500\n" + c + "my-volume custom"), std::string::npos);
  EXPECT_NE(help.find("--iops 10000 --capacity 1000\n" + positional + " --resource-group-id"), std::string::npos);

  // Generation 1 does not consult BYOK_NG.
  home_.WritePluginConfig({{"generation", "1"}});
  help = home_.Qv({"volume-create", "--help"}).out;
  EXPECT_NE(help.find(positional + key + "\n"), std::string::npos);
  EXPECT_NE(help.find("[--encryption-key ENCRYPTION_KEY]"), std::string::npos);

  // The flag form: name, profile and zone as flags, the examples of that form.
  home_.WritePluginConfig({{"generation", "2"}});
  home_.UnsetEnv("CORVANECLOUD_QV_FEATURE_BYOK_NG");
  home_.SetEnv("CORVANECLOUD_QV_FEATURE_CONVERT_ARG_TO_FLAG", "true");
  help = home_.Qv({"volume-create", "--help"}).out;
  EXPECT_NE(help.find("corvanecloud qv volume-create --profile PROFILE --zone ZONE [--name Name]"), std::string::npos)
      << help;
  const std::string flagged = c + "--name my-volume --profile general-purpose --zone na-south-1";
  EXPECT_NE(help.find(flagged + " --capacity 500\n" + flagged + " --iops 10000\n"), std::string::npos);
}

TEST_F(VolumeE2E, UpdateDefinitionByFeatures) {
  const std::string id = "64bec87d-d175-4fa5-b240-b092fdbcedd6";
  const std::string expand = "\t\tcorvanecloud qv volume-update " + id + " --capacity 250 --output JSON\n";
  std::string help = home_.Qv({"volume-update", "--help"}).out;
  EXPECT_NE(help.find("corvanecloud qv volume-update VOLUME --name NEW_NAME [--capacity CAPACITY] [--output JSON] "
                      "[-q, --quiet]\n"),
            std::string::npos)
      << help;
  EXPECT_NE(help.find("\t\tcorvanecloud qv volume-update " + id + " --name my-volume --output JSON\n" + expand),
            std::string::npos);

  home_.SetEnv("CORVANECLOUD_QV_FEATURE_CONVERT_ARG_TO_FLAG", "true");
  help = home_.Qv({"volume-update", "--help"}).out;
  EXPECT_NE(help.find("\t\tcorvanecloud qv volume-update --id " + id + " --name my-volume --output JSON\n" + expand),
            std::string::npos);

  home_.SetEnv("CORVANECLOUD_QV_FEATURE_VOLUME_EXPAND", "false");
  help = home_.Qv({"volume-update", "--help"}).out;
  EXPECT_EQ(help.find("capacity"), std::string::npos);
  // Without the flag the option is no option of the command.
  AddVolume("vol-a", "alpha");
  RunResult r = home_.Qv({"volume-update", "--id", "vol-a", "--capacity", "200"});
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(Bodies("PATCH", "/v1/volumes/vol-a").empty());
}

}  // namespace
}  // namespace qv::e2e::volume_definition_cases
