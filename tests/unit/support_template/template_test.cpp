/*
 * Drives the Go-style template engine end to end. Each case parses a template with a few extra
 * functions, runs it against one fixed JSON document, and compares the whole output, or the parse
 * or execution error message, with the expected string. The tests cover printing, trim markers,
 * conditionals, range and variables, functions and pipelines, and the error forms with their
 * positions.
 */
#include "support/template.hpp"

#include <gtest/gtest.h>

namespace qv::tmpl {
namespace {

// Map lists b before a, so the expected map[a:1 b:2] shows that printing and range sort the keys.
// Zero, Empty, None, No and Null give each kind of false value, and Missing is absent on purpose.
const char* kData = R"({
  "Name": "vpc-1", "Count": 3, "Zero": 0, "Ratio": 2.5, "Big": 1000000.0, "Yes": true, "No": false,
  "Null": null, "Empty": "", "Html": "<b>",
  "List": ["a", "b", "c"], "None": [], "Nums": [1, 2.5, null],
  "Map": {"b": 2, "a": 1}, "Nested": {"Inner": {"Leaf": "x"}},
  "Commands": [{"Name": "list", "Usage": "List"}, {"Name": "get", "Usage": "Get"}]
})";

// Extra functions given to every template parsed through Run; built-in ones such as len, printf
// and eq come from the engine itself.
FuncMap Funcs() {
  FuncMap f;
  f["upper"] = [](std::span<const Data> args) -> Result<Data> {
    // The last argument is used because a piped value arrives last, so {{.Name | printf "%s!" |
    // upper}} upper-cases the printf result.
    std::string s = args.empty() ? "" : args.back().get<std::string>();
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return Data(s);
  };
  f["join"] = [](std::span<const Data> args) -> Result<Data> {
    std::string out;
    // The separator in args[1] is added only once out has text, so joining a, b, c with ", " gives
    // "a, b, c" with no leading separator.
    for (const Data& e : args[0]) out += (out.empty() ? "" : args[1].get<std::string>()) + e.get<std::string>();
    return Data(out);
  };
  // Always fails, so the tests can check how a function's error is wrapped with its position and
  // command.
  f["boom"] = [](std::span<const Data>) -> Result<Data> { return Fail("it broke"); };
  // Returns the argument count, which shows that a piped value becomes the last argument: {{1 |
  // count 2}} gets two arguments and prints 2.
  f["count"] = [](std::span<const Data> args) -> Result<Data> { return Data(args.size()); };
  return f;
}

// The PARSE: and EXEC: prefixes let a single string comparison tell which stage failed, and the
// document is parsed again for each run.
std::string Run(const std::string& text) {
  auto t = Template::Parse("t", text, Funcs());
  if (!t) return "PARSE: " + t.error().Message();
  auto out = t->Execute(Data::parse(kData));
  if (!out) return "EXEC: " + out.error().Message();
  return *out;
}

struct Case {
  const char* text;
  const char* want;
};

void ExpectAll(std::initializer_list<Case> cases) {
  // The template text is streamed into a failure, so the failing case can be found in a list.
  for (const Case& c : cases) EXPECT_EQ(Run(c.text), c.want) << c.text;
}

TEST(Template, FieldsAndPrinting) {
  ExpectAll({
      {"plain text\n  kept ", "plain text\n  kept "},
      {"{{.Name}}", "vpc-1"},
      {"{{.Count}} {{.Ratio}} {{.Big}} {{.Yes}} {{.Html}}", "3 2.5 1e+06 true <b>"},
      {"{{.Nested.Inner.Leaf}}|{{.Nested.Inner}}", "x|map[Leaf:x]"},
      {"{{.Missing}}|{{.Null}}|{{.Missing.Deeper}}", "<no value>|<no value>|<no value>"},
      {"{{.List}} {{.Nums}} {{.Map}} {{.None}}", "[a b c] [1 2.5 <nil>] map[a:1 b:2] []"},
      {"{{$}}", "map[Big:1e+06 Commands:[map[Name:list Usage:List] map[Name:get Usage:Get]] Count:3 Empty: "
                "Html:<b> List:[a b c] Map:map[a:1 b:2] Name:vpc-1 Nested:map[Inner:map[Leaf:x]] No:false None:[] "
                "Null:<nil> Nums:[1 2.5 <nil>] Ratio:2.5 Yes:true Zero:0]"},
      {"{{\"q\\t\"}}{{`r\\n`}}{{'a'}} {{12}} {{-3}} {{1.5}} {{0x10}} {{1e3}} {{true}}", "q\tr\\n97 12 -3 1.5 16 1000 true"},
      {"{{/* a comment */}}x{{- /* trimmed */ -}}  y", "xy"},
  });
}

