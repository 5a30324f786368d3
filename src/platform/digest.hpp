// Message digests through OpenSSL's libcrypto, which is loaded on first use so that
// commands that need no digest do not pay for loading it at start-up.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace qv::platform::digest {

// Raise a FatalError when libcrypto cannot be loaded.
std::array<uint8_t, 16> MD5(std::string_view data);
std::array<uint8_t, 32> SHA256(std::string_view data);

}  // namespace qv::platform::digest
