// Decoding JSON text into records with no parsed tree in between, two quick ways: the
// typed reader, which reads the text as the members' types expect it, and where it is
// not sure, the strict tokenizer (or nlohmann-json's parser) handing its events to a
// SAX decoder. Only text that decodes cleanly is finished here: at the first value of
// a wrong kind, a key that matches a member only without regard to case or comes twice
// in one object, or a syntax error, the decoder stops and the caller decodes the text
// the long way, whose outcome is then the rule (the same value, the same error).
#include "api/records/stream_decode.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "api/records/json_tokens.hpp"
#include "support/ascii.hpp"

namespace qv::api::detail {

Error OverBudget() {
  return Error("json: the reply decodes into more than " + std::to_string(kMaxDecodedBytes >> 20) + " MiB of records");
}

namespace {

using DomBuilder = nlohmann::detail::json_sax_dom_parser<json::Value>;

// Where the next value goes.
enum class Into : uint8_t {
  kMember,  // `codec` at `target`
  kSkip,    // nowhere: an unknown key's value
  kShared,  // every member of `shared_`: one key of a composite that several parts hold
};

struct Slot {
  Into into = Into::kSkip;
  const Codec* codec = nullptr;
  void* target = nullptr;
};

// What one value of a generic part costs in memory, about: an object's member takes
// its key and a node of the map, an array's item its slot and the array's spare room.
constexpr size_t kGenericValueBytes = 64;

// The most room made for a page's items ahead of them.
constexpr size_t kMaxReservedBytes = size_t{4} << 20;
// The most room made for a member's list as the last one took (see TypedReader::List).
constexpr size_t kMaxGuessedRoomBytes = 4096;

// The hash of a key, the same for keys that are equal without regard to case: it takes
// the length and three bytes, each with bit 0x20 set, which folds ASCII letters.
uint32_t FoldedHash(std::string_view key) {
  const size_t n = key.size();
  if (n == 0) return 0;
  auto at = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(key[i]) | 0x20); };
  return (static_cast<uint32_t>(n) * 0x9E3779B1u) ^ (at(0) * 0x85EBCA77u) ^ (at(n / 2) * 0xC2B2AE3Du) ^
         (at(n - 1) * 0x27D4EB2Fu);
}

// The members of a record (its parts' first, as Match walks them), looked up by key
// folded to lower case: each group holds the members whose keys fold to the same text.
class KeyTable {
 public:
  // Text members, the most common by far, are read in line by TypedReader.
  enum class Text : uint8_t { kNone, kPlain, kOptional };
  struct Member {
    const Codec* codec;
    size_t offset;  // in the record
    size_t index;   // the member's bit in the record's words of seen_
    Text text = Text::kNone;
    uint64_t bit = 0;   // its bit in a record's one word, for records of 64 members at most
    uint32_t room = 0;  // for a list: the room TypedReader makes for its items ahead (see List)
    // The table of the record the member holds (through optionals and lists), once
    // TypedReader has looked it up; nullptr for none.
    KeyTable* nested = nullptr;
    bool nested_known = false;
  };
  struct Group {
    std::string_view key;  // the first member's
    uint32_t first;        // in members_
    uint32_t count;
    uint32_t after = 0;     // 1 + the group whose key comes next in byte order; 0 for none
    bool expected = false;  // one member, and a key that JSON writes as it is
    bool shared = false;    // several members, and each has the key itself
    Member* one = nullptr;  // the member of a group of one
    // TypedReader's guess at the key after this one: the one that came after it last.
    Group* next = nullptr;
    // The key as a reply writes it, quotes and colon: `"key":`, when expected and short
    // enough to compare in a few instructions; `written_bits` has a bit for each of its bytes.
    uint32_t written_bits = 0;
    uint8_t written_size = 0;
    char written[32] = {};
  };

