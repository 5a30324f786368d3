// The start token of a collection's next page, read from its next-page link, and the
// tokens of one listing, which refuse a token the server gave before.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "api/records/shared.hpp"
#include "sdk/http/transport.hpp"
#include "support/error.hpp"

namespace qv::api {

struct Codec;

// The "start" query value of the next-page link; "" when the link, its href or the
// parameter is absent, or the href does not parse.
std::string GetNext(const PageLink* link);
std::string GetNext(const std::optional<PageLink>& link);

// GetNext, failing when the link has an href that does not parse.
Result<std::string> ReadNext(const PageLink* link);
Result<std::string> ReadNext(const std::optional<PageLink>& link);

// A listing that the server's page links stopped (a token given twice, a link that
// cannot be read, more pages than any account fills): a failure of the listing itself,
// which a command reports in one block with its own failure line.
class PagingError : public TextError {
 public:
  using TextError::TextError;
};

// The pages of one listing at most: a server that hands out ever-new next links would
// keep it going for ever. Far more than the largest account fills (at 50 records a page).
inline constexpr int kMaxPages = 10000;
// The error of a listing that would go beyond `pages` pages.
Error TooManyPages(int pages = kMaxPages);
// A page link or token of the server as a paging error shows it: cut to a readable
// length, its control characters escaped (it goes on one line of a message).
std::string ShownLinkText(std::string_view text);

// The start tokens of one listing. A server that hands back a token it gave before
// would keep the listing going for ever; Next refuses it, and any token beyond the
// last of kMaxPages pages.
class PageTokens {
 public:
  // The token of the next page ("" on the last one), or an error when it repeats or the
  // link's href does not parse.
  Result<std::string> Next(const PageLink* link);
  Result<std::string> Next(const std::optional<PageLink>& link);
  Result<std::string> Next(std::string token);

 private:
  std::set<std::string> seen_;  // one per page after the first
};

// The start token of the next page as a page's reply text gives it, read without
// decoding the page: the "start" of the href of the top-level "next" object, as
// ReadNext gives it once the page is decoded. "" where the text links no next page,
// where the link does not parse, and wherever the decoding could read the link
// otherwise than this quick look: an escape or a byte beyond ASCII in a key on the way
// or in the link, or a key "next" or "href" that comes twice or in other letter case.
// A listing asks for that page early, while it decodes this one, and keeps it only if
// the decoded link names the same token.
std::string PeekNextStart(std::string_view body);

// Shows the thread that reads a listing's pages each page's reply text before the text
// is decoded, so that it can ask for the next page meanwhile: while a watch lives, the
// operation engine shows it every successful reply of that thread that is about to be
// decoded with `page`'s codec (the page's collection). Watches nest; the innermost sees.
class ReplyWatch {
 public:
  ReplyWatch(const Codec& page, std::function<void(std::string_view)> seen);
  ~ReplyWatch();
  ReplyWatch(const ReplyWatch&) = delete;
  ReplyWatch& operator=(const ReplyWatch&) = delete;

  // Called by the engine with the reply's text and the codec it decodes it with.
  static void Show(const Codec& codec, std::string_view body);

 private:
  const Codec* page_;
  std::function<void(std::string_view)> seen_;
  ReplyWatch* outer_;
};

// Replies fetched on one thread for requests that another thread is about to make: a
// listing's next pages are asked for while the current one is decoded, on a thread of
// their own, and the thread that reads the pages takes each reply when it makes the same
// request (method, URL and body), without sending it again. The replies are taken in the
// order they were expected.
class EarlyReply {
 public:
  // What the fetching thread sees of a reply before it is kept.
  using Seen = std::function<void(const Result<sdk::http::Response>&)>;

  // On the fetching thread, around the call that makes the request: the first reply
  // that the thread's API client receives is kept here (`seen` sees it first), and that
  // call ends with an error that nobody reads. A call that ends without a reply says so
  // to the relay.
  class Fetching {
   public:
    explicit Fetching(EarlyReply& relay, Seen seen = {});
    ~Fetching();
    Fetching(const Fetching&) = delete;
    Fetching& operator=(const Fetching&) = delete;

   private:
    friend class EarlyReply;
    EarlyReply* relay_;
    Seen seen_;
    bool kept_ = false;
    Fetching* outer_;
  };
  // On the reading thread, around the call that would make the request.
  class Taking {
   public:
    explicit Taking(EarlyReply& relay);
    ~Taking();
    Taking(const Taking&) = delete;
    Taking& operator=(const Taking&) = delete;

   private:
    EarlyReply* outer_;
  };

  // A reply is on its way: called before the fetching thread is asked for it.
  void Expect();
  // The replies on their way or kept are not wanted: waits for them and drops them.
  void Drop();

  // The API client's hooks. On a taking thread, the first reply expected (waited for
  // while it is on its way); none where none is expected or the reply answers another
  // request (it is dropped). On a fetching thread, Keep keeps the reply and says so;
  // elsewhere it keeps nothing.
  static std::optional<Result<sdk::http::Response>> Take(const sdk::http::Request& req);
  static bool Keep(const sdk::http::Request& req, Result<sdk::http::Response>& reply);
  // The error that ends the fetching call.
  static Error KeptAhead();

 private:
  struct Kept {
    bool ready = false;
    std::string method, url, body;  // of the request the reply answers
    std::optional<Result<sdk::http::Response>> reply;
  };
  // The reply of the request being fetched (the first one not ready).
  void Arrived(const sdk::http::Request* req, std::optional<Result<sdk::http::Response>> reply);

  std::mutex mu_;
  std::condition_variable arrived_;
  std::deque<Kept> kept_;
};

}  // namespace qv::api
