// The base URLs of the provider's global platform services, by service name.
#pragma once

#include <string>
#include <string_view>

#include "sdk/config/models.hpp"
#include "support/error.hpp"

namespace qv::sdk::endpoints {

// A service name such as "global-search".
using Service = std::string;

// The public and private URL templates of a service; nullptr when it is unknown.
// Public templates hold "<cloud_domain>", private ones "<cloud_domain>" and "<region>".
const config::Endpoints* Lookup(std::string_view service);

// The service's URL for the cloud domain and region, private or public.
Result<std::string> Endpoint(std::string_view service, std::string_view cloud_domain, std::string_view region,
                             bool private_endpoint);

}  // namespace qv::sdk::endpoints
