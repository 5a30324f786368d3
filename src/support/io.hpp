// Text in and out of a command: the standard streams, or strings in tests.
//
// Deliberately not the C++ stream library: its first use builds the whole classic
// locale, which costs every start of the process about half a millisecond and a
// megabyte of memory, while a command needs no more than whole texts written and
// answers read a byte at a time.
#pragma once

#include <string>
#include <string_view>

namespace qv::io {

// Where text goes. Each Write reaches the destination before it returns (there is no
// buffer to flush), so lines written to two writers interleave as written.
class Writer {
 public:
  virtual ~Writer() = default;
  virtual void Write(std::string_view text) = 0;
};

inline Writer& operator<<(Writer& w, std::string_view text) {
  w.Write(text);
  return w;
}

// Collects what is written (tests, and texts built before they go out).
class StringWriter final : public Writer {
 public:
  void Write(std::string_view text) override { text_ += text; }
  const std::string& str() const { return text_; }
  void clear() { text_.clear(); }

 private:
  std::string text_;
};

// Where answers come from, a byte at a time.
class Reader {
 public:
  static constexpr int kEnd = -1;
  virtual ~Reader() = default;
  // The next byte (0 to 255), or kEnd at the end of the input or on an error.
  virtual int Get() = 0;
  // Whether the input ended with an error rather than at its end.
  virtual bool Failed() const { return false; }
};

// Reads a fixed text.
class StringReader final : public Reader {
 public:
  explicit StringReader(std::string text) : text_(std::move(text)) {}
  int Get() override { return pos_ < text_.size() ? static_cast<unsigned char>(text_[pos_++]) : kEnd; }

 private:
  std::string text_;
  size_t pos_ = 0;
};

}  // namespace qv::io
