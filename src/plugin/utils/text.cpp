/*
 * Text helpers for command output: AdjustErrorMsg swaps two time-out messages for a translated
 * sentence, HumanizeDate shows UTC timestamps in local time with trimmed milliseconds, and
 * CommaSeparated splits on every comma.
 */
#include <string>

#include "plugin/i18n/i18n.hpp"
#include "plugin/utils/utils.hpp"
#include "sdk/trace/trace.hpp"
#include "support/datetime.hpp"

namespace qv::plugin {

std::string AdjustErrorMsg(const Error& err) {
  std::string msg = err.Message();
  if (msg == "context deadline exceeded" || msg == "Client.Timeout exceeded while awaiting headers")
    return TranslateText("Timed out trying to connect to Corvane Rorir Zezuduvuzideze Service.");
  return msg;
}

std::string HumanizeDate(std::string_view timestamp) {
  if (timestamp.empty() || timestamp == "1970-01-01T00:00:00.000Z") return "-";
  // Only UTC times written with "T" and "Z" are shown in local time.
  auto parsed = ParseRFC3339(timestamp);
  // A timestamp that parses but lacks "T" at index 10 or a final "Z", such as one with a numeric
  // offset, is treated as unparsable and returned unchanged.
  if (parsed && (timestamp.size() < 20 || timestamp[10] != 'T' || timestamp.back() != 'Z'))
    parsed = Fail("parsing time \"" + std::string(timestamp) + "\": not a UTC time ending in Z");
  if (!parsed) {
    sdk::trace::TraceLogger()->Println({"returning as usual " + parsed.error().Message()});
    return std::string(timestamp);
  }
  DateTime local = ToLocal(*parsed);
  local.utc = false;  // a zero offset prints as +00:00
  std::string fraction;
  int32_t millis = local.nanos / 1000000;  // cut, not rounded
  if (millis > 0) {
    // Adding 1000 and dropping the first digit pads to three digits, then trailing zeros go: 50 ms
    // gives ".05", 120 ms ".12", 7 ms ".007".
    fraction = "." + std::to_string(1000 + millis).substr(1);
    while (fraction.back() == '0') fraction.pop_back();
  }
  local.nanos = 0;
  std::string text = FormatRFC3339(local, Fraction::kNone);  // "YYYY-MM-DDTHH:MM:SS+hh:mm"
  // The fraction goes after the 19 characters of date and time, before the offset.
  return text.substr(0, 19) + fraction + text.substr(19);
}

std::vector<std::string> CommaSeparated(std::string_view text) {
  std::vector<std::string> pieces;
  if (text.empty()) return pieces;
  size_t start = 0;
  for (size_t comma; (comma = text.find(',', start)) != std::string_view::npos; start = comma + 1)
    pieces.emplace_back(text.substr(start, comma - start));
  pieces.emplace_back(text.substr(start));
  return pieces;
}

}  // namespace qv::plugin
