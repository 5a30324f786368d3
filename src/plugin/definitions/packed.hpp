// Definition tables as the program keeps them. A family writes its tree as constexpr
// tables of CommandDef (table.hpp), which hold pointers: texts, lists, functions. Kept
// so, every pointer is one more relocation that the loader applies at every start, on
// pages that it then has to copy. Pack<kTree> is the same tree laid out at compile time
// without them: the texts as offsets into one array of characters, the lists as ranges
// of arrays, the definitions' functions (flag makers, actions, made examples and
// descriptions) in small tables of their own. Only those tables are relocated.
//
//   constinit const plugin::core::Family kVpcFamily = {"vpc", plugin::definitions::Pack<kVpcTree>};
//
// The views below read a packed tree: CommandView for a CommandDef, ArgView for an
// ArgDef, ExampleView for an ExampleDef; a FlagRef and a When come back as they were.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "plugin/definitions/table.hpp"

namespace qv::plugin::definitions {

namespace packed {

inline constexpr uint16_t kNone = 0xffff;

// A text: where it starts in the tree's characters and how long it is.
struct Str {
  uint32_t at = 0;
  uint32_t size = 0;
};
// A list: where it starts in one of the tree's arrays and how many it holds.
struct Range {
  uint16_t at = 0;
  uint16_t size = 0;
};
struct When {
  Str feature;
  bool feature_off = false;
  int8_t generation = 0;
};
struct FlagRef {
  uint16_t make = kNone;  // in the makers
  When when;
};
struct Arg {
  Str name;
  Str name_in_syntax;
  Str description;
  FlagRef flag;
  Range enums;  // in the texts
  bool is_slice = false;
  FlagRef alt_flag;
  uint16_t description_of = kNone;  // in the description makers
};
struct Example {
  Str command;
  Range purposes;  // in the texts
  When when;
};
struct Def {
  Str name;
  Str description;
  Range aliases;  // in the texts
  Category category = Category::None;
  Range args;
  Range flags;
  Range examples;
  uint16_t examples_of = kNone;  // in the example makers
  uint16_t action = kNone;       // in the actions
  Range subcommands;             // in the definitions
  When when;
  When shown;
};

using FlagMaker = SyntaxFlagPtr (*)();
using ExamplesMaker = std::vector<definitions::Example> (*)();
using DescriptionMaker = std::string (*)();

}  // namespace packed

// A packed tree: its arrays and its top-level definitions.
struct Tree {
  std::string_view chars;
  std::span<const packed::Str> texts;
  std::span<const packed::Def> defs;
  std::span<const packed::Arg> args;
  std::span<const packed::FlagRef> flags;
  std::span<const packed::Example> examples;
  std::span<const packed::FlagMaker> makers;
  std::span<const Action> actions;
  std::span<const packed::ExamplesMaker> examples_of;
  std::span<const packed::DescriptionMaker> descriptions_of;
  packed::Range top;

  std::string_view Text(packed::Str s) const { return {chars.data() + s.at, s.size}; }
  When Condition(const packed::When& w) const {
    return {.feature = Text(w.feature), .feature_off = w.feature_off, .generation = w.generation};
  }
  FlagRef Flag(const packed::FlagRef& f) const {
    return FlagRef(f.make == packed::kNone ? nullptr : makers[f.make], Condition(f.when));
  }
};

// The items of a range of one of a tree's arrays, each read through `Reader::At`.
template <class Reader>
class Items {
 public:
  using value_type = decltype(Reader::At(std::declval<const Tree&>(), size_t{}));

  class iterator {
   public:
    // Read many times over, as a forward iterator is; each item is a view made anew.
    using iterator_category = std::forward_iterator_tag;
    using value_type = Items::value_type;
    using difference_type = std::ptrdiff_t;
    using reference = value_type;
    using pointer = void;
    iterator() = default;
    iterator(const Tree* tree, size_t at) : tree_(tree), at_(at) {}
    value_type operator*() const { return Reader::At(*tree_, at_); }
    iterator& operator++() {
      ++at_;
      return *this;
    }
    iterator operator++(int) {
      iterator was = *this;
      ++at_;
      return was;
    }
    bool operator==(const iterator& other) const { return at_ == other.at_; }

   private:
    const Tree* tree_ = nullptr;
    size_t at_ = 0;
  };

