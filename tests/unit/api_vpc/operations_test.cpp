// The VPC family's operations through the real HTTP stack against the fake regional API:
// method, path, query and body of each, what each listed status gives, and the fake's
// VPC lifecycle and defaults.
#include <gtest/gtest.h>

#include "client/vpc/vpc.hpp"
#include "fake/vpc_api.hpp"
#include "unit/shared/op_table.hpp"

namespace qv::client::vpc {
namespace {

using optest::kStdQuery;
using optest::Listed;
using optest::Op;
using optest::OpCase;
using optest::Sum;

class VpcOps : public optest::FakeAPI {
 protected:
  // The base setup runs first, so the fake and the API it serves are ready before anything is
  // seeded into them.
  void SetUp() override {
    FakeAPI::SetUp();
    // No request sees a VPC as pending here; NewVpcIsPendingThenAvailable raises this to 2 so that
    // a new VPC stays pending for its first two reads.
    api.SetPendingRequests(0);
    // The name "first" comes back in the VPC reference of the default security group that
    // DefaultSecurityGroupRecord checks.
    fake.AddVpc({{"id", "v1"}, {"name", "first"}});
    // v2 is the only VPC with classic access, so a list filtered on classic_access=false with a
    // limit of 1 gives v1 and a next link. The VPCs test also deletes v2 and then reads it.
    fake.AddVpc({{"id", "v2"}, {"classic_access", true}});
    // Two prefixes, so a page that starts at ap2 with a limit of 1 holds only ap2.
    api.Seed("/v1/vpcs/v1/address_prefixes", {{"id", "ap1"}, {"cidr", "10.0.0.0/18"}});
    api.Seed("/v1/vpcs/v1/address_prefixes", {{"id", "ap2"}, {"cidr", "10.0.64.0/18"}});
    // The routes are in different zones, so filtering on us-south-2 keeps rb alone.
    api.Seed("/v1/vpcs/v1/routes", {{"id", "ra"}, {"zone", {{"name", "us-south-1"}}}});
    api.Seed("/v1/vpcs/v1/routes", {{"id", "rb"}, {"zone", {{"name", "us-south-2"}}}});
    // rt1 is listed after the table the fake makes by itself for v1, so the listing is
    // [v1-rt,rt1].
    api.Seed("/v1/vpcs/v1/routing_tables", {{"id", "rt1"}, {"name", "second"}});
    // Three routes, so with a page size of 2 the paging test needs two pages, and the second one
    // starts at t3.
    for (const char* id : {"t1", "t2", "t3"}) api.Seed("/v1/vpcs/v1/routing_tables/rt1/routes", {{"id", id}});
  }

