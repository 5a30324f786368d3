/*
 * Terminal prompts that write a question to a Writer, read one trimmed line from a Reader and
 * repeat until the answer is acceptable. In each prompt, Ask writes the question and ReadAnswer
 * reads up to a newline. An invalid answer gets a complaint in the failure color and the same
 * question again, while a failed read ends the prompt with an error. Answers are parsed by
 * ParseNumber and SplitAtBlanks, and ranges are checked by Within, in which a bound of 0 means no
 * bound. Selections return zero-based positions of one-based answers. Alongside sit filters for
 * subnets and security groups and two translated prompt texts.
 */
#include "commands/common/prompts.hpp"

#include <charconv>
#include <set>

#include "models/security_group.hpp"
#include "models/subnet.hpp"
#include "plugin/i18n/i18n.hpp"
#include "sdk/terminal/color.hpp"
#include "support/gofmt.hpp"

namespace qv::commands::common {

namespace {

using plugin::TranslateText;
using sdk::terminal::FailureColor;
using sdk::terminal::PromptColor;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Strips the six ASCII blanks from both ends; inner blanks stay.
std::string TrimBlanks(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

void Complain(io::Writer& w, const std::string& text) { w << FailureColor(text) + "\n"; }

// Decimal with an optional sign; anything else, overflow included, is no number.
bool ParseNumber(std::string_view s, int64_t* out) {
  // One leading '+' is dropped, so "+5" is 5, but "++5" and a lone "+" are refused. A '-' is left
  // to from_chars, which reads negatives.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty() || s.front() == '+') return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), *out);
  // The whole part must be consumed: "5x" stops at 'x' and is refused, and a value past the int64
  // range gives an error code.
  return ec == std::errc() && end == s.data() + s.size();
}

// The parts between single blanks; two blanks in a row give an empty part.
std::vector<std::string> SplitAtBlanks(const std::string& s) {
  std::vector<std::string> parts;
  size_t start = 0;
  // Only the space character separates, so a tab inside an answer stays part of a number and makes
  // it invalid.
  for (size_t sp; (sp = s.find(' ', start)) != std::string::npos; start = sp + 1)
    parts.push_back(s.substr(start, sp - start));
  parts.push_back(s.substr(start));
  return parts;
}

// A bound of 0 is no bound: Within(-7, 0, 10) holds, while Within(11, 1, 10) does not.
bool Within(int64_t n, int64_t min, int64_t max) { return !(min != 0 && n < min) && !(max != 0 && n > max); }

std::unexpected<Error> NoOptions() { return Fail(TranslateText("There are no options to choose from.")); }

// Reads one answer after writing the question; a failed read ends the question.
Result<std::string> Ask(io::Writer& w, const std::string& question, io::Reader& in) {
  w << question;
  return ReadAnswer(in);
}

// The chosen positions of an answer, or none when a part is not a number in range.
std::optional<std::set<size_t>> Positions(const std::string& answer, size_t count) {
  // A set removes repeats and sorts, so "3 1 3" yields positions {0, 2}, counted as two choices.
  std::set<size_t> chosen;
  for (const std::string& part : SplitAtBlanks(answer)) {
    int64_t n;
    if (!ParseNumber(part, &n) || n < 1 || n > static_cast<int64_t>(count)) return std::nullopt;
    chosen.insert(static_cast<size_t>(n - 1));
  }
  return chosen;
}

// What an empty answer to SelectMany selects: the defaults, none when there are fewer
// than `min`; no defaults (or one out of range) make it invalid.
std::optional<std::set<size_t>> DefaultPositions(const std::vector<int>& defaults, size_t count, int min) {
  if (defaults.empty()) return std::nullopt;
  std::set<size_t> chosen;
  // Fewer defaults than `min` give an empty but valid selection, which SelectMany then refuses
  // with its count message.
  if (static_cast<int>(defaults.size()) < min) return chosen;
  for (int d : defaults) {
    if (d < 1 || static_cast<size_t>(d) > count) return std::nullopt;
    chosen.insert(static_cast<size_t>(d - 1));
  }
  return chosen;
}

}  // namespace

Result<std::string> ReadAnswer(io::Reader& in) {
  std::string line;
  for (;;) {
    // End of input before a newline is an error even after some characters were read. The error
    // text tells a read failure apart from EOF.
    int c = in.Get();
    if (c == io::Reader::kEnd)
      return Fail(TranslateText("Could not read from input: ") + (in.Failed() ? "read error" : "EOF"));
    if (c == '\n') break;
    line += static_cast<char>(c);
  }
  return TrimBlanks(line);
}

Result<size_t> SelectOne(io::Writer& w, std::string_view prompt, size_t count, int def, io::Reader& in) {
  if (count == 0) return NoOptions();
  std::string question = Sprintf("%s[%d]%s ", {prompt, def, PromptColor(">")});
  for (;;) {
    auto answer = Ask(w, question, in);
    if (!answer) return std::unexpected(answer.error());
    int64_t n = def;
    // An empty answer takes the default: with def 2 and count 3 it returns position 1, while a
    // default outside 1..count is refused like any bad number.
    if (answer->empty() || ParseNumber(*answer, &n))
      if (n >= 1 && n <= static_cast<int64_t>(count)) return static_cast<size_t>(n - 1);
    Complain(w, TranslateText("Please enter a number between 1 to {{.Count}}.", {{"Count", count}}));
  }
}

Result<std::vector<size_t>> SelectMany(io::Writer& w, std::string_view prompt, size_t count, int min, int max,
                                       const std::vector<int>& defaults, io::Reader& in) {
  if (count == 0) return NoOptions();
  std::string shown;
  // The defaults are shown space-separated in brackets, as "[1 3]", and as "[]" when there are
  // none.
  for (int d : defaults) shown += (shown.empty() ? "" : " ") + std::to_string(d);
  std::string question = Sprintf("%s [%s]%s ", {prompt, shown, PromptColor(">")});
  for (;;) {
    auto answer = Ask(w, question, in);
    if (!answer) return std::unexpected(answer.error());
    auto chosen = answer->empty() ? DefaultPositions(defaults, count, min) : Positions(*answer, count);
    if (!chosen) {
      Complain(w, TranslateText("Please enter numbers between 1 to {{.Count}}, use space as separator among the list.",
                                {{"Count", count}}));
      continue;
    }
    int n = static_cast<int>(chosen->size());
    // The bounds apply to distinct choices: with min 1 and max 5, "2 2" is one choice and is
    // accepted.
    if (n >= min && n <= max) return std::vector<size_t>(chosen->begin(), chosen->end());
    Complain(w, TranslateText("{{.Counter}} items has been selected, please select items counter between {{.Min}} "
                              "and {{.Max}}.",
                              {{"Counter", n}, {"Min", min}, {"Max", max}}));
  }
}

Result<std::string> TextInput(io::Writer& w, std::string_view prompt, std::string_view def, bool required,
                              io::Reader& in) {
  std::string question = def.empty() ? Sprintf("%s%s ", {prompt, PromptColor(">")})
                                     : Sprintf("%s [%s]%s ", {prompt, def, PromptColor(">")});
  for (;;) {
    auto answer = Ask(w, question, in);
    if (!answer) return std::unexpected(answer.error());
    // A non-empty answer wins; next comes the default; then, when the value is not required, the
    // empty string.
    if (!answer->empty()) return *answer;
    if (!def.empty()) return std::string(def);
    if (!required) return std::string();
    Complain(w, TranslateText("Please enter value, it can not be empty."));
  }
}

Result<int64_t> NumberInput(io::Writer& w, std::string_view prompt, int64_t def, bool required, int64_t min,
                            int64_t max, io::Reader& in) {
  std::string question =
      def == 0 ? Sprintf("%s%s ", {prompt, PromptColor(">")}) : Sprintf("%s [%d]%s ", {prompt, def, PromptColor(">")});
  for (;;) {
    auto answer = Ask(w, question, in);
    if (!answer) return std::unexpected(answer.error());
    // A default of 0 counts as none: it is not shown in the question, and an empty answer falls
    // through to the checks below.
    if (answer->empty() && def != 0) return def;
    if (answer->empty() && !required) return int64_t{0};
    int64_t n = 0;
    bool number = ParseNumber(*answer, &n);
    if (!number) n = 0;  // a text that is no number is checked against the bounds as 0
    if (!Within(n, min, max)) {
      Complain(w, TranslateText("Please enter numbers between {{.Min}} to {{.Max}}.", {{"Min", min}, {"Max", max}}));
      continue;
    }
    // A non-number reaches this point only when 0 lies within the bounds, as with min 0 and max
    // 10; the question is then asked again.
    if (number) return n;
    Complain(w, TranslateText("Please enter a number, it can not be empty."));
  }
}

Result<std::vector<int64_t>> NumberInputMany(io::Writer& w, std::string_view prompt, bool required, int64_t min,
                                             int64_t max, io::Reader& in) {
  std::string question = Sprintf("%s%s ", {prompt, PromptColor(">")});
  for (;;) {
    auto answer = Ask(w, question, in);
    if (!answer) return std::unexpected(answer.error());
    // A required empty answer splits into one empty part, which fails ParseNumber and draws both
    // complaints.
    if (answer->empty() && !required) return std::vector<int64_t>{};
    std::vector<int64_t> numbers;
    bool good = true;
    // The first bad part discards the whole answer; accepted numbers keep their order and their
    // repeats.
    for (const std::string& part : SplitAtBlanks(*answer)) {
      int64_t n;
      if (!ParseNumber(part, &n)) {
        Complain(w, TranslateText("The input contain invalid number"));
      } else if (!Within(n, min, max)) {
        Complain(w, TranslateText("Each input number should be between {{.Min}} to {{.Max}}.",
                                  {{"Min", min}, {"Max", max}}));
      } else {
        numbers.push_back(n);
        continue;
      }
      good = false;
      break;
    }
    if (good) return numbers;
    Complain(w, TranslateText("Please enter multiple numbers, it can not be empty."));
  }
}

std::vector<models::Subnet> FilterSubnets(const std::vector<models::Subnet>& subnets, const std::string& vpc_id,
                                          const std::string& zone) {
  std::vector<models::Subnet> kept;
  for (const auto& s : subnets)
    if (s.Vpc && s.Vpc->ID == vpc_id && s.Zone && s.Zone->Name && *s.Zone->Name == zone) kept.push_back(s);
  return kept;
}

std::vector<models::SecurityGroup> FilterSGs(const std::vector<models::SecurityGroup>& groups,
                                             const std::string& vpc_id) {
  std::vector<models::SecurityGroup> kept;
  for (const auto& g : groups)
    if (!g.Vpc || g.Vpc->ID == vpc_id) kept.push_back(g);
  return kept;
}

const std::string& SecurityGroupsPromptGen1() {
  // Translated once, on the first call, and reused for the life of the program.
  static const std::string text = TranslateText(
      "Optionally, enter up to five numbers (separated by a space) of the security groups that you want to select:");
  return text;
}

const std::string& SecurityGroupsPrompt() {
  static const std::string text = TranslateText(
      "Optionally, enter the numbers (separated by a space) of the security groups that you want to select:");
  return text;
}

}  // namespace qv::commands::common
