// The record decoder's two ways, shared by record.cpp and stream_decode.cpp (and their checks) only.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "api/records/record.hpp"

namespace qv::api::detail {

// What one reply may still decode into: the items of its lists and the values of the
// generic parts it holds, counted by their size in memory.
struct DecodeBudget {
  size_t left = kMaxDecodedBytes;
  bool Take(size_t bytes) {
    if (bytes > left) return false;
    left -= bytes;
    return true;
  }
};

// The error of a reply over the budget.
Error OverBudget();

// Back to the fresh value, after a decoding that stopped half way.
void Reset(const Codec& c, void* p);

// Decodes `text` into the fresh `value` straight, with the typed reader or else from
// the parser's events: true when it is decoded, false when it must be decoded the long
// way (which knows the exact error or rule), an error when no way would succeed (too
// deep, over the budget).
Result<bool> StreamDecode(std::string_view text, const Codec& codec, void* value);

// Server replies are mended as every other reply is (json::MendStrings).
using json::MendStrings;

}  // namespace qv::api::detail
