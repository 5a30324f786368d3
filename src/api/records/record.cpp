/*
 * Encodes C++ records to JSON and decodes them back through Codec descriptors. A Codec has a Kind,
 * and a record's RecordInfo lists Fields (key, byte offset, codec, holding) and embedded Parts, so
 * one generic engine reaches every member by offset from the record's address. Writing runs
 * EncodeWith, then EncodeValue, then EncodeMembers, and leaves members out according to their
 * Holding. Reading through ParseAndDecode first tries the streaming decoder. When that decoder
 * cannot take the text, the value is reset to fresh and the text is parsed into a tree, then
 * decoded by Decode. Decode charges list sizes to a DecodeBudget and builds a path of Where nodes
 * for its error texts.
 */
#include "api/records/record.hpp"

#include <cmath>
#include <limits>

#include "api/records/stream_decode.hpp"
#include "support/text.hpp"

namespace qv::api {

namespace {

// Byte arithmetic on a record's address: the const overload serves encoding, the mutable one
// decoding.
const void* At(const void* base, size_t offset) { return static_cast<const char*>(base) + offset; }
void* At(void* base, size_t offset) { return static_cast<char*>(base) + offset; }

// ---- Writing ----

// A value that the leaving-out rule drops: "", 0, false, an empty list, an absent
// optional or a null generic value. Records and date-times are never empty.
bool IsEmpty(const Codec& c, const void* p) {
  switch (c.kind) {
    case Kind::kText:
      return static_cast<const std::string*>(p)->empty();
    case Kind::kInt64:
      return *static_cast<const int64_t*>(p) == 0;
    case Kind::kInt32:
      return *static_cast<const int32_t*>(p) == 0;
    case Kind::kFloat64:
      return *static_cast<const double*>(p) == 0;
    case Kind::kFloat32:
      return *static_cast<const float*>(p) == 0;
    case Kind::kBool:
      return !*static_cast<const bool*>(p);
    case Kind::kGeneric:
      return static_cast<const json::Value*>(p)->is_null();
    case Kind::kOptional:
      // An optional is empty only when absent: one holding "" or 0 is not empty, so it is still
      // written.
      return c.get(p) == nullptr;
    case Kind::kList:
      // A list with no items is empty, however it was filled.
      return c.size(p) == 0;
    case Kind::kDateTime:
    case Kind::kRecord:
      return false;
  }
  return false;
}

// Only absent optionals and null generic values count as absent.
bool IsAbsent(const Codec& c, const void* p) {
  if (c.kind == Kind::kOptional) return c.get(p) == nullptr;
  if (c.kind == Kind::kGeneric) return static_cast<const json::Value*>(p)->is_null();
  // So kOmitAbsent still writes "", 0 and false, which kOmitEmpty would drop.
  return false;
}

bool Omitted(const Field& f, const void* p) {
  // kRequired and kAlways are both written whatever the value; they differ only elsewhere, such as
  // in what a reader demands.
  switch (f.holding) {
    case Holding::kRequired:
    case Holding::kAlways:
      return false;
    case Holding::kOmitEmpty:
      return IsEmpty(*f.codec, p);
    case Holding::kOmitAbsent:
      return IsAbsent(*f.codec, p);
  }
  return false;
}

// ---- Reading ----

// Where in the reply a value sits, for the error text; built only on failure.
struct Where {
  // Each node lives on a decoding frame's stack and points to its caller's node, so a chain is
  // valid only while Decode runs.
  const Where* parent;
  std::string_view key;  // empty for a list item
  size_t index;
};

// Walks from the innermost step out and prepends each step, adding a dot only before a key.
// Example: root key "zones", index 2, key "name" gives "name", then "[2].name", then
// "zones[2].name".
std::string PathOf(const Where* at) {
  std::string path;
  for (; at != nullptr; at = at->parent) {
    std::string step = at->key.empty() ? "[" + std::to_string(at->index) + "]" : std::string(at->key);
    if (!path.empty() && path[0] != '[') step += ".";
    path = step + path;
  }
  return path;
}

// Date-times are strings in JSON, so they are named "string"; generic values and optionals fall
// through to "value".
const char* KindName(Kind k) {
  switch (k) {
    case Kind::kText:
    case Kind::kDateTime:
      return "string";
    case Kind::kInt64:
      return "int64";
    case Kind::kInt32:
      return "int32";
    case Kind::kFloat64:
      return "float64";
    case Kind::kFloat32:
      return "float32";
    case Kind::kBool:
      return "bool";
    case Kind::kRecord:
      return "object";
    case Kind::kList:
      return "array";
    case Kind::kGeneric:
    case Kind::kOptional:
      break;
  }
  return "value";
}

// "string", "array of Zone", "array of array of int64": an optional is its value's type.
std::string TypeName(const Codec& c) {
  // Recursive: a list of optional records is named "array of " plus the record's name, and an
  // optional with no inner codec falls back to "value".
  if (c.kind == Kind::kOptional && c.inner) return TypeName(*c.inner);
  if (c.kind == Kind::kRecord) return std::string(c.info().name);
  if (c.kind == Kind::kList && c.inner) return "array of " + TypeName(*c.inner);
  return KindName(c.kind);
}

const char* JSONKindName(const json::Value& v) {
  // Every numeric kind, integer or float, is named "number".
  if (v.is_number()) return "number";
  return v.type_name();  // "string", "boolean", "object", "array", "null"
}

// Example text: json: cannot decode number 3.5 into a value of type int32 at "zones[2].size"; for
// a record it reads "into Zone of type object".
std::unexpected<qv::Error> Mismatch(const json::Value& v, const Codec& c, const Where* at) {
  std::string text = "json: cannot decode " + std::string(JSONKindName(v));
  if (v.is_number()) text += " " + v.dump();
  text += " into ";
  if (c.kind == Kind::kRecord)
    text += std::string(c.info().name) + " of type object";
  else
    text += "a value of type " + TypeName(c);
  if (at != nullptr) text += " at \"" + PathOf(at) + "\"";
  return Fail(std::move(text));
}

using detail::DecodeBudget;

// Declared ahead because Decode and DecodeMembers call each other.
Result<void> Decode(const Codec& c, const json::Value& v, void* p, const Where* at, DecodeBudget& budget);

// Parts are decoded first at their own offsets against the same JSON object, so a part's keys are
// looked up in that object. JSON members that no field names are ignored. The first failure
// returns at once, and fields decoded before it keep their values, which is why callers may need
// detail::Reset.
Result<void> DecodeMembers(const RecordInfo& info, const json::Value& v, void* rec, const Where* at,
                           DecodeBudget& budget) {
  for (const Part& part : info.parts)
    if (auto r = DecodeMembers(part.info(), v, At(rec, part.offset), at, budget); !r) return r;
  for (const Field& f : info.fields) {
    const json::Value* member = json::Find(v, f.key);
    // A key missing from the object leaves its field fresh.
    if (member == nullptr) continue;
    Where here{at, f.key, 0};
    if (auto r = Decode(*f.codec, *member, At(rec, f.offset), &here, budget); !r) return r;
  }
  return {};
}

// Stored unsigned values are checked against Int's maximum only; signed values are checked against
// both ends. Example: 3000000000 into int32 exceeds 2147483647 and fails, while -5 fits.
template <class Int>
Result<void> DecodeInt(const Codec& c, const json::Value& v, void* p, const Where* at) {
  // Integers only: a fraction or an exponent is no integer, as the API's decoder sees it.
  if (!v.is_number_integer()) return Mismatch(v, c, at);
  if (v.is_number_unsigned()) {
    uint64_t u = v.get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<Int>::max())) return Mismatch(v, c, at);
    *static_cast<Int*>(p) = static_cast<Int>(u);
    return {};
  }
  int64_t i = v.get<int64_t>();
  if (i < std::numeric_limits<Int>::min() || i > std::numeric_limits<Int>::max()) return Mismatch(v, c, at);
  *static_cast<Int*>(p) = static_cast<Int>(i);
  return {};
}

