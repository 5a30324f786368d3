// The endpoint gateway and flow log collector records by the record conventions: a
// reply decoded and written back for each holding, and the bodies a caller fills.
#include <gtest/gtest.h>

#include "api/client/paging.hpp"
#include "models/endpoint_gateway.hpp"
#include "models/flow_log_collector.hpp"
#include "unit/shared/record_trips.hpp"

namespace qv::models {
namespace {

using testing::RoundTrip;
using testing::RunTrips;
using testing::TripCase;

TEST(EndpointGatewayRecords, RoundTrip) {
  const TripCase cases[] = {
      {"empty gateway: required keys null, states empty, service_endpoint left out", RoundTrip<EndpointGateway>, "{}",
       R"({"created_at":null,"crn":null,"health_state":"","href":null,"id":null,"ips":null,"lifecycle_state":"",)"
       R"("name":null,"resource_group":null,"resource_type":null,"security_groups":null,"service_endpoints":null,)"
       R"("target":null,"vpc":null})"},
      {"full gateway in another key order, empty lists kept", RoundTrip<EndpointGateway>,
       R"({"vpc":{"id":"v"},"target":{"resource_type":"provider_cloud_service","crn":"crn:s"},
           "service_endpoints":[],"service_endpoint":"s.fake","security_groups":[],
           "resource_type":"endpoint_gateway","resource_group":{"id":"g"},"name":"gw","lifecycle_state":"stable",
           "ips":[],"id":"e","href":"https://h/e","health_state":"ok","crn":"crn:e",
           "created_at":"2021-01-19T12:00:00Z"})",
       R"({"created_at":"2021-01-19T12:00:00.000Z","crn":"crn:e","health_state":"ok","href":"https://h/e","id":"e",)"
       R"("ips":[],"lifecycle_state":"stable","name":"gw","resource_group":{"href":null,"id":"g"},)"
       R"("resource_type":"endpoint_gateway","security_groups":[],"service_endpoint":"s.fake",)"
       R"("service_endpoints":[],"target":{"crn":"crn:s","name":null,"resource_type":"provider_cloud_service"},)"
       R"("vpc":{"crn":null,"deleted":{"more_info":null},"href":null,"id":"v","name":null}})"},
      {"null states and an empty service endpoint", RoundTrip<EndpointGateway>,
       R"({"health_state":null,"lifecycle_state":null,"service_endpoint":"","ips":[null,{"id":"r"}]})",
       R"({"created_at":null,"crn":null,"health_state":"","href":null,"id":null,)"
       R"("ips":[null,{"address":null,"auto_delete":null,"created_at":null,"href":null,"id":"r","name":null,)"
       R"("owner":null,"resource_type":null}],"lifecycle_state":"","name":null,)"
       R"("resource_group":null,"resource_type":null,"security_groups":null,"service_endpoints":null,)"
       R"("target":null,"vpc":null})"},
      {"a last page: no next", RoundTrip<EndpointGatewayCollection>,
       R"({"limit":10,"first":{"href":"https://h/v1/endpoint_gateways?limit=10"},"endpoint_gateways":[]})",
       R"({"endpoint_gateways":[],"first":{"href":"https://h/v1/endpoint_gateways?limit=10"},"limit":10,)"
       R"("total_count":0})"},
      {"empty page", RoundTrip<EndpointGatewayCollection>, "{}",
       R"({"endpoint_gateways":null,"first":null,"limit":0,"total_count":0})"},
      {"page of reserved IPs with next", RoundTrip<ReservedIPCollectionEndpointGatewayContext>,
       R"({"ips":[],"next":{"href":"https://h/n?start=x"},"total_count":3,"first":{},"limit":1})",
       R"({"first":{"href":null},"ips":[],"limit":1,"next":{"href":"https://h/n?start=x"},"total_count":3})"},
      {"empty page of reserved IPs", RoundTrip<ReservedIPCollectionEndpointGatewayContext>, "{}",
       R"({"first":null,"ips":null,"limit":0,"total_count":0})"},
      {"service reference", RoundTrip<CorvaneCloudServiceReference>, R"({"NAME":"n"})",
       R"({"crn":null,"name":"n","resource_type":null})"},
      {"a user's reserved IP with an unknown key", RoundTrip<EndpointGatewayReservedIP>,
       R"({"subnet":{"id":"s"},"auto_delete":false,"colour":"red","name":""})",
       R"({"auto_delete":false,"subnet":{"id":"s"}})"},
      {"a user's reserved IP with auto_delete as text", RoundTrip<EndpointGatewayReservedIP>,
       R"({"auto_delete":"true"})", "error: json: cannot decode string into a value of type bool at \"auto_delete\""},
      {"an existing reserved IP by id", RoundTrip<EndpointGatewayReservedIPArray>, R"([{"id":"r"},null])",
       R"([{"id":"r"},null])"},
      {"a target template without keys", RoundTrip<EndpointGatewayTargetTemplate>, R"({"crn":"","name":""})",
       R"({"resource_type":null})"},
      {"an empty patch", RoundTrip<EndpointGatewayPatch>, R"({"name":""})", "{}"},
  };
  RunTrips(cases);

