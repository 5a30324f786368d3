// The VPC family's operations through the real HTTP stack against the fake regional API:
// method, path, query and body of each, what each listed status gives, and the fake's
// VPC lifecycle and defaults.
#include <gtest/gtest.h>

#include "client/vpc/vpc.hpp"
#include "fake/vpc_api.hpp"
#include "unit/api_network/op_test_util.hpp"

namespace qv::client::vpc {
namespace {

using nettest::kStdQuery;
using nettest::StatusCase;
using nettest::Sum;

// An operation as the fake sees it: the request it sends and what it returns.
struct RouteCase {
  const char* op;
  std::function<std::string()> call;
  const char* method;
  const char* path;            // raw path, as sent
  const char* query;           // raw query, as sent
  const char* want;            // Sum of the result
  const char* body = nullptr;  // the body sent, when checked ("" for none)
};

void RunRoutes(std::span<const RouteCase> cases, fake::FakeServer& server) {
  for (const RouteCase& c : cases) {
    server.ClearRequests();
    EXPECT_EQ(c.call(), c.want) << c.op;
    auto reqs = server.Requests();
    ASSERT_FALSE(reqs.empty()) << c.op;
    EXPECT_EQ(reqs.back().method, c.method) << c.op;
    EXPECT_EQ(reqs.back().path, c.path) << c.op;
    EXPECT_EQ(reqs.back().query, c.query) << c.op;
    if (c.body) {
      EXPECT_EQ(reqs.back().body, c.body) << c.op;
    }
  }
}

class VpcOps : public nettest::FakeAPI {
 protected:
  void SetUp() override {
    FakeAPI::SetUp();
    fake.SetPendingReads(0);
    fake.AddVpc({{"id", "v1"}, {"name", "first"}});
    fake.AddVpc({{"id", "v2"}, {"classic_access", true}});
    api.Seed("/v1/vpcs/v1/address_prefixes", {{"id", "ap1"}, {"cidr", "10.0.0.0/18"}});
    api.Seed("/v1/vpcs/v1/address_prefixes", {{"id", "ap2"}, {"cidr", "10.0.64.0/18"}});
    api.Seed("/v1/vpcs/v1/routes", {{"id", "ra"}, {"zone", {{"name", "us-south-1"}}}});
    api.Seed("/v1/vpcs/v1/routes", {{"id", "rb"}, {"zone", {{"name", "us-south-2"}}}});
    api.Seed("/v1/vpcs/v1/routing_tables", {{"id", "rt1"}, {"name", "second"}});
    for (const char* id : {"t1", "t2", "t3"}) api.Seed("/v1/vpcs/v1/routing_tables/rt1/routes", {{"id", id}});
  }

