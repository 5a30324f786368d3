// Record tests: a reply decoded into one record type and written back.
#pragma once

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>

#include "api/records/record.hpp"

namespace qv::testing {

// The reply decoded into T and written back, or "error: " and the decoder's text.
template <class T>
std::string RoundTrip(std::string_view in) {
  T r;
  auto ok = api::DecodeJSON(in, r);
  if (!ok) return "error: " + ok.error().Message();
  return api::ToJSON(r);
}

struct TripCase {
  const char* name;
  std::string (*trip)(std::string_view);
  const char* in;
  const char* want;
};

inline void RunTrips(std::span<const TripCase> cases) {
  for (const auto& c : cases) EXPECT_EQ(c.trip(c.in), c.want) << c.name;
}

}  // namespace qv::testing
