#include "client/geography/geography.hpp"

#include "api/client/operation.hpp"

namespace qv::client::geography {

using api::In;

Client::Client(sdk::context::PluginContext& context, std::shared_ptr<sdk::http::Transport> http, std::string base_url)
    : context_(&context), client_(context, std::move(http), std::move(base_url)) {}

Result<GetRegionOK> Client::GetRegion(GetRegionParams* params) {
  static const api::Param in[] = {{"generation", &GetRegionParams::Generation, In::kGeneration},
                                  {"name", &GetRegionParams::Name, In::kPath},
                                  {"version", &GetRegionParams::Version, In::kVersion}};
  static const api::Status out[] = {api::Success(200, &GetRegionOK::Payload), api::Listed(404)};
  static const api::Operation op{"GetRegion", "GET", "/regions/{name}", in, out};
  return api::CallOne<GetRegionOK>(client_, op, params);
}

Result<GetZoneOK> Client::GetZone(GetZoneParams* params) {
  static const api::Param in[] = {{"generation", &GetZoneParams::Generation, In::kGeneration},
                                  {"region_name", &GetZoneParams::RegionName, In::kPath},
                                  {"version", &GetZoneParams::Version, In::kVersion},
                                  {"zone_name", &GetZoneParams::ZoneName, In::kPath}};
  static const api::Status out[] = {api::Success(200, &GetZoneOK::Payload), api::Listed(404)};
  static const api::Operation op{"GetZone", "GET", "/regions/{region_name}/zones/{zone_name}", in, out};
  return api::CallOne<GetZoneOK>(client_, op, params);
}

Result<ListRegionZonesOK> Client::ListRegionZones(ListRegionZonesParams* params) {
  static const api::Param in[] = {{"generation", &ListRegionZonesParams::Generation, In::kGeneration},
                                  {"region_name", &ListRegionZonesParams::RegionName, In::kPath},
                                  {"version", &ListRegionZonesParams::Version, In::kVersion}};
  static const api::Status out[] = {api::Success(200, &ListRegionZonesOK::Payload), api::Listed(404)};
  static const api::Operation op{"ListRegionZones", "GET", "/regions/{region_name}/zones", in, out};
  return api::CallOne<ListRegionZonesOK>(client_, op, params);
}

Result<ListRegionsOK> Client::ListRegions(ListRegionsParams* params) {
  static const api::Param in[] = {{"generation", &ListRegionsParams::Generation, In::kGeneration},
                                  {"version", &ListRegionsParams::Version, In::kVersion}};
  static const api::KeptHeader headers[] = {{"X-Gen1-Allowlist", &ListRegionsOK::XGen1Allowlist}};
  static const api::Status out[] = {api::Success(200, &ListRegionsOK::Payload, headers)};
  static const api::Operation op{"ListRegions", "GET", "/regions", in, out};
  return api::CallOne<ListRegionsOK>(client_, op, params);
}

}  // namespace qv::client::geography