  fake::VpcApi fake{server, api};
  Client vpcs = Make<Client>();
};

// Builds a params record, lets `fill` set it, calls `op` and sums up the result.
template <class P, class R>
std::function<std::string()> Op(Client& client, Result<R> (Client::*op)(P*), std::function<void(P&)> fill = {}) {
  return [&client, op, fill] {
    P p;
    if (fill) fill(p);
    return Sum((client.*op)(&p));
  };
}

// Parameter fillers.
auto Vpc(const char* id) {
  return [id](auto& p) { p.ID = id; };
}
auto Item(const char* vpc, const char* id) {
  return [vpc, id](auto& p) {
    p.VpcID = vpc;
    p.ID = id;
  };
}
auto InVpc(const char* vpc) {
  return [vpc](auto& p) { p.VpcID = vpc; };
}
auto InTable() {
  return [](auto& p) {
    p.VpcID = "v1";
    p.RoutingTableID = "rt1";
  };
}
auto TableRoute(const char* id) {
  return [id](auto& p) {
    InTable()(p);
    p.ID = id;
  };
}

TEST_F(VpcOps, VPCs) {
  using C = Client;
  const RouteCase cases[] = {
      {"ListVpcs", Op<ListVpcsParams>(vpcs, &C::ListVpcs), "GET", "/v1/vpcs", kStdQuery, "[v1,v2]"},
      {"ListVpcs page",
       Op<ListVpcsParams>(vpcs, &C::ListVpcs,
                          [](auto& p) {
                            p.ClassicAccess = false;
                            p.Limit = 1;
                            p.Start = "";
                          }),
       "GET", "/v1/vpcs", "classic_access=false&generation=2&limit=1&version=2021-01-19", "[v1] next"},
      {"ListVpcs limit 0 is sent", Op<ListVpcsParams>(vpcs, &C::ListVpcs, [](auto& p) { p.Limit = 0; }), "GET",
       "/v1/vpcs", "generation=2&limit=0&version=2021-01-19", "container 400"},
      {"GetVpc", Op<GetVpcParams>(vpcs, &C::GetVpc, Vpc("v1")), "GET", "/v1/vpcs/v1", kStdQuery, "v1"},
      {"GetVpc one segment", Op<GetVpcParams>(vpcs, &C::GetVpc, Vpc("a/b?c d")), "GET", "/v1/vpcs/a%2Fb%3Fc%20d",
       kStdQuery, "GetVpcNotFound 404"},
      {"CreateVpc",
       Op<CreateVpcParams>(vpcs, &C::CreateVpc,
                           [](auto& p) {
                             p.Body.emplace().Name = "new";
                             p.FutureVersion = true;
                           }),
       "POST", "/v1/vpcs", "future_version=true&generation=2&version=2021-01-19", "vpc-1", R"({"name":"new"})"},
      {"UpdateVpc",
       Op<UpdateVpcParams>(vpcs, &C::UpdateVpc,
                           [](auto& p) {
                             p.ID = "v1";
                             p.Body.emplace().Name = "renamed";
                           }),
       "PATCH", "/v1/vpcs/v1", kStdQuery, "v1", R"({"name":"renamed"})"},
      {"DeleteVpc", Op<DeleteVpcParams>(vpcs, &C::DeleteVpc, Vpc("v2")), "DELETE", "/v1/vpcs/v2", kStdQuery,
       "no content"},
      {"GetVpc deleted", Op<GetVpcParams>(vpcs, &C::GetVpc, Vpc("v2")), "GET", "/v1/vpcs/v2", kStdQuery,
       "GetVpcNotFound 404"},
  };
  RunRoutes(cases, server);

  // An empty patch is still sent; no patch sends no body.
  UpdateVpcParams empty;
  empty.ID = "v1";
  empty.Body.emplace();
  UpdateVpcParams none;
  none.ID = "v1";
  (void)vpcs.UpdateVpc(&empty);
  (void)vpcs.UpdateVpc(&none);

  const StatusCase statuses[] = {
      {"CreateVpc", Op<CreateVpcParams>(vpcs, &C::CreateVpc), "POST", "/v1/vpcs", {400}},
      {"DeleteVpc", Op<DeleteVpcParams>(vpcs, &C::DeleteVpc, Vpc("x")), "DELETE", "/v1/vpcs/x", {400, 404, 409}},
      {"GetVpc", Op<GetVpcParams>(vpcs, &C::GetVpc, Vpc("x")), "GET", "/v1/vpcs/x", {404}},
      {"ListVpcs", Op<ListVpcsParams>(vpcs, &C::ListVpcs), "GET", "/v1/vpcs", {}},
      {"UpdateVpc", Op<UpdateVpcParams>(vpcs, &C::UpdateVpc, Vpc("x")), "PATCH", "/v1/vpcs/x", {400, 404}},
  };
  nettest::RunStatuses(statuses, server);
}

TEST_F(VpcOps, DefaultsGoIntoTheCallersParams) {
  GetVpcParams defaults;
  defaults.ID = "v1";
  ASSERT_TRUE(vpcs.GetVpc(&defaults));
  EXPECT_EQ(defaults.Generation, 2);
  EXPECT_EQ(defaults.Version, "2021-01-19");

  GetVpcParams given{.Generation = 1, .ID = "v1", .Version = "2024-05-06"};  // every member given
  ASSERT_TRUE(vpcs.GetVpc(&given));
  EXPECT_EQ(Last("GET", "/v1/vpcs/v1").query, "generation=1&version=2024-05-06");

  EXPECT_THROW((void)vpcs.GetVpc(nullptr), FatalError);
}

// Replies the fake does not give by itself, scripted: what the readers make of them.
TEST_F(VpcOps, ReplyShapes) {
  using C = Client;
  struct Case {
    const char* name;
    const char* method;
    const char* path;
    fake::Reply reply;
    std::function<std::string()> call;
    const char* want;
  };
  const Case cases[] = {
      {"202 whatever the body", "DELETE", "/v1/vpcs/v1", fake::Reply::Json(202, "not json"),
       Op<DeleteVpcParams>(vpcs, &C::DeleteVpc, Vpc("v1")), "accepted"},
      {"200 to a delete takes the general way", "DELETE", "/v1/vpcs/v1", fake::Reply::Json(200, ""),
       Op<DeleteVpcParams>(vpcs, &C::DeleteVpc, Vpc("v1")), "server 200"},
      {"listed error with an empty body", "DELETE", "/v1/vpcs/v1", fake::Reply::Json(400, ""),
       Op<DeleteVpcParams>(vpcs, &C::DeleteVpc, Vpc("v1")), "DeleteVpcBadRequest 400"},
      {"listed error that is not JSON", "DELETE", "/v1/vpcs/v1", fake::Reply::Json(400, "<html>"),
       Op<DeleteVpcParams>(vpcs, &C::DeleteVpc, Vpc("v1")),
       "error 400: Response HTTP Status Code: 400\ninvalid JSON: parse error at line 1, column 1: syntax error while "
       "parsing value - invalid literal; last read: '<'"},
      {"200 to a create takes the general way", "POST", "/v1/vpcs", fake::Reply::Json(200, R"({"id":"v9"})"),
       Op<CreateVpcParams>(vpcs, &C::CreateVpc), "container 200"},
      {"unlisted 404 with an HTML page", "GET", "/v1/vpcs", fake::Reply::Json(404, "<html>"),
       Op<ListVpcsParams>(vpcs, &C::ListVpcs), "server 404"},
      {"unlisted 404 with an error reply", "GET", "/v1/vpcs", fake::Reply::Json(404, "{}"),
       Op<ListVpcsParams>(vpcs, &C::ListVpcs), "container 404"},
      {"success that does not decode", "GET", "/v1/vpcs/v1", fake::Reply::Json(200, R"({"classic_access":"yes"})"),
       Op<GetVpcParams>(vpcs, &C::GetVpc, Vpc("v1")),
       "error 200: Response HTTP Status Code: 200\njson: cannot decode string into of type bool at \"classic_access\""},
      {"409 to a routing table route create is unlisted", "POST", "/v1/vpcs/v1/routing_tables/rt1/routes",
       fake::Reply::Json(409, "null"),
       Op<CreateVpcRoutingTableRouteParams>(vpcs, &C::CreateVpcRoutingTableRoute, InTable()), "container 409"},
      {"403 to a routing table read is unlisted", "GET", "/v1/vpcs/v1/routing_tables/rt1", fake::Reply::Json(403, ""),
       Op<GetVpcRoutingTableParams>(vpcs, &C::GetVpcRoutingTable, Item("v1", "rt1")), "server 403"},
  };
  for (const auto& c : cases) {
    server.Script(c.method, c.path, c.reply);
    EXPECT_EQ(c.call(), c.want) << c.name;
  }

  // An empty success body still gives a payload, with nothing set.
  server.Script("GET", "/v1/vpcs/v1/routes/ra", fake::Reply::Json(200, ""));
  GetVpcRouteParams p;
  Item("v1", "ra")(p);
  auto route = vpcs.GetVpcRoute(&p);
  ASSERT_TRUE(route && route->Payload);
  EXPECT_EQ(api::ToJSON(*route->Payload), api::ToJSON(models::Route{}));
}

TEST_F(VpcOps, NewVpcIsPendingThenAvailable) {
  fake.SetPendingReads(2);
  CreateVpcParams create;
  create.Body.emplace().Name = "fresh";
  auto made = vpcs.CreateVpc(&create);
  ASSERT_TRUE(made && made->Payload);
  EXPECT_EQ(made->Payload->Status, "pending");
  std::vector<std::string> seen;
  for (int i = 0; i < 3; i++) {
    GetVpcParams get;
    get.ID = *made->Payload->ID;
    auto got = vpcs.GetVpc(&get);
    ASSERT_TRUE(got && got->Payload);
    seen.push_back(got->Payload->Status.value_or("?"));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"pending", "pending", "available"}));
  // A new VPC comes with its defaults.
  EXPECT_EQ(made->Payload->DefaultRoutingTable->ID, "vpc-1-rt");
  EXPECT_EQ(made->Payload->DefaultSecurityGroup->ID, "vpc-1-sg");
  EXPECT_EQ(made->Payload->DefaultNetworkACL->ID, "vpc-1-acl");
}

