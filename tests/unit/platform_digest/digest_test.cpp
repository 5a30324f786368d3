#include "platform/digest.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

template <size_t N>
std::string Hex(const std::array<uint8_t, N>& d) {
  std::string out;
  char buf[3];
  for (uint8_t b : d) {
    std::snprintf(buf, sizeof buf, "%02x", b);
    out += buf;
  }
  return out;
}

TEST(Digest, KnownValues) {
  EXPECT_EQ(Hex(qv::platform::digest::MD5("")), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(Hex(qv::platform::digest::MD5("abc")), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(Hex(qv::platform::digest::SHA256("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

}  // namespace
