/*
 * Builds and renders the syntax flags of the command line. The makers wrap framework flag
 * definitions into syntax objects, and composites group them either as alternatives or as flags
 * given together; each object renders its help fragment once, cached by Syntax. AddFrameworkFlags
 * flattens the tree into the framework's flag list, and enum flags contribute a copy whose usage
 * lists their values. GetFlagsSyntax writes the usage line with required flags first and optional
 * ones bracketed, and the checks validate exclusive flags and the output format at run time.
 */
#include "plugin/definitions/syntax_flags.hpp"

#include <cctype>

#include "plugin/errors/errors.hpp"
#include "plugin/featureflag/featureflag.hpp"
#include "plugin/i18n/i18n.hpp"
#include "support/ascii.hpp"

namespace qv::plugin::definitions {

// Puts sep only between parts, so {a, b} with ", " gives a, b and an empty vector gives an empty
// string.
std::string Join(const std::vector<std::string>& parts, std::string_view sep) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) out += (i > 0 ? std::string(sep) : "") + parts[i];
  return out;
}

namespace {

// Strips only space characters, not tabs or newlines; FlagStringer does its own wider trimming.
std::string Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return std::string(s);
}

// Always returns at least one piece: an empty input gives one empty piece, a,,b gives a, an empty
// piece and b, and a trailing separator adds an empty last piece.
std::vector<std::string> Split(std::string_view s, char sep) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    size_t at = s.find(sep, start);
    parts.emplace_back(s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

// "vpc-id" gives VPC_ID.
std::string DerivedTemplate(const std::string& declared) {
  // Splits only on dashes, so a name carrying aliases, such as force, f, would keep its comma and
  // space in the result.
  auto pieces = Split(declared, '-');
  for (auto& p : pieces) p = AsciiUpper(p);
  return Join(pieces, "_");
}

// Runs at render time, so a flag built with an empty template shows the template derived from its
// name.
std::string TemplateOrDerived(const std::string& stored, const SyntaxFlag& f) {
  return stored.empty() ? DerivedTemplate(f.GetName()) : stored;
}

// A syntax flag of kind S over a framework flag of kind D, hidden at both levels
// when not shown.
template <class S, class D>
S Wrapped(std::string name, std::string usage, bool required, bool shown, std::string value_template) {
  // Hidden is set on both the framework definition and the syntax flag, so a flag that is not
  // shown is absent from framework help and skipped by AppendFlagsSyntax and by composite syntax
  // alike.
  D d;
  d.Name = std::move(name);
  d.Usage = std::move(usage);
  d.Hidden = !shown;
  S s;
  s.Flag = cli::MakeFlag(std::move(d));
  s.Hidden = !shown;
  s.Required = required;
  s.ValueTemplate = std::move(value_template);
  return s;
}

SliceSyntaxFlag TextsSyntaxFlag(std::string name, std::string usage, bool required, bool shown,
                                std::string value_template) {
  return Wrapped<SliceSyntaxFlag, cli::StringSliceFlagDefinition>(std::move(name), std::move(usage), required, shown,
                                                                  std::move(value_template));
}

template <class F>
FlagPtr CopyWithEnumeration(const F& flag, const std::vector<std::string>& values) {
  // Works on a copy, so the flag held by the enum syntax flag keeps its plain usage; with the
  // English template, Protocol to enforce. becomes Protocol to enforce. One of: all, icmp, tcp,
  // udp.
  F copy = flag;
  copy.Usage = copy.Usage.empty() ? EnumerationText(values) : copy.Usage + " " + EnumerationText(values);
  return cli::MakeFlag(std::move(copy));
}

// A copy of a text or integer flag whose usage lists the values; any other kind as it is.
FlagPtr WithEnumerationInUsage(const FlagPtr& flag, const std::vector<std::string>& values) {
  // Only string and Int64Flag definitions get the list; any other kind comes back as the same
  // pointer with its usage untouched.
  if (auto* s = dynamic_cast<const cli::StringFlagDefinition*>(flag.get())) return CopyWithEnumeration(*s, values);
  if (auto* i = dynamic_cast<const Int64Flag*>(flag.get())) return CopyWithEnumeration(*i, values);
  return flag;
}

std::string Exclusive(const std::string& other) {
  // Starts with a space so it can be appended directly to a usage sentence; the other flag's name
  // stays untranslated.
  return " " + TranslateText("This option is mutually exclusive with --") + other;
}

bool NameFlag() { return IsFeatureEnabled("NAME_FLAG"); }

}  // namespace