TEST_F(VpcOps, Defaults) {
  using C = Client;
  const RouteCase cases[] = {
      {"GetVpcDefaultRoutingTable", Op<GetVpcDefaultRoutingTableParams>(vpcs, &C::GetVpcDefaultRoutingTable, Vpc("v1")),
       "GET", "/v1/vpcs/v1/default_routing_table", kStdQuery, "v1-rt"},
      {"GetVpcDefaultSecurityGroup",
       Op<GetVpcDefaultSecurityGroupParams>(vpcs, &C::GetVpcDefaultSecurityGroup, Vpc("v1")), "GET",
       "/v1/vpcs/v1/default_security_group", kStdQuery, "v1-sg"},
      {"GetVpcDefaultSecurityGroup of no VPC",
       Op<GetVpcDefaultSecurityGroupParams>(vpcs, &C::GetVpcDefaultSecurityGroup, Vpc("x")), "GET",
       "/v1/vpcs/x/default_security_group", kStdQuery, "GetVpcDefaultSecurityGroupNotFound 404"},
  };
  RunRoutes(cases, server);

  GetVpcDefaultSecurityGroupParams p;
  p.ID = "v1";
  auto group = vpcs.GetVpcDefaultSecurityGroup(&p);
  ASSERT_TRUE(group && group->Payload);
  EXPECT_EQ(api::ToJSON(group->Payload->Rules),
            R"([{"direction":"inbound","id":"v1-sg-in","protocol":"all","remote":{"id":"v1-sg"}},)"
            R"({"direction":"outbound","id":"v1-sg-out","protocol":"all","remote":{"cidr_block":"0.0.0.0/0"}}])");
  EXPECT_EQ(api::ToJSON(group->Payload->Vpc), R"({"id":"v1","name":"first"})");

  const StatusCase statuses[] = {
      {"GetVpcDefaultRoutingTable",
       Op<GetVpcDefaultRoutingTableParams>(vpcs, &C::GetVpcDefaultRoutingTable, Vpc("x")),
       "GET",
       "/v1/vpcs/x/default_routing_table",
       {404}},
      {"GetVpcDefaultSecurityGroup",
       Op<GetVpcDefaultSecurityGroupParams>(vpcs, &C::GetVpcDefaultSecurityGroup, Vpc("x")),
       "GET",
       "/v1/vpcs/x/default_security_group",
       {404}},
  };
  nettest::RunStatuses(statuses, server);
}