// {{3 -}} -1 {{- -2}} shows that a dash followed by a space trims, while a dash next to a digit is
// a sign: the text -1 stays, and -2 is a number.
TEST(Template, TrimMarkersOnlyTrimWhitespaceNextToThem) {
  ExpectAll({
      {"a  {{- .Name -}}  \n b", "avpc-1b"},
      {"a  {{- .Name}}  b", "avpc-1  b"},
      {"a  {{.Name -}} \t\r\n b", "a  vpc-1b"},
      {"{{range .List}}\n  {{.}}\n{{end}}", "\n  a\n\n  b\n\n  c\n"},
      {"{{range .List -}}\n  {{.}}\n{{- end}}", "abc"},
      {"{{3 -}} -1 {{- -2}}", "3-1-2"},
  });
}

TEST(Template, Conditionals) {
  ExpectAll({
      {"{{if .Yes}}y{{end}}{{if .No}}n{{end}}", "y"},
      {"{{if .No}}1{{else}}2{{end}}", "2"},
      {"{{if .No}}1{{else if .Zero}}2{{else if .Count}}3{{else}}4{{end}}", "3"},
      {"{{if .Missing}}1{{else if .Null}}2{{else}}3{{end}}", "3"},
      {"{{if .Empty}}a{{end}}{{if .None}}b{{end}}{{if .Map}}c{{end}}{{if .Ratio}}d{{end}}", "cd"},
      {"{{with .Nested.Inner}}{{.Leaf}}{{end}}", "x"},
      {"{{with .Missing}}yes{{else}}no {{.Name}}{{end}}", "no vpc-1"},
      {"{{if and .Yes .Count}}a{{end}}{{if or .No .Zero}}b{{end}}{{if not .No}}c{{end}}", "ac"},
      {"{{and .Count .Name}} {{and .Zero .Name}} {{or .Zero .Empty}} {{or .No .List}}", "vpc-1 0  [a b c]"},
      {"{{and .No .Undefined.Field}}", "false"},  // short-circuit
  });
}

// A variable declared inside range ends with that range, but assigning with = to one declared
// outside keeps the value, so $n ends as c.
TEST(Template, RangeAndVariables) {
  ExpectAll({
      {"{{range .List}}[{{.}}]{{end}}", "[a][b][c]"},
      {"{{range $i, $v := .List}}{{$i}}={{$v}} {{end}}", "0=a 1=b 2=c "},
      {"{{range $v := .List}}{{$v}}{{end}}", "abc"},
      {"{{range $k, $v := .Map}}{{$k}}:{{$v}},{{end}}", "a:1,b:2,"},
      {"{{range .None}}x{{else}}empty{{end}}|{{range .Missing}}x{{else}}none{{end}}", "empty|none"},
      {"{{range .Commands}}{{.Name}}-{{$.Name}} {{end}}", "list-vpc-1 get-vpc-1 "},
      {"{{$x := .Name}}{{$x}}{{$x = .Count}} {{$x}}", "vpc-1 3"},
      {"{{$n := 0}}{{range .List}}{{$n = .}}{{end}}{{$n}}", "c"},
      {"{{range .List}}{{$y := .}}{{end}}ok", "ok"},
      {"{{with $w := .Nested}}{{$w.Inner.Leaf}}{{end}}", "x"},
  });
}

TEST(Template, FunctionsAndPipelines) {
  ExpectAll({
      {"{{len .List}} {{len .Name}} {{len .Map}} {{len .None}}", "3 5 2 0"},
      {"{{.Name | upper}} {{upper .Name}} {{.Name | printf \"%s!\" | upper}}", "VPC-1 VPC-1 VPC-1!"},
      {"{{join .List \", \"}}", "a, b, c"},
      {"{{printf \"%-6s|%3d|%v|%.1f|%q\" .Name .Count .Yes .Ratio .Html}}", "vpc-1 |  3|true|2.5|\"<b>\""},
      {"{{printf \"%d\" .Name}}", "%!d(string=vpc-1)"},
      {"{{print 1 2 \"a\" 3 \"b\" \"c\" .Null}}", "1 2a3bc<nil>"},
      {"{{gt .Count 2}} {{gt (len .List) 3}} {{lt .Ratio 3}} {{le 3 .Count}} {{ge .Zero 1}}", "true false true true false"},
      {"{{eq .Name \"vpc-1\"}} {{eq .Count 1 2 3}} {{ne .Name \"x\"}} {{eq .Ratio 2.5}} {{eq .Null nil}}", "true true true true true"},
      {"{{lt \"a\" \"b\"}} {{eq .Yes true}} {{eq 3 3.0}}", "true true true"},
      {"{{(index0).Leaf}}", "PARSE: template: t:1: function \"index0\" not defined"},
      {"{{count}} {{count 1 2}} {{1 | count 2}}", "0 2 2"},
      {"{{if gt (len .Commands) 1}}many{{end}}", "many"},
      {"{{(.Nested).Inner.Leaf}}", "x"},
  });
}

