#include "platform/digest.hpp"

#include <openssl/evp.h>

#include "platform/platform.hpp"
#include "support/error.hpp"

namespace qv::platform::digest {

namespace {

struct Crypto {
  decltype(&::EVP_Digest) digest;
  decltype(&::EVP_md5) md5;
  decltype(&::EVP_sha256) sha256;
};

const Crypto& Lib() {
  static const Crypto lib = [] {
    const platform::Library so("libcrypto.so.3");
    Crypto c{};
    so.Bind("EVP_Digest", c.digest);
    so.Bind("EVP_md5", c.md5);
    so.Bind("EVP_sha256", c.sha256);
    return c;
  }();
  return lib;
}

template <size_t N>
std::array<uint8_t, N> Digest(std::string_view data, const EVP_MD* md) {
  std::array<uint8_t, N> out{};
  unsigned int n = 0;
  if (Lib().digest(data.data(), data.size(), out.data(), &n, md, nullptr) != 1 || n != N)
    throw FatalError("digest failed");
  return out;
}

}  // namespace

std::array<uint8_t, 16> MD5(std::string_view data) { return Digest<16>(data, Lib().md5()); }
std::array<uint8_t, 32> SHA256(std::string_view data) { return Digest<32>(data, Lib().sha256()); }

}  // namespace qv::platform::digest
