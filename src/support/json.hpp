// JSON: parsing with nlohmann-json, writing with our own streaming writer, whose
// output follows exact rules: keys in the order written (duplicates allowed),
// '<', '>' and '&' escaped as \u003c, \u003e, \u0026 (unless turned off), Go-style
// number text, compact or indented by N blanks with "{}" / "[]" for empty ones.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "support/error.hpp"
#include "support/io.hpp"

namespace qv::json {

using Value = nlohmann::json;                 // parsed values; objects keep keys ascending
using OrderedValue = nlohmann::ordered_json;  // objects keep keys in insertion order

// The text that a writer writes for a key ("key":), for a key that stands as it is
// between quotes (ASCII from the blank up but '"', '\\', '<', '>' and '&'), such as a key
// of a record's table; none for a key that needs escaping. Each key's text is made once
// and kept for the life of the program, with room to copy it in blocks.
class KeyText {
 public:
  KeyText() = default;
  static KeyText Of(std::string_view key);
  explicit operator bool() const { return text_ != nullptr; }

 private:
  friend class Writer;
  const char* text_ = nullptr;
  size_t size_ = 0;  // to the colon
};

class Writer {
 public:
  // indent: 0 for compact output, else the number of blanks per level.
  explicit Writer(int indent = 0, bool escape_html = true);
  // A writer that hands its text to `sink` in pieces while it writes (whenever an object
  // or array closes with a piece's worth written) and the rest on Flush, so that a long
  // document needs no buffer of its own size. str() holds what is not handed over yet.
  Writer(int indent, bool escape_html, io::Writer& sink);

  Writer& BeginObject();
  Writer& EndObject() { return EndArray(); }  // the same: each closes the innermost level
  Writer& BeginArray();
  Writer& EndArray();
  // Goes on with a list that another writer began: opens an array level as BeginArray
  // does, without writing its bracket, as if items were written in it already when
  // `after_items`. So a list's parts can be written by writers of their own: the texts
  // of "[", of each part's writer and of a last one that ends the array, joined, are
  // what one writer writes for the whole list.
  Writer& ContinueArray(bool after_items);
  Writer& Key(std::string_view key);
  // Key() of a key made into a KeyText: its text goes out with what is written next,
  // copied with the separator, so that a record's member costs one call of the writer.
  Writer& Key(KeyText key) {
    if (key_) SettleKey();
    key_ = key;
    return *this;
  }
  Writer& String(std::string_view s);
  Writer& Int(int64_t v);
  Writer& Uint(uint64_t v);
  // bits: 64 or 32, as Go formats float64 and float32 values.
  Writer& Float(double v, int bits = 64);
  Writer& Bool(bool v);
  Writer& Null();
  // Inserts already encoded JSON, re-indented to the current level.
  // Fails (and writes nothing) when `json_text` is not valid JSON.
  Result<void> Raw(std::string_view json_text);
  // Inserts JSON text that a compact writer of the same settings made, as it is.
  Writer& Encoded(std::string_view json_text);
  // Writes a parsed value (objects in their own key order).
  Writer& Write(const Value& v);
  Writer& Write(const OrderedValue& v);

  // The text written so far, as it stands until the writer writes again.
  const std::string& str() const { return Text(); }
  std::string Take();
  // Drops the text written so far, keeping its room; writing goes on where it stands,
  // so a long document can go out in pieces through one buffer.
  void ClearText() { used_ = 0; }
  // Hands the text written so far to the sink and drops it; nothing without a sink.
  void Flush();

 private:  // the implementation may change these freely
  char* Room(size_t most);
  void Grow(size_t most);
  char* Start(size_t most);
  void Wrote(char* end) { used_ = static_cast<size_t>(end - out_.data()); }
  void SettleKey();
  std::string& Text() const;
  void Escaped(std::string_view s);
  void Quoted(std::string_view s, size_t colon);
  void Scalar(std::string_view text);
  void Open(char open, char close);
  void Enter(char close);
  int indent_;
  bool escape_html_;
  KeyText key_;  // waits to go out before what is written next
  // The text (used_ bytes), then room to write in place. Looking at the text cuts the
  // room off; writing grows it again within the string's capacity.
  mutable std::string out_;
  size_t used_ = 0;
  std::string levels_;  // the closing character of each open level, from the first
  size_t depth_ = 0;    // the number of open levels
  // What goes between two members: a comma, then for an indented writer a line break and
  // the blanks of the deepest level so far, and blanks to spare for copying in blocks.
  std::string separator_;
  size_t between_ = 0;  // the length of what goes between members of the innermost level, 0 at the top
  // What goes before the next value: separator_[next_from_, next_from_ + next_length_).
  // next_from_ is 1 only in a level that has no member yet (no comma before its first).
  size_t next_from_ = 0;
  size_t next_length_ = 0;
  size_t colon_;  // the length of what follows a key: ": " indented, ":" compact
  io::Writer* sink_ = nullptr;
};

// Encodes a value; keys of Value objects come out ascending, of OrderedValue in insertion order.
std::string Encode(const Value& v, int indent = 0, bool escape_html = true);
std::string Encode(const OrderedValue& v, int indent = 0, bool escape_html = true);

// Go's text for a JSON number: shortest round-trip digits, plain notation, except
// exponent notation below 1e-6 or from 1e21 on, with a one-digit negative exponent
// written without padding ("1e-7", "1e+21").
std::string FormatFloat(double v, int bits = 64);

// The JSON string literal of s, quotes included.
std::string Quote(std::string_view s, bool escape_html = true);

// Parses JSON text; the error names what is wrong. Text nested deeper than kMaxDepth
// is refused before it is parsed.
Result<Value> Parse(std::string_view text);

// `text` with what its strings hold that is no text written as U+FFFD: each escape of a
// surrogate that is not one of a pair ("\\ud83d" alone, "\\udc00") as the escape
// "\\ufffd", each byte that is no part of well-formed UTF-8 as the character itself.
// Nothing else changes, so what is not JSON stays so. nullopt when there is nothing to mend.
std::optional<std::string> MendStrings(std::string_view text);

// The failure of a reply that is no JSON: which reply (`what`) and why, in this program's
// words ("<what> is not JSON", "<what> ends before its JSON does"), never what the parser
// last read, which may be a token or the server's raw bytes. A layer that translates
// tells the two apart by `cut_short` to say them in the user's language.
class UnreadableReply : public ErrorBase {
 public:
  UnreadableReply(std::string_view what, bool cut_short) : what_(what), cut_short_(cut_short) {}
  std::string Message() const override;
  bool cut_short() const { return cut_short_; }

 private:
  std::string what_;
  bool cut_short_;
};

// Parses a server's reply: its strings read as MendStrings mends them, so that one odd
// name hides no other value. With `first_value_only`, text after the first value is not
// examined. A reply that is no JSON for all that fails with an UnreadableReply; one that
// nests too deep, as Parse does.
Result<Value> ParseReply(std::string_view text, std::string_view what, bool first_value_only = false);

// Every reader of parsed values (copies, the record decoders, the writer) walks them
// recursively, so a document from outside may nest this deep and no deeper.
inline constexpr int kMaxDepth = 1000;
// Fails when arrays and objects in `text` nest deeper than kMaxDepth; the text need not
// be valid JSON otherwise.
Result<void> CheckDepth(std::string_view text);

// The member `key` of an object: the exact key first, else the first key equal
// without regard to case; nullptr when neither is there or v is no object.
const Value* Find(const Value& v, std::string_view key);

}  // namespace qv::json
