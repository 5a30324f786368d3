#include "support/datetime.hpp"

#include <cstdlib>
#include <ctime>

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(DateTime, ParseAndFormat) {
  struct Case {
    const char* in;
    int64_t unix_seconds;
    int32_t nanos;
    int32_t offset;
    const char *none, *millis, *trimmed, *nano;
  };
  const Case cases[] = {
      {"2006-01-02T15:04:05Z", 1136214245, 0, 0, "2006-01-02T15:04:05Z", "2006-01-02T15:04:05.000Z",
       "2006-01-02T15:04:05Z", "2006-01-02T15:04:05.000000000Z"},
      {"2006-01-02T15:04:05.120-07:00", 1136239445, 120000000, -25200, "2006-01-02T15:04:05-07:00",
       "2006-01-02T15:04:05.120-07:00", "2006-01-02T15:04:05.12-07:00", "2006-01-02T15:04:05.120000000-07:00"},
      {"2020-02-29t23:59:59.9999999999z", 1583020799, 999999999, 0, "2020-02-29T23:59:59Z",
       "2020-02-29T23:59:59.999Z", "2020-02-29T23:59:59.999999999Z", "2020-02-29T23:59:59.999999999Z"},
      {"1969-12-31T23:59:59.5+00:00", -1, 500000000, 0, "1969-12-31T23:59:59+00:00", "1969-12-31T23:59:59.500+00:00",
       "1969-12-31T23:59:59.5+00:00", "1969-12-31T23:59:59.500000000+00:00"},
      {"0001-01-01T00:00:00+05:30", -62135616600, 0, 19800, "0001-01-01T00:00:00+05:30",
       "0001-01-01T00:00:00.000+05:30", "0001-01-01T00:00:00+05:30", "0001-01-01T00:00:00.000000000+05:30"},
  };
  for (const Case& c : cases) {
    auto t = ParseRFC3339(c.in);
    ASSERT_TRUE(t.has_value()) << c.in << ": " << t.error().Message();
    EXPECT_EQ(t->unix_seconds, c.unix_seconds) << c.in;
    EXPECT_EQ(t->nanos, c.nanos) << c.in;
    EXPECT_EQ(t->offset_seconds, c.offset) << c.in;
    EXPECT_EQ(FormatRFC3339(*t), c.none);
    EXPECT_EQ(FormatRFC3339(*t, Fraction::kMillis), c.millis);
    EXPECT_EQ(FormatRFC3339(*t, Fraction::kNanoTrimmed), c.trimmed);
    EXPECT_EQ(FormatRFC3339(*t, Fraction::kNano), c.nano);
  }
}

TEST(DateTime, FormatsTheEdgesOfFourDigitYears) {
  struct Case {
    DateTime t;
    const char* nano;
  };
  const Case cases[] = {
      {{253402300799, 999999999, 0, true}, "9999-12-31T23:59:59.999999999Z"},
      {{253402300800, 1, 0, true}, "10000-01-01T00:00:00.000000001Z"},
      {{-62167219200, 0, 0, true}, "0000-01-01T00:00:00.000000000Z"},
      {{-62167219201, 0, 0, true}, "-001-12-31T23:59:59.000000000Z"},
      {{951782400, 7, 3600, false}, "2000-02-29T01:00:00.000000007+01:00"},
      {{253402300800, -5, -5400, false}, "9999-12-31T22:30:00.-00000005-01:30"},  // a fraction out of range
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatRFC3339(c.t, Fraction::kNano), c.nano);
    char out[kRFC3339Room];
    EXPECT_EQ(std::string(out, FormatRFC3339To(out, c.t, Fraction::kNano)), c.nano);
  }
}

TEST(DateTime, ParseRejects) {
  for (const char* bad : {"", "2006-01-02", "2006-01-02T15:04:05", "2006-13-02T15:04:05Z", "2006-02-29T15:04:05Z",
                          "2006-01-02T24:00:00Z", "2006-01-02T15:60:05Z", "2006-01-02T15:04:60Z",
                          "2006-01-02T15:04:05.Z", "2006-01-02T15:04:05+0700", "2006-01-02T15:04:05+24:00",
                          "2006-01-02T15:04:05Zjunk", "2006-01-02 15:04:05Z"}) {
    auto r = ParseRFC3339(bad);
    EXPECT_FALSE(r.has_value()) << bad;
    if (!r) {
      EXPECT_TRUE(r.error().Message().starts_with("parsing time \"")) << r.error().Message();
    }
  }
}

TEST(DateTime, ToLocalFollowsTZ) {
  const char* old = std::getenv("TZ");
  std::string saved = old ? old : "";
  setenv("TZ", "EST5EDT,M3.2.0,M11.1.0", 1);
  tzset();
  DateTime t = *ParseRFC3339("2021-07-01T12:00:00Z");
  EXPECT_EQ(FormatRFC3339(ToLocal(t)), "2021-07-01T08:00:00-04:00");
  EXPECT_EQ(FormatRFC3339(ToLocal(*ParseRFC3339("2021-01-01T12:00:00.5Z")), Fraction::kMillis),
            "2021-01-01T07:00:00.500-05:00");
  setenv("TZ", "UTC0", 1);
  tzset();
  EXPECT_EQ(FormatRFC3339(ToLocal(t)), "2021-07-01T12:00:00Z");
  if (old) {
    setenv("TZ", saved.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
  EXPECT_EQ(FormatRFC3339(ToUTC(*ParseRFC3339("2021-07-01T08:00:00-04:00"))), "2021-07-01T12:00:00Z");
}

TEST(DateTime, NowIsUtcAndCurrent) {
  DateTime n = Now();
  EXPECT_TRUE(n.utc);
  EXPECT_LE(std::llabs(n.unix_seconds - static_cast<int64_t>(std::time(nullptr))), 2);
  EXPECT_GE(n.nanos, 0);
  EXPECT_LT(n.nanos, 1000000000);
}

}  // namespace
}  // namespace qv
