// The template engine of the help screens and messages, over a template and JSON data
// (split at the first NUL byte), and the Go-style formatter, over a format and values.
#include <string>
#include <vector>

#include "fuzz/fuzz.hpp"
#include "support/gofmt.hpp"
#include "support/template.hpp"

namespace qv::fuzz {

namespace {

void Template(std::string_view input) {
  // Without a NUL, find gives npos, substr takes the whole input as the template, and the default
  // data stays.
  const size_t split = input.find('\0');
  const std::string_view text = input.substr(0, split);
  // The defaults give a template names of each kind to reach: text, list, number, bool and null.
  tmpl::Data data = {{"Name", "vpc-1"}, {"Names", {"a", "b"}}, {"Count", 3}, {"On", true}, {"Empty", nullptr}};
  if (split != std::string_view::npos) {
    // Parsing with exceptions off yields a discarded value for malformed JSON, so only valid JSON
    // replaces the defaults.
    tmpl::Data parsed = tmpl::Data::parse(input.substr(split + 1), nullptr, false);
    if (!parsed.is_discarded()) data = std::move(parsed);
  }
  tmpl::FuncMap funcs{{"upper", [](std::span<const tmpl::Data> args) -> Result<tmpl::Data> {
                         // Any other argument count or type fails, so templates that misuse the
                         // function reach the error path.
                         if (args.size() != 1 || !args[0].is_string()) return Fail("upper wants one text");
                         std::string s = args[0].get<std::string>();
                         // The change is ASCII only: 'a'..'z' drop by 32, so "vpc-1" becomes
                         // "VPC-1", and every other byte passes through.
                         for (char& c : s) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
                         return tmpl::Data(s);
                       }}};
  auto parsed = tmpl::Template::Parse("fuzz", text, funcs);
  // Parse and execution results are ignored; the run only looks for crashes.
  if (!parsed) return;
  (void)parsed->Execute(data);
}

void Format(std::string_view input) {
  static const std::vector<FmtArg> args = {FmtArg("text"),
                                           FmtArg(42),
                                           FmtArg(-7LL),
                                           FmtArg(3.25),
                                           FmtArg(true),
                                           FmtArg(),
                                           FmtArg(18446744073709551615ULL),
                                           FmtArg(std::string("\xff\xfe")),
                                           FmtArg(1e300),
                                           FmtArg(0u)};
  // The bound is one past the number of values, so the span can hold from none of them up to all
  // ten.
  const size_t count = Choose(input, args.size() + 1);
  (void)SprintfList(input, std::span<const FmtArg>(args.data(), count));
  (void)GoQuote(input);
}

}  // namespace

void Templates(std::string_view input) {
  // Two outcomes pick which engine gets the input.
  if (Choose(input, 2) == 0)
    Template(input);
  else
    Format(input);
}

}  // namespace qv::fuzz
