// Appending a page's items: copied from a page that is read again, moved from one that
// is not; and the page walk that asks for the next page while one is decoded.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "api/records/shared.hpp"
#include "commands/common/pages.hpp"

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

// A listing's pages by start token: the reply text (whose next link the walk may read
// early), the next link that decoding it gives, its items, and how it fails.
struct FakePage {
  std::string text_start;  // the start token in the text's next link; "" for none
  std::optional<std::string> next_href;
  std::vector<std::string> items;
  enum { kFine, kFailsToArrive, kFailsToDecode } ending = kFine;
};
struct FakeItems {
  std::optional<api::PageLink> Next;
  std::vector<std::string> Items;
};
struct FakeReply {
  std::optional<FakeItems> Payload;
};

class FakeListing {
 public:
  explicit FakeListing(std::map<std::string, FakePage> pages) : pages_(std::move(pages)) {}

  // Reads the page at `start` as the operation layer does: the reply text is shown to
  // the thread's watch before it is decoded.
  Result<FakeReply> Read(const std::string& start) {
    {
      std::lock_guard lock(mu_);
      asked_.push_back(start);
    }
    changed_.notify_all();
    const FakePage& page = pages_.at(start);
    if (page.ending == FakePage::kFailsToArrive) return Fail("page '" + start + "' did not come");
    std::string text = R"({"limit": 1, "next": {"href": "https://h/v1/x?start=)" + page.text_start + R"("}})";
    api::ReplyWatch::Show(page.text_start.empty() ? R"({"limit": 1})" : text);
    if (page.ending == FakePage::kFailsToDecode) return Fail("page '" + start + "' cannot be decoded");
    FakeReply reply;
    reply.Payload.emplace().Items = page.items;
    if (page.next_href) reply.Payload->Next.emplace().Href = page.next_href;
    return reply;
  }
  // Waits (a few seconds at most) until `start` was asked for.
  bool AskedFor(const std::string& start) {
    std::unique_lock lock(mu_);
    return changed_.wait_for(lock, std::chrono::seconds(5), [&] {
      return std::find(asked_.begin(), asked_.end(), start) != asked_.end();
    });
  }
  std::vector<std::string> Asked() {
    std::lock_guard lock(mu_);
    return asked_;
  }

 private:
  std::map<std::string, FakePage> pages_;
  std::mutex mu_;
  std::condition_variable changed_;
  std::vector<std::string> asked_;
};

std::string Link(const std::string& start) { return "https://h/v1/x?start=" + start; }

// Asking ahead hands over the same items and ends with the same error as the plain
// walk; it asks for the pages the plain walk asks for, and at most one more.
TEST(PagesAheadTest, SameOutcomeAsThePlainWalk) {
  using P = FakePage;
  struct Case {
    const char* name;
    std::map<std::string, FakePage> pages;
    std::vector<std::string> want_items;
    std::string want_error;
    std::vector<std::string> want_asked;  // by the walk that asks ahead, in order
  } cases[] = {
      {"three pages",
       {{"", {"p2", Link("p2"), {"a"}}}, {"p2", {"p3", Link("p3"), {"b"}}}, {"p3", {"", std::nullopt, {"c"}}}},
       {"a", "b", "c"},
       "",
       {"", "p2", "p3"}},
      {"one page", {{"", {"", std::nullopt, {"a"}}}}, {"a"}, "", {""}},
      {"the second page does not come",
       {{"", {"p2", Link("p2"), {"a"}}}, {"p2", {"p3", Link("p3"), {"b"}, P::kFailsToArrive}}},
       {"a"},
       "page 'p2' did not come",
       {"", "p2"}},
      {"the second page cannot be decoded: the third was asked for",
       {{"", {"p2", Link("p2"), {"a"}}},
        {"p2", {"p3", Link("p3"), {"b"}, P::kFailsToDecode}},
        {"p3", {"p4", Link("p4"), {"c"}}},
        {"p4", {"", std::nullopt, {"d"}}}},
       {"a"},
       "page 'p2' cannot be decoded",
       {"", "p2", "p3"}},
      {"a repeated token",
       {{"", {"again", Link("again"), {"a"}}}, {"again", {"again", Link("again"), {"b"}}}},
       {"a", "b"},
       "The server returned the page token 'again' twice; listing stopped.",
       {"", "again"}},
      {"a link that cannot be read",
       {{"", {"%zz", Link("%zz"), {"a"}}}},
       {"a"},
       "The server returned a next-page link that cannot be read: 'https://h/v1/x?start=%zz'; listing stopped.",
       {""}},
      {"the text's link is not the decoded one: the early page is dropped",
       {{"", {"p2", Link("p2"), {"a"}}},
        {"p2", {"early", Link("p3"), {"b"}}},
        {"early", {"", std::nullopt, {"wrong"}}},
        {"p3", {"p4", Link("p4"), {"c"}}},
        {"p4", {"", std::nullopt, {"d"}}}},
       {"a", "b", "c", "d"},
       "",
       {"", "p2", "early", "p3", "p4"}},
  };
  for (const Case& c : cases) {
    for (bool ahead : {false, true}) {
      FakeListing listing(c.pages);
      std::vector<std::string> items;
      auto read = [&](const std::string& start) { return listing.Read(start); };
      auto add = [&](FakeItems& page) { items.insert(items.end(), page.Items.begin(), page.Items.end()); };
      std::optional<Error> failed = ahead ? ForEachPageAhead(read, add) : ForEachPage(read, add);
      std::string label = std::string(c.name) + (ahead ? ", asking ahead" : ", plain");
      EXPECT_EQ(items, c.want_items) << label;
      EXPECT_EQ(failed ? failed->Message() : "", c.want_error) << label;
      if (ahead) {
        EXPECT_EQ(listing.Asked(), c.want_asked) << label;
      }
    }
  }
}

// The next page is asked for before the current one's decoding ends.
TEST(PagesAheadTest, TheNextPageIsAskedForWhileOneIsDecoded) {
  FakeListing listing({{"", {"p2", Link("p2"), {"a"}}}, {"p2", {"", std::nullopt, {"b"}}}});
  bool asked_early = false;
  auto failed = ForEachPageAhead(
      [&](const std::string& start) {
        auto reply = listing.Read(start);
        if (start.empty()) asked_early = listing.AskedFor("p2");
        return reply;
      },
      [](FakeItems&) {});
  EXPECT_FALSE(failed);
  EXPECT_TRUE(asked_early);
}

}  // namespace
}  // namespace qv::commands::common
