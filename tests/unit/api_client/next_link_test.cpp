// The next page's token read from a page's text before it is decoded.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "api/client/paging.hpp"
#include "api/records/record.hpp"
#include "api/records/shared.hpp"

namespace qv::api {
namespace {

// A page of a collection as the decoding sees it: the link and one list.
struct Page {
  // The members mirror the keys of the field table below; DecodeReply fills them through Info(),
  // and the loop reads the decoded Next with GetNext to compare it with PeekNextStart.
  std::optional<PageLink> First;
  int64_t Limit = 0;
  std::optional<PageLink> Next;
  std::optional<std::vector<json::Value>> Items;
  int64_t TotalCount = 0;
  static const RecordInfo& Info() {
    // Each entry ties a JSON key to a member with a Holding, and the keys are listed in
    // alphabetical order; "next" is the only one marked kOmitAbsent.
    static const Field fields[] = {
        {"first", &Page::First, Holding::kRequired},
        {"items", &Page::Items, Holding::kRequired},
        {"limit", &Page::Limit, Holding::kAlways},
        {"next", &Page::Next, Holding::kOmitAbsent},
        {"total_count", &Page::TotalCount, Holding::kAlways},
    };
    // A function-local static is built once, on the first call, and every later call returns the
    // same RecordInfo by reference.
    static const RecordInfo info{"Page", fields};
    return info;
  }
};

// `n` items of about 200 bytes each, with the strings and brackets a real list holds.
std::string Items(int n) {
  std::string items = "[";
  for (int i = 0; i < n; i++) {
    // A comma goes before every item but the first, so Items(0) is "[]" and Items(2) is
    // "[{...item-0...},{...item-1...}]".
    if (i > 0) items += ",";
    // Each item's strings hold an escaped quote, a backslash, and braces and brackets that close
    // nothing. Each item also carries its own "next" object with start=inner. A reader that
    // counted brackets or took the first "next" key would go wrong, and no case expects "inner".
    items +=
        R"({"id":"item-)" + std::to_string(i) +
        R"(","name":"a \"quoted\" name \\ with } and ]","tags":["x{","y["],"next":{"href":"https://h/v1/items?start=inner"},)"
        R"("href":"https://h/v1/items/)" +
        std::to_string(i) + R"("})";
  }
  return items + "]";
}

// The href holds limit=50 before start=tok-2, and only the start value, "tok-2", is expected back.
const std::string kLink = R"({"href":"https://h/v1/items?limit=50&start=tok-2"})";

