/*
 * Computes MD5 and SHA-256 digests through libcrypto, which is loaded at run time on the first
 * call instead of being linked. Lib opens the library once and binds the three functions it needs
 * into a static table. Digest calls the one-shot digest function and checks the length it reports.
 */
#include "support/digest.hpp"

#include <dlfcn.h>
#include <openssl/evp.h>

#include <string>

#include "support/error.hpp"

namespace qv::digest {

namespace {

struct Crypto {
  decltype(&::EVP_Digest) digest;
  decltype(&::EVP_md5) md5;
  decltype(&::EVP_sha256) sha256;
};

template <class F>
void Bind(void* lib, const char* name, F& slot) {
  // A missing symbol throws FatalError naming it, so a partly bound table is never returned.
  void* sym = dlsym(lib, name);
  if (sym == nullptr) throw FatalError(std::string("libcrypto lacks ") + name);
  slot = reinterpret_cast<F>(sym);
}

const Crypto& Lib() {
  // The function-local static is initialized once, even across threads. If the loader throws, the
  // static stays uninitialized and the next call tries again.
  static const Crypto lib = [] {
    void* h = dlopen("libcrypto.so.3", RTLD_NOW | RTLD_LOCAL);
    if (h == nullptr) {
      const char* why = dlerror();
      throw FatalError(std::string("cannot load libcrypto: ") + (why ? why : "unknown error"));
    }
    Crypto c{};
    Bind(h, "EVP_Digest", c.digest);
    Bind(h, "EVP_md5", c.md5);
    Bind(h, "EVP_sha256", c.sha256);
    return c;
  }();
  return lib;
}

template <size_t N>
std::array<uint8_t, N> Digest(std::string_view data, const EVP_MD* md) {
  std::array<uint8_t, N> out{};
  unsigned int n = 0;
  // The call must succeed and must report exactly N bytes; anything else throws.
  if (Lib().digest(data.data(), data.size(), out.data(), &n, md, nullptr) != 1 || n != N)
    throw FatalError("digest failed");
  return out;
}

}  // namespace

std::array<uint8_t, 16> MD5(std::string_view data) { return Digest<16>(data, Lib().md5()); }
std::array<uint8_t, 32> SHA256(std::string_view data) { return Digest<32>(data, Lib().sha256()); }

}  // namespace qv::digest
