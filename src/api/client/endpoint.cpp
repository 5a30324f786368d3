#include "api/client/endpoint.hpp"

#include <algorithm>
#include <cctype>

#include "platform/platform.hpp"
#include "plugin/generation/generation.hpp"
#include "plugin/i18n/i18n.hpp"
#include "sdk/context/plugin_context.hpp"
#include "support/ascii.hpp"
#include "support/encoding.hpp"

namespace qv::api {

bool IsValidRegionName(std::string_view region) {
  if (region.empty()) return false;
  for (char c : region)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
  return true;
}

namespace {

// Whether the endpoint begins with a scheme other than http or https. A text without
// one gets "https://" in front later, which would make "file:" or "gopher:" a host
// name; "host:port" is no scheme.
bool HasOtherScheme(std::string_view url) {
  size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  std::string_view scheme = url.substr(0, colon);
  if (!std::isalpha(static_cast<unsigned char>(scheme[0]))) return false;
  for (char c : scheme)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return false;
  std::string_view rest = url.substr(colon + 1);
  std::string_view port = rest.substr(0, rest.find('/'));
  if (!port.empty() && port.find_first_not_of("0123456789") == std::string_view::npos) return false;
  std::string lower = AsciiLower(std::string(scheme));
  return lower != "http" && lower != "https";
}

// Whether an http:// or https:// endpoint (or one without a scheme, which gets https://)
// names no host: "https://", "https:", "http://:8080", "https:///v1".
bool NamesNoHost(std::string_view url) {
  std::string lower = AsciiLower(std::string(url.substr(0, std::min<size_t>(url.size(), 8))));
  for (std::string_view scheme : {"https:", "http:"})
    if (lower.starts_with(scheme)) {
      url.remove_prefix(scheme.size());
      if (!url.starts_with("//")) return true;
      url.remove_prefix(2);
      break;
    }
  std::string_view host = url.substr(0, url.find_first_of("/?#"));
  return host.empty() || host.front() == ':';
}

}  // namespace

Result<std::string> GetRegionEndpoint(sdk::context::PluginContext& context, std::string_view region, int generation) {
  std::string ng = platform::GetEnv("CORVANECLOUD_QV_NG_API_ENDPOINT");
  const bool use_ng = !ng.empty() && generation == 2;
  std::string override_url = use_ng ? ng : platform::GetEnv("CORVANECLOUD_QV_API_ENDPOINT");
  // A refused override names its variable, so that the user knows what to mend.
  plugin::Fields refused = {{"Endpoint", encoding::RedactURL(override_url)},
                            {"Variable", use_ng ? "CORVANECLOUD_QV_NG_API_ENDPOINT" : "CORVANECLOUD_QV_API_ENDPOINT"}};
  if (HasOtherScheme(override_url))
    return Fail(
        plugin::TranslateText("The API endpoint '{{.Endpoint}}' of {{.Variable}} is not an http:// or https:// URL.",
                              refused));
  if (!override_url.empty() && NamesNoHost(override_url))
    return Fail(plugin::TranslateText("The API endpoint '{{.Endpoint}}' of {{.Variable}} names no host.", refused));
  if (!override_url.empty()) return override_url;

  // The region becomes part of a host name; anything but a region name could point
  // the token elsewhere.
  if (!IsValidRegionName(region))
    return Fail(plugin::TranslateText("'{{.Region}}' is not a valid region name.", {{"Region", std::string(region)}}));

  std::string first;
  std::string_view domain;
  if (context.CloudName() == "staging") {
    domain = kStagingAPIDomain;
    first = (region == "na-south" || generation != 2) ? std::string(kNaSouthStagingLabel) : std::string(region);
  } else {
    domain = kProductionAPIDomain;
    first = region;
  }
  std::string host = first;
  if (context.IsPrivateEndpointEnabled()) host += ".private";
  host += '.';
  host += domain;
  return "https://" + host;
}

Result<std::string> GetTarvoEndpoint(sdk::context::PluginContext& context) {
  return GetRegionEndpoint(context, context.CurrentRegion().Name, plugin::CurrentGeneration);
}

std::string APIBaseURL(std::string endpoint) {
  if (endpoint.ends_with('/')) endpoint.pop_back();
  if (!endpoint.ends_with("/v1")) endpoint += "/v1";
  return endpoint;
}

Result<std::string> GetTarvoAPIBaseUrl(sdk::context::PluginContext& context) {
  auto endpoint = GetTarvoEndpoint(context);
  if (!endpoint) return endpoint;
  return APIBaseURL(std::move(*endpoint));
}

Result<std::string> GetRegionalTarvoAPIBaseUrl(sdk::context::PluginContext& context, std::string_view region,
                                               int generation) {
  auto endpoint = GetRegionEndpoint(context, region, generation);
  if (!endpoint) return endpoint;
  return APIBaseURL(std::move(*endpoint));
}

}  // namespace qv::api
