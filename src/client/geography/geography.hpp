// Regions and zones of the regional API.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "api/client/api_client.hpp"
#include "models/geography.hpp"

namespace qv::client::geography {

struct GetRegionParams {
  int64_t Generation = 0;
  std::string Name{};
  std::string Version{};
};

struct GetZoneParams {
  int64_t Generation = 0;
  std::string RegionName{};
  std::string Version{};
  std::string ZoneName{};
};

struct ListRegionZonesParams {
  int64_t Generation = 0;
  std::string RegionName{};
  std::string Version{};
};

struct ListRegionsParams {
  int64_t Generation = 0;
  std::string Version{};
};

struct GetRegionOK {
  std::optional<models::Region> Payload{};
};

struct GetZoneOK {
  std::optional<models::Zone> Payload{};
};

struct ListRegionZonesOK {
  std::optional<models::ZoneCollection> Payload{};
};

struct ListRegionsOK {
  std::string XGen1Allowlist;  // "false" in any letter case: no generation-1 access
  std::optional<models::RegionCollection> Payload{};
};

class Client {
 public:
  // NewClient: no HTTP client means one per request from the context's settings.
  Client(sdk::context::PluginContext& context, std::shared_ptr<sdk::http::Transport> http, std::string base_url);

  Result<GetRegionOK> GetRegion(GetRegionParams* params);
  Result<GetZoneOK> GetZone(GetZoneParams* params);
  Result<ListRegionZonesOK> ListRegionZones(ListRegionZonesParams* params);
  Result<ListRegionsOK> ListRegions(ListRegionsParams* params);

 private:
  sdk::context::PluginContext* context_;
  api::APIClient client_;
};

}  // namespace qv::client::geography