TEST_F(VpcOps, AddressPrefixes) {
  using C = Client;
  const char* prefixes = "/v1/vpcs/v1/address_prefixes";
  const RouteCase cases[] = {
      {"ListVpcAddressPrefixes", Op<ListVpcAddressPrefixesParams>(vpcs, &C::ListVpcAddressPrefixes, InVpc("v1")), "GET",
       prefixes, kStdQuery, "[ap1,ap2]"},
      {"ListVpcAddressPrefixes page",
       Op<ListVpcAddressPrefixesParams>(vpcs, &C::ListVpcAddressPrefixes,
                                        [](auto& p) {
                                          p.VpcID = "v1";
                                          p.Limit = 1;
                                          p.Start = "ap2";
                                        }),
       "GET", prefixes, "generation=2&limit=1&start=ap2&version=2021-01-19", "[ap2]"},
      {"CreateVpcAddressPrefix",
       Op<CreateVpcAddressPrefixParams>(vpcs, &C::CreateVpcAddressPrefix,
                                        [](auto& p) {
                                          p.VpcID = "v1";
                                          p.FutureVersion = true;
                                          auto& b = p.Body.emplace();
                                          b.Cidr = "10.0.128.0/18";
                                          b.Zone.emplace().Name = "us-south-1";
                                        }),
       "POST", prefixes, "future_version=true&generation=2&version=2021-01-19", "r1-fake",
       R"({"cidr":"10.0.128.0/18","zone":{"name":"us-south-1"}})"},
      {"GetVpcAddressPrefix", Op<GetVpcAddressPrefixParams>(vpcs, &C::GetVpcAddressPrefix, Item("v1", "ap1")), "GET",
       "/v1/vpcs/v1/address_prefixes/ap1", kStdQuery, "ap1"},
      {"UpdateVpcAddressPrefix",
       Op<UpdateVpcAddressPrefixParams>(vpcs, &C::UpdateVpcAddressPrefix,
                                        [](auto& p) {
                                          p.VpcID = "v1";
                                          p.ID = "ap1";
                                          p.FutureVersion = false;
                                          p.Body.emplace().IsDefault = false;
                                        }),
       "PATCH", "/v1/vpcs/v1/address_prefixes/ap1", "future_version=false&generation=2&version=2021-01-19", "ap1",
       R"({"is_default":false})"},
      {"DeleteVpcAddressPrefix", Op<DeleteVpcAddressPrefixParams>(vpcs, &C::DeleteVpcAddressPrefix, Item("v1", "ap2")),
       "DELETE", "/v1/vpcs/v1/address_prefixes/ap2", kStdQuery, "no content"},
  };
  RunRoutes(cases, server);

  const char* one = "/v1/vpcs/v1/address_prefixes/x";
  const StatusCase statuses[] = {
      {"CreateVpcAddressPrefix",
       Op<CreateVpcAddressPrefixParams>(vpcs, &C::CreateVpcAddressPrefix, InVpc("v1")),
       "POST",
       prefixes,
       {400, 404, 409}},
      {"DeleteVpcAddressPrefix",
       Op<DeleteVpcAddressPrefixParams>(vpcs, &C::DeleteVpcAddressPrefix, Item("v1", "x")),
       "DELETE",
       one,
       {404, 409}},
      {"GetVpcAddressPrefix",
       Op<GetVpcAddressPrefixParams>(vpcs, &C::GetVpcAddressPrefix, Item("v1", "x")),
       "GET",
       one,
       {404}},
      {"ListVpcAddressPrefixes",
       Op<ListVpcAddressPrefixesParams>(vpcs, &C::ListVpcAddressPrefixes, InVpc("v1")),
       "GET",
       prefixes,
       {404}},
      {"UpdateVpcAddressPrefix",
       Op<UpdateVpcAddressPrefixParams>(vpcs, &C::UpdateVpcAddressPrefix, Item("v1", "x")),
       "PATCH",
       one,
       {400, 404, 409}},
  };
  nettest::RunStatuses(statuses, server);
}