  Items() = default;
  Items(const Tree* tree, packed::Range range) : tree_(tree), range_(range) {}
  iterator begin() const { return {tree_, range_.at}; }
  iterator end() const { return {tree_, size_t{range_.at} + range_.size}; }
  size_t size() const { return range_.size; }
  bool empty() const { return range_.size == 0; }
  value_type operator[](size_t i) const { return Reader::At(*tree_, range_.at + i); }
  // The `n` items from the `i`th on.
  Items Sub(size_t i, size_t n) const {
    return {tree_, {static_cast<uint16_t>(range_.at + i), static_cast<uint16_t>(n)}};
  }

 private:
  const Tree* tree_ = nullptr;
  packed::Range range_;
};

struct TextReader {
  static std::string_view At(const Tree& t, size_t i) { return t.Text(t.texts[i]); }
};
struct FlagReader {
  static FlagRef At(const Tree& t, size_t i) { return t.Flag(t.flags[i]); }
};
template <class View>
struct ViewReader {
  static View At(const Tree& t, size_t i) { return View(&t, i); }
};

using TextItems = Items<TextReader>;
using FlagItems = Items<FlagReader>;

// An ArgDef of a packed tree.
class ArgView {
 public:
  ArgView(const Tree* tree, size_t at) : tree_(tree), arg_(&tree->args[at]) {}
  std::string_view name() const { return tree_->Text(arg_->name); }
  std::string_view name_in_syntax() const { return tree_->Text(arg_->name_in_syntax); }
  std::string_view description() const { return tree_->Text(arg_->description); }
  FlagRef flag() const { return tree_->Flag(arg_->flag); }
  TextItems enums() const { return {tree_, arg_->enums}; }
  bool is_slice() const { return arg_->is_slice; }
  FlagRef alt_flag() const { return tree_->Flag(arg_->alt_flag); }
  packed::DescriptionMaker description_of() const {
    return arg_->description_of == packed::kNone ? nullptr : tree_->descriptions_of[arg_->description_of];
  }

 private:
  const Tree* tree_;
  const packed::Arg* arg_;
};

// An ExampleDef of a packed tree.
class ExampleView {
 public:
  ExampleView(const Tree* tree, size_t at) : tree_(tree), example_(&tree->examples[at]) {}
  std::string_view command() const { return tree_->Text(example_->command); }
  TextItems purposes() const { return {tree_, example_->purposes}; }
  When when() const { return tree_->Condition(example_->when); }

 private:
  const Tree* tree_;
  const packed::Example* example_;
};

// A CommandDef of a packed tree, or none (a default-made view).
class CommandView {
 public:
  CommandView() = default;
  CommandView(const Tree* tree, size_t at) : tree_(tree), def_(&tree->defs[at]) {}

  explicit operator bool() const { return def_ != nullptr; }
  bool operator==(const CommandView& other) const { return def_ == other.def_; }

  std::string_view name() const { return tree_->Text(def_->name); }
  std::string_view description() const { return tree_->Text(def_->description); }
  TextItems aliases() const { return {tree_, def_->aliases}; }
  Category category() const { return def_->category; }
  Items<ViewReader<ArgView>> args() const { return {tree_, def_->args}; }
  FlagItems flags() const { return {tree_, def_->flags}; }
  Items<ViewReader<ExampleView>> examples() const { return {tree_, def_->examples}; }
  packed::ExamplesMaker examples_of() const {
    return def_->examples_of == packed::kNone ? nullptr : tree_->examples_of[def_->examples_of];
  }
  Action action() const { return def_->action == packed::kNone ? Action{} : tree_->actions[def_->action]; }
  Items<ViewReader<CommandView>> subcommands() const { return {tree_, def_->subcommands}; }
  When when() const { return tree_->Condition(def_->when); }
  When shown() const { return tree_->Condition(def_->shown); }
  bool IsGroup() const { return def_->subcommands.size != 0; }

