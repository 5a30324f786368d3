#include "support/gofmt.hpp"

#include <cmath>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

namespace qv {
namespace {

struct Case {
  std::string got;
  const char* want;
};

void ExpectAll(std::initializer_list<Case> cases) {
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(Sprintf, Strings) {
  ExpectAll({
      {Sprintf("%s|%v", {"a", "b"}), "a|b"},
      {Sprintf("%-10s|%10s|", {"ab", "ab"}), "ab        |        ab|"},
      {Sprintf("%.2s|%5.1s|", {"h\xc3\xa9llo", "\xc3\xa9t\xc3\xa9"}), "h\xc3\xa9|    \xc3\xa9|"},
      {Sprintf("%4s|", {"\xc3\xa9"}), "   \xc3\xa9|"},  // width counts runes
      {Sprintf("%q", {"a\"b\n"}), "\"a\\\"b\\n\""},
      {Sprintf("%#q|%#q", {"ab", "a`b"}), "`ab`|\"a`b\""},
      {Sprintf("%+q", {"\xc3\xa9"}), "\"\\u00e9\""},
      {Sprintf("%#v", {"a"}), "\"a\""},
      {Sprintf("%x|% x|%#x|% #X|%.1x", {"hi", "hi", "hi", "hi", "hi"}), "6869|68 69|0x6869|0X68 0X69|68"},
      {Sprintf("%8q|", {"x"}), "     \"x\"|"},
  });
}

TEST(Sprintf, Integers) {
  ExpectAll({
      {Sprintf("%5.2f|%-4d|%x", {3.14159, 7, 255}), " 3.14|7   |ff"},
      {Sprintf("%d|%v", {-42, 42u}), "-42|42"},
      {Sprintf("%05d|%+d|% d|%+05d", {-42, 5, 5, 5}), "-0042|+5| 5|+0005"},
      {Sprintf("%x|%X|%#x|%#o|%o|%b", {-255, 255, 255, 8, 8, 5}), "-ff|FF|0xff|010|10|101"},
      {Sprintf("%.3d|%08.3d|%.0d|%5.0d|", {7, 7, 0, 0}), "007|     007||     |"},
      {Sprintf("%-5d|%-05d|", {-3, 3}), "-3   |3    |"},
      {Sprintf("%d", {std::numeric_limits<int64_t>::min()}), "-9223372036854775808"},
      {Sprintf("%d", {std::numeric_limits<uint64_t>::max()}), "18446744073709551615"},
      {Sprintf("%#v|%#v", {255u, 255}), "0xff|255"},
      {Sprintf("%c|%c|%q|%q", {65, 0x4E16, 120, 10}), "A|\xe4\xb8\x96|'x'|'\\n'"},
      {Sprintf("%*d|%-*d|%*d|", {5, 42, 5, 42, -5, 42}), "   42|42   |42   |"},
      {Sprintf("%t|%5t|%v", {true, false, true}), "true|false|true"},
  });
}

TEST(Sprintf, Floats) {
  double inf = std::numeric_limits<double>::infinity();
  ExpectAll({
      {Sprintf("%v|%v|%v|%v", {1e6, 3.5, 100000.0, 1234567.0}), "1e+06|3.5|100000|1.234567e+06"},
      {Sprintf("%v|%v|%v|%v", {0.0001, 0.00001, 1e21, 0.0}), "0.0001|1e-05|1e+21|0"},
      {Sprintf("%v|%g|%G", {-0.0, 0.00001234, 1e-10}), "-0|1.234e-05|1E-10"},
      {Sprintf("%f|%.2f|%08.3f|%.0f|%.0f", {1.0, 2.345, -3.14159, 2.5, 3.5}), "1.000000|2.35|-003.142|2|4"},
      {Sprintf("%e|%E|%+.2e", {1234.5678, 0.5, 12345.678}), "1.234568e+03|5.000000E-01|+1.23e+04"},
      {Sprintf("%.3g|%.3g|%8.3v|", {1234.0, 1.0, 3.14159}), "1.23e+03|1|    3.14|"},
      {Sprintf("%#.0f|%#g|%#.3g", {3.0, 1.0, 2.0}), "3.|1.00000|2.00"},
      {Sprintf("%v|%+v|%6.2f|%05v|%+f|% f", {inf, -inf, std::nan(""), std::nan(""), inf, std::nan("")}),
       "+Inf|-Inf|   NaN|  NaN|+Inf| NaN"},
      {Sprintf("%.*f|%.*f", {2, 3.14159, -1, 1.5}), "3.14|1.500000"},
  });
}

TEST(Sprintf, TypesAndErrors) {
  ExpectAll({
      {Sprintf("%T %T %T %T %T %T", {"x", 1, 1L, 2.5, true, nullptr}), "string int int64 float64 bool <nil>"},
      {Sprintf("%T|%8T|", {FmtArg(std::string("e")).Typed("*errors.errorString"), 1}),
       "*errors.errorString|     int|"},
      {Sprintf("%d", {"hello"}), "%!d(string=hello)"},
      {Sprintf("%s|%d|%s|%z", {1.5, true, 7, 1}), "%!s(float64=1.5)|%!d(bool=true)|%!s(int=7)|%!z(int=1)"},
      {Sprintf("%s|%v|%d", {nullptr, nullptr, nullptr}), "%!s(<nil>)|<nil>|%!d(<nil>)"},
      {Sprintf("%s"), "%!s(MISSING)"},
      {Sprintf("%s %d", {"a"}), "a %!d(MISSING)"},
      {Sprintf("x", {1}), "x%!(EXTRA int=1)"},
      {Sprintf("%d", {1, 2, "x", nullptr}), "1%!(EXTRA int=2, string=x, <nil>)"},
      {Sprintf("100%%|%5%|%"), "100%|%|%!(NOVERB)"},
      {Sprintf("%*d", {"w", 1}), "%!(BADWIDTH)1"},
      {Sprintf("%.*d", {"p", 1}), "%!(BADPREC)1"},
      {Sprintf("%5d", {"ab"}), "%!d(string=   ab)"},
  });
}

TEST(GoQuote, EscapesLikeStrconv) {
  ExpectAll({
      {GoQuote(""), "\"\""},
      {GoQuote(std::string("\0\a\b\f\n\r\t\v\\\"", 10)), "\"\\x00\\a\\b\\f\\n\\r\\t\\v\\\\\\\"\""},
      {GoQuote("\x7f|\x1b"), "\"\\x7f|\\x1b\""},
      {GoQuote("bad\xff\xc3"), "\"bad\\xff\\xc3\""},
      {GoQuote("\xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x98\x80 \xef\xbf\xbd"), "\"\xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x98\x80 \xef\xbf\xbd\""},
      {GoQuote("\xc2\x80|\xc2\xa0|\xe2\x80\x8b|\xee\x80\x80"), "\"\\u0080|\\u00a0|\\u200b|\\ue000\""},
      {GoQuote("\xf3\xb0\x80\x80"), "\"\\U000f0000\""},
      {GoQuote("'"), "\"'\""},
  });
}

}  // namespace
}  // namespace qv
