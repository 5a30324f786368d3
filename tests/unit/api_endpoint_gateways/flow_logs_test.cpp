// The flow log collector family's operations through the real HTTP stack against the
// fake regional API: method, path, query and body of each, what each listed status
// gives, and the fake's collectors on each kind of target.
#include <gtest/gtest.h>

#include "client/flow_log_collectors/flow_log_collectors.hpp"
#include "fake/flow_logs_api.hpp"
#include "unit/shared/op_table.hpp"

namespace qv::client::flow_log_collectors {
namespace {

using optest::kStdQuery;
using optest::Listed;
using optest::Op;
using optest::OpCase;
using Json = nlohmann::json;

class FlowLogOps : public optest::FakeAPI {
 protected:
  void SetUp() override {
    FakeAPI::SetUp();
    api.SetPendingRequests(0);
    api.Seed("/v1/vpcs", {{"id", "v1"}, {"name", "vpc-a"}});
    api.Seed("/v1/vpcs", {{"id", "v2"}, {"name", "vpc-b"}});
    api.Seed("/v1/subnets", {{"id", "s1"}, {"name", "sub"}, {"vpc", {{"id", "v1"}, {"name", "vpc-a"}}}});
    api.Seed("/v1/instances", {{"id", "i1"},
                               {"name", "vm"},
                               {"network_interfaces", {{{"id", "n1"}, {"name", "eth0"}}}},
                               {"vpc", {{"id", "v2"}, {"name", "vpc-b"}}}});
    api.Seed(
        "/v1/flow_log_collectors",
        {{"id", "fl1"}, {"target", {{"id", "v1"}, {"resource_type", "vpc"}}}, {"resource_group", {{"id", "rg1"}}}});
    api.Seed(
        "/v1/flow_log_collectors",
        {{"id", "fl2"}, {"target", {{"id", "s1"}, {"resource_type", "subnet"}}}, {"resource_group", {{"id", "rg2"}}}});
  }
  // A create body for a collector on `target` into bucket "logs".
  static models::FlowLogCollectorPrototype On(const char* target) {
    models::FlowLogCollectorPrototype body;
    body.StorageBucket = {{"name", "logs"}};
    body.Target.emplace().ID = target;
    return body;
  }

