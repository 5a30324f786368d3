// The list progress line, times, IDs with names, references and hrefs.
#include "commands/common/display.hpp"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <functional>
#include <system_error>
#include <thread>

#include <filesystem>

#include "api/client/api_client.hpp"
#include "models/load_balancer_pool.hpp"
#include "models/routing_table.hpp"
#include "models/subnet_refs.hpp"
#include "models/vpc.hpp"
#include "unit/commands_common/helpers_fixture.hpp"

namespace qv::commands::common {
namespace {

constexpr const char* kTwoColumns = "ID     Name   \nid-1   web   \n";

// An empty ID prints "-" even when a name is given. An empty name prints the bare ID. Only when
// both are present is the two-column table printed.
TEST(Display, IDAndName) {
  EXPECT_EQ(PrintIDAndName("", "web"), "-");
  EXPECT_EQ(PrintIDAndName("id-1", ""), "id-1");
  EXPECT_EQ(PrintIDAndName("id-1", "web"), kTwoColumns);
  // An absent ID and name still give the table, with "-" in each cell. The ID column is padded to
  // its widest cell plus three spaces: "ID" (2) plus 3 makes 5, so "-" is followed by four spaces.
  EXPECT_EQ(PrintIDAndNameRef(std::nullopt, std::nullopt), "ID   Name   \n-    -   \n");
}

TEST(Display, References) {
  models::SubnetReference subnet;
  subnet.ID = "id-1";
  models::RoutingTableReference table;
  table.ID = "id-1";
  api::ResourceGroupReference group;
  group.Name = "Default";
  models::VPCReference vpc;
  vpc.ID = "id-1";
  vpc.Name = "web";
  // A subnet reference with only an ID still gets the table, with "-" for the name. Here the ID
  // column is "id-1" (4) plus 3, so 7 wide. The last column is not padded; each of its cells is
  // simply followed by three spaces.
  EXPECT_EQ(PrintSubnetReference(subnet), "ID     Name   \nid-1   -   \n");
  // A routing table reference with only an ID prints the bare ID, as PrintIDAndName does when the
  // name is empty.
  EXPECT_EQ(PrintReoutingTableReference(table), "id-1");
  // A resource group reference holding a name but no ID prints "-": the ID decides whether
  // anything is shown.
  EXPECT_EQ(PrintResourceGroupReference(group), "-");
  EXPECT_EQ(PrintVPCReference(vpc), kTwoColumns);
  EXPECT_EQ(PrintVPCReference(std::nullopt), "-");
  // A resource reference with empty Crn and Href prints the same table as a VPC reference with the
  // same ID and name.
  EXPECT_EQ(PrintResourceReference(api::ResourceReference{.Crn = "", .Href = "", .ID = "id-1", .Name = "web"}),
            kTwoColumns);

  // An absent list prints "-", while an empty list prints the header row alone.
  EXPECT_EQ(PrintSubnetReferences(std::nullopt), "-");
  EXPECT_EQ(PrintSubnetReferences(std::vector<std::optional<models::SubnetReference>>{}), "ID   Name   \n");
  // Each list entry becomes one row. The absent entry gives a row of dashes, and the name-only
  // pool gives "-" as its ID. Every ID cell is "-", so the ID column is only 5 wide.
  models::LoadBalancerPoolReference pool;
  pool.Name = "p";
  EXPECT_EQ(PrintPoolReferences(std::vector<std::optional<models::LoadBalancerPoolReference>>{pool, std::nullopt}),
            "ID   Name   \n-    p   \n-    -   \n");
}

TEST(Display, IDsFromHrefs) {
  // Each case pairs a getter with an href and the ID it should return. An href whose collection
  // does not match the getter gives "".
  struct Case {
    std::string (*get)(std::string_view);
    std::string href, want;
  } cases[] = {
      {GetInstanceIDFromNICHref, "https://h/v1/instances/A/network_interfaces/B", "A"},
      {GetInstanceIDFromNICHref, "https://h/v1/bare_metal_servers/A/network_interfaces/B", ""},
      {GetBareMetalServerIDFromNICHref, "https://h/v1/bare_metal_servers/S/network_interfaces/B", "S"},
      {GetInstanceIDFromDiskHref, "https://h/v1/instances/I/disks/D", "I"},
      {GetSubnetIDFromReservedIPHref, "https://h/v1/subnets/S/reserved_ips/R", "S"},
      {GetLBIDFromPoolHref, "https://h/v1/load_balancers/L/pools/P", "L"},
      {GetLBIDFromPoolHref, "https://h/v1/pools/P", ""},
      // The group is greedy: it runs to the last suffix.
      {GetLBIDFromPoolHref, "load_balancers/L/pools/x/pools/y", "L/pools/x"},
  };
  // The href is streamed into the failure message so a failing case can be told apart from the
  // others.
  for (const auto& c : cases) EXPECT_EQ(c.get(c.href), c.want) << c.href;
}

TEST(Display, Times) {
  // Local time is pinned to UTC, and tzset makes the C library read TZ again. Without it, a
  // changed TZ would not take effect.
  setenv("TZ", "UTC", 1);
  tzset();
  EXPECT_EQ(DisplayCreatedAt(std::nullopt), "-");
  auto t = api::ParseDateTime("2021-03-04T05:06:07.089Z");
  ASSERT_TRUE(t);
  // Milliseconds are kept, and the time is shown with the offset of the local zone, here +00:00.
  EXPECT_EQ(DisplayCreatedAt(*t), "2021-03-04T05:06:07.089+00:00");
  // The zero time (the epoch) is shown as "-", the same as no time at all.
  EXPECT_EQ(DisplayDateTime(*api::ParseDateTime("1970-01-01T00:00:00Z")), "-");
  // A time given with an offset is no UTC text: it is shown as written.
  EXPECT_EQ(DisplayCreatedAt(*api::ParseDateTime("2021-03-04T05:06:07+02:00")), "2021-03-04T05:06:07.000+02:00");
  setenv("TZ", "Europe/Berlin", 1);
  tzset();
  // Berlin is one hour ahead of UTC in March, so 05:06:07.089Z is shown as 06:06:07.089+01:00.
  EXPECT_EQ(DisplayCreatedAt(*t), "2021-03-04T06:06:07.089+01:00");
  // The default zone is restored so later tests in the process see the usual local time.
  unsetenv("TZ");
  tzset();
}

// Gives each run its own configuration home, a temporary directory named by the process ID, and a
// logged-in context that the list line reads.
class ListContextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home = std::filesystem::temp_directory_path() / ("qv-display-" + std::to_string(getpid()));
    std::filesystem::create_directories(home);
    setenv("CORVANECLOUD_CONFIG_HOME", home.c_str(), 1);
    config = sdk::config::NewCoreConfig([](const Error&) {});
    config->SetIAMToken("Bearer " + fake::MakeJWT(R"({"email":"user@example.com"})"));
    context.region = {"", "us-south"};
    // The account name "Account One" is what the list line shows when no account is impersonated.
    context.account = {"acct-1", "Account One", ""};
    sdk::terminal::SetColorsOff(true);
    // Colours are off so the text compares exactly. Generation 2 appears in the line as
    // "generation 2 compute".
    plugin::CurrentGeneration = 2;
  }
  void TearDown() override {
    // The impersonated account is set by a test; clearing it here keeps it from reaching later
    // tests.
    api::SetImpersonatedAccountID("");
    unsetenv("CORVANECLOUD_CONFIG_HOME");
    std::filesystem::remove_all(home);
  }
  std::filesystem::path home;
  std::shared_ptr<sdk::config::ReadWriter> config;
  testing::FakeContext context;
};

