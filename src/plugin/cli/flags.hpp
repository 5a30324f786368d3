// Flags of the command-line framework. A flag is declared by one name text that
// holds its long and short names ("force, f"); every kind knows its help line and
// how it is registered on the flag set a command parses its words with.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "support/error.hpp"

namespace qv::plugin::cli {

class FlagSet;

// One flag of a command. Definitions are immutable once built and shared by handle.
class FlagDefinition {
 public:
  virtual ~FlagDefinition() = default;
  // The declared name, long and short names separated by commas ("force, f").
  virtual const std::string& GetName() const = 0;
  // The help line ("--name value\tusage").
  virtual std::string String() const = 0;
  // Registers the flag on a flag set.
  virtual void Apply(FlagSet& set) const = 0;
  // Left out of the option list of the help screen.
  virtual bool HiddenInHelp() const = 0;
  // False for a switch, true for a flag that takes a value.
  virtual bool TakesValue() const = 0;
  // True for a flag that also knows how a command's syntax line shows it (the plug-in's
  // syntax flags, which derive from this class alone).
  virtual bool IsSyntaxFlag() const { return false; }
};
using FlagPtr = std::shared_ptr<const FlagDefinition>;

// The value behind a generic flag: it parses a word itself.
class GenericValue {
 public:
  virtual ~GenericValue() = default;
  virtual Result<void> Set(std::string_view word) = 0;
  virtual std::string String() const = 0;
};

// The fields every kind of the framework has; the help line comes from FlagStringer().
struct NamedFlag : FlagDefinition {
  std::string Name, Usage, EnvVar;
  bool Hidden = false;

  const std::string& GetName() const override { return Name; }
  std::string String() const override;
  bool HiddenInHelp() const override { return Hidden; }
  bool TakesValue() const override { return true; }
};

struct BoolFlagDefinition : NamedFlag {
  bool* Destination = nullptr;
  void Apply(FlagSet& set) const override;
  bool TakesValue() const override { return false; }
};

struct StringFlagDefinition : NamedFlag {
  std::string Value;  // the default
  std::string* Destination = nullptr;
  void Apply(FlagSet& set) const override;
};

// A text flag that may be given several times; every occurrence adds a value.
struct StringSliceFlagDefinition : NamedFlag {
  std::vector<std::string> Value;  // the defaults, replaced by the first given value
  void Apply(FlagSet& set) const override;
};

// A decimal (or 0x, 0o, 0b prefixed) integer of 64 bits.
struct IntFlagDefinition : NamedFlag {
  int64_t Value = 0;
  int64_t* Destination = nullptr;
  void Apply(FlagSet& set) const override;
};

// The same as IntFlagDefinition under the name the 64-bit definitions use.
struct Int64FlagDefinition : IntFlagDefinition {};

struct IntSliceFlagDefinition : NamedFlag {
  std::vector<int64_t> Value;
  void Apply(FlagSet& set) const override;
};

// A flag whose words are parsed by its GenericValue (which holds the result).
struct GenericFlagDefinition : NamedFlag {
  std::shared_ptr<GenericValue> Value;
  void Apply(FlagSet& set) const override;
};

template <class F>
FlagPtr MakeFlag(F f) {
  return std::make_shared<const F>(std::move(f));
}

// The names of a declared name, trimmed, in declared order ("force, f" -> force, f).
std::vector<std::string> FlagNames(std::string_view declared);

// "-" before a one-letter name, "--" before a longer one, each followed by a blank
// and the placeholder when there is one, in declared order, joined by ", ".
std::string PrefixedNames(std::string_view declared, std::string_view placeholder);
// The first back-quoted word of a usage text as placeholder, and the usage with
// those back-quotes removed; no placeholder when there is no such pair.
std::pair<std::string, std::string> UnquoteUsage(std::string_view usage);
// Appends " [%A%, %B%]" for the environment variables "A,B"; unchanged when none.
std::string WithEnvHint(std::string_view env, std::string line);

// Turns a flag into its help line; the application may replace it (to translate
// the "default:" remark, for one). The default writes the names with their
// dashes, the value placeholder, a tab, the usage and any default value.
using FlagStringerFunc = std::function<std::string(const FlagDefinition&)>;
const FlagStringerFunc& FlagStringer();
void SetFlagStringer(FlagStringerFunc f);
std::string DefaultFlagStringer(const FlagDefinition& f);

// A parse failure of a command line: an option the command does not define, a
// missing or bad value. The framework prints it with the command's help and
// returns it from Run; the caller decides the exit status.
class FlagParseError : public ErrorBase {
 public:
  explicit FlagParseError(std::string text) : text_(std::move(text)) {}
  std::string Message() const override { return text_; }

 private:
  std::string text_;
};

// The flags one command accepts and, after Parse, what the words set.
class FlagSet {
 public:
  enum class Kind { Bool, String, StringSlice, Int, IntSlice, Generic };
  using Value = std::variant<bool, std::string, std::vector<std::string>, int64_t, std::vector<int64_t>>;

  struct Entry {
    std::vector<std::string> names;
    Kind kind = Kind::Bool;
    Value value;
    std::string env_var;
    std::shared_ptr<GenericValue> generic;
    void* destination = nullptr;
    bool set = false;  // given on the command line or by its environment variable
  };

  // Registers a flag; a name taken by an earlier flag is a programming error (FatalError).
  void Add(Entry entry);

  // Parses the words. interspersed: options may stand between and after the
  // positional words (a command); else the first positional word ends the options
  // (an application or group). "--" always ends them.
  Result<void> Parse(std::span<const std::string> words, bool interspersed);

  const Entry* Find(std::string_view name) const;
  const std::vector<std::string>& Args() const { return args_; }

 private:
  Result<void> SetWord(Entry& e, std::string_view shown, std::string_view word);
  std::vector<Entry> entries_;
  std::vector<std::string> args_;
};

}  // namespace qv::plugin::cli
