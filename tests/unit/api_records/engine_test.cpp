/*
 * Tests a record engine that maps structs to JSON through a static RecordInfo table. Each Field
 * entry in the table names a key, a member pointer and a Holding rule. Each struct's Info()
 * returns a function-local static table, which DecodeJSON, ToJSON and RoundTrip use. The tests pin
 * down how each holding writes absent, null, zero and set values, and that key matching ignores
 * case but prefers an exact match. They also check that a failed decode leaves the record
 * unchanged, that date-times are written with milliseconds, that embedded parts join their output,
 * and how lists and generic values are written.
 */
#include <gtest/gtest.h>

#include "api/records/record.hpp"
#include "unit/shared/record_trips.hpp"

namespace qv::api {
namespace {

using enum Holding;

// A single required member, so an unset Inner writes {"name":null}. Later tests nest it and list
// it.
struct Inner {
  std::optional<std::string> Name;
  static const RecordInfo& Info();
};

const RecordInfo& Inner::Info() {
  // The array and the info are static locals, so the table is built once and the span it gives
  // stays valid on every later lookup.
  static const Field fields[] = {{"name", &Inner::Name, kRequired}};
  static const RecordInfo info{"Inner", fields};
  return info;
}

// One member per holding and kind; keys in key order.
struct Sample {
  // Absent* members use kOmitAbsent. They are left out only when the optional is empty, so false,
  // "" and {} from the input are written back.
  std::optional<bool> AbsentFlag;
  std::optional<Inner> AbsentRec;
  std::optional<std::string> AbsentText;
  // Always* members are plain values with kAlways. They are always written, and a null input
  // leaves the default in place.
  bool AlwaysFlag = false;
  int32_t AlwaysInt = 0;
  // Omit* members use kOmitEmpty. They are dropped when zero, false, empty text or an empty list,
  // so a zero that was set looks the same as one never given.
  double OmitFloat = 0;
  bool OmitFlag = false;
  int64_t OmitInt = 0;
  std::vector<std::string> OmitList;
  std::string OmitText;
  // Req* members are optionals with kRequired. They are always written, as null when empty.
  std::optional<int64_t> ReqInt;
  std::optional<std::vector<std::string>> ReqList;
  std::optional<std::string> ReqText;
  static const RecordInfo& Info();
};

const RecordInfo& Sample::Info() {
  // The entries follow key order, which is also the order the tests expect in the output.
  static const Field fields[] = {
      {"absent_flag", &Sample::AbsentFlag, kOmitAbsent}, {"absent_rec", &Sample::AbsentRec, kOmitAbsent},
      {"absent_text", &Sample::AbsentText, kOmitAbsent}, {"always_flag", &Sample::AlwaysFlag, kAlways},
      {"always_int", &Sample::AlwaysInt, kAlways},       {"omit_float", &Sample::OmitFloat, kOmitEmpty},
      {"omit_flag", &Sample::OmitFlag, kOmitEmpty},      {"omit_int", &Sample::OmitInt, kOmitEmpty},
      {"omit_list", &Sample::OmitList, kOmitEmpty},      {"omit_text", &Sample::OmitText, kOmitEmpty},
      {"req_int", &Sample::ReqInt, kRequired},           {"req_list", &Sample::ReqList, kRequired},
      {"req_text", &Sample::ReqText, kRequired},
  };
  static const RecordInfo info{"Sample", fields};
  return info;
}

using testing::RoundTrip;

// Traces each holding through absent, null, zero and set input. In the zero case, absent_rec {}
// writes {"name":null} because of Inner's required name. In the set case, req_int 9007199254740993
// is one past the largest integer a double holds exactly, and it comes back unchanged.
TEST(Holdings, ReadAndWrittenBack) {
  struct Case {
    const char* name;
    const char* in;
    const char* want;
  };
  const Case cases[] = {
      {"absent", "{}", R"({"always_flag":false,"always_int":0,"req_int":null,"req_list":null,"req_text":null})"},
      {"null", R"({"absent_flag":null,"absent_rec":null,"absent_text":null,"always_flag":null,"always_int":null,
                   "omit_float":null,"omit_flag":null,"omit_int":null,"omit_list":null,"omit_text":null,
                   "req_int":null,"req_list":null,"req_text":null})",
       R"({"always_flag":false,"always_int":0,"req_int":null,"req_list":null,"req_text":null})"},
      {"zero", R"({"absent_flag":false,"absent_rec":{},"absent_text":"","always_flag":false,"always_int":0,
                   "omit_float":0,"omit_flag":false,"omit_int":0,"omit_list":[],"omit_text":"",
                   "req_int":0,"req_list":[],"req_text":""})",
       R"({"absent_flag":false,"absent_rec":{"name":null},"absent_text":"","always_flag":false,"always_int":0,)"
       R"("req_int":0,"req_list":[],"req_text":""})"},
      {"set", R"({"absent_flag":true,"absent_rec":{"name":"n"},"absent_text":"a","always_flag":true,"always_int":-3,
                  "omit_float":1.5,"omit_flag":true,"omit_int":7,"omit_list":["x"],"omit_text":"t",
                  "req_int":9007199254740993,"req_list":["y","z"],"req_text":"r"})",
       R"({"absent_flag":true,"absent_rec":{"name":"n"},"absent_text":"a","always_flag":true,"always_int":-3,)"
       R"("omit_float":1.5,"omit_flag":true,"omit_int":7,"omit_list":["x"],"omit_text":"t",)"
       R"("req_int":9007199254740993,"req_list":["y","z"],"req_text":"r"})"},
  };
  for (const Case& c : cases) EXPECT_EQ(RoundTrip<Sample>(c.in), c.want) << c.name;
}

