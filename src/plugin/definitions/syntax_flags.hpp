// Syntax flags: framework flags that also know how they are written in a command's
// syntax line (required or optional, hidden, value placeholder, fixed values, and
// groups of flags shown as one element), the integer flag wrapper, the makers of
// the common ID and name flags, and the output-format and exclusive-flag checks.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plugin/cli/cli.hpp"
#include "support/error.hpp"

namespace qv::sdk::terminal {
class UI;
}

namespace qv::plugin::definitions {

using cli::FlagPtr;

// A value worked out on first use and not copied with its owner: a flag is shared only
// once it is made, and a copy of one is made to be changed.
template <class T>
struct Memo {
  mutable std::optional<T> value;
  Memo() = default;
  Memo(const Memo&) {}
  Memo& operator=(const Memo&) { return *this; }
};

class SyntaxFlag : public cli::FlagDefinition {
 public:
  virtual std::string GetSyntax() const = 0;
  virtual std::string GetValueTemplate() const = 0;
  // Left out of syntax lines.
  virtual bool IsHidden() const = 0;
  virtual bool IsRequired() const = 0;
  // The framework flags that stand for this one on a command (`self` is this flag).
  virtual void AddFrameworkFlags(const FlagPtr& self, std::vector<FlagPtr>& out) const;

  // GetSyntax of the flag as it is shared, worked out once.
  const std::string& Syntax() const;
  bool IsSyntaxFlag() const final { return true; }
  // The flag as a syntax flag; null for another kind of framework flag.
  static const SyntaxFlag* Of(const cli::FlagDefinition& f) {
    return f.IsSyntaxFlag() ? static_cast<const SyntaxFlag*>(&f) : nullptr;
  }

 private:
  Memo<std::string> syntax_;
};
using SyntaxFlagPtr = std::shared_ptr<const SyntaxFlag>;

// A syntax flag of any kind as the shared pointer that command definitions hold.
template <class F>
SyntaxFlagPtr Box(F f) {
  return std::make_shared<const F>(std::move(f));
}

// The parts with `sep` between them.
std::string Join(const std::vector<std::string>& parts, std::string_view sep);

// The shared part of the kinds that wrap one framework flag.
struct WrappingSyntaxFlag : SyntaxFlag {
  FlagPtr Flag;
  bool Hidden = false;
  bool Required = false;

  const std::string& GetName() const override { return Flag->GetName(); }
  std::string String() const override { return Flag->String(); }
  void Apply(cli::FlagSet& set) const override { Flag->Apply(set); }
  bool HiddenInHelp() const override { return Flag->HiddenInHelp(); }
  bool TakesValue() const override { return Flag->TakesValue(); }
  bool IsHidden() const override { return Hidden; }
  bool IsRequired() const override { return Required; }
  void AddFrameworkFlags(const FlagPtr&, std::vector<FlagPtr>& out) const override { out.push_back(Flag); }
};

// A flag with one value: "--name VALUE".
struct GenericSyntaxFlag : WrappingSyntaxFlag {
  std::string ValueTemplate;  // empty: derived from the name (vpc-id gives VPC_ID)
  bool ForceOptionalBracket = false;

  std::string GetSyntax() const override;
  std::string GetValueTemplate() const override { return ValueTemplate; }
};

// A flag that may be given several times: "(--subnet SUBNET1 --subnet SUBNET2 ...)".
struct SliceSyntaxFlag : WrappingSyntaxFlag {
  std::string ValueTemplate;
  bool EnclosingBracket = false;
  bool NoEnclosing = false;

  std::string GetSyntax() const override;
  std::string GetValueTemplate() const override { return ""; }
};

// A flag whose value is one of a fixed list: "--direction inbound | outbound".
struct EnumSyntaxFlag : WrappingSyntaxFlag {
  std::vector<std::string> Enums;
  bool HideEnumsInUsage = false;  // do not append the values to the registered usage
  bool ForceOptionalBracket = false;

  std::string GetSyntax() const override;
  std::string GetValueTemplate() const override;
  // Its flag, with "One of: ..." appended to a text or integer flag's usage.
  void AddFrameworkFlags(const FlagPtr& self, std::vector<FlagPtr>& out) const override;

 private:
  Memo<FlagPtr> registered_;
};

// A switch: "-f, --force".
struct BoolSyntaxFlag : SyntaxFlag {
  cli::BoolFlagDefinition BoolFlag;  // its Hidden mark hides it from the option list
  bool Hidden = false;               // hides it from syntax lines
  bool Required = false;

