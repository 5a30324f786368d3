// Appending a page's items: copied from a page that is read again, moved from one that is
// not; and the pages a listing keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "api/client/paging.hpp"
#include "api/records/record.hpp"
#include "commands/common/pages.hpp"
#include "sdk/http/transport.hpp"
#include "support/cancel.hpp"
#include "support/error.hpp"

namespace qv::commands::common {
namespace {

// A walk's error: none when `want` is empty, else one whose text holds `want`.
void ExpectError(const std::optional<Error>& got, const std::string& want, const std::string& name) {
  if (want.empty()) {
    EXPECT_FALSE(got) << name << ": " << got->Message();
  } else {
    ASSERT_TRUE(got) << name;
    EXPECT_NE(got->Message().find(want), std::string::npos) << name << ": " << got->Message();
  }
}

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
    ExpectError(listed.Error, c.error, c.name);
  }
}

// A page as the API sends it, decoded as a client decodes it.
struct ItemPage {
  std::optional<std::vector<std::optional<std::string>>> Items;
  std::optional<api::PageLink> Next;
  static const api::RecordInfo& Info() {
    static const api::Field fields[] = {
        {"items", &ItemPage::Items, api::Holding::kRequired},
        {"next", &ItemPage::Next, api::Holding::kOmitAbsent},
    };
    static const api::RecordInfo info{"ItemPage", fields};
    return info;
  }
};
struct ItemReply {
  std::optional<ItemPage> Payload;
};

std::string ItemsText(const std::string& items, const std::string& next) {
  std::string text = R"({"items":[)" + items + "]";
  if (!next.empty()) text += R"(,"next":{"href":"https://region.test/v1/items?limit=2&start=)" + next + R"("})";
  return text + "}";
}

// Page texts by start token, and a reader of them that goes the way of the API client: a
// reply fetched early for the request serves, a reply fetched on a fetching thread is
// kept, and a reply is shown to the walk before it is decoded.
class ItemServer {
 public:
  std::map<std::string, std::string> texts;  // what each page decodes from
  std::map<std::string, std::string> shown;  // what a page seems to say, where it differs
  std::optional<std::string> throws;         // the page whose request throws
  std::set<std::string> hangs;               // pages never answered: their requests wait to be given up

  struct Sent {
    std::string start;
    bool by_walk;  // on the walk's own thread
    bool operator==(const Sent&) const = default;
    friend void PrintTo(const Sent& s, std::ostream* os) {
      *os << "\"" << s.start << (s.by_walk ? "\" by the walk" : "\" ahead");
    }
  };
  std::vector<Sent> Requests() {
    std::lock_guard lock(mu_);
    return sent_;
  }
  // Whether the page at `start` is asked for within a long while.
  bool AskedFor(const std::string& start) {
    std::unique_lock lock(mu_);
    return asked_.wait_for(lock, std::chrono::seconds(30), [&] {
      return std::any_of(sent_.begin(), sent_.end(), [&](const Sent& s) { return s.start == start; });
    });
  }
  // Called with each request, before it is answered.
  std::function<void(const std::string&)> on_request;
  // Called on the fetching thread with each reply it kept for the walk.
  std::function<void(const std::string&)> on_kept;
  // Requests that waited and were never given up.
  std::vector<std::string> Unended() {
    std::lock_guard lock(mu_);
    return unended_;
  }

  Result<ItemReply> Read(const std::string& start) {
    sdk::http::Request req;
    req.url = "https://region.test/v1/items?limit=2&start=" + start;
    Result<sdk::http::Response> reply = Fail(std::string("not asked"));
    if (auto early = api::EarlyReply::Take(req)) {
      reply = std::move(*early);
    } else {
      if (on_request) on_request(start);
      {
        std::lock_guard lock(mu_);
        sent_.push_back({start, std::this_thread::get_id() == walk_});
      }
      asked_.notify_all();
      if (start == throws) throw std::runtime_error("thrown for " + start);
      auto text = texts.find(start);
      if (hangs.contains(start)) {
        reply = Fail(WaitToBeGivenUp(start));
      } else if (text == texts.end()) {
        reply = Fail("no page " + start);
      } else {
        sdk::http::Response r;
        r.status_code = 200;
        r.body = text->second;
        reply = std::move(r);
      }
      if (api::EarlyReply::Keep(req, reply)) {
        if (on_kept) on_kept(start);
        return Fail(api::EarlyReply::KeptAhead());
      }
    }
    if (!reply) return Fail(reply.error());
    auto seen = shown.find(start);
    api::ReplyWatch::Show(api::CodecFor<ItemPage>::Get(), seen == shown.end() ? reply->body : seen->second);
    ItemReply page{ItemPage{}};
    if (auto decoded = api::DecodeReply(reply->body, *page.Payload); !decoded) return Fail(decoded.error());
    return page;
  }

