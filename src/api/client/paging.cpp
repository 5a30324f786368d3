#include "api/client/paging.hpp"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>

#include "api/records/shared.hpp"
#include "plugin/i18n/i18n.hpp"
#include "sdk/terminal/color.hpp"
#include "support/ascii.hpp"
#include "support/encoding.hpp"
#include "support/text.hpp"

namespace qv::api {

std::string GetNext(const PageLink* link) {
  if (!link || !link->Href) return "";
  auto url = encoding::ParseUrl(*link->Href);
  if (!url) return "";
  auto query = encoding::ParseQuery(url->raw_query);
  if (!query) return "";
  for (const auto& [key, value] : *query)
    if (key == "start") return value;
  return "";
}

std::string GetNext(const std::optional<PageLink>& link) { return GetNext(link ? &*link : nullptr); }

Error TooManyPages(int pages) {
  return PagingError(
      plugin::TranslateText("The listing has more than {{.Pages}} pages; it stopped there.", {{"Pages", pages}}));
}

std::string ShownLinkText(std::string_view text) { return sdk::terminal::OneLineText(text); }

Result<std::string> PageTokens::Next(std::string token) {
  if (token.empty()) return token;
  if (seen_.size() + 1 >= static_cast<size_t>(kMaxPages)) return Fail(TooManyPages());
  if (!seen_.insert(token).second)
    return Fail(PagingError(plugin::TranslateText(
        "The server returned the page token '{{.Token}}' twice; listing stopped.", {{"Token", ShownLinkText(token)}})));
  return token;
}

Result<std::string> ReadNext(const PageLink* link) {
  // A link that is there but cannot be read would end the listing early, as if it were
  // whole: that is a failure, as a repeated token is.
  if (link && link->Href) {
    auto url = encoding::ParseUrl(*link->Href);
    if (!url || !encoding::ParseQuery(url->raw_query))
      return Fail(PagingError(plugin::TranslateText(
          "The server returned a next-page link that cannot be read: '{{.Href}}'; listing stopped.",
          {{"Href", ShownLinkText(*link->Href)}})));
  }
  return GetNext(link);
}

Result<std::string> ReadNext(const std::optional<PageLink>& link) { return ReadNext(link ? &*link : nullptr); }

Result<std::string> PageTokens::Next(const PageLink* link) {
  auto token = ReadNext(link);
  if (!token) return token;
  return Next(std::move(*token));
}
Result<std::string> PageTokens::Next(const std::optional<PageLink>& link) { return Next(link ? &*link : nullptr); }

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

// Reads just enough of a page's text to find its next link. A collection's page is one
// object whose members are a few small values and one long list, and its link is
// among the first members or the last ones: the members are read from the end, as far
// as a value that is not small, then from the start, as far. The text is not checked
// to be JSON (the decoding does that); the reader gives up wherever the link it finds
// might not be the one decoded, and where the link is further in.
class NextLinkScan {
 public:
  explicit NextLinkScan(std::string_view text)
      : begin_(text.data()), p_(text.data()), end_(text.data() + text.size()) {}

  // The href of the top-level "next" object; none where the page links no next page,
  // or the reader gave up.
  std::optional<std::string_view> Href() {
    std::optional<std::string_view> href;
    if (FromTheEnd(href) != Found::kUnknown) return href;
    const size_t head = std::min(kNearBytes, static_cast<size_t>(end_ - begin_));
    return NextLinkScan(std::string_view(begin_, head)).FromTheStart();
  }

 private:
  enum class Found : uint8_t { kLink, kNone, kUnknown };

  // How far from either end the members are read.
  static constexpr size_t kNearBytes = 4096;

  // ---- From the end ----

  // The members from the last one back: the link once its key comes, none when the
  // object's start comes first, unknown at anything larger or stranger.
  Found FromTheEnd(std::optional<std::string_view>& href) {
    const char* q = end_;
    const char* const stop = end_ - std::min(kNearBytes, static_cast<size_t>(end_ - begin_));
    auto space = [&] {
      while (q > stop && IsSpace(q[-1])) q--;
    };
    auto at_start = [&] {
      q--;
      while (q > begin_ && IsSpace(q[-1])) q--;
      return q == begin_ ? Found::kNone : Found::kUnknown;
    };
    space();
    if (q == stop || q[-1] != '}') return Found::kUnknown;
    q--;
    space();
    if (q > stop && q[-1] == '{') return at_start();
    for (;;) {
      const char* value_end = q;
      if (!BackValue(q, stop)) return Found::kUnknown;
      const char* value_begin = q;
      space();
      if (q == stop || q[-1] != ':') return Found::kUnknown;
      q--;
      space();
      std::string_view key;
      if (!BackKey(q, stop, key)) return Found::kUnknown;
      if (key == "next") {
        NextLinkScan value(std::string_view(value_begin, static_cast<size_t>(value_end - value_begin)));
        return value.NextValue(href) && value.p_ == value.end_ ? Found::kLink : Found::kUnknown;
      }
      if (AsciiEqualFold(key, "next")) return Found::kUnknown;
      space();
      if (q == stop) return Found::kUnknown;
      if (q[-1] == '{') return at_start();
      if (q[-1] != ',') return Found::kUnknown;
      q--;
      space();
    }
  }

