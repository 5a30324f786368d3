/*
 * Turns the JSON seconds of a UnixTime into a local-zone instant, and fails with a message that
 * names the kind of value it rejects.
 */
#include "sdk/rest/unix_time.hpp"

#include <limits>

namespace qv::sdk::rest {

Result<UnixTime> UnixTime::FromJSON(const json::Value& v) {
  int64_t seconds = 0;
  if (v.is_number_unsigned()) {
    // Values of 2^63 or more would turn negative as int64_t, so they fail.
    if (v.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
      return Fail("json: cannot unmarshal number " + v.dump() + " into whole seconds");
    seconds = static_cast<int64_t>(v.get<uint64_t>());
  } else if (v.is_number_integer()) {
    seconds = v.get<int64_t>();
  } else if (!v.is_null()) {
    std::string kind = v.is_number() ? "number " + v.dump() : v.is_string() ? "string" : v.type_name();
    return Fail("json: cannot unmarshal " + kind + " into whole seconds");
  }
  return UnixTime(ToLocal(DateTime{seconds, 0, 0, true}));
}

}  // namespace qv::sdk::rest
