// RFC 3339 date-times with nanosecond precision and the offset they were given in.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "support/error.hpp"

namespace qv {

struct DateTime {
  int64_t unix_seconds = 0;  // seconds since 1970-01-01T00:00:00Z
  int32_t nanos = 0;         // 0..999999999
  int32_t offset_seconds = 0;  // the zone offset the time is shown in (east positive)
  bool utc = true;             // written as "Z" (a zero offset given as "+00:00" sets false)

  friend bool operator==(const DateTime&, const DateTime&) = default;
};

enum class Fraction {
  kNone,         // "2006-01-02T15:04:05Z07:00"
  kMillis,       // always three digits, ".000"
  kNanoTrimmed,  // up to nine digits, trailing zeros dropped, none when zero
  kNano,         // always nine digits
};

// Parses "YYYY-MM-DDTHH:MM:SS[.fraction](Z|±HH:MM)"; 't' and 'z' are accepted too.
Result<DateTime> ParseRFC3339(std::string_view text);

std::string FormatRFC3339(const DateTime& t, Fraction fraction = Fraction::kNone);
// The same text written into `out`, without a string of its own; returns its length.
inline constexpr size_t kRFC3339Room = 96;
size_t FormatRFC3339To(char (&out)[kRFC3339Room], const DateTime& t, Fraction fraction = Fraction::kNone);

// The same instant in the local time zone (TZ rules of the process).
DateTime ToLocal(const DateTime& t);
// The same instant in UTC.
DateTime ToUTC(const DateTime& t);

// The current time in UTC.
DateTime Now();

}  // namespace qv
