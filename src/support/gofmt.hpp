// A Go-style formatter for the system's quoted formats ("%s", "%d", "%v", "%q", "%T",
// with flags, width and precision such as "%-10s", "%05d", "%.2f", "%x").
// Only literal formats from the code are passed as `format`: data never is.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace qv {

// One argument: nil, bool, signed or unsigned integer, float, or text, with the
// Go type name that %T prints ("string", "int", "int64", "bool", "float64", "<nil>").
class FmtArg {
 public:
  FmtArg() : v_(std::monostate{}), type_("<nil>") {}
  FmtArg(std::nullptr_t) : FmtArg() {}
  FmtArg(bool b) : v_(b), type_("bool") {}
  FmtArg(int i) : v_(static_cast<int64_t>(i)), type_("int") {}
  FmtArg(long i) : v_(static_cast<int64_t>(i)), type_("int64") {}
  FmtArg(long long i) : v_(static_cast<int64_t>(i)), type_("int64") {}
  FmtArg(unsigned u) : v_(static_cast<uint64_t>(u)), type_("uint") {}
  FmtArg(unsigned long u) : v_(static_cast<uint64_t>(u)), type_("uint64") {}
  FmtArg(unsigned long long u) : v_(static_cast<uint64_t>(u)), type_("uint64") {}
  FmtArg(double d) : v_(d), type_("float64") {}
  FmtArg(const char* s) : v_(std::string(s ? s : "")), type_("string") {}
  FmtArg(std::string s) : v_(std::move(s)), type_("string") {}
  FmtArg(std::string_view s) : v_(std::string(s)), type_("string") {}

  // The same value with another type name for %T (e.g. "*errors.errorString").
  FmtArg Typed(std::string type_name) const {
    FmtArg a = *this;
    a.type_ = std::move(type_name);
    return a;
  }

  using Holder = std::variant<std::monostate, bool, int64_t, uint64_t, double, std::string>;
  const Holder& value() const { return v_; }
  const std::string& type_name() const { return type_; }

 private:
  Holder v_;
  std::string type_;
};

// Formats as Go's fmt.Sprintf does: a verb that does not fit its argument gives
// "%!d(string=x)", a missing argument "%!d(MISSING)", extra ones "%!(EXTRA string=x)".
std::string Sprintf(std::string_view format, std::initializer_list<FmtArg> args = {});

// The same with a list of arguments built at run time (e.g. by a template's printf).
std::string SprintfList(std::string_view format, std::span<const FmtArg> args);

// Go's %q of a text: double-quoted with Go escapes (\n, \t, \", \\, \u00XX, \x..).
std::string GoQuote(std::string_view s);

}  // namespace qv
