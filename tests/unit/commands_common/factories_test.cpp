// The client factories and the background listing of every floating IP.
#include "commands/common/factories.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "client/vpc/vpc.hpp"
#include "models/floating_ip.hpp"
#include "unit/commands_common/helpers_fixture.hpp"

namespace qv::commands::common {
namespace {

using ::testing::HasSubstr;

// Uses the shared fake server, API families and context unchanged.
class FactoriesTest : public testing::HelpersTest {};

TEST_F(FactoriesTest, AllFloatingIPsOverThreePages) {
  // 120 floating IPs fill the fake's pages of 50 as 50, 50 and 20, so three GETs are expected. IDs
  // 1000 to 1119 let the order be checked.
  for (int i = 0; i < 120; ++i) api.Seed("/v1/floating_ips", {{"id", "fip-" + std::to_string(1000 + i)}});
  FloatingipResult r = SpawnGetAllFloatingIPs(context).Get();
  // The streamed message is only evaluated when the assertion fails, that is, when Error is set.
  ASSERT_FALSE(r.Error) << r.Error->Message();
  ASSERT_EQ(r.FloatingIps.size(), 120u);
  for (int i = 0; i < 120; ++i) EXPECT_EQ(*r.FloatingIps[i]->ID, "fip-" + std::to_string(1000 + i));
  EXPECT_EQ(Gets("/v1/floating_ips"), 3u);
}

// The two scripted replies come in turn: a page of one item whose next href points back at the
// fake, then a 500. The result must carry only the error and drop the item already read.
TEST_F(FactoriesTest, FailedPageSendsOnlyTheError) {
  for (int i = 0; i < 60; ++i) api.Seed("/v1/floating_ips", {{"id", "fip-" + std::to_string(i)}});
  server.Script("GET", "/v1/floating_ips",
                fake::Reply::Json(200, R"({"floating_ips":[{"id":"a"}],"next":{"href":")" + api.BaseUrl() +
                                           R"(/floating_ips?start=x"}})"));
  server.Script("GET", "/v1/floating_ips", fake::RegionalApi::Error(500, "internal", "went wrong"));
  FloatingipResult r = SpawnGetAllFloatingIPs(context).Get();
  ASSERT_TRUE(r.Error);
  EXPECT_THAT(r.Error->Message(), HasSubstr("went wrong"));
  EXPECT_TRUE(r.FloatingIps.empty());
}

// Each client keeps the base URL of the moment it was made.
TEST_F(FactoriesTest, EachClientHoldsItsOwnBaseURL) {
  fake::FakeServer other;
  ASSERT_TRUE(other.Start());
  fake::RegionalApi other_api(other);
  fake::VpcApi other_vpcs(other, other_api);
  // The first client is made while the endpoint override still points at the fixture's server. The
  // second is made after it points at the other server.
  auto first = NewVPCClient(context);
  setenv("CORVANECLOUD_QV_API_ENDPOINT", other.BaseUrl().c_str(), 1);
  auto second = NewVPCClient(context);
  client::vpc::ListVpcsParams p1, p2;
  ASSERT_TRUE(first.ListVpcs(p1));
  ASSERT_TRUE(second.ListVpcs(p2));
  // One GET on each server shows that the first client kept its URL after the override changed.
  EXPECT_EQ(Gets("/v1/vpcs"), 1u);
  EXPECT_EQ(other.RequestsTo("GET", "/v1/vpcs").size(), 1u);
}

}  // namespace
}  // namespace qv::commands::common
