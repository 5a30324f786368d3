// The fake regional API's generic collections, as a client sees them over loopback:
// changed items show in later reads and lists, lifecycle steps follow the reads of an
// item, and every list, filtered or not, pages the same way.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "fake/fake_server.hpp"
#include "fake/network_api.hpp"
#include "fake/regional_api.hpp"
#include "fake/vpc_api.hpp"

namespace qv::fake {
namespace {

using Json = nlohmann::json;

class FakeCollections : public ::testing::Test {
 protected:
  // Start runs in the constructor body, after server, api, vpcs and net are built in declaration
  // order; its result is kept so SetUp can fail the test with ASSERT_TRUE before any request is
  // sent.
  FakeCollections() { started_ = server.Start(); }
  void SetUp() override {
    ASSERT_TRUE(started_);
    // Each test gets the collection at /v1/things, listed under the key "things", which is the key
    // the tests pass to Listed and the walk.
    api.Collection("/v1/things", "things");
  }

  struct Got {
    int status;
    Json body;
  };
  // A complete request to `path` with the query `query` after the required parameters.
  Got Call(const std::string& method, const std::string& path, const std::string& query = "",
           const std::string& body = "") {
    // Example: Call("GET", "/v1/things", "limit=1") asks for
    // "/v1/things?generation=2&version=2021-01-19&limit=1"; an empty query adds no "&".
    std::string target = path + "?generation=2&version=2021-01-19" + (query.empty() ? "" : "&" + query);
    // Every call carries the token "Bearer t" and a JSON content type; tests that need other
    // headers, or none, call Send directly.
    Reply r = Send(server, method, target, body, {{"Authorization", "Bearer t"}, {"Content-Type", "application/json"}});
    // Parsing with exceptions off turns an empty or non-JSON body, such as a 204 reply, into a
    // discarded value instead of throwing, so the status can still be checked.
    return {r.status, Json::parse(r.body, nullptr, false)};
  }
  // Gives "?" when the item has no status member.
  std::string Status(const std::string& item_path) { return Call("GET", item_path).body.value("status", "?"); }
  // The member `member` of every item of the first page of a list, joined by commas.
  std::string Listed(const std::string& path, const std::string& key, const std::string& member) {
    // Only the first page is read, so a list longer than the fake's page size would be cut.
    Json page = Call("GET", path).body;
    std::string out;
    // Items are joined in the order the page returns them, so expected strings such as
    // "pending,other" fix the order as well as the values.
    for (const Json& item : page.at(key)) out += (out.empty() ? "" : ",") + At(item, member);
    return out;
  }

  FakeServer server;
  // Each API object is built on the server, and vpcs and net on api too, which works only because
  // members are constructed in declaration order.
  RegionalApi api{server};
  VpcApi vpcs{server, api};
  NetworkApi net{server, api};