  // Members are built in declaration order, so the fake is wired to server and api before the
  // client is made. SetUp seeds it only after construction.
  fake::VpcApi fake{server, api};
  // Each test gets a fresh fixture, so ids that the fake hands out, such as vpc-1 and r1-fake,
  // start over in every test.
  Client vpcs = Make<Client>();
};

// Parameter fillers.
auto Vpc(const char* id) {
  return [id](auto& p) { p.ID = id; };
}
// Sets the parent VPC and the child's ID, for items that sit directly under a VPC.
auto Item(const char* vpc, const char* id) {
  return [vpc, id](auto& p) {
    p.VpcID = vpc;
    p.ID = id;
  };
}
// Sets only the parent VPC, for list and create calls on a VPC's collections.
auto InVpc(const char* vpc) {
  return [vpc](auto& p) { p.VpcID = vpc; };
}
// Fixed to v1 and rt1, the VPC and table that SetUp seeds routes under.
auto InTable() {
  return [](auto& p) {
    p.VpcID = "v1";
    p.RoutingTableID = "rt1";
  };
}
// Builds on InTable, so every routing table route call targets v1/rt1 and differs only by route
// ID.
auto TableRoute(const char* id) {
  return [id](auto& p) {
    InTable()(p);
    p.ID = id;
  };
}

// The cases share one fake, so the delete of v2 must stay ahead of the read that expects a 404 for
// it.
TEST_F(VpcOps, VPCs) {
  using C = Client;
  // Expected queries list their keys in alphabetical order, and zone.name sorts after version. A
  // path ID such as "a/b?c d" is escaped to a%2Fb%3Fc%20d, so it stays a single segment.
  const OpCase cases[] = {
      {"ListVpcs", Op<ListVpcsParams>(vpcs, &C::ListVpcs), "GET", "/v1/vpcs", kStdQuery, "", "[v1,v2]", Listed()},
      {"ListVpcs page",
       Op<ListVpcsParams>(vpcs, &C::ListVpcs,
                          [](auto& p) {
                            // A false filter is still sent, as classic_access=false.
                            p.ClassicAccess = false;
                            // Limit 1 stops after v1 and leaves a next link. Unlike an empty
                            // Start, a limit of 0 is still put in the query, as the next case
                            // shows.
                            p.Limit = 1;
                            // An empty Start is left out of the query altogether.
                            p.Start = "";
                          }),
       "GET", "/v1/vpcs", "classic_access=false&generation=2&limit=1&version=2021-01-19", "", "[v1] next"},
      {"ListVpcs limit 0 is sent", Op<ListVpcsParams>(vpcs, &C::ListVpcs, [](auto& p) { p.Limit = 0; }), "GET",
       "/v1/vpcs", "generation=2&limit=0&version=2021-01-19", "", "container 400"},
      {"GetVpc", Op<VpcParams>(vpcs, &C::GetVpc, Vpc("v1")), "GET", "/v1/vpcs/v1", kStdQuery, "", "v1", Listed({404})},
      {"GetVpc one segment", Op<VpcParams>(vpcs, &C::GetVpc, Vpc("a/b?c d")), "GET", "/v1/vpcs/a%2Fb%3Fc%20d",
       kStdQuery, "", "GetVpcNotFound 404"},
      {"CreateVpc",
       Op<CreateVpcParams>(vpcs, &C::CreateVpc,
                           [](auto& p) {
                             // Only the members that are set end up in the body, so the body is
                             // just {"name":"new"}. The reply is the fake's first created id,
                             // vpc-1.
                             p.Body.emplace().Name = "new";
                             // Adds future_version=true, which sorts ahead of generation.
                             p.FutureVersion = true;
                           }),
       "POST", "/v1/vpcs", "future_version=true&generation=2&version=2021-01-19", R"({"name":"new"})", "vpc-1",
       Listed({400})},
      {"UpdateVpc",
       Op<UpdateVpcParams>(vpcs, &C::UpdateVpc,
                           [](auto& p) {
                             p.ID = "v1";
                             p.Body.emplace().Name = "renamed";
                           }),
       "PATCH", "/v1/vpcs/v1", kStdQuery, R"({"name":"renamed"})", "v1", Listed({400, 404})},
      {"UpdateVpc with an empty patch",
       Op<UpdateVpcParams>(vpcs, &C::UpdateVpc,
                           [](auto& p) {
                             p.ID = "v1";
                             // An emplaced but empty patch sends "{}" and succeeds. With no patch,
                             // as in the next case, the body is empty.
                             p.Body.emplace();
                           }),
       "PATCH", "/v1/vpcs/v1", kStdQuery, "{}", "v1"},
      // The fake takes a missing patch as the API does: a bad request.
      {"UpdateVpc without a patch", Op<UpdateVpcParams>(vpcs, &C::UpdateVpc, Vpc("v1")), "PATCH", "/v1/vpcs/v1",
       kStdQuery, "", "UpdateVpcBadRequest 400"},
      {"DeleteVpc", Op<VpcParams>(vpcs, &C::DeleteVpc, Vpc("v2")), "DELETE", "/v1/vpcs/v2", kStdQuery, "", "no content",
       Listed({400, 404, 409})},
      {"GetVpc deleted", Op<VpcParams>(vpcs, &C::GetVpc, Vpc("v2")), "GET", "/v1/vpcs/v2", kStdQuery, "",
       "GetVpcNotFound 404"},
  };
  // DeleteVpc on v2 answers with no content, and the read that follows it then fails with
  // GetVpcNotFound.
  optest::RunOps(cases, server);
}

// The fake names a VPC's default routing table and security group after the VPC's id with -rt and
// -sg, and an unknown VPC gives the typed not-found error.
TEST_F(VpcOps, Defaults) {
  using C = Client;
  const OpCase cases[] = {
      {"GetVpcDefaultRoutingTable", Op<VpcParams>(vpcs, &C::GetVpcDefaultRoutingTable, Vpc("v1")), "GET",
       "/v1/vpcs/v1/default_routing_table", kStdQuery, "", "v1-rt", Listed({404})},
      {"GetVpcDefaultSecurityGroup", Op<VpcParams>(vpcs, &C::GetVpcDefaultSecurityGroup, Vpc("v1")), "GET",
       "/v1/vpcs/v1/default_security_group", kStdQuery, "", "v1-sg", Listed({404})},
      {"GetVpcDefaultSecurityGroup of no VPC", Op<VpcParams>(vpcs, &C::GetVpcDefaultSecurityGroup, Vpc("x")), "GET",
       "/v1/vpcs/x/default_security_group", kStdQuery, "", "GetVpcDefaultSecurityGroupNotFound 404"},
  };
  optest::RunOps(cases, server);
}

TEST_F(VpcOps, AddressPrefixes) {
  using C = Client;
  const char* prefixes = "/v1/vpcs/v1/address_prefixes";
  const OpCase cases[] = {
      {"ListVpcAddressPrefixes", Op<ListVpcAddressPrefixesParams>(vpcs, &C::ListVpcAddressPrefixes, InVpc("v1")), "GET",
       prefixes, kStdQuery, "", "[ap1,ap2]", Listed({404})},
      {"ListVpcAddressPrefixes page",
       Op<ListVpcAddressPrefixesParams>(vpcs, &C::ListVpcAddressPrefixes,
                                        [](auto& p) {
                                          p.VpcID = "v1";
                                          p.Limit = 1;
                                          // Start is inclusive: the page begins at ap2 itself, and
                                          // with only two prefixes no next link follows.
                                          p.Start = "ap2";
                                        }),
       "GET", prefixes, "generation=2&limit=1&start=ap2&version=2021-01-19", "", "[ap2]"},
      {"CreateVpcAddressPrefix",
       Op<CreateVpcAddressPrefixParams>(vpcs, &C::CreateVpcAddressPrefix,
                                        [](auto& p) {
                                          p.VpcID = "v1";
                                          p.FutureVersion = true;
                                          // Nested optionals are emplaced before they are filled;
                                          // zone then serializes as an object holding only its
                                          // name.
                                          auto& b = p.Body.emplace();
                                          b.Cidr = "10.0.128.0/18";
                                          b.Zone.emplace().Name = "us-south-1";
                                        }),
       "POST", prefixes, "future_version=true&generation=2&version=2021-01-19",
       R"({"cidr":"10.0.128.0/18","zone":{"name":"us-south-1"}})", "r1-fake", Listed({400, 404, 409})},
      {"GetVpcAddressPrefix", Op<VpcItemParams>(vpcs, &C::GetVpcAddressPrefix, Item("v1", "ap1")), "GET",
       "/v1/vpcs/v1/address_prefixes/ap1", kStdQuery, "", "ap1", Listed({404})},
      {"UpdateVpcAddressPrefix",
       Op<UpdateVpcAddressPrefixParams>(vpcs, &C::UpdateVpcAddressPrefix,
                                        [](auto& p) {
                                          p.VpcID = "v1";
                                          p.ID = "ap1";
                                          // A false FutureVersion is sent as future_version=false,
                                          // not dropped, so set-but-false differs from unset.
                                          p.FutureVersion = false;
                                          // An optional set to false is written out as
                                          // "is_default":false.
                                          p.Body.emplace().IsDefault = false;
                                        }),
       "PATCH", "/v1/vpcs/v1/address_prefixes/ap1", "future_version=false&generation=2&version=2021-01-19",
       R"({"is_default":false})", "ap1", Listed({400, 404, 409})},
      {"DeleteVpcAddressPrefix", Op<VpcItemParams>(vpcs, &C::DeleteVpcAddressPrefix, Item("v1", "ap2")), "DELETE",
       "/v1/vpcs/v1/address_prefixes/ap2", kStdQuery, "", "no content", Listed({404, 409})},
  };
  // ap2 is deleted last, after the page case that read it.
  optest::RunOps(cases, server);
}

TEST_F(VpcOps, VpcRoutes) {
  using C = Client;
  const char* routes = "/v1/vpcs/v1/routes";
  const OpCase cases[] = {
      {"ListVpcRoutes", Op<ListVpcRoutesParams>(vpcs, &C::ListVpcRoutes, InVpc("v1")), "GET", routes, kStdQuery, "",
       "[ra,rb]", Listed({404})},
      {"ListVpcRoutes empty zone",
       Op<ListVpcRoutesParams>(vpcs, &C::ListVpcRoutes,
                               [](auto& p) {
                                 p.VpcID = "v1";
                                 // An empty zone name is left out of the query, so the listing
                                 // equals the unfiltered one.
                                 p.ZoneName = "";
                               }),
       "GET", routes, kStdQuery, "", "[ra,rb]"},
      {"ListVpcRoutes of a zone",
       Op<ListVpcRoutesParams>(vpcs, &C::ListVpcRoutes,
                               [](auto& p) {
                                 p.VpcID = "v1";
                                 // Only the route in us-south-2 matches.
                                 p.ZoneName = "us-south-2";
                               }),
       "GET", routes, "generation=2&version=2021-01-19&zone.name=us-south-2", "", "[rb]"},
      {"CreateVpcRoute",
       Op<CreateVpcRouteParams>(vpcs, &C::CreateVpcRoute,
                                [](auto& p) {
                                  p.VpcID = "v1";
                                  // Unlike the other bodies, this one writes its unset next_hop as
                                  // null, while its keys are still in alphabetical order.
                                  auto& r = p.RoutePrototype.emplace();
                                  r.Destination = "192.168.0.0/16";
                                  r.Action = "drop";
                                  r.Zone.emplace().Name = "us-south-1";
                                }),
       "POST", routes, kStdQuery,
       R"({"action":"drop","destination":"192.168.0.0/16","next_hop":null,"zone":{"name":"us-south-1"}})", "r1-fake",
       Listed({400, 404, 409})},
      {"GetVpcRoute", Op<VpcItemParams>(vpcs, &C::GetVpcRoute, Item("v1", "ra")), "GET", "/v1/vpcs/v1/routes/ra",
       kStdQuery, "", "ra", Listed({404})},
      {"UpdateVpcRoute",
       Op<UpdateVpcRouteParams>(vpcs, &C::UpdateVpcRoute,
                                [](auto& p) {
                                  p.VpcID = "v1";
                                  p.ID = "ra";
                                  // An emplaced patch with nothing set sends "{}". Route deletes
                                  // answer as accepted, while VPC deletes answer with no content.
                                  p.RoutePatch.emplace();
                                }),
       "PATCH", "/v1/vpcs/v1/routes/ra", kStdQuery, "{}", "ra", Listed({400, 404, 409})},
      {"DeleteVpcRoute", Op<VpcItemParams>(vpcs, &C::DeleteVpcRoute, Item("v1", "rb")), "DELETE",
       "/v1/vpcs/v1/routes/rb", kStdQuery, "", "accepted", Listed({404})},
      {"CreateVpcRoute without body", Op<CreateVpcRouteParams>(vpcs, &C::CreateVpcRoute, InVpc("v1")), "POST", routes,
       kStdQuery, "", "CreateVpcRouteBadRequest 400"},
  };
  // The last case has no prototype, sends an empty body and gets the typed bad-request error.
  optest::RunOps(cases, server);
}

// The listing starts with the default table the fake made for v1.
TEST_F(VpcOps, RoutingTables) {
  using C = Client;
  const char* tables = "/v1/vpcs/v1/routing_tables";
  const OpCase cases[] = {
      {"ListVpcRoutingTables", Op<ListVpcRoutingTablesParams>(vpcs, &C::ListVpcRoutingTables, InVpc("v1")), "GET",
       tables, kStdQuery, "", "[v1-rt,rt1]", Listed({404})},
      {"ListVpcRoutingTables page",
       Op<ListVpcRoutingTablesParams>(vpcs, &C::ListVpcRoutingTables,
                                      [](auto& p) {
                                        p.VpcID = "v1";
                                        p.Limit = 1;
                                        // The empty Start is dropped, and the first page holds
                                        // only v1-rt, with a next link.
                                        p.Start = "";
                                      }),
       "GET", tables, "generation=2&limit=1&version=2021-01-19", "", "[v1-rt] next"},
      {"CreateVpcRoutingTable",
       Op<CreateVpcRoutingTableParams>(vpcs, &C::CreateVpcRoutingTable,
                                       [](auto& p) {
                                         p.VpcID = "v1";
                                         auto& b = p.Body.emplace();
                                         b.Name = "third";
                                         // The flag is serialized under its snake_case key, after
                                         // name.
                                         b.RouteVpcZoneIngress = true;
                                       }),
       "POST", tables, kStdQuery, R"({"name":"third","route_vpc_zone_ingress":true})", "r1-fake", Listed({400, 404})},
      {"GetVpcRoutingTable", Op<VpcItemParams>(vpcs, &C::GetVpcRoutingTable, Item("v1", "rt1")), "GET",
       "/v1/vpcs/v1/routing_tables/rt1", kStdQuery, "", "rt1", Listed({404})},
      {"UpdateVpcRoutingTable",
       Op<UpdateVpcRoutingTableParams>(vpcs, &C::UpdateVpcRoutingTable,
                                       [](auto& p) {
                                         p.VpcID = "v1";
                                         p.ID = "rt1";
                                         // Setting the flag to false is enough to put it in the
                                         // patch.
                                         p.Body.emplace().RouteHubspanIngress = false;
                                       }),
       "PATCH", "/v1/vpcs/v1/routing_tables/rt1", kStdQuery, R"({"route_hubspan_ingress":false})", "rt1",
       Listed({400, 404, 409})},
      {"DeleteVpcRoutingTable", Op<VpcItemParams>(vpcs, &C::DeleteVpcRoutingTable, Item("v1", "r1-fake")), "DELETE",
       "/v1/vpcs/v1/routing_tables/r1-fake", kStdQuery, "", "accepted", Listed({403, 404, 409})},
  };
  // The delete targets r1-fake, the table created earlier in this same array, so it needs that
  // create to come first.
  optest::RunOps(cases, server);
}

TEST_F(VpcOps, RoutingTableRoutes) {
  using C = Client;
  const char* table_routes = "/v1/vpcs/v1/routing_tables/rt1/routes";
  const OpCase cases[] = {
      {"ListVpcRoutingTableRoutes", Op<ListVpcRoutingTableRoutesParams>(vpcs, &C::ListVpcRoutingTableRoutes, InTable()),
       "GET", table_routes, kStdQuery, "", "[t1,t2,t3]", Listed({404})},
      {"CreateVpcRoutingTableRoute",
       Op<CreateVpcRoutingTableRouteParams>(vpcs, &C::CreateVpcRoutingTableRoute,
                                            [](auto& p) {
                                              // Route bodies have no VpcID of their own; the
                                              // table's ids come from InTable.
                                              InTable()(p);
                                              auto& r = p.Body.emplace();
                                              r.Destination = "10.1.0.0/16";
                                              // With a next hop set and no zone, the body carries
                                              // next_hop as an object and zone as null.
                                              r.NextHop.emplace().Address = "10.0.0.4";
                                            }),
       "POST", table_routes, kStdQuery,
       R"({"destination":"10.1.0.0/16","next_hop":{"address":"10.0.0.4"},"zone":null})", "r1-fake", Listed({400, 404})},
      {"GetVpcRoutingTableRoute", Op<RoutingTableRouteParams>(vpcs, &C::GetVpcRoutingTableRoute, TableRoute("t1")),
       "GET", "/v1/vpcs/v1/routing_tables/rt1/routes/t1", kStdQuery, "", "t1", Listed({404})},
      {"UpdateVpcRoutingTableRoute",
       Op<UpdateVpcRoutingTableRouteParams>(vpcs, &C::UpdateVpcRoutingTableRoute,
                                            [](auto& p) {
                                              TableRoute("t1")(p);
                                              p.Body.emplace().Name = "renamed";
                                            }),
       "PATCH", "/v1/vpcs/v1/routing_tables/rt1/routes/t1", kStdQuery, R"({"name":"renamed"})", "t1",
       Listed({400, 404, 409})},
      {"DeleteVpcRoutingTableRoute",
       Op<RoutingTableRouteParams>(vpcs, &C::DeleteVpcRoutingTableRoute, TableRoute("r1-fake")), "DELETE",
       "/v1/vpcs/v1/routing_tables/rt1/routes/r1-fake", kStdQuery, "", "no content", Listed({404})},
  };
  // The route deleted here is the one created above in this array, and the delete answers with no
  // content.
  optest::RunOps(cases, server);
}

// GetVpc writes its defaults into the caller's own params object, so after the call they can be
// read back from it.
TEST_F(VpcOps, DefaultsGoIntoTheCallersParams) {
  VpcParams defaults;
  defaults.ID = "v1";
  ASSERT_TRUE(vpcs.GetVpc(defaults));
  EXPECT_EQ(defaults.Generation, 2);
  EXPECT_EQ(defaults.Version, "2021-01-19");

  // When the caller sets generation and version, those exact values are sent and no defaults
  // replace them.
  VpcParams given;  // every member given
  given.Generation = 1;
  given.ID = "v1";
  given.Version = "2024-05-06";
  ASSERT_TRUE(vpcs.GetVpc(given));
  EXPECT_EQ(Last("GET", "/v1/vpcs/v1").query, "generation=1&version=2024-05-06");
}

// Replies the fake does not give by itself, scripted: what the readers make of them.
TEST_F(VpcOps, ReplyShapes) {
  using C = Client;
  // Each scripted reply stands in for the fake's answer to that method and path. A 202 reads as
  // accepted even with a body that is not JSON. A success code the operation does not expect falls
  // to the general reader. A listed error keeps its typed name, and a non-JSON body is appended to
  // its message. For the same unlisted 404, an HTML page gives "server 404" while JSON gives
  // "container 404". A 200 whose field has the wrong type becomes a decode error that names the
  // field.
  const optest::ScriptCase cases[] = {
      {"202 whatever the body", "DELETE", "/v1/vpcs/v1", fake::Reply::Json(202, "not json"),
       Op<VpcParams>(vpcs, &C::DeleteVpc, Vpc("v1")), "accepted"},
      {"200 to a delete takes the general way", "DELETE", "/v1/vpcs/v1", fake::Reply::Json(200, ""),
       Op<VpcParams>(vpcs, &C::DeleteVpc, Vpc("v1")), "server 200"},
      {"listed error with an empty body", "DELETE", "/v1/vpcs/v1", fake::Reply::Json(400, ""),
       Op<VpcParams>(vpcs, &C::DeleteVpc, Vpc("v1")), "DeleteVpcBadRequest 400"},
      {"listed error that is not JSON", "DELETE", "/v1/vpcs/v1", fake::Reply::Json(400, "<html>"),
       Op<VpcParams>(vpcs, &C::DeleteVpc, Vpc("v1")),
       "DeleteVpcBadRequest 400: Response HTTP Status Code: 400\n<html>"},
      {"200 to a create takes the general way", "POST", "/v1/vpcs", fake::Reply::Json(200, R"({"id":"v9"})"),
       Op<CreateVpcParams>(vpcs, &C::CreateVpc), "container 200"},
      {"unlisted 404 with an HTML page", "GET", "/v1/vpcs", fake::Reply::Json(404, "<html>"),
       Op<ListVpcsParams>(vpcs, &C::ListVpcs), "server 404"},
      {"unlisted 404 with an error reply", "GET", "/v1/vpcs", fake::Reply::Json(404, "{}"),
       Op<ListVpcsParams>(vpcs, &C::ListVpcs), "container 404"},
      {"success that does not decode", "GET", "/v1/vpcs/v1", fake::Reply::Json(200, R"({"classic_access":"yes"})"),
       Op<VpcParams>(vpcs, &C::GetVpc, Vpc("v1")),
       "error 200: Response HTTP Status Code: 200\njson: cannot decode string into a value of type bool at "
       "\"classic_access\""},
      {"409 to a routing table route create is unlisted", "POST", "/v1/vpcs/v1/routing_tables/rt1/routes",
       fake::Reply::Json(409, "null"),
       Op<CreateVpcRoutingTableRouteParams>(vpcs, &C::CreateVpcRoutingTableRoute, InTable()), "container 409"},
      {"403 to a routing table read is unlisted", "GET", "/v1/vpcs/v1/routing_tables/rt1", fake::Reply::Json(403, ""),
       Op<VpcItemParams>(vpcs, &C::GetVpcRoutingTable, Item("v1", "rt1")), "server 403"},
  };
  optest::RunScripted(cases, server);

  // An empty success body still gives a payload, with nothing set.
  server.Script("GET", "/v1/vpcs/v1/routes/ra", fake::Reply::Json(200, ""));
  VpcItemParams p;
  Item("v1", "ra")(p);
  auto route = vpcs.GetVpcRoute(p);
  ASSERT_TRUE(route && route->Payload);
  // The payloads are compared through JSON, so any member that is set would show up against an
  // empty Route.
  EXPECT_EQ(api::ToJSON(*route->Payload), api::ToJSON(models::Route{}));
}

TEST_F(VpcOps, NewVpcIsPendingThenAvailable) {
  // Two reads after the create will see the new VPC as pending.
  api.SetPendingRequests(2);
  CreateVpcParams create;
  create.Body.emplace().Name = "fresh";
  // The create reply itself already reports pending.
  auto made = vpcs.CreateVpc(create);
  ASSERT_TRUE(made && made->Payload);
  EXPECT_EQ(made->Payload->Status, "pending");
  std::vector<std::string> seen;
  // Three reads cover the two pending answers and the first available one: pending, pending,
  // available.
  for (int i = 0; i < 3; i++) {
    VpcParams get;
    get.ID = *made->Payload->ID;
    auto got = vpcs.GetVpc(get);
    ASSERT_TRUE(got && got->Payload);
    seen.push_back(got->Payload->Status.value_or("?"));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"pending", "pending", "available"}));
  // A new VPC comes with its defaults.
  EXPECT_EQ(made->Payload->DefaultRoutingTable->ID, "vpc-1-rt");
  EXPECT_EQ(made->Payload->DefaultSecurityGroup->ID, "vpc-1-sg");
  EXPECT_EQ(made->Payload->DefaultNetworkACL->ID, "vpc-1-acl");
}