 private:
  const Tree* tree_ = nullptr;
  const packed::Def* def_ = nullptr;
};

using CommandItems = Items<ViewReader<CommandView>>;

// The top-level definitions of a packed tree.
inline CommandItems TopLevel(const Tree& tree) { return {&tree, tree.top}; }

// ---- packing, at compile time ----

namespace packing {

// How much a tree takes of each array; the function tables are sized for one function
// a use, and hold each function once.
struct Sizes {
  size_t chars = 0;
  size_t texts = 0;
  size_t defs = 0;
  size_t args = 0;
  size_t flags = 0;
  size_t examples = 0;
  size_t makers = 0;
  size_t actions = 0;
  size_t examples_of = 0;
  size_t descriptions_of = 0;
};

constexpr void CountWhen(Sizes& s, const When& w) { s.chars += w.feature.size(); }

template <class List>
constexpr void CountTexts(Sizes& s, const List& texts) {
  for (std::string_view t : texts) {
    s.chars += t.size();
    ++s.texts;
  }
}

constexpr void CountFlag(Sizes& s, const FlagRef& f) {
  CountWhen(s, f.when);
  if (f.make != nullptr) ++s.makers;
}

constexpr void Count(Sizes& s, std::span<const CommandDef> defs) {
  s.defs += defs.size();
  for (const CommandDef& d : defs) {
    s.chars += d.name.size() + d.description.size();
    CountTexts(s, d.aliases);
    CountWhen(s, d.when);
    CountWhen(s, d.shown);
    s.args += d.args.size();
    for (const ArgDef& a : d.args) {
      s.chars += a.name.size() + a.name_in_syntax.size() + a.description.size();
      CountFlag(s, a.flag);
      CountFlag(s, a.alt_flag);
      CountTexts(s, a.enums);
      if (a.description_of != nullptr) ++s.descriptions_of;
    }
    s.flags += d.flags.size();
    for (const FlagRef& f : d.flags) CountFlag(s, f);
    s.examples += d.examples.size();
    for (const ExampleDef& e : d.examples) {
      s.chars += e.command.size();
      CountTexts(s, e.purposes);
      CountWhen(s, e.when);
    }
    if (d.examples_of != nullptr) ++s.examples_of;
    if (d.action.run != nullptr || d.action.prepare != nullptr) ++s.actions;
    Count(s, d.subcommands);
  }
}

constexpr Sizes SizesOf(std::span<const CommandDef> top) {
  Sizes s;
  Count(s, top);
  return s;
}

// The arrays of a packed tree, which hold no address.
template <Sizes S>
struct Arrays {
  std::array<char, S.chars> chars{};
  std::array<packed::Str, S.texts> texts{};
  std::array<packed::Def, S.defs> defs{};
  std::array<packed::Arg, S.args> args{};
  std::array<packed::FlagRef, S.flags> flags{};
  std::array<packed::Example, S.examples> examples{};
};

// Its function tables, apart: the only addresses the loader relocates, on as few pages
// as they fill.
template <Sizes S>
struct Functions {
  std::array<packed::FlagMaker, S.makers> makers{};
  std::array<Action, S.actions> actions{};
  std::array<packed::ExamplesMaker, S.examples_of> examples_of{};
  std::array<packed::DescriptionMaker, S.descriptions_of> descriptions_of{};
  // How many of each hold a function.
  size_t makers_used = 0;
  size_t actions_used = 0;
  size_t examples_of_used = 0;
  size_t descriptions_of_used = 0;
};

template <Sizes S>
struct Packed {
  Arrays<S> arrays;
  Functions<S> functions;
};

template <Sizes S>
class Packer {
 public:
  constexpr Packed<S> Pack(std::span<const CommandDef> top) {
    used_.defs = top.size();
    Defs(0, top);
    return {out_, fns_};
  }

 private:
  constexpr packed::Str Text(std::string_view t) {
    packed::Str s{static_cast<uint32_t>(used_.chars), static_cast<uint32_t>(t.size())};
    for (char c : t) out_.chars[used_.chars++] = c;
    return s;
  }

  template <class List>
  constexpr packed::Range Texts(const List& texts) {
    const size_t at = used_.texts;
    for (std::string_view t : texts) out_.texts[used_.texts++] = Text(t);
    return Range(at, used_.texts);
  }

  static constexpr packed::Range Range(size_t at, size_t end) {
    return {static_cast<uint16_t>(at), static_cast<uint16_t>(end - at)};
  }

  constexpr packed::When Condition(const When& w) {
    return {Text(w.feature), w.feature_off, static_cast<int8_t>(w.generation)};
  }

  // The place of a function in its table, which takes it at its first use.
  template <class F, size_t N>
  static constexpr uint16_t Place(std::array<F, N>& table, size_t& used, F f) {
    if (f == nullptr) return packed::kNone;
    for (size_t i = 0; i < used; ++i)
      if (table[i] == f) return static_cast<uint16_t>(i);
    table[used] = f;
    return static_cast<uint16_t>(used++);
  }