  explicit KeyTable(const RecordInfo& info) {
    std::vector<std::string_view> keys;
    Add(info, 0, keys);
    words = (members_.size() + 63) / 64;
    size_t slots = 8;
    while (slots < 2 * keys.size()) slots *= 2;
    slots_.assign(slots, 0);
    mask_ = static_cast<uint32_t>(slots - 1);
    // Members of one group go next to each other, in their order.
    std::vector<Member> grouped;
    std::vector<bool> placed(keys.size());
    for (size_t i = 0; i < keys.size(); i++) {
      if (placed[i]) continue;
      Group g{keys[i], static_cast<uint32_t>(grouped.size()), 0};
      for (size_t j = i; j < keys.size(); j++)
        if (!placed[j] && AsciiEqualFold(keys[i], keys[j])) {
          placed[j] = true;
          grouped.push_back(members_[j]);
          g.count++;
        }
      g.expected =
          g.count == 1 && tokens::PlainRunEnd(g.key.data(), g.key.data() + g.key.size()) == g.key.data() + g.key.size();
      g.shared = g.count > 1 && std::all_of(grouped.end() - g.count, grouped.end(),
                                            [&](const Member& m) { return keys[m.index] == g.key; });
      if (g.expected) Write(g, g.key);
      uint32_t slot = FoldedHash(g.key) & mask_;
      while (slots_[slot] != 0) slot = (slot + 1) & mask_;
      groups_.push_back(g);
      slots_[slot] = static_cast<uint32_t>(groups_.size());
    }
    members_ = std::move(grouped);
    for (Member& m : members_) m.bit = m.index < 64 ? uint64_t{1} << m.index : 0;
    for (Group& g : groups_)
      if (g.count == 1) g.one = &members_[g.first];
    // Replies mostly write keys in byte order: each group names the one after it.
    std::vector<uint32_t> order(groups_.size());
    for (uint32_t i = 0; i < order.size(); i++) order[i] = i;
    std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return groups_[a].key < groups_[b].key; });
    for (size_t i = 0; i + 1 < order.size(); i++) groups_[order[i]].after = order[i + 1] + 1;
    if (!order.empty()) first_key = order[0] + 1;
    known_ = groups_.size();
    groups_.reserve(known_ + kUnknownKeys);  // so that the groups stay where they are
    Unlearn();
  }

  // Back to TypedReader's first guesses: keys in byte order, no room for lists ahead,
  // no unknown keys.
  void Unlearn() {
    groups_.erase(groups_.begin() + static_cast<ptrdiff_t>(known_), groups_.end());
    for (Group& g : groups_) g.next = g.after != 0 ? &groups_[g.after - 1] : nullptr;
    first_next = first_key != 0 ? &groups_[first_key - 1] : nullptr;
    for (Member& m : members_) m.room = 0;
  }

  // A group of no member, for `key` that is no member's (not even without regard to
  // case): when a reply writes it again where it wrote it before, TypedReader passes its
  // value over without a lookup. Null for a key that cannot be compared as written, or
  // when kUnknownKeys are kept already.
  Group* Unknown(std::string_view key) {
    Group g{{}, 0, 0};
    if (tokens::PlainRunEnd(key.data(), key.data() + key.size()) != key.data() + key.size()) return nullptr;
    Write(g, key);
    if (g.written_bits == 0) return nullptr;
    for (size_t i = known_; i < groups_.size(); i++)
      if (std::memcmp(groups_[i].written, g.written, sizeof g.written) == 0) return &groups_[i];
    if (groups_.size() == known_ + kUnknownKeys) return nullptr;
    groups_.push_back(g);
    return &groups_.back();
  }

  // The group of members whose keys fold to `key`'s text (`exact` when the first
  // member's key is `key` itself); null when there is none.
  const Group* Find(std::string_view key, bool& exact) const {
    for (uint32_t slot = FoldedHash(key) & mask_; slots_[slot] != 0; slot = (slot + 1) & mask_) {
      const Group& g = groups_[slots_[slot] - 1];
      if (g.key.size() != key.size()) continue;
      exact = std::memcmp(g.key.data(), key.data(), key.size()) == 0;
      if (exact || AsciiEqualFold(g.key, key)) return &g;
    }
    return nullptr;
  }
  Group* Find(std::string_view key, bool& exact) { return const_cast<Group*>(std::as_const(*this).Find(key, exact)); }
  const Member& member(uint32_t i) const { return members_[i]; }
  Member& member(uint32_t i) { return members_[i]; }
  const Group& group(uint32_t one_based) const { return groups_[one_based - 1]; }
  Group& group(uint32_t one_based) { return groups_[one_based - 1]; }

  // The key of group `one_based` when it may be taken by its text alone, else empty.
  std::string_view Expected(uint32_t one_based) const {
    if (one_based == 0) return {};
    const Group& g = groups_[one_based - 1];
    return g.expected ? g.key : std::string_view();
  }

#if defined(__SSE2__)
  // A bit for each of the sixteen bytes at a that is the byte at b.
  [[gnu::always_inline]] static uint32_t SameBits16(const char* a, const char* b) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a));
    const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b));
    return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, y)));
  }
#endif

  // Whether group `g`'s key, as a reply writes it (`"key":`), is at `lex.p` (never for
  // a key that is not expected); if so, it is read.
  [[gnu::always_inline]] static bool Ahead(const Group& g, tokens::Lexer& lex) {
    if (g.written_bits == 0) return false;
    const size_t n = g.written_size;
#if defined(__SSE2__)
    if (lex.end - lex.p >= 32) {
      uint32_t same = SameBits16(lex.p, g.written);
      if (n > 16) same |= SameBits16(lex.p + 16, g.written + 16) << 16;
      if ((same & g.written_bits) != g.written_bits) return false;
      lex.p += n;
      return true;
    }
#endif
    if (static_cast<size_t>(lex.end - lex.p) < n || std::memcmp(lex.p, g.written, n) != 0) return false;
    lex.p += n;
    return true;
  }

  size_t words = 0;             // of seen_ for one open record
  uint32_t first_key = 0;       // 1 + the group with the first key in byte order; 0 for none
  Group* first_next = nullptr;  // TypedReader's guess at the first key: the one that came first last
  uint32_t learned_in = 0;      // the decoding whose replies the guesses come from (KeyTables::Begin)

 private:
  // The unknown keys kept in one decoding, at most.
  static constexpr size_t kUnknownKeys = 4;

  // `key` as a reply writes it, into `g`, when it is short enough.
  static void Write(Group& g, std::string_view key) {
    const size_t n = key.size() + 3;
    if (n > sizeof g.written) return;
    g.written[0] = '"';
    std::memcpy(g.written + 1, key.data(), key.size());
    std::memcpy(g.written + n - 2, "\":", 2);
    g.written_bits = n == 32 ? ~0u : (1u << n) - 1;
    g.written_size = static_cast<uint8_t>(n);
  }

  void Add(const RecordInfo& info, size_t offset, std::vector<std::string_view>& keys) {
    for (const Part& part : info.parts) Add(part.info(), offset + part.offset, keys);
    for (const Field& f : info.fields) {
      const Text text = f.codec == &CodecFor<std::string>::Get()                  ? Text::kPlain
                        : f.codec == &CodecFor<std::optional<std::string>>::Get() ? Text::kOptional
                                                                                  : Text::kNone;
      members_.push_back(Member{f.codec, offset + f.offset, members_.size(), text});
      keys.push_back(f.key);
    }
  }

  std::vector<Member> members_;
  std::vector<Group> groups_;  // the members' groups (known_ of them), then unknown keys'
  size_t known_ = 0;
  std::vector<uint32_t> slots_;  // 1 + the index of a group; 0 for a free slot
  uint32_t mask_ = 0;
};