 private:
  // False until Start has run and succeeded; SetUp refuses to go on without it.
  bool started_ = false;
};

TEST_F(FakeCollections, AnUpdateShowsInLaterReadsAndLists) {
  api.Seed("/v1/things", {{"id", "t1"}, {"name", "old"}});
  // Update returns the changed item, so the reply is checked before any read.
  Json changed = api.Update("/v1/things", "t1", [](Json& item) { item["name"] = "new"; });
  EXPECT_EQ(changed["name"], "new");
  EXPECT_EQ(Call("GET", "/v1/things/t1").body["name"], "new");
  EXPECT_EQ(Listed("/v1/things", "things", "name"), "new");

  // A replacement whole, keeping the ID.
  api.Update("/v1/things", "t1", [](Json& item) { item = {{"id", "t1"}, {"name", "whole"}}; });
  // Comparing the whole body shows that the replacement is stored exactly, with no member of the
  // old item left over.
  EXPECT_EQ(Call("GET", "/v1/things/t1").body, (Json{{"id", "t1"}, {"name", "whole"}}));
  // An unknown ID gives a null JSON and adds no item.
  EXPECT_TRUE(api.Update("/v1/things", "nope", [](Json& item) { item["name"] = "x"; }).is_null());
}

TEST_F(FakeCollections, LifecycleStepsFollowTheRequestsOfAnyKind) {
  api.Seed("/v1/things", {{"id", "t1"}, {"status", "pending"}});
  api.Seed("/v1/things", {{"id", "t2"}, {"status", "other"}});
  // t1 keeps "pending" for three requests and shows "available" from the fourth: the list, the
  // read of t2 and the refused request make the three, so the next list already sees the change.
  api.ChangeAfterRequests("/v1/things", "t1", "status", "available", 3);
  // A list, a read of another item and a request the fake refuses count alike.
  EXPECT_EQ(Listed("/v1/things", "things", "status"), "pending,other");
  EXPECT_EQ(Status("/v1/things/t2"), "other");
  // Without the required parameters or a token this request is refused with 400, yet it still
  // counts toward t1's step.
  EXPECT_EQ(Send(server, "GET", "/v1/things/t1").status, 400);
  EXPECT_EQ(Listed("/v1/things", "things", "status"), "available,other");
  EXPECT_EQ(Status("/v1/things/t1"), "available");

  // Steps of their own per member and count; none at once.
  api.ChangeAfterRequests("/v1/things", "t1", "status", "stopping", 0);
  api.ChangeAfterRequests("/v1/things", "t1", "status", "stopped", 1);
  api.ChangeAfterRequests("/v1/things", "t1", "health", "ok", 2);
  // A step of count k shows from the (k+1)th request after it is set: count 0 shows on the first
  // read, count 1 on the second, count 2 on the third.
  EXPECT_EQ(Call("GET", "/v1/things/t1").body.value("status", ""), "stopping");
  Json second = Call("GET", "/v1/things/t1").body;
  EXPECT_EQ(second.value("status", ""), "stopped");
  // A step adds its member only when its count is reached, so "health" is absent on the second
  // read.
  EXPECT_FALSE(second.contains("health"));
  EXPECT_EQ(Call("GET", "/v1/things/t1").body.value("health", ""), "ok");

  // A deleted item takes its waiting steps with it.
  api.ChangeAfterRequests("/v1/things", "t1", "status", "gone", 1);
  // The "gone" step, due on the second request after it was set, would have changed the reseeded
  // t1; both reads of "fresh" show it left with the deleted item.
  EXPECT_EQ(Call("DELETE", "/v1/things/t1").status, 204);
  api.Seed("/v1/things", {{"id", "t1"}, {"status", "fresh"}});
  EXPECT_EQ(Status("/v1/things/t1"), "fresh");
  EXPECT_EQ(Status("/v1/things/t1"), "fresh");
}

// What a walk through the pages of a list saw: the IDs, pages apart by "|", and the
// total count of the first page.
struct Walk {
  std::string ids;
  // A failed walk is built as Walk{text}, so total stays -1 and the text lands in ids, failing
  // both checks of its case.
  int total = -1;
};

TEST_F(FakeCollections, FilteredListsPageLikeTheOthers) {
  // Seeding order is list order, which gives "a|b|c".
  for (const char* id : {"a", "b", "c"}) api.Seed("/v1/things", {{"id", id}});
  // sg1, sg3 and sg4 are in v1 and sg2 in v2; each VPC's name is its ID followed by "-name".
  for (auto [id, vpc] : {std::pair{"sg1", "v1"}, {"sg2", "v2"}, {"sg3", "v1"}, {"sg4", "v1"}})
    api.Seed("/v1/security_groups", {{"id", id}, {"vpc", {{"id", vpc}, {"name", std::string(vpc) + "-name"}}}});
  api.Seed("/v1/subnets", {{"id", "s1"}});  // reserved IPs are listed only in a subnet that exists
  for (auto [id, group] : {std::pair{"r1", "g1"}, {"r2", "g2"}, {"r3", "g2"}})
    api.Seed("/v1/subnets/s1/reserved_ips", {{"id", id}, {"resource_group", {{"id", group}}}});
  // Follows the next links from a first page of one item; each must be absolute.
  auto walk = [&](const std::string& path, const std::string& key, const std::string& filter) {
    Walk w;
    // With limit=1 each page holds at most one item, so the number of "|" in ids is the number of
    // next links followed.
    Got page = Call("GET", path, "limit=1" + (filter.empty() ? "" : "&" + filter));
    w.total = page.body.value("total_count", -1);
    // A chain of next links that never ends stops after 10 pages and comes back as "status 200".
    for (int pages = 0; page.status == 200 && pages < 10; pages++) {
      for (const Json& item : page.body.at(key)) w.ids += item.value("id", "?");
      // The last page has no next member; an empty filtered page ends here with ids "".
      if (!page.body.contains("next")) return w;
      std::string next = page.body["next"].value("href", "");
      // The rest of the href after this prefix is sent as Call's query, after the required
      // parameters that Call adds.
      std::string prefix = server.BaseUrl() + path + "?";
      if (!next.starts_with(prefix)) return Walk{"relative next: " + next};
      w.ids += "|";
      page = Call("GET", path, next.substr(prefix.size()));
    }
    return Walk{"status " + std::to_string(page.status)};
  };
  struct Case {
    const char* path;
    const char* key;
    const char* filter;
    const char* ids;
    int total;
  };
  // A filter must survive every next link, and total_count counts only matching items: 3 of the 4
  // groups for vpc.id=v1; the two filters together match nothing, so no IDs and 0.
  const Case cases[] = {
      {"/v1/things", "things", "", "a|b|c", 3},
      {"/v1/security_groups", "security_groups", "vpc.id=v1", "sg1|sg3|sg4", 3},
      {"/v1/security_groups", "security_groups", "vpc.name=v2-name", "sg2", 1},
      {"/v1/security_groups", "security_groups", "vpc.id=v1&vpc.name=v2-name", "", 0},
      {"/v1/subnets/s1/reserved_ips", "reserved_ips", "resource_group.id=g2", "r2|r3", 2},
  };
  for (const Case& c : cases) {
    Walk w = walk(c.path, c.key, c.filter);
    // Path and filter name the failing case, since two cases share a path.
    EXPECT_EQ(w.ids, c.ids) << c.path << " " << c.filter;
    EXPECT_EQ(w.total, c.total) << c.path << " " << c.filter;
  }
}

TEST_F(FakeCollections, PagingRequestsThatAreRefused) {
  api.Seed("/v1/security_groups", {{"id", "sg1"}, {"vpc", {{"id", "v1"}}}});
  struct Case {
    const char* query;
    int status;
    const char* code;
  };
  // As the cases show, limit must be a whole number from 1 to 100: 0, 101 and "5x" are refused,
  // 100 is served, and a bad start is refused even beside a filter.
  const Case cases[] = {
      {"limit=0", 400, "bad_limit"},
      {"limit=101", 400, "bad_limit"},
      {"limit=5x", 400, "bad_limit"},
      {"start=nope", 400, "bad_start"},
      {"vpc.id=v1&start=nope", 400, "bad_start"},
      {"limit=100&vpc.id=v1", 200, ""},
  };
  for (const Case& c : cases) {
    Got got = Call("GET", "/v1/security_groups", c.query);
    EXPECT_EQ(got.status, c.status) << c.query;
    // The error code is checked only on the refused cases; a 200 body has no errors member.
    if (c.status != 200) {
      EXPECT_EQ(got.body["errors"][0].value("code", ""), c.code) << c.query;
    }
  }
  // The required parameters stay required on a filtered list.
  EXPECT_EQ(Send(server, "GET", "/v1/security_groups?vpc.id=v1").status, 400);
}

// Any bearer token is taken but a JWT whose "exp" has passed: that one gets the API's
// 401, so that a client's token refresh can be tried against the fake.
TEST_F(FakeCollections, AnExpiredJWTIsRefusedAndEveryOtherTokenTaken) {
  // Seconds since the epoch, the unit of a JWT's "exp", so now - 1 has passed by a second and now
  // + 600 lies ten minutes ahead.
  const long long now =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  struct Case {
    const char* name;
    std::string authorization;
    int status;
    const char* code;
  };
  // "bearer" in lower case with an expired "exp" of 1 is still refused, and an empty header value
  // counts as no token at all.
  const Case cases[] = {
      {"an opaque token", "Bearer t", 200, ""},
      {"a token with dots that is no JWT", "Bearer a.b.c", 200, ""},
      {"a JWT without exp", "Bearer " + MakeJWT(R"({"sub":"me"})"), 200, ""},
      {"a JWT of the future", "Bearer " + MakeJWT(R"({"exp":)" + std::to_string(now + 600) + "}"), 200, ""},
      {"a JWT that has expired", "Bearer " + MakeJWT(R"({"exp":)" + std::to_string(now - 1) + "}"), 401,
       "not_authorized"},
      {"the word in other letters", "bearer " + MakeJWT(R"({"exp":1})"), 401, "not_authorized"},
      {"no token at all", "", 400, "missing_token"},
  };
  for (const Case& c : cases) {
    // Send instead of Call, so the Authorization header under test is the only one sent rather
    // than Call's fixed token.
    Reply r =
        Send(server, "GET", "/v1/things?generation=2&version=2021-01-19", "", {{"Authorization", c.authorization}});
    EXPECT_EQ(r.status, c.status) << c.name;
    Json body = Json::parse(r.body, nullptr, false);
    if (c.status != 200) {
      EXPECT_EQ(body["errors"][0].value("code", ""), c.code) << c.name;
    }
    // Every 401 must also carry the message "Expired token".
    if (c.status == 401) {
      EXPECT_EQ(body["errors"][0].value("message", ""), "Expired token") << c.name;
    }
  }
}

TEST_F(FakeCollections, SubnetBindingsShowInTheSubnet) {
  vpcs.AddVpc({{"id", "v1"}});
  api.Seed("/v1/network_acls", {{"id", "acl2"}, {"name", "second"}});
  api.Seed("/v1/public_gateways", {{"id", "pgw1"}, {"name", "gateway"}});
  // The routing table is seeded under its VPC's own path, while the ACL and the gateway are
  // top-level collections.
  api.Seed("/v1/vpcs/v1/routing_tables", {{"id", "rt2"}, {"name", "other"}, {"resource_type", "routing_table"}});
  // The subnet starts bound to "v1-acl" and "v1-rt", which are never seeded; the PUTs replace
  // them.
  api.Seed("/v1/subnets", {{"id", "s1"},
                           {"vpc", {{"id", "v1"}}},
                           {"network_acl", {{"id", "v1-acl"}}},
                           {"routing_table", {{"id", "v1-rt"}}}});

  EXPECT_EQ(Call("PUT", "/v1/subnets/s1/network_acl", "", R"({"id":"acl2"})").status, 201);
  EXPECT_EQ(Call("PUT", "/v1/subnets/s1/public_gateway", "", R"({"id":"pgw1"})").status, 201);
  EXPECT_EQ(Call("PUT", "/v1/subnets/s1/routing_table", "", R"({"id":"rt2"})").status, 201);
  Json subnet = Call("GET", "/v1/subnets/s1").body;
  // The stored binding must match what Reference makes of the whole acl2 item, not only the ID the
  // PUT body gave.
  EXPECT_EQ(subnet["network_acl"], Reference(api.Item("/v1/network_acls", "acl2")));
  // The gateway's name comes from the seeded item, since the PUT body carried only its ID.
  EXPECT_EQ(At(subnet, "public_gateway.name"), "gateway");
  EXPECT_EQ(At(subnet, "routing_table.resource_type"), "routing_table");
  EXPECT_EQ(Listed("/v1/subnets", "subnets", "network_acl.id"), "acl2");
  EXPECT_EQ(Listed("/v1/subnets", "subnets", "routing_table.id"), "rt2");
  EXPECT_EQ(Call("GET", "/v1/subnets/s1/routing_table").body.value("id", ""), "rt2");

  // Unbinding replies 202; after it the member is gone from both the read and the list, and a
  // second read or unbinding gives 404.
  EXPECT_EQ(Call("DELETE", "/v1/subnets/s1/public_gateway").status, 202);
  EXPECT_FALSE(Call("GET", "/v1/subnets/s1").body.contains("public_gateway"));
  EXPECT_EQ(Listed("/v1/subnets", "subnets", "public_gateway.id"), "");
  EXPECT_EQ(Call("GET", "/v1/subnets/s1/public_gateway").status, 404);
  EXPECT_EQ(Call("DELETE", "/v1/subnets/s1/public_gateway").status, 404);

  // A binding to what is not there changes nothing.
  EXPECT_EQ(Call("PUT", "/v1/subnets/s1/network_acl", "", R"({"id":"nope"})").status, 404);
  // The refused binding to "nope" left acl2 in place.
  EXPECT_EQ(At(Call("GET", "/v1/subnets/s1").body, "network_acl.id"), "acl2");
}

TEST_F(FakeCollections, AclRuleChangesShowInTheAcl) {
  api.Seed("/v1/network_acls", {{"id", "acl1"}, {"name", "first"}});
  // The text ends inside the value of "name", so appending a"} or b"} closes a whole rule.
  const std::string rule = R"({"action":"allow","direction":"inbound","protocol":"all",)"
                           R"("source":"0.0.0.0/0","destination":"0.0.0.0/0","name":")";
  EXPECT_EQ(Call("POST", "/v1/network_acls/acl1/rules", "", rule + "a\"}").status, 201);
  EXPECT_EQ(Call("POST", "/v1/network_acls/acl1/rules", "", rule + "b\"}").status, 201);
  Json acl = Call("GET", "/v1/network_acls/acl1").body;
  ASSERT_EQ(acl["rules"].size(), 2u);
  EXPECT_EQ(acl["rules"][0]["name"], "a");
  // Rules keep creation order and each one's "before" holds the ID of the rule after it: a points
  // at b.
  EXPECT_EQ(acl["rules"][0]["before"]["id"], acl["rules"][1]["id"]);
  // The list embeds the same rules as the read of the ACL.
  EXPECT_EQ(Call("GET", "/v1/network_acls").body["network_acls"][0]["rules"], acl["rules"]);