TEST_F(ListContextTest, ThreeFormsAndTheImpersonatedAccount) {
  const std::string tail = "region us-south under account Account One as user user@example.com...";
  // The group argument "ignored" is dropped because the resource-group switch is false.
  EXPECT_EQ(GetListCommandContext(context, *config, "VPCs", false, "ignored"),
            "Listing VPCs for generation 2 compute in " + tail);
  // With the switch on, an empty group reads "all resource groups", while a named group reads
  // "resource group dev".
  EXPECT_EQ(GetListCommandContext(context, *config, "VPCs", true, ""),
            "Listing VPCs for generation 2 compute in all resource groups and " + tail);
  EXPECT_EQ(GetListCommandContext(context, *config, "VPCs", true, "dev"),
            "Listing VPCs for generation 2 compute in resource group dev and " + tail);
  // Once an account is impersonated, its ID takes the place of the account name. Only that part of
  // the line is checked.
  api::SetImpersonatedAccountID("other-acct");
  EXPECT_NE(GetListCommandContext(context, *config, "VPCs", false, "").find("under account other-acct as"),
            std::string::npos);
}

// A long list written by several threads in blocks is the text of one writer, whatever
// the number of threads, the size of a block and the items (null ones, escapes, empty
// and absent members).
TEST(Display, ListWrittenInBlocksIsTheTextOfOneWriter) {
  // Builds 100 items. Every i%7==3 entry is absent, every i%5==0 name is empty, and every i%3==0
  // group has no ID; for example, i=15 has an empty name and no ID. Names hold angle brackets,
  // quotes, "é" and a newline, so JSON escaping is exercised in every block.
  std::vector<std::optional<api::ResourceGroupReference>> all;
  for (int i = 0; i < 100; i++) {
    if (i % 7 == 3) {
      all.emplace_back();
      continue;
    }
    api::ResourceGroupReference group;
    group.Name = i % 5 == 0 ? "" : "group <" + std::to_string(i) + "> \"\u00e9\"\n";
    if (i % 3 != 0) group.ID = "id-" + std::to_string(i);
    all.push_back(group);
  }
  for (size_t items : {0, 1, 2, 5, 33, 100})
    for (size_t threads : {1, 2, 3, 8})
      for (size_t block : {1, 2, 7, 32})
        // Threads that cannot start (a limit on threads): those that could write it all,
        // down to the calling thread alone.
        for (size_t can_start : {threads, size_t{1}, size_t{0}}) {
          // started counts the threads made. Once it reaches can_start, the starter throws the
          // same error code that std::thread reports when a thread cannot be created.
          size_t started = 0;
          StartThread start = [&](std::function<void()> work) {
            if (started == can_start)
              throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
            started++;
            return std::thread(std::move(work));
          };
          // Each run writes a prefix of the 100 items, from none to all of them.
          std::vector<std::optional<api::ResourceGroupReference>> list(all.begin(), all.begin() + items);
          io::StringWriter out;
          WriteListJSON(api::CodecFor<decltype(list)>::Get(), &list, out, threads, block, start);
          // The expected text is the whole list encoded at once with indent 4. The output must
          // match it byte for byte, even when no thread could be started.
          EXPECT_EQ(out.str(), api::ToJSON(list, 4))
              << items << " items, " << threads << " threads (" << can_start << " could start), blocks of " << block;
        }
}

}  // namespace
}  // namespace qv::commands::common
