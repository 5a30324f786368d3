// The quick JSON reader against the library's own parser: where it reads a text, the
// same events in the same order; where it has any doubt, it gives up.
#include <gtest/gtest.h>

#include "api/records/json_tokens.hpp"
#include "support/json.hpp"

namespace qv::api::detail {
namespace {

struct TokensCase {
  std::string text;
  bool read_here;  // else it gives up, and the library's parser reads it
};

// The library's events for `text`, and whether it accepted it.
std::pair<std::string, bool> LibraryEvents(const std::string& text) {
  EventLog log;
  const bool ok = json::Value::sax_parse(text.begin(), text.end(), &log);
  return {log.text, ok};
}

TEST(JsonTokens, TheLibrarysEventsOrGivesUp) {
  const std::string deep = std::string(1025, '[') + std::string(1025, ']');
  const TokensCase cases[] = {
      // Read here.
      {R"({"a":[1,-2,3.5,"s",true,false,null,{},[]],"b":{"c":{}}})", true},
      {" \t\r\n{ \"a\" : [ 1 , 2 ] , \"b\" :\"\" } \n", true},
      {"0", true},
      {"-0", true},  // a signed integer zero, as the library reads it
      {"-0.0", true},
      {"[0,1e2,1E+2,1e-2,-1.5e-300,1.5E308]", true},
      {"[9223372036854775807,-9223372036854775808,18446744073709551615]", true},
      {"[9223372036854775808,-9223372036854775809,18446744073709551616,123456789012345678901234567890]", true},
      {"[0.1,0.30000000000000004,4.9e-324,2.2250738585072014e-308,1.7976931348623157e308]", true},
      {R"(["\"\\\/\b\f\n\r\t","\u0000","\u00e9\u00E9\u20ac","\ud83d\ude00","a\u0041b"])", true},
      {"[\"caf\xc3\xa9\",\"\xe2\x82\xac\",\"\xf0\x9f\x98\x80\",\"\xed\x9f\xbf\",\"\xee\x80\x80\",\"\xf4\x8f\xbf\xbf\"]",
       true},
      {R"({"k\u0065y":1,"\n":2,"":3})", true},
      {"[\"caf\xc3\xa9\\n\xe2\x82\xac\\u0041\\\\\",\"\xc3\xa9\"]", true},  // UTF-8 around escapes
      {"\"" + std::string(100, 'x') + "\\\"" + std::string(37, 'y') + "\"", true},
      {std::string(100, '[') + std::string(100, ']'), true},
      // Given up: not JSON, or not read here.
      {"", false},
      {" ", false},
      {"\xef\xbb\xbf{}", false},  // a byte order mark, which the library skips
      {"{} x", false},
      {"{}{}", false},
      {"[1,]", false},
      {"{,}", false},
      {R"({"a":1,})", false},
      {R"({"a" 1})", false},
      {R"({1:2})", false},
      {"[01]", false},
      {"[1.]", false},
      {"[.5]", false},
      {"[-]", false},
      {"[1e]", false},
      {"[+1]", false},
      {"[1e400]", false},
      {"[-1e400]", false},
      {"[tru]", false},
      {"[nul]", false},
      {"[True]", false},
      {"\"\x01\"", false},
      {"\"a\tb\"", false},
      {R"("\x")", false},
      {R"("\u12")", false},
      {R"("\u12g4")", false},
      {R"("\ud83d")", false},
      {R"("\ud83d\u0041")", false},
      {R"("\ude00")", false},
      {"\"\xff\"", false},
      {"\"\xc0\x80\"", false},          // an overlong form
      {"\"\xed\xa0\x80\"", false},      // a surrogate in UTF-8
      {"\"\xf4\x90\x80\x80\"", false},  // beyond U+10FFFF
      {"\"\xc3\"", false},
      {"\"\xe2\x82", false},
      {"\"abc", false},
      {"[\f1]", false},
      {"[\v1]", false},
      {std::string("[\0]", 3), false},
      {"[1 2]", false},
      {"{\"a\":1", false},
      {deep, false},  // deeper than the reader keeps
  };
  for (const auto& c : cases) {
    EventLog log;
    const Tokenized read = Tokenize(c.text, log);
    EXPECT_EQ(read == Tokenized::kDone, c.read_here) << c.text;
    if (read != Tokenized::kDone) continue;
    auto [events, accepted] = LibraryEvents(c.text);
    EXPECT_TRUE(accepted) << c.text;
    EXPECT_EQ(log.text, events) << c.text;
  }
}

TEST(JsonTokens, APlainRunEndsAtEveryByteAStringCannotCopy) {
  // Every byte at every place of runs long enough for each way of scanning.
  for (size_t length : {1, 7, 8, 9, 15, 16, 17, 40}) {
    for (size_t at = 0; at < length; at++) {
      for (int b = 0; b < 256; b++) {
        std::string run(length, 'a');
        run[at] = static_cast<char>(b);
        const bool stops = b == '"' || b == '\\' || b < 0x20 || b >= 0x80;
        const char* end = tokens::PlainRunEnd(run.data(), run.data() + run.size());
        ASSERT_EQ(end - run.data(), static_cast<ptrdiff_t>(stops ? at : length)) << length << " " << at << " " << b;
      }
    }
  }
}

TEST(JsonTokens, StringsOfEveryLengthAroundTheScanInLine) {
  // Plain strings are found 32 bytes at a time in line, when as much text follows; any
  // other byte, in either half of the 32 or past them, takes the full scan.
  const std::string stops[] = {"", "\\n", "\\u00e9", "\\\"", "\xc3\xa9", "\x01", "\xff"};
  for (size_t length = 0; length <= 70; length++)
    for (const std::string& stop : stops)
      for (size_t at = 0; at <= length; at++) {
        std::string s(length, 'x');
        s.insert(at, stop);
        const std::string text = "[\"" + s + "\",\"" + std::string(40, 'y') + "\"]";
        EventLog log;
        const Tokenized read = Tokenize(text, log);
        auto [events, accepted] = LibraryEvents(text);
        ASSERT_EQ(read == Tokenized::kDone, accepted) << text;
        if (accepted) {
          ASSERT_EQ(log.text, events) << text;
        }
        if (stop.empty()) break;
      }
}

// A handler that says no at one event: the reader stops there and reports it.
struct RefusesTheSecondString : EventLog {
  int strings = 0;
  bool string(std::string_view v) { return ++strings < 2 && EventLog::string(v); }
};

TEST(JsonTokens, AHandlerThatSaysNoStopsTheReading) {
  RefusesTheSecondString sax;
  EXPECT_EQ(Tokenize(R"(["a","b","c"] trailing)", sax), Tokenized::kStopped);
  EXPECT_EQ(sax.text, "[;s1:a;");
}

}  // namespace
}  // namespace qv::api::detail
