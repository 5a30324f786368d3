// The bare metal server family's operations through the real HTTP stack against the
// fake regional API: method, path, query and body of each, what each listed status
// gives, and the fake's server lifecycle, interface kinds and floating IP bindings.
#include <gtest/gtest.h>

#include <type_traits>

#include "client/bare_metal_servers/bare_metal_servers.hpp"
#include "fake/bare_metal_servers_api.hpp"
#include "unit/shared/op_table.hpp"

namespace qv::client::bare_metal_servers {
namespace {

using optest::kStdQuery;
using optest::Listed;
using optest::Op;
using optest::OpCase;
using Json = nlohmann::json;
using C = Client;

// Fixture seeding the fake regional API with what the creates and updates refer to: two subnets,
// an image, a key, servers s1 and s2, interfaces of three kinds on s1 and one floating IP. Cases
// in a test share this state, so each sees what earlier cases changed.
class BareMetalOps : public optest::FakeAPI {
 protected:
  void SetUp() override {
    FakeAPI::SetUp();
    // No pending reads: a status change shows on the very next read, which the Actions cases rely
    // on; LifecycleOverRequests raises it to 2.
    api.SetPendingRequests(0);
    // What the creates name.
    for (const char* id : {"subnet-1", "subnet-2"}) api.Seed("/v1/subnets", {{"id", id}, {"name", id}});
    api.Seed("/v1/images", {{"id", "img-1"}, {"name", "image-one"}});
    api.Seed("/v1/keys", {{"id", "k1"}, {"name", "key-one"}});
    // s1 gets no status, yet the first stop case expects it to be stoppable; s2 starts as stopped.
    fake.AddServer({{"id", "s1"}, {"name", "first"}});
    fake.AddServer({{"id", "s2"}, {"name", "second"}, {"status", "stopped"}});
    // n-pci allows VLANs 10 and 20, which RenamingAnInterfaceKeepsItsVlans expects to survive a
    // rename.
    fake.AddNetworkInterface("s1", {{"id", "n-pci"}, {"allowed_vlans", {10, 20}}, {"subnet", {{"id", "subnet-1"}}}});
    fake.AddNetworkInterface(
        "s1", {{"id", "n-vlan"}, {"interface_type", "vlan"}, {"vlan", 10}, {"subnet", {{"id", "subnet-1"}}}});
    fake.AddNetworkInterface("s1",
                             {{"id", "n-hs"}, {"interface_type", "hipersocket"}, {"subnet", {{"id", "subnet-1"}}}});
    fake.AddNetworkInterface("s2", {{"id", "n2"}, {"subnet", {{"id", "subnet-2"}}}});
    api.Seed("/v1/floating_ips", {{"id", "fip1"}, {"address", "203.0.113.1"}, {"name", "one"}});
  }