// The key tables of the records a thread's decodings meet, each made at its first use
// and kept: a listing decodes page after page of the same records.
class KeyTables {
 public:
  // A new decoding: what TypedReader learns of replies holds within one decoding only,
  // so that a reply decodes the same way whatever came before it.
  uint32_t Begin() { return ++decoding_; }

  KeyTable& Of(const RecordInfo& info) {
    for (const auto& [of, table] : tables_)
      if (of == &info) return *table;
    tables_.emplace_back(&info, std::make_unique<KeyTable>(info));
    return *tables_.back().second;
  }

 private:
  std::vector<std::pair<const RecordInfo*, std::unique_ptr<KeyTable>>> tables_;
  uint32_t decoding_ = 0;
};

// ---- Scalars into members, for both quick ways ----
// Each puts a value into the member of codec `c` at `p` (optionals already made
// present); false when it does not fit the member (a wrong kind, a number out of
// range, a bad date-time), and the long way is to say why.

template <class Int>
bool PutInt(void* p, int64_t v) {
  if (v < std::numeric_limits<Int>::min() || v > std::numeric_limits<Int>::max()) return false;
  *static_cast<Int*>(p) = static_cast<Int>(v);
  return true;
}
template <class Int>
bool PutInt(void* p, uint64_t v) {
  if (v > static_cast<uint64_t>(std::numeric_limits<Int>::max())) return false;
  *static_cast<Int*>(p) = static_cast<Int>(v);
  return true;
}

template <class V>
bool PutGeneric(const Codec& c, void* p, V&& v) {
  if (c.kind != Kind::kGeneric) return false;
  *static_cast<json::Value*>(p) = json::Value(std::forward<V>(v));
  return true;
}

bool PutFloat(const Codec& c, void* p, double v) {
  if (c.kind == Kind::kFloat64) {
    *static_cast<double*>(p) = v;
    return true;
  }
  // The nearest 32-bit float; a number beyond its range fails.
  float f = static_cast<float>(v);
  if (std::isinf(f)) return false;
  *static_cast<float*>(p) = f;
  return true;
}

bool Put(const Codec& c, void* p, bool v) {
  if (c.kind == Kind::kBool) {
    *static_cast<bool*>(p) = v;
    return true;
  }
  return PutGeneric(c, p, v);
}

template <class Number>
requires std::is_same_v<Number, int64_t> || std::is_same_v<Number, uint64_t>
bool Put(const Codec& c, void* p, Number v) {
  switch (c.kind) {
    case Kind::kInt64:
      return PutInt<int64_t>(p, v);
    case Kind::kInt32:
      return PutInt<int32_t>(p, v);
    case Kind::kFloat64:
    case Kind::kFloat32:
      return PutFloat(c, p, static_cast<double>(v));
    default:
      return PutGeneric(c, p, v);
  }
}

bool Put(const Codec& c, void* p, double v) {
  // A fraction or an exponent is no integer, as the API's decoder sees it.
  if (c.kind == Kind::kFloat64 || c.kind == Kind::kFloat32) return PutFloat(c, p, v);
  return PutGeneric(c, p, v);
}

bool Put(const Codec& c, void* p, std::string_view v) {
  switch (c.kind) {
    case Kind::kText: {
      // Made anew in its size: cheaper than assigning to the fresh value.
      auto* text = static_cast<std::string*>(p);
      std::destroy_at(text);
      std::construct_at(text, v);
      return true;
    }
    case Kind::kDateTime: {
      auto t = ParseDateTime(v);
      if (!t) return false;
      *static_cast<DateTimeValue*>(p) = *t;
      return true;
    }
    default:
      return PutGeneric(c, p, std::string(v));
  }
}

