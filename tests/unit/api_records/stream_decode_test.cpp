// The straight decoding of JSON text into records against the long way (the parsed
// tree, then its decoder): the same value or the same error for every text.
#include <gtest/gtest.h>

#include "api/records/record.hpp"
#include "api/records/stream_decode.hpp"

namespace qv::api {
namespace {

using enum Holding;

struct StreamLink {
  std::optional<std::string> Href;
  static const RecordInfo& Info() {
    static const Field fields[] = {{"href", &StreamLink::Href, kRequired}};
    static const RecordInfo info{"StreamLink", fields};
    return info;
  }
};

// A link with a generic href of its own: one key read by two members.
struct StreamPageLink : StreamLink {
  json::Value Href;
  static const RecordInfo& Info() {
    static const Field fields[] = {{"href", &StreamPageLink::Href, kOmitEmpty}};
    static const Part parts[] = {Embed<StreamPageLink, StreamLink>()};
    static const RecordInfo info{"StreamPageLink", fields, parts};
    return info;
  }
};

struct StreamItem {
  std::string LongKey;
  std::optional<DateTimeValue> CreatedAt;
  std::string MiddleKey;
  std::optional<std::string> Name;
  float Ratio = 0;
  std::optional<std::vector<std::string>> Tags;
  std::string Zone;
  static const RecordInfo& Info() {
    static const Field fields[] = {
        {"a_key_of_more_than_thirty_two_bytes", &StreamItem::LongKey, kOmitEmpty},
        {"created_at", &StreamItem::CreatedAt, kRequired},
        {"middle_length_key", &StreamItem::MiddleKey, kOmitEmpty},
        {"name", &StreamItem::Name, kRequired},
        {"ratio", &StreamItem::Ratio, kOmitEmpty},
        {"tags", &StreamItem::Tags, kOmitAbsent},
        {"zone", &StreamItem::Zone, kOmitEmpty},
    };
    static const RecordInfo info{"StreamItem", fields};
    return info;
  }
};

struct StreamPage {
  json::Value Any;
  int32_t Count = 0;
  std::optional<StreamPageLink> First;
  std::optional<std::vector<std::optional<StreamItem>>> Items;
  std::optional<double> Score;
  std::optional<int64_t> Total;
  static const RecordInfo& Info() {
    static const Field fields[] = {
        {"any", &StreamPage::Any, kOmitEmpty},      {"count", &StreamPage::Count, kAlways},
        {"first", &StreamPage::First, kOmitAbsent}, {"items", &StreamPage::Items, kRequired},
        {"score", &StreamPage::Score, kOmitAbsent}, {"total", &StreamPage::Total, kOmitAbsent},
    };
    static const RecordInfo info{"StreamPage", fields};
    return info;
  }
};

// A large record, so that a few thousand of them reach the decoding's bound.
struct StreamWide {
  std::optional<StreamPage> A, B, C, D, E, F, G, H;
  static const RecordInfo& Info() {
    static const Field fields[] = {
        {"a", &StreamWide::A, kOmitAbsent}, {"b", &StreamWide::B, kOmitAbsent}, {"c", &StreamWide::C, kOmitAbsent},
        {"d", &StreamWide::D, kOmitAbsent}, {"e", &StreamWide::E, kOmitAbsent}, {"f", &StreamWide::F, kOmitAbsent},
        {"g", &StreamWide::G, kOmitAbsent}, {"h", &StreamWide::H, kOmitAbsent},
    };
    static const RecordInfo info{"StreamWide", fields};
    return info;
  }
};

struct StreamWidePage {
  std::vector<StreamWide> Items;
  static const RecordInfo& Info() {
    static const Field fields[] = {{"items", &StreamWidePage::Items, kOmitEmpty}};
    static const RecordInfo info{"StreamWidePage", fields};
    return info;
  }
};

// The outcome of a decoding, as text: the record's JSON or the error.
template <class T>
std::string Outcome(const Result<void>& r, const T& value) {
  return r ? "ok " + ToJSON(value) : "error " + r.error().Message();
}

template <class T>
std::string LongWay(std::string_view text) {
  auto v = json::Parse(text);
  if (!v) return "error " + v.error().Message();
  T value{};
  auto r = DecodeWith(CodecFor<T>::Get(), *v, &value);
  return Outcome(r, value);
}

template <class T>
std::string Straight(std::string_view text) {
  T value{};
  auto r = DecodeJSON(text, value);
  return Outcome(r, value);
}

TEST(StreamDecoding, SameOutcomeAsTheParsedTree) {
  const std::string deep = std::string(1001, '[') + std::string(1001, ']');
  // Deeper than the typed reader reads, not than the other ways do.
  const std::string nested = std::string(150, '[') + std::string(150, ']');
  const std::string any_nested = R"({"any":)" + nested + R"(,"items":[{"name":"a"}]})";
  const std::string unknown_nested = R"({"unknown":)" + nested + R"(,"items":[{"name":"a"}]})";
  const char* texts[] = {
      // Decoded straight.
      R"({"count":3,"items":[{"name":"a","tags":["x","y"],"ratio":0.5},null,{}],"total":9007199254740993})",
      R"({"first":{"href":"https://h/v1/x?start=2"},"items":[],"count":-2147483648})",
      R"({"any":{"b":[1,2.5,"s",null,true,{"c":{}}],"a":-0},"items":null,"score":1e21})",
      R"({"any":"text","unknown":{"deep":[[{"x":1}]],"n":null},"items":[{"created_at":"2021-01-19T12:00:00.5Z"}]})",
      R"({"score":5,"total":-9223372036854775808,"items":[{"ratio":3}],"any":[]})",
      R"({"name":"caf\u00e9 \ud83d\ude00 \"q\"","items":[{"name":"caf\u00e9 \ud83d\ude00 \"q\" \u003c"}]})",
      "  {\"items\" : [ ]\n}\t",
      "{}",
      "null",
      // The long way's rules: keys without regard to case, duplicates, composites.
      R"({"ITEMS":[{"Name":"upper"}],"Count":1})",
      R"({"items":[{"NAME":"b","Name":"a"}]})",
      R"({"items":[{"name":"exact","Name":"folded"}]})",
      R"({"count":1,"count":2,"items":[]})",
      R"({"items":[{"name":"a","name":null}]})",
      R"({"first":{"href":"a"},"first":{"x":1}})",
      R"({"items":[{"name":"a"}],"items":[{"tags":[]}]})",
      // Errors: the first in the tree's order, whatever the text's order.
      R"({"total":1.5,"count":"x"})",
      R"({"items":[{"name":5},{"ratio":1e39}],"count":2147483648})",
      R"({"items":[{"created_at":"yesterday"}]})",
      R"({"items":[{"tags":"x"}]})",
      R"({"count":true})",
      R"({"first":[]})",
      R"({"first":{"href":5}})",
      R"({"total":18446744073709551616})",
      R"([])",
      // Syntax errors, after a value of the wrong kind too.
      R"({"count":"x",)",
      R"({"items":[{"name":"a"}]} trailing)",
      "{\"items\":[{\"name\":\"\xff\"}]}",
      R"({"score":1e400})",
      R"({"items":[)",
      "",
      deep.c_str(),
      // Edge cases of the quick reader in front of the parser's events.
      R"({"any":["\ud83d\ude00","\u0000","\"\\\/\b\f\n\r\t"],"items":[{"name":"a\u0000b"}]})",
      R"({"items":[{"name":"\ud83d"}]})",
      R"({"items":[{"name":"\ude00x"}]})",
      R"({"items":[{"name":"\ud83d\u0041"}]})",
      R"({"items":[{"name":"\x"}]})",
      R"({"any":[-0,-0.0,0,1E+2,1e-400],"score":-0,"total":-0,"items":[]})",
      R"({"any":[9223372036854775808,-9223372036854775809,18446744073709551615,18446744073709551616],"items":[]})",
      R"({"total":9223372036854775808,"items":[]})",
      R"({"total":-9223372036854775809,"items":[]})",
      R"({"score":123456789012345678901234567890,"items":[]})",
      R"({"any":1e400,"items":[]})",
      R"({"score":-1e400,"items":[]})",
      R"({"items":[]} {})",
      R"({"items":[]}])",
      "\xef\xbb\xbf{\"items\":[]}",
      "\xef\xbb{\"items\":[]}",
      "\r\n\t {\"items\":[]} \r\n\t",
      "{\"items\":[]}\f",
      "{\"items\":\v[]}",
      "{\"items\":[{\"name\":\"caf\xc3\xa9 \xf0\x9f\x98\x80\"}]}",
      "{\"items\":[{\"name\":\"\xed\xa0\x80\"}]}",
      "{\"items\":[{\"name\":\"\xc3\"}]}",
      "{\"items\":[{\"name\":\"tab\there\"}]}",
      R"({"na\u006de":1,"items":[{"na\u006de":"escaped key"}]})",
      // A page's list, whose room is made after its first item.
      R"({"items":[{}]})",
      R"({"items":[{},{"name":"a"},null,{"name":"b","tags":["x","y","z"]}],"total":3})",
      R"({"items":[{"name":"a"},{"name":5}]})",
      // Keys the decoder expects next (in byte order), and texts near them.
      R"({"count":1,"first":{"href":"h"},"items":[{"created_at":"2021-01-19T12:00:00Z","name":"n","ratio":2,"tags":["t"]}]})",
      R"({"total":2,"items":[{"tags":[],"name":"n"}],"count":1})",
      R"({"items":[{"names":"x","nam":"y","name":"z","name2":"w"}]})",
      R"({"items":[{"name":"a","created_at":null,"name":"b"}]})",
      R"({"items":[{"name":"a","NAME":"b"}]})",
      R"({"items":[{"name)",
      R"({"items":[{"name")",
      R"({"items":[{"name" : "spaced" }]})",
      R"({"items":[{"name":"a"},]})",
      R"({"items":[01]})",
      R"({"count":tru})",
      // The typed reader: each key compared with the one that came after the key before
      // last time in the same text, text members read in line.
      R"({"items":[{"name":"a","ratio":1,"zone":"z"},{"ratio":2,"name":"b"},{"zone":"y","name":"c"},{"name":"d"}]})",
      R"({"items":[{"zone":"z","name":"n"},{"zone":"z","name":"n","zone":"again"}]})",
      R"({"items":[{"zone":"z","name":"n"},{"name":"n","zone":"z","name":null}]})",  // "name" guessed again
      "{\"items\":[{\"name\" :\"spaced\"},{\"name\": \"after\"},{ \"name\":\"before\"},{\"name\"\n:\"nl\"}]}",
      "{\n  \"items\": [\n    {\n      \"name\": \"a\",\n      \"zone\": \"z\"\n    }\n  ],\n  \"count\": 1\n}\n",
      R"({"items":[{"zone":null,"name":null,"tags":null}]})",
      R"({"items":[{"zone":5}]})",
      R"({"items":[{"zone":["x"]}]})",
      R"({"items":[{"zone":{}}]})",
      R"({"items":[{"name":nul}]})",
      R"({"items":[{"name":"a"},{"name"x"b","pad":"the compare is of 16 bytes then"}]})",
      R"({"items":[{"name":"a"},{xname":"b","pad":"the compare is of 16 bytes then"}]})",
      R"({"items":[{"name":"a"},{"nam":"b","pad":"the compare is of 16 bytes then"}]})",
      R"({"items":[{"name":"a"},{"name"  :"b","pad":"the compare is of 16 bytes then"}]})",
      R"({"items":[{"middle_length_key":"a"},{"middle_length_kez":"b","pad":"the compare is of 16 bytes then"}]})",
      R"({"items":[{"middle_length_key":"a"},{"middle_length_key":"b","pad":"the compare is of 16 bytes then"}]})",
      R"({"items":[{"zone":"a"bé and on past the scan's first thirty-two bytes","name":"x"}]})",
      R"({"items":[{"a_key_of_more_than_thirty_two_bytes":"long key","name":"x"}]})",
      R"({"items":[{"a_key_of_more_than_thirty_two_bytes":"a","a_key_of_more_than_thirty_two_bytes":"b"}]})",
      R"({"items":[{"A_KEY_OF_MORE_THAN_THIRTY_TWO_BYTES":"folded"}]})",
      R"({"items":[{"tags":["a","b","c"]},{"tags":["d"]},{"tags":[]},{"tags":["e","f","g","h","i"]}]})",
      R"({"first":{"href":null},"items":[]})",
      R"({"first":{"href":{"a":1}},"items":[]})",
      R"({"first":{"href":"x","href":"y"},"items":[]})",
      R"({"first":{"href":["x"]},"items":[]})",
      R"({"items":[],"count":1})",
      // Keys of no member, which the typed reader remembers where they came.
      R"({"items":[{"pad":1,"name":"a"},{"pad":{"x":[1,2.5,"s",null,true]},"name":"b"},{"name":"c","pad":null}]})",
      R"({"items":[{"pad":1,"name":"a"},{"pad":tru,"name":"b","zone":"the compare is of 16 bytes then"}]})",
      R"({"items":[{"pad":1,"name":"a"},{"pad":2,"NAME":"b","zone":"the compare is of 16 bytes then"}]})",
      R"({"items":[{"p\u0061d":1,"name":"a"},{"pad":2,"name":"b","zone":"the compare is of 16 bytes then"}]})",
      R"({"items":[{"u1":1,"u2":2,"u3":3,"u4":4,"u5":5,"u6":6,"name":"a"},{"u1":1,"u2":2,"u3":3,"u4":4,"u5":5,"u6":6,"name":"b"}]})",
      any_nested.c_str(),
      unknown_nested.c_str(),
  };
  for (const char* text : texts) EXPECT_EQ(Straight<StreamPage>(text), LongWay<StreamPage>(text)) << text;
}

