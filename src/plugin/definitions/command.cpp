#include "plugin/definitions/command.hpp"

#include "plugin/definitions/shared.hpp"
#include "plugin/featureflag/featureflag.hpp"
#include "plugin/i18n/i18n.hpp"

namespace qv::plugin::definitions {

namespace {

std::string ReplaceAll(std::string s, std::string_view from, std::string_view to) {
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
  return s;
}

std::string EnumerationText(const std::vector<std::string>& values) {
  return TranslateText("One of: {{.EnumerationValues}}.", {{"EnumerationValues", Join(values, ", ")}});
}

std::string WithEnumeration(const std::string& usage, const std::vector<std::string>& values) {
  return usage.empty() ? EnumerationText(values) : usage + " " + EnumerationText(values);
}

void FlatternFlag(const FlagPtr& f, std::vector<FlagPtr>& out) {
  if (auto* c = dynamic_cast<const CompositeSyntaxFlag*>(f.get())) {
    for (const auto& m : c->Flags) FlatternFlag(m, out);
    return;
  }
  if (auto* e = dynamic_cast<const EnumSyntaxFlag*>(f.get())) {
    if (e->HideEnusInUsage) {
      out.push_back(e->Flag);
    } else if (auto* s = dynamic_cast<const cli::StringFlagDefinition*>(e->Flag.get())) {
      auto copy = *s;
      copy.Usage = WithEnumeration(copy.Usage, e->Enums);
      out.push_back(cli::MakeFlag(std::move(copy)));
    } else if (auto* i = dynamic_cast<const Int64Flag*>(e->Flag.get())) {
      auto copy = *i;
      copy.Usage = WithEnumeration(copy.Usage, e->Enums);
      out.push_back(cli::MakeFlag(std::move(copy)));
    } else {
      out.push_back(e->Flag);
    }
    return;
  }
  if (auto* w = dynamic_cast<const WrappingSyntaxFlag*>(f.get())) {
    out.push_back(w->Flag);
    return;
  }
  out.push_back(f);
}

}  // namespace

std::string Example::String() const {
  std::string line = ReplaceAll(ReplaceAll(Command, "\"", "\\\""), "'", "\"");
  if (Purposes.empty()) return line;
  return line + "\n\t\t\t-" + Join(Purposes, "\n\t\t\t-");
}

std::string GetArgumentsInSyntax(const std::vector<Argument>& args) {
  std::vector<std::string> parts;
  for (const auto& a : args) {
    std::string s = a.NameInSyntax.empty() ? a.Name : a.NameInSyntax;
    if (a.IsSlice) s = "(" + s + "1 " + s + "2 ...)";
    if (a.AltFlag && !a.AltFlag->IsHidden()) s = "(" + s + " | " + a.AltFlag->GetSyntax() + ")";
    parts.push_back(std::move(s));
  }
  return Join(parts, " ");
}

std::string GetArgumentsDescription(const std::vector<Argument>& args) {
  size_t width = 0;
  for (const auto& a : args) width = std::max(width, a.Name.size() + (a.IsSlice ? 1 : 0));
  std::string out;
  for (const auto& a : args) {
    if (a.Description.empty() && a.Enums.empty()) continue;
    std::string text = a.Description;
    if (!a.Enums.empty()) text = text.empty() ? EnumerationText(a.Enums) : text + " " + EnumerationText(a.Enums);
    const std::string shown = a.IsSlice ? a.Name + "1" : a.Name;
    const std::string fill(width - shown.size() + 1, ' ');
    out += "\n\t\t" + shown + ":" + fill + text;
    if (a.IsSlice) out += "\n\t\t" + a.Name + "2:" + fill + text;
  }
  return out;
}

std::string GetExamplesString(const std::vector<Example>& examples) {
  if (examples.empty()) return "";
  std::vector<std::string> parts = {TranslateText("EXAMPLE:")};
  for (const auto& e : examples) parts.push_back(e.String());
  return Join(parts, "\n\t\t");
}

std::string FormatCmdUsage(const std::vector<Argument>& args, const std::vector<FlagPtr>& flags,
                           const std::vector<Example>& examples) {
  std::string syntax = GetArgumentsInSyntax(args);
  syntax += (syntax.empty() ? "" : " ") + GetFlagsSyntax(flags);
  // The routing-table flags show only their first names.
  for (const char* second : {", --fibrelane ", ", --hubspan ", ", --vpc-zone "})
    syntax = ReplaceAll(syntax, second, " ");
  const std::string d = GetArgumentsDescription(args);
  const std::string e = GetExamplesString(examples);
  if (!d.empty() && e.empty()) return syntax + d;
  if (!d.empty()) return syntax + d + "\n\n" + e;
  if (!e.empty()) return syntax + "\n\n" + e;
  return syntax;
}

std::vector<FlagPtr> FlatternFlags(const std::vector<FlagPtr>& flags) {
  std::vector<FlagPtr> flat;
  for (const auto& f : flags) FlatternFlag(f, flat);
  std::vector<FlagPtr> kept;
  for (const auto& f : flat) {
    bool seen = false;
    for (const auto& k : kept) seen = seen || k->GetName() == f->GetName();
    if (!seen) kept.push_back(f);
  }
  return kept;
}

cli::CommandRecord GetCommand(const std::string& category, const std::string& name, const std::string& description,
                              const std::vector<std::string>& aliases, const std::vector<Argument>& args,
                              const std::vector<FlagPtr>& flags, const std::vector<Example>& examples) {
  const bool convert = IsFeatureEnabled("CONVERT_ARG_TO_FLAG");
  std::vector<FlagPtr> arg_flags, alt_flags;
  std::vector<Argument> positional;
  for (const auto& a : args) {
    if (a.Flag) arg_flags.push_back(a.Flag);
    if (a.AltFlag) alt_flags.push_back(a.AltFlag);
    if (!(convert && a.Flag)) positional.push_back(a);
  }
  std::vector<FlagPtr> syntax_flags = arg_flags;
  syntax_flags.insert(syntax_flags.end(), flags.begin(), flags.end());
  syntax_flags.push_back(Shared().QuietFlag);

  std::vector<FlagPtr> to_register = alt_flags;
  to_register.insert(to_register.end(), syntax_flags.begin(), syntax_flags.end());

  cli::CommandRecord c;
  c.Name = name;
  if (!aliases.empty()) c.Aliases = aliases;
  c.Usage = FormatCmdUsage(positional, syntax_flags, examples);
  c.Description = description;
  if (!category.empty()) c.Category = category;
  c.Flags = FlatternFlags(to_register);
  return c;
}

}  // namespace qv::plugin::definitions