  constexpr packed::FlagRef Flag(const FlagRef& f) {
    return {Place(fns_.makers, fns_.makers_used, f.make), Condition(f.when)};
  }

  // The definitions `defs` at `at` of the definitions; their lists follow.
  constexpr void Defs(size_t at, std::span<const CommandDef> defs) {
    for (const CommandDef& d : defs) {
      packed::Def& p = out_.defs[at++];
      p.name = Text(d.name);
      p.description = Text(d.description);
      p.aliases = Texts(d.aliases);
      p.category = d.category;
      const size_t args = used_.args;
      used_.args += d.args.size();
      for (size_t i = 0; i < d.args.size(); ++i) {
        const ArgDef& a = d.args[i];
        packed::Arg& q = out_.args[args + i];
        q.name = Text(a.name);
        q.name_in_syntax = Text(a.name_in_syntax);
        q.description = Text(a.description);
        q.flag = Flag(a.flag);
        q.enums = Texts(a.enums);
        q.is_slice = a.is_slice;
        q.alt_flag = Flag(a.alt_flag);
        q.description_of = Place(fns_.descriptions_of, fns_.descriptions_of_used, a.description_of);
      }
      p.args = Range(args, used_.args);
      const size_t flags = used_.flags;
      for (const FlagRef& f : d.flags) out_.flags[used_.flags++] = Flag(f);
      p.flags = Range(flags, used_.flags);
      const size_t examples = used_.examples;
      for (const ExampleDef& e : d.examples) {
        packed::Example& q = out_.examples[used_.examples++];
        q.command = Text(e.command);
        q.purposes = Texts(e.purposes);
        q.when = Condition(e.when);
      }
      p.examples = Range(examples, used_.examples);
      p.examples_of = Place(fns_.examples_of, fns_.examples_of_used, d.examples_of);
      if (d.action.run != nullptr || d.action.prepare != nullptr) {
        p.action = static_cast<uint16_t>(fns_.actions_used);
        fns_.actions[fns_.actions_used++] = d.action;
      }
      p.when = Condition(d.when);
      p.shown = Condition(d.shown);
      // The subcommands take the next block of definitions.
      const size_t subs = used_.defs;
      used_.defs += d.subcommands.size();
      p.subcommands = Range(subs, used_.defs);
      Defs(subs, d.subcommands);
    }
  }

  Arrays<S> out_{};
  Functions<S> fns_{};
  Sizes used_;  // of the arrays, so far (the function tables count their own)
};

template <const auto& Top>
struct Packing {
  static constexpr Sizes kSizes = SizesOf(std::span<const CommandDef>(Top));
  static_assert(kSizes.defs < packed::kNone && kSizes.texts < packed::kNone && kSizes.args < packed::kNone &&
                    kSizes.flags < packed::kNone && kSizes.examples < packed::kNone,
                "a tree too large for its ranges");
  // Made once, and kept in two parts: only the parts are in the program.
  static constexpr Packed<kSizes> kPacked = Packer<kSizes>().Pack(std::span<const CommandDef>(Top));
  static constexpr Arrays<kSizes> kArrays = kPacked.arrays;
  static constexpr Functions<kSizes> kFunctions = kPacked.functions;
  static constexpr Tree kTree = {
      .chars = std::string_view(kArrays.chars.data(), kArrays.chars.size()),
      .texts = kArrays.texts,
      .defs = kArrays.defs,
      .args = kArrays.args,
      .flags = kArrays.flags,
      .examples = kArrays.examples,
      .makers = std::span<const packed::FlagMaker>(kFunctions.makers.data(), kFunctions.makers_used),
      .actions = std::span<const Action>(kFunctions.actions.data(), kFunctions.actions_used),
      .examples_of =
          std::span<const packed::ExamplesMaker>(kFunctions.examples_of.data(), kFunctions.examples_of_used),
      .descriptions_of = std::span<const packed::DescriptionMaker>(kFunctions.descriptions_of.data(),
                                                                   kFunctions.descriptions_of_used),
      .top = {0, static_cast<uint16_t>(std::size(Top))},
  };
};

}  // namespace packing

// The packed form of a constexpr array of top-level definitions.
template <const auto& Top>
inline constexpr const Tree& Pack = packing::Packing<Top>::kTree;

}  // namespace qv::plugin::definitions
