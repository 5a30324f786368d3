/*
 * Turns command-line words into typed flag values and writes each flag's help line. Each flag
 * definition's Apply adds an Entry to a FlagSet: the names split from the comma list, the kind,
 * the default value, the environment variable list and an optional destination. FlagSet::Parse
 * then walks the words and sets entries through SetWord, fills entries that were not given from
 * the environment, and last copies bool, string and integer values to their destinations. Help
 * lines come from a process-wide stringer, DefaultFlagStringer unless replaced. Bad words return a
 * FlagParseError; a name declared twice throws FatalError.
 */
#include "plugin/cli/flags.hpp"

#include <charconv>
#include <cstdlib>
#include <optional>

#include "support/gofmt.hpp"

namespace qv::plugin::cli {

namespace {

// Strips blanks only, not tabs; it trims the pieces of comma-separated name lists.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// Trims the full ASCII whitespace set, so a usage text that ends up empty leaves no stray blank
// after the tab.
std::string_view TrimmedSpace(std::string_view s) {
  auto is_space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
  while (!s.empty() && is_space(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_space(s.back())) s.remove_suffix(1);
  return s;
}

std::string Join(const std::vector<std::string>& parts, std::string_view sep) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += sep;
    out += parts[i];
  }
  return out;
}

// Go's strconv.ParseBool.
std::optional<bool> ParseBool(std::string_view s) {
  // Only these twelve spellings parse; anything else, such as "yes" or "", gives nullopt, which
  // SetWord reports as an invalid boolean.
  if (s == "1" || s == "t" || s == "T" || s == "TRUE" || s == "true" || s == "True") return true;
  if (s == "0" || s == "f" || s == "F" || s == "FALSE" || s == "false" || s == "False") return false;
  return std::nullopt;
}

// An integer with an optional sign and a base prefix (0x, 0o, 0b, or a leading 0
// for octal); the error text is the reason.
Result<int64_t> ParseInt(std::string_view s) {
  bool negative = false;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  int base = 10;
  // A prefix needs at least two characters, so "0" stays decimal; "010" drops the leading 0 and
  // parses as octal 8, and "0x1f" gives 31.
  if (s.size() > 1 && s[0] == '0') {
    char p = s[1];
    if (p == 'x' || p == 'X')
      base = 16, s.remove_prefix(2);
    else if (p == 'b' || p == 'B')
      base = 2, s.remove_prefix(2);
    else if (p == 'o' || p == 'O')
      base = 8, s.remove_prefix(2);
    else
      base = 8, s.remove_prefix(1);
  }
  // Catches a second sign, as in "--5" (which is "-5" once the first sign is taken off), and a
  // prefix with no digits, as in "0x".
  if (s.empty() || s[0] == '+' || s[0] == '-') return Fail("parse error");
  uint64_t magnitude = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude, base);
  if (ec == std::errc::result_out_of_range) return Fail("value out of range");
  if (ec != std::errc() || end != s.data() + s.size()) return Fail("parse error");
  // A negative value may reach 2^63, so -9223372036854775808 fits, while a positive one stops at
  // 2^63-1.
  const uint64_t limit = negative ? uint64_t{1} << 63 : (uint64_t{1} << 63) - 1;
  if (magnitude > limit) return Fail("value out of range");
  // Unsigned negation wraps to the two's-complement pattern, so a magnitude of 2^63 becomes the
  // smallest int64_t.
  return negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
}

// A function-local static is initialized on first use, whatever the order of static
// initialization; SetFlagStringer replaces it for every later help line.
FlagStringerFunc& StringerSlot() {
  static FlagStringerFunc f = DefaultFlagStringer;
  return f;
}

// Help line of a flag of the framework's kinds: names with placeholder, tab, usage,
// the default when there is one to show, and the environment hint.
std::string Stringify(std::string_view name, std::string_view usage_text, std::string_view env, bool takes_value,
                      std::string_view default_text) {
  // Example: the usage "load from `FILE`" on the name "config, c" gives "--config FILE, -c
  // FILE\tload from FILE".
  auto [placeholder, with_default] = UnquoteUsage(usage_text);
  // Value-taking flags with no backquoted word show "value"; bool flags show no placeholder.
  if (takes_value && placeholder.empty()) placeholder = "value";
  if (!default_text.empty()) {
    with_default += " (default: ";
    with_default += default_text;
    with_default += ')';
  }
  std::string line = PrefixedNames(name, placeholder);
  line += '\t';
  line += TrimmedSpace(with_default);
  return WithEnvHint(env, std::move(line));
}

FlagSet::Entry MakeEntry(std::string_view name, FlagSet::Kind kind, FlagSet::Value value, std::string_view env,
                         void* destination) {
  FlagSet::Entry e;
  // "force, f" becomes {"force", "f"}, the names Find matches against.
  e.names = FlagNames(name);
  e.kind = kind;
  e.value = std::move(value);
  e.env_var = std::string(env);
  e.destination = destination;
  return e;
}

}  // namespace

