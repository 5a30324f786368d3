// What the instance commands use to let a user pick a dedicated host, a host group or a
// placement group: the fetch of every page, and the numbered list whose row k is the
// k-th record of the caller's list once it is printed.
#include <gtest/gtest.h>

#include "commands/dedicated_hosts/dedicated_hosts.hpp"
#include "commands/placement_groups/placement_groups.hpp"
#include "fake/dedicated_host_api.hpp"
#include "models/dedicated_host.hpp"
#include "models/placement_group.hpp"
#include "unit/commands_common/helpers_fixture.hpp"

namespace qv::commands {
namespace {

using testing::Console;
using testing::Invocation;

// Fixture with a fake dedicated host API on the fixture's server and api; Hosts() seeds records
// whose IDs run against their names, so any reordering by the printers shows up in the rows.
class PickListTest : public testing::HelpersTest {
 protected:
  // An invocation of a command with the output format options, given `words`.
  static Invocation Words(const std::vector<std::string>& words) {
    // Declares just the output text flag and the json switch that the printers read; no words
    // gives the plain table, and --output json gives the JSON form.
    return Invocation({testing::TextFlag("output"), testing::SwitchFlag("json")}, words);
  }
  void Hosts() {
    hosts.AddGroup({{"id", "dhg-1"}, {"name", "group-b"}, {"zone", {{"name", "us-south-2"}}}});
    hosts.AddGroup({{"id", "dhg-2"}, {"name", "group-a"}, {"zone", {{"name", "us-south-1"}}}});
    // Hosts carry only a group ID, yet the expected rows show each host with its group's name and
    // zone.
    hosts.AddHost({{"id", "dh-1"}, {"name", "zulu"}, {"group", {{"id", "dhg-1"}}}});
    hosts.AddHost({{"id", "dh-2"}, {"name", "bravo"}, {"group", {{"id", "dhg-2"}}}});
    hosts.AddHost({{"id", "dh-3"}, {"name", "alpha"}, {"group", {{"id", "dhg-2"}}}});
  }
  fake::DedicatedHostApi hosts{server, api};
};

TEST_F(PickListTest, HostsNumberedInTheOrderLeftInTheList) {
  Hosts();
  Console console;
  dedicated_hosts::DedicatedHosts object(*console.ui, context);
  dedicated_hosts::DHsResult fetched = object.FetchAll();
  // The streamed message is only built when the assertion fails, that is when Error holds a value,
  // so the dereference is reached only then.
  ASSERT_FALSE(fetched.Error) << fetched.Error->Message();
  ASSERT_EQ(fetched.List.size(), 3u);
  Invocation plain = Words({});
  // The true argument asks for the number column; its header cell is blank and each row starts
  // with its 1-based number.
  object.PrintList(*plain.ctx, fetched.List, true);
  // Fields the fake records lack print as '-', and the last cell of each line keeps its trailing
  // padding.
  EXPECT_EQ(
      console.out.str(),
      "    ID     Name    Zone         Host Group   Profile   Instance Placement Enabled   Lifecycle State   "
      "Resource Group   \n"
      "1   dh-3   alpha   us-south-1   group-a      -         true                         stable            -   \n"
      "2   dh-2   bravo   us-south-1   group-a      -         true                         stable            -   \n"
      "3   dh-1   zulu    us-south-2   group-b      -         true                         stable            -   \n");
  // PrintList leaves the caller's list in the printed order, so row k of the table is
  // fetched.List[k-1]: row 1, alpha, is dh-3.
  std::vector<std::string> order;
  for (const auto& h : fetched.List) order.push_back(*h->ID);
  EXPECT_EQ(order, (std::vector<std::string>{"dh-3", "dh-2", "dh-1"}));
}

TEST_F(PickListTest, HostGroupsNumberedAndAsJSON) {
  Hosts();
  Console console;
  dedicated_hosts::DedicatedHosts object(*console.ui, context);
  dedicated_hosts::DHGsResult fetched = object.FetchAllGroups();
  ASSERT_FALSE(fetched.Error);
  Invocation plain = Words({});
  object.PrintGroupList(*plain.ctx, fetched.List, true);
  EXPECT_EQ(console.out.str(),
            "    ID      Name      Zone         Family   Class   Resource Group   \n"
            "1   dhg-2   group-a   us-south-1   -        -       -   \n"
            "2   dhg-1   group-b   us-south-2   -        -       -   \n");
  // A second console keeps the JSON text apart from the table already written, so its output
  // parses as one document.
  Console json_console;
  dedicated_hosts::DedicatedHosts json_object(*json_console.ui, context);
  Invocation json = Words({"--output", "json"});
  json_object.PrintGroupList(*json.ctx, fetched.List, true);
  // The first JSON record is dhg-2, the same record as the table's first row.
  EXPECT_EQ(nlohmann::json::parse(json_console.out.str())[0]["id"], "dhg-2");
}

TEST_F(PickListTest, PlacementGroupsNumbered) {
  // pg-2 has only an ID: it prints dashes in every other column and comes after the two named
  // groups.
  api.Seed("/v1/placement_groups", {{"id", "pg-1"}, {"name", "beta"}, {"strategy", "host_spread"}});
  api.Seed("/v1/placement_groups", {{"id", "pg-2"}});
  api.Seed("/v1/placement_groups", {{"id", "pg-3"}, {"name", "alpha"}, {"strategy", "power_spread"}});
  Console console;
  placement_groups::PlacementGroup object(*console.ui, context);
  placement_groups::IPGsResult fetched = object.FetchAllGroups();
  ASSERT_FALSE(fetched.Error);
  Invocation plain = Words({});
  object.PrintGroupList(*plain.ctx, fetched.List, true);
  EXPECT_EQ(console.out.str(),
            "    ID     Name    State   Strategy       Resource Group   \n"
            "1   pg-3   alpha   -       power_spread   -   \n"
            "2   pg-1   beta    -       host_spread    -   \n"
            "3   pg-2   -       -       -              -   \n");
}

// A failed later page: the error, with the records of the pages read before it.
TEST_F(PickListTest, AFailedPageGivesTheErrorAndTheEarlierPages) {
  // The first page holds pg-1 and a next link; the fetch follows that link, and that request gets
  // the second scripted reply.
  nlohmann::json page = {{"placement_groups", {{{"id", "pg-1"}}}},
                         {"next", {{"href", server.BaseUrl() + "/v1/placement_groups?start=p2"}}}};
  // Scripted replies are taken in order: the 200 page answers the first request and the 500
  // answers the request for the next page.
  server.Script("GET", "/v1/placement_groups", fake::JsonReply(200, page));
  server.Script("GET", "/v1/placement_groups", fake::RegionalApi::Error(500, "internal_error", "down"));
  Console console;
  placement_groups::PlacementGroup object(*console.ui, context);
  placement_groups::IPGsResult fetched = object.FetchAllGroups();
  ASSERT_TRUE(fetched.Error);
  EXPECT_NE(fetched.Error->Message().find("down"), std::string::npos);
  ASSERT_EQ(fetched.List.size(), 1u);
  EXPECT_EQ(*fetched.List[0]->ID, "pg-1");
  // The fetch writes nothing to the console output, even when it fails.
  EXPECT_EQ(console.out.str(), "");
}

}  // namespace
}  // namespace qv::commands