  const std::string first = acl["rules"][0]["id"];
  EXPECT_EQ(Call("DELETE", "/v1/network_acls/acl1/rules/" + first).status, 204);
  acl = Call("GET", "/v1/network_acls/acl1").body;
  ASSERT_EQ(acl["rules"].size(), 1u);
  EXPECT_EQ(acl["rules"][0]["name"], "b");
  // A refused change leaves the record as it was.
  EXPECT_EQ(Call("DELETE", "/v1/network_acls/acl1/rules/nope").status, 404);
  // After the refused delete only rule b is still there.
  EXPECT_EQ(Call("GET", "/v1/network_acls/acl1").body["rules"].size(), 1u);
}

TEST_F(FakeCollections, ANewVpcIsPendingForTheSetCountOfRequests) {
  // With 1, a new VPC replies "pending" to its create and to one request after it, then shows
  // "available".
  api.SetPendingRequests(1);
  Got made = Call("POST", "/v1/vpcs", "", R"({"name":"fresh"})");
  ASSERT_EQ(made.status, 201);
  EXPECT_EQ(made.body.value("status", ""), "pending");
  std::string item = "/v1/vpcs/" + made.body.value("id", "");
  EXPECT_EQ(Listed("/v1/vpcs", "vpcs", "status"), "pending");
  EXPECT_EQ(Listed("/v1/vpcs", "vpcs", "status"), "available");
  EXPECT_EQ(Status(item), "available");
  // None: available in the create's reply already.
  api.SetPendingRequests(0);
  // With 0 no request is needed: the create's reply is already "available".
  EXPECT_EQ(Call("POST", "/v1/vpcs", "", R"({"name":"at-once"})").body.value("status", ""), "available");
}

TEST_F(FakeCollections, VpcRoutesOfOneZone) {
  vpcs.AddVpc({{"id", "v1"}});
  for (auto [id, zone] : {std::pair{"ra", "z1"}, {"rb", "z2"}, {"rc", "z1"}})
    api.Seed("/v1/vpcs/v1/routes", {{"id", id}, {"zone", {{"name", zone}}}});
  Got got = Call("GET", "/v1/vpcs/v1/routes", "zone.name=z1");
  ASSERT_EQ(got.status, 200);
  // Only ra and rc are in z1.
  EXPECT_EQ(got.body["routes"].size(), 2u);
  EXPECT_EQ(got.body["total_count"], 2);
  // The first link uses the default limit of 50 and keeps the zone filter.
  EXPECT_EQ(got.body["first"]["href"], server.BaseUrl() + "/v1/vpcs/v1/routes?limit=50&zone.name=z1");
  // Routes of an unknown VPC are refused with 404.
  EXPECT_EQ(Call("GET", "/v1/vpcs/nope/routes").status, 404);
}

}  // namespace
}  // namespace qv::fake