// Null leaves the fresh value as it is: absent, zero or empty.
Result<void> Decode(const Codec& c, const json::Value& v, void* p, const Where* at, DecodeBudget& budget) {
  // Because this returns before the kOptional case, null never emplaces an optional, so the
  // optional stays absent.
  if (v.is_null()) return {};
  switch (c.kind) {
    case Kind::kText:
      if (!v.is_string()) return Mismatch(v, c, at);
      *static_cast<std::string*>(p) = v.get_ref<const std::string&>();
      return {};
    case Kind::kInt64:
      return DecodeInt<int64_t>(c, v, p, at);
    case Kind::kInt32:
      return DecodeInt<int32_t>(c, v, p, at);
    case Kind::kFloat64:
      if (!v.is_number()) return Mismatch(v, c, at);
      *static_cast<double*>(p) = v.get<double>();
      return {};
    case Kind::kFloat32: {
      // The nearest 32-bit float; a number beyond its range fails, as an integer out of range does.
      if (!v.is_number()) return Mismatch(v, c, at);
      float f = static_cast<float>(v.get<double>());
      if (std::isinf(f)) return Mismatch(v, c, at);
      *static_cast<float*>(p) = f;
      return {};
    }
    case Kind::kBool:
      if (!v.is_boolean()) return Mismatch(v, c, at);
      *static_cast<bool*>(p) = v.get<bool>();
      return {};
    case Kind::kDateTime: {
      if (!v.is_string()) return Mismatch(v, c, at);
      // ParseDateTime turns "" into a fresh DateTimeValue, so an empty string decodes without
      // failing.
      auto t = ParseDateTime(v.get_ref<const std::string&>());
      if (!t) {
        // The parse error's own text, with the path added, in the same form Mismatch uses.
        std::string text = t.error().Message();
        if (at != nullptr) text += " at \"" + PathOf(at) + "\"";
        return Fail(std::move(text));
      }
      *static_cast<DateTimeValue*>(p) = *t;
      return {};
    }
    case Kind::kGeneric:
      *static_cast<json::Value*>(p) = v;
      return {};
    case Kind::kRecord:
      if (!v.is_object()) return Mismatch(v, c, at);
      return DecodeMembers(c.info(), v, p, at, budget);
    case Kind::kOptional:
      // emplace makes the inner value in place. Nested optionals unwrap one level per call, and
      // the same Where is kept because no step is added.
      return Decode(*c.inner, v, c.emplace(p), at, budget);
    case Kind::kList: {
      if (!v.is_array()) return Mismatch(v, c, at);
      // The budget is charged item count times item size before any allocation, and one budget
      // serves the whole decoding, so nested lists add up. Example: 1000 items of 32 bytes take
      // 32000.
      if (!budget.Take(v.size() * c.item_size)) return Fail(detail::OverBudget());
      // Items are sized first and then decoded in place. After a failure at item i, the items
      // behind it stay fresh.
      c.resize(p, v.size());
      for (size_t i = 0; i < v.size(); i++) {
        Where here{at, {}, i};
        if (auto r = Decode(*c.inner, v[i], c.item(p, i), &here, budget); !r) return r;
      }
      return {};
    }
  }
  return {};
}

}  // namespace

