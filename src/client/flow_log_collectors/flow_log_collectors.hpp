// Flow log collectors of the regional API. Written as the VPC family client is
// (client/vpc/vpc.hpp).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "api/client/api_client.hpp"
#include "api/client/operation.hpp"
#include "models/flow_log_collector.hpp"

namespace qv::client::flow_log_collectors {

// ---- Params ----

// A collector by its ID: DeleteFlowLogCollector, GetFlowLogCollector.
struct FlowLogCollectorParams : api::Params {
  std::string ID;
};

struct CreateFlowLogCollectorParams : api::Params {
  std::optional<models::FlowLogCollectorPrototype> Body;
};
struct ListFlowLogCollectorsParams : api::Params {
  std::optional<int32_t> Limit;
  std::optional<std::string> ResourceGroupID;
  std::optional<std::string> Start;
  std::optional<std::string> TargetID;
  std::optional<std::string> TargetResourceType;
};
struct UpdateFlowLogCollectorParams : api::Params {
  std::optional<models::FlowLogCollectorPatch> Body;
  std::string ID;
};

// ---- Results ----

struct CreateFlowLogCollectorCreated {
  std::optional<models::FlowLogCollector> Payload;
};
struct GetFlowLogCollectorOK {
  std::optional<models::FlowLogCollector> Payload;
};
struct ListFlowLogCollectorsOK {
  std::optional<models::FlowLogCollectorCollection> Payload;
};
struct UpdateFlowLogCollectorOK {
  std::optional<models::FlowLogCollector> Payload;
};

// ---- Operations ----

class Client {
 public:
  // NewClient: no HTTP client means one per request from the context's settings.
  Client(sdk::context::PluginContext& context, std::shared_ptr<sdk::http::Transport> http, std::string base_url);

  Result<CreateFlowLogCollectorCreated> CreateFlowLogCollector(CreateFlowLogCollectorParams& params);
  Result<api::AcceptedOrNoContent> DeleteFlowLogCollector(FlowLogCollectorParams& params);
  Result<GetFlowLogCollectorOK> GetFlowLogCollector(FlowLogCollectorParams& params);
  Result<ListFlowLogCollectorsOK> ListFlowLogCollectors(ListFlowLogCollectorsParams& params);
  Result<UpdateFlowLogCollectorOK> UpdateFlowLogCollector(UpdateFlowLogCollectorParams& params);

 private:
  api::APIClient client_;
};

}  // namespace qv::client::flow_log_collectors
