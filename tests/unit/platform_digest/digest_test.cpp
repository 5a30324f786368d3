/*
 * Checks the MD5 and SHA-256 functions of the digest header against fixed lowercase hex strings,
 * turning each returned byte array into hex with Hex before comparing it.
 */
#include "platform/digest.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Gives two lowercase hex digits per byte, so a digest of N bytes becomes 2·N characters; buf
// holds the two digits and the terminator that snprintf writes, e.g. the byte 0x0c adds "0c".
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

// RFC 1321's suite; the lengths 55, 56, 63, 64 and 65 put the padding at the edges of a block.
TEST(Digest, MD5OfTheReferenceSuite) {
  struct Case {
    std::string text;
    const char* md5;
  } cases[] = {
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
      {std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65"},
      {std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
      {std::string(63, 'a'), "b06521f39153d618550606be297466d5"},
      {std::string(64, 'a'), "014842d480b571495a4a0363793f7367"},
      {std::string(65, 'a'), "c743a45e0d2e6a95cb859adae0248435"},
  };
  // Streaming the text's size into the failure message names the failing case, since the five long
  // inputs of 'a' differ only in length.
  for (const auto& c : cases) EXPECT_EQ(Hex(qv::platform::digest::MD5(c.text)), c.md5) << c.text.size();
}

TEST(Digest, KnownValues) {
  // The empty input has a digest of MD5's padding block alone.
  EXPECT_EQ(Hex(qv::platform::digest::MD5("")), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(Hex(qv::platform::digest::MD5("abc")), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(Hex(qv::platform::digest::SHA256("abc")),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

}  // namespace