  // A key that ends at q, plain as PlainString reads it, not before `stop`.
  static bool BackKey(const char*& q, const char* stop, std::string_view& key) {
    if (q == stop || q[-1] != '"') return false;
    const char* close = --q;
    while (q > stop && q[-1] != '"') {
      const auto c = static_cast<unsigned char>(q[-1]);
      if (c == '\\' || c < 0x20 || c >= 0x80) return false;
      q--;
    }
    if (q == stop) return false;
    key = std::string_view(q, static_cast<size_t>(close - q));
    q--;
    return true;
  }

  // The start of a string whose closing quote is at q - 1, not before `stop`: the quote
  // before it that no backslash escapes (an even run of them stands before it).
  bool BackString(const char*& q, const char* stop) const {
    for (q--; q > stop;) {
      q--;
      if (*q != '"') continue;
      const char* run = q;
      while (run > begin_ && run[-1] == '\\') run--;
      if ((q - run) % 2 == 0) return true;
    }
    return false;
  }

  // A value that ends at q, not before `stop`: q is moved to its first byte.
  bool BackValue(const char*& q, const char* stop) const {
    if (q == stop) return false;
    const char last = q[-1];
    if (last == '"') return BackString(q, stop);
    if (last == '}' || last == ']') {
      q--;
      for (size_t depth = 1; q > stop;) {
        const char c = q[-1];
        if (c == '"') {
          if (!BackString(q, stop)) return false;
          continue;
        }
        q--;
        if (c == '}' || c == ']') {
          depth++;
        } else if ((c == '{' || c == '[') && --depth == 0) {
          return true;
        }
      }
      return false;
    }
    // A number or a word.
    const char* word_end = q;
    while (q > stop &&
           (std::isalnum(static_cast<unsigned char>(q[-1])) || q[-1] == '.' || q[-1] == '+' || q[-1] == '-'))
      q--;
    return q < word_end;
  }

  // ---- From the start ----

  // The link among the members from the first one on, within the text (the page's
  // start: a member cut off by its end ends the reading).
  std::optional<std::string_view> FromTheStart() {
    std::optional<std::string_view> href;
    bool found = false;
    Object([&](std::string_view key) {
      if (key != "next") return !AsciiEqualFold(key, "next") && SkipValue();
      found = NextValue(href);
      return false;  // the first link is the one taken
    });
    return found ? href : std::nullopt;
  }

  // The "next" object ({"href": TEXT}, other members skipped) or null, which the
  // decoding reads as no link.
  bool NextValue(std::optional<std::string_view>& href) {
    if (Literal("null")) return true;
    bool href_seen = false;
    return Object([&](std::string_view key) {
      if (key != "href") return !AsciiEqualFold(key, "href") && SkipValue();
      if (href_seen) return false;
      href_seen = true;
      if (Literal("null")) return true;
      std::string_view text;
      if (!PlainString(text)) return false;
      href = text;
      return true;
    });
  }

  // An object at p_: member(key) is called with p_ at each member's value and reads it.
  template <class Member>
  bool Object(Member member) {
    Space();
    if (!Take('{')) return false;
    Space();
    if (Take('}')) return true;
    for (;;) {
      std::string_view key;
      if (!PlainString(key)) return false;
      Space();
      if (!Take(':')) return false;
      Space();
      if (!member(key)) return false;
      Space();
      if (Take('}')) return true;
      if (!Take(',')) return false;
      Space();
    }
  }

  // A string at p_ of printable ASCII without escapes, which every reader takes as it
  // stands.
  bool PlainString(std::string_view& out) {
    if (!Take('"')) return false;
    const char* start = p_;
    for (; p_ < end_; p_++) {
      const auto c = static_cast<unsigned char>(*p_);
      if (c == '"') {
        out = std::string_view(start, static_cast<size_t>(p_ - start));
        p_++;
        return true;
      }
      if (c == '\\' || c < 0x20 || c >= 0x80) return false;
    }
    return false;
  }

  bool SkipValue() {
    if (p_ == end_) return false;
    switch (*p_) {
      case '"':
        p_++;
        return SkipStringRest();
      case '{':
      case '[':
        p_++;
        return SkipNestedRest();
      default: {
        // A number or a word: up to what ends a value.
        const char* start = p_;
        while (p_ < end_ && *p_ != ',' && *p_ != '}' && *p_ != ']' && !IsSpace(*p_)) p_++;
        return p_ > start;
      }
    }
  }

