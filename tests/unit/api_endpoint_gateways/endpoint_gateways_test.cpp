// The endpoint gateway family's operations through the real HTTP stack against the fake
// regional API: method, path, query and body of each, what each listed status gives, and
// the fake's lifecycle, reserved IP bindings and conflicts.
#include <gtest/gtest.h>

#include "api/client/paging.hpp"
#include "client/endpoint_gateways/endpoint_gateways.hpp"
#include "fake/endpoint_gateways_api.hpp"
#include "fake/platform_services.hpp"
#include "unit/shared/op_table.hpp"

namespace qv::client::endpoint_gateways {
namespace {

using optest::kStdQuery;
using optest::Listed;
using optest::Op;
using optest::OpCase;
using Json = nlohmann::json;

// The object storage service's CRN is used both as the catalogue entry and as eg1's target. Any
// create built from ToCos therefore meets eg1's target in VPC v1 unless the test changes the
// target or the VPC.
const char* const kCosCrn = "crn:v1:fake:public:cloud-object-storage:global:::endpoint:s3.direct.fake";

class EndpointGatewayOps : public optest::FakeAPI {
 protected:
  void SetUp() override {
    // The base setup runs before any seeding, since the seeds below go into its api and server.
    FakeAPI::SetUp();
    // With no pending requests, gateways created in these tests come back without waiting. The
    // lifecycle test raises this to 2 to see the pending state.
    api.SetPendingRequests(0);
    // Only v1 has a default security group; a gateway created in v1 without security groups is
    // given sg0.
    api.Seed("/v1/vpcs", {{"id", "v1"}, {"name", "vpc-a"}, {"default_security_group", {{"id", "sg0"}}}});
    // A second VPC lets the conflict cases bind across VPCs or move a gateway away from eg1's
    // target.
    api.Seed("/v1/vpcs", {{"id", "v2"}, {"name", "vpc-b"}});
    api.Seed("/v1/security_groups", {{"id", "sg1"}, {"name", "web"}});
    // The subnets tie each reserved IP to a VPC: s1 is in v1 and s2 is in v2.
    api.Seed("/v1/subnets", {{"id", "s1"}, {"vpc", {{"id", "v1"}}}});
    api.Seed("/v1/subnets", {{"id", "s2"}, {"vpc", {{"id", "v2"}}}});
    // Reserved IPs ip1 to ip3 in s1 start with no target, so they are free to bind.
    for (const char* id : {"ip1", "ip2", "ip3"}) api.Seed("/v1/subnets/s1/reserved_ips", {{"id", id}});
    // ip4 already targets another resource, so binding it to any gateway is refused with 400.
    api.Seed("/v1/subnets/s1/reserved_ips", {{"id", "ip4"}, {"target", {{"id", "lb9"}}}});
    // ip9 sits in v2's subnet, so binding it to eg1 in v1 is refused.
    api.Seed("/v1/subnets/s2/reserved_ips", {{"id", "ip9"}});
    catalogue.AddSearchItem({{"crn", kCosCrn}, {"name", "cos"}, {"doc", Json::object()}});
    // The key management entry offers a second service CRN, which lets the main create case target
    // something other than eg1 in v1 without a conflict.
    catalogue.AddCMObject({{"parent_id", "us-south"},
                           {"label", "Key management"},
                           {"data", {{"service_crn", "crn:v1:fake:public:kms:us-south:::endpoint:kms.fake"}}}});
    Json cos = {{"crn", kCosCrn}, {"name", "s3.direct.fake"}, {"resource_type", "provider_cloud_service"}};
    // eg1 holds the object storage target in v1. eg2, named "dns", is the only gateway in resource
    // group rg2, which is why the rg2 filter lists just eg2.
    fake.AddGateway({{"id", "eg1"}, {"name", "cos"}, {"target", cos}, {"vpc", {{"id", "v1"}}}});
    fake.AddGateway({{"id", "eg2"}, {"name", "dns"}, {"resource_group", {{"id", "rg2"}}}, {"vpc", {{"id", "v1"}}}});
    // Binding ip1 and ip2 up front means eg1's private endpoints start as exactly [ip1,ip2], in
    // binding order.
    fake.Bind("eg1", "ip1");
    fake.Bind("eg1", "ip2");
  }
  // A gateway as a get returns it, as JSON.
  Json Get(const std::string& id) {
    GetEndpointGatewayParams p;
    p.ID = id;
    auto r = gateways.GetEndpointGateway(p);
    // A failed call or a reply without a payload gives a null Json, so callers can still index the
    // result.
    return r && r->Payload ? Json::parse(api::ToJSON(*r->Payload)) : Json();
  }
  // A body that reaches the object storage service from VPC v1.
  static models::EndpointGatewayPrototype ToCos(const char* name = "") {
    models::EndpointGatewayPrototype body;
    // The default empty name reaches the body as set. The conflict cases rely on the target or VPC
    // clash, not on the name.
    body.Name = name;
    body.Target.emplace().Crn = kCosCrn;
    body.Target->ResourceType = "provider_cloud_service";
    body.Vpc.emplace().ID = "v1";
    return body;
  }

