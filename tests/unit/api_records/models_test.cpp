/*
 * Checks how API records decode from JSON and how they are written back. Error replies decode into
 * an ErrorContainer, and its message text is compared line by line, including how control
 * characters are escaped and how null errors are skipped. The same container is then used as a
 * qv::Error. Test records declare their fields in a static Info() table, and each field's Holding
 * decides what is written back: kAlways writes the value, kRequired writes null when it is absent,
 * and kOmitAbsent leaves it out. RoundTrip decodes a text and returns the record's JSON, so each
 * case pairs an input with the output expected; a value of the wrong JSON kind must make
 * DecodeJSON fail.
 */
#include <gtest/gtest.h>

#include "api/records/errors.hpp"
#include "api/records/shared.hpp"
#include "models/geography.hpp"
#include "unit/shared/record_trips.hpp"

namespace qv::api {
namespace {

using namespace models;

using enum api::Holding;

using testing::RoundTrip;
using testing::TripCase;

// ---- Error replies ----

std::string ContainerText(std::string_view reply) {
  ErrorContainer c;
  auto ok = api::DecodeJSON(reply, c);
  // A failed decode becomes compared text, so a bad reply shows up as a mismatch rather than as a
  // crash.
  if (!ok) return "error: " + ok.error().Message();
  return c.Message();
}

TEST(ErrorContainer, Text) {
  struct Case {
    const char* name;
    const char* reply;
    const char* want;
  };
  // Each error gives one line per non-empty field, and every error ends with a line break even
  // when it has nothing to print. So the case with an empty code and an empty message yields
  // "\nTrace ID: t\n". Control bytes such as a line feed are written as \x0a, which keeps every
  // value on its own line. A null entry in the errors array adds nothing at all.
  const Case cases[] = {
      {"empty reply", "{}", "Trace ID: \n"},
      {"no errors", R"({"errors":[],"trace":"t-1"})", "Trace ID: t-1\n"},
      {"message only", R"({"errors":[{"message":"went wrong"}],"trace":"t"})",
       "Error message: went wrong\nTrace ID: t\n"},
      {"all lines",
       R"({"errors":[{"code":"not_found","message":"Region not found","more_info":"https://docs/x",
                      "target":{"name":"name","type":"parameter","value":"eu-x"}}],"trace":"abc"})",
       "Error code: not_found\nError message: Region not found\nError target name: name, type: parameter\n"
       "Error target value: eu-x\nMore information: https://docs/x\nTrace ID: abc\n"},
      {"target without type", R"({"errors":[{"code":"bad","target":{"name":"limit"}}],"trace":"t"})",
       "Error code: bad\nError target name: limit, type: \nTrace ID: t\n"},
      {"empty target name still named, empty value dropped",
       R"({"errors":[{"target":{"name":"","type":"field","value":""}}],"trace":"t"})",
       "Error target name: , type: field\nTrace ID: t\n"},
      {"empty code and message dropped", R"({"errors":[{"code":"","message":""}],"trace":"t"})", "\nTrace ID: t\n"},
      {"a line feed of the server's stays on its line, as CR and ESC do",
       R"({"errors":[{"code":"x\ny","message":"bad\nFAILED\r\u001b[2J","more_info":"m\n"}],"trace":"t\nu"})",
       "Error code: x\\x0ay\nError message: bad\\x0aFAILED\\x0d\\x1b[2J\nMore information: m\\x0a\n"
       "Trace ID: t\\x0au\n"},
      {"two errors and a null one", R"({"errors":[{"code":"a"},null,{"message":"b"}],"trace":"t"})",
       "Error code: a\nError message: b\nTrace ID: t\n"},
  };
  // The case name is printed on failure so the row that differs can be found.
  for (const Case& c : cases) EXPECT_EQ(ContainerText(c.reply), c.want) << c.name;
}

