/*
 * Computes MD5 with its own block function, and SHA-256 through libcrypto's one-shot EVP_Digest,
 * reached by pointers bound at run time. MD5 pads the input itself and feeds each 64-byte block to
 * MD5Block, which folds the block into a four-word state.
 */
#include "platform/digest.hpp"

#include <openssl/evp.h>

#include <cstring>

#include "platform/platform.hpp"
#include "support/error.hpp"

namespace qv::platform::digest {

namespace {

struct Crypto {
  decltype(&::EVP_Digest) digest;
  decltype(&::EVP_sha256) sha256;
};

// The lambda runs once, on the first call, and its result serves every later call. A failure to
// load the library comes out of that first call.
const Crypto& Lib() {
  static const Crypto lib = [] {
    const platform::Library so("libcrypto.so.3");
    Crypto c{};
    so.Bind("EVP_Digest", c.digest);
    so.Bind("EVP_sha256", c.sha256);
    return c;
  }();
  return lib;
}

// MD5 (RFC 1321), computed here rather than by libcrypto: the regions cache compares the
// MD5 of the token at every command, and loading libcrypto for it would cost more than
// the rest of a request.
constexpr uint32_t kShift[64] = {7,  12, 17, 22, 7,  12, 17, 22, 7,  12, 17, 22, 7,  12, 17, 22, 5,  9,  14, 20, 5,  9,
                                 14, 20, 5,  9,  14, 20, 5,  9,  14, 20, 4,  11, 16, 23, 4,  11, 16, 23, 4,  11, 16, 23,
                                 4,  11, 16, 23, 6,  10, 15, 21, 6,  10, 15, 21, 6,  10, 15, 21, 6,  10, 15, 21};

// floor(abs(sin(i + 1)) * 2^32)
constexpr uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

void MD5Block(uint32_t state[4], const uint8_t block[64]) {
  uint32_t m[16];
  // Message words are read little-endian: the bytes 01 02 03 04 give m = 0x04030201.
  for (int i = 0; i < 16; i++)
    m[i] = uint32_t{block[4 * i]} | uint32_t{block[4 * i + 1]} << 8 | uint32_t{block[4 * i + 2]} << 16 |
           uint32_t{block[4 * i + 3]} << 24;
  uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
  for (int i = 0; i < 64; i++) {
    uint32_t f = 0;
    int g = 0;
    // There are four rounds of 16 steps, each with its own mixing function and word order. Step 17
    // reads m[(5*17+1)%16] = m[6], step 33 reads m[(3*33+5)%16] = m[8], and step 50 reads
    // m[(7*50)%16] = m[14].
    switch (i / 16) {
      case 0:
        f = (b & c) | (~b & d);
        g = i;
        break;
      case 1:
        f = (d & b) | (~d & c);
        g = (5 * i + 1) % 16;
        break;
      case 2:
        f = b ^ c ^ d;
        g = (3 * i + 5) % 16;
        break;
      default:
        f = c ^ (b | ~d);
        g = (7 * i) % 16;
    }
    uint32_t sum = a + f + kSine[i] + m[g];
    a = d;
    d = c;
    c = b;
    // The registers rotate one place and b gains sum rotated left. No kShift entry is 0, so 32 -
    // kShift[i] stays below 32.
    b += (sum << kShift[i]) | (sum >> (32 - kShift[i]));
  }
  state[0] += a;
  state[1] += b;
  state[2] += c;
  state[3] += d;
}

template <size_t N>
std::array<uint8_t, N> Digest(std::string_view data, const EVP_MD* md) {
  std::array<uint8_t, N> out{};
  unsigned int n = 0;
  // Fails on a return other than 1 or on a length other than N, so a template size that does not
  // match the digest cannot pass.
  if (Lib().digest(data.data(), data.size(), out.data(), &n, md, nullptr) != 1 || n != N)
    throw FatalError("digest failed");
  return out;
}

}  // namespace

std::array<uint8_t, 16> MD5(std::string_view data) {
  uint32_t state[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
  const auto* bytes = reinterpret_cast<const uint8_t*>(data.data());
  size_t whole = data.size() / 64 * 64;
  for (size_t i = 0; i < whole; i += 64) MD5Block(state, bytes + i);
  // The rest, a one bit, zeros, and the length in bits: one or two more blocks.
  uint8_t tail[128] = {};
  size_t rest = data.size() - whole;
  std::memcpy(tail, bytes + whole, rest);
  tail[rest] = 0x80;
  // The 0x80 byte and the 8-byte length need rest + 9 bytes. A 36-byte rest fits in one block,
  // with the length at 56..63. A 60-byte rest spills into a second block, with the length at
  // 120..127.
  size_t end = rest < 56 ? 64 : 128;
  uint64_t bits = uint64_t{data.size()} * 8;
  for (int i = 0; i < 8; i++) tail[end - 8 + i] = static_cast<uint8_t>(bits >> (8 * i));
  for (size_t i = 0; i < end; i += 64) MD5Block(state, tail + i);
  std::array<uint8_t, 16> out{};
  // The output is the state words in order, each little-endian: out[5] is bits 8..15 of state[1].
  for (int i = 0; i < 16; i++) out[i] = static_cast<uint8_t>(state[i / 4] >> (8 * (i % 4)));
  return out;
}
std::array<uint8_t, 32> SHA256(std::string_view data) { return Digest<32>(data, Lib().sha256()); }

}  // namespace qv::platform::digest