TEST_F(VpcOps, DefaultSecurityGroupRecord) {
  VpcParams p;
  p.ID = "v1";
  auto group = vpcs.GetVpcDefaultSecurityGroup(p);
  ASSERT_TRUE(group && group->Payload);
  // The default group has two rules, which the fake names with -in and -out: inbound from the
  // group itself and outbound to any address.
  EXPECT_EQ(api::ToJSON(group->Payload->Rules),
            R"([{"direction":"inbound","id":"v1-sg-in","protocol":"all","remote":{"id":"v1-sg"}},)"
            R"({"direction":"outbound","id":"v1-sg-out","protocol":"all","remote":{"cidr_block":"0.0.0.0/0"}}])");
  // The VPC reference carries both the id and the name seeded in SetUp.
  EXPECT_EQ(api::ToJSON(group->Payload->Vpc), R"({"id":"v1","name":"first"})");
}

// A caller pages with the start token of each reply's next link until there is none.
TEST_F(VpcOps, RoutingTableRoutesPageThrough) {
  std::vector<std::string> ids;
  std::optional<std::string> start;
  // The limit of 10 pages ends the loop even if next links never stop.
  for (int page = 0; page < 10; page++) {
    ListVpcRoutingTableRoutesParams p;
    InTable()(p);
    p.Limit = 2;
    // On the first page start is empty, so no start key is sent.
    p.Start = start;
    auto r = vpcs.ListVpcRoutingTableRoutes(p);
    ASSERT_TRUE(r && r->Payload && r->Payload->Routes);
    for (const auto& route : *r->Payload->Routes) ids.push_back(route->ID.value_or("?"));
    if (!r->Payload->Next) break;
    const std::string& href = *r->Payload->Next->Href;
    // The token is everything after "start=" in the next link, 6 being the length of that key; for
    // the first page of t1 and t2 it comes out as t3.
    start = href.substr(href.find("start=") + 6);
  }
  // Three routes arrive over two pages, in order and without repeats.
  EXPECT_EQ(ids, (std::vector<std::string>{"t1", "t2", "t3"}));
  // The last request began at t3 and returned no next link, which ended the loop.
  EXPECT_EQ(server.RequestsTo("GET", "/v1/vpcs/v1/routing_tables/rt1/routes").back().query,
            "generation=2&limit=2&start=t3&version=2021-01-19");
}

}  // namespace
}  // namespace qv::client::vpc
