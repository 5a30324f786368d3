// The dedicated host and placement group families' operations through the real HTTP
// stack against the fake regional API: method, path, query and body of each, what each
// listed status gives, and the fake's bindings of hosts to groups and of instances to
// placement groups.
#include <gtest/gtest.h>

#include "client/dedicated_hosts/dedicated_hosts.hpp"
#include "client/placement_groups/placement_groups.hpp"
#include "fake/dedicated_host_api.hpp"
#include "unit/shared/op_table.hpp"

namespace qv::client::dedicated_hosts {
namespace {

using optest::Call;
using optest::kErrorReply;
using optest::kStdQuery;
using optest::Listed;
using optest::Op;
using optest::OpCase;
using PGClient = placement_groups::Client;

// Each TEST_F gets a fresh fixture, so the seeded state and ids such as dh-1 start over. Within
// one table the rows run in order on shared state, and later rows such as "GetDedicatedHostGroup
// deleted" rely on earlier deletes.
class DedicatedHostOps : public optest::FakeAPI {
 protected:
  void SetUp() override {
    FakeAPI::SetUp();
    // g1 is in zone us-south-1 and resource group rg1, the values the every-filter rows send. g2
    // sits in us-south-2 and gets no seeded host.
    fake.AddGroup({{"id", "g1"},
                   {"name", "group-one"},
                   {"class", "balanced"},
                   {"family", "balanced"},
                   {"zone", {{"name", "us-south-1"}}},
                   {"resource_group", {{"id", "rg1"}}}});
    fake.AddGroup({{"id", "g2"}, {"name", "group-two"}, {"zone", {{"name", "us-south-2"}}}});
    // Both seeded hosts belong to g1, which is why deleting g1 meets a 409 and listing the hosts
    // of g2 gives "[]".
    fake.AddHost(
        {{"id", "h1"}, {"name", "host-one"}, {"group", {{"id", "g1"}}}, {"profile", {{"name", "memory-64x512d"}}}});
    // h2 runs instance i1, so it is the host whose delete is refused with 409; h1 runs none and
    // can be deleted.
    fake.AddHost({{"id", "h2"},
                  {"group", {{"id", "g1"}}},
                  {"profile", {{"name", "balanced-48x192"}}},
                  {"instances", {{{"id", "i1"}, {"name", "vm"}}}}});
    // pg1 and pg2 are seeded in that order, which is the order the list rows and the paging test
    // expect.
    api.Seed("/v1/placement_groups", {{"id", "pg1"}, {"name", "spread"}, {"strategy", "host_spread"}});
    api.Seed("/v1/placement_groups", {{"id", "pg2"}, {"name", "power"}, {"strategy", "power_spread"}});
    // i9 targets pg2, which puts pg2 in use: its delete gives the typed 409, while the delete of
    // pg1 is accepted.
    api.Seed("/v1/instances", {{"id", "i9"}, {"placement_target", {{"id", "pg2"}}}});
  }

