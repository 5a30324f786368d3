/*
 * Turns command definitions into framework command records. PartsOf reads a packed leaf into
 * LeafParts, dropping flags and examples whose conditions fail and translating texts; Outline
 * orders the syntax flags (alternative flags first, the quiet flag last) and builds the usage text
 * through FormatCmdUsage; GetCommand wraps the usage, names and flattened flags into a
 * CommandRecord. The Append helpers all write into one string that FormatCmdUsage reserves, and
 * the Get functions run each step on its own.
 */
#include "plugin/definitions/command.hpp"

#include <algorithm>
#include <cstring>

#include "plugin/definitions/shared.hpp"
#include "plugin/featureflag/featureflag.hpp"
#include "plugin/i18n/i18n.hpp"

namespace qv::plugin::definitions {

namespace {

// A syntax flag adds its own framework flags, possibly several for a composite; any other flag
// goes through as it is.
void FlattenFlag(const FlagPtr& f, std::vector<FlagPtr>& out) {
  if (const SyntaxFlag* s = SyntaxFlag::Of(*f))
    s->AddFrameworkFlags(f, out);
  else
    out.push_back(f);  // a plain framework flag
}

// An empty id gives an empty text without calling the translator.
std::string Translated(std::string_view id) { return id.empty() ? std::string() : TranslateText(id); }

// A flag with no maker, or whose When does not hold under the current settings, comes back null,
// so callers test the pointer.
SyntaxFlagPtr Made(const FlagRef& ref) {
  if (ref.make == nullptr || !ref.when.Holds()) return nullptr;
  return ref.make();
}

Argument ArgumentOf(const ArgView& def) {
  Argument a;
  a.Name = std::string(def.name());
  a.NameInSyntax = std::string(def.name_in_syntax());
  // A description maker, when the definition has one, is called instead of translating the stored
  // id.
  a.Description = def.description_of() ? def.description_of()() : Translated(def.description());
  a.Flag = Made(def.flag());
  for (std::string_view value : def.enums()) a.Enums.emplace_back(value);
  a.IsSlice = def.is_slice();
  a.AltFlag = Made(def.alt_flag());
  return a;
}

Example ExampleOf(const ExampleView& def) {
  Example e;
  e.Command = std::string(def.command());
  for (std::string_view purpose : def.purposes()) e.Purposes.push_back(TranslateText(purpose));
  return e;
}

// The command line with " as \" and ' as ", each purpose on its own line.
void AppendExample(std::string& out, const Example& e) {
  // Example lines are long and have few quotes: each kind is looked for with memchr.
  const char* at = e.Command.data();
  const char* const end = at + e.Command.size();
  auto next = [&](char quote) { return static_cast<const char*>(std::memchr(at, quote, end - at)); };
  // The next quote of each kind is found once and searched again only after it is used, so each
  // kind is scanned across the line at most once.
  const char* double_quote = next('"');
  const char* single_quote = next('\'');
  while (double_quote != nullptr || single_quote != nullptr) {
    // With one kind exhausted its pointer is null and the other kind is taken; a'b"c becomes
    // a"b\"c, the single quote at 1 handled before the double at 3.
    const bool is_double = single_quote == nullptr || (double_quote != nullptr && double_quote < single_quote);
    const char* quote = is_double ? double_quote : single_quote;
    out.append(at, quote);
    out += is_double ? "\\\"" : "\"";
    at = quote + 1;
    if (is_double)
      double_quote = next('"');
    else
      single_quote = next('\'');
  }
  out.append(at, end);
  for (const std::string& purpose : e.Purposes) {
    // Each purpose goes on its own line, three tabs in and led by a dash.
    out += "\n\t\t\t-";
    out += purpose;
  }
}

void AppendArgumentsInSyntax(std::string& out, const std::vector<Argument>& args) {
  for (size_t i = 0; i < args.size(); ++i) {
    const Argument& a = args[i];
    if (i > 0) out += ' ';
    // A visible alternative flag wraps the argument as (NAME | flag syntax); a hidden one leaves
    // the bare name.
    const bool alt = a.AltFlag && !a.AltFlag->IsHidden();
    if (alt) out += '(';
    const std::string& base = a.NameInSyntax.empty() ? a.Name : a.NameInSyntax;
    // A slice shows two numbered names and an ellipsis: base ID gives (ID1 ID2 ...).
    if (a.IsSlice)
      out += "(" + base + "1 " + base + "2 ...)";
    else
      out += base;
    if (alt) out += " | " + a.AltFlag->Syntax() + ")";
  }
}

void AppendArgumentsDescription(std::string& out, const std::vector<Argument>& args) {
  size_t width = 0;
  // Slices count one more character for the digit their names gain, so every colon lines up.
  for (const auto& a : args) width = std::max(width, a.Name.size() + (a.IsSlice ? 1 : 0));
  for (const auto& a : args) {
    // An argument with neither description nor enums gets no line.
    if (a.Description.empty() && a.Enums.empty()) continue;
    std::string text = a.Description;
    if (!a.Enums.empty()) text = text.empty() ? EnumerationText(a.Enums) : text + " " + EnumerationText(a.Enums);
    const size_t shown = a.Name.size() + (a.IsSlice ? 1 : 0);
    // A slice gets two lines, NAME1 and NAME2, with the same text; any other argument stops after
    // the first.
    for (const char* digit : {"1", "2"}) {
      out += "\n\t\t" + a.Name;
      if (a.IsSlice) out += digit;
      out += ':';
      // Pads to the width plus one space: with REGION (6) and slice ID (3+1=4) the width is 6, so
      // ID1: gets 3 spaces and REGION: gets 1.
      out.append(width - shown + 1, ' ');
      out += text;
      if (!a.IsSlice) break;
    }
  }
}

void AppendExamples(std::string& out, const std::vector<Example>& examples) {
  if (examples.empty()) return;
  // The translated header, then each example on its own line two tabs in.
  out += TranslateText("EXAMPLE:");
  for (const auto& e : examples) {
    out += "\n\t\t";
    AppendExample(out, e);
  }
}

}  // namespace

// Each of these wrappers runs one Append step into a fresh string.
std::string Example::String() const {
  std::string out;
  AppendExample(out, *this);
  return out;
}

std::string GetArgumentsInSyntax(const std::vector<Argument>& args) {
  std::string out;
  AppendArgumentsInSyntax(out, args);
  return out;
}

std::string GetArgumentsDescription(const std::vector<Argument>& args) {
  std::string out;
  AppendArgumentsDescription(out, args);
  return out;
}

std::string GetExamplesString(const std::vector<Example>& examples) {
  std::string out;
  AppendExamples(out, examples);
  return out;
}

std::string FormatCmdUsage(const std::vector<Argument>& args, const std::vector<FlagPtr>& flags,
                           const std::vector<Example>& examples) {
  std::string out;
  out.reserve(512);
  AppendArgumentsInSyntax(out, args);
  // The space goes in only when arguments wrote something, so a command with none starts at its
  // flags.
  if (!out.empty()) out += ' ';
  // After the flags are written, each second routing-table name is cut with its comma: "--x,
  // --fibrelane VALUE" becomes "--x VALUE", and the search resumes past each replacement.
  AppendFlagsSyntax(out, flags);
  // The routing-table flags show only their first names.
  for (std::string_view second : {", --fibrelane ", ", --hubspan ", ", --vpc-zone "})
    for (size_t at = out.find(second); at != std::string::npos; at = out.find(second, at + 1))
      out.replace(at, second.size(), " ");
  AppendArgumentsDescription(out, args);
  // The blank line before examples appears only when there are examples.
  if (!examples.empty()) out += "\n\n";
  AppendExamples(out, examples);
  return out;
}

std::vector<FlagPtr> FlattenFlags(const std::vector<FlagPtr>& flags) {
  std::vector<FlagPtr> flat;
  flat.reserve(flags.size() + 4);
  for (const auto& f : flags) FlattenFlag(f, flat);
  std::vector<FlagPtr> kept;
  std::vector<const std::string*> names;
  kept.reserve(flat.size());
  names.reserve(flat.size());
  for (auto& f : flat) {
    // The first flag of a name is kept and any later one dropped; since alternative flags come
    // first, they win over a syntax flag of the same name.
    const std::string& name = f->GetName();
    if (std::any_of(names.begin(), names.end(), [&](const std::string* n) { return *n == name; })) continue;
    // The name belongs to the flag object, not to the pointer moved into kept, so the stored
    // address stays valid.
    names.push_back(&name);
    kept.push_back(std::move(f));
  }
  return kept;
}

namespace {

// The usage text of a leaf and its syntax flags to register (alternative flags first),
// before they are flattened into framework flags.
LeafOutline Outline(const std::vector<Argument>& args, const std::vector<FlagPtr>& flags,
                    const std::vector<Example>& examples) {
  // With CONVERT_ARG_TO_FLAG on, an argument that has a flag leaves the syntax line and
  // descriptions, its flag standing in; otherwise every argument shows.
  const bool convert = IsFeatureEnabled("CONVERT_ARG_TO_FLAG");
  // Syntax flags: the arguments' flags, the command's, then the quiet switch. The
  // alternative flags are registered before them.
  std::vector<FlagPtr> syntax_flags;
  LeafOutline out;
  syntax_flags.reserve(args.size() + flags.size() + 1);
  bool any_converted = false;
  for (const auto& a : args) {
    if (a.Flag) syntax_flags.push_back(a.Flag);
    // Alternative flags go straight into to_register, ahead of every syntax flag.
    if (a.AltFlag) out.to_register.push_back(a.AltFlag);
    // True only when the feature is on and at least one argument has a flag; otherwise the usage
    // uses every argument.
    any_converted = any_converted || (convert && a.Flag);
  }
  syntax_flags.insert(syntax_flags.end(), flags.begin(), flags.end());
  syntax_flags.push_back(QuietFlag());
  if (any_converted) {
    std::vector<Argument> positional;
    for (const auto& a : args)
      if (!a.Flag) positional.push_back(a);
    out.usage = FormatCmdUsage(positional, syntax_flags, examples);
  } else {
    out.usage = FormatCmdUsage(args, syntax_flags, examples);
  }
  // The usage is already built from syntax_flags, so they can now be moved in after the
  // alternatives.
  out.to_register.insert(out.to_register.end(), std::make_move_iterator(syntax_flags.begin()),
                         std::make_move_iterator(syntax_flags.end()));
  return out;
}

// The parts of a leaf of a definition table, read and translated now.
struct LeafParts {
  std::vector<Argument> args;
  std::vector<FlagPtr> flags;
  std::vector<Example> examples;
};

LeafParts PartsOf(const CommandView& def) {
  LeafParts p;
  p.args.reserve(def.args().size());
  for (const ArgView a : def.args()) p.args.push_back(ArgumentOf(a));
  p.flags.reserve(def.flags().size());
  // A flag whose maker is missing or whose condition fails is left out.
  for (const FlagRef ref : def.flags())
    if (SyntaxFlagPtr f = Made(ref)) p.flags.push_back(std::move(f));
  // Table examples whose condition fails are left out; made examples follow the table's, in the
  // order their maker gives.
  for (const ExampleView e : def.examples())
    if (e.when().Holds()) p.examples.push_back(ExampleOf(e));
  if (def.examples_of() != nullptr)
    for (Example& e : def.examples_of()()) p.examples.push_back(std::move(e));
  return p;
}

}  // namespace

cli::CommandRecord GetCommand(const std::string& category, const std::string& name, const std::string& description,
                              const std::vector<std::string>& aliases, const std::vector<Argument>& args,
                              const std::vector<FlagPtr>& flags, const std::vector<Example>& examples) {
  LeafOutline outline = Outline(args, flags, examples);
  cli::CommandRecord c;
  c.Name = name;
  // Aliases and category are set only when not empty, leaving the record's own values otherwise.
  if (!aliases.empty()) c.Aliases = aliases;
  c.Usage = std::move(outline.usage);
  c.Description = description;
  if (!category.empty()) c.Category = category;
  // Flattening also drops repeated names across alternative, argument and command flags.
  c.Flags = FlattenFlags(outline.to_register);
  return c;
}

cli::CommandRecord GetCommand(const CommandView& def) {
  const LeafParts p = PartsOf(def);
  std::vector<std::string> aliases;
  for (std::string_view alias : def.aliases()) aliases.emplace_back(alias);
  return GetCommand(std::string(CategoryName(def.category())), std::string(def.name()), Translated(def.description()),
                    aliases, p.args, p.flags, p.examples);
}

// The same reading and outline as GetCommand, for callers that need only the usage and flags to
// register.
LeafOutline GetLeafOutline(const CommandView& def) {
  const LeafParts p = PartsOf(def);
  return Outline(p.args, p.flags, p.examples);
}

}  // namespace qv::plugin::definitions