bool Put(const Codec& c, void* p, const tokens::Number& n) {
  switch (n.kind) {
    case tokens::Number::kUnsigned:
      return Put(c, p, n.u);
    case tokens::Number::kSigned:
      return Put(c, p, n.i);
    case tokens::Number::kFloat:
      break;
  }
  return Put(c, p, n.d);
}

// Room in a page's list (`codec` at `list`, whose text starts at `list_at`) for as many
// items as the rest of the text holds of the size of its first (which ended at `at`),
// an eighth more for items a little longer, within what the list may take: it saves
// moving the items as the list grows. The room is a power of two, as the list would
// grow to without it, so that a list that grows on takes no more memory at any time
// than it would have.
void Reserve(const Codec& codec, void* list, const char* list_at, const char* at, const char* end,
             const DecodeBudget& budget) {
  const size_t first = static_cast<size_t>(at - list_at);
  size_t items = 1 + static_cast<size_t>(end - at) / std::max<size_t>(first, 1);
  items += items / 8;
  const size_t most = std::bit_floor(std::min(kMaxReservedBytes, budget.left) / codec.item_size);
  if (most > 1) codec.reserve(list, std::bit_ceil(std::min(items, most)));
}

enum class FrameKind : uint8_t { kRecord, kList, kSkip, kCapture };

// An open object or array.
struct Frame {
  FrameKind kind;
  const Codec* codec;  // kRecord: the record's; kList: the list's
  void* target;
  size_t seen_at = 0;              // kRecord: its first word in seen_; kList: its items, till reserved
  Slot next{};                     // kRecord: the slot of the value after the last key
  const KeyTable* keys = nullptr;  // kRecord: its members by key
  uint32_t expect = 0;             // kRecord: 1 + the group of the key expected next; 0 for none
  const char* list_at = nullptr;   // kList: where its text starts, when it is to be reserved
};

// The SAX handler of nlohmann-json.
class StreamDecoder {
 public:
  StreamDecoder(const Codec& codec, void* value, KeyTables& tables)
      : root_{Into::kMember, &codec, value}, tables_(tables) {}

  // Set when the decoding stopped: retry_ for the long way, else error_ says why.
  bool retry_ = false;
  std::optional<Error> error_;

  bool null() { return Scalar(nullptr); }
  bool boolean(bool v) { return Scalar(v); }
  bool number_integer(int64_t v) { return Scalar(v); }
  bool number_unsigned(uint64_t v) { return Scalar(v); }
  bool number_float(double v, const std::string&) { return Scalar(v); }
  bool string(std::string_view v) { return Scalar(v); }
  bool binary(json::Value::binary_t&) { return Retry(); }

  bool start_object(size_t) { return Open(true); }
  bool start_array(size_t) { return Open(false); }
  bool end_object() { return Close(true); }
  bool end_array() { return Close(false); }

  bool key(std::string_view k) {
    Frame& top = frames_.back();
    if (top.kind == FrameKind::kCapture) {
      std::string copy(k);
      return dom_->key(copy);
    }
    if (top.kind == FrameKind::kSkip) return true;
    return MatchKey(top, k);
  }

  // The key the open record expects next (the quick reader compares the text with it),
  // and that key read: as key() with it, without the lookup.
  std::string_view expected_key() const {
    const Frame& top = frames_.back();
    return top.kind == FrameKind::kRecord ? top.keys->Expected(top.expect) : std::string_view();
  }
  bool expected_key_read() {
    Frame& top = frames_.back();
    return MatchOne(top, top.keys->group(top.expect));
  }

  bool parse_error(size_t, const std::string&, const nlohmann::detail::exception&) { return Retry(); }

  // The quick reader's place in the text.
  void follow(const char* const* at, const char* end) {
    at_ = at;
    end_ = end;
  }

 private:
  bool Retry() {
    retry_ = true;
    return false;
  }
  bool Stop(Error e) {
    error_ = std::move(e);
    return false;
  }

  // The slot of the value that starts now.
  [[gnu::always_inline]] bool TakeSlot(Slot& slot) {
    if (frames_.empty()) {
      slot = root_;
      return true;
    }
    Frame& top = frames_.back();
    switch (top.kind) {
      case FrameKind::kRecord:
        slot = top.next;
        top.next = Slot{};
        return true;
      case FrameKind::kList:
        if (!budget_.Take(top.codec->item_size)) return Stop(OverBudget());
        if (top.list_at != nullptr && top.seen_at++ == 1) {
          Reserve(*top.codec, top.target, top.list_at, *at_, end_, budget_);
          top.list_at = nullptr;
        }
        slot = Slot{Into::kMember, top.codec->inner, top.codec->append(top.target)};
        return true;
      case FrameKind::kSkip:
        slot = Slot{};
        return true;
      case FrameKind::kCapture:
        slot = Slot{Into::kShared};  // unused: captured values go to the builder
        return true;
    }
    return true;
  }

  // ---- Scalars ----