TEST_F(VpcOps, VpcRoutes) {
  using C = Client;
  const char* routes = "/v1/vpcs/v1/routes";
  const RouteCase cases[] = {
      {"ListVpcRoutes", Op<ListVpcRoutesParams>(vpcs, &C::ListVpcRoutes, InVpc("v1")), "GET", routes, kStdQuery,
       "[ra,rb]"},
      {"ListVpcRoutes empty zone",
       Op<ListVpcRoutesParams>(vpcs, &C::ListVpcRoutes,
                               [](auto& p) {
                                 p.VpcID = "v1";
                                 p.ZoneName = "";
                               }),
       "GET", routes, kStdQuery, "[ra,rb]"},
      {"ListVpcRoutes of a zone",
       Op<ListVpcRoutesParams>(vpcs, &C::ListVpcRoutes,
                               [](auto& p) {
                                 p.VpcID = "v1";
                                 p.ZoneName = "us-south-2";
                               }),
       "GET", routes, "generation=2&version=2021-01-19&zone.name=us-south-2", "[rb]"},
      {"CreateVpcRoute",
       Op<CreateVpcRouteParams>(vpcs, &C::CreateVpcRoute,
                                [](auto& p) {
                                  p.VpcID = "v1";
                                  auto& r = p.RoutePrototype.emplace();
                                  r.Destination = "192.168.0.0/16";
                                  r.Action = "drop";
                                  r.Zone.emplace().Name = "us-south-1";
                                }),
       "POST", routes, kStdQuery, "r1-fake",
       R"({"action":"drop","destination":"192.168.0.0/16","next_hop":null,"zone":{"name":"us-south-1"}})"},
      {"GetVpcRoute", Op<GetVpcRouteParams>(vpcs, &C::GetVpcRoute, Item("v1", "ra")), "GET", "/v1/vpcs/v1/routes/ra",
       kStdQuery, "ra"},
      {"UpdateVpcRoute",
       Op<UpdateVpcRouteParams>(vpcs, &C::UpdateVpcRoute,
                                [](auto& p) {
                                  p.VpcID = "v1";
                                  p.ID = "ra";
                                  p.RoutePatch.emplace();
                                }),
       "PATCH", "/v1/vpcs/v1/routes/ra", kStdQuery, "ra", "{}"},
      {"DeleteVpcRoute", Op<DeleteVpcRouteParams>(vpcs, &C::DeleteVpcRoute, Item("v1", "rb")), "DELETE",
       "/v1/vpcs/v1/routes/rb", kStdQuery, "accepted"},
      {"CreateVpcRoute without body", Op<CreateVpcRouteParams>(vpcs, &C::CreateVpcRoute, InVpc("v1")), "POST", routes,
       kStdQuery, "CreateVpcRouteBadRequest 400", ""},
  };
  RunRoutes(cases, server);

  const char* one = "/v1/vpcs/v1/routes/x";
  const StatusCase statuses[] = {
      {"CreateVpcRoute",
       Op<CreateVpcRouteParams>(vpcs, &C::CreateVpcRoute, InVpc("v1")),
       "POST",
       routes,
       {400, 404, 409}},
      {"DeleteVpcRoute", Op<DeleteVpcRouteParams>(vpcs, &C::DeleteVpcRoute, Item("v1", "x")), "DELETE", one, {404}},
      {"GetVpcRoute", Op<GetVpcRouteParams>(vpcs, &C::GetVpcRoute, Item("v1", "x")), "GET", one, {404}},
      {"ListVpcRoutes", Op<ListVpcRoutesParams>(vpcs, &C::ListVpcRoutes, InVpc("v1")), "GET", routes, {404}},
      {"UpdateVpcRoute",
       Op<UpdateVpcRouteParams>(vpcs, &C::UpdateVpcRoute, Item("v1", "x")),
       "PATCH",
       one,
       {400, 404, 409}},
  };
  nettest::RunStatuses(statuses, server);
}