TEST(Holdings, WrittenFromCode) {
  Sample s;
  s.OmitText = "";       // an update body's empty text is left out
  s.AbsentFlag = false;  // a flag that must be able to say false
  // The empty OmitText is left out even though it was assigned, while the false AbsentFlag is
  // written because it is set.
  EXPECT_EQ(ToJSON(s), R"({"absent_flag":false,"always_flag":false,"always_int":0,"req_int":null,"req_list":null,)"
                       R"("req_text":null})");
}

// Keys are matched ignoring case, and an unknown key is skipped whatever its value.
TEST(Decoding, KeysWithoutRegardToCaseExactFirst) {
  Sample s;
  ASSERT_TRUE(DecodeJSON(R"({"REQ_TEXT":"upper","Absent_Text":"mixed","unknown":[1,2]})", s));
  EXPECT_EQ(s.ReqText, "upper");
  EXPECT_EQ(s.AbsentText, "mixed");
  // Both spellings are present, and the exact key wins even though the other spelling comes first
  // in the text.
  ASSERT_TRUE(DecodeJSON(R"({"Req_Text":"other","req_text":"exact"})", s));
  EXPECT_EQ(s.ReqText, "exact");
}

TEST(Decoding, AnyOrderWrittenInKeyOrder) {
  // Input order does not matter, and the output follows key order.
  EXPECT_EQ(RoundTrip<Sample>(R"({"req_text":"r","always_int":1,"absent_text":"a"})"),
            R"({"absent_text":"a","always_flag":false,"always_int":1,"req_int":null,"req_list":null,"req_text":"r"})");
}

// Each input has one fault. They include text where a number goes, 1.0 and 1e3 for integer members
// even though both are whole, values one past the int32 and int64 bounds, strings for a flag and a
// float, a mixed list, a list for a record, a nested wrong kind, a top level that is not an
// object, and cut-off text.
TEST(Decoding, WrongKindOrRangeFailsTheWhole) {
  const char* bad[] = {
      R"({"req_text":5})",
      R"({"req_text":["a"]})",
      R"({"always_int":2147483648})",
      R"({"always_int":-2147483649})",
      R"({"always_int":1.0})",
      R"({"req_int":1.5})",
      R"({"req_int":1e3})",
      R"({"req_int":9223372036854775808})",
      R"({"always_flag":"true"})",
      R"({"omit_float":"1"})",
      R"({"omit_list":"a"})",
      R"({"omit_list":["a",1]})",
      R"({"absent_rec":[]})",
      R"({"absent_rec":{"name":false}})",
      R"([])",
      R"("text")",
      R"({"req_text":)",
  };
  for (const char* in : bad) {
    Sample s;
    // The preset value shows that nothing decoded before the fault gets stored.
    s.ReqText = "kept";
    EXPECT_FALSE(DecodeJSON(in, s)) << in;
    EXPECT_EQ(s.ReqText, "kept") << in;  // a failed decoding leaves the record as it was
  }
}