  // Members are built in declaration order after the FakeAPI base, so server and api already exist
  // when fake and the two clients are made.
  fake::DedicatedHostApi fake{server, api};
  Client hosts = Make<Client>();
  PGClient placement = Make<PGClient>();
};

// ByID, OnHost and Disk return generic fillers that set the id fields of whatever params type Op
// hands them; Disk is also called inside a larger filler when a body must be added too.
auto ByID(const char* id) {
  return [id](auto& p) { p.ID = id; };
}
auto OnHost(const char* host) {
  return [host](auto& p) { p.DedicatedHostID = host; };
}
auto Disk(const char* host, const char* id) {
  return [host, id](auto& p) {
    p.DedicatedHostID = host;
    p.ID = id;
  };
}

// Profiles have no ID: a profile as its name, a page of them as their names.
Call ProfileByName(Client& c, const char* name) {
  // On a failed call or a missing payload the summary comes from optest::Sum, as in the other
  // rows; otherwise it is the profile's name, or "?" when the reply has none.
  return [&c, name] {
    GetDedicatedHostProfileParams p;
    p.Name = name;
    auto r = c.GetDedicatedHostProfile(p);
    if (!r || !r->Payload) return optest::Sum(r);
    return r->Payload->Name.value_or("?");
  };
}
Call ProfileNames(Client& c, std::function<void(ListDedicatedHostProfilesParams&)> fill = {}) {
  // An empty fill leaves the params at their defaults. Names are joined with commas inside
  // brackets, and " next" is appended when the page links onward: two profiles and no next link
  // give "[balanced-48x192,memory-64x512d]".
  return [&c, fill] {
    ListDedicatedHostProfilesParams p;
    if (fill) fill(p);
    auto r = c.ListDedicatedHostProfiles(p);
    // A failed call lands here, so the rejected limits below read as Sum's "container 400".
    if (!r || !r->Payload || !r->Payload->Profiles) return optest::Sum(r);
    std::string out;
    for (const auto& profile : *r->Payload->Profiles) out += (out.empty() ? "" : ",") + profile->Name.value_or("?");
    return "[" + out + "]" + (r->Payload->Next ? " next" : "");
  };
}

// Each row gives a name, the call, the method, path, query and body the server must see, and the
// summary expected back; some rows end with a Listed entry.
TEST_F(DedicatedHostOps, Groups) {
  using C = Client;
  const char* groups = "/v1/dedicated_host/groups";
  // In this table g2 is renamed, then deleted, then fetched for a 404. An emplaced empty create
  // body is written as {"zone":null}, zone being the one member sent while unset, and the fake's
  // 400 comes back typed as CreateDedicatedHostGroupBadRequest. Deleting g1, which holds h1 and
  // h2, is refused with 409.
  const OpCase cases[] = {
      {"ListDedicatedHostGroups", Op<ListDedicatedHostGroupsParams>(hosts, &C::ListDedicatedHostGroups), "GET", groups,
       kStdQuery, "", "[g1,g2]", Listed()},
      {"ListDedicatedHostGroups every filter",
       Op<ListDedicatedHostGroupsParams>(hosts, &C::ListDedicatedHostGroups,
                                         [](auto& p) {
                                           // Every query key, generation and version included, is
                                           // written in alphabetical order.
                                           p.Limit = 1;
                                           p.ResourceGroupID = "rg1";
                                           p.Sort = "name";
                                           // An empty start is set but left out of the query,
                                           // unlike a zero limit, which the profile rows show is
                                           // sent.
                                           p.Start = "";
                                           p.ZoneName = "us-south-1";
                                         }),
       "GET", groups, "generation=2&limit=1&resource_group.id=rg1&sort=name&version=2021-01-19&zone.name=us-south-1",
       "", "[g1]"},
      {"ListDedicatedHostGroups from a start token",
       Op<ListDedicatedHostGroupsParams>(hosts, &C::ListDedicatedHostGroups, [](auto& p) { p.Start = "g2"; }), "GET",
       groups, "generation=2&start=g2&version=2021-01-19", "", "[g2]"},
      {"CreateDedicatedHostGroup",
       Op<CreateDedicatedHostGroupParams>(hosts, &C::CreateDedicatedHostGroup,
                                          [](auto& p) {
                                            // Body members are written in alphabetical key order:
                                            // family, name, zone.
                                            auto& b = p.Body.emplace();
                                            b.Family = "memory";
                                            b.Name = "fresh";
                                            // Zone is emplaced before its name is set, so it is
                                            // written as an object.
                                            b.Zone.emplace().Name = "us-south-3";
                                          }),
       "POST", groups, kStdQuery, R"({"family":"memory","name":"fresh","zone":{"name":"us-south-3"}})", "r1-fake",
       Listed({400})},
      {"CreateDedicatedHostGroup without zone",
       Op<CreateDedicatedHostGroupParams>(hosts, &C::CreateDedicatedHostGroup, [](auto& p) { p.Body.emplace(); }),
       "POST", groups, kStdQuery, R"({"zone":null})", "CreateDedicatedHostGroupBadRequest 400"},
      {"GetDedicatedHostGroup", Op<IDParams>(hosts, &C::GetDedicatedHostGroup, ByID("g1")), "GET",
       "/v1/dedicated_host/groups/g1", kStdQuery, "", "g1", Listed({404})},
      {"UpdateDedicatedHostGroup",
       Op<UpdateDedicatedHostGroupParams>(hosts, &C::UpdateDedicatedHostGroup,
                                          [](auto& p) {
                                            p.ID = "g2";
                                            // Only the name is set, so the patch body holds that
                                            // one member.
                                            p.Body.emplace().Name = "renamed";
                                          }),
       "PATCH", "/v1/dedicated_host/groups/g2", kStdQuery, R"({"name":"renamed"})", "g2", Listed({400, 404})},
      // A group with hosts is in use; the operation lists no 409, so it takes the general way.
      {"DeleteDedicatedHostGroup with hosts", Op<IDParams>(hosts, &C::DeleteDedicatedHostGroup, ByID("g1")), "DELETE",
       "/v1/dedicated_host/groups/g1", kStdQuery, "", "container 409"},
      {"DeleteDedicatedHostGroup", Op<IDParams>(hosts, &C::DeleteDedicatedHostGroup, ByID("g2")), "DELETE",
       "/v1/dedicated_host/groups/g2", kStdQuery, "", "no content", Listed({404})},
      {"GetDedicatedHostGroup deleted", Op<IDParams>(hosts, &C::GetDedicatedHostGroup, ByID("g2")), "GET",
       "/v1/dedicated_host/groups/g2", kStdQuery, "", "GetDedicatedHostGroupNotFound 404"},
  };
  // RunOps drives each row against server and compares both what was sent and what came back.
  optest::RunOps(cases, server);
}

TEST_F(DedicatedHostOps, Profiles) {
  const char* profiles = "/v1/dedicated_host/profiles";
  // Limits of 0 and -1 go into the query as given rather than being dropped. The fake rejects them
  // with a status the list row does not list, hence the general "container 400". A name of
  // "../groups" is escaped into one segment, ..%2Fgroups, so it reaches no groups path and is
  // simply an unknown profile.
  const OpCase cases[] = {
      {"ListDedicatedHostProfiles", ProfileNames(hosts), "GET", profiles, kStdQuery, "",
       "[balanced-48x192,memory-64x512d]", Listed()},
      {"ListDedicatedHostProfiles limit 0 is sent", ProfileNames(hosts, [](auto& p) { p.Limit = 0; }), "GET", profiles,
       "generation=2&limit=0&version=2021-01-19", "", "container 400"},
      {"ListDedicatedHostProfiles negative limit is sent", ProfileNames(hosts, [](auto& p) { p.Limit = -1; }), "GET",
       profiles, "generation=2&limit=-1&version=2021-01-19", "", "container 400"},
      {"ListDedicatedHostProfiles page",
       ProfileNames(hosts,
                    [](auto& p) {
                      p.Limit = 1;
                      // Profiles page by name: the start token is a profile name, and this page
                      // holds just that one.
                      p.Start = "memory-64x512d";
                    }),
       "GET", profiles, "generation=2&limit=1&start=memory-64x512d&version=2021-01-19", "", "[memory-64x512d]"},
      {"GetDedicatedHostProfile", ProfileByName(hosts, "memory-64x512d"), "GET",
       "/v1/dedicated_host/profiles/memory-64x512d", kStdQuery, "", "memory-64x512d", Listed({404})},
      {"GetDedicatedHostProfile name as one segment", ProfileByName(hosts, "../groups"), "GET",
       "/v1/dedicated_host/profiles/..%2Fgroups", kStdQuery, "", "GetDedicatedHostProfileNotFound 404"},
  };
  optest::RunOps(cases, server);
}

TEST_F(DedicatedHostOps, Hosts) {
  using C = Client;
  const char* all = "/v1/dedicated_hosts";
  // Two hosts in g1 and a limit of 1 leave a next link, hence "[h1] next", while g2 has no hosts.
  // The fake gives its first created host the id dh-1. A profile the fake does not know and a
  // PATCH with no body both get the typed 400. After h1 is deleted, getting it gives the typed
  // 404.
  const OpCase cases[] = {
      {"ListHosts", Op<ListHostsParams>(hosts, &C::ListHosts), "GET", all, kStdQuery, "", "[h1,h2]", Listed()},
      {"ListHosts every filter, empty start left out",
       Op<ListHostsParams>(hosts, &C::ListHosts,
                           [](auto& p) {
                             p.DedicatedHostGroupID = "g1";
                             p.Limit = 1;
                             p.ResourceGroupID = "rg1";
                             p.Sort = "-created_at";
                             p.Start = "";
                             // dedicated_host_group.id sorts before generation, so it opens the
                             // query; the empty start is left out.
                             p.ZoneName = "us-south-1";
                           }),
       "GET", all,
       "dedicated_host_group.id=g1&generation=2&limit=1&resource_group.id=rg1&sort=-created_at&"
       "version=2021-01-19&zone.name=us-south-1",
       "", "[h1] next"},
      {"ListHosts of an empty group",
       Op<ListHostsParams>(hosts, &C::ListHosts, [](auto& p) { p.DedicatedHostGroupID = "g2"; }), "GET", all,
       "dedicated_host_group.id=g2&generation=2&version=2021-01-19", "", "[]"},
      {"CreateHost",
       Op<CreateHostParams>(hosts, &C::CreateHost,
                            [](auto& p) {
                              auto& b = p.Body.emplace();
                              b.Group.emplace().ID = "g2";
                              // A false flag is still written into the body, while unset members,
                              // as in the next row, are left out.
                              b.InstancePlacementEnabled = false;
                              b.Name = "host-three";
                              b.Profile.emplace().Name = "balanced-48x192";
                            }),
       "POST", all, kStdQuery,
       R"({"group":{"id":"g2"},"instance_placement_enabled":false,"name":"host-three",)"
       R"("profile":{"name":"balanced-48x192"}})",
       "dh-1", Listed({400})},
      {"CreateHost of no profile",
       Op<CreateHostParams>(hosts, &C::CreateHost,
                            [](auto& p) {
                              auto& b = p.Body.emplace();
                              b.Group.emplace().ID = "g2";
                              b.Profile.emplace().Name = "nope";
                            }),
       "POST", all, kStdQuery, R"({"group":{"id":"g2"},"profile":{"name":"nope"}})", "CreateHostBadRequest 400"},
      {"GetHost", Op<IDParams>(hosts, &C::GetHost, ByID("h1")), "GET", "/v1/dedicated_hosts/h1", kStdQuery, "", "h1",
       Listed({404})},
      {"UpdateHost",
       Op<UpdateHostParams>(hosts, &C::UpdateHost,
                            [](auto& p) {
                              p.ID = "h1";
                              // Only the flag is set, so the patch body holds just
                              // instance_placement_enabled.
                              p.Body.emplace().InstancePlacementEnabled = false;
                            }),
       "PATCH", "/v1/dedicated_hosts/h1", kStdQuery, R"({"instance_placement_enabled":false})", "h1",
       Listed({400, 404})},
      {"UpdateHost without a patch", Op<UpdateHostParams>(hosts, &C::UpdateHost, ByID("h1")), "PATCH",
       "/v1/dedicated_hosts/h1", kStdQuery, "", "UpdateHostBadRequest 400"},
      // A host that runs instances is in use: unlisted 409.
      {"DeleteHost with instances", Op<IDParams>(hosts, &C::DeleteHost, ByID("h2")), "DELETE", "/v1/dedicated_hosts/h2",
       kStdQuery, "", "container 409"},
      {"DeleteHost", Op<IDParams>(hosts, &C::DeleteHost, ByID("h1")), "DELETE", "/v1/dedicated_hosts/h1", kStdQuery, "",
       "accepted", Listed({404})},
      {"GetHost deleted", Op<IDParams>(hosts, &C::GetHost, ByID("h1")), "GET", "/v1/dedicated_hosts/h1", kStdQuery, "",
       "GetHostNotFound 404"},
  };
  optest::RunOps(cases, server);
}

TEST_F(DedicatedHostOps, Disks) {
  using C = Client;
  // The fake gives h1 two disks and h2 none, and a host id it does not know gives the typed 404 on
  // the list. Host and disk ids are each escaped as a single segment, space as %20 and slash as
  // %2F, so "d/2" cannot split the path.
  const OpCase cases[] = {
      {"ListDedicatedHostDisks", Op<ListDedicatedHostDisksParams>(hosts, &C::ListDedicatedHostDisks, OnHost("h1")),
       "GET", "/v1/dedicated_hosts/h1/disks", kStdQuery, "", "[h1-disk-1,h1-disk-2]", Listed({404})},
      {"ListDedicatedHostDisks of a host without disks",
       Op<ListDedicatedHostDisksParams>(hosts, &C::ListDedicatedHostDisks, OnHost("h2")), "GET",
       "/v1/dedicated_hosts/h2/disks", kStdQuery, "", "[]"},
      {"ListDedicatedHostDisks of no host",
       Op<ListDedicatedHostDisksParams>(hosts, &C::ListDedicatedHostDisks, OnHost("x")), "GET",
       "/v1/dedicated_hosts/x/disks", kStdQuery, "", "ListDedicatedHostDisksNotFound 404"},
      {"GetDedicatedHostDisk", Op<GetDedicatedHostDiskParams>(hosts, &C::GetDedicatedHostDisk, Disk("h1", "h1-disk-2")),
       "GET", "/v1/dedicated_hosts/h1/disks/h1-disk-2", kStdQuery, "", "h1-disk-2", Listed({404})},
      {"GetDedicatedHostDisk host and disk apart",
       Op<GetDedicatedHostDiskParams>(hosts, &C::GetDedicatedHostDisk, Disk("h 1", "d/2")), "GET",
       "/v1/dedicated_hosts/h%201/disks/d%2F2", kStdQuery, "", "GetDedicatedHostDiskNotFound 404"},
      {"UpdateDedicatedHostDisk",
       Op<UpdateDedicatedHostDiskParams>(hosts, &C::UpdateDedicatedHostDisk,
                                         [](auto& p) {
                                           // Disk sets both ids first, and the body is added
                                           // afterwards to the same params.
                                           Disk("h1", "h1-disk-1")(p);
                                           p.Body.emplace().Name = "scratch";
                                         }),
       "PATCH", "/v1/dedicated_hosts/h1/disks/h1-disk-1", kStdQuery, R"({"name":"scratch"})", "h1-disk-1",
       Listed({400, 404})},
  };
  optest::RunOps(cases, server);
}

TEST_F(DedicatedHostOps, PlacementGroups) {
  using C = PGClient;
  using placement_groups::CreatePlacementGroupParams;
  using placement_groups::ListPlacementGroupsParams;
  using placement_groups::PlacementGroupParams;
  using placement_groups::UpdatePlacementGroupParams;
  const char* all = "/v1/placement_groups";
  // Unlike the host group create, a create with no body at all sends an empty body and gets the
  // typed 400. Deleting pg2, the target of i9, gives a 409 this operation lists, so it comes back
  // typed as DeletePlacementGroupConflict rather than as a general container error.
  const OpCase cases[] = {
      {"ListPlacementGroups", Op<ListPlacementGroupsParams>(placement, &C::ListPlacementGroups), "GET", all, kStdQuery,
       "", "[pg1,pg2]", Listed()},
      {"ListPlacementGroups empty name and start left out",
       Op<ListPlacementGroupsParams>(placement, &C::ListPlacementGroups,
                                     [](auto& p) {
                                       p.Limit = 1;
                                       p.Name = "";
                                       // An empty name and an empty start are both left out, and
                                       // with two groups and a limit of 1 the page still links
                                       // onward.
                                       p.Start = "";
                                     }),
       "GET", all, "generation=2&limit=1&version=2021-01-19", "", "[pg1] next"},
      {"ListPlacementGroups by name",
       Op<ListPlacementGroupsParams>(placement, &C::ListPlacementGroups, [](auto& p) { p.Name = "power"; }), "GET", all,
       "generation=2&name=power&version=2021-01-19", "", "[pg2]"},
      {"ListPlacementGroups limit 0 is sent",
       Op<ListPlacementGroupsParams>(placement, &C::ListPlacementGroups, [](auto& p) { p.Limit = 0; }), "GET", all,
       "generation=2&limit=0&version=2021-01-19", "", "container 400"},
      {"CreatePlacementGroup",
       Op<CreatePlacementGroupParams>(placement, &C::CreatePlacementGroup,
                                      [](auto& p) {
                                        auto& b = p.Body.emplace();
                                        b.DedicatedHostGroup.emplace().ID = "g1";
                                        // The host group is given by id only, and the members are
                                        // written in key order.
                                        b.Strategy = "host_spread";
                                      }),
       "POST", all, kStdQuery, R"({"dedicated_host_group":{"id":"g1"},"strategy":"host_spread"})", "r1-fake",
       Listed({400})},
      {"CreatePlacementGroup without body", Op<CreatePlacementGroupParams>(placement, &C::CreatePlacementGroup), "POST",
       all, kStdQuery, "", "CreatePlacementGroupBadRequest 400"},
      {"GetPlacementGroup", Op<PlacementGroupParams>(placement, &C::GetPlacementGroup, ByID("pg1")), "GET",
       "/v1/placement_groups/pg1", kStdQuery, "", "pg1", Listed({404})},
      {"UpdatePlacementGroup",
       Op<UpdatePlacementGroupParams>(placement, &C::UpdatePlacementGroup,
                                      [](auto& p) {
                                        p.ID = "pg1";
                                        // An emplaced but empty patch is sent as "{}" and
                                        // accepted, unlike UpdateHost with no body at all.
                                        p.Body.emplace();
                                      }),
       "PATCH", "/v1/placement_groups/pg1", kStdQuery, "{}", "pg1", Listed({400, 404})},
      {"DeletePlacementGroup in use", Op<PlacementGroupParams>(placement, &C::DeletePlacementGroup, ByID("pg2")),
       "DELETE", "/v1/placement_groups/pg2", kStdQuery, "", "DeletePlacementGroupConflict 409"},
      {"DeletePlacementGroup", Op<PlacementGroupParams>(placement, &C::DeletePlacementGroup, ByID("pg1")), "DELETE",
       "/v1/placement_groups/pg1", kStdQuery, "", "accepted", Listed({404, 409})},
  };
  optest::RunOps(cases, server);
}

// A host made in a group joins the group's list, shows a rename there, and leaves it
// when deleted; the emptied group may then be deleted.
TEST_F(DedicatedHostOps, HostsBindToTheirGroup) {
  // Gives g2's host references as JSON text, or the error's kind when the get fails; g2 starts
  // with no hosts.
  auto group_hosts = [this] {
    IDParams p;
    p.ID = "g2";
    auto got = hosts.GetDedicatedHostGroup(p);
    return got ? api::ToJSON(got->Payload->DedicatedHosts) : optest::Kind(got.error());
  };
  CreateHostParams create;
  auto& body = create.Body.emplace();
  body.Group.emplace().ID = "g2";
  // Only group and profile are given. The checks below expect g2's name and zone, and memory, vcpu
  // and two 960 disks matching memory-64x512d.
  body.Profile.emplace().Name = "memory-64x512d";
  auto made = hosts.CreateHost(create);
  ASSERT_TRUE(made && made->Payload);
  const models::DedicatedHost& host = *made->Payload;
  EXPECT_EQ(host.Group->Name, "group-two");
  EXPECT_EQ(host.Zone->Name, "us-south-2");
  EXPECT_EQ(host.Profile->Name, "memory-64x512d");
  EXPECT_EQ(host.Memory, 512);
  EXPECT_EQ(api::ToJSON(host.Vcpu), R"({"architecture":"amd64","count":64})");
  ASSERT_TRUE(host.Disks);
  EXPECT_EQ(host.Disks->size(), 2u);
  EXPECT_EQ((*host.Disks)[0]->Size, 960);

  UpdateHostParams rename;
  // dh-1 is the id the fake gave the host just made.
  rename.ID = "dh-1";
  rename.Body.emplace().Name = "renamed";
  ASSERT_TRUE(hosts.UpdateHost(rename));
  std::string base = server.BaseUrl() + "/v1/dedicated_hosts/dh-1";
  // The group's reference to the host shows the rename, and its href is built on the server's base
  // URL.
  EXPECT_EQ(group_hosts(), R"([{"crn":"crn:v1:fake:public:is::a/fake::dh-1","href":")" + base +
                               R"(","id":"dh-1","name":"renamed","resource_type":"dedicated_host"}])");

  IDParams remove;
  remove.ID = "dh-1";
  ASSERT_TRUE(hosts.DeleteHost(remove));
  // Deleting the host removes it from g2's list, which leaves g2 empty, so deleting g2 gives no
  // content instead of a 409.
  EXPECT_EQ(group_hosts(), "[]");
  IDParams group;
  group.ID = "g2";
  EXPECT_EQ(optest::Sum(hosts.DeleteDedicatedHostGroup(group)), "no content");
}