  // The rest of a string whose opening quote is behind p_.
  bool SkipStringRest() {
    for (;;) {
      while (p_ < end_ && *p_ != '"' && *p_ != '\\') p_++;
      if (p_ == end_) return false;
      if (*p_ == '"') {
        p_++;
        return true;
      }
      if (end_ - p_ < 2) return false;
      p_ += 2;  // an escape and the byte it escapes
    }
  }

  // The rest of an object or array whose opening bracket is behind p_.
  bool SkipNestedRest() {
    for (size_t depth = 1; p_ < end_;) {
      const char c = *p_++;
      if (c == '"') {
        if (!SkipStringRest()) return false;
      } else if (c == '{' || c == '[') {
        depth++;
      } else if ((c == '}' || c == ']') && --depth == 0) {
        return true;
      }
    }
    return false;
  }

  void Space() {
    while (p_ < end_ && IsSpace(*p_)) p_++;
  }
  bool Take(char c) {
    if (p_ == end_ || *p_ != c) return false;
    p_++;
    return true;
  }
  bool Literal(std::string_view word) {
    if (static_cast<size_t>(end_ - p_) < word.size() || std::memcmp(p_, word.data(), word.size()) != 0) return false;
    p_ += word.size();
    return true;
  }

  const char* begin_;
  const char* p_;
  const char* end_;
};

thread_local ReplyWatch* current_watch = nullptr;
thread_local EarlyReply::Fetching* fetching = nullptr;
thread_local EarlyReply* taking_relay = nullptr;

}  // namespace

std::string PeekNextStart(std::string_view body) {
  std::optional<std::string_view> href = NextLinkScan(body).Href();
  if (!href) return "";
  PageLink link{.Href = std::string(*href)};
  auto token = ReadNext(&link);
  return token ? *token : "";
}

ReplyWatch::ReplyWatch(const Codec& page, std::function<void(std::string_view)> seen)
    : page_(&page), seen_(std::move(seen)), outer_(current_watch) {
  current_watch = this;
}

ReplyWatch::~ReplyWatch() { current_watch = outer_; }

void ReplyWatch::Show(const Codec& codec, std::string_view body) {
  ReplyWatch* watch = current_watch;
  if (watch != nullptr && watch->page_ == &codec && watch->seen_) watch->seen_(body);
}

EarlyReply::Fetching::Fetching(EarlyReply& relay, Seen seen)
    : relay_(&relay), seen_(std::move(seen)), outer_(fetching) {
  fetching = this;
}
EarlyReply::Fetching::~Fetching() {
  if (!kept_) relay_->Arrived(nullptr, std::nullopt);
  fetching = outer_;
}
EarlyReply::Taking::Taking(EarlyReply& relay) : outer_(taking_relay) { taking_relay = &relay; }
EarlyReply::Taking::~Taking() { taking_relay = outer_; }

void EarlyReply::Expect() {
  std::lock_guard lock(mu_);
  kept_.emplace_back();
}

void EarlyReply::Arrived(const sdk::http::Request* req, std::optional<Result<sdk::http::Response>> reply) {
  {
    std::lock_guard lock(mu_);
    auto k = std::find_if(kept_.begin(), kept_.end(), [](const Kept& k) { return !k.ready; });
    if (k == kept_.end()) return;  // dropped meanwhile
    if (req != nullptr) {
      k->method = req->method;
      k->url = req->url;
      k->body = req->body;
    }
    k->reply = std::move(reply);
    k->ready = true;
  }
  arrived_.notify_all();
}

void EarlyReply::Drop() {
  std::unique_lock lock(mu_);
  arrived_.wait(lock, [&] { return std::all_of(kept_.begin(), kept_.end(), [](const Kept& k) { return k.ready; }); });
  kept_.clear();
}

std::optional<Result<sdk::http::Response>> EarlyReply::Take(const sdk::http::Request& req) {
  EarlyReply* relay = taking_relay;
  if (relay == nullptr) return std::nullopt;
  std::unique_lock lock(relay->mu_);
  if (relay->kept_.empty()) return std::nullopt;
  relay->arrived_.wait(lock, [&] { return relay->kept_.front().ready; });
  Kept kept = std::move(relay->kept_.front());
  relay->kept_.pop_front();
  if (!kept.reply || kept.method != req.method || kept.url != req.url || kept.body != req.body) return std::nullopt;
  return std::move(kept.reply);
}

bool EarlyReply::Keep(const sdk::http::Request& req, Result<sdk::http::Response>& reply) {
  Fetching* f = fetching;
  if (f == nullptr || f->kept_) return false;  // the call's first reply only
  f->kept_ = true;
  if (f->seen_) f->seen_(reply);
  f->relay_->Arrived(&req, std::move(reply));
  return true;
}

Error EarlyReply::KeptAhead() { return Error("the reply was kept for the page walk"); }

}  // namespace qv::api