  template <class V>
  bool Scalar(V&& v) {
    if (!frames_.empty() && frames_.back().kind == FrameKind::kCapture) return Captured(std::forward<V>(v));
    Slot slot;
    if (!TakeSlot(slot)) return false;
    if (slot.into == Into::kSkip) return true;
    if (slot.into == Into::kShared) {
      if constexpr (std::is_same_v<std::decay_t<V>, std::string_view>)
        return Shared(json::Value(std::string(v)));
      else
        return Shared(json::Value(v));
    }
    if constexpr (std::is_same_v<std::decay_t<V>, std::nullptr_t>) {
      return true;  // null leaves the fresh value as it is: absent, zero or empty
    } else {
      const Codec* c = slot.codec;
      void* p = slot.target;
      while (c->kind == Kind::kOptional) {
        p = c->emplace(p);
        c = c->inner;
      }
      return Put(*c, p, std::forward<V>(v)) || Retry();
    }
  }

  template <class V>
  bool Captured(V&& v) {
    if (!budget_.Take(kGenericValueBytes)) return Stop(OverBudget());
    if constexpr (std::is_same_v<std::decay_t<V>, std::nullptr_t>)
      return dom_->null();
    else if constexpr (std::is_same_v<std::decay_t<V>, bool>)
      return dom_->boolean(v);
    else if constexpr (std::is_same_v<std::decay_t<V>, int64_t>)
      return dom_->number_integer(v);
    else if constexpr (std::is_same_v<std::decay_t<V>, uint64_t>)
      return dom_->number_unsigned(v);
    else if constexpr (std::is_same_v<std::decay_t<V>, double>)
      return dom_->number_float(v, {});
    else {
      std::string copy(v);
      return dom_->string(copy);
    }
  }

  // One value for several members: each decodes it from the parsed value.
  bool Shared(json::Value v) {
    for (const Slot& s : shared_)
      if (!DecodeWith(*s.codec, v, s.target)) return Retry();
    return true;
  }

  // ---- Objects and arrays ----

  bool Open(bool object) {
    if (++depth_ > json::kMaxDepth)
      return Stop(Error("invalid JSON: nested deeper than " + std::to_string(json::kMaxDepth) + " levels"));
    if (!frames_.empty() && frames_.back().kind == FrameKind::kCapture) {
      if (!budget_.Take(kGenericValueBytes)) return Stop(OverBudget());
      frames_.push_back(Frame{FrameKind::kCapture, nullptr, nullptr});
      return object ? dom_->start_object(size_t(-1)) : dom_->start_array(size_t(-1));
    }
    Slot slot;
    if (!TakeSlot(slot)) return false;
    if (slot.into == Into::kSkip) {
      frames_.push_back(Frame{FrameKind::kSkip, nullptr, nullptr});
      return true;
    }
    if (slot.into == Into::kShared) {
      capturing_shared_ = true;
      return StartCapture(shared_value_, object);
    }
    const Codec* c = slot.codec;
    void* p = slot.target;
    while (c->kind == Kind::kOptional) {
      p = c->emplace(p);
      c = c->inner;
    }
    if (c->kind == Kind::kGeneric) return StartCapture(*static_cast<json::Value*>(p), object);
    if (object && c->kind == Kind::kRecord) {
      const KeyTable& keys = tables_.Of(c->info());
      frames_.push_back(Frame{FrameKind::kRecord, c, p, seen_used_, Slot{}, &keys, keys.first_key});
      // The words stay when a record closes: the next one clears what it takes.
      if (seen_.size() < seen_used_ + keys.words) seen_.resize(seen_used_ + keys.words);
      std::fill_n(seen_.begin() + static_cast<ptrdiff_t>(seen_used_), keys.words, 0);
      seen_used_ += keys.words;
      return true;
    }
    if (!object && c->kind == Kind::kList) {
      c->resize(p, 0);
      // The list of a page (or the reply): room is made for its items once the first is
      // read. Only for these, as a page holds few lists and a list may hold many.
      const bool page = frames_.empty() || (frames_.size() == 1 && frames_[0].kind == FrameKind::kRecord);
      frames_.push_back(Frame{FrameKind::kList, c, p});
      if (at_ != nullptr && page) frames_.back().list_at = *at_;
      return true;
    }
    return Retry();
  }

  bool StartCapture(json::Value& into, bool object) {
    if (!budget_.Take(kGenericValueBytes)) return Stop(OverBudget());
    into = json::Value();
    dom_.emplace(into, false);
    frames_.push_back(Frame{FrameKind::kCapture, nullptr, nullptr});
    return object ? dom_->start_object(size_t(-1)) : dom_->start_array(size_t(-1));
  }

  bool Close(bool object) {
    depth_--;
    Frame f = frames_.back();
    frames_.pop_back();
    switch (f.kind) {
      case FrameKind::kRecord:
        seen_used_ = f.seen_at;
        return true;
      case FrameKind::kList:
      case FrameKind::kSkip:
        return true;
      case FrameKind::kCapture: {
        if (object)
          dom_->end_object();
        else
          dom_->end_array();
        if (!frames_.empty() && frames_.back().kind == FrameKind::kCapture) return true;
        dom_.reset();
        if (capturing_shared_) {
          capturing_shared_ = false;
          return Shared(std::move(shared_value_));
        }
        return true;
      }
    }
    return true;
  }

