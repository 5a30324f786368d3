// The regions and zones operations against the regional fake, and the fake's generic
// collections through the operation engine.
#include <gtest/gtest.h>

#include <deque>

#include "api/client/api_client.hpp"
#include "api/client/operation.hpp"
#include "client/geography/geography.hpp"
#include "fake/regional_api.hpp"
#include "plugin/core/behavior.hpp"
#include "plugin/generation/generation.hpp"
#include "unit/shared/fake_context.hpp"

namespace qv {
namespace {

namespace geo = client::geography;

class GeographyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.Start());
    plugin::core::SetPluginVersion("0.8.5");
    plugin::CurrentGeneration = 2;
    api::SetDefaultAPIVersion("2021-01-19");
    client = std::make_unique<geo::Client>(ctx, nullptr, api.BaseUrl());
  }
  fake::LoggedRequest Last() { return server.Requests().back(); }
  // Params records that live as long as the test, as the operations take them.
  geo::GetRegionParams& Region(std::string name) {
    regions_.emplace_back().Name = std::move(name);
    return regions_.back();
  }
  geo::GetZoneParams& Zone(std::string region, std::string zone) {
    auto& p = zones_.emplace_back();
    p.RegionName = std::move(region);
    p.ZoneName = std::move(zone);
    return p;
  }

  fake::FakeServer server;
  fake::RegionalApi api{server};
  testing::FakeContext ctx;
  std::unique_ptr<geo::Client> client;

 private:
  std::deque<geo::GetRegionParams> regions_;
  std::deque<geo::GetZoneParams> zones_;
};

TEST_F(GeographyTest, ListRegionsKeepsTheAllowlistHeader) {
  geo::ListRegionsParams p;
  auto r = client->ListRegions(p);
  ASSERT_TRUE(r) << r.error().Message();
  EXPECT_EQ(r->XGen1Allowlist, "true");
  ASSERT_TRUE(r->Payload && r->Payload->Regions);
  ASSERT_EQ(r->Payload->Regions->size(), 2u);
  EXPECT_EQ((*r->Payload->Regions)[0]->Name, "us-south");
  EXPECT_EQ((*r->Payload->Regions)[0]->Endpoint, server.BaseUrl());
  EXPECT_EQ(Last().path, "/v1/regions");
  EXPECT_EQ(Last().query, "generation=2&version=2021-01-19");
  EXPECT_EQ(p.Generation, 2);
  EXPECT_EQ(p.Version, "2021-01-19");

  api.SetGen1Allowlist("");
  geo::ListRegionsParams again;
  again.Generation = 1;
  r = client->ListRegions(again);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->XGen1Allowlist, "");
  EXPECT_EQ(Last().query, "generation=1&version=2021-01-19");
}

TEST_F(GeographyTest, GetRegionAndItsListedNotFound) {
  auto r = client->GetRegion(Region("eu-de"));
  ASSERT_TRUE(r) << r.error().Message();
  EXPECT_EQ(r->Payload->Name, "eu-de");
  EXPECT_EQ(r->Payload->Status, "available");

  r = client->GetRegion(Region("mars-1"));
  ASSERT_FALSE(r);
  const auto* wrap = dynamic_cast<const api::ErrorWrap*>(&r.error().Base());
  ASSERT_NE(wrap, nullptr);
  EXPECT_EQ(wrap->StatusCode, 404);
  const auto* listed = r.error().As<api::ListedError>();
  ASSERT_NE(listed, nullptr);
  EXPECT_EQ(listed->Name, "GetRegionNotFound");
  EXPECT_NE(r.error().Message().find("Region not found"), std::string::npos);
}

TEST_F(GeographyTest, RegionNameWithASlashStaysOneSegment) {
  auto r = client->GetRegion(Region("us-south/zones"));
  ASSERT_FALSE(r);
  EXPECT_EQ(Last().path, "/v1/regions/us-south%2Fzones");
  EXPECT_EQ(Last().params.at("name"), "us-south/zones");
}

TEST_F(GeographyTest, ZonesOfARegion) {
  geo::ListRegionZonesParams p;
  p.RegionName = "us-south";
  auto r = client->ListRegionZones(p);
  ASSERT_TRUE(r) << r.error().Message();
  ASSERT_EQ(r->Payload->Zones->size(), 3u);
  EXPECT_EQ((*r->Payload->Zones)[2]->Name, "us-south-3");
  EXPECT_EQ((*r->Payload->Zones)[2]->Region->Name, "us-south");

  geo::ListRegionZonesParams none;
  none.RegionName = "mars-1";
  r = client->ListRegionZones(none);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().As<api::ListedError>()->Name, "ListRegionZonesNotFound");
}