 private:
  // As a server that never answers: the request ends when the work of its thread is
  // given up, as the transport's does.
  std::string WaitToBeGivenUp(const std::string& start) {
    std::mutex mu;
    std::condition_variable ended;
    bool given_up = false;
    Cancellation::Registration stop(Cancellation::Current(), [&] {
      std::lock_guard lock(mu);
      given_up = true;
      ended.notify_all();
    });
    std::unique_lock lock(mu);
    // Far beyond what a walk takes to give a request up: only a walk that waits for it
    // gets here.
    if (!ended.wait_for(lock, std::chrono::seconds(20), [&] { return given_up; })) {
      std::lock_guard record(mu_);
      unended_.push_back(start);
    }
    return "given up: " + start;
  }

  std::mutex mu_;
  std::condition_variable asked_;
  std::vector<Sent> sent_;
  std::vector<std::string> unended_;
  std::thread::id walk_ = std::this_thread::get_id();
};

TEST(ForEachPageTest, AsksForTheNextPageWhileThePageIsDecoded) {
  using Items = std::vector<std::optional<std::string>>;
  struct Case {
    const char* name;
    std::map<std::string, std::string> texts, shown;
    std::vector<ItemServer::Sent> sent;
    std::vector<Items> pages;
    std::string error;  // "" for none
    // A request that the thread asking ahead may have made before the walk ended.
    std::optional<ItemServer::Sent> may_follow = std::nullopt;
  } cases[] = {
      {"each page after the first asked for early",
       {{"", ItemsText(R"("a","b")", "p2")}, {"p2", ItemsText(R"("c",null)", "p3")}, {"p3", ItemsText(R"("d")", "")}},
       {},
       {{"", true}, {"p2", false}, {"p3", false}},
       {{"a", "b"}, {"c", std::nullopt}, {"d"}},
       ""},
      {"a page asked for early that the decoded link does not name is dropped",
       {{"", ItemsText(R"("a")", "p2")},
        {"p2", ItemsText(R"("b")", "p3")},
        {"p3", ItemsText(R"("c")", "")},
        {"x", ItemsText(R"("x")", "")}},
       {{"", ItemsText(R"("a")", "x")}},
       {{"", true}, {"x", false}, {"p2", true}, {"p3", true}},  // and asking ahead stops
       {{"a"}, {"b"}, {"c"}},
       ""},
      {"a token given twice is not asked for again",
       {{"", ItemsText(R"("a")", "p2")}, {"p2", ItemsText(R"("b")", "p2")}},
       {},
       {{"", true}, {"p2", false}},
       {{"a"}, {"b"}},
       "twice"},
      {"a failed page ends the walk",
       {{"", ItemsText(R"("a")", "p2")}},
       {},
       {{"", true}, {"p2", false}},
       {{"a"}},
       "no page p2"},
      {"a page that does not decode ends the walk, its next page perhaps asked for already",
       {{"", ItemsText(R"("a")", "p2")}, {"p2", ItemsText(R"("b")", "p3") + "x"}, {"p3", ItemsText(R"("c")", "")}},
       {},
       {{"", true}, {"p2", false}},
       {{"a"}},
       "invalid",
       ItemServer::Sent{"p3", false}},
  };
  for (Case& c : cases) {
    ItemServer server;
    server.texts = c.texts;
    server.shown = c.shown;
    ListedPages<std::string> listed =
        FetchPages([&](const std::string& start) { return server.Read(start); }, &ItemPage::Items);
    std::vector<ItemServer::Sent> sent = server.Requests();
    if (c.may_follow && sent.size() == c.sent.size() + 1 && sent.back() == *c.may_follow) sent.pop_back();
    EXPECT_EQ(sent, c.sent) << c.name;
    EXPECT_EQ(listed.Pages, c.pages) << c.name;
    ExpectError(listed.Error, c.error, c.name);
  }
}