  // Finds the members that `key` names in an open record, and sets the slot of its value.
  bool MatchKey(Frame& top, std::string_view key) {
    // Most keys name one member, exactly: found by the table.
    bool exact = false;
    const KeyTable::Group* group = top.keys->Find(key, exact);
    if (group == nullptr) {
      top.next = Slot{};  // no member's: the value is skipped
      return true;
    }
    if (group->count == 1) {
      if (!exact) return Retry();  // a match without regard to case
      return MatchOne(top, *group);
    }
    top.expect = group->after;
    // Keys that several members share (without regard to case, or exactly).
    size_t index = 0;
    size_t hits = 0;
    Slot first;
    bool ok = Match(top.codec->info(), top.target, key, top.seen_at, index, hits, first);
    if (!ok) return Retry();
    if (hits <= 1) {
      top.next = first;
      return true;
    }
    top.next = Slot{Into::kShared};
    return true;
  }

  // The one member of `group` takes the value of its key.
  bool MatchOne(Frame& top, const KeyTable::Group& group) {
    const KeyTable::Member& m = top.keys->member(group.first);
    uint64_t& word = seen_[top.seen_at + m.index / 64];
    const uint64_t bit = uint64_t{1} << (m.index % 64);
    if (word & bit) return Retry();  // the key came before in this object
    word |= bit;
    top.next = Slot{Into::kMember, m.codec, static_cast<char*>(top.target) + m.offset};
    top.expect = group.after;
    return true;
  }

  // Walks the members of `info` (its parts first), counting each in `index`. A member
  // whose key matches only without regard to case, or one that was already read in
  // this object, ends the match (false).
  bool Match(const RecordInfo& info, void* rec, std::string_view key, size_t seen_at, size_t& index, size_t& hits,
             Slot& first) {
    for (const Part& part : info.parts)
      if (!Match(part.info(), static_cast<char*>(rec) + part.offset, key, seen_at, index, hits, first)) return false;
    for (const Field& f : info.fields) {
      size_t i = index++;
      if (f.key.size() != key.size()) continue;
      if (f.key != key) {
        if (AsciiEqualFold(f.key, key)) return false;
        continue;
      }
      uint64_t& word = seen_[seen_at + i / 64];
      uint64_t bit = uint64_t{1} << (i % 64);
      if (word & bit) return false;
      word |= bit;
      Slot s{Into::kMember, f.codec, static_cast<char*>(rec) + f.offset};
      if (hits++ == 0) {
        first = s;
        shared_.clear();
      }
      shared_.push_back(s);
    }
    return true;
  }

  Slot root_;
  const char* const* at_ = nullptr;  // the quick reader's place, when it reads
  const char* end_ = nullptr;
  KeyTables& tables_;
  std::vector<Frame> frames_;
  std::vector<uint64_t> seen_;  // per open record, a bit per member: read in this object
  size_t seen_used_ = 0;        // the words of seen_ that open records hold
  int depth_ = 0;
  DecodeBudget budget_;
  // The value of a key that several members hold, parsed whole, and those members.
  std::vector<Slot> shared_;
  json::Value shared_value_;
  bool capturing_shared_ = false;
  std::optional<DomBuilder> dom_;  // builds a generic or shared value while one is open
};

// Reads the text straight into the records, led by their types: each value is read as
// what its member expects, a record's keys are matched against the key that came after
// the one before last time in this reply (replies write them in one order), and nothing is handed
// from event to event. It reads only what it is sure of: at a value of a wrong kind, a
// key that matches only without regard to case or comes twice, anything the lexer is
// not sure of, deep nesting, or a reply over the budget, it gives up, and the other
// ways decode the text from the start (they then say what is wrong, or decode what
// this reader leaves to them, as the same value).
class TypedReader {
 public:
  TypedReader(std::string_view text, KeyTables& tables) : lex_(text), tables_(tables), decoding_(tables.Begin()) {}

  // Whether the whole text is read into the fresh `value`.
  bool Read(const Codec& codec, void* value) {
    root_record_ = Unwrapped(codec).kind == Kind::kRecord;
    lex_.Space();
    if (!Value(codec, value, TableOf(codec), 0)) return false;
    lex_.Space();
    return lex_.p == lex_.end;
  }

 private:
  // Nesting deeper than this is left to the other ways, which know its limit.
  static constexpr int kMaxLevels = 100;

  static const Codec& Unwrapped(const Codec& c) {
    const Codec* at = &c;
    while (at->kind == Kind::kOptional) at = at->inner;
    return *at;
  }
  // The codec below every optional and list of `c`.
  static const Codec& Innermost(const Codec& c) {
    const Codec* at = &c;
    while (at->kind == Kind::kOptional || at->kind == Kind::kList) at = at->inner;
    return *at;
  }
  // The key table of the record that `c` holds, if any.
  KeyTable* TableOf(const Codec& c) {
    const Codec& in = Innermost(c);
    return in.kind == Kind::kRecord ? &tables_.Of(in.info()) : nullptr;
  }
  KeyTable* TableOf(KeyTable::Member& m) {
    if (!m.nested_known) {
      m.nested = TableOf(*m.codec);
      m.nested_known = true;
    }
    return m.nested;
  }

