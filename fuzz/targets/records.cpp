// Replies of every family decoded into their records; a record that decodes must encode
// to JSON that decodes again to the same record. The decoding must have the outcome of
// the long way (the parsed tree, then its decoder; of the mended text for a server's
// reply), and the quick JSON reader in front of it must hand over the library parser's
// own events wherever it reads a text. A page's next link read ahead of its decoding
// must be the decoded one.
#include "api/client/paging.hpp"
#include "api/records/json_tokens.hpp"
#include "api/records/record.hpp"
#include "api/records/stream_decode.hpp"
#include "fuzz/fuzz.hpp"
#include "fuzz/record_types.hpp"

namespace qv::fuzz {

namespace {

template <class T>
std::string Outcome(const Result<void>& r, const T& value) {
  return r ? "ok " + api::ToJSON(value) : "error " + r.error().Message();
}

// What the long way makes of `text`: the parsed tree, then its decoder.
template <class T>
std::string LongWay(std::string_view text) {
  T tree_value{};
  auto tree = json::Parse(text);
  return tree ? Outcome(api::DecodeWith(api::CodecFor<T>::Get(), *tree, &tree_value), tree_value)
              : "error " + tree.error().Message();
}

template <class T>
void RoundTrip(std::string_view text) {
  T value;
  const auto decoded = api::DecodeJSON(text, value);
  Check(Outcome(decoded, value) == LongWay<T>(text), "a reply decodes as the parsed tree does");
  // As a server's reply, both ways read the text with its ill-formed strings mended.
  T reply;
  const auto replied = api::DecodeReply(text, reply);
  const std::optional<std::string> mended = api::detail::MendStrings(text);
  Check(Outcome(replied, reply) == LongWay<T>(mended ? *mended : text), "a mended reply decodes as its tree does");
  if constexpr (requires { reply.Next->Href; })
    if (const std::string early = api::PeekNextStart(text); replied && !early.empty()) {
      api::PageLink link;
      if (reply.Next) link.Href = reply.Next->Href;
      Check(early == api::GetNext(&link), "a next link read ahead of the decoding is the decoded one");
    }
  if (!decoded) return;
  const std::string once = api::ToJSON(value);
  T again;
  Check(api::DecodeJSON(once, again).has_value(), "a record's own JSON decodes");
  Check(api::ToJSON(again) == once, "a record's JSON decodes to the same record");
}

#define QV_FUZZ_ROW(name) &RoundTrip<models::name>,
constexpr void (*kRecordDecoders[])(std::string_view) = {QV_FUZZ_COLLECTIONS(QV_FUZZ_ROW)
                                                             QV_FUZZ_OPTION_ARRAYS(QV_FUZZ_ROW)};
#undef QV_FUZZ_ROW

void SameEvents(std::string_view text) {
  api::detail::EventLog quick, library;
  if (api::detail::Tokenize(text, quick) != api::detail::Tokenized::kDone) return;
  Check(json::Value::sax_parse(text.begin(), text.end(), &library), "the library parses what the quick reader reads");
  Check(quick.text == library.text, "the quick reader hands over the library's events");
}

}  // namespace

void Records(std::string_view input) {
  const size_t pick = Choose(input, std::size(kRecordDecoders));
  SameEvents(input);
  kRecordDecoders[pick](input);
}

}  // namespace qv::fuzz