TEST_F(GeographyTest, GetZone) {
  auto r = client->GetZone(Zone("eu-de", "eu-de-2"));
  ASSERT_TRUE(r) << r.error().Message();
  EXPECT_EQ(r->Payload->Name, "eu-de-2");
  EXPECT_EQ(Last().path, "/v1/regions/eu-de/zones/eu-de-2");

  r = client->GetZone(Zone("eu-de", "us-south-1"));
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().As<api::ListedError>()->Name, "GetZoneNotFound");
}

TEST_F(GeographyTest, UnlistedStatusesOfListRegions) {
  server.Script("GET", "/v1/regions", fake::RegionalApi::Error(404, "gone", "No regions here"));
  geo::ListRegionsParams p;
  auto r = client->ListRegions(p);
  ASSERT_FALSE(r);
  EXPECT_EQ(dynamic_cast<const api::ErrorWrap*>(&r.error().Base())->StatusCode, 404);
  EXPECT_TRUE(r.error().Is<api::ErrorContainer>());
  EXPECT_FALSE(r.error().Is<api::ListedError>());

  server.Script("GET", "/v1/regions/x", fake::Reply::Json(404, "<html>not here</html>"));
  auto gr = client->GetRegion(Region("x"));
  ASSERT_FALSE(gr);
  EXPECT_EQ(dynamic_cast<const api::ErrorWrap*>(&gr.error().Base())->StatusCode, 404);
  // The reply did not decode: the listed record all the same, its text the body.
  EXPECT_EQ(gr.error().As<api::ListedError>()->Name, "GetRegionNotFound");
  EXPECT_FALSE(gr.error().Is<api::ErrorContainer>());
  EXPECT_EQ(gr.error().Message(), "Response HTTP Status Code: 404\n<html>not here</html>");
}

TEST_F(GeographyTest, FakeRefusesIncompleteCalls) {
  struct Case {
    std::string query, token, want_code;
  } cases[] = {
      {"generation=2", "Bearer t", "missing_version"},
      {"version=2021-01-19", "Bearer t", "missing_generation"},
      {"generation=2&version=2021-01-19", "", "missing_token"},
      {"generation=2&version=2021-01-19", "Basic abc", "missing_token"},
  };
  for (const auto& c : cases) {
    fake::LoggedRequest req;
    req.query = c.query;
    if (!c.token.empty()) req.headers.emplace_back("Authorization", c.token);
    auto refused = fake::RegionalApi::Refuse(req);
    ASSERT_TRUE(refused) << c.query << " " << c.token;
    EXPECT_EQ(refused->status, 400);
    EXPECT_NE(refused->body.find(c.want_code), std::string::npos);
  }
  fake::LoggedRequest ok;
  ok.query = "generation=2&version=2021-01-19";
  ok.headers.emplace_back("Authorization", "Bearer t");
  EXPECT_FALSE(fake::RegionalApi::Refuse(ok));
}

// A family's collection as the engine sees it.
struct Item {
  std::optional<std::string> ID{};
  std::optional<std::string> Href{};
  std::optional<std::string> Name{};
  static const api::RecordInfo& Info() {
    using enum api::Holding;
    static const api::Field fields[] = {
        {"href", &Item::Href, kRequired}, {"id", &Item::ID, kRequired}, {"name", &Item::Name, kOmitEmpty}};
    static const api::RecordInfo info{"Item", fields};
    return info;
  }
};
struct Link {
  std::optional<std::string> Href{};
  static const api::RecordInfo& Info() {
    static const api::Field fields[] = {{"href", &Link::Href, api::Holding::kRequired}};
    static const api::RecordInfo info{"Link", fields};
    return info;
  }
};
struct ItemCollection {
  std::optional<Link> Next{};
  std::optional<std::vector<std::optional<Item>>> ReservedIps{};
  static const api::RecordInfo& Info() {
    using enum api::Holding;
    static const api::Field fields[] = {{"next", &ItemCollection::Next, kOmitAbsent},
                                        {"reserved_ips", &ItemCollection::ReservedIps, kRequired}};
    static const api::RecordInfo info{"ItemCollection", fields};
    return info;
  }
};
struct ItemParams : api::Params {
  std::optional<Item> Body{};
  std::string ID{};
  std::optional<int32_t> Limit{};
  std::optional<std::string> Start{};
  std::string SubnetID{};
};
struct ItemOK {
  std::optional<Item> Payload{};
};
struct ItemsOK {
  std::optional<ItemCollection> Payload{};
};