TEST(ErrorContainer, IsAnErrorValue) {
  ErrorContainer c;
  ASSERT_TRUE(api::DecodeJSON(R"({"errors":[{"code":"x"}],"trace":"t"})", c));
  // Once converted to qv::Error, the container can still be reached through As<ErrorContainer>,
  // and its Trace can be read back from there.
  qv::Error e = c;
  EXPECT_EQ(e.Message(), "Error code: x\nTrace ID: t\n");
  ASSERT_NE(e.As<ErrorContainer>(), nullptr);
  EXPECT_EQ(e.As<ErrorContainer>()->Trace, "t");
}

TEST(ErrorContainer, WrongKindFails) {
  ErrorContainer c;
  // Each text puts a value of the wrong kind in one place: errors as an object rather than an
  // array, a numeric target name, and a numeric trace.
  EXPECT_FALSE(api::DecodeJSON(R"({"errors":{"code":"x"}})", c));
  EXPECT_FALSE(api::DecodeJSON(R"({"errors":[{"target":{"name":5}}]})", c));
  EXPECT_FALSE(api::DecodeJSON(R"({"trace":7})", c));
}

TEST(ErrorContainer, WrittenBack) {
  // Keys come out in byte order, an absent code and type are written as null, and an absent
  // more_info and value are left out.
  EXPECT_EQ(RoundTrip<ErrorContainer>(R"({"trace":"t","errors":[{"message":"m","target":{"name":"n"}}]})"),
            R"({"errors":[{"code":null,"message":"m","target":{"name":"n","type":null}}],"trace":"t"})");
}

// ---- Shared records ----

// A reference that holds Deleted by value, as most references do, and one that may lack it.
struct SomeReference {
  // Held by value with kAlways, so a reply without "deleted" is written back as
  // {"more_info":null}.
  api::Deleted Deleted;
  std::optional<std::string> ID;
  static const api::RecordInfo& Info() {
    static const api::Field fields[] = {
        {"deleted", &SomeReference::Deleted, kAlways},
        {"id", &SomeReference::ID, kRequired},
    };
    static const api::RecordInfo info{"SomeReference", fields};
    return info;
  }
};

struct ActionReference {
  // Being optional with kOmitAbsent, an absent value is left out, while an empty object is kept
  // and written with a null more_info.
  std::optional<api::Deleted> Deleted;
  static const api::RecordInfo& Info() {
    static const api::Field fields[] = {{"deleted", &ActionReference::Deleted, kOmitAbsent}};
    static const api::RecordInfo info{"ActionReference", fields};
    return info;
  }
};

struct SomeCollection {
  std::optional<PageLink> First;
  // With kAlways and a default of 0, a missing limit or total_count is written back as 0.
  api::Limit Limit = 0;
  std::optional<PageLink> Next;
  api::TotalCount TotalCount = 0;
  static const api::RecordInfo& Info() {
    static const api::Field fields[] = {
        {"first", &SomeCollection::First, kRequired},
        {"limit", &SomeCollection::Limit, kAlways},
        {"next", &SomeCollection::Next, kOmitAbsent},
        {"total_count", &SomeCollection::TotalCount, kAlways},
    };
    static const api::RecordInfo info{"SomeCollection", fields};
    return info;
  }
};