  const std::string& GetName() const override { return BoolFlag.GetName(); }
  std::string String() const override { return BoolFlag.String(); }
  void Apply(cli::FlagSet& set) const override { BoolFlag.Apply(set); }
  bool HiddenInHelp() const override { return BoolFlag.Hidden; }
  bool TakesValue() const override { return false; }
  std::string GetSyntax() const override;
  std::string GetValueTemplate() const override { return ""; }
  bool IsHidden() const override { return Hidden; }
  bool IsRequired() const override { return Required; }
};

enum class FlagsRelationship { Alternatives = 0, Together = 1 };

// Several syntax flags shown as one element. Never registered itself: the command
// builder registers its members.
struct CompositeSyntaxFlag : SyntaxFlag {
  cli::GenericFlagDefinition GenericFlag;  // left empty by the makers
  std::vector<SyntaxFlagPtr> Flags;
  FlagsRelationship Relationship = FlagsRelationship::Alternatives;
  bool Hidden = false;
  bool Required = false;
  std::string ValueTemplate;  // when set, the whole syntax of the element
  bool EnclosingParenthesis = false;
  bool EnclosingBracket = false;

  const std::string& GetName() const override { return GenericFlag.GetName(); }
  std::string String() const override { return GenericFlag.String(); }
  void Apply(cli::FlagSet&) const override {}
  bool HiddenInHelp() const override { return GenericFlag.Hidden; }
  bool TakesValue() const override { return true; }
  std::string GetSyntax() const override;
  std::string GetValueTemplate() const override { return ValueTemplate; }
  bool IsHidden() const override { return Hidden; }
  bool IsRequired() const override { return Required; }
  // Its members' flags; the composite itself is never registered.
  void AddFrameworkFlags(const FlagPtr& self, std::vector<FlagPtr>& out) const override;
};

// An integer flag whose help line never shows a default value.
struct Int64Flag : cli::Int64FlagDefinition {
  std::string String() const override;
};

// The help line of an Int64Flag: names with placeholder ("value" unless the usage
// back-quotes one), a tab, the usage, and the environment hint.
std::string FlagStringer(std::string_view name, std::string_view usage, std::string_view env_var);

// Whether the CONVERT_ARG_TO_FLAG feature is on: inputs may come as ID flags.
bool ConvertArgToFlag();

// "One of: a, b." (translated) for the values a and b.
std::string EnumerationText(const std::vector<std::string>& values);

// "-q, --quiet" for "q, quiet"; "--output" for "output"; "-n" for "n".
std::string GetFlagNameSyntax(const SyntaxFlag& flag);
// The flag part of a syntax line: visible flags, required ones first, optional ones in brackets.
// Every flag must be a SyntaxFlag (anything else is a programming error: FatalError).
std::string GetFlagsSyntax(const std::vector<FlagPtr>& flags);
void AppendFlagsSyntax(std::string& out, const std::vector<FlagPtr>& flags);

// The output format asked for: "JSON" for --json or --output json (any letter case),
// "" for neither; usage errors for both or for another --output value.
Result<std::string> CheckOutputFormat(const cli::InvocationContext& ctx, sdk::terminal::UI& ui);
Result<std::string> CheckOutputFormat(const cli::InvocationContext& ctx);

// A usage error when two or more of the named flags were given (named in list order).
Result<void> ValidateExclusiveFlags(const cli::InvocationContext& ctx, const std::vector<std::string>& names);
Result<void> ValidateAllExclusiveFlags(const cli::InvocationContext& ctx,
                                       const std::vector<std::vector<std::string>>& lists);

// Makers of the common ID and name flags; "shown only with CONVERT_ARG_TO_FLAG"
// (or NAME_FLAG) means hidden in syntax lines and in the option list otherwise.
SyntaxFlagPtr GetNewNameFlag(const std::string& usage, bool required);
SyntaxFlagPtr GetNameOnlyFlag(const std::string& usage, bool required);
SyntaxFlagPtr GetIDOnlyFlag(const std::string& usage, bool required, const std::string& flag_name = "");
SyntaxFlagPtr GetIDsOnlyFlag(const std::string& usage, bool required, const std::string& flag_name = "");
SyntaxFlagPtr GetIDNameFlag(const std::string& id_usage, const std::string& name_usage, bool required,
                            const std::string& id_flag_name = "", const std::string& name_flag_name = "");
SyntaxFlagPtr GetIDNamesFlag(const std::string& id_usage, const std::string& name_usage, bool required,
                             const std::string& id_flag_name = "", const std::string& name_flag_name = "");
SyntaxFlagPtr GetIDNameFlagFull(const std::string& id_usage, const std::string& name_usage, bool required,
                                const std::string& id_flag_name, const std::string& name_flag_name, bool shown,
                                bool repeatable);
SyntaxFlagPtr GetNicIDWithInstanceNameFlag(const std::string& id_usage, const std::string& name_usage, bool required,
                                           const std::string& id_flag_name = "",
                                           const std::string& name_flag_name = "");
// A text flag with its syntax; hidden in syntax lines and the option list when not shown.
GenericSyntaxFlag TextSyntaxFlag(std::string name, std::string usage, bool required, bool shown,
                                 std::string value_template);

GenericSyntaxFlag GetCIDRFlag(const std::string& usage, bool required);
SyntaxFlagPtr GetSecurityGroupsFlag(const std::string& feature_flag_name);

}  // namespace qv::plugin::definitions