// The exact bounds are accepted. Together with the failing cases one past them, this fixes both
// ends of each range.
TEST(Decoding, IntegerBoundsAccepted) {
  Sample s;
  ASSERT_TRUE(DecodeJSON(R"({"always_int":-2147483648,"req_int":-9223372036854775808})", s));
  EXPECT_EQ(s.AlwaysInt, INT32_MIN);
  EXPECT_EQ(s.ReqInt, INT64_MIN);
  ASSERT_TRUE(DecodeJSON(R"({"always_int":2147483647,"req_int":9223372036854775807})", s));
  EXPECT_EQ(s.AlwaysInt, INT32_MAX);
  EXPECT_EQ(s.ReqInt, INT64_MAX);
}

// The message path includes the list index and the nested keys. The index is 1 because item 0, {},
// decodes without error.
TEST(Decoding, ErrorNamesTheMember) {
  struct Outer {
    std::optional<std::vector<std::optional<Sample>>> Items;
    static const RecordInfo& Info() {
      static const Field fields[] = {{"items", &Outer::Items, kRequired}};
      static const RecordInfo info{"Outer", fields};
      return info;
    }
  };
  Outer o;
  // Items holds optional Samples, so each element is decoded as a full Sample record.
  auto r = DecodeJSON(R"({"items":[{},{"absent_rec":{"name":3}}]})", o);
  ASSERT_FALSE(r);
  EXPECT_NE(r.error().Message().find("items[1].absent_rec.name"), std::string::npos) << r.error().Message();
}

// ---- Date-times ----

struct Stamped {
  // Every expected output writes this member as "0001-01-01T00:00:00.000Z", so a zero date-time is
  // not treated as empty when deciding what to leave out.
  DateTimeValue CreatedAt;                 // plain: always written
  std::optional<DateTimeValue> UpdatedAt;  // may be absent
  static const RecordInfo& Info();
};

const RecordInfo& Stamped::Info() {
  static const Field fields[] = {
      {"created_at", &Stamped::CreatedAt, kOmitEmpty},
      {"updated_at", &Stamped::UpdatedAt, kRequired},
  };
  static const RecordInfo info{"Stamped", fields};
  return info;
}

// Fractions are cut to three digits, not rounded (.123456789 gives .123), and padded (.5 gives
// .500). Offsets are kept as written except +00:00, which becomes Z. Empty text decodes to the
// zero value.
TEST(DateTimes, ReadAndWritten) {
  struct Case {
    const char* in;
    const char* want;
  };
  const Case cases[] = {
      {"2021-01-19T12:00:00Z", "2021-01-19T12:00:00.000Z"},
      {"2021-01-19T12:00:00.123456789Z", "2021-01-19T12:00:00.123Z"},
      {"2021-01-19T12:00:00.123456Z", "2021-01-19T12:00:00.123Z"},
      {"2021-01-19T12:00:00.5Z", "2021-01-19T12:00:00.500Z"},
      {"2021-01-19T14:00:00.250+02:00", "2021-01-19T14:00:00.250+02:00"},
      {"2021-01-19T06:30:00-05:30", "2021-01-19T06:30:00.000-05:30"},
      {"2021-01-19T12:00:00+00:00", "2021-01-19T12:00:00.000Z"},
      {"", "0001-01-01T00:00:00.000Z"},
  };
  for (const Case& c : cases) {
    // Only updated_at is given, so created_at always shows its default.
    std::string in = std::string(R"({"updated_at":")") + c.in + "\"}";
    std::string want = std::string(R"({"created_at":"0001-01-01T00:00:00.000Z","updated_at":")") + c.want + "\"}";
    EXPECT_EQ(RoundTrip<Stamped>(in), want) << c.in;
  }
}