TEST(PeekNextStart, FindsTheLinkTheDecodingReads) {
  const std::string many = Items(200);  // well beyond what is read near either end
  // name labels a failure, text is the whole reply body, and want is the start token expected,
  // empty where nothing is to be read ahead.
  struct Case {
    const char* name;
    std::string text;
    std::string want;
  } cases[] = {
      {"link after the list",
       R"({"first":{"href":"https://h/v1/items"},"items":)" + many + R"(,"limit":50,"next":)" + kLink +
           R"(,"total_count":900})",
       "tok-2"},
      {"link before the list",
       R"({"first":{"href":"https://h/v1/items"},"limit":50,"next":)" + kLink + R"(,"total_count":900,"items":)" +
           many + "}",
       "tok-2"},
      {"small page", R"({"items":[],"next":)" + kLink + "}", "tok-2"},
      {"blanks between the tokens",
       "{\n  \"items\": " + many +
           ",\n  \"next\" :\t{ \"href\" : " + "\"https://h/v1/items?start=tok-2\" } ,\n  \"total_count\": 9\n}\n",
       "tok-2"},
      {"escapes in a value after the link",
       R"({"items":)" + many + R"(,"next":)" + kLink + R"(,"note":"\"}\\\"","dir":"c:\\x\\","total_count":1})",
       "tok-2"},
      {"other members of the link", R"({"items":[],"next":{"href":"https://h/v1/items?start=tok-2","x":[1,{}]}})",
       "tok-2"},
      {"the last page", R"({"first":{"href":"https://h/v1/items"},"items":)" + many + R"(,"limit":50,"total_count":9})",
       ""},
      {"a small last page", R"({"items":[{"next":{"href":"https://h/v1/items?start=inner"}}],"limit":50})", ""},
      {"an empty object", "{}", ""},
      {"a null link", R"({"items":[],"next":null})", ""},
      {"a link without href", R"({"items":[],"next":{}})", ""},
      {"a null href", R"({"items":[],"next":{"href":null}})", ""},
      {"no start in the href", R"({"items":[],"next":{"href":"https://h/v1/items?limit=50"}})", ""},
      {"an href that does not parse", R"({"items":[],"next":{"href":"%zz:no url?start=x"}})", ""},
      // Where the decoding could read another link, nothing is read ahead.
      {"an escape in the href", R"({"items":[],"next":{"href":"https:\/\/h\/v1?start=tok-2"}})", ""},
      {"an escape in a key", R"({"items":[],"ne\u0078t":)" + kLink + "}", ""},
      {"the key in other letter case", R"({"items":[],"Next":)" + kLink + "}", ""},
      {"the key again in other letter case after the link",
       R"({"items":)" + many + R"(,"next":)" + kLink + R"(,"Next":{"href":"https://h/v1/items?start=other"}})", ""},
      {"href in other letter case", R"({"items":[],"next":{"HREF":"https://h/v1?start=tok-2"}})", ""},
      {"href twice", R"({"items":[],"next":{"href":"https://h/v1?start=a","href":"https://h/v1?start=b"}})", ""},
      {"the link in the middle", R"({"first":)" + many + R"(,"next":)" + kLink + R"(,"items":)" + many + "}", ""},
      {"no object", "[1,2]", ""},
      {"text cut off", R"({"items":[],"next":{"href":"https://h/v1?start=tok-2)", ""},
      {"empty text", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PeekNextStart(c.text), c.want) << c.name;
    // Whatever is read ahead is what the decoded page links.
    if (c.want.empty()) continue;
    // Only cases with a token are decoded: some of the others, such as the cut-off or empty text,
    // are not valid JSON at all.
    Page page;
    // ASSERT_TRUE returns from the whole test, so one case that fails to decode stops every case
    // after it.
    ASSERT_TRUE(DecodeReply(c.text, page)) << c.name;
    EXPECT_EQ(GetNext(page.Next), c.want) << c.name;
  }
}

// Show reaches at most the innermost live watch, and only when that watch was made for the same
// codec. So "not a page" finds no PageLink watch, and "3" stops at the inner PageLink watch even
// though the outer one is for Page.
TEST(ReplyWatch, SeesOnlyTheRepliesOfItsPageOnItsThread) {
  // Each delivered body is recorded with the name of the watch that got it, in the order Show was
  // called.
  std::vector<std::string> seen;
  {
    ReplyWatch outer(CodecFor<Page>::Get(),
                     [&](std::string_view body) { seen.push_back("outer " + std::string(body)); });
    ReplyWatch::Show(CodecFor<Page>::Get(), "1");
    ReplyWatch::Show(CodecFor<PageLink>::Get(), "not a page");
    {
      ReplyWatch inner(CodecFor<PageLink>::Get(),
                       [&](std::string_view body) { seen.push_back("inner " + std::string(body)); });
      ReplyWatch::Show(CodecFor<PageLink>::Get(), "2");
      ReplyWatch::Show(CodecFor<Page>::Get(), "3");  // the innermost watch only
    }
    // The inner watch ended with its block, so the outer one is innermost again and gets "4".
    ReplyWatch::Show(CodecFor<Page>::Get(), "4");
  }
  // No watch is live any more, so this body is dropped.
  ReplyWatch::Show(CodecFor<Page>::Get(), "after");
  EXPECT_EQ(seen, (std::vector<std::string>{"outer 1", "inner 2", "outer 4"}));
}

}  // namespace
}  // namespace qv::api