  // Members initialize in declaration order, so fake exists before bms is made.
  fake::BareMetalServersApi fake{server, api};
  Client bms = Make<Client>();
};

// Like optest::Op, summing the result with `sum`.
template <class P, class R>
optest::Call Summed(Client& client, Result<R> (Client::*op)(P&), std::function<void(P&)> fill,
                    std::type_identity_t<std::function<std::string(const R&)>> sum) {
  // `sum` sits in std::type_identity_t so it takes no part in deduction: P and R come from `op`
  // alone and a lambda converts. The client is captured by reference, so the call must run while
  // the fixture lives; fill is optional, a success is summed by `sum` and a failure by
  // optest::Kind.
  return [&client, op, fill, sum] {
    P p;
    if (fill) fill(p);
    auto r = (client.*op)(p);
    return r ? sum(*r) : optest::Kind(r.error());
  };
}

// Profiles have names, no IDs: a profile as its name, a page as its profiles' names.
template <class P, class R>
optest::Call Named(Client& client, Result<R> (Client::*op)(P&), std::function<void(P&)> fill = {}) {
  // The payload goes through its JSON form: a single profile has a name, a page has a profiles
  // array. out.size() > 1 means a name already follows the bracket, so commas go only between
  // names; two names with a next link read "[a,b] next".
  return Summed<P, R>(client, op, fill, [](const R& r) {
    Json j = Json::parse(api::ToJSON(r.Payload));
    if (j.contains("name")) return j["name"].get<std::string>();
    std::string out = "[";
    for (const Json& p : j["profiles"]) out += (out.size() > 1 ? "," : "") + p["name"].get<std::string>();
    return out + "]" + (j.contains("next") ? " next" : "");
  });
}

// "?" when the payload carries no status.
std::string StatusOf(const GetBareMetalServerOK& r) { return r.Payload->Status.value_or("?"); }

// Parameter fillers.
auto Server(const char* id) {
  // Fillers are generic lambdas, so one works for every params type with the fields it sets, such
  // as Server for both get and delete.
  return [id](auto& p) { p.ID = id; };
}
auto InServer(const char* server) {
  // Only the server ID, for lists under a server.
  return [server](auto& p) { p.BareMetalServerID = server; };
}
auto OfServer(const char* server, const char* id) {
  return [server, id](auto& p) {
    p.BareMetalServerID = server;
    p.ID = id;
  };
}
auto FloatingIPOf(const char* nic, const char* id) {
  return [nic, id](auto& p) {
    // The server is always s1.
    p.BareMetalServerID = "s1";
    p.NetworkInterfaceID = nic;
    p.ID = id;
  };
}

// Cases run in order against one fake, so later ones see earlier effects: s2 is deleted before the
// last case reads it.
TEST_F(BareMetalOps, Servers) {
  const char* servers = "/v1/bare_metal_servers";
  const OpCase cases[] = {
      {"ListBareMetalServers", Op<ListBareMetalServersParams>(bms, &C::ListBareMetalServers), "GET", servers, kStdQuery,
       "", "[s1,s2]", Listed()},
      {"ListBareMetalServers page",
       Op<ListBareMetalServersParams>(bms, &C::ListBareMetalServers,
                                      [](auto& p) {
                                        // A limit of 1 over two servers gives one and a next link;
                                        // the empty Start is left out of the query while the limit
                                        // is sent.
                                        p.Limit = 1;
                                        p.Start = "";
                                      }),
       "GET", servers, "generation=2&limit=1&version=2021-01-19", "", "[s1] next"},
      {"ListBareMetalServers every filter",
       Op<ListBareMetalServersParams>(bms, &C::ListBareMetalServers,
                                      [](auto& p) {
                                        // Every filter at once: the colon in the CRN is
                                        // percent-encoded, the space in the name becomes '+', and
                                        // the query keys come out in alphabetical order; no server
                                        // matches all of them, so the page is empty.
                                        p.NetworkInterfacesSubnetCrn = "crn:1";
                                        p.NetworkInterfacesSubnetID = "subnet-2";
                                        p.NetworkInterfacesSubnetName = "net two";
                                        p.Sort = "name";
                                      }),
       "GET", servers,
       "generation=2&network_interfaces.subnet.crn=crn%3A1&network_interfaces.subnet.id=subnet-2&"
       "network_interfaces.subnet.name=net+two&sort=name&version=2021-01-19",
       "", "[]"},
      {"ListBareMetalServers by subnet",
       Op<ListBareMetalServersParams>(bms, &C::ListBareMetalServers,
                                      [](auto& p) {
                                        // An empty CRN is left out; only n2 is on subnet-2, so
                                        // only s2 is listed.
                                        p.NetworkInterfacesSubnetCrn = "";
                                        p.NetworkInterfacesSubnetID = "subnet-2";
                                      }),
       "GET", servers, "generation=2&network_interfaces.subnet.id=subnet-2&version=2021-01-19", "", "[s2]"},
      {"ListBareMetalServers sorted",
       Op<ListBareMetalServersParams>(bms, &C::ListBareMetalServers, [](auto& p) { p.Sort = "-name"; }), "GET", servers,
       "generation=2&sort=-name&version=2021-01-19", "", "[s2,s1]"},
      {"GetBareMetalServer", Op<BareMetalServerParams>(bms, &C::GetBareMetalServer, Server("s1")), "GET",
       "/v1/bare_metal_servers/s1", kStdQuery, "", "s1", Listed({404})},
      {"GetBareMetalServer one segment", Op<BareMetalServerParams>(bms, &C::GetBareMetalServer, Server("a/b?c#d")),
       "GET", "/v1/bare_metal_servers/a%2Fb%3Fc%23d", kStdQuery, "", "GetBareMetalServerNotFound 404"},
      {"CreateBareMetalServer",
       Op<CreateBareMetalServerParams>(bms, &C::CreateBareMetalServer,
                                       [](auto& p) {
                                         // Fields set to false are still sent, and the expected
                                         // body lists its keys in alphabetical order; the fake
                                         // names the new server bms-1.
                                         auto& b = p.Body.emplace();
                                         b.EnableSecureBoot = false;
                                         b.Initialization.emplace().Image.emplace().ID = "img-1";
                                         // Keys, the list and its first element are each emplaced
                                         // before the ID is set.
                                         b.Initialization->Keys.emplace().emplace_back().emplace().ID = "k1";
                                         b.Name = "made";
                                         // One VLAN interface besides the primary one, both on the
                                         // seeded subnet-1.
                                         auto& vlan = b.NetworkInterfaces.emplace_back().emplace();
                                         vlan.InterfaceType = "vlan";
                                         vlan.Subnet.emplace().ID = "subnet-1";
                                         vlan.Vlan = 10;
                                         b.PrimaryNetworkInterface.emplace().Subnet.emplace().ID = "subnet-1";
                                         b.Profile.emplace().Name = "cx2-metal-96x192";
                                         b.Zone.emplace().Name = "us-south-2";
                                       }),
       "POST", servers, kStdQuery,
       R"({"enable_secure_boot":false,"initialization":{"image":{"id":"img-1"},"keys":[{"id":"k1"}]},"name":"made",)"
       R"("network_interfaces":[{"interface_type":"vlan","subnet":{"id":"subnet-1"},"vlan":10}],)"
       R"("primary_network_interface":{"subnet":{"id":"subnet-1"}},"profile":{"name":"cx2-metal-96x192"},)"
       R"("zone":{"name":"us-south-2"}})",
       "bms-1", Listed({400})},
      {"CreateBareMetalServer without a body", Op<CreateBareMetalServerParams>(bms, &C::CreateBareMetalServer), "POST",
       servers, kStdQuery, "", "CreateBareMetalServerBadRequest 400"},
      {"UpdateBareMetalServer",
       Op<UpdateBareMetalServerParams>(bms, &C::UpdateBareMetalServer,
                                       [](auto& p) {
                                         // Only the name goes into the patch body.
                                         p.ID = "s1";
                                         p.Body.emplace().Name = "renamed";
                                       }),
       "PATCH", "/v1/bare_metal_servers/s1", kStdQuery, R"({"name":"renamed"})", "s1", Listed({400, 404, 409})},
      {"UpdateBareMetalServer secure boot while running",
       Op<UpdateBareMetalServerParams>(bms, &C::UpdateBareMetalServer,
                                       [](auto& p) {
                                         // Changing secure boot on the running s1 is expected to
                                         // give 409.
                                         p.ID = "s1";
                                         p.Body.emplace().EnableSecureBoot = false;
                                       }),
       "PATCH", "/v1/bare_metal_servers/s1", kStdQuery, R"({"enable_secure_boot":false})",
       "UpdateBareMetalServerConflict 409"},
      {"UpdateBareMetalServer module while stopped",
       Op<UpdateBareMetalServerParams>(bms, &C::UpdateBareMetalServer,
                                       [](auto& p) {
                                         // A module change is accepted on the stopped s2, with its
                                         // false enabled flag still sent.
                                         p.ID = "s2";
                                         auto& tpm = p.Body.emplace().TrustedPlatformModule.emplace();
                                         tpm.Enabled = false;
                                         tpm.Mode = "tpm_2";
                                       }),
       "PATCH", "/v1/bare_metal_servers/s2", kStdQuery,
       R"({"trusted_platform_module":{"enabled":false,"mode":"tpm_2"}})", "s2"},
      {"DeleteBareMetalServer", Op<BareMetalServerParams>(bms, &C::DeleteBareMetalServer, Server("s2")), "DELETE",
       "/v1/bare_metal_servers/s2", kStdQuery, "", "accepted", Listed({404})},
      {"GetBareMetalServer deleted", Op<BareMetalServerParams>(bms, &C::GetBareMetalServer, Server("s2")), "GET",
       "/v1/bare_metal_servers/s2", kStdQuery, "", "GetBareMetalServerNotFound 404"},
  };
  // RunOps checks each row's request and summary against the expectations in that row.
  optest::RunOps(cases, server);
}

TEST_F(BareMetalOps, Actions) {
  // Reads s1 and sums it as its status, so the status rows check what each action left.
  auto status = Summed<BareMetalServerParams>(bms, &C::GetBareMetalServer, Server("s1"), StatusOf);
  // Maker of stop fillers for s1 with the given stop type.
  auto stop = [](const char* type) {
    return [type](CreateBareMetalServerStopParams& p) {
      p.ID = "s1";
      p.Body.emplace().Type = type;
    };
  };
  const char* get = "/v1/bare_metal_servers/s1";
  // The rows form a lifecycle: stop, stop again (409), start, start again (409), restart while
  // running, restart the stopped s2 (409), then an unknown stop type (400).
  const OpCase cases[] = {
      {"CreateBareMetalServerStop",
       Op<CreateBareMetalServerStopParams>(bms, &C::CreateBareMetalServerStop, stop("soft")), "POST",
       "/v1/bare_metal_servers/s1/stop", kStdQuery, R"({"type":"soft"})", "no content", Listed({400, 404, 409})},
      {"stopped", status, "GET", get, kStdQuery, "", "stopped"},
      {"CreateBareMetalServerStop when stopped, without a body",
       Op<CreateBareMetalServerStopParams>(bms, &C::CreateBareMetalServerStop, Server("s1")), "POST",
       "/v1/bare_metal_servers/s1/stop", kStdQuery, "", "CreateBareMetalServerStopConflict 409"},
      {"CreateBareMetalServerStart", Op<BareMetalServerParams>(bms, &C::CreateBareMetalServerStart, Server("s1")),
       "POST", "/v1/bare_metal_servers/s1/start", kStdQuery, "", "no content", Listed({400, 404, 409})},
      {"running", status, "GET", get, kStdQuery, "", "running"},
      {"CreateBareMetalServerStart when running",
       Op<BareMetalServerParams>(bms, &C::CreateBareMetalServerStart, Server("s1")), "POST",
       "/v1/bare_metal_servers/s1/start", kStdQuery, "", "CreateBareMetalServerStartConflict 409"},
      {"CreateBareMetalServerRestart", Op<BareMetalServerParams>(bms, &C::CreateBareMetalServerRestart, Server("s1")),
       "POST", "/v1/bare_metal_servers/s1/restart", kStdQuery, "", "no content", Listed({400, 404, 409})},
      {"CreateBareMetalServerRestart when stopped",
       Op<BareMetalServerParams>(bms, &C::CreateBareMetalServerRestart, Server("s2")), "POST",
       "/v1/bare_metal_servers/s2/restart", kStdQuery, "", "CreateBareMetalServerRestartConflict 409"},
      {"CreateBareMetalServerStop of another type",
       Op<CreateBareMetalServerStopParams>(bms, &C::CreateBareMetalServerStop, stop("gentle")), "POST",
       "/v1/bare_metal_servers/s1/stop", kStdQuery, R"({"type":"gentle"})", "CreateBareMetalServerStopBadRequest 400"},
  };
  optest::RunOps(cases, server);
}

TEST_F(BareMetalOps, ConsoleAndInitialization) {
  // `force` stays optional: nullopt leaves the key out of the body while false is sent, as the
  // expected bodies show.
  auto token = [](const char* type, std::optional<bool> force) {
    return [type, force](CreateBareMetalServerConsoleAccessTokenParams& p) {
      p.BareMetalServerID = "s1";
      auto& b = p.Body.emplace();
      b.ConsoleType = type;
      b.Force = force;
    };
  };
  // Sums type and token, adding " forced" when the payload's Force tests true; the fake numbers
  // its tokens in issue order, 1, 2, 3.
  auto sum_token = [](const CreateBareMetalServerConsoleAccessTokenOK& r) {
    return *r.Payload->ConsoleType + " " + *r.Payload->AccessToken + (r.Payload->Force ? " forced" : "");
  };
  const char* path = "/v1/bare_metal_servers/s1/console_access_token";
  const OpCase cases[] = {
      {"CreateBareMetalServerConsoleAccessToken",
       Summed<CreateBareMetalServerConsoleAccessTokenParams>(bms, &C::CreateBareMetalServerConsoleAccessToken,
                                                             token("serial", false), sum_token),
       "POST", path, kStdQuery, R"({"console_type":"serial","force":false})", "serial console-token-1",
       Listed({400, 404})},
      {"CreateBareMetalServerConsoleAccessToken forced",
       Summed<CreateBareMetalServerConsoleAccessTokenParams>(bms, &C::CreateBareMetalServerConsoleAccessToken,
                                                             token("serial", true), sum_token),
       "POST", path, kStdQuery, R"({"console_type":"serial","force":true})", "serial console-token-2 forced"},
      {"CreateBareMetalServerConsoleAccessToken without force",
       Summed<CreateBareMetalServerConsoleAccessTokenParams>(bms, &C::CreateBareMetalServerConsoleAccessToken,
                                                             token("vnc", std::nullopt), sum_token),
       "POST", path, kStdQuery, R"({"console_type":"vnc"})", "vnc console-token-3"},
      {"CreateBareMetalServerConsoleAccessToken of another type",
       Op<CreateBareMetalServerConsoleAccessTokenParams>(bms, &C::CreateBareMetalServerConsoleAccessToken,
                                                         token("ssh", std::nullopt)),
       "POST", path, kStdQuery, R"({"console_type":"ssh"})", "CreateBareMetalServerConsoleAccessTokenBadRequest 400"},
      {"GetBareMetalServerInitialization",
       Summed<BareMetalServerParams>(
           bms, &C::GetBareMetalServerInitialization, Server("s1"),
           [](const GetBareMetalServerInitializationOK& r) { return r.Payload->Image->ID.value_or("?"); }),
       "GET", "/v1/bare_metal_servers/s1/initialization", kStdQuery, "", "image-1", Listed({404})},
  };
  optest::RunOps(cases, server);
}

TEST_F(BareMetalOps, Profiles) {
  // Profile paths use the singular bare_metal_server, unlike the server paths.
  const char* profiles = "/v1/bare_metal_server/profiles";
  // Maker of get fillers by profile name.
  auto get = [](const char* name) { return [name](GetBareMetalServerProfileParams& p) { p.Name = name; }; };
  const OpCase cases[] = {
      {"ListBareMetalServerProfiles", Named<ListBareMetalServerProfilesParams>(bms, &C::ListBareMetalServerProfiles),
       "GET", profiles, kStdQuery, "", "[bx2-metal-192x768,cx2-metal-96x192]", Listed()},
      {"ListBareMetalServerProfiles page",
       Named<ListBareMetalServerProfilesParams>(bms, &C::ListBareMetalServerProfiles,
                                                [](auto& p) {
                                                  // A page of one of the two profiles; the next row
                                                  // starts at the second profile's name, which the
                                                  // fake takes as its start token.
                                                  p.Limit = 1;
                                                  p.Start = "";
                                                }),
       "GET", profiles, "generation=2&limit=1&version=2021-01-19", "", "[bx2-metal-192x768] next"},
      {"ListBareMetalServerProfiles next page",
       Named<ListBareMetalServerProfilesParams>(bms, &C::ListBareMetalServerProfiles,
                                                [](auto& p) { p.Start = "cx2-metal-96x192"; }),
       "GET", profiles, "generation=2&start=cx2-metal-96x192&version=2021-01-19", "", "[cx2-metal-96x192]"},
      {"GetBareMetalServerProfile",
       Named<GetBareMetalServerProfileParams>(bms, &C::GetBareMetalServerProfile, get("bx2-metal-192x768")), "GET",
       "/v1/bare_metal_server/profiles/bx2-metal-192x768", kStdQuery, "", "bx2-metal-192x768", Listed({404})},
      {"GetBareMetalServerProfile unknown",
       Named<GetBareMetalServerProfileParams>(bms, &C::GetBareMetalServerProfile, get("mx9")), "GET",
       "/v1/bare_metal_server/profiles/mx9", kStdQuery, "", "GetBareMetalServerProfileNotFound 404"},
  };
  optest::RunOps(cases, server);
}

TEST_F(BareMetalOps, Disks) {
  // An empty name is left out of the patch, so rename("") sends {} and the fake answers 400.
  auto rename = [](const char* name) {
    return [name](UpdateBareMetalServerDiskParams& p) {
      // OfServer's generic lambda fills the update params before the body is set.
      OfServer("s1", "s1-disk")(p);
      p.Body.emplace().Name = name;
    };
  };
  const char* disk = "/v1/bare_metal_servers/s1/disks/s1-disk";
  const OpCase cases[] = {
      {"ListBareMetalServerDisks",
       Op<ListBareMetalServerDisksParams>(bms, &C::ListBareMetalServerDisks, InServer("s1")), "GET",
       "/v1/bare_metal_servers/s1/disks", kStdQuery, "", "[s1-disk]", Listed({404})},
      {"ListBareMetalServerDisks of no server",
       Op<ListBareMetalServerDisksParams>(bms, &C::ListBareMetalServerDisks, InServer("x")), "GET",
       "/v1/bare_metal_servers/x/disks", kStdQuery, "", "ListBareMetalServerDisksNotFound 404"},
      {"GetBareMetalServerDisk", Op<ServerItemParams>(bms, &C::GetBareMetalServerDisk, OfServer("s1", "s1-disk")),
       "GET", disk, kStdQuery, "", "s1-disk", Listed({404})},
      {"UpdateBareMetalServerDisk",
       Op<UpdateBareMetalServerDiskParams>(bms, &C::UpdateBareMetalServerDisk, rename("boot")), "PATCH", disk,
       kStdQuery, R"({"name":"boot"})", "s1-disk", Listed({400, 404})},
      {"UpdateBareMetalServerDisk with an empty name",
       Op<UpdateBareMetalServerDiskParams>(bms, &C::UpdateBareMetalServerDisk, rename("")), "PATCH", disk, kStdQuery,
       "{}", "UpdateBareMetalServerDiskBadRequest 400"},
  };
  optest::RunOps(cases, server);
}

TEST_F(BareMetalOps, NetworkInterfaces) {
  const char* nics = "/v1/bare_metal_servers/s1/network_interfaces";
  // Maker of update fillers for an interface of s1, with `set` filling the patch body.
  auto update = [](const char* id, std::function<void(models::BareMetalServerNetworkInterfacePatch&)> set) {
    return [id, set](UpdateBareMetalServerNetworkInterfaceParams& p) {
      OfServer("s1", id)(p);
      set(p.Body.emplace());
    };
  };
  // s1-nic, the primary interface the fake gives s1, lists before the seeded interfaces, which
  // follow in seeding order.
  const OpCase cases[] = {
      {"ListBareMetalServerNetworkInterfaces",
       Op<ListBareMetalServerNetworkInterfacesParams>(bms, &C::ListBareMetalServerNetworkInterfaces, InServer("s1")),
       "GET", nics, kStdQuery, "", "[s1-nic,n-pci,n-vlan,n-hs]", Listed({404})},
      {"ListBareMetalServerNetworkInterfaces page",
       Op<ListBareMetalServerNetworkInterfacesParams>(bms, &C::ListBareMetalServerNetworkInterfaces,
                                                      [](auto& p) {
                                                        p.BareMetalServerID = "s1";
                                                        // A limit of 2 over four interfaces gives the first
                                                        // two and a next link.
                                                        p.Limit = 2;
                                                        p.Start = "";
                                                      }),
       "GET", nics, "generation=2&limit=2&version=2021-01-19", "", "[s1-nic,n-pci] next"},
      {"ListBareMetalServerNetworkInterfaces limit 0 is sent",
       Op<ListBareMetalServerNetworkInterfacesParams>(bms, &C::ListBareMetalServerNetworkInterfaces,
                                                      [](auto& p) {
                                                        p.BareMetalServerID = "s1";
                                                        // Unlike an empty Start, a zero limit is sent; the
                                                        // 400 that follows is not one this list operation
                                                        // lists, so the row expects the general container
                                                        // kind.
                                                        p.Limit = 0;
                                                      }),
       "GET", nics, "generation=2&limit=0&version=2021-01-19", "", "container 400"},
      {"CreateBareMetalServerNetworkInterface",
       Op<CreateBareMetalServerNetworkInterfaceParams>(bms, &C::CreateBareMetalServerNetworkInterface,
                                                       [](auto& p) {
                                                         p.BareMetalServerID = "s1";
                                                         auto& b = p.Body.emplace();
                                                         // allow_interface_to_float is sent although false;
                                                         // the fake names the new interface bmnic-1.
                                                         b.AllowInterfaceToFloat = false;
                                                         b.InterfaceType = "vlan";
                                                         b.Name = "v20";
                                                         b.Subnet.emplace().ID = "subnet-1";
                                                         b.Vlan = 20;
                                                       }),
       "POST", nics, kStdQuery,
       R"({"allow_interface_to_float":false,"interface_type":"vlan","name":"v20","subnet":{"id":"subnet-1"},"vlan":20})",
       "bmnic-1", Listed({400, 404})},
      {"CreateBareMetalServerNetworkInterface without a body",
       Op<CreateBareMetalServerNetworkInterfaceParams>(bms, &C::CreateBareMetalServerNetworkInterface, InServer("s1")),
       "POST", nics, kStdQuery, "", "CreateBareMetalServerNetworkInterfaceBadRequest 400"},
      {"GetBareMetalServerNetworkInterface",
       Op<ServerItemParams>(bms, &C::GetBareMetalServerNetworkInterface, OfServer("s1", "n-pci")), "GET",
       "/v1/bare_metal_servers/s1/network_interfaces/n-pci", kStdQuery, "", "n-pci", Listed({404})},
      {"UpdateBareMetalServerNetworkInterface",
       Op<UpdateBareMetalServerNetworkInterfaceParams>(bms, &C::UpdateBareMetalServerNetworkInterface,
                                                       update("n-pci", [](auto& b) { b.Name = "renamed"; })),
       "PATCH", "/v1/bare_metal_servers/s1/network_interfaces/n-pci", kStdQuery, R"({"name":"renamed"})", "n-pci",
       Listed({400, 404})},
      {"UpdateBareMetalServerNetworkInterface VLANs of a VLAN interface",
       Op<UpdateBareMetalServerNetworkInterfaceParams>(bms, &C::UpdateBareMetalServerNetworkInterface,
                                                       update("n-vlan", [](auto& b) { b.AllowedVlans.emplace(); })),
       "PATCH", "/v1/bare_metal_servers/s1/network_interfaces/n-vlan", kStdQuery, R"({"allowed_vlans":[]})",
       "UpdateBareMetalServerNetworkInterfaceBadRequest 400"},
      {"DeleteBareMetalServerNetworkInterface",
       Op<ServerItemParams>(bms, &C::DeleteBareMetalServerNetworkInterface, OfServer("s1", "n-hs")), "DELETE",
       "/v1/bare_metal_servers/s1/network_interfaces/n-hs", kStdQuery, "", "accepted", Listed({403, 404})},
      {"DeleteBareMetalServerNetworkInterface primary",
       Op<ServerItemParams>(bms, &C::DeleteBareMetalServerNetworkInterface, OfServer("s1", "s1-nic")), "DELETE",
       "/v1/bare_metal_servers/s1/network_interfaces/s1-nic", kStdQuery, "",
       "DeleteBareMetalServerNetworkInterfaceForbidden 403"},
  };
  optest::RunOps(cases, server);
}

TEST_F(BareMetalOps, FloatingIPs) {
  using P = NetworkInterfaceFloatingIPParams;
  // fip1 bound to n-pci, used by the add, get and remove rows; rows run in order, so the add to
  // n-vlan finds fip1 already bound and gets 400.
  const char* bound = "/v1/bare_metal_servers/s1/network_interfaces/n-pci/floating_ips/fip1";
  const OpCase cases[] = {
      {"AddBareMetalServerNetworkInterfaceFloatingIP",
       Op<P>(bms, &C::AddBareMetalServerNetworkInterfaceFloatingIP, FloatingIPOf("n-pci", "fip1")), "PUT", bound,
       kStdQuery, "", "fip1", Listed({400, 404})},
      {"AddBareMetalServerNetworkInterfaceFloatingIP bound elsewhere",
       Op<P>(bms, &C::AddBareMetalServerNetworkInterfaceFloatingIP, FloatingIPOf("n-vlan", "fip1")), "PUT",
       "/v1/bare_metal_servers/s1/network_interfaces/n-vlan/floating_ips/fip1", kStdQuery, "",
       "AddBareMetalServerNetworkInterfaceFloatingIPBadRequest 400"},
      {"AddBareMetalServerNetworkInterfaceFloatingIP unknown",
       Op<P>(bms, &C::AddBareMetalServerNetworkInterfaceFloatingIP, FloatingIPOf("n-pci", "fip9")), "PUT",
       "/v1/bare_metal_servers/s1/network_interfaces/n-pci/floating_ips/fip9", kStdQuery, "",
       "AddBareMetalServerNetworkInterfaceFloatingIPNotFound 404"},
      {"ListBareMetalServerNetworkInterfaceFloatingIps",
       Op<ListBareMetalServerNetworkInterfaceFloatingIpsParams>(bms, &C::ListBareMetalServerNetworkInterfaceFloatingIps,
                                                                [](auto& p) {
                                                                  p.BareMetalServerID = "s1";
                                                                  p.NetworkInterfaceID = "n-pci";
                                                                }),
       "GET", "/v1/bare_metal_servers/s1/network_interfaces/n-pci/floating_ips", kStdQuery, "", "[fip1]",
       Listed({404})},
      {"GetBareMetalServerNetworkInterfaceFloatingIP",
       Op<P>(bms, &C::GetBareMetalServerNetworkInterfaceFloatingIP, FloatingIPOf("n-pci", "fip1")), "GET", bound,
       kStdQuery, "", "fip1", Listed({404})},
      {"RemoveBareMetalServerNetworkInterfaceFloatingIP",
       Op<P>(bms, &C::RemoveBareMetalServerNetworkInterfaceFloatingIP, FloatingIPOf("n-pci", "fip1")), "DELETE", bound,
       kStdQuery, "", "accepted", Listed({400, 404})},
      {"GetBareMetalServerNetworkInterfaceFloatingIP removed",
       Op<P>(bms, &C::GetBareMetalServerNetworkInterfaceFloatingIP, FloatingIPOf("n-pci", "fip1")), "GET", bound,
       kStdQuery, "", "GetBareMetalServerNetworkInterfaceFloatingIPNotFound 404"},
  };
  optest::RunOps(cases, server);
}

// A rename must not touch the VLANs a PCI interface allows: the patch leaves the key
// out. Only a list the caller sets, even an empty one, changes them.
TEST_F(BareMetalOps, RenamingAnInterfaceKeepsItsVlans) {
  // Sends an update of n-pci whose patch `set` fills, then returns the body recorded for the last
  // PATCH to it along with the AllowedVlans of the reply, nullopt when the call failed.
  auto patch = [&](std::function<void(models::BareMetalServerNetworkInterfacePatch&)> set) {
    UpdateBareMetalServerNetworkInterfaceParams p;
    OfServer("s1", "n-pci")(p);
    set(p.Body.emplace());
    auto r = bms.UpdateBareMetalServerNetworkInterface(p);
    EXPECT_TRUE(r && r->Payload);
    auto sent = Json::parse(Last("PATCH", "/v1/bare_metal_servers/s1/network_interfaces/n-pci").body);
    return std::pair{sent, r ? r->Payload->AllowedVlans : std::nullopt};
  };
  // A rename sends no allowed_vlans key, and the reply still shows 10 and 20.
  auto [renamed, kept] = patch([](auto& b) { b.Name = "renamed"; });
  EXPECT_FALSE(renamed.contains("allowed_vlans")) << renamed.dump();
  EXPECT_EQ(kept, (models::AllowVLANsArray{10, 20}));

  // An emplaced empty list is sent as [] and clears the VLANs.
  auto [cleared, none] = patch([](auto& b) { b.AllowedVlans.emplace(); });
  EXPECT_EQ(cleared.dump(), R"({"allowed_vlans":[]})");
  EXPECT_EQ(none, models::AllowVLANsArray{});
}

// Statuses pass through their transition for a few reads, as the API's do.
TEST_F(BareMetalOps, LifecycleOverRequests) {
  // Two reads show the transitional status before it settles, so three reads give two of one
  // status and one of the next.
  api.SetPendingRequests(2);
  auto statuses = [&](const std::string& id) {
    std::vector<std::string> seen;
    for (int i = 0; i < 3; i++) {
      BareMetalServerParams get;
      get.ID = id;
      auto r = bms.GetBareMetalServer(get);
      // A failed read is recorded as "error" instead of ending the loop, so it shows in the
      // compared sequence.
      seen.push_back(r && r->Payload ? r->Payload->Status.value_or("?") : "error");
    }
    return seen;
  };
  CreateBareMetalServerParams create;
  auto& b = create.Body.emplace();
  // The least body this create needs here: image, a primary interface on a seeded subnet, profile
  // and zone.
  b.Initialization.emplace().Image.emplace().ID = "img-1";
  b.PrimaryNetworkInterface.emplace().Subnet.emplace().ID = "subnet-1";
  b.Profile.emplace().Name = "bx2-metal-192x768";
  b.Zone.emplace().Name = "us-south-1";
  auto made = bms.CreateBareMetalServer(create);
  ASSERT_TRUE(made && made->Payload);
  // The ID the fake gave the new server; every read below follows it.
  const std::string id = *made->Payload->ID;
  EXPECT_EQ(statuses(id), (std::vector<std::string>{"starting", "starting", "running"}));

  // A new server shows its primary interface, disk and boot target.
  EXPECT_EQ(made->Payload->PrimaryNetworkInterface->ID, made->Payload->NetworkInterfaces->at(0)->ID);
  // The boot target is the first disk, as the primary interface is the first interface.
  EXPECT_EQ(made->Payload->BootTarget.ID, made->Payload->Disks->at(0)->ID);
  EXPECT_EQ(made->Payload->CPU->CoreCount, 96);

  // A stop with no body on the running server succeeds, so the bodyless 409 row in Actions comes
  // from s1 being stopped already.
  CreateBareMetalServerStopParams stop;
  stop.ID = id;
  ASSERT_TRUE(bms.CreateBareMetalServerStop(stop));
  EXPECT_EQ(statuses(id), (std::vector<std::string>{"stopping", "stopping", "stopped"}));
}

// A caller pages with the start token of the next link's own href until there is none.
TEST_F(BareMetalOps, NetworkInterfacesPageThroughTheOwnHref) {
  std::vector<std::string> ids;
  std::optional<std::string> start;
  // At most ten pages, so a next link that never ends fails the comparison instead of looping
  // forever.
  for (int page = 0; page < 10; page++) {
    ListBareMetalServerNetworkInterfacesParams p;
    p.BareMetalServerID = "s1";
    // A limit of 3 over four interfaces gives two pages.
    p.Limit = 3;
    p.Start = start;
    auto r = bms.ListBareMetalServerNetworkInterfaces(p);
    ASSERT_TRUE(r && r->Payload && r->Payload->NetworkInterfaces);
    for (const auto& nic : *r->Payload->NetworkInterfaces) ids.push_back(nic->ID.value_or("?"));
    // No next link marks the last page.
    if (!r->Payload->Next) break;
    ASSERT_TRUE(r->Payload->Next->Href.is_string());
    const std::string href = r->Payload->Next->Href.get<std::string>();
    // The next link carries Href both as a JSON value and as PageLink's own string member, and the
    // two must agree.
    EXPECT_EQ(r->Payload->Next->PageLink::Href, href);
    // The start token is everything after "start=" in the href.
    start = href.substr(href.find("start=") + 6);
  }
  EXPECT_EQ(ids, (std::vector<std::string>{"s1-nic", "n-pci", "n-vlan", "n-hs"}));
}

// Floating IPs bound to an interface show in it and in the server, and name it as
// their target; deleting the interface sets them free.
TEST_F(BareMetalOps, FloatingIPBindings) {
  NetworkInterfaceFloatingIPParams add;
  FloatingIPOf("n-pci", "fip1")(add);
  auto bound = bms.AddBareMetalServerNetworkInterfaceFloatingIP(add);
  ASSERT_TRUE(bound && bound->Payload && bound->Payload->Target);
  // The bound IP names n-pci as its target.
  EXPECT_EQ(bound->Payload->Target->ID, "n-pci");

  BareMetalServerParams get;
  get.ID = "s1";
  auto server = bms.GetBareMetalServer(get);
  ASSERT_TRUE(server && server->Payload);
  // n-pci is the second interface, after the primary one; the expected JSON lists its keys in
  // alphabetical order and carries the fake's base URL in the href.
  EXPECT_EQ(api::ToJSON(server->Payload->NetworkInterfaces->at(1)->FloatingIps),
            R"([{"address":"203.0.113.1","deleted":{"more_info":null},"href":")" + api.BaseUrl() +
                R"(/floating_ips/fip1","id":"fip1","name":"one"}])");

  ServerItemParams del;
  OfServer("s1", "n-pci")(del);
  ASSERT_TRUE(bms.DeleteBareMetalServerNetworkInterface(del));
  // Deleting n-pci removes the target from the floating IP in the fake's store.
  EXPECT_FALSE(api.Item("/v1/floating_ips", "fip1").contains("target"));
}

