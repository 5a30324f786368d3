// Command definitions as constant data. A family writes its command tree once, as
// constexpr tables of CommandDef (src/commands/<family>/definitions.cpp), and registers
// it packed at compile time (Pack<kTree>, packed.hpp); the registry walks it for the
// metadata, the help screens and the legacy names, and a run makes the framework's
// record (usage, flags, action) of the one command it dispatches.
//
// Texts: `description` and `purposes` hold translation ids (the English text), translated
// when they are shown; scripts/collect_translation_ids.py finds them by those member
// names. Example command lines and names are shown as they are.
//
//   constexpr FlagRef kGetFlags[] = {OutputFormatFlags};
//   constexpr ArgDef kRegionName[] = {{.name = "REGION_NAME", .description = "Name of the region"}};
//   constexpr CommandDef kRegionLeaves[] = {
//       {.name = "get", .description = "View details of a region", .args = kRegionName,
//        .flags = kGetFlags, .action = Call<&Regions::Get>},
//   };
//   constexpr CommandDef kRegion[] = {{.name = "region", .category = Category::Geography,
//                                      .subcommands = kRegionLeaves}};
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "support/error.hpp"

namespace qv::sdk::terminal {
class UI;
}
namespace qv::sdk::context {
class PluginContext;
}
namespace qv::plugin::cli {
class InvocationContext;
}

namespace qv::plugin::definitions {

class SyntaxFlag;
using SyntaxFlagPtr = std::shared_ptr<const SyntaxFlag>;
struct Example;

// A condition on the run: a feature flag on (or off) and a generation; an empty
// condition always holds.
struct When {
  std::string_view feature = {};
  bool feature_off = false;  // the feature must be off instead
  int generation = 0;        // 0: any generation

  // Reads the feature flags and the current generation as they stand now.
  bool Holds() const;
};
constexpr When IfFeature(std::string_view name) { return {.feature = name}; }
constexpr When UnlessFeature(std::string_view name) { return {.feature = name, .feature_off = true}; }
constexpr When InGeneration(int generation) { return {.generation = generation}; }

// A few texts held in place (aliases, the explaining lines of an example).
template <size_t N>
struct Texts {
  std::array<std::string_view, N> items = {};
  size_t count = 0;

  constexpr Texts() = default;
  constexpr Texts(std::initializer_list<std::string_view> texts) {
    if (texts.size() > N) throw std::length_error("more texts than the definition holds");
    for (std::string_view t : texts) items[count++] = t;
  }
  constexpr const std::string_view* begin() const { return items.data(); }
  constexpr const std::string_view* end() const { return items.data() + count; }
  constexpr bool empty() const { return count == 0; }
};

// A syntax flag of a definition: the function that gives it (built once, on first use,
// with the feature flags and translations of that moment) and when the command has it.
// A maker may give no flag, which then counts as absent.
struct FlagRef {
  SyntaxFlagPtr (*make)() = nullptr;
  When when = {};

  constexpr FlagRef() = default;
  constexpr FlagRef(SyntaxFlagPtr (*maker)(), When condition = {}) : make(maker), when(condition) {}
};

// One positional argument. `flag` gives the same value as an option (the only form
// when CONVERT_ARG_TO_FLAG is on); `alt_flag` is offered beside it in the syntax line.
struct ArgDef {
  std::string_view name = {};            // REGION_NAME
  std::string_view name_in_syntax = {};  // shown in the syntax line instead of name
  std::string_view description = {};     // translation id; may be empty
  FlagRef flag = {};
  std::span<const std::string_view> enums = {};
  bool is_slice = false;
  FlagRef alt_flag = {};
  std::string (*description_of)() = nullptr;  // the description made at run time, instead of `description`
};

struct ExampleDef {
  std::string_view command = {};  // single quotes around JSON and other quoted values
  Texts<4> purposes = {};         // translation ids
  When when = {};
};

// The category a top-level group is listed under in the help screen.
enum class Category : uint8_t { None, Network, Storage, Compute, Geography };

// What a leaf runs: `prepare` makes the family's command object (before the wrapper's
// checks, as a run did when it made every object up front), `run` calls its method.
struct Action {
  void (*prepare)() = nullptr;
  Result<void> (*run)(cli::InvocationContext&) = nullptr;
};

// A command of the tree: a group when it has subcommands, else a leaf.
//
// A group's description is the group-description table's entry of its name unless it
// gives one; its category is the translated title. A leaf's category is the plain name
// ("Geography"), as the region and zone commands have always given it.
struct CommandDef {
  std::string_view name = {};
  std::string_view description = {};  // translation id
  Texts<3> aliases = {};
  Category category = Category::None;
  std::span<const ArgDef> args = {};
  std::span<const FlagRef> flags = {};
  std::span<const ExampleDef> examples = {};
  std::vector<Example> (*examples_of)() = nullptr;  // examples made at run time, after `examples`
  Action action = {};
  std::span<const CommandDef> subcommands = {};
  When when = {};   // the command exists only when this holds
  When shown = {};  // the command is hidden unless this holds

  bool IsGroup() const { return !subcommands.empty(); }
};

// ---- actions on the family's command object ----

// The process-wide command object of a family, made on first use with the run's UI and
// plug-in context (published before any command runs); it lives until the process ends.
sdk::terminal::UI& RunUI();
sdk::context::PluginContext& RunContext();

template <class T>
T& CommandObject() {
  static T* const object = new T(RunUI(), RunContext());
  return *object;
}

template <class>
struct MethodOf;
template <class C>
struct MethodOf<Result<void> (C::*)(cli::InvocationContext&)> {
  using Class = C;
};

// The action that runs `Method` of its family's command object: Call<&Regions::List>.
template <auto Method>
inline constexpr Action Call = {
    [] { (void)CommandObject<typename MethodOf<decltype(Method)>::Class>(); },
    [](cli::InvocationContext& ctx) {
      return (CommandObject<typename MethodOf<decltype(Method)>::Class>().*Method)(ctx);
    },
};

}  // namespace qv::plugin::definitions