bool ConvertArgToFlag() { return IsFeatureEnabled("CONVERT_ARG_TO_FLAG"); }

GenericSyntaxFlag TextSyntaxFlag(std::string name, std::string usage, bool required, bool shown,
                                 std::string value_template) {
  return Wrapped<GenericSyntaxFlag, cli::StringFlagDefinition>(std::move(name), std::move(usage), required, shown,
                                                               std::move(value_template));
}

std::string EnumerationText(const std::vector<std::string>& values) {
  // The values go in as one named parameter, so a translation can place the list anywhere in its
  // sentence.
  return TranslateText("One of: {{.EnumerationValues}}.", {{"EnumerationValues", Join(values, ", ")}});
}

// ---- syntax ----

std::string GetFlagNameSyntax(const SyntaxFlag& flag) {
  const std::string declared = flag.GetName();
  auto pieces = Split(declared, ',');
  // A lone name gets one dash if it is a single character and two otherwise, so q gives -q and
  // zone gives --zone; this path does not trim.
  if (pieces.size() == 1) return (declared.size() > 1 ? "--" : "-") + declared;
  std::vector<std::string> names;
  for (const auto& raw : pieces) {
    std::string p = Trim(raw);
    // Short names move to the front, so force, f gives -f, --force; several short names end up in
    // reverse order.
    if (p.size() == 1)
      names.insert(names.begin(), "-" + p);
    else
      names.push_back("--" + p);
  }
  return Join(names, ", ");
}

const std::string& SyntaxFlag::Syntax() const {
  // Computed on the first call and cached in the mutable holder, so changing a flag's fields after
  // its syntax has been read does not change later results.
  if (!syntax_.value) syntax_.value = GetSyntax();
  return *syntax_.value;
}

void SyntaxFlag::AddFrameworkFlags(const FlagPtr& self, std::vector<FlagPtr>& out) const { out.push_back(self); }

void CompositeSyntaxFlag::AddFrameworkFlags(const FlagPtr&, std::vector<FlagPtr>& out) const {
  // Recurses into each member and passes the member as its own pointer, so nested groups flatten
  // to their leaf flags and a composite is never registered.
  for (const SyntaxFlagPtr& member : Flags) member->AddFrameworkFlags(member, out);
}

void EnumSyntaxFlag::AddFrameworkFlags(const FlagPtr&, std::vector<FlagPtr>& out) const {
  // Built once and cached, so every registration hands out the same copy; HideEnumsInUsage keeps
  // the original flag without the value list.
  if (!registered_.value) registered_.value = HideEnumsInUsage ? Flag : WithEnumerationInUsage(Flag, Enums);
  out.push_back(*registered_.value);
}

std::string BoolSyntaxFlag::GetSyntax() const { return GetFlagNameSyntax(*this); }

std::string GenericSyntaxFlag::GetSyntax() const {
  // The name, then the placeholder: zone with no template gives --zone ZONE; ForceOptionalBracket
  // wraps the result in brackets.
  std::string s = GetFlagNameSyntax(*this) + " " + TemplateOrDerived(ValueTemplate, *this);
  return ForceOptionalBracket ? "[" + s + "]" : s;
}