using IP = ItemParams;
constexpr api::In<IP> kItemIn[] = {api::Body<&IP::Body>(), api::Path<&IP::ID>("id"), api::Query<&IP::Limit>("limit"),
                                   api::Query<&IP::Start>("start"), api::Path<&IP::SubnetID>("subnet_id")};
constexpr std::string_view kItems = "/subnets/{subnet_id}/reserved_ips";
constexpr std::string_view kItem = "/subnets/{subnet_id}/reserved_ips/{id}";
constexpr auto kCreateItem =
    api::MakeOp<IP, ItemOK>("CreateItem", "POST", kItems, kItemIn, {api::Ok<&ItemOK::Payload>(201), api::Listed(400)});
constexpr auto kListItems =
    api::MakeOp<IP, ItemsOK>("ListItems", "GET", kItems, kItemIn, {api::Ok<&ItemsOK::Payload>(200), api::Listed(404)});
constexpr auto kGetItem =
    api::MakeOp<IP, ItemOK>("GetItem", "GET", kItem, kItemIn, {api::Ok<&ItemOK::Payload>(200), api::Listed(404)});
constexpr auto kUpdateItem =
    api::MakeOp<IP, ItemOK>("UpdateItem", "PATCH", kItem, kItemIn, {api::Ok<&ItemOK::Payload>(200), api::Listed(404)});
constexpr auto kDeleteItem = api::MakeOp<IP, api::AcceptedOrNoContent>(
    "DeleteItem", "DELETE", kItem, kItemIn, {api::kAccepted, api::kNoContent, api::Listed(404)});

TEST_F(GeographyTest, GenericNestedCollection) {
  api.Collection("/v1/subnets/:subnet_id/reserved_ips", "reserved_ips", 202);
  api.Seed("/v1/subnets/s1/reserved_ips", {{"name", "seeded"}});
  api::APIClient raw(ctx, nullptr, api.BaseUrl());

  ItemParams c;
  c.Body = Item{.Name = "made"};
  c.SubnetID = "s1";
  auto made = api::Call(raw, kCreateItem, c);
  ASSERT_TRUE(made) << made.error().Message();
  ASSERT_TRUE(made->Payload->ID);
  std::string id = *made->Payload->ID;
  EXPECT_EQ(made->Payload->Href, server.BaseUrl() + "/v1/subnets/s1/reserved_ips/" + id);
  EXPECT_TRUE(api.Items("/v1/subnets/s1/reserved_ips").back().contains("crn"));

  // Two pages of one, the next link absolute and its start token taken from it.
  ItemParams l;
  l.Limit = 1;
  l.SubnetID = "s1";
  auto page = api::Call(raw, kListItems, l);
  ASSERT_TRUE(page) << page.error().Message();
  ASSERT_EQ(page->Payload->ReservedIps->size(), 1u);
  EXPECT_EQ((*page->Payload->ReservedIps)[0]->Name, "seeded");
  ASSERT_TRUE(page->Payload->Next);
  std::string next = *page->Payload->Next->Href;
  EXPECT_TRUE(next.starts_with(server.BaseUrl() + "/v1/subnets/s1/reserved_ips?"));
  ItemParams l2;
  l2.Limit = 1;
  l2.Start = next.substr(next.find("start=") + 6);
  l2.SubnetID = "s1";
  page = api::Call(raw, kListItems, l2);
  ASSERT_TRUE(page);
  EXPECT_EQ((*page->Payload->ReservedIps)[0]->ID, id);
  EXPECT_FALSE(page->Payload->Next);

  ItemParams u;
  u.Body = Item{.Name = "renamed"};
  u.ID = id;
  u.SubnetID = "s1";
  auto changed = api::Call(raw, kUpdateItem, u);
  ASSERT_TRUE(changed) << changed.error().Message();
  EXPECT_EQ(changed->Payload->Name, "renamed");

  ItemParams d;
  d.ID = id;
  d.SubnetID = "s1";
  auto gone = api::Call(raw, kDeleteItem, d);
  ASSERT_TRUE(gone);
  EXPECT_TRUE(gone->Accepted);
  auto after = api::Call(raw, kGetItem, d);
  ASSERT_FALSE(after);
  EXPECT_EQ(after.error().As<api::ListedError>()->Name, "GetItemNotFound");

  // Another subnet has items of its own.
  ItemParams other;
  other.SubnetID = "s2";
  page = api::Call(raw, kListItems, other);
  ASSERT_TRUE(page);
  EXPECT_TRUE(page->Payload->ReservedIps->empty());
}

}  // namespace
}  // namespace qv