// The next link of a placement group page is composite: its generic href, which a
// caller follows, holds the same text as the typed one.
TEST_F(DedicatedHostOps, PlacementGroupsPageThroughTheGenericHref) {
  std::vector<std::string> ids;
  std::optional<std::string> start;
  // Five rounds bound the loop. With two groups at one per page it ends after the second page,
  // whose reply has no next link.
  for (int page = 0; page < 5; page++) {
    placement_groups::ListPlacementGroupsParams p;
    p.Limit = 1;
    p.Start = start;
    auto r = placement.ListPlacementGroups(p);
    ASSERT_TRUE(r && r->Payload && r->Payload->PlacementGroups);
    for (const auto& group : *r->Payload->PlacementGroups) ids.push_back(group->ID.value_or("?"));
    if (!r->Payload->Next) break;
    const auto& next = *r->Payload->Next;
    ASSERT_TRUE(next.Href.is_string());
    // next.Href is the generic member, and PageLink::Href names the base class member that it
    // hides, so the two must hold equal text.
    EXPECT_EQ(next.Href, next.PageLink::Href);
    const std::string href = next.Href.get<std::string>();
    // Six is the length of "start=", so the token is everything after it: an href ending in
    // start=pg2 gives "pg2".
    start = href.substr(href.find("start=") + 6);
  }
  EXPECT_EQ(ids, (std::vector<std::string>{"pg1", "pg2"}));
}