TEST_F(VpcOps, RoutingTables) {
  using C = Client;
  const char* tables = "/v1/vpcs/v1/routing_tables";
  const RouteCase cases[] = {
      {"ListVpcRoutingTables", Op<ListVpcRoutingTablesParams>(vpcs, &C::ListVpcRoutingTables, InVpc("v1")), "GET",
       tables, kStdQuery, "[v1-rt,rt1]"},
      {"ListVpcRoutingTables page",
       Op<ListVpcRoutingTablesParams>(vpcs, &C::ListVpcRoutingTables,
                                      [](auto& p) {
                                        p.VpcID = "v1";
                                        p.Limit = 1;
                                        p.Start = "";
                                      }),
       "GET", tables, "generation=2&limit=1&version=2021-01-19", "[v1-rt] next"},
      {"CreateVpcRoutingTable",
       Op<CreateVpcRoutingTableParams>(vpcs, &C::CreateVpcRoutingTable,
                                       [](auto& p) {
                                         p.VpcID = "v1";
                                         auto& b = p.Body.emplace();
                                         b.Name = "third";
                                         b.RouteVpcZoneIngress = true;
                                       }),
       "POST", tables, kStdQuery, "r1-fake", R"({"name":"third","route_vpc_zone_ingress":true})"},
      {"GetVpcRoutingTable", Op<GetVpcRoutingTableParams>(vpcs, &C::GetVpcRoutingTable, Item("v1", "rt1")), "GET",
       "/v1/vpcs/v1/routing_tables/rt1", kStdQuery, "rt1"},
      {"UpdateVpcRoutingTable",
       Op<UpdateVpcRoutingTableParams>(vpcs, &C::UpdateVpcRoutingTable,
                                       [](auto& p) {
                                         p.VpcID = "v1";
                                         p.ID = "rt1";
                                         p.Body.emplace().RouteHubspanIngress = false;
                                       }),
       "PATCH", "/v1/vpcs/v1/routing_tables/rt1", kStdQuery, "rt1", R"({"route_hubspan_ingress":false})"},
      {"DeleteVpcRoutingTable", Op<DeleteVpcRoutingTableParams>(vpcs, &C::DeleteVpcRoutingTable, Item("v1", "r1-fake")),
       "DELETE", "/v1/vpcs/v1/routing_tables/r1-fake", kStdQuery, "accepted"},
  };
  RunRoutes(cases, server);

  const char* one = "/v1/vpcs/v1/routing_tables/x";
  const StatusCase statuses[] = {
      {"CreateVpcRoutingTable",
       Op<CreateVpcRoutingTableParams>(vpcs, &C::CreateVpcRoutingTable, InVpc("v1")),
       "POST",
       tables,
       {400, 404}},
      {"DeleteVpcRoutingTable",
       Op<DeleteVpcRoutingTableParams>(vpcs, &C::DeleteVpcRoutingTable, Item("v1", "x")),
       "DELETE",
       one,
       {403, 404, 409}},
      {"GetVpcRoutingTable",
       Op<GetVpcRoutingTableParams>(vpcs, &C::GetVpcRoutingTable, Item("v1", "x")),
       "GET",
       one,
       {404}},
      {"ListVpcRoutingTables",
       Op<ListVpcRoutingTablesParams>(vpcs, &C::ListVpcRoutingTables, InVpc("v1")),
       "GET",
       tables,
       {404}},
      {"UpdateVpcRoutingTable",
       Op<UpdateVpcRoutingTableParams>(vpcs, &C::UpdateVpcRoutingTable, Item("v1", "x")),
       "PATCH",
       one,
       {400, 404, 409}},
  };
  nettest::RunStatuses(statuses, server);
}

