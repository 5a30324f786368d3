// The load balancer family's operations through the real HTTP stack against the fake
// regional API: method, path, query and body of each, what each listed status gives,
// and the fake's update lock, lifecycle and conflicts.
#include <gtest/gtest.h>

#include "client/load_balancers/load_balancers.hpp"
#include "fake/load_balancers_api.hpp"
#include "unit/shared/op_table.hpp"

namespace qv::client::load_balancers {
namespace {

using optest::kStdQuery;
using optest::Listed;
using optest::Op;
using optest::OpCase;
using Json = nlohmann::json;

const char* const kLb1 = "/v1/load_balancers/lb1";

class LoadBalancerOps : public optest::FakeAPI {
 protected:
  void SetUp() override {
    FakeAPI::SetUp();
    api.SetPendingRequests(0);
    // What the creates name: a subnet, and an instance that a member targets.
    api.Seed("/v1/subnets", {{"id", "s1"}, {"name", "sub-one"}});
    api.Seed("/v1/instances", {{"id", "inst-1"}, {"name", "web-1"}});
    fake.AddLoadBalancer({{"id", "lb1"}, {"name", "web"}});
    fake.AddLoadBalancer({{"id", "lb2"}, {"name", "api"}, {"resource_group", {{"id", "rg2"}}}});
    fake.Add("/v1/load_balancers/lb1/pools",
             {{"id", "p1"},
              {"name", "pool-a"},
              {"members", {{{"id", "m1"}, {"port", 80}, {"target", {{"address", "10.0.0.5"}}}}}}});
    fake.Add("/v1/load_balancers/lb1/pools", {{"id", "p2"}, {"name", "pool-b"}});
    Json redirect = {
        {"id", "pol1"},
        {"action", "redirect"},
        {"priority", 1},
        {"target", {{"http_status_code", 301}, {"url", "https://example.com"}}},
        {"rules", {{{"id", "r1"}, {"condition", "equals"}, {"type", "hostname"}, {"value", "a.example"}}}}};
    fake.Add("/v1/load_balancers/lb1/listeners", {{"id", "l1"},
                                                  {"port", 80},
                                                  {"protocol", "http"},
                                                  {"default_pool", {{"id", "p1"}, {"name", "pool-a"}}},
                                                  {"policies", {redirect}}});
  }
  // The stored item of a collection below lb1 ("pools/p1/members", "m1").
  Json Stored(const std::string& collection, const std::string& id) {
    return api.Item(std::string(kLb1) + "/" + collection, id);
  }