std::string SliceSyntaxFlag::GetSyntax() const {
  const std::string name = GetFlagNameSyntax(*this);
  const std::string t = TemplateOrDerived(ValueTemplate, *this);
  // For vpc-id with no template this gives --vpc-id VPC_ID1 --vpc-id VPC_ID2 ..., in parentheses
  // unless EnclosingBracket, which is checked first, or NoEnclosing applies.
  const std::string s = name + " " + t + "1 " + name + " " + t + "2 ...";
  if (EnclosingBracket) return "[" + s + "]";
  if (NoEnclosing) return s;
  return "(" + s + ")";
}

std::string EnumSyntaxFlag::GetValueTemplate() const { return Join(Enums, " | "); }

std::string EnumSyntaxFlag::GetSyntax() const {
  const std::string s = GetFlagNameSyntax(*this) + " " + GetValueTemplate();
  if (ForceOptionalBracket) return "[" + s + "]";
  // Parentheses mark a required choice, as in (--direction inbound | outbound).
  if (Required) return "(" + s + ")";
  return s;
}

std::string CompositeSyntaxFlag::GetSyntax() const {
  // A non-empty ValueTemplate replaces the whole rendering, members included.
  if (!ValueTemplate.empty()) return ValueTemplate;
  std::vector<std::string> required, optional;
  for (const auto& f : Flags) {
    // Hidden members are dropped before counting, and required members are listed before optional
    // ones.
    if (f->IsHidden()) continue;
    (f->IsRequired() ? required : optional).push_back(f->Syntax());
  }
  const size_t visible = required.size() + optional.size();
  required.insert(required.end(), optional.begin(), optional.end());
  std::string s = Join(required, Relationship == FlagsRelationship::Together ? " " : " | ");
  if (EnclosingBracket) return "[" + s + "]";
  // A required group gets parentheses only with two or more visible members: VPCIDNameFlag with
  // both members shown gives (--vpc-id VPC_ID | --vpc-name VPC_NAME), but with the name hidden it
  // gives just --vpc-id VPC_ID.
  if (EnclosingParenthesis || (Required && visible > 1)) return "(" + s + ")";
  return s;
}

void AppendFlagsSyntax(std::string& out, const std::vector<FlagPtr>& flags) {
  bool first = true;
  // Two passes over the list, required first, so required flags lead the line whatever their order
  // in flags, and optional ones follow in brackets.
  for (bool required : {true, false})
    for (const auto& f : flags) {
      const SyntaxFlag* s = SyntaxFlag::Of(*f);
      // Every flag in the list must come from a syntax flag; any other kind ends with a FatalError
      // that names it.
      if (s == nullptr) throw FatalError("not a syntax flag: " + f->GetName());
      if (s->IsHidden() || s->IsRequired() != required) continue;
      if (!first) out += ' ';
      first = false;
      if (required) {
        out += s->Syntax();
      } else {
        out += '[';
        out += s->Syntax();
        out += ']';
      }
    }
}

std::string GetFlagsSyntax(const std::vector<FlagPtr>& flags) {
  std::string out;
  AppendFlagsSyntax(out, flags);
  return out;
}

// ---- integer flag ----

std::string FlagStringer(std::string_view name, std::string_view usage, std::string_view env_var) {
  // UnquoteUsage yields the placeholder and the usage text; an empty placeholder falls back to
  // value, and the help line is the prefixed names, the placeholder, a tab and the trimmed usage,
  // passed through WithEnvHint.
  auto [placeholder, text] = cli::UnquoteUsage(usage);
  std::string trimmed = text;
  // Trims every kind of whitespace from both ends, casting through unsigned char so std::isspace
  // never receives a negative value.
  auto is_space = [](unsigned char c) { return std::isspace(c) != 0; };
  while (!trimmed.empty() && is_space(trimmed.back())) trimmed.pop_back();
  size_t lead = 0;
  while (lead < trimmed.size() && is_space(trimmed[lead])) ++lead;
  trimmed.erase(0, lead);
  return cli::WithEnvHint(env_var,
                          cli::PrefixedNames(name, placeholder.empty() ? "value" : placeholder) + "\t" + trimmed);
}

// Prints no default value, which is how PlainInteger's help differs from Integer's.
std::string Int64Flag::String() const { return FlagStringer(Name, Usage, EnvVar); }

