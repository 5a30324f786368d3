// Appending a page's items: copied from a page that is read again, moved from one that is
// not; and the pages a listing keeps.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commands/common/pages.hpp"
#include "support/error.hpp"

namespace qv::commands::common {
namespace {

TEST(PagesAppendTest, CopiesFromAPageAndMovesFromAnRvalue) {
  std::vector<std::string> all{"a"};
  const std::optional<std::vector<std::string>> kept{{"b", "c"}};
  Append(all, kept);
  EXPECT_EQ(all, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(kept->size(), 2u);

  // Items that cannot be copied still go in when moved.
  std::vector<std::unique_ptr<int>> owned;
  std::optional<std::vector<std::unique_ptr<int>>> page{std::vector<std::unique_ptr<int>>{}};
  page->push_back(std::make_unique<int>(7));
  Append(owned, std::move(page));
  ASSERT_EQ(owned.size(), 1u);
  EXPECT_EQ(*owned[0], 7);

  std::optional<std::vector<std::string>> absent;
  Append(all, absent);
  Append(all, std::move(absent));
  EXPECT_EQ(all.size(), 3u);
}

// A page of a collection as the clients give it: its items may be absent or null.
struct ThingPage {
  std::optional<std::vector<std::optional<std::string>>> Things;
  std::optional<api::PageLink> Next;
};
struct ThingReply {
  std::optional<ThingPage> Payload;
};

ThingReply ThingsPage(std::optional<std::vector<std::optional<std::string>>> things, const std::string& next) {
  ThingPage page{std::move(things), std::nullopt};
  if (!next.empty()) page.Next = api::PageLink{.Href = "https://region.test/v1/things?limit=2&start=" + next};
  return ThingReply{std::move(page)};
}

TEST(FetchPagesTest, KeepsEachPageWholeAndEndsAsThePageLoopDoes) {
  struct Case {
    const char* name;
    std::vector<Result<ThingReply>> replies;  // by request, in turn
    std::vector<std::vector<std::optional<std::string>>> pages;
    std::string arrived;
    std::string error;  // "" for none
  };
  using Items = std::vector<std::optional<std::string>>;
  Case cases[] = {
      {"three pages, a null item and a page without its list",
       {ThingsPage(Items{"a", std::nullopt}, "p2"), ThingsPage(std::nullopt, "p3"), ThingsPage(Items{"c"}, "")},
       {{"a", std::nullopt}, {"c"}},
       "a,null,c,",
       ""},
      {"a failed page ends it with the pages read before",
       {ThingsPage(Items{"a"}, "p2"), Fail(std::string("down"))},
       {{"a"}},
       "a,",
       "down"},
      {"a start token given twice ends it",
       {ThingsPage(Items{"a"}, "p2"), ThingsPage(Items{"b"}, "p2")},
       {{"a"}, {"b"}},
       "a,b,",
       "twice"},
  };
  for (Case& c : cases) {
    size_t next = 0;
    std::vector<std::string> starts;
    std::string arrived;
    ListedPages<std::string> listed = FetchPages(
        [&](const std::string& start) {
          starts.push_back(start);
          return std::move(c.replies.at(next++));
        },
        &ThingPage::Things, [&](const std::optional<std::string>& t) { arrived += t.value_or("null") + ","; });
    EXPECT_EQ(listed.Pages, c.pages) << c.name;
    EXPECT_EQ(arrived, c.arrived) << c.name;
    EXPECT_EQ(starts.front(), "") << c.name;
    if (c.error.empty()) {
      EXPECT_FALSE(listed.Error) << c.name;
    } else {
      ASSERT_TRUE(listed.Error) << c.name;
      EXPECT_NE(listed.Error->Message().find(c.error), std::string::npos) << c.name << ": " << listed.Error->Message();
    }
  }
}

}  // namespace
}  // namespace qv::commands::common
