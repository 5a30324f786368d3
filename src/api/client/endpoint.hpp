// Where the regional API of a region lives: its endpoint, with the environment
// overrides, the staging cloud and private endpoints, and its base URL ("/v1").
#pragma once

#include <string>
#include <string_view>

#include "support/error.hpp"

namespace qv::sdk::context {
class PluginContext;
}

namespace qv::api {

// Regional hosts are "<region>.<domain>"; staging hosts "<region>.<staging domain>", and
// na-south (or any region in generation 1) on staging uses "<label>.<staging domain>".
inline constexpr std::string_view kProductionAPIDomain = "iaas.corvanecloud.com";
inline constexpr std::string_view kStagingAPIDomain = "iaas.test.corvanecloud.com";
inline constexpr std::string_view kNaSouthStagingLabel = "na-south-stage";

// True for a region name that may become part of a host name: lower-case letters,
// digits and hyphens, not empty.
bool IsValidRegionName(std::string_view region);

// The regional endpoint: the override of CORVANECLOUD_QV_NG_API_ENDPOINT (generation 2)
// or CORVANECLOUD_QV_API_ENDPOINT as it is, else "https://" and the region's host on
// the context's cloud, with "private." after the first label when private endpoints
// are on. A region name of another form is refused, and so is an override with a
// scheme other than http or https.
Result<std::string> GetRegionEndpoint(sdk::context::PluginContext& context, std::string_view region, int generation);
// The endpoint of the targeted region and the current generation.
Result<std::string> GetTarvoEndpoint(sdk::context::PluginContext& context);

// The endpoint with "/v1": one trailing "/" dropped, "/v1" added unless it is there.
Result<std::string> GetTarvoAPIBaseUrl(sdk::context::PluginContext& context);
Result<std::string> GetRegionalTarvoAPIBaseUrl(sdk::context::PluginContext& context, std::string_view region,
                                               int generation);
// The rule behind both.
std::string APIBaseURL(std::string endpoint);

}  // namespace qv::api