// The number after t: is the line, counted by newlines before the action, as in t:2 for an if
// opened on the second line.
TEST(Template, ParseErrors) {
  ExpectAll({
      {"{{.Name", "PARSE: template: t:1: unclosed action"},
      {"a\n{{if .Yes}}x", "PARSE: template: t:2: unexpected EOF"},
      {"{{end}}", "PARSE: template: t:1: unexpected {{end}}"},
      {"{{else}}", "PARSE: template: t:1: unexpected {{else}}"},
      {"{{nofunc .X}}", "PARSE: template: t:1: function \"nofunc\" not defined"},
      {"{{$u}}", "PARSE: template: t:1: undefined variable \"$u\""},
      {"{{range .List}}{{$y := 1}}{{end}}{{$y}}", "PARSE: template: t:1: undefined variable \"$y\""},
      {"{{}}", "PARSE: template: t:1: missing value for command"},
      {"{{/* open", "PARSE: template: t:1: unclosed comment"},
      {"{{/* x */ .Name}}", "PARSE: template: t:1: comment ends before closing delimiter"},
      {"{{\"abc}}", "PARSE: template: t:1: unterminated quoted string"},
      {"{{(.Name}}", "PARSE: template: t:1: unclosed left paren"},
      {"{{.Name)}}", "PARSE: template: t:1: unexpected right paren"},
      {"{{.Name | 3}}", "PARSE: template: t:1: non executable command in pipeline stage 2"},
      {"{{if .Yes}}{{else}}{{else}}{{end}}", "PARSE: template: t:1: expected end; found {{else}}"},
      {"{{1x}}", "PARSE: template: t:1: illegal number syntax: \"1x\""},
      {"{{range .List}}{{else if .X}}{{end}}", "PARSE: template: t:1: unexpected <if> in input"},
      {"{{.Name # }}", "PARSE: template: t:1: unrecognized character in action: U+0023 '#'"},
  });
}

TEST(Template, ExecErrors) {
  ExpectAll({
      {"{{boom .Name}}", "EXEC: template: t:1:2: executing \"t\" at <boom .Name>: error calling boom: it broke"},
      {"{{.Name.Field}}", "EXEC: template: t:1:2: executing \"t\" at <.Name.Field>: can't evaluate field Field in type string"},
      {"x\n {{len .Count}}", "EXEC: template: t:2:3: executing \"t\" at <len .Count>: error calling len: len of type int"},
      {"{{range .Name}}{{end}}", "EXEC: template: t:1:8: executing \"t\" at <.Name>: range can't iterate over vpc-1"},
      {"{{lt .Yes .No}}", "EXEC: template: t:1:2: executing \"t\" at <lt .Yes .No>: error calling lt: invalid type for comparison"},
      {"{{eq .Name 1}}", "EXEC: template: t:1:2: executing \"t\" at <eq .Name 1>: error calling eq: incompatible types for comparison"},
      {"{{gt 1}}", "EXEC: template: t:1:2: executing \"t\" at <gt>: wrong number of args for gt: want 2 got 1"},
      {"{{.Name 1}}", "EXEC: template: t:1:2: executing \"t\" at <.Name>: Name is not a method but has arguments"},
      {"{{\"s\" 1}}", "EXEC: template: t:1:2: executing \"t\" at <\"s\">: can't give argument to non-function \"s\""},
  });
}

TEST(Template, DataRootAndName) {
  // Parse also works with no function map, and the name given here is the one name() returns.
  auto t = Template::Parse("help", "{{.}} {{if .}}t{{else}}f{{end}}");
  ASSERT_TRUE(t.has_value());
  EXPECT_EQ(t->name(), "help");
  // An empty Data prints <no value> and counts as false in if.
  EXPECT_EQ(*t->Execute(Data()), "<no value> f");
  EXPECT_EQ(*t->Execute(Data("s")), "s t");
  // A default-built Template has nothing parsed, so executing it returns an error, not empty
  // output.
  EXPECT_FALSE(Template().Execute(Data()).has_value());
}

TEST(PrintValue, GoForms) {
  // 1e21 is printed with an exponent, as in 1e+21, while 0.5 keeps its plain form.
  EXPECT_EQ(PrintValue(Data::parse(R"([1, "a", [true], {"k": null}, 0.5, 1e21])")), "[1 a [true] map[k:<nil>] 0.5 1e+21]");
  EXPECT_EQ(PrintValue(Data()), "<no value>");
  // The largest unsigned 64-bit value must print exactly, not as a rounded float.
  EXPECT_EQ(PrintValue(Data::parse("18446744073709551615")), "18446744073709551615");
}

}  // namespace
}  // namespace qv::tmpl