TEST(DateTimes, NoonUTCFromCode) {
  Stamped s;
  // Built from seconds with zero nanos. The expected text shows how that instant is written.
  s.UpdatedAt = DateTimeValue(DateTime{1611057600, 0, 0, true});
  EXPECT_EQ(ToJSON(s), R"({"created_at":"0001-01-01T00:00:00.000Z","updated_at":"2021-01-19T12:00:00.000Z"})");
  // The milliseconds of a nine-digit fraction are kept exactly.
  ASSERT_TRUE(DecodeJSON(R"({"updated_at":"2021-01-19T12:00:00.999999999Z"})", s));
  // Decoding keeps all nine fraction digits in nanos, even though writing shows only three.
  EXPECT_EQ(s.UpdatedAt->unix_seconds, 1611057600);
  EXPECT_EQ(s.UpdatedAt->nanos, 999999999);
}

TEST(DateTimes, BadTextFailsTheWhole) {
  // A word, a date without a time, a space instead of T, a number, and month 13 are all rejected.
  const char* bad[] = {R"({"updated_at":"yesterday"})", R"({"updated_at":"2021-01-19"})",
                       R"({"updated_at":"2021-01-19 12:00:00Z"})", R"({"updated_at":1611057600})",
                       R"({"created_at":"2021-13-01T00:00:00Z"})"};
  for (const char* in : bad) {
    Stamped s;
    EXPECT_FALSE(DecodeJSON(in, s)) << in;
  }
}

// ---- Composites and generic values ----

struct Link {
  std::optional<std::string> Href;
  static const RecordInfo& Info();
};

const RecordInfo& Link::Info() {
  static const Field fields[] = {{"href", &Link::Href, kRequired}};
  static const RecordInfo info{"Link", fields};
  return info;
}

// A page link plus a generic href of its own.
struct CompositeLink : Link {
  // This member shadows Link::Href, so the same key is held twice: once as text in the part and
  // once as a generic value here.
  json::Value Href;
  static const RecordInfo& Info();
};

const RecordInfo& CompositeLink::Info() {
  static const Field fields[] = {{"href", &CompositeLink::Href, kOmitEmpty}};
  // Embed registers Link's table as a part. Own fields and parts are encoded separately and
  // joined, so a shared key appears twice in the output.
  static const Part parts[] = {Embed<CompositeLink, Link>()};
  static const RecordInfo info{"CompositeLink", fields, parts};
  return info;
}

// One embedded variant and nothing of its own.
struct Variant : Inner {
  static const RecordInfo& Info();
};

const RecordInfo& Variant::Info() {
  static const Part parts[] = {Embed<Variant, Inner>()};
  // There are no fields of its own, so the output is exactly Inner's.
  static const RecordInfo info{"Variant", {}, parts};
  return info;
}

