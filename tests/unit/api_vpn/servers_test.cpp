// The VPN server family's operations through the real HTTP stack against the fake
// regional API: method, path, query, headers and body of each, what each listed status
// gives, the entity tag of a server, and the client configuration text.
#include <gtest/gtest.h>

#include <mutex>

#include "client/vpn_servers/vpn_servers.hpp"
#include "transport/script_server.hpp"
#include "unit/api_vpn/vpn_fixture.hpp"

namespace qv::client::vpn_servers {
namespace {

using optest::kStdQuery;
using optest::Listed;
using optest::Op;
using optest::OpCase;
using optest::Payload;
using C = Client;
using Json = nlohmann::json;

// vs1 ("one", split tunnelling on) has the clients cl1 and cl2 and the route rt1; vs2
// ("two") has nothing.
class ServerOps : public optest::VpnFake {
 protected:
  void SetUp() override {
    VpnFake::SetUp();
    // The subnet is seeded so that the reference s1 in vs1 and in FullServer can be resolved;
    // NewServerIsPendingThenStable expects the created server's first subnet to come back named
    // "subnet-one".
    api.Seed("/v1/subnets", {{"id", "s1"}, {"name", "subnet-one"}});
    vpn.AddVpnServer({{"id", "vs1"},
                      {"name", "one"},
                      {"enable_split_tunneling", true},
                      {"certificate", {{"crn", "crn:cert"}}},
                      {"client_authentication", Json::array({{{"method", "certificate"}}})},
                      {"client_ip_pool", "172.16.0.0/16"},
                      {"subnets", Json::array({{{"id", "s1"}}})}});
    // vs2 has no clients or routes; it is the server that the Servers table deletes, so vs1 is
    // still there for every case after that.
    vpn.AddVpnServer({{"id", "vs2"}, {"name", "two"}});
    // cl1 is found by its common name and cl2 by its username; Clients deletes cl2, so the last
    // listing there expects only [cl1].
    vpn.AddVpnServerClient("vs1", {{"id", "cl1"}, {"common_name", "alice"}});
    vpn.AddVpnServerClient("vs1", {{"id", "cl2"}, {"username", "bob"}});
    api.Seed("/v1/vpn_servers/vs1/routes", {{"id", "rt1"}, {"destination", "10.0.0.0/8"}, {"name", "route-one"}});
  }
  // This is the client under test, built by the fixture's Make; each operation below goes through
  // it and reaches the fake through the real HTTP stack.
  Client servers = Make<Client>();
};

// This returns a fill callback that sets the operation's ID. The pointer is captured by value, so
// it must stay valid until the call runs; string literals are used for it here.
auto Id(const char* id) {
  return [id](auto& p) { p.ID = id; };
}
// This fill callback is for operations on one client or route of a server; it sets both the server
// ID and the item ID.
auto Item(const char* server, const char* id) {
  return [server, id](auto& p) {
    p.VpnServerID = server;
    p.ID = id;
  };
}
// This fill callback is for the list operations, which name only the server.
auto Of(const char* server) {
  return [server](auto& p) { p.VpnServerID = server; };
}
auto Route(const char* destination, std::optional<std::string> action = std::nullopt) {
  return [=](CreateVpnServerRouteParams& p) {
    p.VpnServerID = "vs1";
    auto& b = p.Body.emplace();
    b.Destination = destination;
    b.Action = action;
  };
}

// This fills every field the create body has. It sets split tunnelling to false on purpose, so the
// expected JSON shows that a false boolean is still sent. That JSON has its keys in alphabetical
// order.
void FullServer(CreateVpnServerParams& p) {
  auto& b = p.Body.emplace();
  b.Certificate.emplace().Crn = "crn:cert";
  b.ClientAuthentication.emplace().emplace_back().emplace().Method = "certificate";
  // back() is the authentication entry that was just added, and its client CA comes out as a
  // nested "client_ca" object next to "method".
  b.ClientAuthentication->back()->ClientCa.emplace().Crn = "crn:ca";
  b.ClientIPPool = "172.17.0.0/16";
  b.EnableSplitTunneling = false;
  b.Name = "three";
  b.Subnets.emplace().emplace_back().emplace().ID = "s1";
}

// RunOps runs the table from top to bottom against the same fake, so later rows see the effects of
// earlier ones. For example, vs2 is deleted and then reads back as 404.
TEST_F(ServerOps, Servers) {
  // The profile as the service sends it: one JSON text.
  const std::string profile = Json(fake::VpnApi::Profile(api.Item("/v1/vpn_servers", "vs1"))).dump();
  // Each row gives the name, the call, and the method, path, query and body expected on the wire.
  // Then comes the summary of the result, and for some rows a Listed set of statuses.
  const OpCase cases[] = {
      {"ListVpnServers", Op<ListVpnServersParams>(servers, &C::ListVpnServers), "GET", "/v1/vpn_servers", kStdQuery, "",
       "[vs1,vs2]", Listed()},
      {"ListVpnServers by name: empty texts are not sent",
       Op<ListVpnServersParams>(servers, &C::ListVpnServers,
                                [](auto& p) {
                                  // Name is the only text that is set. The three empty texts are
                                  // not added to the query, so it holds just generation, name and
                                  // version.
                                  p.Name = "one";
                                  p.ResourceGroupID = "";
                                  p.Sort = "";
                                  p.Start = "";
                                }),
       "GET", "/v1/vpn_servers", "generation=2&name=one&version=2021-01-19", "", "[vs1]"},
      {"ListVpnServers page",
       Op<ListVpnServersParams>(servers, &C::ListVpnServers,
                                [](auto& p) {
                                  // With a limit of 1 the reply holds only vs1, and the summary
                                  // shows that the reply offers a next page.
                                  p.Limit = 1;
                                  p.Sort = "name";
                                }),
       "GET", "/v1/vpn_servers", "generation=2&limit=1&sort=name&version=2021-01-19", "", "[vs1] next"},
      {"GetVpnServer", Op<VpnServerParams>(servers, &C::GetVpnServer, Id("vs1")), "GET", "/v1/vpn_servers/vs1",
       kStdQuery, "", "vs1", Listed({404})},
      {"CreateVpnServer: a false split tunnelling is sent",
       Op<CreateVpnServerParams>(servers, &C::CreateVpnServer, FullServer), "POST", "/v1/vpn_servers", kStdQuery,
       R"({"certificate":{"crn":"crn:cert"},"client_authentication":[{"client_ca":{"crn":"crn:ca"},)"
       R"("method":"certificate"}],"client_ip_pool":"172.17.0.0/16","enable_split_tunneling":false,"name":"three",)"
       R"("subnets":[{"id":"s1"}]})",
       "r1-fake", Listed({400, 409})},
      {"CreateVpnServer with a name taken",
       Op<CreateVpnServerParams>(servers, &C::CreateVpnServer,
                                 [](auto& p) {
                                   // This starts from the full body and then takes vs1's name,
                                   // "one". The fake answers 409 and the client reports that as
                                   // the CreateVpnServerConflict error.
                                   FullServer(p);
                                   p.Body->Name = "one";
                                 }),
       "POST", "/v1/vpn_servers", kStdQuery, nullptr, "CreateVpnServerConflict 409"},
      {"CreateVpnServer with nothing set",
       Op<CreateVpnServerParams>(servers, &C::CreateVpnServer, [](auto& p) { p.Body.emplace(); }), "POST",
       "/v1/vpn_servers", kStdQuery,
       R"({"certificate":null,"client_authentication":null,"client_ip_pool":null,"subnets":null})",
       "CreateVpnServerBadRequest 400"},
      {"UpdateVpnServer: false and 0 are sent where they are set",
       Op<UpdateVpnServerParams>(servers, &C::UpdateVpnServer,
                                 [](auto& p) {
                                   // Zero and false are values that have been set, so they appear
                                   // in the PATCH body. Fields that were never set are left out.
                                   p.ID = "vs1";
                                   auto& b = p.Body.emplace();
                                   b.ClientIDLETimeout = 0;
                                   b.EnableSplitTunneling = false;
                                 }),
       "PATCH", "/v1/vpn_servers/vs1", kStdQuery, R"({"client_idle_timeout":0,"enable_split_tunneling":false})", "vs1",
       Listed({400, 404, 409})},
      {"UpdateVpnServer to a name taken",
       Op<UpdateVpnServerParams>(servers, &C::UpdateVpnServer,
                                 [](auto& p) {
                                   // "two" is still vs2's name at this row, because vs2 is deleted
                                   // further down the table.
                                   p.ID = "vs1";
                                   p.Body.emplace().Name = "two";
                                 }),
       "PATCH", "/v1/vpn_servers/vs1", kStdQuery, R"({"name":"two"})", "UpdateVpnServerConflict 409"},
      {"GetVpnServerClientConfiguration",
       Payload<VpnServerParams>(servers, &C::GetVpnServerClientConfiguration, Id("vs1")), "GET",
       "/v1/vpn_servers/vs1/client_configuration", kStdQuery, "",
       profile.c_str(),
       Listed({404, 406})},
      {"DeleteVpnServer", Op<VpnServerParams>(servers, &C::DeleteVpnServer, Id("vs2")), "DELETE", "/v1/vpn_servers/vs2",
       kStdQuery, "", "accepted", Listed({404})},
      {"GetVpnServer deleted", Op<VpnServerParams>(servers, &C::GetVpnServer, Id("vs2")), "GET", "/v1/vpn_servers/vs2",
       kStdQuery, "", "GetVpnServerNotFound 404"},
  };
  // The cases in the table run in the order they are written, against the fake's server.
  optest::RunOps(cases, server);
}

TEST_F(ServerOps, Clients) {
  // This path is shared by the listing rows; the rows for a single client, disconnect and delete
  // build their own paths.
  const char* clients = "/v1/vpn_servers/vs1/clients";
  const OpCase cases[] = {
      {"ListVpnServerClients", Op<ListVpnServerItemsParams>(servers, &C::ListVpnServerClients, Of("vs1")), "GET",
       clients, kStdQuery, "", "[cl1,cl2]", Listed({404})},
      {"ListVpnServerClients page",
       Op<ListVpnServerItemsParams>(servers, &C::ListVpnServerClients,
                                    [](auto& p) {
                                      // Start is empty and so is not sent. Only limit and sort go
                                      // into the query, with the standard generation and version.
                                      p.VpnServerID = "vs1";
                                      p.Limit = 1;
                                      p.Sort = "created_at";
                                      p.Start = "";
                                    }),
       "GET", clients, "generation=2&limit=1&sort=created_at&version=2021-01-19", "", "[cl1] next"},
      {"ListVpnServerClients of no server", Op<ListVpnServerItemsParams>(servers, &C::ListVpnServerClients, Of("x")),
       "GET", "/v1/vpn_servers/x/clients", kStdQuery, "", "ListVpnServerClientsNotFound 404"},
      {"GetVpnServerClient", Op<VpnServerItemParams>(servers, &C::GetVpnServerClient, Item("vs1", "cl1")), "GET",
       "/v1/vpn_servers/vs1/clients/cl1", kStdQuery, "", "cl1", Listed({404})},
      {"DisconnectVpnClient", Op<VpnServerItemParams>(servers, &C::DisconnectVpnClient, Item("vs1", "cl1")), "POST",
       "/v1/vpn_servers/vs1/clients/cl1/disconnect", kStdQuery, "", "accepted", Listed({404})},
      {"DisconnectVpnClient of no client", Op<VpnServerItemParams>(servers, &C::DisconnectVpnClient, Item("vs1", "x")),
       "POST", "/v1/vpn_servers/vs1/clients/x/disconnect", kStdQuery, "", "DisconnectVpnClientNotFound 404"},
      {"DeleteVpnServerClient", Op<VpnServerItemParams>(servers, &C::DeleteVpnServerClient, Item("vs1", "cl2")),
       "DELETE", "/v1/vpn_servers/vs1/clients/cl2", kStdQuery, "", "accepted", Listed({404})},
      {"ListVpnServerClients after the delete",
       Op<ListVpnServerItemsParams>(servers, &C::ListVpnServerClients, Of("vs1")), "GET", clients, kStdQuery, "",
       "[cl1]"},
  };
  // Order matters here too: cl2 is deleted before the final listing, which expects [cl1].
  optest::RunOps(cases, server);
}

TEST_F(ServerOps, Routes) {
  // The create row gets back the ID "r1-fake", and the last row of the table deletes that same
  // route.
  const char* routes = "/v1/vpn_servers/vs1/routes";
  const OpCase cases[] = {
      {"ListVpnServerRoutes", Op<ListVpnServerItemsParams>(servers, &C::ListVpnServerRoutes, Of("vs1")), "GET", routes,
       kStdQuery, "", "[rt1]", Listed({404})},
      {"CreateVpnServerRoute",
       Op<CreateVpnServerRouteParams>(servers, &C::CreateVpnServerRoute,
                                      [](auto& p) {
                                        // Route emplaces the body and sets destination and action,
                                        // and only then is the name added to that body. Swapping
                                        // these steps would lose the name, because emplace resets
                                        // the body.
                                        Route("10.10.0.0/16", "translate")(p);
                                        p.Body->Name = "second";
                                      }),
       "POST", routes, kStdQuery, R"({"action":"translate","destination":"10.10.0.0/16","name":"second"})", "r1-fake",
       Listed({400, 404, 409})},
      {"CreateVpnServerRoute to a destination routed",
       Op<CreateVpnServerRouteParams>(servers, &C::CreateVpnServerRoute, Route("10.0.0.0/8")), "POST", routes,
       kStdQuery, R"({"destination":"10.0.0.0/8"})", "CreateVpnServerRouteConflict 409"},
      {"CreateVpnServerRoute: an empty action is sent",
       Op<CreateVpnServerRouteParams>(servers, &C::CreateVpnServerRoute, Route("10.11.0.0/16", "")), "POST", routes,
       kStdQuery, R"({"action":"","destination":"10.11.0.0/16"})", "CreateVpnServerRouteBadRequest 400"},
      {"CreateVpnServerRoute without destination",
       Op<CreateVpnServerRouteParams>(servers, &C::CreateVpnServerRoute,
                                      [](auto& p) {
                                        // The body is emplaced but left empty. The destination
                                        // that was never set still goes out as null, and the fake
                                        // answers 400.
                                        p.VpnServerID = "vs1";
                                        p.Body.emplace();
                                      }),
       "POST", routes, kStdQuery, R"({"destination":null})", "CreateVpnServerRouteBadRequest 400"},
      {"CreateVpnServerRoute of no server",
       Op<CreateVpnServerRouteParams>(servers, &C::CreateVpnServerRoute,
                                      [](auto& p) {
                                        // Route writes vs1 as the server, so the server ID has to
                                        // be replaced after it and not before.
                                        Route("10.12.0.0/16")(p);
                                        p.VpnServerID = "x";
                                      }),
       "POST", "/v1/vpn_servers/x/routes", kStdQuery, R"({"destination":"10.12.0.0/16"})",
       "CreateVpnServerRouteNotFound 404"},
      {"GetVpnServerRoute", Op<VpnServerItemParams>(servers, &C::GetVpnServerRoute, Item("vs1", "rt1")), "GET",
       "/v1/vpn_servers/vs1/routes/rt1", kStdQuery, "", "rt1", Listed({404})},
      {"UpdateVpnServerRoute",
       Op<UpdateVpnServerRouteParams>(servers, &C::UpdateVpnServerRoute,
                                      [](auto& p) {
                                        // The Item fill is reused on the update params because it
                                        // only touches VpnServerID and ID.
                                        Item("vs1", "rt1")(p);
                                        p.Body.emplace().Name = "renamed";
                                      }),
       "PATCH", "/v1/vpn_servers/vs1/routes/rt1", kStdQuery, R"({"name":"renamed"})", "rt1", Listed({400, 404, 409})},
      {"DeleteVpnServerRoute", Op<VpnServerItemParams>(servers, &C::DeleteVpnServerRoute, Item("vs1", "r1-fake")),
       "DELETE", "/v1/vpn_servers/vs1/routes/r1-fake", kStdQuery, "", "accepted", Listed({404})},
  };
  // The route deleted at the end is the one made by the create row, not rt1.
  optest::RunOps(cases, server);
}

// Replies the fake does not give by itself, scripted: what the readers make of them.
TEST_F(ServerOps, ReplyShapes) {
  // The rows in this test script a single reply, so each one sees what the fake's script returns
  // for that method and path.
  const char* config = "/v1/vpn_servers/vs1/client_configuration";
  // This scripts a GET reply for vs1 and reads the server through the client. The tag is wrapped
  // in brackets so that an empty tag shows as "[]"; a failed call gives its error kind instead.
  auto etag = [this](fake::Reply reply) {
    server.Script("GET", "/v1/vpn_servers/vs1", std::move(reply));
    VpnServerParams p;
    p.ID = "vs1";
    auto r = servers.GetVpnServer(p);
    return r ? "[" + r->ETag + "]" : optest::Kind(r.error());
  };
  fake::Reply lower = fake::Reply::Json(200, "{}");
  // The header name is all lower case, which shows that the entity tag is found whatever the case
  // of its name.
  lower.headers.emplace_back("etag", "W/\"x\"");
  // A 204 on a route delete is not taken as accepted; it falls through to the general handling and
  // shows as "server 204". A 202 counts as accepted whatever its body. A configuration body is
  // passed on as it came, whether it is empty or not JSON at all.
  const optest::ScriptCase cases[] = {
      {"202 alone: a 204 takes the general way", "DELETE", "/v1/vpn_servers/vs1/routes/rt1", fake::Reply::Json(204, ""),
       Op<VpnServerItemParams>(servers, &C::DeleteVpnServerRoute, Item("vs1", "rt1")), "server 204"},
      {"202 whatever the body", "DELETE", "/v1/vpn_servers/vs1", fake::Reply::Json(202, "[1]"),
       Op<VpnServerParams>(servers, &C::DeleteVpnServer, Id("vs1")), "accepted"},
      {"an empty configuration", "GET", config, fake::Reply::Json(200, ""),
       Payload<VpnServerParams>(servers, &C::GetVpnServerClientConfiguration, Id("vs1")), ""},
      {"a configuration that is no JSON comes whole", "GET", config, fake::Reply::Json(200, "client\n\"dev tun"),
       Payload<VpnServerParams>(servers, &C::GetVpnServerClientConfiguration, Id("vs1")), "client\n\"dev tun"},
  };
  optest::RunScripted(cases, server);
  // A reply without an entity tag gives an empty ETag rather than an error.
  EXPECT_EQ(etag(fake::Reply::Json(200, "{}")), "[]") << "a server reply without an entity tag";
  EXPECT_EQ(etag(lower), "[W/\"x\"]") << "the entity tag in lower case";
}

// This returns the value of the first header named exactly "If-Match", or nullopt when there is
// none. That way a header that was sent empty can be told apart from one that was never sent.
std::optional<std::string> IfMatchSent(const fake::LoggedRequest& req) {
  for (const auto& [name, value] : req.headers)
    if (name == "If-Match") return value;
  return std::nullopt;
}

// The entity tag of a read guards the update that follows it.
TEST_F(ServerOps, UpdateUnderTheEntityTag) {
  VpnServerParams get;
  get.ID = "vs1";
  // The read has to succeed before the tag can be compared with the one the fake holds for vs1.
  auto read = servers.GetVpnServer(get);
  ASSERT_TRUE(read && read->Payload);
  EXPECT_EQ(read->ETag, vpn.ETag("vs1"));
  EXPECT_EQ(read->Payload->EnableSplitTunneling, true);

  struct Case {
    const char* name;
    std::optional<std::string> if_match;
    const char* want;
  };
  // The tag is copied here because the updates below change the server's tag on the fake's side.
  const std::string tag = read->ETag;
  const Case cases[] = {
      {"no If-Match", std::nullopt, "vs1"},
      {"the tag of the read, now stale", tag, "container 412"},
  };
  // The order is what makes this test work. The first update carries no If-Match and succeeds,
  // which changes the tag, so the second update, sent with the tag of the earlier read, gets a
  // 412.
  for (const Case& c : cases) {
    UpdateVpnServerParams update;
    update.ID = "vs1";
    // An unset IfMatch leaves the header out, and a set one sends it as it is. The check below
    // compares the logged header against both cases.
    update.IfMatch = c.if_match;
    update.Body.emplace().EnableSplitTunneling = false;
    EXPECT_EQ(optest::Sum(servers.UpdateVpnServer(update)), c.want) << c.name;
    EXPECT_EQ(IfMatchSent(Last("PATCH", "/v1/vpn_servers/vs1")), c.if_match) << c.name;
  }

  UpdateVpnServerParams fresh;
  fresh.ID = "vs1";
  // A fresh read gives the current tag, so this update passes the check.
  fresh.IfMatch = servers.GetVpnServer(get)->ETag;
  fresh.Body.emplace().Name = "renamed";
  auto updated = servers.UpdateVpnServer(fresh);
  ASSERT_TRUE(updated && updated->Payload);
  EXPECT_EQ(updated->ETag, vpn.ETag("vs1"));
  // A successful update gives a new tag, different from the one it was sent under.
  EXPECT_NE(updated->ETag, *fresh.IfMatch);
  // The false of the first update switched split tunnelling off.
  EXPECT_EQ(updated->Payload->EnableSplitTunneling, false);
  EXPECT_EQ(updated->Payload->Name, "renamed");
}

// The fake's HTTP server drops headers without a value, so the empty If-Match is read
// off the wire.
TEST_F(ServerOps, EmptyIfMatchIsSentEmpty) {
  // The raw server's thread writes the request head and the test thread reads it afterwards, so
  // both sides use the mutex.
  std::string head;
  std::mutex mu;
  // The server reads one request and sends a fixed reply that carries a JSON body and an ETag.
  testkit::ScriptServer raw([&](testkit::Peer& peer) {
    std::string req = peer.ReadRequest();
    {
      std::lock_guard lock(mu);
      head = req;
    }
    peer.Write(testkit::Reply(200, "OK", R"({"id":"vs1"})", {"Content-Type: application/json", "ETag: W/\"2\""}));
  });
  // This client points straight at the raw server, so the request can be seen byte for byte on the
  // wire.
  Client direct(context, nullptr, raw.Url("/v1"));
  UpdateVpnServerParams update;
  update.ID = "vs1";
  // An empty string is a set value, unlike nullopt, so the header is expected to be sent with
  // nothing after the colon.
  update.IfMatch = "";
  auto r = direct.UpdateVpnServer(update);
  ASSERT_TRUE(r) << optest::Kind(r.error());
  EXPECT_EQ(r->ETag, "W/\"2\"");
  std::lock_guard lock(mu);
  // The search looks for a whole header line whose value is empty, between two CRLF line ends.
  EXPECT_NE(head.find("\r\nIf-Match: \r\n"), std::string::npos) << head;
}

TEST_F(ServerOps, NewServerIsPendingThenStable) {
  // With this setting, the created server reads as pending in the create reply and in the first
  // GET that follows, and as stable from the second GET on.
  api.SetPendingRequests(1);
  CreateVpnServerParams create;
  FullServer(create);
  auto made = servers.CreateVpnServer(create);
  ASSERT_TRUE(made && made->Payload);
  EXPECT_EQ(made->Payload->LifecycleState, "pending");
  VpnServerParams get;
  get.ID = made->Payload->ID;
  auto pending = servers.GetVpnServer(get);
  ASSERT_TRUE(pending && pending->Payload);
  EXPECT_EQ(pending->Payload->LifecycleState, "pending");
  EXPECT_EQ(pending->Payload->HealthState, "inapplicable");
  auto got = servers.GetVpnServer(get);
  ASSERT_TRUE(got && got->Payload);
  EXPECT_EQ(got->Payload->LifecycleState, "stable");
  EXPECT_EQ(got->Payload->HealthState, "ok");
  // Once the server is stable its subnet reference is resolved to the seeded subnet, and one
  // private IP is listed.
  ASSERT_TRUE(got->Payload->Subnets && got->Payload->PrivateIps);
  EXPECT_EQ((*got->Payload->Subnets)[0]->Name, "subnet-one");
  EXPECT_EQ(got->Payload->PrivateIps->size(), 1u);
}

TEST_F(ServerOps, DisconnectedClientShowsWhen) {
  VpnServerItemParams p;
  Item("vs1", "cl1")(p);
  // Disconnecting cl1 only has to succeed here; its effect is checked on the next read.
  ASSERT_TRUE(servers.DisconnectVpnClient(p));
  auto got = servers.GetVpnServerClient(p);
  ASSERT_TRUE(got && got->Payload);
  EXPECT_EQ(got->Payload->Status, "disconnected");
  // The disconnect time is checked by formatting it, so any change in the fake's fixed time or in
  // the formatting shows up.
  EXPECT_EQ(api::FormatDateTime(got->Payload->DisconnectedAt), "2024-01-02T04:05:06.000Z");
}

}  // namespace
}  // namespace qv::client::vpn_servers