// ---- Date-times ----

namespace {

// Writes into a fixed buffer and returns the length written, with a millisecond fraction.
size_t FormatDateTimeTo(char (&out)[kRFC3339Room], const DateTimeValue& t) {
  DateTime shown = t;
  if (shown.offset_seconds == 0) shown.utc = true;  // a zero offset is written as "Z"
  return FormatRFC3339To(out, shown, Fraction::kMillis);
}

}  // namespace

std::string FormatDateTime(const DateTimeValue& t) {
  char out[kRFC3339Room];
  return std::string(out, FormatDateTimeTo(out, t));
}

Result<DateTimeValue> ParseDateTime(std::string_view text) {
  // The empty string stands for the fresh value rather than an error.
  if (text.empty()) return DateTimeValue();
  auto t = ParseRFC3339(text);
  // The quoted input and the parser's message are both cut to a readable length.
  if (!t) return Fail("parsing time " + json::Quote(CutText(text), false) + ": " + CutText(t.error().Message()));
  return DateTimeValue(*t);
}

// ---- The engine ----

namespace {

// Declared ahead because EncodeValue and EncodeMembers call each other.
void EncodeMembers(const RecordInfo& info, const void* rec, json::Writer& w);

// Out of the member loop, which would otherwise set up the buffer's frame and its stack
// guard for every record.
[[gnu::noinline]] void EncodeDateTime(const DateTimeValue& t, json::Writer& w) {
  char text[kRFC3339Room];
  w.String(std::string_view(text, FormatDateTimeTo(text, t)));
}

// A value of any kind; inlined where members are written, so that a scalar member costs
// no call of its own.
[[gnu::always_inline]] inline void EncodeValue(const Codec* c, const void* p, json::Writer& w) {
  // An optional is its value, or null.
  while (c->kind == Kind::kOptional) {
    // Absent members with kOmitAbsent or kOmitEmpty were skipped by EncodeMembers; the absent ones
    // that reach here belong to kRequired or kAlways fields, or to list items, and are written as
    // null.
    p = c->get(p);
    if (p == nullptr) {
      w.Null();
      return;
    }
    c = c->inner;
  }
  // Most members are texts: they skip the switch.
  if (c->kind == Kind::kText) {
    w.String(*static_cast<const std::string*>(p));
    return;
  }
  switch (c->kind) {
    case Kind::kInt64:
      w.Int(*static_cast<const int64_t*>(p));
      return;
    case Kind::kInt32:
      w.Int(*static_cast<const int32_t*>(p));
      return;
    case Kind::kFloat64:
      w.Float(*static_cast<const double*>(p));
      return;
    case Kind::kFloat32:
      w.Float(*static_cast<const float*>(p), 32);
      return;
    case Kind::kBool:
      w.Bool(*static_cast<const bool*>(p));
      return;
    case Kind::kDateTime:
      EncodeDateTime(*static_cast<const DateTimeValue*>(p), w);
      return;
    case Kind::kGeneric:
      w.Write(*static_cast<const json::Value*>(p));
      return;
    case Kind::kRecord:
      w.BeginObject();
      EncodeMembers(c->info(), p, w);
      w.EndObject();
      return;
    case Kind::kList: {
      w.BeginArray();
      size_t n = c->size(p);
      // Items go through the out-of-line EncodeWith, which keeps recursion out of the inlined
      // body. The const_cast is needed only because item takes a mutable pointer; the item is only
      // read here.
      for (size_t i = 0; i < n; i++) EncodeWith(*c->inner, c->item(const_cast<void*>(p), i), w);
      w.EndArray();
      return;
    }
    // These cases are never reached; they are listed so that the switch names every kind.
    case Kind::kText:
    case Kind::kOptional:
      return;  // written or unwrapped above
  }
}

// The members of a record, its embedded parts first, into the open object.
void EncodeMembers(const RecordInfo& info, const void* rec, json::Writer& w) {
  // Parts come first, so an embedded part's members precede the record's own members in the
  // object.
  for (const Part& part : info.parts) EncodeMembers(part.info(), At(rec, part.offset), w);
  for (const Field& f : info.fields) {
    const void* p = At(rec, f.offset);
    if (Omitted(f, p)) continue;
    // When key_text is set it is written in place of key.
    if (f.key_text)
      w.Key(f.key_text);
    else
      w.Key(f.key);
    EncodeValue(f.codec, p, w);
  }
}

}  // namespace

