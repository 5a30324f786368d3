// An SSH key named by ID in a request body, and the list of them a new instance takes.
#pragma once

#include <optional>
#include <vector>

#include "api/records/shared.hpp"

namespace qv::models {

using KeyIdentityByID = api::Identity;
using KeyIdentityByIDForInstanceArray = std::vector<std::optional<KeyIdentityByID>>;

}  // namespace qv::models
