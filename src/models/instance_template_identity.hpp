// An instance template named by ID in a request body (the source template of a new
// instance or template, the template of an instance group).
#pragma once

#include "api/records/shared.hpp"

namespace qv::models {

using InstanceTemplateIdentityByID = api::Identity;

}  // namespace qv::models