// The out-of-line entry point, used by lists and by callers outside this file.
void EncodeWith(const Codec& c, const void* p, json::Writer& w) { EncodeValue(&c, p, w); }

// Starts with a fresh budget and no path, so a mismatch at the top level carries no "at" suffix.
Result<void> DecodeWith(const Codec& codec, const json::Value& v, void* value) {
  DecodeBudget budget;
  return Decode(codec, v, value, nullptr, budget);
}

// Back to the fresh value, after a decoding that stopped half way.
void detail::Reset(const Codec& c, void* p) {
  // Needed because a streamed decoding may give up after writing part of the value. Records and
  // optionals delegate to the codec's own reset, and lists shrink to zero items.
  switch (c.kind) {
    case Kind::kText:
      static_cast<std::string*>(p)->clear();
      return;
    case Kind::kInt64:
      *static_cast<int64_t*>(p) = 0;
      return;
    case Kind::kInt32:
      *static_cast<int32_t*>(p) = 0;
      return;
    case Kind::kFloat64:
      *static_cast<double*>(p) = 0;
      return;
    case Kind::kFloat32:
      *static_cast<float*>(p) = 0;
      return;
    case Kind::kBool:
      *static_cast<bool*>(p) = false;
      return;
    case Kind::kDateTime:
      *static_cast<DateTimeValue*>(p) = DateTimeValue();
      return;
    case Kind::kGeneric:
      *static_cast<json::Value*>(p) = json::Value();
      return;
    case Kind::kRecord:
    case Kind::kOptional:
      c.reset(p);
      return;
    case Kind::kList:
      c.resize(p, 0);
      return;
  }
}

