// Regions and zones of the regional API. Written as the VPC family client is
// (client/vpc/vpc.hpp).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "api/client/api_client.hpp"
#include "api/client/operation.hpp"
#include "models/geography.hpp"

namespace qv::client::geography {

struct GetRegionParams : api::Params {
  std::string Name;
};
struct GetZoneParams : api::Params {
  std::string RegionName;
  std::string ZoneName;
};
struct ListRegionZonesParams : api::Params {
  std::string RegionName;
};
struct ListRegionsParams : api::Params {};

struct GetRegionOK {
  std::optional<models::Region> Payload;
};
struct GetZoneOK {
  std::optional<models::Zone> Payload;
};
struct ListRegionZonesOK {
  std::optional<models::ZoneCollection> Payload;
};
struct ListRegionsOK {
  std::string XGen1Allowlist;  // "false" in any letter case: no generation-1 access
  std::optional<models::RegionCollection> Payload;
};

class Client {
 public:
  // NewClient: no HTTP client means one per request from the context's settings.
  Client(sdk::context::PluginContext& context, std::shared_ptr<sdk::http::Transport> http, std::string base_url);

  Result<GetRegionOK> GetRegion(GetRegionParams& params);
  Result<GetZoneOK> GetZone(GetZoneParams& params);
  Result<ListRegionZonesOK> ListRegionZones(ListRegionZonesParams& params);
  Result<ListRegionsOK> ListRegions(ListRegionsParams& params);

 private:
  api::APIClient client_;
};

}  // namespace qv::client::geography