// A server's strings that hold an unpaired surrogate escape or bytes that are no UTF-8
// are read as U+FFFD, the straight way and the long way alike (a key that matches only
// without regard to case takes a reply the long way); what is not JSON still fails, and
// a user's own JSON that holds them is still refused.
TEST(StreamDecoding, RepliesReadIllFormedTextAsTheReplacementCharacter) {
  const std::string r = "\xef\xbf\xbd";
  const struct {
    std::string text;
    std::optional<std::string> name;  // of the first item; none when the reply fails
  } cases[] = {
      {R"({"items":[{"name":"a\ud83db"}]})", "a" + r + "b"},
      {R"({"items":[{"name":"\udc00"}]})", r},
      {"{\"items\":[{\"name\":\"x\xffy\"}]}", "x" + r + "y"},
      {R"({"items":[{"name":"\ud83d"}]})", r},
      {R"({"items":[{"name":"\ud83d\u0041"}]})", r + "A"},
      {R"({"items":[{"name":"\ud83d\ud83d\ude00"}]})", r + "\xf0\x9f\x98\x80"},
      {"{\"items\":[{\"name\":\"\xe2\x82\"}]}", r + r},                           // a sequence cut short
      {"{\"items\":[{\"name\":\"\xed\xa0\x80\"}]}", r + r + r},                   // a surrogate in UTF-8
      {"{\"items\":[{\"name\":\"\\\"\xff\\\\\\ud83d\"}]}", "\"" + r + "\\" + r},  // beside escapes
      {"{\"items\":[{\"NAME\":\"a\xff\"}]}", "a" + r},                            // the long way
      {"{\"any\":[\"\xff\"],\"items\":[{\"name\":\"\\udc00\"}]}", r},             // a generic part too
      // Not JSON, mended or not.
      {"{\"items\":[]}\xff", std::nullopt},
      {"{\"items\":[{\"name\":\"\xff\"}]", std::nullopt},
      {R"({"items":[{"name":"\u12g4\ud83d"}]})", std::nullopt},
      {"{\"items\":[{\"name\":\"\x01\xff\"}]}", std::nullopt},
      {"{\"items\":[{\"name\":\"\xff", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    StreamPage page;
    const Result<void> got = DecodeReply(c.text, page);
    const std::optional<std::string> mended = detail::MendStrings(c.text);
    EXPECT_EQ(Outcome(got, page), LongWay<StreamPage>(mended ? *mended : c.text));
    if (c.name) {
      ASSERT_TRUE(got) << got.error().Message();
      ASSERT_TRUE(page.Items && !page.Items->empty() && page.Items->front());
      EXPECT_EQ(page.Items->front()->Name, c.name);
    } else {
      EXPECT_FALSE(got);
    }
    EXPECT_TRUE(Straight<StreamPage>(c.text).starts_with("error ")) << Straight<StreamPage>(c.text);
  }
  EXPECT_EQ(detail::MendStrings(R"({"items":[{"name":"caf\u00e9 \ud83d\ude00"}]})"), std::nullopt);
}

TEST(StreamDecoding, NestingLimitWithinTheParse) {
  const std::string deep = std::string(100000, '[');
  const std::string want = "error invalid JSON: nested deeper than " + std::to_string(json::kMaxDepth) + " levels";
  EXPECT_EQ(Straight<StreamPage>(deep), want);
  EXPECT_EQ(Straight<StreamPage>(R"({"any":)" + deep), want);
  // Syntax errors that come first are still the nesting error, as the tree's parse says.
  EXPECT_EQ(Straight<StreamPage>("{x" + deep), want);
}

TEST(StreamDecoding, WhatARecordDecodesIntoIsBounded) {
  // Empty records cost a few bytes of text and far more once decoded.
  std::string many = R"({"items":[)";
  const size_t items = kMaxDecodedBytes / sizeof(StreamWide) + 1;
  for (size_t i = 0; i < items; i++) many += i ? ",{}" : "{}";
  many += "]}";
  const std::string want = "error json: the reply decodes into more than 64 MiB of records";
  EXPECT_EQ(Straight<StreamWidePage>(many), want);
  EXPECT_EQ(LongWay<StreamWidePage>(many), want);
  // One item fewer is decoded.
  many.replace(many.size() - 5, 3, "");
  EXPECT_TRUE(Straight<StreamWidePage>(many).starts_with("ok ")) << many.substr(many.size() - 20);
}

TEST(StreamDecoding, TheRoomMadeAheadForAListIsBounded) {
  // A tiny first item, then a long one: the room is not that of the text in tiny items.
  const std::string text = R"({"items":[{},{"a":{"any":")" + std::string(8 << 20, 'x') + R"("}}]})";
  StreamWidePage page;
  ASSERT_TRUE(DecodeJSON(text, page));
  ASSERT_EQ(page.Items.size(), 2u);
  EXPECT_LE(page.Items.capacity() * sizeof(StreamWide), size_t{4} << 20);
}

// Ten members whose keys are `Tag` and a letter: the parts of wide records.
template <char Tag>
struct StreamTen {
  std::optional<int64_t> A, B, C, D, E, F, G, H, I, J;
  static const RecordInfo& Info() {
    static constexpr char k[10][3] = {{Tag, 'a'}, {Tag, 'b'}, {Tag, 'c'}, {Tag, 'd'}, {Tag, 'e'},
                                      {Tag, 'f'}, {Tag, 'g'}, {Tag, 'h'}, {Tag, 'i'}, {Tag, 'j'}};
    static const Field fields[] = {
        {k[0], &StreamTen::A, kOmitAbsent}, {k[1], &StreamTen::B, kOmitAbsent}, {k[2], &StreamTen::C, kOmitAbsent},
        {k[3], &StreamTen::D, kOmitAbsent}, {k[4], &StreamTen::E, kOmitAbsent}, {k[5], &StreamTen::F, kOmitAbsent},
        {k[6], &StreamTen::G, kOmitAbsent}, {k[7], &StreamTen::H, kOmitAbsent}, {k[8], &StreamTen::I, kOmitAbsent},
        {k[9], &StreamTen::J, kOmitAbsent},
    };
    static const RecordInfo info{"StreamTen", fields};
    return info;
  }
};

template <char... Tags>
struct StreamTens : StreamTen<Tags>... {
  static const RecordInfo& Info() {
    static const Part parts[] = {Embed<StreamTens, StreamTen<Tags>>()...};
    static const RecordInfo info{"StreamTens", {}, parts};
    return info;
  }
};

// The members of the record's parts, 60 of them and 70 (more than the typed reader's
// one word of bits: the other ways read those).
TEST(StreamDecoding, WideComposites) {
  auto all = [](char last) {
    std::string text = "{";
    for (char tag = 'a'; tag <= last; tag++)
      for (char letter = 'a'; letter <= 'j'; letter++)
        text += std::string(text.size() > 1 ? "," : "") + '"' + tag + letter + "\":" + std::to_string(tag * letter);
    return text + "}";
  };
  const std::string texts[] = {
      all('g'), R"({"gj":1,"aa":2,"gj":null})", R"({"fj":1,"aa":2,"fj":null})", R"({"gi":1,"GI":2})", R"({"gj":"x"})",
  };
  using Sixty = StreamTens<'a', 'b', 'c', 'd', 'e', 'f'>;
  using Seventy = StreamTens<'a', 'b', 'c', 'd', 'e', 'f', 'g'>;
  for (const std::string& text : texts) {
    EXPECT_EQ(Straight<Sixty>(text), LongWay<Sixty>(text)) << text;
    EXPECT_EQ(Straight<Seventy>(text), LongWay<Seventy>(text)) << text;
  }
  EXPECT_TRUE(Straight<Seventy>(all('g')).starts_with("ok {\"aa\":9409,"));
}

TEST(StreamDecoding, AMemberListIsGivenLittleRoomAhead) {
  // A member's list takes the room the last one grew to, within a few KiB.
  for (int first : {3, 100, 200, 5000}) {
    std::string text = R"({"items":[{"tags":[)";
    for (int i = 0; i < first; i++) text += i ? R"(,"t")" : R"("t")";
    text += R"(]},{"tags":["x"]}]})";
    StreamPage page;
    ASSERT_TRUE(DecodeJSON(text, page)) << first;
    ASSERT_EQ(page.Items->size(), 2u);
    const std::vector<std::string>& tags = *(*page.Items)[1]->Tags;
    EXPECT_EQ(tags, std::vector<std::string>{"x"});
    EXPECT_LE(tags.capacity() * sizeof(std::string), size_t{4096}) << first;
  }
}

TEST(StreamDecoding, WhatAGenericValueDecodesIntoIsBounded) {
  const std::string want = "error json: the reply decodes into more than 64 MiB of records";
  std::string values = R"({"any":[)";
  for (size_t i = 0; i < kMaxDecodedBytes / 64; i++) values += i ? ",0" : "0";
  values += "]}";
  EXPECT_EQ(Straight<StreamPage>(values), want);
}

}  // namespace
}  // namespace qv::api