Result<void> ParseAndDecode(std::string_view text, const Codec& codec, void* value, IllFormedText ill_formed) {
  // The error case is a definite failure, true means the value is fully decoded, and false means
  // the streaming reader did not take the text.
  auto streamed = detail::StreamDecode(text, codec, value);
  if (!streamed) return std::unexpected(streamed.error());
  if (*streamed) return {};
  // Both ways read the mended text, so that they agree on it.
  if (ill_formed == IllFormedText::kReplaced)
    if (std::optional<std::string> mended = detail::MendStrings(text)) {
      // MendStrings yields text only when it changed something. The recursion passes kRefused, so
      // mending happens at most once.
      detail::Reset(codec, value);
      return ParseAndDecode(*mended, codec, value, IllFormedText::kRefused);
    }
  // The long way: the parsed tree, then the tree's decoder, as the rules are written.
  detail::Reset(codec, value);
  auto v = json::Parse(text);
  if (!v) return std::unexpected(v.error());
  // A fresh budget, because the streamed attempt's spending does not carry over.
  DecodeBudget budget;
  return Decode(codec, *v, value, nullptr, budget);
}

std::string ToJSONWith(const Codec& codec, const void* value, int indent, bool escape_html) {
  // indent and escape_html are passed to the writer, and Take hands back the finished text.
  json::Writer w(indent, escape_html);
  EncodeWith(codec, value, w);
  return w.Take();
}

// ---- Scalar codecs, made once here ----

namespace {

// M is not used in the body, but each instantiation gets its own static, so every scalar type has
// one Codec made on first use.
template <class M>
const Codec& Scalar(Kind kind) {
  static const Codec c{.kind = kind};
  return c;
}

}  // namespace

// Each accessor returns the same object on every call.
const Codec& CodecFor<std::string>::Get() { return Scalar<std::string>(Kind::kText); }
const Codec& CodecFor<int64_t>::Get() { return Scalar<int64_t>(Kind::kInt64); }
const Codec& CodecFor<int32_t>::Get() { return Scalar<int32_t>(Kind::kInt32); }
const Codec& CodecFor<double>::Get() { return Scalar<double>(Kind::kFloat64); }
const Codec& CodecFor<float>::Get() { return Scalar<float>(Kind::kFloat32); }
const Codec& CodecFor<bool>::Get() { return Scalar<bool>(Kind::kBool); }
const Codec& CodecFor<DateTimeValue>::Get() { return Scalar<DateTimeValue>(Kind::kDateTime); }
const Codec& CodecFor<json::Value>::Get() { return Scalar<json::Value>(Kind::kGeneric); }

// Optional and list codecs for these element types are instantiated here, in one place.
const Codec& CodecFor<std::optional<std::string>>::Get() { return OptionalCodec<std::string>(); }
const Codec& CodecFor<std::optional<int64_t>>::Get() { return OptionalCodec<int64_t>(); }
const Codec& CodecFor<std::optional<int32_t>>::Get() { return OptionalCodec<int32_t>(); }
const Codec& CodecFor<std::optional<double>>::Get() { return OptionalCodec<double>(); }
const Codec& CodecFor<std::optional<float>>::Get() { return OptionalCodec<float>(); }
const Codec& CodecFor<std::optional<bool>>::Get() { return OptionalCodec<bool>(); }
const Codec& CodecFor<std::optional<DateTimeValue>>::Get() { return OptionalCodec<DateTimeValue>(); }

const Codec& CodecFor<std::vector<std::string>>::Get() { return ListCodec<std::string>(); }
const Codec& CodecFor<std::vector<json::Value>>::Get() { return ListCodec<json::Value>(); }
const Codec& CodecFor<std::optional<std::vector<std::string>>>::Get() {
  return OptionalCodec<std::vector<std::string>>();
}
const Codec& CodecFor<std::optional<std::vector<json::Value>>>::Get() {
  return OptionalCodec<std::vector<json::Value>>();
}

}  // namespace qv::api