// Replies the fake does not give by itself, scripted: what the readers make of them.
TEST_F(BareMetalOps, ReplyShapes) {
  using P = NetworkInterfaceFloatingIPParams;
  // One scripted reply per row: the method and path it overrides, the reply, the call to make and
  // the summary wanted.
  struct Case {
    const char* name;
    const char* method;
    const char* path;
    fake::Reply reply;
    optest::Call call;
    const char* want;
  };
  const char* fip = "/v1/bare_metal_servers/s1/network_interfaces/n-pci/floating_ips/fip1";
  // The want strings show which replies give an operation's own result and which the general
  // kinds: an unlisted 403 or a 200 to an add or start goes the general way, and a 204 ignores its
  // body.
  const Case cases[] = {
      {"200 to an add takes the general way", "PUT", fip, fake::Reply::Json(200, R"({"id":"fip1"})"),
       Op<P>(bms, &C::AddBareMetalServerNetworkInterfaceFloatingIP, FloatingIPOf("n-pci", "fip1")), "container 200"},
      {"200 that is no error reply", "PUT", fip, fake::Reply::Json(200, "[]"),
       Op<P>(bms, &C::AddBareMetalServerNetworkInterfaceFloatingIP, FloatingIPOf("n-pci", "fip1")), "server 200"},
      {"204 to a remove whatever the body", "DELETE", fip, fake::Reply::Json(204, "junk"),
       Op<P>(bms, &C::RemoveBareMetalServerNetworkInterfaceFloatingIP, FloatingIPOf("n-pci", "fip1")), "no content"},
      {"403 to a disk read is unlisted", "GET", "/v1/bare_metal_servers/s1/disks/d", fake::Reply::Json(403, "{}"),
       Op<ServerItemParams>(bms, &C::GetBareMetalServerDisk, OfServer("s1", "d")), "container 403"},
      {"listed error with an empty body", "GET", "/v1/bare_metal_servers/s1/disks/d", fake::Reply::Json(404, ""),
       Op<ServerItemParams>(bms, &C::GetBareMetalServerDisk, OfServer("s1", "d")),
       "GetBareMetalServerDiskNotFound 404"},
      {"200 to a start takes the general way", "POST", "/v1/bare_metal_servers/s1/start", fake::Reply::Json(200, ""),
       Op<BareMetalServerParams>(bms, &C::CreateBareMetalServerStart, Server("s1")), "server 200"},
  };
  for (const auto& c : cases) {
    // The scripted reply replaces the fake's answer for this method and path, and rows that share
    // a path script it again before their own call.
    server.Script(c.method, c.path, c.reply);
    // The row name is printed when the summary differs.
    EXPECT_EQ(c.call(), c.want) << c.name;
  }

  // An empty success body still gives a payload, with nothing set.
  server.Script("GET", "/v1/bare_metal_servers/s1/disks/d", fake::Reply::Json(200, ""));
  ServerItemParams p;
  OfServer("s1", "d")(p);
  auto disk = bms.GetBareMetalServerDisk(p);
  ASSERT_TRUE(disk && disk->Payload);
  // An empty 200 body still yields a payload, equal in JSON to a default-constructed disk.
  EXPECT_EQ(api::ToJSON(*disk->Payload), api::ToJSON(models::BareMetalServerDisk{}));
}

}  // namespace
}  // namespace qv::client::bare_metal_servers