TEST(Composites, EachPartEncodedAndJoined) {
  EXPECT_EQ(RoundTrip<CompositeLink>(R"({"href":"https://h/v1/x?start=2"})"),
            R"({"href":"https://h/v1/x?start=2","href":"https://h/v1/x?start=2"})");
  // With no input, the own generic href is empty and left out, while Link's required href writes
  // null.
  EXPECT_EQ(RoundTrip<CompositeLink>("{}"), R"({"href":null})");

  CompositeLink link;
  // Decoding one key fills both the part's member and the struct's own member.
  ASSERT_TRUE(DecodeJSON(R"({"href":"u"})", link));
  EXPECT_EQ(link.Link::Href, "u");
  EXPECT_EQ(link.Href, "u");

  EXPECT_EQ(RoundTrip<Variant>(R"({"name":"disk"})"), R"({"name":"disk"})");
}

struct Loose {
  // A generic value held as required is written as null when absent.
  json::Value Any;
  std::optional<std::vector<json::Value>> Items;
  static const RecordInfo& Info();
};

const RecordInfo& Loose::Info() {
  static const Field fields[] = {
      {"any", &Loose::Any, kRequired},
      {"items", &Loose::Items, kRequired},
  };
  static const RecordInfo info{"Loose", fields};
  return info;
}

TEST(GenericValues, WrittenBackUnchanged) {
  struct Case {
    const char* in;
    const char* want;
  };
  const Case cases[] = {
      {R"({"items":[{"zone":{"name":"z"},"ip":{"address":"10.0.0.1"}}]})",
       R"({"any":null,"items":[{"ip":{"address":"10.0.0.1"},"zone":{"name":"z"}}]})"},
      {R"({"items":[7,1e21,null,"a<b",true,1.5,[]]})", R"({"any":null,"items":[7,1e+21,null,"a\u003cb",true,1.5,[]]})"},
      {R"({"any":{"b":1,"a":[{}]},"items":[]})", R"({"any":{"a":[{}],"b":1},"items":[]})"},
  };
  for (const Case& c : cases) EXPECT_EQ(RoundTrip<Loose>(c.in), c.want) << c.in;
}

// Optional items keep a null as null. A null among plain items becomes a default Inner, which is
// written as {"name":null}.
TEST(Lists, NullItemsOfRecordsKept) {
  struct Page {
    std::optional<std::vector<std::optional<Inner>>> Items;
    std::vector<Inner> Plain;
    static const RecordInfo& Info() {
      static const Field fields[] = {
          {"items", &Page::Items, kRequired},
          {"plain", &Page::Plain, kOmitEmpty},
      };
      static const RecordInfo info{"Page", fields};
      return info;
    }
  };
  EXPECT_EQ(RoundTrip<Page>(R"({"items":[{"name":"a"},null],"plain":[null,{"name":"b"}]})"),
            R"({"items":[{"name":"a"},null],"plain":[{"name":null},{"name":"b"}]})");
}

TEST(Output, IndentedByFour) {
  Inner in;
  in.Name = "n";
  // The second argument is the indent width. Nested items get two levels of it, as the list case
  // shows.
  EXPECT_EQ(ToJSON(in, 4), "{\n    \"name\": \"n\"\n}");
  std::vector<Inner> list(1);
  EXPECT_EQ(ToJSON(list, 4), "[\n    {\n        \"name\": null\n    }\n]");
}

// Keys are copied as they are unless they need escaping, which they get as any key does.
TEST(Output, KeysThatNeedEscaping) {
  struct Odd {
    std::string Tag;
    int64_t Count = 0;
    static const RecordInfo& Info() {
      static const Field fields[] = {{"<tag>&", &Odd::Tag, kAlways}, {"count", &Odd::Count, kAlways}};
      static const RecordInfo info{"Odd", fields};
      return info;
    }
  };
  Odd odd{"x", 2};
  EXPECT_EQ(ToJSON(odd), R"({"\u003ctag\u003e\u0026":"x","count":2})");
  // The third argument false turns off escaping, and it applies to keys as much as to values.
  EXPECT_EQ(ToJSON(odd, 0, false), R"({"<tag>&":"x","count":2})");
  // Indenting alone does not turn off escaping.
  EXPECT_EQ(ToJSON(odd, 2), "{\n  \"\\u003ctag\\u003e\\u0026\": \"x\",\n  \"count\": 2\n}");
}

// A list of pointers is written as the items they point to, in the list's order, so it matches a
// list of copies.
TEST(Output, ListOfPointersWrittenAsTheItemsInItsOrder) {
  std::vector<std::optional<Inner>> held(3);
  held[0].emplace().Name = "a";
  held[2].emplace().Name = "c";
  std::vector<const std::optional<Inner>*> shown{&held[2], &held[1], &held[0]};
  std::vector<std::optional<Inner>> same{held[2], held[1], held[0]};
  EXPECT_EQ(ToJSON(shown, 4), ToJSON(same, 4));
  EXPECT_EQ(ToJSON(shown, 0), R"([{"name":"c"},null,{"name":"a"}])");
  // An empty list writes [] on one line even when indenting is on.
  EXPECT_EQ(ToJSON(std::vector<const Inner*>{}, 4), "[]");
}

}  // namespace
}  // namespace qv::api
