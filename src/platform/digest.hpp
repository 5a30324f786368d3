// Message digests: MD5 of our own, SHA-256 through OpenSSL's libcrypto, which is loaded on
// first use so that commands that need no such digest do not pay for loading it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace qv::platform::digest {

std::array<uint8_t, 16> MD5(std::string_view data);
// Raises a FatalError when libcrypto cannot be loaded.
std::array<uint8_t, 32> SHA256(std::string_view data);

}  // namespace qv::platform::digest