// Replies the fake does not give by itself, scripted: what the readers make of them.
TEST_F(DedicatedHostOps, ReplyShapes) {
  using C = Client;
  using placement_groups::PlacementGroupParams;
  // Each row names the method and path whose answer is replaced, the reply, the call and its
  // expected summary. A 202 whose body is not JSON still reads as accepted. A listed 404 keeps its
  // typed name and carries the status and raw body in its message. An unlisted 404 reads as
  // "server 404" with an empty body but "container 404" with an error reply. A 200 that fails to
  // decode names the member path disks[0].size.
  const optest::ScriptCase cases[] = {
      {"204 to a host delete", "DELETE", "/v1/dedicated_hosts/h1", fake::Reply::Json(204, ""),
       Op<IDParams>(hosts, &C::DeleteHost, ByID("h1")), "no content"},
      {"202 to a group delete, body not read", "DELETE", "/v1/dedicated_host/groups/g2",
       fake::Reply::Json(202, "not json"), Op<IDParams>(hosts, &C::DeleteDedicatedHostGroup, ByID("g2")), "accepted"},
      {"204 to a placement group delete", "DELETE", "/v1/placement_groups/pg1", fake::Reply::Json(204, ""),
       Op<PlacementGroupParams>(placement, &PGClient::DeletePlacementGroup, ByID("pg1")), "no content"},
      {"listed 404 that is not JSON", "GET", "/v1/dedicated_hosts/h1", fake::Reply::Json(404, "<html>"),
       Op<IDParams>(hosts, &C::GetHost, ByID("h1")), "GetHostNotFound 404: Response HTTP Status Code: 404\n<html>"},
      {"unlisted 404 to the host list, empty body", "GET", "/v1/dedicated_hosts", fake::Reply::Json(404, ""),
       Op<ListHostsParams>(hosts, &C::ListHosts), "server 404"},
      {"unlisted 404 to the host list, error reply", "GET", "/v1/dedicated_hosts", fake::Reply::Json(404, kErrorReply),
       Op<ListHostsParams>(hosts, &C::ListHosts), "container 404"},
      {"success that does not decode", "GET", "/v1/dedicated_hosts/h1/disks",
       fake::Reply::Json(200, R"({"disks":[{"size":"big"}]})"),
       Op<ListDedicatedHostDisksParams>(hosts, &C::ListDedicatedHostDisks, OnHost("h1")),
       "error 200: Response HTTP Status Code: 200\njson: cannot decode string into a value of type int64 at "
       "\"disks[0].size\""},
  };
  optest::RunScripted(cases, server);

  // An empty success body still gives a payload, with nothing set.
  server.Script("GET", "/v1/dedicated_hosts/h1", fake::Reply::Json(200, ""));
  IDParams p;
  p.ID = "h1";
  // The scripted empty 200 replaces the fake's own answer for h1.
  auto host = hosts.GetHost(p);
  ASSERT_TRUE(host && host->Payload);
  // Serialising both sides compares every member against a default-constructed host.
  EXPECT_EQ(api::ToJSON(*host->Payload), api::ToJSON(models::DedicatedHost{}));
}

}  // namespace
}  // namespace qv::client::dedicated_hosts
