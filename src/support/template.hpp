// A small text-template engine with the semantics of Go's text/template that the
// help screens and translated messages use: {{.Field}}, {{.}}, {{$}}, {{$var := ...}},
// pipelines with functions ({{join .Names ", "}}, {{.X | f}}), {{if}}/{{else if}}/{{else}},
// {{range}} (with {{else}}), {{with}}, {{end}}, comments {{/* */}}, whitespace trimming
// {{- and -}}, and the built-ins len, gt, lt, eq, ne, ge, le, not, and, or, print, printf.
// The data is JSON: objects are looked up by key, and a missing key prints "<no value>".
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "support/error.hpp"

namespace qv::tmpl {

using Data = nlohmann::json;
using Func = std::function<Result<Data>(std::span<const Data> args)>;
using FuncMap = std::map<std::string, Func, std::less<>>;

class Template {
 public:
  // Parses `text`; `funcs` are the functions beyond the built-ins.
  static Result<Template> Parse(std::string_view name, std::string_view text, FuncMap funcs = {});

  // Executes with `data` as "." and "$".
  Result<std::string> Execute(const Data& data) const;

  const std::string& name() const;

  struct Impl;

 private:
  std::shared_ptr<const Impl> impl_;
};

// Prints a value as Go's text/template does: texts as they are, numbers in Go's %v
// form, booleans as true/false, null as "<no value>", arrays as "[a b]",
// objects as "map[k:v]" -- except an object holding the text key "$string", which
// prints as that text (a value with a String method; added for the help screens).
std::string PrintValue(const Data& v);

// Go's notion of truth for if/with/and/or/not: false, 0, "", null, empty array or object are false.
bool IsTrue(const Data& v);

}  // namespace qv::tmpl