  // The value at p into `c` at `p`; `table` is that of the record `c` holds, `depth` the
  // number of objects and arrays around the value, `room` that of a member's list.
  bool Value(const Codec& codec, void* target, KeyTable* table, int depth, uint32_t* room = nullptr) {
    lex_.Space();
    if (lex_.p == lex_.end) return false;
    const char first = *lex_.p;
    // Null leaves the fresh value as it is: absent, zero or empty.
    if (first == 'n') return lex_.Literal("null");
    const Codec* c = &codec;
    void* p = target;
    while (c->kind == Kind::kOptional) {
      p = c->emplace(p);
      c = c->inner;
    }
    if (first == '{' && c->kind == Kind::kRecord) {
      lex_.p++;
      return Record(*table, static_cast<char*>(p), depth);
    }
    if (first == '[' && c->kind == Kind::kList) {
      lex_.p++;
      return List(*c, p, table, depth, room);
    }
    return Scalar(*c, p, depth);
  }

  // Any other value at p into `c` at `p`: a scalar, or anything into a generic value.
  [[gnu::noinline]] bool Scalar(const Codec& c, void* p, int depth) {
    switch (*lex_.p) {
      case '{':
      case '[':
        return c.kind == Kind::kGeneric && Generic(*static_cast<json::Value*>(p), depth);
      case '"': {
        lex_.p++;
        std::string_view text;
        return lex_.String(text) && Put(c, p, text);
      }
      case 't':
        return lex_.Literal("true") && Put(c, p, true);
      case 'f':
        return lex_.Literal("false") && Put(c, p, false);
      default: {
        tokens::Number n;
        return lex_.ReadNumber(n) && Put(c, p, n);
      }
    }
  }

  // A record's members, its '{' behind p.
  [[gnu::noinline]] bool Record(KeyTable& table, char* rec, int depth) {
    if (depth >= kMaxLevels || table.words > 1) return false;
    if (table.learned_in != decoding_) {
      table.Unlearn();
      table.learned_in = decoding_;
    }
    const int inner = depth + 1;  // of the members' values
    lex_.Space();
    if (lex_.p < lex_.end && *lex_.p == '}') {
      lex_.p++;
      return true;
    }
    uint64_t seen = 0;                            // a bit per member read
    KeyTable::Group** learn = &table.first_next;  // where the key read next is to be guessed
    for (;;) {
      // A key (blanks may come before it), then its colon.
      KeyTable::Group* group = *learn;
      if (group == nullptr || !KeyTable::Ahead(*group, lex_)) {
        lex_.Space();
        if (lex_.p == lex_.end || *lex_.p != '"') return false;
        lex_.p++;
        std::string_view key;
        if (!lex_.String(key)) return false;
        bool exact = false;
        group = table.Find(key, exact);
        if (group != nullptr && !exact) return false;  // a match without regard to case
        if (group == nullptr) group = table.Unknown(key);
        if (group != nullptr) *learn = group;
        if (!lex_.Colon()) return false;
      }
      KeyTable::Member* m = group != nullptr ? group->one : nullptr;
      if (m != nullptr) {
        if (seen & m->bit) return false;  // the key came before in this object
        seen |= m->bit;
        if (!Member(*m, rec + m->offset, inner)) return false;
        learn = &group->next;
      } else if (group == nullptr || group->count == 0) {
        // No member's: the value is skipped.
        size_t values = 0;
        if (!Skip(inner, values)) return false;
        if (group != nullptr) learn = &group->next;
      } else {
        if (!group->shared || !Shared(table, *group, rec, seen, inner)) return false;
        learn = &group->next;
      }
      const auto then = lex_.Next('}');
      if (then != tokens::Lexer::Then::kMore) return then == tokens::Lexer::Then::kEnd;
    }
  }

  // The value at p into member `m` at `p`.
  [[gnu::always_inline]] bool Member(KeyTable::Member& m, char* p, int depth) {
    if (m.text == KeyTable::Text::kNone || lex_.p == lex_.end || *lex_.p != '"')
      return Value(*m.codec, p, TableOf(m), depth, &m.room);
    lex_.p++;
    std::string_view text;
    if (!lex_.String(text)) return false;
    if (m.text == KeyTable::Text::kOptional) {
      static_cast<std::optional<std::string>*>(static_cast<void*>(p))->emplace(text);
    } else {
      // Made anew in its size: cheaper than assigning to the fresh value.
      auto* member = static_cast<std::string*>(static_cast<void*>(p));
      std::destroy_at(member);
      std::construct_at(member, text);
    }
    return true;
  }