// ---- checks ----

Result<void> ValidateExclusiveFlags(const cli::InvocationContext& ctx, const std::vector<std::string>& names) {
  std::vector<std::string> given;
  // Empty names are skipped, so a list may contain unused slots.
  for (const auto& n : names)
    if (!n.empty() && ctx.IsSet(n)) given.push_back(n);
  // One flag or none passes; two or more fail with an error that lists every name given, not just
  // the first pair.
  if (given.size() >= 2) return Fail(errors::NewExclusiveFlagsError(given));
  return {};
}

Result<void> ValidateAllExclusiveFlags(const cli::InvocationContext& ctx,
                                       const std::vector<std::vector<std::string>>& lists) {
  // Stops at the first list that fails and returns its error.
  for (const auto& l : lists)
    if (auto r = ValidateExclusiveFlags(ctx, l); !r) return r;
  return {};
}

Result<std::string> CheckOutputFormat(const cli::InvocationContext& ctx, sdk::terminal::UI&) {
  return CheckOutputFormat(ctx);
}

Result<std::string> CheckOutputFormat(const cli::InvocationContext& ctx) {
  static const std::vector<std::string> kSupported = {"JSON"};
  // Giving both --json and --output fails before either value is read.
  if (auto r = ValidateExclusiveFlags(ctx, {"json", "output"}); !r) return std::unexpected(r.error());
  if (ctx.Bool("json")) return std::string("JSON");
  // The empty string means that neither flag was given.
  if (!ctx.IsSet("output")) return std::string();
  // Upper-cased before the comparison, so --output json is accepted and returned as JSON.
  const std::string asked = AsciiUpper(ctx.String("output"));
  for (const auto& f : kSupported)
    if (f == asked) return f;
  return Fail(errors::InvalidUsageError(TranslateText("Invalid output format, only JSON is supported now.")));
}

// ---- makers ----

SyntaxFlagPtr GetNewNameFlag(const std::string& usage, bool required) {
  // Renders as --name Name, and is shown only when CONVERT_ARG_TO_FLAG is on at build time.
  return Box(TextSyntaxFlag("name", usage, required, ConvertArgToFlag(), "Name"));
}

SyntaxFlagPtr GetNameOnlyFlag(const std::string& usage, bool required) {
  return Box(TextSyntaxFlag("n", usage, required, ConvertArgToFlag(), "Name"));
}

SyntaxFlagPtr GetIDOnlyFlag(const std::string& usage, bool required, const std::string& flag_name) {
  return Box(TextSyntaxFlag(flag_name.empty() ? "id" : flag_name, usage, required, ConvertArgToFlag(), "ID"));
}

SyntaxFlagPtr GetIDsOnlyFlag(const std::string& usage, bool required, const std::string& flag_name) {
  // A GenericSyntaxFlag over a string-slice definition, so the flag may be repeated while its
  // syntax shows a single value, such as --id ID.
  return Box(Wrapped<GenericSyntaxFlag, cli::StringSliceFlagDefinition>(flag_name.empty() ? "id" : flag_name, usage,
                                                                        required, ConvertArgToFlag(), ""));
}

SyntaxFlagPtr GetIDNameFlag(const std::string& id_usage, const std::string& name_usage, bool required,
                            const std::string& id_flag_name, const std::string& name_flag_name) {
  return GetIDNameFlagFull(id_usage, name_usage, required, id_flag_name, name_flag_name, ConvertArgToFlag(), false);
}

SyntaxFlagPtr GetIDNamesFlag(const std::string& id_usage, const std::string& name_usage, bool required,
                             const std::string& id_flag_name, const std::string& name_flag_name) {
  return GetIDNameFlagFull(id_usage, name_usage, required, id_flag_name, name_flag_name, ConvertArgToFlag(), true);
}

