// An image named by ID in a request body (the image of a new instance or template).
#pragma once

#include "api/records/shared.hpp"

namespace qv::models {

using ImageIdentity = api::Identity;

}  // namespace qv::models
