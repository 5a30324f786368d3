/*
 * Gives every caller the same CoreServices, a static made on first call.
 */
#include "plugin/core/services.hpp"

namespace qv::plugin::core {

CoreServices& Services() {
  static CoreServices services;
  return services;
}

}  // namespace qv::plugin::core