// Empty pieces are dropped: "a,,b" gives {"a", "b"}, and an empty declaration gives no names.
std::vector<std::string> FlagNames(std::string_view declared) {
  std::vector<std::string> names;
  size_t start = 0;
  while (true) {
    size_t comma = declared.find(',', start);
    auto piece = Trim(declared.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (!piece.empty()) names.emplace_back(piece);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return names;
}

// One-character names get a single dash and longer ones two. Unlike FlagNames, empty pieces are
// kept.
std::string PrefixedNames(std::string_view declared, std::string_view placeholder) {
  std::string out;
  size_t start = 0;
  while (true) {
    size_t comma = declared.find(',', start);
    auto piece = Trim(declared.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (start > 0) out += ", ";
    out += piece.size() == 1 ? "-" : "--";
    out += piece;
    if (!placeholder.empty()) {
      out += ' ';
      out += placeholder;
    }
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return out;
}

// Only the first pair of backquotes counts; with a lone backquote the usage comes back unchanged
// and the placeholder is empty.
std::pair<std::string, std::string> UnquoteUsage(std::string_view usage) {
  size_t first = usage.find('`');
  if (first != std::string_view::npos) {
    size_t second = usage.find('`', first + 1);
    if (second != std::string_view::npos) {
      std::string name(usage.substr(first + 1, second - first - 1));
      std::string rest = std::string(usage.substr(0, first)) + name + std::string(usage.substr(second + 1));
      return {name, rest};
    }
  }
  return {"", std::string(usage)};
}

std::string WithEnvHint(std::string_view env, std::string line) {
  if (env.empty()) return line;
  std::string names;
  // Each comma becomes "%, %", so "A,B" yields " [%A%, %B%]".
  for (char c : env) names += c == ',' ? std::string("%, %") : std::string(1, c);
  return line + " [%" + names + "%]";
}

const FlagStringerFunc& FlagStringer() { return StringerSlot(); }
void SetFlagStringer(FlagStringerFunc f) { StringerSlot() = std::move(f); }

// A string default is quoted and is shown only when not empty; slice defaults are joined with ",
// "; a generic value shows its String().
std::string DefaultFlagStringer(const FlagDefinition& f) {
  if (auto* b = dynamic_cast<const BoolFlagDefinition*>(&f)) return Stringify(b->Name, b->Usage, b->EnvVar, false, "");
  if (auto* s = dynamic_cast<const StringFlagDefinition*>(&f))
    return Stringify(s->Name, s->Usage, s->EnvVar, true, s->Value.empty() ? "" : GoQuote(s->Value));
  if (auto* s = dynamic_cast<const StringSliceFlagDefinition*>(&f))
    return Stringify(s->Name, s->Usage, s->EnvVar, true, Join(s->Value, ", "));
  if (auto* i = dynamic_cast<const IntFlagDefinition*>(&f))
    // An integer always shows its default, 0 included.
    return Stringify(i->Name, i->Usage, i->EnvVar, true, std::to_string(i->Value));
  if (auto* l = dynamic_cast<const IntSliceFlagDefinition*>(&f)) {
    std::vector<std::string> texts;
    for (int64_t v : l->Value) texts.push_back(std::to_string(v));
    return Stringify(l->Name, l->Usage, l->EnvVar, true, Join(texts, ", "));
  }
  if (auto* g = dynamic_cast<const GenericFlagDefinition*>(&f))
    return Stringify(g->Name, g->Usage, g->EnvVar, true, g->Value ? g->Value->String() : "");
  // Any other definition type shows just its declared name.
  return f.GetName();
}

// Goes through the installed stringer, so SetFlagStringer changes every flag's help line.
std::string NamedFlag::String() const { return FlagStringer()(*this); }

void BoolFlagDefinition::Apply(FlagSet& set) const {
  // A bool entry always starts false.
  set.Add(MakeEntry(Name, FlagSet::Kind::Bool, false, EnvVar, Destination));
}
void StringFlagDefinition::Apply(FlagSet& set) const {
  set.Add(MakeEntry(Name, FlagSet::Kind::String, Value, EnvVar, Destination));
}
void StringSliceFlagDefinition::Apply(FlagSet& set) const {
  // Slice and generic entries get no destination, so Parse copies only bool, string and integer
  // values out.
  set.Add(MakeEntry(Name, FlagSet::Kind::StringSlice, Value, EnvVar, nullptr));
}
void IntFlagDefinition::Apply(FlagSet& set) const {
  set.Add(MakeEntry(Name, FlagSet::Kind::Int, Value, EnvVar, Destination));
}
void IntSliceFlagDefinition::Apply(FlagSet& set) const {
  set.Add(MakeEntry(Name, FlagSet::Kind::IntSlice, Value, EnvVar, nullptr));
}
void GenericFlagDefinition::Apply(FlagSet& set) const {
  // The value holds only the last raw word; the parsed value lives in the shared GenericValue.
  auto e = MakeEntry(Name, FlagSet::Kind::Generic, std::string(), EnvVar, nullptr);
  e.generic = Value;
  set.Add(std::move(e));
}

void FlagSet::Add(Entry entry) {
  // Every new name is checked against all earlier entries. A duplicate throws instead of returning
  // an error, because it comes from the definitions and not from the user.
  for (const auto& name : entry.names)
    if (Find(name) != nullptr) throw FatalError("flag redefined: " + name);
  entries_.push_back(std::move(entry));
}

// Linear scan; the first entry that has the name wins.
const FlagSet::Entry* FlagSet::Find(std::string_view name) const {
  for (const auto& e : entries_)
    for (const auto& n : e.names)
      if (n == name) return &e;
  return nullptr;
}

// `shown` is the name as written on the command line, or the first declared name for environment
// values; it appears only in error messages.
Result<void> FlagSet::SetWord(Entry& e, std::string_view shown, std::string_view word) {
  auto invalid = [&](std::string_view why) {
    return Fail(FlagParseError(Sprintf("invalid value %q for flag -%s: %s", {word, shown, why})));
  };
  switch (e.kind) {
    case Kind::Bool: {
      auto b = ParseBool(word);
      if (!b) return Fail(FlagParseError(Sprintf("invalid boolean value %q for -%s: parse error", {word, shown})));
      e.value = *b;
      break;
    }
    case Kind::String:
      e.value = std::string(word);
      break;
    case Kind::StringSlice: {
      auto& list = std::get<std::vector<std::string>>(e.value);
      // Example: with defaults {"a"}, "--x b --x c" gives {"b", "c"}.
      if (!e.set) list.clear();  // the first given value replaces the defaults
      list.emplace_back(word);
      break;
    }
    case Kind::Int: {
      auto n = ParseInt(word);
      if (!n) return invalid(n.error().Message());
      e.value = *n;
      break;
    }
    case Kind::IntSlice: {
      auto n = ParseInt(word);
      if (!n) return invalid(n.error().Message());
      auto& list = std::get<std::vector<int64_t>>(e.value);
      if (!e.set) list.clear();
      list.push_back(*n);
      break;
    }
    case Kind::Generic: {
      if (!e.generic) return invalid("no value");
      if (auto r = e.generic->Set(word); !r) return invalid(r.error().Message());
      // Kept as a record of the word that was given.
      e.value = std::string(word);
      break;
    }
  }
  // Marks the entry as given, so the environment fallback skips it and a later slice word appends
  // instead of clearing.
  e.set = true;
  return {};
}

Result<void> FlagSet::Parse(std::span<const std::string> words, bool interspersed) {
  size_t i = 0;
  // When `interspersed` is false, parsing stops at the first positional word and every word after
  // it is positional too.
  while (i < words.size()) {
    const std::string& w = words[i++];
    // "--" ends the flags; the words after it are positional even when they begin with a dash.
    if (w == "--") {
      args_.insert(args_.end(), words.begin() + i, words.end());
      break;
    }
    // "-" alone and words without a leading dash are positional.
    if (w.size() < 2 || w[0] != '-') {
      args_.push_back(w);
      if (!interspersed) {
        args_.insert(args_.end(), words.begin() + i, words.end());
        break;
      }
      continue;
    }
    std::string_view body(w);
    body.remove_prefix(body[1] == '-' ? 2 : 1);
    // This rejects forms such as "---x", "-=v" and "--=v".
    if (body.empty() || body[0] == '-' || body[0] == '=') return Fail(FlagParseError("bad flag syntax: " + w));
    size_t eq = body.find('=');
    std::string name(body.substr(0, eq));
    Entry* e = const_cast<Entry*>(Find(name));
    if (e == nullptr) return Fail(FlagParseError("flag provided but not defined: -" + name));
    if (eq != std::string_view::npos) {
      if (auto r = SetWord(*e, name, body.substr(eq + 1)); !r) return r;
    } else if (e->kind == Kind::Bool) {
      e->value = true;
      e->set = true;
    } else {
      // Like the usual flag parsers, the next word is the value even when it begins with "-".
      if (i >= words.size()) return Fail(FlagParseError("flag needs an argument: -" + name));
      if (auto r = SetWord(*e, name, words[i++]); !r) return r;
    }
  }
  // Only entries not given on the command line read the environment. The first listed variable
  // that exists wins, even when it is empty, and its value is parsed like a word, so an invalid
  // value fails the whole parse.
  for (auto& e : entries_) {
    if (e.set || e.env_var.empty()) continue;
    for (const auto& var : FlagNames(e.env_var)) {
      const char* v = std::getenv(var.c_str());
      if (v == nullptr) continue;
      if (auto r = SetWord(e, e.names.empty() ? "" : e.names.front(), v); !r) return r;
      break;
    }
  }
  // Runs after the environment step, so destinations see environment values; entries that were
  // never given write their default.
  for (auto& e : entries_) {
    if (e.destination == nullptr) continue;  // gets the default when not given
    if (e.kind == Kind::Bool) *static_cast<bool*>(e.destination) = std::get<bool>(e.value);
    if (e.kind == Kind::String) *static_cast<std::string*>(e.destination) = std::get<std::string>(e.value);
    if (e.kind == Kind::Int) *static_cast<int64_t*>(e.destination) = std::get<int64_t>(e.value);
  }
  return {};
}

}  // namespace qv::plugin::cli
