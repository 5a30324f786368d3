// API records: plain structs whose JSON form is described by a table of fields.
//
// A record lists its fields once, in key order, as {JSON key, member, holding};
// one table-driven encoder and decoder serve every record. A record type declares
//     static const api::RecordInfo& Info();
// and defines it in its .cpp (see RecordInfo at the bottom of this file).
//
// Member types the engine knows: std::string, int64_t, int32_t, double, float, bool,
// DateTimeValue, json::Value (a generic value kept as decoded), any record,
// std::optional of any of these, std::vector of any of these (items may be
// std::optional to keep null items).
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "support/datetime.hpp"
#include "support/error.hpp"
#include "support/json.hpp"

namespace qv::api {

// How a field is held and when it is written.
enum class Holding : uint8_t {
  kRequired,    // std::optional<T>: always written, null when absent; missing or null reads as absent
  kAlways,      // plain T: always written as its value; missing or null reads as the zero value
  kOmitEmpty,   // plain T: written only when not "", 0, false or an empty list
  kOmitAbsent,  // std::optional<T>: written only when present, whatever its value
};

// A date-time of the API. Its zero is the first instant of year 1, UTC, the value
// an empty JSON text reads as and a never-set plain date-time is written as.
struct DateTimeValue : DateTime {
  static constexpr int64_t kZeroUnixSeconds = -62135596800;
  DateTimeValue() : DateTime{kZeroUnixSeconds, 0, 0, true} {}
  DateTimeValue(const DateTime& t) : DateTime(t) {}  // NOLINT: implicit by design
};

// Writes "2006-01-02T15:04:05.000Z07:00", keeping the value's offset.
std::string FormatDateTime(const DateTimeValue& t);
// Reads any RFC 3339 date-time; an empty text is the zero instant.
Result<DateTimeValue> ParseDateTime(std::string_view text);

struct RecordInfo;

enum class Kind : uint8_t {
  kText,
  kInt64,
  kInt32,
  kFloat64,
  kFloat32,
  kBool,
  kDateTime,
  kGeneric,
  kRecord,
  kOptional,
  kList
};

// How one member type is encoded and decoded, without knowing the type.
struct Codec {
  Kind kind;
  const Codec* inner = nullptr;               // kOptional: the value's codec; kList: the items'
  const RecordInfo& (*info)() = nullptr;      // kRecord
  const void* (*get)(const void*) = nullptr;  // kOptional: the value, or nullptr when absent
  void* (*emplace)(void*) = nullptr;          // kOptional: makes a fresh value and returns it
  size_t (*size)(const void*) = nullptr;      // kList
  void* (*item)(void*, size_t) = nullptr;     // kList: item i (mutable; const through a cast)
  void (*resize)(void*, size_t) = nullptr;    // kList: n fresh items
  void* (*append)(void*) = nullptr;           // kList: one fresh item at the end, returned
  size_t item_size = 0;                       // kList: the size of one item
  void (*reset)(void*) = nullptr;             // kRecord, kOptional: back to a fresh value
  void (*reserve)(void*, size_t) = nullptr;   // kList: room for n items
};

// The engine, written once for every record.
void EncodeWith(const Codec& codec, const void* value, json::Writer& w);
Result<void> DecodeWith(const Codec& codec, const json::Value& v, void* value);

// The codec of a member type. Scalars and their optional and list forms are
// made once in record.cpp; records, and containers of records, here.
template <class M>
struct CodecFor;

template <class M>
const Codec& RecordCodec() {
  static_assert(std::is_class_v<M>, "member types: std::string, int64_t, int32_t, double, bool, records, ...");
  static const Codec c{.kind = Kind::kRecord, .info = &M::Info, .reset = [](void* p) { *static_cast<M*>(p) = M{}; }};
  return c;
}

template <class M>
const Codec& OptionalCodec() {
  static const Codec c{.kind = Kind::kOptional,
                       .inner = &CodecFor<M>::Get(),
                       .get = [](const void* p) -> const void* {
                         auto& o = *static_cast<const std::optional<M>*>(p);
                         return o ? &*o : nullptr;
                       },
                       .emplace = [](void* p) -> void* { return &static_cast<std::optional<M>*>(p)->emplace(); },
                       .reset = [](void* p) { static_cast<std::optional<M>*>(p)->reset(); }};
  return c;
}

template <class M>
const Codec& ListCodec() {
  static_assert(!std::is_same_v<M, bool>, "use std::vector<json::Value> for a list of flags");
  static const Codec c{.kind = Kind::kList,
                       .inner = &CodecFor<M>::Get(),
                       .size = [](const void* p) { return static_cast<const std::vector<M>*>(p)->size(); },
                       .item = [](void* p, size_t i) -> void* { return &(*static_cast<std::vector<M>*>(p))[i]; },
                       .resize =
                           [](void* p, size_t n) {
                             auto& v = *static_cast<std::vector<M>*>(p);
                             v.clear();
                             v.resize(n);
                           },
                       .append = [](void* p) -> void* { return &static_cast<std::vector<M>*>(p)->emplace_back(); },
                       .item_size = sizeof(M),
                       .reserve = [](void* p, size_t n) { static_cast<std::vector<M>*>(p)->reserve(n); }};
  return c;
}

// A list given as pointers to its items, for writing only: its JSON is that of the list
// of the items pointed at, in that order (a listing shows its records so without moving
// them out of the pages they arrived in).
template <class M>
const Codec& PointerListCodec() {
  static const Codec c{.kind = Kind::kList,
                       .inner = &CodecFor<M>::Get(),
                       .size = [](const void* p) { return static_cast<const std::vector<const M*>*>(p)->size(); },
                       .item = [](void* p, size_t i) -> void* {
                         return const_cast<M*>((*static_cast<const std::vector<const M*>*>(p))[i]);
                       },
                       .item_size = sizeof(M)};
  return c;
}

template <class M>
struct CodecFor {
  static const Codec& Get() { return RecordCodec<M>(); }
};
template <class M>
struct CodecFor<std::optional<M>> {
  static const Codec& Get() { return OptionalCodec<M>(); }
};
template <class M>
struct CodecFor<std::vector<M>> {
  static const Codec& Get() { return ListCodec<M>(); }
};
template <class M>
struct CodecFor<std::vector<const M*>> {
  static const Codec& Get() { return PointerListCodec<M>(); }
};

// Scalar codecs, defined in record.cpp so that no record file instantiates them again.
#define QV_API_SCALAR_CODEC(T) \
  template <>                  \
  struct CodecFor<T> {         \
    static const Codec& Get(); \
  };
QV_API_SCALAR_CODEC(std::string)
QV_API_SCALAR_CODEC(std::optional<std::string>)
QV_API_SCALAR_CODEC(std::vector<std::string>)
QV_API_SCALAR_CODEC(std::optional<std::vector<std::string>>)
QV_API_SCALAR_CODEC(int64_t)
QV_API_SCALAR_CODEC(std::optional<int64_t>)
QV_API_SCALAR_CODEC(int32_t)
QV_API_SCALAR_CODEC(std::optional<int32_t>)
QV_API_SCALAR_CODEC(double)
QV_API_SCALAR_CODEC(std::optional<double>)
QV_API_SCALAR_CODEC(float)
QV_API_SCALAR_CODEC(std::optional<float>)
QV_API_SCALAR_CODEC(bool)
QV_API_SCALAR_CODEC(std::optional<bool>)
QV_API_SCALAR_CODEC(DateTimeValue)
QV_API_SCALAR_CODEC(std::optional<DateTimeValue>)
QV_API_SCALAR_CODEC(json::Value)
QV_API_SCALAR_CODEC(std::vector<json::Value>)
QV_API_SCALAR_CODEC(std::optional<std::vector<json::Value>>)
#undef QV_API_SCALAR_CODEC

// Writes a record, a list of records, or any other member type as JSON.
template <class T>
void Encode(const T& value, json::Writer& w) {
  EncodeWith(CodecFor<T>::Get(), &value, w);
}

// Reads `v` into a fresh value and, only on success, replaces `out` with it.
// Unknown keys are ignored; a member of the wrong JSON kind, an integer out of
// range or a bad date-time fails the whole decoding.
template <class T>
Result<void> Decode(const json::Value& v, T& out) {
  T fresh{};
  if (auto r = DecodeWith(CodecFor<T>::Get(), v, &fresh); !r) return r;
  out = std::move(fresh);
  return {};
}

// What becomes of strings that hold an escape of an unpaired surrogate ("\\ud83d"
// alone) or bytes that are no UTF-8: refused as bad JSON (a user's own input), or read
// as U+FFFD (a server's reply, where one odd name must not hide every other record).
enum class IllFormedText : uint8_t { kRefused, kReplaced };

// Decodes JSON text straight into the value, without a parsed tree in between; where
// the text breaks a rule (bad JSON, a wrong kind, a key that only matches without
// regard to case or comes twice) it is parsed and decoded the long way, so that every
// outcome and error is that of Parse and DecodeWith. `value` must be fresh.
// Either way what one reply decodes into is bounded (kMaxDecodedBytes). With
// kReplaced, both ways read the text as MendStrings mends it.
Result<void> ParseAndDecode(std::string_view text, const Codec& codec, void* value,
                            IllFormedText ill_formed = IllFormedText::kRefused);
inline constexpr size_t kMaxDecodedBytes = size_t{64} << 20;
template <class T>
Result<void> DecodeJSON(std::string_view text, T& out, IllFormedText ill_formed = IllFormedText::kRefused) {
  T fresh{};
  if (auto r = ParseAndDecode(text, CodecFor<T>::Get(), &fresh, ill_formed); !r) return r;
  out = std::move(fresh);
  return {};
}
// DecodeJSON of a server's reply.
template <class T>
Result<void> DecodeReply(std::string_view text, T& out) {
  return DecodeJSON(text, out, IllFormedText::kReplaced);
}

// The JSON text of a value: compact, or indented by `indent` blanks (the commands use 4).
std::string ToJSONWith(const Codec& codec, const void* value, int indent, bool escape_html);
template <class T>
std::string ToJSON(const T& value, int indent = 0, bool escape_html = true) {
  return ToJSONWith(CodecFor<T>::Get(), &value, indent, escape_html);
}

// ---- A record's table ----

// A default-made record to measure member offsets on, made at its first use: one
// made at compile time would be data that the loader relocates at every start (the
// record's strings point into themselves), for every record the program knows.
template <class R>
const R& Probe() {
  alignas(R) static unsigned char storage[sizeof(R)];
  static const R* const r = ::new (static_cast<void*>(storage)) R{};
  return *r;
}

template <class R, class M>
size_t OffsetOf(M R::*member) {
  const R& r = Probe<R>();
  return static_cast<size_t>(reinterpret_cast<const char*>(&(r.*member)) - reinterpret_cast<const char*>(&r));
}

// One row of a table: {"json_key", &Record::Member, holding}.
struct Field {
  template <class R, class M>
  Field(std::string_view key, M R::*member, Holding holding)  // NOLINT: rows are written as braces
      : key(key),
        offset(OffsetOf(member)),
        holding(holding),
        codec(&CodecFor<M>::Get()),
        key_text(json::KeyText::Of(key)) {}

  std::string_view key;
  size_t offset;  // of the member in its record
  Holding holding;
  const Codec* codec;
  json::KeyText key_text;  // what the writer copies for the key, unless it needs escaping
};

// A record embedded in a composite (a base class): its members are written before
// the composite's own, and it is decoded from the same object.
struct Part {
  size_t offset;
  const RecordInfo& (*info)();
};

template <class R, class B>
Part Embed() {
  const R& r = Probe<R>();
  const B& b = r;
  return Part{static_cast<size_t>(reinterpret_cast<const char*>(&b) - reinterpret_cast<const char*>(&r)), &B::Info};
}

// What the engine knows of a record: its fields in key order, and for a
// composite its embedded parts. Written in the record's .cpp:
//
//   const api::RecordInfo& Region::Info() {
//     static const api::Field fields[] = {
//         {"endpoint", &Region::Endpoint, kRequired},
//         {"href", &Region::Href, kRequired},
//     };
//     static const api::RecordInfo info{"Region", fields};
//     return info;
//   }
struct RecordInfo {
  std::string_view name;
  std::span<const Field> fields;
  std::span<const Part> parts = {};
};

}  // namespace qv::api
