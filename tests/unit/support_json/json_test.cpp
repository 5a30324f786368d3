#include "support/json.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/io.hpp"

namespace qv::json {
namespace {

TEST(FormatFloat, MatchesGo) {
  struct Case {
    double v;
    int bits;
    const char* want;
  };
  const Case cases[] = {
      {100, 64, "100"},
      {1.5, 64, "1.5"},
      {0, 64, "0"},
      {-0.0, 64, "-0"},
      {0.1, 64, "0.1"},
      {0.000001, 64, "0.000001"},
      {1e-7, 64, "1e-7"},
      {1.5e-8, 64, "1.5e-8"},
      {1.5e-100, 64, "1.5e-100"},
      {-2.5e-7, 64, "-2.5e-7"},
      {1e21, 64, "1e+21"},
      {1e20, 64, "100000000000000000000"},
      {123456789012345680000.0, 64, "123456789012345680000"},
      {1.2345e22, 64, "1.2345e+22"},
      {1e100, 64, "1e+100"},
      {3.14159, 64, "3.14159"},
      {0.1f, 32, "0.1"},  // float32 digits, not 0.10000000149011612
      {0.1f, 64, "0.10000000149011612"},
      {1e21f, 32, "1e+21"},
      {16777216.0f, 32, "16777216"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatFloat(c.v, c.bits), c.want) << c.want;
}

TEST(Quote, EscapesLikeGo) {
  struct Case {
    std::string in;
    bool html;
    const char* want;
  };
  const Case cases[] = {
      {"plain", true, R"("plain")"},
      {"a\"b\\c", true, R"("a\"b\\c")"},
      {"\n\r\t", true, R"("\n\r\t")"},
      {std::string("\x01\x08\x0c\x1f\x7f", 5), true, "\"\\u0001\\u0008\\u000c\\u001f\x7f\""},
      {std::string("a\0b", 3), true, R"("a\u0000b")"},
      {"<a&b>", true, R"("\u003ca\u0026b\u003e")"},
      {"<a&b>", false, R"("<a&b>")"},
      {"\xe2\x80\xa8\xe2\x80\xa9", false, R"("\u2028\u2029")"},
      {"caf\xc3\xa9 \xf0\x9f\x98\x80", true, "\"caf\xc3\xa9 \xf0\x9f\x98\x80\""},
      {"bad\xff", true, R"("bad\ufffd")"},
      {"\xc3", true, R"("\ufffd")"},                      // truncated sequence
      {"\xc0\xaf", true, R"("\ufffd\ufffd")"},            // overlong form
      {"\xed\xa0\x80", true, R"("\ufffd\ufffd\ufffd")"},  // surrogate
      // ASCII escapes written in place, then the rest checked as UTF-8
      {"a\t<\xc3\xa9\n\"", true, "\"a\\t\\u003c\xc3\xa9\\n\\\"\""},
  };
  for (const Case& c : cases) EXPECT_EQ(Quote(c.in, c.html), c.want) << c.want;
}

// Texts go in blocks of up to sixteen bytes, the last few of a text as the end of a block
// that overlaps what went before: every ASCII byte at every place of a text of every
// length past two blocks comes out escaped as on its own, alone or with an escape at
// the end, and so does a non-ASCII letter (the rest of the text then goes the long way).
// The writer's strings and keys, which look for escapes as they are copied, come out as
// Quote writes them.
TEST(Quote, EveryByteAtEveryPlaceOfEveryLength) {
  auto escaped = [](unsigned char c, bool html) -> std::string {
    switch (c) {
      case '"':
        return "\\\"";
      case '\\':
        return "\\\\";
      case '\n':
        return "\\n";
      case '\r':
        return "\\r";
      case '\t':
        return "\\t";
      default:
        break;
    }
    if (c < 0x20 || (html && (c == '<' || c == '>' || c == '&'))) {
      const char* hex = "0123456789abcdef";
      return std::string("\\u00") + hex[c >> 4] + hex[c & 0xF];
    }
    return std::string(1, static_cast<char>(c));
  };
  auto written = [](const std::string& in, bool html) {
    Writer w(0, html);
    w.BeginObject().Key(in).String(in).EndObject();
    return w.str();
  };
  auto quoted = [&](const std::string& in, bool html) {
    std::string q = Quote(in, html);
    EXPECT_EQ(written(in, html), "{" + q + ":" + q + "}");
    return q;
  };
  for (bool html : {true, false})
    for (size_t n = 1; n <= 34; ++n)
      for (size_t at = 0; at < n; ++at) {
        for (int c = 0; c < 0x80; ++c) {
          std::string in(n, 'x');
          in[at] = static_cast<char>(c);
          std::string want = std::string(at, 'x') + escaped(static_cast<unsigned char>(c), html);
          EXPECT_EQ(quoted(in, html), "\"" + want + std::string(n - 1 - at, 'x') + "\"")
              << "byte " << c << " at " << at << " of " << n;
          if (at + 1 < n) {
            in[n - 1] = '<';
            EXPECT_EQ(quoted(in, html), "\"" + want + std::string(n - 2 - at, 'x') + escaped('<', html) + "\"")
                << "byte " << c << " at " << at << " of " << n << ", then <";
          }
        }
        std::string in = std::string(at, 'y') + "\xc3\xa9" + std::string(n - at, 'y') + "<";
        EXPECT_EQ(quoted(in, html),
                  "\"" + std::string(at, 'y') + "\xc3\xa9" + std::string(n - at, 'y') + escaped('<', html) + "\"");
      }
  EXPECT_EQ(written("", true), R"({"":""})");
}

TEST(KeyText, OnlyForKeysThatStandAsTheyAre) {
  for (const char* plain : {"", "name", "resource_type", "a b", "x-y.z/1", "\x7f"})
    EXPECT_TRUE(KeyText::Of(plain)) << plain;
  for (const char* other : {"a\"b", "a\\b", "<", "a>", "&", "\n", "\x1f", "caf\xc3\xa9", "\xff"})
    EXPECT_FALSE(KeyText::Of(other)) << other;
}

// A key's text waits to go out with what comes next, copied in blocks: of every length,
// compact and indented, at the top and nested, before any kind of value, before another
// key or Raw text or the end of its object, it comes out as Key writes the key.
TEST(Writer, KeyTextAsKey) {
  for (int indent : {0, 4})
    for (size_t n = 0; n <= 40; ++n) {
      const std::string key = std::string("abcdefghijklmnopqrstuvwxyz0123456789_-. ").substr(0, n);
      const KeyText text = KeyText::Of(key);
      ASSERT_TRUE(text);
      Writer plain(indent), checked(indent);
      for (Writer* w : {&plain, &checked}) {
        auto key_of = [&]() -> Writer& { return w == &plain ? w->Key(text) : w->Key(key); };
        w->BeginObject();
        key_of().Int(1);
        key_of().BeginArray().BeginObject();
        key_of().Null();
        key_of().BeginObject().EndObject();
        key_of().String("<s>").EndObject().EndArray();
        key_of().Bool(false);
        key_of();
        key_of().Uint(2);
        key_of().Key("k").Float(0.5);
        ASSERT_TRUE(key_of().Raw(R"({"r":[]})").has_value());
        key_of().EndObject();
      }
      EXPECT_EQ(plain.str(), checked.str()) << n;
      if (indent == 0) {
        const std::string k = "\"" + key + "\":";
        EXPECT_EQ(plain.str(), "{" + k + "1," + k + "[{" + k + "null," + k + "{}," + k + R"("\u003cs\u003e"}],)" + k +
                                   "false," + k + k + "2," + k + R"("k":0.5,)" + k + R"({"r":[]},)" + k + "}");
      }
    }
}

// The separators are copied in blocks from a run of blanks that grows with the depth: deep
// levels, with members and without, come out as Raw lays out the same text.
TEST(Writer, DeepLevelsLaidOutAsRaw) {
  std::string compact;
  auto write = [&](Writer& w, int depth, auto& self) -> void {
    w.BeginArray().Int(depth).BeginArray().EndArray();
    if (depth < 60) {
      w.BeginObject().Key("k");
      self(w, depth + 1, self);
      w.Key("e").BeginObject().EndObject().EndObject();
    }
    w.String("s").EndArray();
  };
  Writer c;
  write(c, 0, write);
  for (int indent : {0, 1, 4, 7}) {
    Writer calls(indent), raw(indent);
    write(calls, 0, write);
    ASSERT_TRUE(raw.Raw(c.str()).has_value());
    EXPECT_EQ(calls.str(), raw.str()) << indent;
  }
}

// Looking at the text, taking it or clearing it midway leaves the writing where it stands.
TEST(Writer, TextTakenMidway) {
  Writer w(2);
  w.BeginArray().Int(1);
  EXPECT_EQ(w.str(), "[\n  1");
  w.BeginObject().Key("a");
  EXPECT_EQ(w.Take(), "[\n  1,\n  {\n    \"a\": ");
  w.String("b").EndObject();
  EXPECT_EQ(w.str(), "\"b\"\n  }");
  w.ClearText();
  w.Null().EndArray();
  EXPECT_EQ(w.str(), ",\n  null\n]");
}

TEST(Writer, CompactKeepsOrderAndDuplicates) {
  Writer w;
  w.BeginObject().Key("z").Int(-1).Key("a").Uint(18446744073709551615u).Key("a").Bool(false);
  w.Key("list").BeginArray().Null().String("x").Float(2.5).EndArray();
  w.Key("empty").BeginObject().EndObject().Key("none").BeginArray().EndArray();
  w.EndObject();
  EXPECT_EQ(w.str(), R"({"z":-1,"a":18446744073709551615,"a":false,"list":[null,"x",2.5],"empty":{},"none":[]})");
}

TEST(Writer, InPiecesAndWithEncodedValues) {
  Writer whole, pieces;
  std::string out;
  for (Writer* w : {&whole, &pieces}) {
    w->BeginObject().Key("a").BeginArray();
    for (int i = 0; i < 3; ++i) {
      w->Encoded(R"({"k":1})");
      if (w == &pieces) {
        out += w->str();
        w->ClearText();
      }
    }
    w->EndArray().Key("b").String("x").EndObject();
  }
  out += pieces.str();
  EXPECT_EQ(whole.str(), R"({"a":[{"k":1},{"k":1},{"k":1}],"b":"x"})");
  EXPECT_EQ(out, whole.str());
}

// A writer with a sink hands its text over in pieces while it writes, and the rest on
// Flush: together the same bytes as one writer's whole text, and never much more than a
// piece held at once.
TEST(Writer, WithASinkInPieces) {
  for (int indent : {0, 4}) {
    Writer whole(indent);
    io::StringWriter sink;
    size_t most_held = 0;
    Writer pieces(indent, true, sink);
    for (Writer* w : {&whole, &pieces}) {
      w->BeginArray();
      for (int i = 0; i < 2000; ++i) {
        w->BeginObject().Key("id").Int(i).Key("name").String("item <" + std::to_string(i) + ">");
        w->Key("tags").BeginArray().String("a").String("b\n").EndArray().EndObject();
        most_held = std::max(most_held, pieces.str().size());
      }
      w->EndArray();
    }
    EXPECT_FALSE(sink.str().empty());
    EXPECT_LT(most_held, size_t{40} << 10);
    pieces.Flush();
    EXPECT_EQ(pieces.str(), "");
    EXPECT_EQ(sink.str(), whole.str());
  }
}

TEST(Writer, Indented) {
  Writer w(2);
  w.BeginObject().Key("a").Int(1).Key("b").BeginArray().Int(1).BeginObject().Key("c").String("d").EndObject();
  w.EndArray().Key("e").BeginObject().EndObject().Key("f").BeginArray().EndArray().EndObject();
  EXPECT_EQ(w.str(),
            "{\n  \"a\": 1,\n  \"b\": [\n    1,\n    {\n      \"c\": \"d\"\n    }\n  ],\n"
            "  \"e\": {},\n  \"f\": []\n}");
}

TEST(Writer, TopLevelScalarsAndEmpty) {
  EXPECT_EQ(Writer(4).BeginArray().EndArray().str(), "[]");
  EXPECT_EQ(Writer(4).String("<").str(), R"("\u003c")");
  EXPECT_EQ(Writer(4, false).String("<").str(), R"("<")");
  // An empty encoded text, also one that holds no pointer, adds nothing.
  EXPECT_EQ(Writer().BeginArray().Encoded(std::string_view()).EndArray().str(), "[]");
}

TEST(Writer, RawIsReindentedAndKeepsTokens) {
  Writer w(2);
  w.BeginObject().Key("raw");
  ASSERT_TRUE(w.Raw(R"( {"n": 1.50, "n": [ ], "s": "<\u0041>", "o":{ "x" : [1,2]}} )").has_value());
  w.Key("after").Int(1).EndObject();
  EXPECT_EQ(w.str(),
            "{\n  \"raw\": {\n    \"n\": 1.50,\n    \"n\": [],\n    \"s\": \"\\u003c\\u0041\\u003e\",\n"
            "    \"o\": {\n      \"x\": [\n        1,\n        2\n      ]\n    }\n  },\n  \"after\": 1\n}");

  Writer c;
  c.BeginArray();
  ASSERT_TRUE(c.Raw(" { \"a\" : [ 1 , {} ] } ").has_value());
  ASSERT_TRUE(c.Raw("\"x\"").has_value());
  c.EndArray();
  EXPECT_EQ(c.str(), R"([{"a":[1,{}]},"x"])");
}

TEST(Writer, RawRejectsInvalidAndWritesNothing) {
  Writer w;
  w.BeginArray().Int(1);
  for (const char* bad : {"", "{", "[1,]", "{\"a\" 1}", "tru", "1 2"}) EXPECT_FALSE(w.Raw(bad).has_value()) << bad;
  w.Int(2).EndArray();
  EXPECT_EQ(w.str(), "[1,2]");
}

TEST(Encode, ValueKeysAscendingOrderedValueInInsertionOrder) {
  Value v = Value::parse(R"({"b":1,"a":{"y":[],"x":{}},"c":[1.0,2.25,"&"]})");
  EXPECT_EQ(Encode(v), R"({"a":{"x":{},"y":[]},"b":1,"c":[1,2.25,"\u0026"]})");
  OrderedValue o = OrderedValue::parse(R"({"b":1,"a":true})");
  EXPECT_EQ(Encode(o, 4), "{\n    \"b\": 1,\n    \"a\": true\n}");
  EXPECT_EQ(Encode(Value::parse("-12")), "-12");
}

TEST(Parse, ReportsErrors) {
  auto ok = Parse(R"({"a":[1,2]})");
  ASSERT_TRUE(ok.has_value());
  EXPECT_EQ((*ok)["a"][1], 2);
  for (const char* bad : {"", "{", "{\"a\":}", "[1] x", "nul"}) {
    auto r = Parse(bad);
    ASSERT_FALSE(r.has_value()) << bad;
    EXPECT_TRUE(r.error().Message().starts_with("invalid JSON: ")) << r.error().Message();
    EXPECT_EQ(r.error().Message().find("[json.exception"), std::string::npos);
  }
}

std::string Nested(int depth, std::string_view inner = "") {
  std::string text;
  for (int i = 0; i < depth; i++) text += i % 2 ? "{\"k\":" : "[";
  text += inner.empty() ? "1" : inner;
  for (int i = depth - 1; i >= 0; i--) text += i % 2 ? "}" : "]";
  return text;
}

TEST(Parse, NestingLimit) {
  // At the limit the document parses and survives a copy and the writer, which recurse.
  auto deepest = Parse(Nested(kMaxDepth));
  ASSERT_TRUE(deepest.has_value()) << deepest.error().Message();
  Value copy = *deepest;
  EXPECT_EQ(Encode(copy), Nested(kMaxDepth));

  const std::string want = "invalid JSON: nested deeper than " + std::to_string(kMaxDepth) + " levels";
  for (const std::string& text : {Nested(kMaxDepth + 1), "[" + Nested(100000), std::string(70000, '{')}) {
    auto r = Parse(text);
    ASSERT_FALSE(r.has_value());
    EXPECT_EQ(r.error().Message(), want);
  }
  // Brackets inside strings are text, escaped quotes included.
  EXPECT_TRUE(Parse(R"(["\"[[[[", "]]]{{{"])").has_value());
  EXPECT_TRUE(CheckDepth("[\"" + std::string(5000, '[') + "\"]").has_value());
}

TEST(Parse, ErrorQuotesAtMostAReadableLength) {
  auto r = Parse("{\"n\": 1" + std::string(1000000, '1') + "}");
  ASSERT_FALSE(r.has_value());
  EXPECT_LT(r.error().Message().size(), 2200u);
  EXPECT_TRUE(r.error().Message().starts_with("invalid JSON: number overflow")) << r.error().Message().substr(0, 80);
  EXPECT_TRUE(r.error().Message().ends_with(" bytes in all]")) << r.error().Message();
}

// A server's reply: odd strings read as U+FFFD; what is no JSON said in qv's words,
// without the bytes the parser stopped at.
TEST(ParseReply, OddStringsAndUnreadableReplies) {
  struct Case {
    std::string name, text;
    bool first_value_only;
    std::string want;  // the value's compact JSON, or the error
  } cases[] = {
      {"a lone high surrogate", R"({"n":"st\ud83dging"})", false, "{\"n\":\"st\xEF\xBF\xBDging\"}"},
      {"a lone low surrogate", R"(["\udc00"])", false, "[\"\xEF\xBF\xBD\"]"},
      {"a pair stays", R"(["\ud83d\ude00"])", false, "[\"\xF0\x9F\x98\x80\"]"},
      {"an ill-formed byte", "[\"x\xFFy\"]", false, "[\"x\xEF\xBF\xBDy\"]"},
      {"trailing text, first value only", "{\"a\":\"\xFF\"} \xFF tail", true, "{\"a\":\"\xEF\xBF\xBD\"}"},
      {"trailing text", "{\"a\":1} tail", false, "error: the reply is not JSON"},
      {"a byte outside the strings", "{\"a\":\xFF}", false, "error: the reply is not JSON"},
      {"cut short", "{\"a\":\"x\xFF", false, "error: the reply ends before its JSON does"},
      {"an escape that is none", R"({"a":"\ud83d\u12g4"})", false, "error: the reply is not JSON"},
      {"nested too deep", std::string(2000, '['), true, "error: invalid JSON: nested deeper than 1000 levels"},
  };
  for (const Case& c : cases) {
    auto r = ParseReply(c.text, "the reply", c.first_value_only);
    EXPECT_EQ(r ? r->dump() : "error: " + r.error().Message(), c.want) << c.name;
  }
}

TEST(Find, ExactThenCaseInsensitive) {
  Value v = Value::parse(R"({"Name":1,"name":2,"ID":3})");
  ASSERT_NE(Find(v, "name"), nullptr);
  EXPECT_EQ(*Find(v, "name"), 2);
  EXPECT_EQ(*Find(v, "Name"), 1);
  EXPECT_EQ(*Find(v, "NAME"), 1);  // first key in order that folds equal
  EXPECT_EQ(*Find(v, "id"), 3);
  EXPECT_EQ(Find(v, "i"), nullptr);
  EXPECT_EQ(Find(Value::parse("[1]"), "a"), nullptr);
}

}  // namespace
}  // namespace qv::json
