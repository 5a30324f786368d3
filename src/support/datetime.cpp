/*
 * Converts between RFC 3339 text and DateTime, which holds Unix seconds, nanoseconds and the
 * offset the time is shown in. Parsing reads the fields, checks their ranges, turns the date into
 * days since 1970 and subtracts the offset. Formatting adds the offset back, splits the total into
 * a day and a time of day, and writes the fields with the fraction chosen. ToLocal and ToUTC
 * change only the offset, never the instant, and Now reads the system clock.
 */
#include "support/datetime.hpp"

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace qv {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March so the leap day falls last, and January and February belong to
  // the year before. An era is 400 years, or 146097 days; the floor division keeps negative years
  // in the right era.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // doy is the day within the March-based year. The expression gives the days before each month,
  // counted from March: 0 for March, 306 for January, 337 for February.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// Inverse of DaysFromCivil: the day count is split into a 400-year era, the year within the era,
// the day of the March-based year and the month. January and February then move to the next civil
// year.
void CivilFromDays(int64_t z, int64_t* y, unsigned* m, unsigned* d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  *d = doy - (153 * mp + 2) / 5 + 1;
  *m = mp < 10 ? mp + 3 : mp - 9;
  *y = static_cast<int64_t>(yoe) + era * 400 + (*m <= 2);
}

bool IsLeap(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

unsigned DaysIn(int64_t y, unsigned m) {
  static const unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Division rounded toward minus infinity: FloorDiv(-1, 86400) is -1, where plain division gives 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

Result<DateTime> ParseRFC3339(std::string_view text) {
  auto bad = [&](const std::string& why) {
    return Fail("parsing time \"" + std::string(text) + "\" as \"2006-01-02T15:04:05Z07:00\": " + why);
  };
  size_t i = 0;
  auto num = [&](size_t n, int* out) {
    if (i + n > text.size()) return false;
    int v = 0;
    for (size_t k = 0; k < n; k++) {
      char c = text[i + k];
      if (c < '0' || c > '9') return false;
      v = v * 10 + (c - '0');
    }
    *out = v;
    i += n;
    return true;
  };
  auto lit = [&](char a, char b) {
    if (i >= text.size() || (text[i] != a && text[i] != b)) return false;
    i++;
    return true;
  };
  int year, month, day, hour, minute, second;
  // Each field has a fixed number of digits. On the first mismatch, the error quotes the text from
  // the point the parse reached.
  if (!num(4, &year) || !lit('-', '-') || !num(2, &month) || !lit('-', '-') || !num(2, &day) || !lit('T', 't') ||
      !num(2, &hour) || !lit(':', ':') || !num(2, &minute) || !lit(':', ':') || !num(2, &second))
    return bad("cannot parse \"" + std::string(text.substr(i)) + "\"");
  if (month < 1 || month > 12) return bad("month out of range");
  // The day is checked against its month in the year given, so 2023-02-29 is refused and
  // 2024-02-29 is accepted.
  if (day < 1 || static_cast<unsigned>(day) > DaysIn(year, static_cast<unsigned>(month))) return bad("day out of range");
  if (hour > 23) return bad("hour out of range");
  if (minute > 59) return bad("minute out of range");
  if (second > 59) return bad("second out of range");
  DateTime t;
  if (i < text.size() && text[i] == '.') {
    i++;
    size_t start = i;
    int64_t nanos = 0;
    // Digits after the ninth are read but dropped. A shorter fraction is scaled up below, so ".5"
    // gives 500000000 ns.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; i++)
      if (i - start < 9) nanos = nanos * 10 + (text[i] - '0');
    if (i == start) return bad("cannot parse \"" + std::string(text.substr(start - 1)) + "\"");
    for (size_t k = i - start; k < 9; k++) nanos *= 10;
    t.nanos = static_cast<int32_t>(nanos);
  }
  if (lit('Z', 'z')) {
    t.utc = true;
  } else if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    int sign = text[i++] == '-' ? -1 : 1;
    int oh, om;
    // Both offset parts and the colon between them are required, so "+0530" is refused.
    if (!num(2, &oh) || !lit(':', ':') || !num(2, &om)) return bad("cannot parse \"" + std::string(text.substr(i)) + "\"");
    if (oh > 23 || om > 59) return bad("time zone offset out of range");
    t.utc = false;
    t.offset_seconds = sign * (oh * 3600 + om * 60);
  } else {
    return bad("cannot parse \"" + std::string(text.substr(i)) + "\" as \"Z07:00\"");
  }
  if (i != text.size()) return bad("extra text: \"" + std::string(text.substr(i)) + "\"");
  int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  // The offset is subtracted to reach UTC: 10:00+05:30 is 04:30 UTC, which is 19800 seconds less.
  t.unix_seconds = days * 86400 + hour * 3600 + minute * 60 + second - t.offset_seconds;
  return t;
}

size_t FormatRFC3339To(char (&out)[kRFC3339Room], const DateTime& t, Fraction fraction) {
  int64_t local = t.unix_seconds + t.offset_seconds;
  // Floor division keeps times before 1970 on the right day. Local time -1 gives days -1 and secs
  // 86399, which is 1969-12-31T23:59:59.
  int64_t days = FloorDiv(local, 86400);
  int64_t secs = local - days * 86400;
  int64_t y;
  unsigned m, d;
  CivilFromDays(days, &y, &m, &d);
  // Digits written in place; years beyond four digits and odd fractions go through printf.
  auto digits = [](char* p, int64_t v, int n) {
    for (int i = n - 1; i >= 0; --i, v /= 10) p[i] = static_cast<char>('0' + v % 10);
  };
  // What printf wrote, within the room it had.
  auto printed = [](int n, size_t room) { return n < 0 ? 0 : std::min(static_cast<size_t>(n), room - 1); };
  size_t len = 19;
  // Years 0 to 9999 are written into a fixed template. Other years, negative or above 9999, go
  // through snprintf with room for 64 characters.
  if (y >= 0 && y <= 9999) {
    std::memcpy(out, "0000-00-00T00:00:00", 19);
    digits(out, y, 4);
    digits(out + 5, m, 2);
    digits(out + 8, d, 2);
    digits(out + 11, secs / 3600, 2);
    digits(out + 14, secs / 60 % 60, 2);
    digits(out + 17, secs % 60, 2);
  } else {
    len = printed(
        std::snprintf(out, 64, "%04lld-%02u-%02uT%02d:%02d:%02d", static_cast<long long>(y), m, d,
                      static_cast<int>(secs / 3600), static_cast<int>(secs / 60 % 60), static_cast<int>(secs % 60)),
        64);
  }
  char frac[16];
  size_t frac_len = 10;
  // The fraction is always built with all nine digits; the switch below picks how much of it to
  // keep.
  if (t.nanos >= 0 && t.nanos < 1000000000) {
    frac[0] = '.';
    digits(frac + 1, t.nanos, 9);
  } else {
    frac_len = printed(std::snprintf(frac, sizeof frac, ".%09d", t.nanos), sizeof frac);
  }
  switch (fraction) {
    case Fraction::kNone: frac_len = 0; break;
    // Keeps the dot and the first three digits, truncating rather than rounding.
    case Fraction::kMillis: frac_len = 4; break;
    case Fraction::kNano: break;
    case Fraction::kNanoTrimmed:
      while (frac_len > 1 && frac[frac_len - 1] == '0') frac_len--;
      if (frac_len == 1) frac_len = 0;
      break;
  }
  std::memcpy(out + len, frac, frac_len);
  len += frac_len;
  // A utc time is written with "Z". Any other time gets its signed offset, so a zero offset with
  // utc false gives "+00:00".
  if (t.utc) {
    out[len++] = 'Z';
  } else {
    int off = t.offset_seconds;
    char sign = off < 0 ? '-' : '+';
    if (off < 0) off = -off;
    len += printed(std::snprintf(out + len, kRFC3339Room - len, "%c%02d:%02d", sign, off / 3600, off / 60 % 60),
                   kRFC3339Room - len);
  }
  return len;
}

std::string FormatRFC3339(const DateTime& t, Fraction fraction) {
  char out[kRFC3339Room];
  return std::string(out, FormatRFC3339To(out, t, fraction));
}

DateTime ToLocal(const DateTime& t) {
  time_t secs = static_cast<time_t>(t.unix_seconds);
  struct tm tm {};
  DateTime out = t;
  out.offset_seconds = 0;
  // tm_gmtoff is the zone offset in force at that instant; when localtime_r fails, the offset
  // stays 0. A zero offset is marked utc, so it is written as "Z".
  if (localtime_r(&secs, &tm) != nullptr) out.offset_seconds = static_cast<int32_t>(tm.tm_gmtoff);
  out.utc = out.offset_seconds == 0;
  return out;
}

DateTime ToUTC(const DateTime& t) {
  DateTime out = t;
  out.offset_seconds = 0;
  out.utc = true;
  return out;
}

DateTime Now() {
  auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch());
  DateTime t;
  // Floor division keeps nanos in 0..999999999 for instants before 1970 as well.
  t.unix_seconds = FloorDiv(ns.count(), 1000000000);
  t.nanos = static_cast<int32_t>(ns.count() - t.unix_seconds * 1000000000);
  return t;
}

}  // namespace qv
