/*
 * Read-only lookups of regions and zones: every operation is a GET with path bindings at most and
 * no body. Each Client method passes its params and a constant description to api::Call on
 * client_.
 */
#include "client/geography/geography.hpp"

namespace qv::client::geography {

namespace {

using api::Listed;
using api::MakeOp;
using api::Ok;
using api::Path;

constexpr auto kGetRegion =
    MakeOp<GetRegionParams, GetRegionOK>("GetRegion", "GET", "/regions/{name}", {Path<&GetRegionParams::Name>("name")},
                                         {Ok<&GetRegionOK::Payload>(200), Listed(404)});
// A zone is addressed through its region, so both RegionName and ZoneName must be set to fill the
// two placeholders.
constexpr auto kGetZone = MakeOp<GetZoneParams, GetZoneOK>(
    "GetZone", "GET", "/regions/{region_name}/zones/{zone_name}",
    {Path<&GetZoneParams::RegionName>("region_name"), Path<&GetZoneParams::ZoneName>("zone_name")},
    {Ok<&GetZoneOK::Payload>(200), Listed(404)});
constexpr auto kListRegionZones = MakeOp<ListRegionZonesParams, ListRegionZonesOK>(
    "ListRegionZones", "GET", "/regions/{region_name}/zones", {Path<&ListRegionZonesParams::RegionName>("region_name")},
    {Ok<&ListRegionZonesOK::Payload>(200), Listed(404)});
// ListRegionsParams has no fields, so no bindings list is given and the one braced list holds the
// replies; Keep copies the X-Gen1-Allowlist reply header into XGen1Allowlist next to the payload.
constexpr auto kListRegions = MakeOp<ListRegionsParams, ListRegionsOK>(
    "ListRegions", "GET", "/regions",
    {Ok<&ListRegionsOK::Payload>(200), api::Keep<&ListRegionsOK::XGen1Allowlist>("X-Gen1-Allowlist")});

}  // namespace

Client::Client(sdk::context::PluginContext& context, std::shared_ptr<sdk::http::Transport> http, std::string base_url)
    : client_(context, std::move(http), std::move(base_url)) {}

Result<GetRegionOK> Client::GetRegion(GetRegionParams& p) { return api::Call(client_, kGetRegion, p); }
Result<GetZoneOK> Client::GetZone(GetZoneParams& p) { return api::Call(client_, kGetZone, p); }
Result<ListRegionZonesOK> Client::ListRegionZones(ListRegionZonesParams& p) {
  return api::Call(client_, kListRegionZones, p);
}
Result<ListRegionsOK> Client::ListRegions(ListRegionsParams& p) { return api::Call(client_, kListRegions, p); }

}  // namespace qv::client::geography