TEST(ForEachPageTest, GoesOnAheadWithoutTheWalkAndNoFurtherThanItsBound) {
  ItemServer server;
  constexpr int kPages = 8;
  for (int n = 0; n < kPages; ++n) {
    const std::string start = n == 0 ? "" : "p" + std::to_string(n);
    server.texts[start] = ItemsText("\"" + std::to_string(n) + "\"", n + 1 < kPages ? "p" + std::to_string(n + 1) : "");
  }
  // The pages the walk has taken when each page is asked for: a page is asked for only
  // once the walk holds no more than the bound of pages asked for and not taken.
  std::atomic<int> added = 0;
  std::vector<std::string> too_far;
  server.on_request = [&](const std::string& start) {
    const int n = start.empty() ? 0 : std::stoi(start.substr(1));
    if (n - added.load() > static_cast<int>(PagesAhead::kAhead)) too_far.push_back(start);
  };
  std::vector<std::string> items;
  std::optional<Error> error = ForEachPage([&](const std::string& start) { return server.Read(start); },
                                           [&](ItemPage& page) {
                                             // The first page is held until the thread went on to the
                                             // third by itself.
                                             if (added == 0) {
                                               EXPECT_TRUE(server.AskedFor("p2"));
                                             }
                                             for (auto& item : *page.Items) items.push_back(item.value_or("null"));
                                             ++added;
                                           });
  EXPECT_FALSE(error);
  EXPECT_EQ(items, (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7"}));
  EXPECT_EQ(too_far, std::vector<std::string>{});
  std::vector<ItemServer::Sent> sent{{"", true}};
  for (int n = 1; n < kPages; ++n) sent.push_back({"p" + std::to_string(n), false});
  EXPECT_EQ(server.Requests(), sent);
}

TEST(ForEachPageTest, ARequestThatThrowsAheadIsMadeAgainByTheWalk) {
  ItemServer server;
  server.texts = {{"", ItemsText(R"("a")", "p2")}, {"p2", ItemsText(R"("b")", "")}};
  server.throws = "p2";
  EXPECT_THROW(FetchPages([&](const std::string& start) { return server.Read(start); }, &ItemPage::Items),
               std::runtime_error);
  EXPECT_EQ(server.Requests(), (std::vector<ItemServer::Sent>{{"", true}, {"p2", false}, {"p2", true}}));
}

// Every early end of a walk ends at once: the request in flight on the thread that asks
// ahead is given up rather than waited for, whatever page it is, and a thread that
// cannot start leaves the walk to go on in turn.
TEST(ForEachPageTest, NeverWaitsForAPageItWillNotUse) {
  using Items = std::vector<std::optional<std::string>>;
  const StartThread no_thread = [](std::function<void()>) -> std::thread {
    throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
  };
  struct Case {
    const char* name;
    std::map<std::string, std::string> texts, shown;
    std::set<std::string> hangs;
    std::vector<ItemServer::Sent> sent;
    std::vector<Items> pages;
    std::string error;  // "" for none
    bool no_thread = false;
  } cases[] = {
      {"a page with a value of the wrong type while the next one hangs",
       {{"", R"({"items":[12345],"next":{"href":"https://region.test/v1/items?limit=2&start=p2"}})"}},
       {},
       {"p2"},
       {{"", true}, {"p2", false}},
       {},
       "items"},
      {"a page with text after its JSON while the next one hangs",
       {{"", ItemsText(R"("a")", "p2") + " x"}},
       {},
       {"p2"},
       {{"", true}, {"p2", false}},
       {},
       "invalid"},
      {"the second page failing while the third hangs",
       {{"", ItemsText(R"("a")", "p2")}, {"p2", ItemsText(R"("b",7)", "p3")}},
       {},
       {"p3"},
       {{"", true}, {"p2", false}, {"p3", false}},
       {{"a"}},
       "items"},
      {"an early page that the decoded link overrides, never answered",
       {{"", ItemsText(R"("a")", "p2")}, {"p2", ItemsText(R"("b")", "")}},
       {{"", ItemsText(R"("a")", "x")}},
       {"x"},
       {{"", true}, {"x", false}, {"p2", true}},
       {{"a"}, {"b"}},
       ""},
      {"no thread for asking ahead: every page in turn",
       {{"", ItemsText(R"("a")", "p2")}, {"p2", ItemsText(R"("b")", "p3")}, {"p3", ItemsText(R"("c")", "")}},
       {},
       {},
       {{"", true}, {"p2", true}, {"p3", true}},
       {{"a"}, {"b"}, {"c"}},
       "",
       true},
      {"no thread, and a page that fails",
       {{"", ItemsText(R"("a")", "p2") + " x"}},
       {},
       {"p2"},
       {{"", true}},
       {},
       "invalid",
       true},
  };
  for (Case& c : cases) {
    ItemServer server;
    server.texts = c.texts;
    server.shown = c.shown;
    server.hangs = c.hangs;
    ListedPages<std::string> listed;
    const auto began = std::chrono::steady_clock::now();
    listed.Error = ForEachPage([&](const std::string& start) { return server.Read(start); },
                               [&](ItemPage& page) { listed.Pages.push_back(std::move(*page.Items)); },
                               c.no_thread ? no_thread : StartThread());
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(10)) << c.name;
    EXPECT_EQ(server.Unended(), std::vector<std::string>{}) << c.name;
    EXPECT_EQ(server.Requests(), c.sent) << c.name;
    EXPECT_EQ(listed.Pages, c.pages) << c.name;
    ExpectError(listed.Error, c.error, c.name);
  }
}

// The thread asks for no more than PagesAhead::kAhead pages the walk has not taken: the
// walk holds the first page until the thread has the second page's reply in hand, and
// then ends; the thread settles on its next step before the walk's end gives it up.
TEST(ForEachPageTest, AsksNoFurtherAheadThanItsBoundWhileTheWalkHolds) {
  ItemServer server;
  for (int n = 0; n < 6; ++n) {
    const std::string start = n == 0 ? "" : "p" + std::to_string(n);
    server.texts[start] = ItemsText("\"" + std::to_string(n) + "\"", "p" + std::to_string(n + 1));
  }
  std::mutex mu;
  std::condition_variable kept;
  std::set<std::string> kept_pages;
  server.on_kept = [&](const std::string& start) {
    std::lock_guard lock(mu);
    kept_pages.insert(start);
    kept.notify_all();
  };
  EXPECT_THROW(ForEachPage([&](const std::string& start) { return server.Read(start); },
                           [&](ItemPage&) {
                             std::unique_lock lock(mu);
                             kept.wait(lock, [&] { return kept_pages.contains("p2"); });
                             throw std::runtime_error("the walk ends");
                           }),
               std::runtime_error);
  EXPECT_EQ(server.Requests(), (std::vector<ItemServer::Sent>{{"", true}, {"p1", false}, {"p2", false}}));
}

// A peek that the decoded link overrides costs the one request asked for early: the
// walk goes on in turn and asks nothing more ahead.
TEST(ForEachPageTest, AMismatchCostsOneRequestAndStopsAskingAhead) {
  ItemServer server;
  server.texts = {{"", ItemsText(R"("a")", "p2")},   {"p2", ItemsText(R"("b")", "p3")},
                  {"p3", ItemsText(R"("c")", "p4")}, {"p4", ItemsText(R"("d")", "p5")},
                  {"p5", ItemsText(R"("e")", "")},   {"x", ItemsText(R"("x")", "x2")},
                  {"x2", ItemsText(R"("x2")", "")}};
  server.shown = {{"", ItemsText(R"("a")", "x")}};
  ListedPages<std::string> listed =
      FetchPages([&](const std::string& start) { return server.Read(start); }, &ItemPage::Items);
  EXPECT_FALSE(listed.Error);
  EXPECT_EQ(listed.Pages.size(), 5u);
  // "x2" is asked for only when the thread went on before the walk saw the mismatch.
  std::vector<ItemServer::Sent> sent = server.Requests();
  std::erase(sent, ItemServer::Sent{"x2", false});
  EXPECT_EQ(sent, (std::vector<ItemServer::Sent>{
                      {"", true}, {"x", false}, {"p2", true}, {"p3", true}, {"p4", true}, {"p5", true}}));
}

}  // namespace
}  // namespace qv::commands::common