TEST_F(VpcOps, RoutingTableRoutes) {
  using C = Client;
  const char* routes = "/v1/vpcs/v1/routing_tables/rt1/routes";
  const RouteCase cases[] = {
      {"ListVpcRoutingTableRoutes", Op<ListVpcRoutingTableRoutesParams>(vpcs, &C::ListVpcRoutingTableRoutes, InTable()),
       "GET", routes, kStdQuery, "[t1,t2,t3]"},
      {"CreateVpcRoutingTableRoute",
       Op<CreateVpcRoutingTableRouteParams>(vpcs, &C::CreateVpcRoutingTableRoute,
                                            [](auto& p) {
                                              InTable()(p);
                                              auto& r = p.Body.emplace();
                                              r.Destination = "10.1.0.0/16";
                                              r.NextHop.emplace().Address = "10.0.0.4";
                                            }),
       "POST", routes, kStdQuery, "r1-fake",
       R"({"destination":"10.1.0.0/16","next_hop":{"address":"10.0.0.4"},"zone":null})"},
      {"GetVpcRoutingTableRoute",
       Op<GetVpcRoutingTableRouteParams>(vpcs, &C::GetVpcRoutingTableRoute, TableRoute("t1")), "GET",
       "/v1/vpcs/v1/routing_tables/rt1/routes/t1", kStdQuery, "t1"},
      {"UpdateVpcRoutingTableRoute",
       Op<UpdateVpcRoutingTableRouteParams>(vpcs, &C::UpdateVpcRoutingTableRoute,
                                            [](auto& p) {
                                              TableRoute("t1")(p);
                                              p.Body.emplace().Name = "renamed";
                                            }),
       "PATCH", "/v1/vpcs/v1/routing_tables/rt1/routes/t1", kStdQuery, "t1", R"({"name":"renamed"})"},
      {"DeleteVpcRoutingTableRoute",
       Op<DeleteVpcRoutingTableRouteParams>(vpcs, &C::DeleteVpcRoutingTableRoute, TableRoute("r1-fake")), "DELETE",
       "/v1/vpcs/v1/routing_tables/rt1/routes/r1-fake", kStdQuery, "no content"},
  };
  RunRoutes(cases, server);

  const char* one = "/v1/vpcs/v1/routing_tables/rt1/routes/x";
  const StatusCase statuses[] = {
      {"CreateVpcRoutingTableRoute",
       Op<CreateVpcRoutingTableRouteParams>(vpcs, &C::CreateVpcRoutingTableRoute, InTable()),
       "POST",
       routes,
       {400, 404}},
      {"DeleteVpcRoutingTableRoute",
       Op<DeleteVpcRoutingTableRouteParams>(vpcs, &C::DeleteVpcRoutingTableRoute, TableRoute("x")),
       "DELETE",
       one,
       {404}},
      {"GetVpcRoutingTableRoute",
       Op<GetVpcRoutingTableRouteParams>(vpcs, &C::GetVpcRoutingTableRoute, TableRoute("x")),
       "GET",
       one,
       {404}},
      {"ListVpcRoutingTableRoutes",
       Op<ListVpcRoutingTableRoutesParams>(vpcs, &C::ListVpcRoutingTableRoutes, InTable()),
       "GET",
       routes,
       {404}},
      {"UpdateVpcRoutingTableRoute",
       Op<UpdateVpcRoutingTableRouteParams>(vpcs, &C::UpdateVpcRoutingTableRoute, TableRoute("x")),
       "PATCH",
       one,
       {400, 404, 409}},
  };
  nettest::RunStatuses(statuses, server);
}

// A caller pages with the start token of each reply's next link until there is none.
TEST_F(VpcOps, RoutingTableRoutesPageThrough) {
  std::vector<std::string> ids;
  std::optional<std::string> start;
  for (int page = 0; page < 10; page++) {
    ListVpcRoutingTableRoutesParams p;
    InTable()(p);
    p.Limit = 2;
    p.Start = start;
    auto r = vpcs.ListVpcRoutingTableRoutes(&p);
    ASSERT_TRUE(r && r->Payload && r->Payload->Routes);
    for (const auto& route : *r->Payload->Routes) ids.push_back(route->ID.value_or("?"));
    if (!r->Payload->Next) break;
    const std::string& href = *r->Payload->Next->Href;
    start = href.substr(href.find("start=") + 6);
  }
  EXPECT_EQ(ids, (std::vector<std::string>{"t1", "t2", "t3"}));
  EXPECT_EQ(server.RequestsTo("GET", "/v1/vpcs/v1/routing_tables/rt1/routes").back().query,
            "generation=2&limit=2&start=t3&version=2021-01-19");
}

}  // namespace
}  // namespace qv::client::vpc