  fake::FlowLogsApi fake{server, api};
  Client collectors = Make<Client>();
};

auto Fl(const char* id) {
  return [id](auto& p) { p.ID = id; };
}

TEST_F(FlowLogOps, Collectors) {
  using C = Client;
  const char* list = "/v1/flow_log_collectors";
  const OpCase cases[] = {
      {"ListFlowLogCollectors", Op<ListFlowLogCollectorsParams>(collectors, &C::ListFlowLogCollectors), "GET", list,
       kStdQuery, "", "[fl1,fl2]", Listed()},
      {"ListFlowLogCollectors of a target",
       Op<ListFlowLogCollectorsParams>(collectors, &C::ListFlowLogCollectors,
                                       [](auto& p) {
                                         p.TargetID = "s1";
                                         p.TargetResourceType = "subnet";
                                       }),
       "GET", list, "generation=2&target.id=s1&target.resource_type=subnet&version=2021-01-19", "", "[fl2]"},
      {"ListFlowLogCollectors with empty texts",
       Op<ListFlowLogCollectorsParams>(collectors, &C::ListFlowLogCollectors,
                                       [](auto& p) {
                                         p.ResourceGroupID = "";
                                         p.Start = "";
                                         p.TargetID = "";
                                         p.TargetResourceType = "";
                                       }),
       "GET", list, kStdQuery, "", "[fl1,fl2]"},
      {"ListFlowLogCollectors page of a resource group",
       Op<ListFlowLogCollectorsParams>(collectors, &C::ListFlowLogCollectors,
                                       [](auto& p) {
                                         p.Limit = 1;
                                         p.ResourceGroupID = "rg1";
                                         p.Start = "fl1";
                                       }),
       "GET", list, "generation=2&limit=1&resource_group.id=rg1&start=fl1&version=2021-01-19", "", "[fl1]"},
      {"CreateFlowLogCollector",
       Op<CreateFlowLogCollectorParams>(collectors, &C::CreateFlowLogCollector,
                                        [](auto& p) {
                                          p.Body = On("i1");
                                          p.Body->Active = false;
                                          p.Body->Name = "vm-logs";
                                          p.Body->ResourceGroup.emplace().ID = "rg1";
                                        }),
       "POST", list, kStdQuery,
       R"({"active":false,"name":"vm-logs","resource_group":{"id":"rg1"},"storage_bucket":{"name":"logs"},)"
       R"("target":{"id":"i1"}})",
       "r1-fake", Listed({400, 409})},
      {"GetFlowLogCollector", Op<FlowLogCollectorParams>(collectors, &C::GetFlowLogCollector, Fl("fl1")), "GET",
       "/v1/flow_log_collectors/fl1", kStdQuery, "", "fl1", Listed({404})},
      {"GetFlowLogCollector one segment", Op<FlowLogCollectorParams>(collectors, &C::GetFlowLogCollector, Fl("../x")),
       "GET", "/v1/flow_log_collectors/..%2Fx", kStdQuery, "", "GetFlowLogCollectorNotFound 404"},
      {"UpdateFlowLogCollector",
       Op<UpdateFlowLogCollectorParams>(collectors, &C::UpdateFlowLogCollector,
                                        [](auto& p) {
                                          p.ID = "fl1";
                                          p.Body.emplace().Active = false;
                                        }),
       "PATCH", "/v1/flow_log_collectors/fl1", kStdQuery, R"({"active":false})", "fl1", Listed({400, 404})},
      {"DeleteFlowLogCollector", Op<FlowLogCollectorParams>(collectors, &C::DeleteFlowLogCollector, Fl("fl2")),
       "DELETE", "/v1/flow_log_collectors/fl2", kStdQuery, "", "no content", Listed({404})},
      {"GetFlowLogCollector deleted", Op<FlowLogCollectorParams>(collectors, &C::GetFlowLogCollector, Fl("fl2")), "GET",
       "/v1/flow_log_collectors/fl2", kStdQuery, "", "GetFlowLogCollectorNotFound 404"},
  };
  optest::RunOps(cases, server);
}

// A collector on each kind of target takes the target's keys and its VPC; the fake
// refuses what the API refuses.
TEST_F(FlowLogOps, Targets) {
  api.Remove("/v1/flow_log_collectors", "fl1");
  api.Remove("/v1/flow_log_collectors", "fl2");
  struct Case {
    const char* target;
    std::function<void(models::FlowLogCollectorPrototype&)> change;
    const char* want;  // target type and VPC, or the error
  };
  const Case cases[] = {
      {"v1", {}, "vpc v1"},
      {"s1", {}, "subnet v1"},
      {"i1", {}, "instance v2"},
      {"n1", {}, "network_interface v2"},
      {"s1", {}, "CreateFlowLogCollectorConflict 409"},
      {"x9", {}, "CreateFlowLogCollectorBadRequest 400"},
      {"v2", [](auto& b) { b.StorageBucket = nullptr; }, "CreateFlowLogCollectorBadRequest 400"},
  };
  for (const auto& c : cases) {
    CreateFlowLogCollectorParams p;
    p.Body = FlowLogOps::On(c.target);
    if (c.change) c.change(*p.Body);
    auto r = collectors.CreateFlowLogCollector(p);
    std::string got =
        !r ? optest::Kind(r.error()) : r->Payload->Target->ResourceType + " " + r->Payload->Vpc->ID.value_or("?");
    EXPECT_EQ(got, c.want) << c.target;
    if (r) {
      EXPECT_EQ(r->Payload->Target->ID, c.target);
      EXPECT_EQ(r->Payload->Active, false);
      EXPECT_EQ(api::ToJSON(r->Payload->StorageBucket), R"({"name":"logs"})");
    }
  }
}

TEST_F(FlowLogOps, NewCollectorIsPendingThenStable) {
  api.SetPendingRequests(2);
  CreateFlowLogCollectorParams create;
  create.Body = On("v2");
  create.Body->Active = true;
  auto made = collectors.CreateFlowLogCollector(create);
  ASSERT_TRUE(made && made->Payload);
  EXPECT_EQ(made->Payload->LifecycleState, "pending");
  EXPECT_EQ(made->Payload->Active, true);
  std::vector<std::string> seen;
  for (int i = 0; i < 3; i++) {
    FlowLogCollectorParams get;
    get.ID = *made->Payload->ID;
    auto got = collectors.GetFlowLogCollector(get);
    ASSERT_TRUE(got && got->Payload);
    seen.push_back(got->Payload->LifecycleState.value_or("?"));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"pending", "pending", "stable"}));
}

// Replies the fake does not give by itself, scripted.
TEST_F(FlowLogOps, ReplyShapes) {
  using C = Client;
  const char* fl1 = "/v1/flow_log_collectors/fl1";
  const optest::ScriptCase cases[] = {
      {"409 to a delete is unlisted", "DELETE", fl1, fake::Reply::Json(409, optest::kErrorReply),
       Op<FlowLogCollectorParams>(collectors, &C::DeleteFlowLogCollector, Fl("fl1")), "container 409"},
      {"202 to a delete", "DELETE", fl1, fake::Reply::Json(202, ""),
       Op<FlowLogCollectorParams>(collectors, &C::DeleteFlowLogCollector, Fl("fl1")), "accepted"},
  };
  optest::RunScripted(cases, server);

  // An empty list body gives an empty collection.
  server.Script("GET", "/v1/flow_log_collectors", fake::Reply::Json(200, ""));
  ListFlowLogCollectorsParams p;
  auto r = collectors.ListFlowLogCollectors(p);
  ASSERT_TRUE(r && r->Payload);
  EXPECT_EQ(api::ToJSON(*r->Payload), R"({"first":null,"flow_log_collectors":null,"limit":0,"total_count":0})");
}

}  // namespace
}  // namespace qv::client::flow_log_collectors