TEST(SharedRecords, RoundTrip) {
  // The "ip with empty address" case writes {}, so an empty address counts as nothing to write. A
  // limit of 0 and a total_count of -1 both decode without any range check.
  const TripCase cases[] = {
      {"reference without deleted", RoundTrip<SomeReference>, R"({"id":"r1"})",
       R"({"deleted":{"more_info":null},"id":"r1"})"},
      {"reference deleted", RoundTrip<SomeReference>, R"({"deleted":{"more_info":"https://m"}})",
       R"({"deleted":{"more_info":"https://m"},"id":null})"},
      {"absent deleted left out", RoundTrip<ActionReference>, "{}", "{}"},
      {"present deleted kept", RoundTrip<ActionReference>, R"({"deleted":{}})", R"({"deleted":{"more_info":null}})"},
      {"group reference without name", RoundTrip<ResourceGroupReference>, R"({"href":"https://g","id":"abc"})",
       R"({"href":"https://g","id":"abc"})"},
      {"group reference without id", RoundTrip<ResourceGroupReference>, R"({"name":"default"})",
       R"({"href":null,"id":null,"name":"default"})"},
      {"empty resource reference", RoundTrip<ResourceReference>, "{}", "{}"},
      {"resource reference", RoundTrip<ResourceReference>, R"({"name":"n","id":"i","crn":"c","href":"h"})",
       R"({"crn":"c","href":"h","id":"i","name":"n"})"},
      {"ip with empty address", RoundTrip<IP>, R"({"address":""})", "{}"},
      {"identity unset", RoundTrip<ResourceGroupIdentity>, "{}", R"({"id":null})"},
      {"limit 0 passes unchecked", RoundTrip<SomeCollection>, R"({"first":{"href":"https://f"},"limit":0})",
       R"({"first":{"href":"https://f"},"limit":0,"total_count":0})"},
      {"last page", RoundTrip<SomeCollection>, R"({"limit":500,"next":{"href":"https://n?start=x"},"total_count":-1})",
       R"({"first":null,"limit":500,"next":{"href":"https://n?start=x"},"total_count":-1})"},
  };
  for (const TripCase& c : cases) EXPECT_EQ(c.trip(c.in), c.want) << c.name;
}

TEST(SharedRecords, DeletedMarksTheReference) {
  SomeReference r;
  ASSERT_TRUE(api::DecodeJSON(R"({"id":"x"})", r));
  // With no "deleted" key the member stays default, with MoreInfo unset. The second decode into
  // the same record then sets it.
  EXPECT_FALSE(r.Deleted.MoreInfo);
  ASSERT_TRUE(api::DecodeJSON(R"({"deleted":{"more_info":"https://m"}})", r));
  EXPECT_EQ(r.Deleted.MoreInfo, "https://m");
}

// ---- Regions and zones ----

TEST(Geography, RoundTrip) {
  // The "zone with unknown status" case shows that a status outside the expected words is kept as
  // its text, "draining", rather than rejected.
  const TripCase cases[] = {
      {"region", RoundTrip<Region>,
       R"({"status":"available","name":"eu-de","href":"https://r/v1/regions/eu-de","endpoint":"https://eu-de.x"})",
       R"({"endpoint":"https://eu-de.x","href":"https://r/v1/regions/eu-de","name":"eu-de","status":"available"})"},
      {"region without endpoint", RoundTrip<Region>, R"({"name":"eu-de"})",
       R"({"endpoint":null,"href":null,"name":"eu-de","status":null})"},
      {"regions empty", RoundTrip<RegionCollection>, R"({"regions":[]})", R"({"regions":[]})"},
      {"regions missing", RoundTrip<RegionCollection>, "{}", R"({"regions":null})"},
      {"zone with unknown status", RoundTrip<Zone>,
       R"({"name":"eu-de-1","region":{"name":"eu-de","href":"https://r"},"status":"draining"})",
       R"({"href":null,"name":"eu-de-1","region":{"href":"https://r","name":"eu-de"},"status":"draining"})"},
      {"zones", RoundTrip<ZoneCollection>, R"({"zones":[{"name":"z1"}]})",
       R"({"zones":[{"href":null,"name":"z1","region":null,"status":null}]})"},
      {"zone reference", RoundTrip<ZoneReference>, R"({"name":"z1","href":"https://z"})",
       R"({"href":"https://z","name":"z1"})"},
      {"zone identity", RoundTrip<ZoneIdentityByName>, "{}", R"({"name":null})"},
  };
  for (const TripCase& c : cases) EXPECT_EQ(c.trip(c.in), c.want) << c.name;
}

TEST(Geography, WrongKindFails) {
  ZoneCollection z;
  // A region given as a string where an object is expected fails the whole collection, and so does
  // a numeric region name.
  EXPECT_FALSE(api::DecodeJSON(R"({"zones":[{"region":"eu-de"}]})", z));
  RegionCollection r;
  EXPECT_FALSE(api::DecodeJSON(R"({"regions":[{"name":1}]})", r));
}

}  // namespace
}  // namespace qv::api