  // The catalogue that offers the object storage and key management services to
  // endpoint gateways.
  fake::PlatformServices catalogue{server};
  // The gateway fake takes the catalogue's address. Members are built in declaration order, so the
  // catalogue must stay declared above this line.
  fake::EndpointGatewaysApi fake{server, api, &catalogue};
  // The client is built last, after the fakes it will talk to are registered on the server.
  Client gateways = Make<Client>();
};

// Each helper returns a setter that the op table applies to a params object. Its generic parameter
// lets one helper fill any params type with the matching members.
auto Gw(const char* id) {
  return [id](auto& p) { p.ID = id; };
}
auto InGw(const char* gw) {
  return [gw](auto& p) { p.EndpointGatewayID = gw; };
}
auto GwIp(const char* gw, const char* ip) {
  return [gw, ip](auto& p) {
    p.EndpointGatewayID = gw;
    p.ID = ip;
  };
}

TEST_F(EndpointGatewayOps, Gateways) {
  using C = Client;
  const char* list = "/v1/endpoint_gateways";
  // Cases run in table order against shared fake state, so the delete of eg2 must precede the Get
  // that expects 404. The expected query strings sort parameters by name, with generation
  // defaulting to 2 and version always sent.
  const OpCase cases[] = {
      {"ListEndpointGateways", Op<ListEndpointGatewaysParams>(gateways, &C::ListEndpointGateways), "GET", list,
       kStdQuery, "", "[eg1,eg2]", Listed()},
      {"ListEndpointGateways with empty texts",
       Op<ListEndpointGatewaysParams>(gateways, &C::ListEndpointGateways,
                                      [](auto& p) {
                                        // Empty texts are left out of the query while limit 1 is
                                        // sent. One gateway comes back with a next link.
                                        p.Limit = 1;
                                        p.Maturity = "";
                                        p.ResourceGroupID = "";
                                        p.Start = "";
                                      }),
       "GET", list, "generation=2&limit=1&version=2021-01-19", "", "[eg1] next"},
      {"ListEndpointGateways with every query member",
       Op<ListEndpointGatewaysParams>(gateways, &C::ListEndpointGateways,
                                      [](auto& p) {
                                        // Filtering by rg2 and starting at eg2 both select eg2, so
                                        // the page is [eg2].
                                        p.Limit = 50;
                                        p.Maturity = "development";
                                        p.ResourceGroupID = "rg2";
                                        p.Start = "eg2";
                                      }),
       "GET", list, "generation=2&limit=50&maturity=development&resource_group.id=rg2&start=eg2&version=2021-01-19", "",
       "[eg2]"},
      // The fake refuses a page size of 0 as the API does.
      {"ListEndpointGateways limit 0 is sent",
       Op<ListEndpointGatewaysParams>(gateways, &C::ListEndpointGateways, [](auto& p) { p.Limit = 0; }), "GET", list,
       "generation=2&limit=0&version=2021-01-19", "", "container 400"},
      {"ListEndpointGateways of generation 1",
       Op<ListEndpointGatewaysParams>(gateways, &C::ListEndpointGateways, [](auto& p) { p.Generation = 1; }), "GET",
       list, "generation=1&version=2021-01-19", "", "[eg1,eg2]"},
      {"GetEndpointGateway",
       Op<GetEndpointGatewayParams>(gateways, &C::GetEndpointGateway,
                                    [](auto& p) {
                                      p.ID = "eg1";
                                      // A boolean that was set is sent even when false, as
                                      // future_version=false shows.
                                      p.FutureVersion = false;
                                      p.Maturity = "development";
                                    }),
       "GET", "/v1/endpoint_gateways/eg1", "future_version=false&generation=2&maturity=development&version=2021-01-19",
       "", "eg1", Listed({404})},
      {"GetEndpointGateway one segment", Op<GetEndpointGatewayParams>(gateways, &C::GetEndpointGateway, Gw("a/b?c")),
       "GET", "/v1/endpoint_gateways/a%2Fb%3Fc", kStdQuery, "", "GetEndpointGatewayNotFound 404"},
      {"CreateEndpointGateway",
       Op<CreateEndpointGatewayParams>(gateways, &C::CreateEndpointGateway,
                                       [](auto& p) {
                                         p.Body = ToCos("new-gw");
                                         // The target is switched to the key management CRN from
                                         // the catalogue, so the new gateway does not clash with
                                         // eg1. The fake numbers it "eg-1".
                                         p.Body->Target->Crn = "crn:v1:fake:public:kms:us-south:::endpoint:kms.fake";
                                         // Each emplace_back().emplace() appends an item and
                                         // creates its record: ip3 is referenced by ID, and the
                                         // second item asks for a new reserved IP in s1.
                                         p.Body->Ips.emplace_back().emplace().ID = "ip3";
                                         auto& made = p.Body->Ips.emplace_back().emplace();
                                         made.AutoDelete = false;
                                         made.Subnet.emplace().ID = "s1";
                                         p.Body->SecurityGroups.emplace_back().emplace().ID = "sg1";
                                         p.Maturity = "development";
                                       }),
       "POST", list, "generation=2&maturity=development&version=2021-01-19",
       R"({"ips":[{"id":"ip3"},{"auto_delete":false,"subnet":{"id":"s1"}}],"name":"new-gw",)"
       R"("security_groups":[{"id":"sg1"}],"target":{"crn":"crn:v1:fake:public:kms:us-south:::endpoint:kms.fake",)"
       R"("resource_type":"provider_cloud_service"},"vpc":{"id":"v1"}})",
       "eg-1", Listed({400, 409})},
      {"UpdateEndpointGateway",
       Op<UpdateEndpointGatewayParams>(gateways, &C::UpdateEndpointGateway,
                                       [](auto& p) {
                                         p.ID = "eg1";
                                         p.FutureVersion = true;
                                         p.Body.emplace().Name = "renamed";
                                       }),
       "PATCH", "/v1/endpoint_gateways/eg1", "future_version=true&generation=2&version=2021-01-19",
       R"({"name":"renamed"})", "eg1", Listed({400, 404})},
      {"UpdateEndpointGateway with an empty name",
       Op<UpdateEndpointGatewayParams>(gateways, &C::UpdateEndpointGateway,
                                       [](auto& p) {
                                         p.ID = "eg1";
                                         // A body that was emplaced but left empty is sent as
                                         // "{}", not omitted, and the update still succeeds.
                                         p.Body.emplace();
                                       }),
       "PATCH", "/v1/endpoint_gateways/eg1", kStdQuery, "{}", "eg1"},
      {"DeleteEndpointGateway", Op<DeleteEndpointGatewayParams>(gateways, &C::DeleteEndpointGateway, Gw("eg2")),
       "DELETE", "/v1/endpoint_gateways/eg2", kStdQuery, "", "accepted", Listed({404, 409})},
      {"GetEndpointGateway deleted", Op<GetEndpointGatewayParams>(gateways, &C::GetEndpointGateway, Gw("eg2")), "GET",
       "/v1/endpoint_gateways/eg2", kStdQuery, "", "GetEndpointGatewayNotFound 404"},
  };
  // RunOps runs the cases against the same server in order, so a case may depend on the state left
  // by an earlier one.
  optest::RunOps(cases, server);
}

TEST_F(EndpointGatewayOps, PrivateEndpoints) {
  using C = Client;
  // Path IDs are percent-encoded as one segment each: "/" becomes %2F and braces become %7B and
  // %7D. ip3 is bound, unbound, and then found unbound, in that order.
  const OpCase cases[] = {
      {"ListPrivateEndpoints", Op<ListPrivateEndpointsParams>(gateways, &C::ListPrivateEndpoints, InGw("eg1")), "GET",
       "/v1/endpoint_gateways/eg1/ips", kStdQuery, "", "[ip1,ip2]", Listed({404})},
      {"ListPrivateEndpoints page",
       Op<ListPrivateEndpointsParams>(gateways, &C::ListPrivateEndpoints,
                                      [](auto& p) {
                                        p.EndpointGatewayID = "eg1";
                                        p.FutureVersion = false;
                                        p.Limit = 1;
                                        p.Start = "";
                                      }),
       "GET", "/v1/endpoint_gateways/eg1/ips", "future_version=false&generation=2&limit=1&version=2021-01-19", "",
       "[ip1] next"},
      {"ListPrivateEndpoints of no gateway",
       Op<ListPrivateEndpointsParams>(gateways, &C::ListPrivateEndpoints, InGw("nope")), "GET",
       "/v1/endpoint_gateways/nope/ips", kStdQuery, "", "ListPrivateEndpointsNotFound 404"},
      {"GetPrivateEndpoint", Op<PrivateEndpointParams>(gateways, &C::GetPrivateEndpoint, GwIp("eg1", "ip1")), "GET",
       "/v1/endpoint_gateways/eg1/ips/ip1", kStdQuery, "", "ip1", Listed({404})},
      {"CreatePrivateEndpoint",
       Op<PrivateEndpointParams>(gateways, &C::CreatePrivateEndpoint,
                                 [](auto& p) {
                                   // The shared setter is applied first, then FutureVersion is
                                   // added on top of it.
                                   GwIp("eg1", "ip3")(p);
                                   p.FutureVersion = true;
                                 }),
       "PUT", "/v1/endpoint_gateways/eg1/ips/ip3", "future_version=true&generation=2&version=2021-01-19", "", "ip3",
       Listed({400, 404})},
      {"DeletePrivateEndpoint", Op<PrivateEndpointParams>(gateways, &C::DeletePrivateEndpoint, GwIp("eg1", "ip3")),
       "DELETE", "/v1/endpoint_gateways/eg1/ips/ip3", kStdQuery, "", "no content", Listed({400, 404})},
      {"GetPrivateEndpoint unbound", Op<PrivateEndpointParams>(gateways, &C::GetPrivateEndpoint, GwIp("eg1", "ip3")),
       "GET", "/v1/endpoint_gateways/eg1/ips/ip3", kStdQuery, "", "GetPrivateEndpointNotFound 404"},
      {"GetPrivateEndpoint segments", Op<PrivateEndpointParams>(gateways, &C::GetPrivateEndpoint, GwIp("e/g", "{id}")),
       "GET", "/v1/endpoint_gateways/e%2Fg/ips/%7Bid%7D", kStdQuery, "", "GetPrivateEndpointNotFound 404"},
  };
  // The private endpoint cases likewise depend on their order, since the unbound check follows the
  // delete.
  optest::RunOps(cases, server);
}

// What the fake refuses as the API does, and what the readers make of it.
TEST_F(EndpointGatewayOps, Conflicts) {
  using C = Client;
  // Each bind builds the op and calls it at once, giving its summary text.
  auto bind = [this](const char* gw, const char* ip) {
    return Op<PrivateEndpointParams>(gateways, &C::CreatePrivateEndpoint, GwIp(gw, ip))();
  };
  // Every create starts from ToCos, which has the same target and VPC as eg1, then applies the
  // case's change to the body.
  auto create = [this](std::function<void(models::EndpointGatewayPrototype&)> change) {
    CreateEndpointGatewayParams p;
    p.Body = ToCos();
    change(*p.Body);
    return optest::Sum(gateways.CreateEndpointGateway(p));
  };
  struct Case {
    const char* name;
    std::function<std::string()> call;
    const char* want;
  };
  // Only "bind again" succeeds: rebinding ip1, which is already bound to eg1, returns it without
  // adding it a second time.
  const Case cases[] = {
      {"bind a reserved IP bound elsewhere", [&] { return bind("eg1", "ip4"); }, "CreatePrivateEndpointBadRequest 400"},
      {"bind a reserved IP of another VPC", [&] { return bind("eg1", "ip9"); }, "CreatePrivateEndpointBadRequest 400"},
      {"bind no reserved IP", [&] { return bind("eg1", "ip0"); }, "CreatePrivateEndpointNotFound 404"},
      {"bind to no gateway", [&] { return bind("eg0", "ip3"); }, "CreatePrivateEndpointNotFound 404"},
      {"bind again", [&] { return bind("eg1", "ip1"); }, "ip1"},
      {"a second gateway to one target in a VPC", [&] { return create([](auto&) {}); },
       "CreateEndpointGatewayConflict 409"},
      {"a second gateway of a name",
       [&] {
         // Moving to v2 avoids the target clash with eg1, so the 409 comes from the name "dns"
         // already held by eg2.
         return create([](auto& b) {
           b.Name = "dns";
           b.Vpc->ID = "v2";
         });
       },
       "CreateEndpointGatewayConflict 409"},
      {"a target without its type", [&] { return create([](auto& b) { b.Target->ResourceType.reset(); }); },
       "CreateEndpointGatewayBadRequest 400"},
      {"a reserved IP bound elsewhere",
       [&] {
         // In v2 the target is free, so the refusal comes from ip4 already having a target.
         return create([](auto& b) {
           b.Vpc->ID = "v2";
           b.Ips.emplace_back().emplace().ID = "ip4";
         });
       },
       "CreateEndpointGatewayBadRequest 400"},
      {"a new reserved IP in another VPC's subnet",
       [&] {
         // Subnet s1 belongs to v1 while the gateway is in v2, so a new reserved IP there is
         // refused.
         return create([](auto& b) {
           b.Vpc->ID = "v2";
           b.Ips.emplace_back().emplace().Subnet.emplace().ID = "s1";
         });
       },
       "CreateEndpointGatewayBadRequest 400"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.call(), c.want) << c.name;
  // eg1 still has two IPs after all the cases, so none of the refused or repeated binds changed
  // its list.
  EXPECT_EQ(Get("eg1")["ips"].size(), 2u);
}

TEST_F(EndpointGatewayOps, NewGatewayBindsItsIpsAndIsPendingThenStable) {
  // The next gateway created stays pending until two more requests have reached the fake.
  api.SetPendingRequests(2);
  CreateEndpointGatewayParams create;
  // The target is given by name with no CRN, and the reply fills in a CRN built from that name.
  create.Body.emplace().Target.emplace().Name = "corvane-ntp-server";
  create.Body->Target->ResourceType = "provider_infrastructure_service";
  create.Body->Vpc.emplace().ID = "v1";
  create.Body->Ips.emplace_back().emplace().ID = "ip3";
  auto& made = create.Body->Ips.emplace_back().emplace();
  made.AutoDelete = true;
  made.Name = "made";
  made.Subnet.emplace().ID = "s1";
  auto r = gateways.CreateEndpointGateway(create);
  ASSERT_TRUE(r && r->Payload);
  const models::EndpointGateway& gw = *r->Payload;
  EXPECT_EQ(gw.LifecycleState, "pending");
  EXPECT_EQ(api::ToJSON(gw.Target), R"({"crn":"crn:v1:fake:public:corvane-ntp-server::::","name":"corvane-ntp-server",)"
                                    R"("resource_type":"provider_infrastructure_service"})");
  // No security groups were given, so the gateway takes v1's default group sg0.
  EXPECT_EQ(api::ToJSON(gw.SecurityGroups), R"([{"deleted":{"more_info":null},"href":null,"id":"sg0","name":null}])");
  ASSERT_TRUE(gw.Ips && gw.Ips->size() == 2);
  // made_id is the ID the fake gave to the new reserved IP, which comes second because the reply
  // keeps the request's order.
  std::string made_id = *(*gw.Ips)[1]->ID;
  // Both the referenced ip3 and the newly made IP now target the gateway.
  EXPECT_EQ(fake::At(api.Item("/v1/subnets/s1/reserved_ips", "ip3"), "target.id"), *gw.ID);
  EXPECT_EQ(fake::At(api.Item("/v1/subnets/s1/reserved_ips", made_id), "target.id"), *gw.ID);

  // Not deleted while pending; stable once two more requests have come, the refused
  // delete among them.
  DeleteEndpointGatewayParams del;
  del.ID = *gw.ID;
  // The refused delete counts as the first of the two requests, so the first Get still sees
  // pending and the second sees stable.
  EXPECT_EQ(optest::Sum(gateways.DeleteEndpointGateway(del)), "DeleteEndpointGatewayConflict 409");
  std::vector<std::string> seen;
  for (int i = 0; i < 2; i++) seen.push_back(Get(*gw.ID)["lifecycle_state"].get<std::string>());
  EXPECT_EQ(seen, (std::vector<std::string>{"pending", "stable"}));

  // The deletion takes the auto-deleting reserved IP along and unbinds the other.
  EXPECT_EQ(optest::Sum(gateways.DeleteEndpointGateway(del)), "accepted");
  // The new reserved IP had auto_delete set, so deleting the gateway removed it from the subnet.
  EXPECT_TRUE(api.Item("/v1/subnets/s1/reserved_ips", made_id).is_null());
  Json kept = api.Item("/v1/subnets/s1/reserved_ips", "ip3");
  ASSERT_FALSE(kept.is_null());
  // ip3 was referenced, not made, so it survives the delete with its target removed.
  EXPECT_FALSE(kept.contains("target"));
}

TEST_F(EndpointGatewayOps, BindingShowsInTheGatewayAndTheReservedIP) {
  PrivateEndpointParams bind;
  GwIp("eg1", "ip3")(bind);
  auto bound = gateways.CreatePrivateEndpoint(bind);
  ASSERT_TRUE(bound && bound->Payload && bound->Payload->Target);
  // The bound reserved IP's reply carries the gateway as its target, with resource_type
  // endpoint_gateway.
  EXPECT_EQ(bound->Payload->Target->ID, "eg1");
  EXPECT_EQ(bound->Payload->Target->ResourceType, "endpoint_gateway");
  Json ips = Get("eg1")["ips"];
  ASSERT_EQ(ips.size(), 3u);
  // A newly bound IP is appended after ip1 and ip2.
  EXPECT_EQ(ips[2]["id"], "ip3");

  PrivateEndpointParams unbind;
  GwIp("eg1", "ip1")(unbind);
  ASSERT_TRUE(gateways.DeletePrivateEndpoint(unbind));
  EXPECT_EQ(Get("eg1")["ips"].size(), 2u);
  // Unbinding removes ip1 from the gateway's list and drops the target from the reserved IP
  // itself.
  EXPECT_FALSE(api.Item("/v1/subnets/s1/reserved_ips", "ip1").contains("target"));
}

// A caller pages with the start token of each reply's next link until there is none.
TEST_F(EndpointGatewayOps, PrivateEndpointsPageThrough) {
  // Binding a third IP with a page size of 2 forces a second page.
  fake.Bind("eg1", "ip3");
  std::vector<std::string> ids;
  std::string start;
  // The cap of 10 pages stops the loop if a next link never comes back empty.
  for (int page = 0; page < 10; page++) {
    ListPrivateEndpointsParams p;
    p.EndpointGatewayID = "eg1";
    p.Limit = 2;
    p.Start = start;
    auto r = gateways.ListPrivateEndpoints(p);
    ASSERT_TRUE(r && r->Payload && r->Payload->Ips);
    for (const auto& ip : *r->Payload->Ips) ids.push_back(ip->ID.value_or("?"));
    // GetNext yields the start token of the next link, or empty text when there is none, which
    // ends the paging.
    start = api::GetNext(r->Payload->Next);
    if (start.empty()) break;
  }
  EXPECT_EQ(ids, (std::vector<std::string>{"ip1", "ip2", "ip3"}));
}

// Replies the fake does not give by itself, scripted.
TEST_F(EndpointGatewayOps, ReplyShapes) {
  using C = Client;
  const char* ip1 = "/v1/endpoint_gateways/eg1/ips/ip1";
  // Each scripted case gives the method and path to intercept, the reply to send, the op to call,
  // and the summary that op must produce.
  const optest::ScriptCase cases[] = {
      {"unbind 202 whatever the body", "DELETE", ip1, fake::Reply::Json(202, "not json"),
       Op<PrivateEndpointParams>(gateways, &C::DeletePrivateEndpoint, GwIp("eg1", "ip1")), "accepted"},
      {"delete 204 whatever the body", "DELETE", "/v1/endpoint_gateways/eg1", fake::Reply::Json(204, "{"),
       Op<DeleteEndpointGatewayParams>(gateways, &C::DeleteEndpointGateway, Gw("eg1")), "no content"},
      {"200 to a create takes the general way", "POST", "/v1/endpoint_gateways",
       fake::Reply::Json(200, R"({"id":"eg9","name":"x"})"),
       Op<CreateEndpointGatewayParams>(gateways, &C::CreateEndpointGateway), "container 200"},
      {"200 to a bind takes the general way", "PUT", ip1, fake::Reply::Json(200, R"({"id":"ip1"})"),
       Op<PrivateEndpointParams>(gateways, &C::CreatePrivateEndpoint, GwIp("eg1", "ip1")), "container 200"},
      {"409 to an unbind is unlisted", "DELETE", ip1, fake::Reply::Json(409, "<html>"),
       Op<PrivateEndpointParams>(gateways, &C::DeletePrivateEndpoint, GwIp("eg1", "ip1")), "server 409"},
  };
  // RunScripted installs each scripted reply on the server before calling its op.
  optest::RunScripted(cases, server);
}

}  // namespace
}  // namespace qv::client::endpoint_gateways
