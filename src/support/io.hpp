// Text in and out of a command: the standard streams, or strings in tests.
//
// Deliberately not the C++ stream library: its first use builds the whole classic
// locale, which costs every start of the process about half a millisecond and a
// megabyte of memory, while a command needs no more than whole texts written and
// answers read a byte at a time.
#pragma once

#include <cstddef>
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

// Where input comes from: answers a byte at a time, file contents in blocks.
class Reader {
 public:
  static constexpr int kEnd = -1;
  virtual ~Reader() = default;
  // The next byte (0 to 255), or kEnd at the end of the input or on an error.
  virtual int Get() = 0;
  // Up to `n` bytes into `buf`; 0 at the end of the input or on an error.
  virtual size_t Read(char* buf, size_t n) {
    size_t k = 0;
    for (int c; k < n && (c = Get()) != kEnd;) buf[k++] = static_cast<char>(c);
    return k;
  }
  // Whether the input ended with an error rather than at its end.
  virtual bool Failed() const { return false; }
  // Lets go of what the reader holds (a file reader closes its file); reading ends.
  virtual void Close() {}
};

// Reads a fixed text.
class StringReader final : public Reader {
 public:
  explicit StringReader(std::string text) : text_(std::move(text)) {}
  int Get() override { return pos_ < text_.size() ? static_cast<unsigned char>(text_[pos_++]) : kEnd; }
  size_t Read(char* buf, size_t n) override {
    n = text_.copy(buf, n, pos_);
    pos_ += n;
    return n;
  }

 private:
  std::string text_;
  size_t pos_ = 0;
};

}  // namespace qv::io