  EndpointGatewayCollection last;
  ASSERT_TRUE(api::DecodeJSON(R"({"first":{"href":"https://h/v1/endpoint_gateways"}})", last));
  EXPECT_EQ(api::GetNext(last.Next), "");
}

TEST(EndpointGatewayRecords, Bodies) {
  EndpointGatewayPrototype cloud;
  cloud.Target.emplace().Crn = "crn:s";
  cloud.Target->ResourceType = "provider_cloud_service";
  cloud.Vpc.emplace().ID = "v";
  EndpointGatewayPrototype infra = cloud;
  infra.Target =
      EndpointGatewayTargetTemplate{.Crn = "", .Name = "dns", .ResourceType = "provider_infrastructure_service"};
  EndpointGatewayPrototype bare;
  EXPECT_EQ(api::ToJSON(cloud),
            R"({"target":{"crn":"crn:s","resource_type":"provider_cloud_service"},"vpc":{"id":"v"}})");
  EXPECT_EQ(api::ToJSON(infra),
            R"({"target":{"name":"dns","resource_type":"provider_infrastructure_service"},"vpc":{"id":"v"}})");
  EXPECT_EQ(api::ToJSON(bare), R"({"target":null,"vpc":null})");
  EndpointGatewayReservedIP made;
  made.AutoDelete = false;
  made.Subnet.emplace().ID = "s";
  EXPECT_EQ(api::ToJSON(made), R"({"auto_delete":false,"subnet":{"id":"s"}})");
}

TEST(FlowLogCollectorRecords, RoundTrip) {
  const TripCase cases[] = {
      {"empty collector: active and lifecycle state null, auto_delete left out", RoundTrip<FlowLogCollector>, "{}",
       R"({"active":null,"created_at":null,"crn":null,"href":null,"id":null,"lifecycle_state":null,"name":null,)"
       R"("resource_group":null,"storage_bucket":null,"target":null,"vpc":null})"},
      {"auto_delete false is left out, active false kept", RoundTrip<FlowLogCollector>,
       R"({"auto_delete":false,"active":false,"lifecycle_state":"suspended"})",
       R"({"active":false,"created_at":null,"crn":null,"href":null,"id":null,"lifecycle_state":"suspended",)"
       R"("name":null,"resource_group":null,"storage_bucket":null,"target":null,"vpc":null})"},
      {"auto_delete true and a full target", RoundTrip<FlowLogCollector>,
       R"({"auto_delete":true,"storage_bucket":{"name":"b","endpoint":""},
           "target":{"resource_type":"vpc","name":"n","id":"i","href":"https://h/i","crn":"crn:i"}})",
       R"({"active":null,"auto_delete":true,"created_at":null,"crn":null,"href":null,"id":null,)"
       R"("lifecycle_state":null,"name":null,"resource_group":null,"storage_bucket":{"name":"b"},)"
       R"("target":{"crn":"crn:i","href":"https://h/i","id":"i","name":"n","resource_type":"vpc"},"vpc":null})"},
      {"bucket with an endpoint", RoundTrip<StovanBucket>, R"({"endpoint":"https://s3.fake"})",
       R"({"endpoint":"https://s3.fake","name":null})"},
      {"empty target", RoundTrip<FlowLogCollectorTarget>, R"({"id":""})", "{}"},
      {"page with next", RoundTrip<FlowLogCollectorCollection>,
       R"({"flow_log_collectors":[null],"first":{"href":"https://f"},"next":{"href":"https://f?start=s"},
           "limit":1,"total_count":2})",
       R"({"first":{"href":"https://f"},"flow_log_collectors":[null],"limit":1,"next":{"href":"https://f?start=s"},)"
       R"("total_count":2})"},
      {"create body read back: the bucket kept as read", RoundTrip<FlowLogCollectorPrototype>,
       R"({"storage_bucket":{"name":"b","extra":[1,2]},"target":{"id":"i"},"active":false})",
       R"({"active":false,"storage_bucket":{"extra":[1,2],"name":"b"},"target":{"id":"i"}})"},
      {"update body", RoundTrip<FlowLogCollectorPatch>, R"({"active":true,"name":""})", R"({"active":true})"},
  };
  RunTrips(cases);
}

TEST(FlowLogCollectorRecords, Bodies) {
  FlowLogCollectorPrototype minimal;
  minimal.StorageBucket = json::Value::parse(api::ToJSON(StovanBucket{.Endpoint = "", .Name = "b"}));
  minimal.Target.emplace().ID = "i";
  FlowLogCollectorPrototype inactive = minimal;
  inactive.Active = false;
  FlowLogCollectorPrototype no_bucket;
  FlowLogCollectorPatch only_inactive;
  only_inactive.Active = false;
  EXPECT_EQ(api::ToJSON(minimal), R"({"storage_bucket":{"name":"b"},"target":{"id":"i"}})");
  EXPECT_EQ(api::ToJSON(inactive), R"({"active":false,"storage_bucket":{"name":"b"},"target":{"id":"i"}})");
  EXPECT_EQ(api::ToJSON(no_bucket), R"({"storage_bucket":null,"target":null})");
  EXPECT_EQ(api::ToJSON(only_inactive), R"({"active":false})");
  EXPECT_EQ(api::ToJSON(FlowLogCollectorPatch{}), "{}");
}

}  // namespace
}  // namespace qv::models
