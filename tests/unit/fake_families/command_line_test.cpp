// qv-fake's own command line and seed file: what it refuses, and how it says so.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "fake/command_line.hpp"
#include "fake/seed_file.hpp"
#include "unit/fake_families/world.hpp"

namespace qv::fake::world {
namespace {

// ParseFakeCommandLine returns "" for a command line it accepts, and otherwise the text to show.
// The rows cover the accepted forms and each kind of refusal.
TEST(FakeCommandLine, RefusesWhatItCannotRun) {
  struct Row {
    std::vector<std::string> args;
    std::string want;  // "" for a sound command line
  };
  const std::string usage = kFakeUsage;
  // The whole port value is checked: above 65535, negative, letters, trailing text and the empty
  // string all get the same message, which quotes the value as given. A flag without a value gets
  // its own line followed by the usage text, an unknown flag gets the usage text alone, and
  // --refresh-token may repeat.
  const Row rows[] = {
      {{}, ""},
      {{"--port", "0"}, ""},
      {{"--port", "65535", "--refresh-token", "a", "--refresh-token", "b", "--seed", "s.json"}, ""},
      {{"--port", "99999"}, "the port 99999 is not a number from 0 to 65535"},
      {{"--port", "65536"}, "the port 65536 is not a number from 0 to 65535"},
      {{"--port", "abc"}, "the port abc is not a number from 0 to 65535"},
      {{"--port", "80x"}, "the port 80x is not a number from 0 to 65535"},
      {{"--port", "-1"}, "the port -1 is not a number from 0 to 65535"},
      {{"--port", ""}, "the port  is not a number from 0 to 65535"},
      {{"--port"}, "--port needs a value\n" + usage},
      {{"--seed"}, "--seed needs a value\n" + usage},
      {{"--verbose"}, usage},
  };
  for (const Row& row : rows) {
    // Fresh options for each row, so no value carries over from an earlier row.
    FakeOptions options;
    std::string args;
    // Each argument is wrapped in brackets, so an empty one stays visible in a failure message.
    for (const std::string& a : row.args) args += " [" + a + "]";
    EXPECT_EQ(ParseFakeCommandLine(row.args, options), row.want) << args;
  }
  FakeOptions options;
  // An accepted command line lands in options: the port as a number, the single token in
  // refresh_tokens, and the seed path as given.
  ASSERT_EQ(ParseFakeCommandLine({"--port", "8080", "--refresh-token", "t1", "--seed", "s.json"}, options), "");
  EXPECT_EQ(options.port, 8080);
  EXPECT_EQ(options.refresh_tokens, std::vector<std::string>{"t1"});
  EXPECT_EQ(options.seed_file, "s.json");
}

// ReadSeedFile returns "" and fills seed on success, and otherwise a message that names the path.
// A file that cannot be read, a JSON value that is not an object and a directory each get their
// own message.
TEST(FakeCommandLine, ASeedFileThatCannotBeReadSaysSo) {
  const std::string dir = std::filesystem::temp_directory_path() / ("qv-fake-seed-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  // A JSON array parses as valid JSON but is no object, so it exercises the object check and not
  // the read.
  std::ofstream(dir + "/list.json") << "[1, 2]";
  std::ofstream(dir + "/object.json") << R"({"regions": []})";
  nlohmann::json seed;
  EXPECT_EQ(ReadSeedFile(dir + "/missing.json", seed), "cannot read " + dir + "/missing.json");
  EXPECT_EQ(ReadSeedFile(dir + "/list.json", seed), dir + "/list.json is not a JSON object");
  EXPECT_EQ(ReadSeedFile(dir, seed), dir + " is a directory, not a seed file");
  EXPECT_EQ(ReadSeedFile(dir + "/object.json", seed), "");
  EXPECT_TRUE(seed.contains("regions"));
  // Every check above is an EXPECT, so this removal is reached even when one of them fails.
  std::filesystem::remove_all(dir);
}

using FakeSeedPaths = FakeWorld;

// A seed record path must name a collection of the fake, and a nested collection must lie below a
// record that exists. lb1 is added first, so pools below lb1 are accepted while pools below lb9
// are refused with the missing parent named.
TEST_F(FakeSeedPaths, ASeedPathNamingNoCollectionIsRefusedWithThePath) {
  // The targets are the fixture's own families, so seeding changes the same state that the
  // fixture's server serves.
  SeedTargets to{api, vpcs, net, instances, vpn, platform};
  lbs.AddLoadBalancer({{"id", "lb1"}, {"name", "lb"}});
  struct Row {
    const char* path;
    std::string want;
  };
  const Row rows[] = {
      {"/v1/vpc", "/v1/vpc names no collection of the fake"},
      {"/v1/subnets/s1/reserved_ip", "/v1/subnets/s1/reserved_ip names no collection of the fake"},
      {"/v1/volumes/vol-1", "/v1/volumes/vol-1 names no collection of the fake"},
      {"vpcs", "vpcs names no collection of the fake"},
      {"/v1/subnets/s9/reserved_ips",
       "the records of /v1/subnets/s9/reserved_ips lie below /v1/subnets/s9, which the seed does not hold"},
      {"/v1/vpcs/vpc-9/routing_tables",
       "the records of /v1/vpcs/vpc-9/routing_tables lie below /v1/vpcs/vpc-9, which the seed does not hold"},
      {"/v1/vpcs/v1/routing_tables/rt-9/routes",
       "the records of /v1/vpcs/v1/routing_tables/rt-9/routes lie below /v1/vpcs/v1/routing_tables/rt-9, which the "
       "seed does not hold"},
      {"/v1/load_balancers/lb9/pools",
       "the records of /v1/load_balancers/lb9/pools lie below /v1/load_balancers/lb9, which the seed does not hold"},
      {"/v1/subnets/s1/reserved_ips", ""},
      {"/v1/vpcs/v1/routing_tables/v1-rt/routes", ""},
      {"/v1/load_balancers/lb1/pools", ""},
      {"/v1/instance/profiles", ""},
      {"/v1/keys", ""},
  };
  for (const Row& row : rows)
    EXPECT_EQ(LoadSeedFile({{"records", {{row.path, nlohmann::json::array()}}}}, to), row.want) << row.path;
}

// A top-level key the fake does not know is refused with the key named. "record" differs from the
// accepted "records" by one letter. resource_group is reported even after a valid regions key, and
// the four keys of the last call are all accepted.
TEST_F(FakeSeedPaths, ASeedKeyTheFakeDoesNotKnowIsRefusedWithTheKey) {
  SeedTargets to{api, vpcs, net, instances, vpn, platform};
  EXPECT_EQ(LoadSeedFile({{"record", nlohmann::json::object()}}, to), "record is no key of a seed");
  EXPECT_EQ(LoadSeedFile({{"regions", nlohmann::json::array()}, {"resource_group", nlohmann::json::array()}}, to),
            "resource_group is no key of a seed");
  EXPECT_EQ(LoadSeedFile({{"regions", nlohmann::json::array()},
                          {"records", nlohmann::json::object()},
                          {"default_limit", 20},
                          {"search_items", nlohmann::json::array()}},
                         to),
            "");
}

}  // namespace
}  // namespace qv::fake::world