  // A list's items, its '[' behind p.
  [[gnu::noinline]] bool List(const Codec& list, void* p, KeyTable* table, int depth, uint32_t* room) {
    if (depth >= kMaxLevels) return false;
    // The list of a page (or the reply): room is made for its items once the first is
    // read. Only for these, as a page holds few lists and a list may hold many.
    const bool page = depth == 0 || (depth == 1 && root_record_);
    const char* list_at = lex_.p;
    lex_.Space();
    if (lex_.p < lex_.end && *lex_.p == ']') {
      lex_.p++;
      return true;
    }
    // A member's list takes the room that the same member's last list in this reply
    // grew to: the records of a reply mostly hold as many items, and then none is
    // moved. Small lists only, within what the list may take.
    if (room != nullptr && !page && *room > 1 && *room * list.item_size <= std::min(kMaxGuessedRoomBytes, budget_.left))
      list.reserve(p, *room);
    for (size_t i = 0;; i++) {
      if (!budget_.Take(list.item_size)) return false;
      if (page && i == 1) Reserve(list, p, list_at, lex_.p + 1, lex_.end, budget_);
      if (!Value(*list.inner, list.append(p), table, depth + 1)) return false;
      const auto then = lex_.Next(']');
      if (then == tokens::Lexer::Then::kBad) return false;
      if (then == tokens::Lexer::Then::kEnd) {
        if (room != nullptr) *room = static_cast<uint32_t>(std::bit_ceil(i + 1));
        return true;
      }
      lex_.Space();
    }
  }

  // One value of any kind, checked and passed over; `values` counts it and what it holds.
  bool Skip(int depth, size_t& values) {
    if (lex_.p == lex_.end) return false;
    values++;
    const char first = *lex_.p;
    if (first == '{' || first == '[') {
      const char close = first == '{' ? '}' : ']';
      lex_.p++;
      if (depth >= kMaxLevels) return false;
      lex_.Space();
      if (lex_.p < lex_.end && *lex_.p == close) {
        lex_.p++;
        return true;
      }
      for (;;) {
        if (first == '{') {
          std::string_view key;
          if (lex_.p == lex_.end || *lex_.p++ != '"' || !lex_.String(key) || !lex_.Colon()) return false;
        }
        if (!Skip(depth + 1, values)) return false;
        const auto then = lex_.Next(close);
        if (then != tokens::Lexer::Then::kMore) return then == tokens::Lexer::Then::kEnd;
        lex_.Space();
      }
    }
    switch (first) {
      case '"': {
        lex_.p++;
        std::string_view text;
        return lex_.String(text);
      }
      case 't':
        return lex_.Literal("true");
      case 'f':
        return lex_.Literal("false");
      case 'n':
        return lex_.Literal("null");
      default: {
        tokens::Number n;
        return lex_.ReadNumber(n);
      }
    }
  }

  // The object or array at p, parsed whole into `into`. Each value it holds takes its
  // part of the budget, as the other ways count it.
  bool Generic(json::Value& into, int depth) {
    const char* from = lex_.p;
    size_t values = 0;
    if (!Skip(depth, values) || !budget_.Take(values * kGenericValueBytes)) return false;
    auto parsed = json::Parse(std::string_view(from, static_cast<size_t>(lex_.p - from)));
    if (!parsed) return false;
    into = std::move(*parsed);
    return true;
  }

  // The value of a key that each member of `group` holds, parsed, then decoded by each.
  bool Shared(KeyTable& table, const KeyTable::Group& group, char* rec, uint64_t& seen, int depth) {
    for (uint32_t i = group.first; i < group.first + group.count; i++) {
      const uint64_t bit = table.member(i).bit;
      if (seen & bit) return false;
      seen |= bit;
    }
    const char* from = lex_.p;
    size_t values = 0;
    if (!Skip(depth, values)) return false;
    // Only objects and arrays are counted: a scalar is its members' own.
    if (*from == '{' || *from == '[')
      if (!budget_.Take(values * kGenericValueBytes)) return false;
    auto parsed = json::Parse(std::string_view(from, static_cast<size_t>(lex_.p - from)));
    if (!parsed) return false;
    for (uint32_t i = group.first; i < group.first + group.count; i++) {
      const KeyTable::Member& m = table.member(i);
      if (!DecodeWith(*m.codec, *parsed, rec + m.offset)) return false;
    }
    return true;
  }

  tokens::Lexer lex_;
  KeyTables& tables_;
  const uint32_t decoding_;
  DecodeBudget budget_;
  bool root_record_ = false;  // the reply is a record, whose lists are pages
};

}  // namespace

Result<bool> StreamDecode(std::string_view text, const Codec& codec, void* value) {
  thread_local KeyTables tables;
  try {
    if (TypedReader(text, tables).Read(codec, value)) return true;
  } catch (const std::exception&) {
    // The other ways meet the same and say what it is.
  }
  Reset(codec, value);
  // The quick reader with the decoder of its events; where it gives up, nlohmann-json's
  // parser reads the text.
  try {
    StreamDecoder decoder(codec, value, tables);
    const Tokenized read = Tokenize(text, decoder);
    if (read != Tokenized::kGaveUp) {
      if (decoder.error_) return std::unexpected(*decoder.error_);
      return read == Tokenized::kDone && !decoder.retry_;
    }
  } catch (const std::exception&) {
    return false;  // the long way says what is wrong
  }
  Reset(codec, value);
  StreamDecoder decoder(codec, value, tables);
  const char* begin = text.data();
  bool ok = false;
  try {
    ok = json::Value::sax_parse(begin, begin + text.size(), &decoder);
  } catch (const std::exception&) {
    return false;  // the long way says what is wrong
  }
  if (decoder.error_) return std::unexpected(*decoder.error_);
  return ok && !decoder.retry_;
}

}  // namespace qv::api::detail