SyntaxFlagPtr GetIDNameFlagFull(const std::string& id_usage, const std::string& name_usage, bool required,
                                const std::string& id_flag_name, const std::string& name_flag_name, bool shown,
                                bool repeatable) {
  // Empty flag names fall back to id and n; the Name placeholder is used only with the fallback n,
  // giving -n Name, and otherwise the derived one, such as VPC_NAME.
  const std::string id_name = id_flag_name.empty() ? "id" : id_flag_name;
  const std::string name_name = name_flag_name.empty() ? "n" : name_flag_name;
  const std::string name_template = name_flag_name.empty() ? "Name" : "";
  // The name member's visibility follows NAME_FLAG alone, while the id member follows shown.
  const bool name_shown = NameFlag();
  std::string id_text = id_usage, name_text = name_usage;
  if (NameFlag()) id_text += Exclusive(name_name);
  if (ConvertArgToFlag()) name_text += Exclusive(id_name);

  CompositeSyntaxFlag c;
  if (repeatable) {
    SliceSyntaxFlag id = TextsSyntaxFlag(id_name, id_text, false, shown, "");
    // With the name flag hidden the id stands alone, so its repeated syntax drops the parentheses.
    id.NoEnclosing = !NameFlag();
    c.Flags = {Box(std::move(id)), Box(TextsSyntaxFlag(name_name, name_text, false, name_shown, name_template))};
  } else {
    c.Flags = {Box(TextSyntaxFlag(id_name, id_text, false, shown, "")),
               Box(TextSyntaxFlag(name_name, name_text, false, name_shown, name_template))};
  }
  c.Relationship = FlagsRelationship::Alternatives;
  c.Required = required;
  // The group is hidden exactly when its id member is, so the usage line then skips it whatever
  // Required says.
  c.Hidden = !shown;
  return Box(std::move(c));
}

SyntaxFlagPtr GetNicIDWithInstanceNameFlag(const std::string& id_usage, const std::string& name_usage, bool required,
                                           const std::string& id_flag_name, const std::string& name_flag_name) {
  const std::string id_name = id_flag_name.empty() ? "id" : id_flag_name;
  const std::string name_name = name_flag_name.empty() ? "n" : name_flag_name;
  std::string id_text = id_usage, name_text = name_usage;
  if (NameFlag()) id_text += Exclusive(name_name);
  if (ConvertArgToFlag()) name_text += Exclusive(id_name);
  const bool names_shown = NameFlag();

  CompositeSyntaxFlag inner;
  // The instance name and the interface name are given together, so this inner group joins them
  // with a space and stands as one alternative to the id.
  inner.Relationship = FlagsRelationship::Together;
  inner.Hidden = !names_shown;
  inner.Flags = {
      Box(TextSyntaxFlag("instance-name", TranslateText("The name of the instance"), false, names_shown, "")),
      Box(TextSyntaxFlag(name_name, name_text, false, names_shown, name_flag_name.empty() ? "Name" : ""))};

  CompositeSyntaxFlag outer;
  // With every part shown, required set and no bracket options set, this renders as (--id ID |
  // --instance-name INSTANCE_NAME -n Name).
  outer.Flags = {Box(TextSyntaxFlag(id_name, id_text, false, ConvertArgToFlag(), "")), Box(std::move(inner))};
  outer.Relationship = FlagsRelationship::Alternatives;
  outer.Required = required;
  outer.Hidden = !ConvertArgToFlag();
  return Box(std::move(outer));
}

GenericSyntaxFlag GetCIDRFlag(const std::string& usage, bool required) {
  return TextSyntaxFlag("cidr", usage, required, ConvertArgToFlag(), "CIDR_BLOCK");
}

SyntaxFlagPtr GetSecurityGroupsFlag(const std::string& feature_flag_name) {
  // The caller's feature decides the id member's visibility, while the name member still follows
  // NAME_FLAG; the group is optional and repeatable.
  const bool shown = IsFeatureEnabled(feature_flag_name);
  return GetIDNameFlagFull(TranslateText("ID of the security group."), TranslateText("Name of the security group."),
                           false, "security-group", "security-group-name", shown, true);
}

}  // namespace qv::plugin::definitions
