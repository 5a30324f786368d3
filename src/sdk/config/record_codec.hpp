// One JSON encoder and decoder for the configuration records, driven by a table of
// fields per record (JSON key, member, kind). Included by the record sources only.
#pragma once

#include <chrono>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/config/models.hpp"
#include "sdk/rest/unix_time.hpp"
#include "support/datetime.hpp"
#include "support/error.hpp"
#include "support/json.hpp"

namespace qv::sdk::config {

namespace codec {

enum class Kind { kText, kFlag, kInt, kUint, kDuration, kDateTime, kUnixTime, kRecord, kRepoList };

struct Desc;

struct Field {
  std::string_view key;
  Kind kind;
  void* (*at)(void* record);     // the member inside a record
  const Desc* nested = nullptr;  // the member's own table, for kRecord
  bool omit_empty = false;       // a text left out when empty
};

struct Desc {
  std::span<const Field> fields;
};

template <class C, class T>
C OwnerOf(T C::*);
template <class C, class T>
T TypeOf(T C::*);

template <auto M>
void* At(void* record) {
  using C = decltype(OwnerOf(M));
  return &(static_cast<C*>(record)->*M);
}

template <class T>
constexpr Kind KindOf() {
  if constexpr (std::is_same_v<T, std::string>)
    return Kind::kText;
  else if constexpr (std::is_same_v<T, bool>)
    return Kind::kFlag;
  else if constexpr (std::is_same_v<T, int64_t>)
    return Kind::kInt;
  else if constexpr (std::is_same_v<T, uint64_t>)
    return Kind::kUint;
  else if constexpr (std::is_same_v<T, Duration>)
    return Kind::kDuration;
  else if constexpr (std::is_same_v<T, DateTime>)
    return Kind::kDateTime;
  else if constexpr (std::is_same_v<T, rest::UnixTime>)
    return Kind::kUnixTime;
  else if constexpr (std::is_same_v<T, PluginRepoList>)
    return Kind::kRepoList;
  else
    return Kind::kRecord;
}

// A table row for member M under `key`; a record member names its own table.
template <auto M>
constexpr Field Member(std::string_view key, const Desc* nested = nullptr, bool omit_empty = false) {
  return Field{key, KindOf<decltype(TypeOf(M))>(), &At<M>, nested, omit_empty};
}

// Writes the record as a JSON object, members in table order.
void Encode(json::Writer& w, const Desc& desc, const void* record);
std::string Encode(const Desc& desc, const void* record, int indent);

// Fills the record from a JSON object. Keys match exactly first, then without regard
// to case; unknown keys and nulls are passed over. A member of the wrong JSON kind
// fails the whole decoding when `strict`, else it keeps its value and the rest loads.
// The document itself must be an object either way.
Result<void> Decode(const json::Value& object, const Desc& desc, void* record, bool strict);

extern const Desc kAccount;
extern const Desc kResourceGroup;
extern const Desc kPluginRepo;
extern const Desc kQuotaFields;
extern const Desc kOrganizationFields;
extern const Desc kSpaceFields;

}  // namespace codec
}  // namespace qv::sdk::config
