// Replies of every family decoded into their records; a record that decodes must encode
// to JSON that decodes again to the same record.
#include "api/records/record.hpp"
#include "fuzz/fuzz.hpp"
#include "fuzz/record_types.hpp"

namespace qv::fuzz {

namespace {

template <class T>
void RoundTrip(std::string_view text) {
  T value;
  if (!api::DecodeJSON(text, value)) return;
  const std::string once = api::ToJSON(value);
  T again;
  Check(api::DecodeJSON(once, again).has_value(), "a record's own JSON decodes");
  Check(api::ToJSON(again) == once, "a record's JSON decodes to the same record");
}

#define QV_FUZZ_ROW(name) &RoundTrip<models::name>,
constexpr void (*kRecordDecoders[])(std::string_view) = {QV_FUZZ_COLLECTIONS(QV_FUZZ_ROW)
                                                             QV_FUZZ_OPTION_ARRAYS(QV_FUZZ_ROW)};
#undef QV_FUZZ_ROW

}  // namespace

void Records(std::string_view input) {
  const size_t pick = Choose(input, std::size(kRecordDecoders));
  kRecordDecoders[pick](input);
}

}  // namespace qv::fuzz