  fake::LoadBalancersApi fake{server, api};
  Client lbs = Make<Client>();
};

// Parameter fillers.
auto Lb(const char* id) {
  return [id](auto& p) { p.ID = id; };
}
auto InLb(const char* lb = "lb1") {
  return [lb](auto& p) { p.LoadBalancerID = lb; };
}
auto LbItem(const char* id) {
  return [id](auto& p) {
    p.LoadBalancerID = "lb1";
    p.ID = id;
  };
}
auto InListener() {
  return [](auto& p) {
    p.LoadBalancerID = "lb1";
    p.ListenerID = "l1";
  };
}
auto Policy(const char* id) {
  return [id](auto& p) {
    InListener()(p);
    p.ID = id;
  };
}
auto InPolicy() {
  return [](auto& p) {
    InListener()(p);
    p.PolicyID = "pol1";
  };
}
auto Rule(const char* id) {
  return [id](auto& p) {
    InPolicy()(p);
    p.ID = id;
  };
}
auto InPool(const char* pool = "p1") {
  return [pool](auto& p) {
    p.LoadBalancerID = "lb1";
    p.PoolID = pool;
  };
}
auto Member(const char* id) {
  return [id](auto& p) {
    InPool()(p);
    p.ID = id;
  };
}

// The profiles carry no ID: a profile is summed up by its name, a page by its names.
template <class P, class R>
optest::Call ByName(Client& client, Result<R> (Client::*op)(P&), std::function<void(P&)> fill = {}) {
  return [&client, op, fill] {
    P p;
    if (fill) fill(p);
    auto r = (client.*op)(p);
    if (!r) return optest::Kind(r.error());
    Json j = Json::parse(api::ToJSON(r->Payload));
    if (j.contains("name")) return j["name"].get<std::string>();
    std::string out = "[";
    for (size_t i = 0; i < j["profiles"].size(); i++) out += (i ? "," : "") + j["profiles"][i].value("name", "?");
    return out + "]" + (j.contains("next") ? " next" : "");
  };
}

TEST_F(LoadBalancerOps, LoadBalancers) {
  using C = Client;
  fake.SetStatistics(
      "lb1",
      {{"active_connections", 12}, {"connection_rate", 1.5}, {"data_processed_this_month", 1024}, {"throughput", 0.1}});
  const OpCase cases[] = {
      {"ListLoadBalancers", Op<ListLoadBalancersParams>(lbs, &C::ListLoadBalancers), "GET", "/v1/load_balancers",
       kStdQuery, "", "[lb1,lb2]", Listed()},
      {"ListLoadBalancers page",
       Op<ListLoadBalancersParams>(lbs, &C::ListLoadBalancers,
                                   [](auto& p) {
                                     p.Limit = 1;
                                     p.ResourceGroupID = "";
                                     p.Start = "";
                                   }),
       "GET", "/v1/load_balancers", "generation=2&limit=1&version=2021-01-19", "", "[lb1] next"},
      {"ListLoadBalancers of a resource group",
       Op<ListLoadBalancersParams>(lbs, &C::ListLoadBalancers,
                                   [](auto& p) {
                                     p.Limit = 50;
                                     p.ResourceGroupID = "rg2";
                                   }),
       "GET", "/v1/load_balancers", "generation=2&limit=50&resource_group.id=rg2&version=2021-01-19", "", "[lb2]"},
      {"ListLoadBalancers limit 0 is sent",
       Op<ListLoadBalancersParams>(lbs, &C::ListLoadBalancers, [](auto& p) { p.Limit = 0; }), "GET",
       "/v1/load_balancers", "generation=2&limit=0&version=2021-01-19", "", "container 400"},
      {"GetLoadBalancer", Op<LoadBalancerParams>(lbs, &C::GetLoadBalancer, Lb("lb1")), "GET", kLb1, kStdQuery, "",
       "lb1", Listed({404})},
      {"GetLoadBalancer one segment", Op<LoadBalancerParams>(lbs, &C::GetLoadBalancer, Lb("a/b?c d")), "GET",
       "/v1/load_balancers/a%2Fb%3Fc%20d", kStdQuery, "", "GetLoadBalancerNotFound 404"},
      {"CreateLoadBalancer",
       Op<CreateLoadBalancerParams>(lbs, &C::CreateLoadBalancer,
                                    [](auto& p) {
                                      auto& b = p.Body.emplace();
                                      b.IsPublic = true;
                                      b.Name = "new";
                                      b.Subnets.emplace().emplace_back().emplace().ID = "s1";
                                    }),
       "POST", "/v1/load_balancers", kStdQuery, R"({"is_public":true,"name":"new","subnets":[{"id":"s1"}]})", "lb-1",
       Listed({400, 409})},
      {"CreateLoadBalancer of a name in use",
       Op<CreateLoadBalancerParams>(lbs, &C::CreateLoadBalancer,
                                    [](auto& p) {
                                      auto& b = p.Body.emplace();
                                      b.Name = "web";
                                      b.Subnets.emplace().emplace_back().emplace().ID = "s1";
                                    }),
       "POST", "/v1/load_balancers", kStdQuery, R"({"is_public":null,"name":"web","subnets":[{"id":"s1"}]})",
       "CreateLoadBalancerConflict 409"},
      {"CreateLoadBalancer without subnets",
       Op<CreateLoadBalancerParams>(lbs, &C::CreateLoadBalancer, [](auto& p) { p.Body.emplace(); }), "POST",
       "/v1/load_balancers", kStdQuery, R"({"is_public":null,"subnets":null})", "CreateLoadBalancerBadRequest 400"},
      {"UpdateLoadBalancer",
       Op<UpdateLoadBalancerParams>(lbs, &C::UpdateLoadBalancer,
                                    [](auto& p) {
                                      p.ID = "lb1";
                                      auto& b = p.Body.emplace();
                                      b.DataLog = false;
                                      b.Logging.emplace().Datapath.emplace().Active = false;
                                      b.Name = "renamed";
                                    }),
       "PATCH", kLb1, kStdQuery, R"({"data_log":false,"logging":{"datapath":{"active":false}},"name":"renamed"})",
       "lb1", Listed({400, 404})},
      {"UpdateLoadBalancer without a body", Op<UpdateLoadBalancerParams>(lbs, &C::UpdateLoadBalancer, Lb("lb1")),
       "PATCH", kLb1, kStdQuery, "", "UpdateLoadBalancerBadRequest 400"},
      {"GetLoadBalancerStatistics", Op<LoadBalancerParams>(lbs, &C::GetLoadBalancerStatistics, Lb("lb1")), "GET",
       "/v1/load_balancers/lb1/statistics", kStdQuery, "",
       R"({"active_connections":12,"connection_rate":1.5,"data_processed_this_month":1024,"throughput":0.1})",
       Listed({404})},
      {"GetLoadBalancerStatistics of no balancer", Op<LoadBalancerParams>(lbs, &C::GetLoadBalancerStatistics, Lb("x")),
       "GET", "/v1/load_balancers/x/statistics", kStdQuery, "", "GetLoadBalancerStatisticsNotFound 404"},
      {"DeleteLoadBalancer", Op<LoadBalancerParams>(lbs, &C::DeleteLoadBalancer, Lb("lb2")), "DELETE",
       "/v1/load_balancers/lb2", kStdQuery, "", "accepted", Listed({404})},
      {"GetLoadBalancer deleted", Op<LoadBalancerParams>(lbs, &C::GetLoadBalancer, Lb("lb2")), "GET",
       "/v1/load_balancers/lb2", kStdQuery, "", "GetLoadBalancerNotFound 404"},
  };
  optest::RunOps(cases, server);
}

TEST_F(LoadBalancerOps, Profiles) {
  using C = Client;
  const char* profiles = "/v1/load_balancer/profiles";
  const OpCase cases[] = {
      {"ListLoadBalancerProfiles", ByName<ListLoadBalancerProfilesParams>(lbs, &C::ListLoadBalancerProfiles), "GET",
       profiles, kStdQuery, "", "[application,network-fixed]", Listed()},
      {"ListLoadBalancerProfiles page",
       ByName<ListLoadBalancerProfilesParams>(lbs, &C::ListLoadBalancerProfiles, [](auto& p) { p.Limit = 1; }), "GET",
       profiles, "generation=2&limit=1&version=2021-01-19", "", "[application] next"},
      {"ListLoadBalancerProfiles from a start",
       ByName<ListLoadBalancerProfilesParams>(lbs, &C::ListLoadBalancerProfiles,
                                              [](auto& p) { p.Start = "network-fixed"; }),
       "GET", profiles, "generation=2&start=network-fixed&version=2021-01-19", "", "[network-fixed]"},
      {"GetLoadBalancerProfile",
       ByName<GetLoadBalancerProfileParams>(lbs, &C::GetLoadBalancerProfile, [](auto& p) { p.Name = "network-fixed"; }),
       "GET", "/v1/load_balancer/profiles/network-fixed", kStdQuery, "", "network-fixed", Listed({404})},
      {"GetLoadBalancerProfile unknown",
       ByName<GetLoadBalancerProfileParams>(lbs, &C::GetLoadBalancerProfile, [](auto& p) { p.Name = "none"; }), "GET",
       "/v1/load_balancer/profiles/none", kStdQuery, "", "GetLoadBalancerProfileNotFound 404"},
  };
  optest::RunOps(cases, server);
}

TEST_F(LoadBalancerOps, Listeners) {
  using C = Client;
  const char* listeners = "/v1/load_balancers/lb1/listeners";
  auto create = [](int64_t port) {
    return [port](CreateLoadBalancerListenerParams& p) {
      InLb()(p);
      auto& b = p.Body.emplace();
      b.AcceptProxyProtocol = false;
      b.DefaultPool.emplace().ID = "p2";
      b.Port = port;
      b.Protocol = "https";
    };
  };
  const OpCase cases[] = {
      {"ListLoadBalancerListeners", Op<InLoadBalancerParams>(lbs, &C::ListLoadBalancerListeners, InLb()), "GET",
       listeners, kStdQuery, "", "[l1]", Listed()},
      {"ListLoadBalancerListeners of no balancer",
       Op<InLoadBalancerParams>(lbs, &C::ListLoadBalancerListeners, InLb("x")), "GET", "/v1/load_balancers/x/listeners",
       kStdQuery, "", "container 404"},
      {"CreateLoadBalancerListener",
       Op<CreateLoadBalancerListenerParams>(lbs, &C::CreateLoadBalancerListener, create(443)), "POST", listeners,
       kStdQuery,
       R"({"accept_proxy_protocol":false,"default_pool":{"id":"p2"},"policies":null,"port":443,"protocol":"https"})",
       "r1-fake", Listed({400})},
      {"CreateLoadBalancerListener on a port in use",
       Op<CreateLoadBalancerListenerParams>(lbs, &C::CreateLoadBalancerListener, create(80)), "POST", listeners,
       kStdQuery, nullptr, "container 409"},
      {"GetLoadBalancerListener", Op<LoadBalancerItemParams>(lbs, &C::GetLoadBalancerListener, LbItem("l1")), "GET",
       "/v1/load_balancers/lb1/listeners/l1", kStdQuery, "", "l1", Listed({404})},
      {"UpdateLoadBalancerListener",
       Op<UpdateLoadBalancerListenerParams>(lbs, &C::UpdateLoadBalancerListener,
                                            [](auto& p) {
                                              LbItem("l1")(p);
                                              auto& b = p.Body.emplace();
                                              b.AcceptProxyProtocol = false;
                                              b.ConnectionLimit = 100;
                                            }),
       "PATCH", "/v1/load_balancers/lb1/listeners/l1", kStdQuery,
       R"({"accept_proxy_protocol":false,"connection_limit":100})", "l1", Listed({400, 404})},
      {"DeleteLoadBalancerListener", Op<LoadBalancerItemParams>(lbs, &C::DeleteLoadBalancerListener, LbItem("r1-fake")),
       "DELETE", "/v1/load_balancers/lb1/listeners/r1-fake", kStdQuery, "", "accepted", Listed({404})},
  };
  optest::RunOps(cases, server);
  EXPECT_EQ(Stored("listeners", "l1")["connection_limit"], 100);
  EXPECT_EQ(api.Item("/v1/load_balancers", "lb1")["listeners"],
            Json::parse(R"([{"href":")" + server.BaseUrl() + R"(/v1/load_balancers/lb1/listeners/l1","id":"l1"}])"));
}

TEST_F(LoadBalancerOps, Policies) {
  using C = Client;
  const char* policies = "/v1/load_balancers/lb1/listeners/l1/policies";
  const OpCase cases[] = {
      {"ListLoadBalancerListenerPolicies",
       Op<ListLoadBalancerListenerPoliciesParams>(lbs, &C::ListLoadBalancerListenerPolicies, InListener()), "GET",
       policies, kStdQuery, "", "[pol1]", Listed()},
      {"CreateLoadBalancerListenerPolicy",
       Op<CreateLoadBalancerListenerPolicyParams>(lbs, &C::CreateLoadBalancerListenerPolicy,
                                                  [](auto& p) {
                                                    InListener()(p);
                                                    auto& b = p.Body.emplace();
                                                    b.Action = "forward";
                                                    b.Priority = 2;
                                                    b.Target.emplace().ID = "p2";
                                                    auto& rule = b.Rules.emplace_back().emplace();
                                                    rule.Condition = "contains";
                                                    rule.Type = "path";
                                                    rule.Value = "/api";
                                                  }),
       "POST", policies, kStdQuery,
       R"({"action":"forward","priority":2,"rules":[{"condition":"contains","type":"path","value":"/api"}],)"
       R"("target":{"id":"p2"}})",
       "r1-fake", Listed({400})},
      {"GetLoadBalancerListenerPolicy",
       Op<ListenerPolicyParams>(lbs, &C::GetLoadBalancerListenerPolicy, Policy("pol1")), "GET",
       "/v1/load_balancers/lb1/listeners/l1/policies/pol1", kStdQuery, "", "pol1", Listed({404})},
      {"GetLoadBalancerListenerPolicy of no listener",
       Op<ListenerPolicyParams>(lbs, &C::GetLoadBalancerListenerPolicy,
                                [](auto& p) {
                                  Policy("pol1")(p);
                                  p.ListenerID = "x";
                                }),
       "GET", "/v1/load_balancers/lb1/listeners/x/policies/pol1", kStdQuery, "",
       "GetLoadBalancerListenerPolicyNotFound 404"},
      {"UpdateLoadBalancerListenerPolicy",
       Op<UpdateLoadBalancerListenerPolicyParams>(lbs, &C::UpdateLoadBalancerListenerPolicy,
                                                  [](auto& p) {
                                                    Policy("pol1")(p);
                                                    auto& b = p.Body.emplace();
                                                    b.Name = "moved";
                                                    b.Priority = 3;
                                                    b.Target.emplace().HTTPStatusCode = 308;
                                                  }),
       "PATCH", "/v1/load_balancers/lb1/listeners/l1/policies/pol1", kStdQuery,
       R"({"name":"moved","priority":3,"target":{"http_status_code":308}})", "pol1", Listed({400, 404})},
      {"DeleteLoadBalancerListenerPolicy",
       Op<ListenerPolicyParams>(lbs, &C::DeleteLoadBalancerListenerPolicy, Policy("r1-fake")), "DELETE",
       "/v1/load_balancers/lb1/listeners/l1/policies/r1-fake", kStdQuery, "", "accepted", Listed({404})},
  };
  optest::RunOps(cases, server);
  // The update merged into the target; deleting the new policy took its rule with it.
  EXPECT_EQ(Stored("listeners/l1/policies", "pol1")["target"],
            Json::parse(R"({"http_status_code":308,"url":"https://example.com"})"));
  EXPECT_TRUE(api.Items(std::string(kLb1) + "/listeners/l1/policies/r1-fake/rules").empty());
}

TEST_F(LoadBalancerOps, Rules) {
  using C = Client;
  const char* rules = "/v1/load_balancers/lb1/listeners/l1/policies/pol1/rules";
  const OpCase cases[] = {
      {"ListLoadBalancerListenerPolicyRules",
       Op<ListLoadBalancerListenerPolicyRulesParams>(lbs, &C::ListLoadBalancerListenerPolicyRules, InPolicy()), "GET",
       rules, kStdQuery, "", "[r1]", Listed()},
      {"CreateLoadBalancerListenerPolicyRule",
       Op<CreateLoadBalancerListenerPolicyRuleParams>(lbs, &C::CreateLoadBalancerListenerPolicyRule,
                                                      [](auto& p) {
                                                        InPolicy()(p);
                                                        auto& b = p.Body.emplace();
                                                        b.Condition = "equals";
                                                        b.Field = "X-Env";
                                                        b.Type = "header";
                                                        b.Value = "prod";
                                                      }),
       "POST", rules, kStdQuery, R"({"condition":"equals","field":"X-Env","type":"header","value":"prod"})", "r1-fake",
       Listed({400})},
      {"CreateLoadBalancerListenerPolicyRule without a body",
       Op<CreateLoadBalancerListenerPolicyRuleParams>(lbs, &C::CreateLoadBalancerListenerPolicyRule, InPolicy()),
       "POST", rules, kStdQuery, "", "CreateLoadBalancerListenerPolicyRuleBadRequest 400"},
      {"GetLoadBalancerListenerPolicyRule",
       Op<ListenerPolicyRuleParams>(lbs, &C::GetLoadBalancerListenerPolicyRule, Rule("r1")), "GET",
       "/v1/load_balancers/lb1/listeners/l1/policies/pol1/rules/r1", kStdQuery, "", "r1", Listed({404})},
      {"UpdateLoadBalancerListenerPolicyRule",
       Op<UpdateLoadBalancerListenerPolicyRuleParams>(lbs, &C::UpdateLoadBalancerListenerPolicyRule,
                                                      [](auto& p) {
                                                        Rule("r1")(p);
                                                        p.Body.emplace().Value = "b.example";
                                                      }),
       "PATCH", "/v1/load_balancers/lb1/listeners/l1/policies/pol1/rules/r1", kStdQuery, R"({"value":"b.example"})",
       "r1", Listed({400, 404})},
      {"DeleteLoadBalancerListenerPolicyRule",
       Op<ListenerPolicyRuleParams>(lbs, &C::DeleteLoadBalancerListenerPolicyRule, Rule("r1")), "DELETE",
       "/v1/load_balancers/lb1/listeners/l1/policies/pol1/rules/r1", kStdQuery, "", "accepted", Listed({404})},
  };
  optest::RunOps(cases, server);
  EXPECT_EQ(Stored("listeners/l1/policies", "pol1")["rules"].size(), 1u);
}

TEST_F(LoadBalancerOps, Pools) {
  using C = Client;
  const char* pools = "/v1/load_balancers/lb1/pools";
  auto create = [](const char* name) {
    return [name](CreateLoadBalancerPoolParams& p) {
      InLb()(p);
      auto& b = p.Body.emplace();
      b.Algorithm = "round_robin";
      b.Protocol = "http";
      b.Name = name;
      auto& monitor = b.HealthMonitor.emplace();
      monitor.Delay = 5;
      monitor.MaxRetries = 2;
      monitor.Timeout = 2;
      monitor.Type = "http";
      auto& member = b.Members.emplace_back().emplace();
      member.Port = 8080;
      member.Target.emplace().Address = "10.0.0.9";
      member.Weight = 0;
    };
  };
  const OpCase cases[] = {
      {"ListLoadBalancerPools", Op<InLoadBalancerParams>(lbs, &C::ListLoadBalancerPools, InLb()), "GET", pools,
       kStdQuery, "", "[p1,p2]", Listed()},
      {"CreateLoadBalancerPool", Op<CreateLoadBalancerPoolParams>(lbs, &C::CreateLoadBalancerPool, create("pool-c")),
       "POST", pools, kStdQuery,
       R"({"algorithm":"round_robin","health_monitor":{"delay":5,"max_retries":2,"timeout":2,"type":"http"},)"
       R"("members":[{"port":8080,"target":{"address":"10.0.0.9"},"weight":0}],"name":"pool-c","protocol":"http"})",
       "r1-fake", Listed({400, 404, 409})},
      {"CreateLoadBalancerPool of a name in use",
       Op<CreateLoadBalancerPoolParams>(lbs, &C::CreateLoadBalancerPool, create("pool-a")), "POST", pools, kStdQuery,
       nullptr, "CreateLoadBalancerPoolConflict 409"},
      {"GetLoadBalancerPool", Op<LoadBalancerItemParams>(lbs, &C::GetLoadBalancerPool, LbItem("p1")), "GET",
       "/v1/load_balancers/lb1/pools/p1", kStdQuery, "", "p1", Listed({404})},
      {"UpdateLoadBalancerPool",
       Op<UpdateLoadBalancerPoolParams>(lbs, &C::UpdateLoadBalancerPool,
                                        [](auto& p) {
                                          LbItem("p1")(p);
                                          p.Body.emplace().Name = "renamed";
                                        }),
       "PATCH", "/v1/load_balancers/lb1/pools/p1", kStdQuery, R"({"name":"renamed"})", "p1",
       Listed({400, 404})},
      {"DeleteLoadBalancerPool of a listener's default pool",
       Op<LoadBalancerItemParams>(lbs, &C::DeleteLoadBalancerPool, LbItem("p1")), "DELETE",
       "/v1/load_balancers/lb1/pools/p1", kStdQuery, "", "DeleteLoadBalancerPoolConflict 409"},
      {"DeleteLoadBalancerPool", Op<LoadBalancerItemParams>(lbs, &C::DeleteLoadBalancerPool, LbItem("p2")), "DELETE",
       "/v1/load_balancers/lb1/pools/p2", kStdQuery, "", "accepted", Listed({404, 409})},
  };
  optest::RunOps(cases, server);
  // A new pool's members are its own, and a rename shows in the balancer's references.
  EXPECT_EQ(Stored("pools/r1-fake/members", "r2-fake")["weight"], 0);
  EXPECT_EQ(api.Item("/v1/load_balancers", "lb1")["pools"][0]["name"], "renamed");
}

TEST_F(LoadBalancerOps, Members) {
  using C = Client;
  const char* members = "/v1/load_balancers/lb1/pools/p1/members";
  auto create = [](const char* address) {
    return [address](CreateLoadBalancerPoolMemberParams& p) {
      InPool()(p);
      auto& b = p.Body.emplace();
      b.Port = 80;
      b.Target.emplace().Address = address;
    };
  };
  const OpCase cases[] = {
      {"ListLoadBalancerPoolMembers",
       Op<ListLoadBalancerPoolMembersParams>(lbs, &C::ListLoadBalancerPoolMembers, InPool()), "GET", members, kStdQuery,
       "", "[m1]", Listed()},
      {"CreateLoadBalancerPoolMember",
       Op<CreateLoadBalancerPoolMemberParams>(lbs, &C::CreateLoadBalancerPoolMember, create("10.0.0.6")), "POST",
       members, kStdQuery, R"({"port":80,"target":{"address":"10.0.0.6"}})", "r1-fake", Listed({400, 404, 409})},
      {"CreateLoadBalancerPoolMember of a target and port in use",
       Op<CreateLoadBalancerPoolMemberParams>(lbs, &C::CreateLoadBalancerPoolMember, create("10.0.0.5")), "POST",
       members, kStdQuery, nullptr, "CreateLoadBalancerPoolMemberConflict 409"},
      {"CreateLoadBalancerPoolMember in no pool",
       Op<CreateLoadBalancerPoolMemberParams>(lbs, &C::CreateLoadBalancerPoolMember,
                                              [](auto& p) {
                                                InPool("x")(p);
                                                p.Body.emplace();
                                              }),
       "POST", "/v1/load_balancers/lb1/pools/x/members", kStdQuery, R"({"port":null,"target":null})",
       "CreateLoadBalancerPoolMemberNotFound 404"},
      {"GetLoadBalancerPoolMember", Op<PoolMemberParams>(lbs, &C::GetLoadBalancerPoolMember, Member("m1")), "GET",
       "/v1/load_balancers/lb1/pools/p1/members/m1", kStdQuery, "", "m1", Listed({404})},
      {"UpdateLoadBalancerPoolMember drains with weight 0",
       Op<UpdateLoadBalancerPoolMemberParams>(lbs, &C::UpdateLoadBalancerPoolMember,
                                              [](auto& p) {
                                                Member("m1")(p);
                                                p.Body.emplace().Weight = 0;
                                              }),
       "PATCH", "/v1/load_balancers/lb1/pools/p1/members/m1", kStdQuery, R"({"weight":0})", "m1",
       Listed({400, 404, 409})},
      {"UpdateLoadBalancerPoolMembers",
       Op<UpdateLoadBalancerPoolMembersParams>(lbs, &C::UpdateLoadBalancerPoolMembers,
                                               [](auto& p) {
                                                 InPool()(p);
                                                 auto& set = p.Body.emplace().Members.emplace();
                                                 auto& a = set.emplace_back().emplace();
                                                 a.Port = 80;
                                                 a.Target.emplace().Address = "10.0.0.7";
                                                 auto& b = set.emplace_back().emplace();
                                                 b.Port = 81;
                                                 b.Target.emplace().ID = "inst-1";
                                                 b.Weight = 0;
                                               }),
       "PUT", members, kStdQuery,
       R"({"members":[{"port":80,"target":{"address":"10.0.0.7"}},{"port":81,"target":{"id":"inst-1"},"weight":0}]})",
       "[r2-fake,r3-fake]", Listed({400, 404, 409})},
      {"DeleteLoadBalancerPoolMember", Op<PoolMemberParams>(lbs, &C::DeleteLoadBalancerPoolMember, Member("r2-fake")),
       "DELETE", "/v1/load_balancers/lb1/pools/p1/members/r2-fake", kStdQuery, "", "accepted", Listed({404})},
  };
  optest::RunOps(cases, server);
  // The set replaced the old members; the pool lists what is left.
  Json pool = Stored("pools", "p1");
  ASSERT_EQ(pool["members"].size(), 1u);
  EXPECT_EQ(pool["members"][0]["id"], "r3-fake");
  EXPECT_EQ(pool["members"][0]["weight"], 0);
}

TEST_F(LoadBalancerOps, DefaultsGoIntoTheCallersParams) {
  PoolMemberParams defaults;
  Member("m1")(defaults);
  ASSERT_TRUE(lbs.GetLoadBalancerPoolMember(defaults));
  EXPECT_EQ(defaults.Generation, 2);
  EXPECT_EQ(defaults.Version, "2021-01-19");

  LoadBalancerParams given;
  given.Generation = 1;
  given.ID = "lb1";
  given.Version = "2024-05-06";
  ASSERT_TRUE(lbs.GetLoadBalancer(given));
  EXPECT_EQ(Last("GET", kLb1).query, "generation=1&version=2024-05-06");
}

// Replies the fake does not give by itself, scripted: what the readers make of them.
TEST_F(LoadBalancerOps, ReplyShapes) {
  using C = Client;
  const char* members = "/v1/load_balancers/lb1/pools/p1/members";
  const optest::ScriptCase cases[] = {
      {"202 to a delete, whatever the body", "DELETE", kLb1, fake::Reply::Json(202, "not json"),
       Op<LoadBalancerParams>(lbs, &C::DeleteLoadBalancer, Lb("lb1")), "accepted"},
      {"204 to a delete", "DELETE", kLb1, fake::Reply::Json(204, ""),
       Op<LoadBalancerParams>(lbs, &C::DeleteLoadBalancer, Lb("lb1")), "no content"},
      {"200 to a delete takes the general way", "DELETE", kLb1, fake::Reply::Json(200, ""),
       Op<LoadBalancerParams>(lbs, &C::DeleteLoadBalancer, Lb("lb1")), "server 200"},
      {"200 to a create takes the general way", "POST", "/v1/load_balancers", fake::Reply::Json(200, R"({"id":"x"})"),
       Op<CreateLoadBalancerParams>(lbs, &C::CreateLoadBalancer), "container 200"},
      {"listed error with an empty body", "GET", kLb1, fake::Reply::Json(404, ""),
       Op<LoadBalancerParams>(lbs, &C::GetLoadBalancer, Lb("lb1")), "GetLoadBalancerNotFound 404"},
      {"503 that is not JSON", "GET", kLb1, fake::Reply::Json(503, "<html>"),
       Op<LoadBalancerParams>(lbs, &C::GetLoadBalancer, Lb("lb1")), "server 503"},
      {"truncated statistics", "GET", "/v1/load_balancers/lb1/statistics", fake::Reply::Json(200, R"({"throughput":)"),
       Op<LoadBalancerParams>(lbs, &C::GetLoadBalancerStatistics, Lb("lb1")),
       "error 200: Response HTTP Status Code: 200\ninvalid JSON: parse error at line 1, column 15: syntax error while "
       "parsing value - unexpected end of input; expected '[', '{', or a literal"},
      {"listed error that is an HTML page", "POST", "/v1/load_balancers/lb1/listeners",
       fake::Reply::Json(400, "<html>"),
       Op<CreateLoadBalancerListenerParams>(lbs, &C::CreateLoadBalancerListener, InLb()),
       "CreateLoadBalancerListenerBadRequest 400: Response HTTP Status Code: 400\n<html>"},
      {"unlisted 404 to a list with an empty body", "GET", "/v1/load_balancers/lb1/listeners",
       fake::Reply::Json(404, ""), Op<InLoadBalancerParams>(lbs, &C::ListLoadBalancerListeners, InLb()), "server 404"},
      {"200 to a member create takes the general way", "POST", members, fake::Reply::Json(200, R"({"id":"m9"})"),
       Op<CreateLoadBalancerPoolMemberParams>(lbs, &C::CreateLoadBalancerPoolMember, InPool()), "container 200"},
      {"202 to the set replacement with an empty body", "PUT", members, fake::Reply::Json(202, ""),
       Op<UpdateLoadBalancerPoolMembersParams>(lbs, &C::UpdateLoadBalancerPoolMembers, InPool()),
       R"({"members":null})"},
      {"204 to the set replacement is unlisted", "PUT", members, fake::Reply::Json(204, ""),
       Op<UpdateLoadBalancerPoolMembersParams>(lbs, &C::UpdateLoadBalancerPoolMembers, InPool()), "server 204"},
      {"409 to a pool update is unlisted", "PATCH", "/v1/load_balancers/lb1/pools/p1", fake::Reply::Json(409, "{}"),
       Op<UpdateLoadBalancerPoolParams>(lbs, &C::UpdateLoadBalancerPool, LbItem("p1")), "container 409"},
  };
  optest::RunScripted(cases, server);

  // An empty success body still gives a payload, with nothing set.
  server.Script("GET", "/v1/load_balancers/lb1/statistics", fake::Reply::Json(200, ""));
  LoadBalancerParams p;
  p.ID = "lb1";
  auto stats = lbs.GetLoadBalancerStatistics(p);
  ASSERT_TRUE(stats && stats->Payload);
  EXPECT_EQ(api::ToJSON(*stats->Payload), api::ToJSON(models::LoadBalancerStatistics{}));
}

// A balancer takes one change at a time: while it is update_pending, a change to it or
// to what lies below it is refused, and reads show it pending until it settles, five
// requests of any kind later, the refused ones among them.
TEST_F(LoadBalancerOps, UpdateLock) {
  using C = Client;
  api.SetPendingRequests(5);
  auto status = [&] {
    LoadBalancerParams p;
    p.ID = "lb1";
    auto got = lbs.GetLoadBalancer(p);
    return got && got->Payload ? got->Payload->ProvisioningStatus.value_or("?") : "error";
  };
  auto rename = Op<UpdateLoadBalancerParams>(lbs, &C::UpdateLoadBalancer, [](auto& p) {
    p.ID = "lb1";
    p.Body.emplace().Name = "renamed";
  });
  auto add_pool = Op<CreateLoadBalancerPoolParams>(lbs, &C::CreateLoadBalancerPool, [](auto& p) {
    InLb()(p);
    p.Body.emplace().Name = "pool-c";
  });
  auto drain = Op<UpdateLoadBalancerPoolMemberParams>(lbs, &C::UpdateLoadBalancerPoolMember, [](auto& p) {
    Member("m1")(p);
    p.Body.emplace().Weight = 0;
  });
  auto drop_listener = Op<LoadBalancerItemParams>(lbs, &C::DeleteLoadBalancerListener, LbItem("l1"));
  auto drop = Op<LoadBalancerParams>(lbs, &C::DeleteLoadBalancer, Lb("lb1"));

  EXPECT_EQ(rename(), "lb1");
  EXPECT_EQ(add_pool(), "CreateLoadBalancerPoolConflict 409");
  EXPECT_EQ(drain(), "UpdateLoadBalancerPoolMemberConflict 409");
  EXPECT_EQ(drop_listener(), "container 409");
  EXPECT_EQ(drop(), "container 409");
  EXPECT_EQ(status(), "update_pending");
  EXPECT_EQ(status(), "active");
  EXPECT_EQ(add_pool(), "r1-fake");
  EXPECT_EQ(drain(), "UpdateLoadBalancerPoolMemberConflict 409");
  for (int i = 0; i < 4; i++) EXPECT_EQ(status(), "update_pending");
  EXPECT_EQ(drain(), "m1");
}

TEST_F(LoadBalancerOps, NewBalancerIsPendingThenActive) {
  api.SetPendingRequests(2);
  CreateLoadBalancerParams create;
  auto& body = create.Body.emplace();
  body.IsPublic = true;
  body.Name = "fresh";
  body.Subnets.emplace().emplace_back().emplace().ID = "s1";
  body.Profile.emplace().Name = "network-fixed";
  auto& pool = body.Pools.emplace_back().emplace();
  pool.Name = "web-pool";
  auto& member = pool.Members.emplace_back().emplace();
  member.Port = 80;
  member.Target.emplace().Address = "10.0.0.8";
  auto& listener = body.Listeners.emplace_back().emplace();
  listener.Port = 80;
  listener.Protocol = "http";
  listener.DefaultPool.emplace().Name = "web-pool";
  auto made = lbs.CreateLoadBalancer(create);
  ASSERT_TRUE(made && made->Payload);
  const models::LoadBalancer& lb = *made->Payload;
  EXPECT_EQ(lb.ProvisioningStatus, "create_pending");
  EXPECT_EQ(lb.OperatingStatus, "offline");
  EXPECT_EQ(lb.Profile->Family, "network");
  EXPECT_EQ(lb.SecurityGroupsSupported, false);
  ASSERT_TRUE(lb.Pools && lb.Pools->size() == 1 && lb.Listeners && lb.Listeners->size() == 1);

  // A new member's health is unknown until it has been checked.
  ListLoadBalancerPoolMembersParams list;
  list.LoadBalancerID = *lb.ID;
  list.PoolID = *(*lb.Pools)[0]->ID;
  auto members = [&] {
    auto listed = lbs.ListLoadBalancerPoolMembers(list);
    return listed && listed->Payload && listed->Payload->Members && listed->Payload->Members->size() == 1
               ? (*listed->Payload->Members)[0]->Health.value_or("?")
               : "error";
  };
  EXPECT_EQ(members(), "unknown");

  // Pending for the two requests after the create, the listing among them.
  std::vector<std::string> seen;
  for (int i = 0; i < 2; i++) {
    LoadBalancerParams get;
    get.ID = *lb.ID;
    auto got = lbs.GetLoadBalancer(get);
    ASSERT_TRUE(got && got->Payload);
    seen.push_back(got->Payload->ProvisioningStatus.value_or("?") + "/" + got->Payload->OperatingStatus.value_or("?"));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"create_pending/offline", "active/online"}));
  EXPECT_EQ(members(), "ok");

  // The listener's default pool, named by name in the create body, is the new pool.
  LoadBalancerItemParams get_listener;
  get_listener.LoadBalancerID = *lb.ID;
  get_listener.ID = *(*lb.Listeners)[0]->ID;
  auto got = lbs.GetLoadBalancerListener(get_listener);
  ASSERT_TRUE(got && got->Payload && got->Payload->DefaultPool);
  EXPECT_EQ(got->Payload->DefaultPool->ID, (*lb.Pools)[0]->ID);
  EXPECT_EQ(got->Payload->DefaultPool->Name, "web-pool");
}

// A caller pages with the start token of the generic next link until there is none.
TEST_F(LoadBalancerOps, LoadBalancersPageThrough) {
  fake.AddLoadBalancer({{"id", "lb3"}});
  std::vector<std::string> ids;
  std::optional<std::string> start;
  for (int page = 0; page < 10; page++) {
    ListLoadBalancersParams p;
    p.Limit = 2;
    p.Start = start;
    auto r = lbs.ListLoadBalancers(p);
    ASSERT_TRUE(r && r->Payload && r->Payload->LoadBalancers);
    for (const auto& lb : *r->Payload->LoadBalancers) ids.push_back(lb->ID.value_or("?"));
    EXPECT_EQ(r->Payload->TotalCount, 3);
    if (!r->Payload->Next) break;
    const std::string href = r->Payload->Next->Href.get<std::string>();
    start = href.substr(href.find("start=") + 6);
  }
  EXPECT_EQ(ids, (std::vector<std::string>{"lb1", "lb2", "lb3"}));
}

}  // namespace
}  // namespace qv::client::load_balancers
