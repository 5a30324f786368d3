// The whole fake as qv-fake runs it, every family on one server, for the tests of what
// the families refuse and the records they keep: a VPC "net" (v1) with a prefix in
// us-south-1 (10.0.0.0/16) and one in us-south-2 (10.1.0.0/16), the subnets "web" (s1,
// 10.0.0.0/24, us-south-1) and "far" (s2, 10.1.0.0/24, us-south-2), a key k1, and a
// catalogue that offers one cloud service (kService) to endpoint gateways. States
// settle at once unless a test sets a count.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "fake/bare_metal_servers_api.hpp"
#include "fake/dedicated_host_api.hpp"
#include "fake/endpoint_gateways_api.hpp"
#include "fake/fake_server.hpp"
#include "fake/floating_ips_api.hpp"
#include "fake/flow_logs_api.hpp"
#include "fake/image_api.hpp"
#include "fake/instance_api.hpp"
#include "fake/instance_groups_api.hpp"
#include "fake/load_balancers_api.hpp"
#include "fake/network_api.hpp"
#include "fake/platform_services.hpp"
#include "fake/regional_api.hpp"
#include "fake/storage_api.hpp"
#include "fake/vpc_api.hpp"
#include "fake/vpn_api.hpp"
#include "unit/shared/fake_call.hpp"

namespace qv::fake::world {

inline const std::string kService = "crn:v1:fake:public:kms:us-south:a/acct::";

class FakeWorld : public ::testing::Test {
 protected:
  using Json = nlohmann::json;

  FakeWorld() {
    started_ = server.Start();
    images.emplace(server, api);
    storage.emplace(server, api);
  }
  void SetUp() override {
    ASSERT_TRUE(started_);
    api.SetPendingRequests(0);
    vpcs.AddVpc({{"id", "v1"}, {"name", "net"}});
    api.Seed("/v1/vpcs/v1/address_prefixes",
             {{"id", "p1"}, {"cidr", "10.0.0.0/16"}, {"zone", {{"name", "us-south-1"}}}});
    api.Seed("/v1/vpcs/v1/address_prefixes",
             {{"id", "p2"}, {"cidr", "10.1.0.0/16"}, {"zone", {{"name", "us-south-2"}}}});
    AddSubnet("s1", "web", "10.0.0.0/24", "us-south-1");
    AddSubnet("s2", "far", "10.1.0.0/24", "us-south-2");
    images->AddKey({{"id", "k1"}, {"name", "key1"}});
    platform.AddSearchItem({{"crn", kService}, {"name", "kms"}, {"doc", {{"extensions", Json::object()}}}});
  }

  Json AddSubnet(const std::string& id, const std::string& name, const std::string& block, const std::string& zone) {
    return api.Seed("/v1/subnets", {{"id", id},
                                    {"name", name},
                                    {"ipv4_cidr_block", block},
                                    {"vpc", {{"id", "v1"}, {"name", "net"}}},
                                    {"zone", {{"name", zone}}}});
  }

  // The body of an instance create in `zone` with its primary interface in `subnet`;
  // `extra` merged in.
  static Json InstanceBody(const std::string& name, const std::string& subnet, const std::string& zone = "us-south-1",
                           const Json& extra = Json::object()) {
    Json body = {{"name", name},
                 {"profile", {{"name", "bx2-2x8"}}},
                 {"zone", {{"name", zone}}},
                 {"image", {{"id", "img-debian-12"}}},
                 {"keys", {{{"id", "k1"}}}},
                 {"primary_network_interface", {{"name", "eth0"}, {"subnet", {{"id", subnet}}}}}};
    body.merge_patch(extra);
    return body;
  }

  using Got = FakeReply;
  Got Call(const std::string& method, const std::string& path, const Json& body = nullptr) {
    return CallFake(server, method, path, body);
  }
  // The addresses of a subnet's reserved IPs, each followed by its target's ID when it
  // has one ("10.0.0.4>i1-nic0"), joined by blanks.
  std::string Reserved(const std::string& subnet) {
    std::string out;
    for (const Json& ip : Call("GET", "/v1/subnets/" + subnet + "/reserved_ips").body.value("reserved_ips", Json()))
      out +=
          (out.empty() ? "" : " ") + At(ip, "address") + (At(ip, "target.id").empty() ? "" : ">" + At(ip, "target.id"));
    return out;
  }

  FakeServer server;
  RegionalApi api{server};
  PlatformServices platform{server, &api};
  VpcApi vpcs{server, api};
  NetworkApi net{server, api};
  FloatingIPApi fips{server, api};
  DedicatedHostApi hosts{server, api};
  BareMetalServersApi metal{server, api};
  LoadBalancersApi lbs{server, api};
  InstanceApi instances{server, api};
  EndpointGatewaysApi gateways{server, api, &platform};
  FlowLogsApi flow_logs{server, api};
  InstanceGroupsApi groups{server, api, instances, lbs};
  VpnApi vpn{server, api};
  std::optional<ImageApi> images;
  std::optional<StorageApi> storage;

 private:
  bool started_ = false;
};

}  // namespace qv::fake::world
