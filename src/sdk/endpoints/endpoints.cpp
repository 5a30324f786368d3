/*
 * Maps a service name to its URL templates and fills them in. Lookup scans a fixed table, and
 * Endpoint picks the public or private template and substitutes the cloud domain and region.
 * Endpoint fails when the template or a needed part is missing.
 */
#include "sdk/endpoints/endpoints.hpp"

#include <array>
#include <utility>

namespace qv::sdk::endpoints {

namespace {

struct Row {
  std::string_view service;
  config::Endpoints urls;
};

// Search and tagging share one host and differ in the first label; the private form of
// the others puts the private label and the region in front of the public host.
const std::array<Row, 8>& Table() {
  // A function-local static, so the table is built on first call and pointers returned by Lookup
  // stay valid for the rest of the program.
  static const std::array<Row, 8> rows{{
      {"global-search", {"https://search.hub.<cloud_domain>", "https://search.private.<region>.hub.<cloud_domain>"}},
      {"global-tagging", {"https://tags.hub.<cloud_domain>", "https://tags.private.<region>.hub.<cloud_domain>"}},
      {"account-management", {"https://accounts.<cloud_domain>", "https://private.<region>.accounts.<cloud_domain>"}},
      {"user-management",
       {"https://user-management.<cloud_domain>", "https://private.<region>.user-management.<cloud_domain>"}},
      {"billing", {"https://billing.<cloud_domain>", "https://private.<region>.billing.<cloud_domain>"}},
      {"enterprise", {"https://enterprise.<cloud_domain>", "https://private.<region>.enterprise.<cloud_domain>"}},
      {"resource-controller",
       {"https://resource-controller.<cloud_domain>", "https://private.<region>.resource-controller.<cloud_domain>"}},
      {"global-catalog", {"https://catalog.<cloud_domain>", "https://private.<region>.catalog.<cloud_domain>"}},
  }};
  return rows;
}

void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
  // The search resumes after the inserted text, so a replacement that itself contains `from` is
  // not replaced again and the loop ends.
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
}

}  // namespace

const config::Endpoints* Lookup(std::string_view service) {
  for (const Row& row : Table())
    if (row.service == service) return &row.urls;
  return nullptr;
}

Result<std::string> Endpoint(std::string_view service, std::string_view cloud_domain, std::string_view region,
                             bool private_endpoint) {
  const config::Endpoints* urls = Lookup(service);
  std::string url;
  if (urls) url = private_endpoint ? urls->PrivateEndpoint : urls->PublicEndpoint;
  // An unknown service and a known one whose chosen template is empty both fail with this message.
  if (url.empty()) return Fail("the endpoint of service '" + std::string(service) + "' was unknown");
  if (cloud_domain.empty()) return Fail("the cloud domain is empty");
  ReplaceAll(url, "<cloud_domain>", cloud_domain);
  if (!region.empty()) {
    ReplaceAll(url, "<region>", region);
    return url;
  }
  // Without a region, public templates succeed, but private ones still hold "<region>" and fail
  // here.
  if (url.find("<region>") != std::string::npos)
    return Fail("region is required to get the endpoint of service '" + std::string(service) + "'");
  return url;
}

}  // namespace qv::sdk::endpoints
