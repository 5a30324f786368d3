// An instant whose JSON form is whole seconds since the Unix epoch, as the token
// records carry it.
#pragma once

#include <cstdint>

#include "support/datetime.hpp"
#include "support/json.hpp"

namespace qv::sdk::rest {

// Unix seconds of 0001-01-01T00:00:00Z, the time that stands for "not set".
inline constexpr int64_t kUnsetUnixSeconds = -62135596800;

// The unset date-time (year 1, January 1, UTC).
inline DateTime UnsetDateTime() { return DateTime{kUnsetUnixSeconds, 0, 0, true}; }
inline bool IsUnset(const DateTime& t) { return t.unix_seconds == kUnsetUnixSeconds && t.nanos == 0; }

class UnixTime {
 public:
  UnixTime() = default;  // unset
  explicit UnixTime(DateTime t) : t_(t) {}

  const DateTime& Time() const { return t_; }

  // Whole seconds since the epoch (rounded down), whatever the zone of the value.
  void WriteJSON(json::Writer& w) const { w.Int(t_.unix_seconds); }
  // A JSON integer n: n seconds after the epoch, in the local zone; null: the epoch
  // itself. Fractions, exponents, texts and values outside 64 bits fail.
  static Result<UnixTime> FromJSON(const json::Value& v);

  friend bool operator==(const UnixTime&, const UnixTime&) = default;

 private:
  DateTime t_ = UnsetDateTime();
};

}  // namespace qv::sdk::rest
