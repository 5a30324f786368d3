// Lexer, parser and executor of the text templates. The structure follows Go's
// text/template closely so that output, whitespace and errors come out the same.
#include "support/template.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "support/gofmt.hpp"
#include "support/utf8.hpp"

namespace qv::tmpl {

namespace {

// ---- lexing ----

enum class Tok : uint8_t {
  // Kinds of lexeme: kLeft and kRight are the action delimiters, kKeyword is any word from the
  // lexer's keyword table, kBool and kNil are the words true, false and nil, kDeclare is ":=" and
  // kAssign is "="; a successful Lexer::Run always ends its output with one kEOF.
  kText, kLeft, kRight, kField, kVar, kDot, kIdent, kKeyword, kString, kNumber, kChar,
  kBool, kNil, kLParen, kRParen, kPipe, kDeclare, kAssign, kComma, kEOF,
};

// Tokens, and the names and texts of the tree, view the template's source, which the
// template keeps for as long as the tree.
struct Token {
  Tok kind;
  std::string_view text;  // source text (quotes and escapes included for strings)
  // Byte offset into the source; errors carry it and LineCol turns it into a line and column.
  size_t pos = 0;
  bool spaced = false;  // white space before it inside an action
};

// A token as the lexer stores it: its text is source[pos, pos + len) ("}}" for a right
// delimiter, whose trim mark the source may hold).
struct Lexeme {
  // 32-bit offsets are enough because Template::Parse rejects any source of UINT32_MAX bytes or
  // more before lexing.
  uint32_t pos, len;
  Tok kind;
  bool spaced;
};

// Only these four ASCII blanks count for the trim markers and for the spacing between operands.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
// Every byte at or above 0x80 counts, so a multi-byte UTF-8 letter stays whole inside a word or
// field name without being decoded.
bool IsAlnum(char c) {
  return c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         static_cast<unsigned char>(c) >= 0x80;
}

// The lexer returns this and the parser throws it; pos is a byte offset that Template::Parse
// converts to a line number.
struct SyntaxError {
  size_t pos;
  std::string msg;
};

// Makes one pass over the source, producing text lexemes between actions and tokens inside each
// action, and stops at the first error.
class Lexer {
 public:
  explicit Lexer(std::string_view in) : in_(in) {}

  // Each loop pass finds the next "{{", emits the text before it and then lexes one comment or
  // action. For example, "a  {{- .x -}}  b" yields text "a", left, field ".x", right and text "b".
  std::optional<SyntaxError> Run(std::vector<Lexeme>& out) {
    out_ = &out;
    size_t pos = 0;
    bool trim_next = false;
    while (pos < in_.size()) {
      size_t idx = in_.find("{{", pos);
      size_t text_end = idx == std::string_view::npos ? in_.size() : idx;
      std::string_view text = in_.substr(pos, text_end - pos);
      // A " -}}" that closed the previous action strips the leading blanks of this text; the flag
      // is cleared even when the text is empty.
      if (trim_next)
        while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
      trim_next = false;
      // With no further "{{", the rest of the input is the final text.
      if (idx == std::string_view::npos) {
        if (!text.empty()) Emit(Tok::kText, text);
        break;
      }
      size_t after = idx + 2;
      // "{{-" trims only when a blank follows it, so "{{-3}}" keeps -3 as a number operand.
      if (after + 1 < in_.size() && in_[after] == '-' && IsSpace(in_[after + 1])) {
        while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
        after += 2;
      }
      // Text left empty by trimming makes no lexeme, so the parser never sees empty text nodes.
      if (!text.empty()) Emit(Tok::kText, text);
      if (in_.substr(after).starts_with("/*")) {
        size_t close = in_.find("*/", after + 2);
        if (close == std::string_view::npos) return SyntaxError{idx, "unclosed comment"};
        size_t end = close + 2;
        if (!AtRightDelim(end, &pos, &trim_next)) return SyntaxError{idx, "comment ends before closing delimiter"};
        continue;
      }
      // The left delimiter's lexeme is always the two braces, even when a trim mark follows them.
      Emit(Tok::kLeft, in_.substr(idx, 2));
      // Action sets pos past the closing delimiter and records whether the next text is trimmed.
      if (auto err = Action(after, &pos, &trim_next)) return err;
    }
    // A zero-length lexeme at the very end of the source.
    Emit(Tok::kEOF, in_.substr(in_.size()));
    return std::nullopt;
  }

 private:
  // The offset comes from pointer subtraction, so text must be a view into in_; only the offset
  // and length are stored.
  void Emit(Tok kind, std::string_view text, bool spaced = false) {
    out_->push_back({static_cast<uint32_t>(text.data() - in_.data()), static_cast<uint32_t>(text.size()), kind, spaced});
  }

  // "}}" or " -}}" at p: sets *next past it and whether the following text is trimmed.
  bool AtRightDelim(size_t p, size_t* next, bool* trim) const {
    if (in_.substr(p).starts_with("}}")) {
      *next = p + 2, *trim = false;
      return true;
    }
    // A blank must come before "-}}"; the bound guarantees that all four characters are in range.
    if (p + 3 < in_.size() && IsSpace(in_[p]) && in_.substr(p + 1).starts_with("-}}")) {
      *next = p + 4, *trim = true;
      return true;
    }
    return false;
  }

  // Lexes tokens up to the right delimiter. parens tracks nesting, so a delimiter inside open
  // parentheses is an error, and spaced records whether a blank came before each token so that the
  // parser can tell "f.x" apart from "f .x".
  std::optional<SyntaxError> Action(size_t p, size_t* next, bool* trim) {
    int parens = 0;
    bool spaced = false;
    auto emit = [&](Tok k, size_t start, size_t end) {
      Emit(k, in_.substr(start, end - start), spaced);
      spaced = false;
    };
    for (;;) {
      // The delimiter check runs only where a token starts, so a "}}" inside a quoted string stays
      // part of the string.
      if (AtRightDelim(p, next, trim)) {
        if (parens > 0) return SyntaxError{p, "unclosed left paren"};
        // This lexeme has zero length; Parser::At supplies "}}" as its text.
        Emit(Tok::kRight, in_.substr(p, 0));
        return std::nullopt;
      }
      // Checked after the delimiter test, so input that ends inside an action reports an unclosed
      // action.
      if (p >= in_.size()) return SyntaxError{p, "unclosed action"};
      char c = in_[p];
      size_t start = p;
      if (IsSpace(c)) {
        spaced = true;
        p++;
      } else if (c == '=') {
        emit(Tok::kAssign, p, p + 1), p++;
      } else if (c == ':') {
        // A ':' that is not followed by '=' is rejected.
        if (p + 1 >= in_.size() || in_[p + 1] != '=') return SyntaxError{p, "expected :="};
        emit(Tok::kDeclare, p, p + 2), p += 2;
      } else if (c == '|') {
        emit(Tok::kPipe, p, p + 1), p++;
      } else if (c == ',') {
        emit(Tok::kComma, p, p + 1), p++;
      } else if (c == '(') {
        parens++;
        emit(Tok::kLParen, p, p + 1), p++;
      } else if (c == ')') {
        if (--parens < 0) return SyntaxError{p, "unexpected right paren"};
        emit(Tok::kRParen, p, p + 1), p++;
      } else if (c == '"' || c == '\'') {
        // A backslash skips the next character so that an escaped quote does not end the literal,
        // and a newline ends the scan with an error; escapes are checked later by Unquote and
        // CharValue.
        p++;
        while (p < in_.size() && in_[p] != c) {
          if (in_[p] == '\\') p++;
          if (p >= in_.size() || in_[p] == '\n') break;
          p++;
        }
        // Reached at end of input or at a newline before the closing quote.
        if (p >= in_.size() || in_[p] != c)
          return SyntaxError{start, c == '"' ? "unterminated quoted string" : "unterminated character constant"};
        p++;
        emit(c == '"' ? Tok::kString : Tok::kChar, start, p);
      } else if (c == '`') {
        // A raw string runs to the next backquote, may span lines and has no escapes.
        size_t close = in_.find('`', p + 1);
        if (close == std::string_view::npos) return SyntaxError{start, "unterminated raw quoted string"};
        p = close + 1;
        emit(Tok::kString, start, p);
      } else if (c == '$' || (c == '.' && (p + 1 >= in_.size() || !(in_[p + 1] >= '0' && in_[p + 1] <= '9')))) {
        // "$x", "$", ".", ".Name"; a chain of ".Name" parts follows as fields
        p++;
        while (p < in_.size() && IsAlnum(in_[p])) p++;
        // A lone "$" is a variable, a lone "." is kDot and ".Name" is a field. A dot followed by a
        // digit, as in ".5", goes to the number branch instead.
        Tok k = c == '$' ? Tok::kVar : (p == start + 1 ? Tok::kDot : Tok::kField);
        emit(k, start, p);
        // Each further ".Name" is its own kField lexeme with no blank before it, which the parser
        // attaches to the preceding term; "$x.a.b" lexes as "$x", ".a", ".b".
        while (k != Tok::kDot && p + 1 < in_.size() && in_[p] == '.' && IsAlnum(in_[p + 1])) {
          size_t s = p++;
          while (p < in_.size() && IsAlnum(in_[p])) p++;
          emit(Tok::kField, s, p);
        }
      } else if (c == '+' || c == '-' || c == '.' || (c >= '0' && c <= '9')) {
        // A sign, digits, letters and dots are taken, plus a sign right after e or E, so "-1.5e-3"
        // is a single token; whether it is a valid number is decided by Parser::Number.
        p++;
        while (p < in_.size() && (IsAlnum(in_[p]) || in_[p] == '.' ||
                                  ((in_[p] == '+' || in_[p] == '-') && (in_[p - 1] == 'e' || in_[p - 1] == 'E'))))
          p++;
        emit(Tok::kNumber, start, p);
      } else if (IsAlnum(c)) {
        while (p < in_.size() && IsAlnum(in_[p])) p++;
        std::string_view word = in_.substr(start, p - start);
        // Every word in this table lexes as a keyword, but Parser::List accepts only if, range,
        // with, else and end after "{{" and fails on the rest.
        static const char* const kKeywords[] = {"if", "else", "end", "range", "with", "define",
                                                "template", "block", "break", "continue"};
        Tok k = Tok::kIdent;
        // Checked before the keyword table, which contains none of these words.
        if (word == "true" || word == "false") k = Tok::kBool;
        if (word == "nil") k = Tok::kNil;
        for (const char* kw : kKeywords)
          if (word == kw) k = Tok::kKeyword;
        emit(k, start, p);
        // a field chain right after a word (".x" of "f.x") belongs to it
        while (p + 1 < in_.size() && in_[p] == '.' && IsAlnum(in_[p + 1])) {
          size_t s = p++;
          while (p < in_.size() && IsAlnum(in_[p])) p++;
          emit(Tok::kField, s, p);
        }
      } else {
        // The message gives the code point at p as U+XXXX and shows the character itself only when
        // it is not a control character or DEL.
        char32_t r;
        size_t n = detail::DecodeRune(in_, p, &r);
        std::string msg = Sprintf("unrecognized character in action: U+%04X", {static_cast<unsigned>(r)});
        if (r >= 0x20 && r != 0x7F) msg += " '" + std::string(in_.substr(p, n)) + "'";
        return SyntaxError{p, msg};
      }
    }
  }

  // A view of the source string that Template::Impl owns.
  std::string_view in_;
  std::vector<Lexeme>* out_ = nullptr;
};

// ---- the tree ----

struct Pipe;

// One operand. kind selects which members apply: constant for kConst, name for kVar and kIdent,
// pipe for kPipe, and fields for the chain of names applied afterwards to any kind that allows
// one.
struct Arg {
  enum Kind { kField, kVar, kDot, kIdent, kConst, kNil, kPipe } kind = kConst;
  std::string_view name;                 // function or variable name
  std::vector<std::string_view> fields;  // field chain applied to the value
  Data constant;
  // Held by pointer because Pipe is only declared at this point, while Pipe itself contains
  // Commands that hold Args.
  std::shared_ptr<Pipe> pipe;
  size_t pos = 0;
  // The operand's source text, used by ArgText for error contexts.
  std::string_view text;
};

// The texts of commands and pipelines, which only errors print, are made from the
// tree when an error needs them.
struct Command {
  std::vector<Arg> args;
  size_t pos = 0;
  std::string_view ident;  // for a function called alone as an operand: its name
};

struct Pipe {
  // The names bound by ":=" or "="; only a range pipeline may have two.
  std::vector<std::string_view> decl;
  // True for "=", which rebinds existing variables; false for ":=", which declares new ones.
  bool assign = false;
  std::vector<Command> cmds;
  // Offset of the pipeline's first token, used as the position of execution errors.
  size_t pos = 0;
};

// kText uses text, kAction uses pipe, and kIf, kRange and kWith use pipe, list and else_list.
struct Node {
  enum Kind { kText, kAction, kIf, kRange, kWith } kind = kText;
  std::string_view text;
  Pipe pipe;
  std::vector<Node> list, else_list;
};

// ArgText and PipeText call each other to print parenthesized pipelines.
std::string ArgText(const Arg& a);

// Rebuilds the command from the tree with single blanks, so `printf  "%d"   .x` is shown as
// `printf "%d" .x`.
std::string CommandText(const Command& c) {
  if (c.args.empty()) return std::string(c.ident);
  std::string s;
  for (size_t k = 0; k < c.args.size(); k++) {
    if (k) s += ' ';
    s += ArgText(c.args[k]);
  }
  return s;
}

std::string PipeText(const Pipe& p) {
  std::string s;
  for (size_t i = 0; i < p.decl.size(); i++) {
    if (i) s += ", ";
    s += p.decl[i];
  }
  // Shows the declaration form that was parsed.
  if (!p.decl.empty()) s += p.assign ? " = " : " := ";
  for (size_t i = 0; i < p.cmds.size(); i++) {
    if (i) s += " | ";
    s += CommandText(p.cmds[i]);
  }
  return s;
}

// A field operand's own text repeats its first field, so its text is built from fields alone: ".a"
// with the chain ".b" prints as ".a.b", while "$x" with field y prints as "$x.y".
std::string ArgText(const Arg& a) {
  std::string s;
  switch (a.kind) {
    case Arg::kPipe: s = "(" + PipeText(*a.pipe) + ")"; break;
    case Arg::kField: break;
    default: s = a.text;
  }
  for (std::string_view f : a.fields) {
    s += '.';
    s += f;
  }
  return s;
}

// ---- parsing ----

class Parser {
 public:
  // Takes the lexemes by value; funcs lets unknown function names fail at parse time.
  Parser(std::string_view source, std::vector<Lexeme> toks, const FuncMap& funcs)
      : src_(source), toks_(std::move(toks)), funcs_(funcs) {}

  // Fail throws from anywhere in the recursive descent and is caught here. A top-level List that
  // stops on anything but EOF has met a stray {{end}} or {{else}}.
  std::optional<SyntaxError> Run(std::vector<Node>& root) {
    try {
      Token end = List(root);
      if (end.kind != Tok::kEOF) throw SyntaxError{end.pos, "unexpected {{" + std::string(end.text) + "}}"};
    } catch (const SyntaxError& e) {
      return e;
    }
    return std::nullopt;
  }

 private:
  // Rebuilds a Token from its lexeme; the right delimiter's text is always "}}".
  Token At(size_t i) const {
    const Lexeme& l = toks_[i];
    std::string_view text = l.kind == Tok::kRight ? std::string_view("}}") : src_.substr(l.pos, l.len);
    return {l.kind, text, l.pos, l.spaced};
  }
  Token Peek() const { return At(i_); }
  // Never moves past the last lexeme (the EOF), so further reads at the end keep returning EOF;
  // this needs the list to be non-empty, which a successful lexer run ensures.
  Token Next() { return At(i_ < toks_.size() - 1 ? i_++ : i_); }
  [[noreturn]] void Fail(const Token& t, std::string msg) { throw SyntaxError{t.pos, std::move(msg)}; }
  // Formats a token for "unexpected ..." messages.
  static std::string Describe(const Token& t) {
    switch (t.kind) {
      case Tok::kEOF: return "EOF";
      case Tok::kRight: return "<}}>";
      case Tok::kText: return "text";
      default: return "<" + std::string(t.text) + ">";
    }
  }
  void Expect(Tok kind, const char* context) {
    Token t = Next();
    if (t.kind != kind) Fail(t, "unexpected " + Describe(t) + " in " + context);
  }

  // Parses nodes until {{end}}, {{else}} or the end; returns the token that stopped it
  // (for else, the keyword token; the closing delimiter of {{end}} is consumed).
  Token List(std::vector<Node>& list) {
    // Each pass handles either one text lexeme or one action that begins at a left delimiter.
    for (;;) {
      Token t = Next();
      if (t.kind == Tok::kEOF) return t;
      if (t.kind == Tok::kText) {
        list.push_back({Node::kText, t.text, {}, {}, {}});
        continue;
      }
      if (t.kind != Tok::kLeft) Fail(t, "unexpected " + Describe(t) + " in input");
      // A keyword right after "{{" starts or ends a control structure; anything else starts a
      // plain action.
      const Token& k = Peek();
      if (k.kind == Tok::kKeyword) {
        if (k.text == "end") {
          Token e = Next();
          Expect(Tok::kRight, "end");
          return e;
        }
        if (k.text == "else") {
          Token e = Next();
          // In "{{else if", the if keyword is left unread for Control to handle; a plain else must
          // close its action at once.
          if (!(Peek().kind == Tok::kKeyword && (Peek().text == "if"))) Expect(Tok::kRight, "else");
          return e;
        }
        if (k.text == "if" || k.text == "range" || k.text == "with") {
          Next();
          list.push_back(Control(k.text == "if" ? Node::kIf : k.text == "range" ? Node::kRange : Node::kWith));
          continue;
        }
        Fail(k, "unexpected <" + std::string(k.text) + "> in command");
      }
      // A plain action is a pipeline that runs up to the right delimiter.
      Node n;
      n.kind = Node::kAction;
      n.pipe = Pipeline("command", Tok::kRight);
      list.push_back(std::move(n));
    }
  }

  // Parses the pipeline, the body and any else part. Variables declared anywhere inside go out of
  // scope at its {{end}} because vars_ is cut back to the saved size.
  Node Control(Node::Kind kind) {
    const char* context = kind == Node::kIf ? "if" : kind == Node::kRange ? "range" : "with";
    size_t vars = vars_.size();
    Node n;
    n.kind = kind;
    n.pipe = Pipeline(context, Tok::kRight);
    // List stops at {{end}} (already consumed) or at the else keyword.
    Token stop = List(n.list);
    if (stop.kind == Tok::kEOF) Fail(stop, "unexpected EOF");
    if (stop.text == "else") {
      // "{{if a}}x{{else if b}}y{{end}}" gives if a with an else_list holding just if b, and the
      // nested Control consumes the one {{end}}. For range and with, "else if" fails instead,
      // because List then meets the if keyword outside an action.
      if (kind == Node::kIf && Peek().kind == Tok::kKeyword && Peek().text == "if") {
        // {{else if x}} is {{else}}{{if x}}...{{end}} sharing the one {{end}}
        Next();
        n.else_list.push_back(Control(Node::kIf));
      } else {
        Token end = List(n.else_list);
        if (end.kind == Tok::kEOF) Fail(end, "unexpected EOF");
        // Catches a second {{else}} in the same structure.
        if (end.text != "end") Fail(end, "expected end; found {{else}}");
      }
    }
    vars_.resize(vars);
    return n;
  }

  // An optional declaration, then commands separated by '|' up to the end token (the right
  // delimiter, or ')' inside parentheses). A leading "$x" not followed by ":=" or "=" is rewound
  // to save so that it parses as an operand.
  Pipe Pipeline(const char* context, Tok end) {
    Pipe p;
    p.pos = Peek().pos;
    // declarations: "$x :=", "$x =", "$i, $v :="
    if (Peek().kind == Tok::kVar) {
      size_t save = i_;
      std::vector<std::string_view> names{Next().text};
      // The context is compared as text; only range may declare "$i, $v".
      if (Peek().kind == Tok::kComma && std::strcmp(context, "range") == 0) {
        Next();
        if (Peek().kind != Tok::kVar) Fail(Peek(), "range can only initialize variables");
        names.push_back(Next().text);
      }
      if (Peek().kind == Tok::kDeclare || Peek().kind == Tok::kAssign) {
        p.assign = Next().kind == Tok::kAssign;
        // "=" needs variables that are already visible, whereas ":=" names are added only after
        // the commands are parsed, so "$x := $x" fails unless an outer $x exists.
        if (p.assign)
          for (std::string_view v : names) CheckVar(At(save), v);
        p.decl = names;
      } else if (names.size() > 1) {
        Fail(Peek(), "unexpected " + Describe(Peek()) + " in " + context);
      } else {
        i_ = save;
      }
    }
    for (;;) {
      const Token& t = Peek();
      if (t.kind == end) {
        Next();
        break;
      }
      // A leading '|' is not treated as a separator, so CommandOf stops at once and reports an
      // empty command.
      if (t.kind == Tok::kPipe && !p.cmds.empty()) {
        Next();
        if (Peek().kind == end || Peek().kind == Tok::kPipe) Fail(Peek(), "missing command after |");
        continue;
      }
      p.cmds.push_back(CommandOf(end));
    }
    // "{{}}" and "()" end up here.
    if (p.cmds.empty()) Fail(At(i_ - 1), std::string("missing value for ") + context);
    // Every stage after the first receives the previous result as its last argument, so a
    // constant, dot or nil that cannot take it fails: "{{.x | 3}}" reports stage 2.
    for (size_t k = 1; k < p.cmds.size(); k++) {
      Arg::Kind first = p.cmds[k].args[0].kind;
      if (first == Arg::kConst || first == Arg::kDot || first == Arg::kNil)
        Fail(At(i_ - 1), "non executable command in pipeline stage " + std::to_string(k + 1));
    }
    // Declared names become visible only from this point, after the whole pipeline.
    for (std::string_view v : p.decl)
      if (!p.assign) vars_.push_back(v);
    return p;
  }

  // Collects operands until the end token or '|'. Every operand after the first needs a blank
  // before it, so `"a""b"` fails.
  Command CommandOf(Tok end) {
    Command c;
    c.pos = Peek().pos;
    for (;;) {
      const Token& t = Peek();
      if (t.kind == end || t.kind == Tok::kPipe) break;
      if (t.kind == Tok::kRParen || t.kind == Tok::kRight || t.kind == Tok::kEOF)
        Fail(t, "unexpected " + Describe(t) + " in operand");
      // spaced tells separate operands apart from text glued to the previous token.
      if (!c.args.empty() && !t.spaced) Fail(t, "unexpected " + Describe(t) + " in operand");
      c.args.push_back(Operand());
    }
    if (c.args.empty()) Fail(Peek(), "empty command");
    // nil may be an argument but never the command itself.
    if (c.args[0].kind == Arg::kNil) Fail(Peek(), "nil is not a command");
    return c;
  }

  // Checks only that the name is visible; Exec resolves which binding applies. vars_ always
  // contains "$".
  void CheckVar(const Token& t, std::string_view name) {
    for (std::string_view v : vars_)
      if (v == name) return;
    Fail(t, "undefined variable \"" + std::string(name) + "\"");
  }

  // One term plus any field chain written directly after it.
  Arg Operand() {
    Token t = Next();
    Arg a;
    a.pos = t.pos;
    a.text = t.text;
    switch (t.kind) {
      // The field is stored without its leading dot.
      case Tok::kField: a.kind = Arg::kField, a.fields.push_back(t.text.substr(1)); break;
      case Tok::kDot: a.kind = Arg::kDot; break;
      case Tok::kNil: a.kind = Arg::kNil; break;
      case Tok::kBool: a.constant = t.text == "true"; break;
      case Tok::kString: a.constant = Unquote(t); break;
      case Tok::kChar: a.constant = CharValue(t); break;
      case Tok::kNumber: a.constant = Number(t); break;
      case Tok::kVar:
        a.kind = Arg::kVar;
        a.name = t.text;
        CheckVar(t, t.text);
        break;
      case Tok::kIdent:
        // Function names are checked at parse time against the FuncMap and the built-ins, so an
        // unknown name never reaches execution.
        if (!funcs_.contains(t.text) && !IsBuiltin(t.text)) Fail(t, "function \"" + std::string(t.text) + "\" not defined");
        a.kind = Arg::kIdent;
        a.name = t.text;
        break;
      case Tok::kLParen:
        a.kind = Arg::kPipe;
        // Recurses into a pipeline that ends at the matching ')'.
        a.pipe = std::make_shared<Pipe>(Pipeline("parenthesized pipeline", Tok::kRParen));
        break;
      default: Fail(t, "unexpected " + Describe(t) + " in operand");
    }
    // A chain may follow a variable, field, function or parenthesized pipeline, as in "$x.y" or
    // "(f).y", but not a constant, nil or dot.
    while (Peek().kind == Tok::kField && !Peek().spaced) {
      if (a.kind == Arg::kConst || a.kind == Arg::kNil || a.kind == Arg::kDot)
        Fail(Peek(), "unexpected . after term \"" + std::string(a.text) + "\"");
      a.fields.push_back(Next().text.substr(1));
    }
    return a;
  }

  // These are the names that Exec::Call evaluates itself; a FuncMap entry with the same name is
  // looked up first and wins.
  static bool IsBuiltin(std::string_view name) {
    static const char* const kNames[] = {"and", "or", "not", "len", "eq", "ne", "lt",
                                         "le",  "gt", "ge",  "print", "printf"};
    for (const char* n : kNames)
      if (name == n) return true;
    return false;
  }

  // Decodes a Go string literal ("..." with escapes, or `raw`).
  std::string Unquote(const Token& t) {
    // Raw strings only lose their backquotes.
    std::string_view s = t.text;
    if (s[0] == '`') return std::string(s.substr(1, s.size() - 2));
    std::string out;
    // The loop covers the characters between the quotes; Escape leaves i on the last character of
    // each escape, and the loop step moves past it.
    for (size_t i = 1; i + 1 < s.size(); i++) {
      if (s[i] != '\\') {
        out += s[i];
        continue;
      }
      char32_t r = 0;
      if (!Escape(s, ++i, out, &r)) Fail(t, "invalid syntax");
    }
    return out;
  }

  // Gives the rune's value as an int64, so 'A' is 65.
  Data CharValue(const Token& t) {
    std::string_view s = t.text.substr(1, t.text.size() - 2);
    char32_t r;
    std::string tmp;
    if (s.empty()) Fail(t, "malformed character constant: " + std::string(t.text));
    if (s[0] == '\\') {
      size_t i = 1;
      // The escape must use the whole body; i + 1 == s.size() means Escape stopped on its last
      // character.
      if (!Escape(s, i, tmp, &r) || i + 1 != s.size()) Fail(t, "malformed character constant: " + std::string(t.text));
      // The simple escapes append their byte without setting r, and a one-byte result from \x or
      // octal is a raw byte, so r is read back from tmp: '\n' gives 10 and '\xff' gives 255.
      if (!tmp.empty()) {
        detail::DecodeRune(tmp, 0, &r);
        if (tmp.size() == 1) r = static_cast<unsigned char>(tmp[0]);
      }
    } else {
      // A plain constant must be exactly one UTF-8 sequence, so 'ab' fails.
      size_t n = detail::DecodeRune(s, 0, &r);
      if (n != s.size()) Fail(t, "malformed character constant: " + std::string(t.text));
    }
    return static_cast<int64_t>(r);
  }

  // One escape after the backslash at s[i-1]; leaves i on its last character.
  static bool Escape(std::string_view s, size_t& i, std::string& out, char32_t* r) {
    // Matching tables: the escape letter's index in kFrom selects its byte in kTo. strchr also
    // matches the terminating NUL, hence the check on *p.
    static const char kFrom[] = "abfnrtv\\'\"";
    static const char kTo[] = "\a\b\f\n\r\t\v\\'\"";
    if (i >= s.size()) return false;
    if (const char* p = std::strchr(kFrom, s[i]); p && *p) {
      out += kTo[p - kFrom];
      return true;
    }
    int digits = 0, base = 16;
    switch (s[i]) {
      case 'x': digits = 2; break;
      case 'u': digits = 4; break;
      case 'U': digits = 8; break;
      default:
        // Stepping i back lets the first octal digit be read as one of the three: for "\101", the
        // digits "101" give 65, and i ends on the last 1.
        if (s[i] >= '0' && s[i] <= '7') digits = 3, base = 8, i--;
    }
    if (digits == 0 || i + digits >= s.size() + (base == 8 ? 0 : 0)) return false;
    uint32_t v = 0;
    // The digits must be consumed exactly, so "\x4g" fails.
    auto res = std::from_chars(s.data() + i + 1, s.data() + i + 1 + digits, v, base);
    if (res.ptr != s.data() + i + 1 + digits) return false;
    i += digits;
    if (digits <= 3) {
      if (v > 255) return false;
      out += static_cast<char>(v);
    } else {
      if (v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return false;
      detail::AppendRune(out, v);
    }
    *r = v;
    return true;
  }

  // Removes underscores and the sign, picks the base from the prefix, tries a whole integer first
  // and then, in base 10 only, a float: "0x1F" gives 31, "017" gives 15, "1e3" gives 1000 and
  // "1.5" gives 1.5.
  Data Number(const Token& t) {
    std::string s;
    for (char c : t.text)
      if (c != '_') s += c;
    std::string_view v = s;
    bool neg = false;
    if (!v.empty() && (v[0] == '+' || v[0] == '-')) neg = v[0] == '-', v.remove_prefix(1);
    int base = 10;
    if (v.size() > 2 && v[0] == '0' && (v[1] == 'x' || v[1] == 'X')) base = 16, v.remove_prefix(2);
    else if (v.size() > 2 && v[0] == '0' && (v[1] == 'o' || v[1] == 'O')) base = 8, v.remove_prefix(2);
    else if (v.size() > 2 && v[0] == '0' && (v[1] == 'b' || v[1] == 'B')) base = 2, v.remove_prefix(2);
    else if (v.size() > 1 && v[0] == '0' && v.find_first_of(".eE") == std::string_view::npos) base = 8, v.remove_prefix(1);
    uint64_t u = 0;
    auto r = std::from_chars(v.data(), v.data() + v.size(), u, base);
    if (r.ec == std::errc() && r.ptr == v.data() + v.size()) {
      // Positive values above INT64_MAX are kept as unsigned.
      if (!neg) return u <= static_cast<uint64_t>(INT64_MAX) ? Data(static_cast<int64_t>(u)) : Data(u);
      // The unsigned subtraction wraps, so "-9223372036854775808" becomes INT64_MIN.
      if (u <= static_cast<uint64_t>(INT64_MAX) + 1) return Data(static_cast<int64_t>(0 - u));
    }
    if (base == 10) {
      double d = 0;
      auto f = std::from_chars(v.data(), v.data() + v.size(), d);
      if (f.ec == std::errc() && f.ptr == v.data() + v.size() && !v.empty()) {
        if (neg) d = -d;
        // Whole floats below about 9.2e18 in magnitude are stored as int64, so "1e3" is the
        // integer 1000.
        if (d == std::trunc(d) && std::fabs(d) < 9.2e18) return Data(static_cast<int64_t>(d));
        return Data(d);
      }
    }
    Fail(t, "illegal number syntax: \"" + std::string(t.text) + "\"");
  }

  // Kept so that tokens and errors can be rebuilt from the lexemes' offsets.
  std::string_view src_;
  std::vector<Lexeme> toks_;
  size_t i_ = 0;
  const FuncMap& funcs_;
  // Variable names visible at the current parse point; "$" is always present, matching Exec::Run,
  // which binds it to the data.
  std::vector<std::string_view> vars_{"$"};
};

// ---- execution ----

const Data& Missing() {
  // One shared null value stands for every missing value.
  static const Data kNull;
  return kNull;
}

// A value during execution: a reference into the data, or one made by a function.
struct Val {
  // Always points to a live Data: into the caller's data, a parsed constant, Missing(), or the
  // value owned by hold.
  const Data* p = &Missing();
  // Owns values made during execution; copies of a Val share it, so a Val that points into an
  // owned value keeps that value alive.
  std::shared_ptr<const Data> hold;

  static Val Ref(const Data& d) { return Val{&d, nullptr}; }
  static Val Own(Data d) {
    auto h = std::make_shared<const Data>(std::move(d));
    return Val{h.get(), h};
  }
  const Data& operator*() const { return *p; }
  const Data* operator->() const { return p; }
};

// Go type names for error messages; both integer kinds show as "int".
std::string GoType(const Data& d) {
  switch (d.type()) {
    case Data::value_t::string: return "string";
    case Data::value_t::boolean: return "bool";
    case Data::value_t::number_integer: return "int";
    case Data::value_t::number_unsigned: return "int";  // JSON numbers parse as unsigned when positive
    case Data::value_t::number_float: return "float64";
    case Data::value_t::array: return "[]interface {}";
    case Data::value_t::object: return "map[string]interface {}";
    default: return "<nil>";
  }
}

// Go's %v of a value nested in another (nil prints "<nil>").
void AppendValue(std::string& out, const Data& v) {
  switch (v.type()) {
    case Data::value_t::string: out += v.get_ref<const std::string&>(); break;
    case Data::value_t::boolean: out += v.get<bool>() ? "true" : "false"; break;
    case Data::value_t::number_integer: out += std::to_string(v.get<int64_t>()); break;
    case Data::value_t::number_unsigned: out += std::to_string(v.get<uint64_t>()); break;
    // Floats go through the %v formatting of Sprintf.
    case Data::value_t::number_float: out += Sprintf("%v", {v.get<double>()}); break;
    case Data::value_t::array: {
      out += '[';
      bool first = true;
      // Arrays print as "[1 2 3]", with elements separated by blanks.
      for (const Data& e : v) {
        if (!first) out += ' ';
        first = false;
        AppendValue(out, e);
      }
      out += ']';
      break;
    }
    case Data::value_t::object: {
      // Added for the help screens: an object that carries "$string" prints as that
      // text, the way Go prints a value with a String method (its fields stay readable).
      if (auto it = v.find("$string"); it != v.end() && it->is_string()) {
        out += it->get_ref<const std::string&>();
        break;
      }
      out += "map[";
      bool first = true;
      // Objects print as "map[a:1 b:2]", in the order the object iterates.
      for (auto it = v.begin(); it != v.end(); ++it) {
        if (!first) out += ' ';
        first = false;
        out += it.key() + ":";
        AppendValue(out, it.value());
      }
      out += ']';
      break;
    }
    default: out += "<nil>";
  }
}

// Converts a value for printf. Integers are tagged "int", unsigned values above INT64_MAX are
// tagged "uint64", and arrays and objects are passed as their %v text tagged with their Go type
// name.
FmtArg ToFmtArg(const Data& d) {
  switch (d.type()) {
    case Data::value_t::string: return FmtArg(d.get_ref<const std::string&>());
    case Data::value_t::boolean: return FmtArg(d.get<bool>());
    case Data::value_t::number_integer: return FmtArg(static_cast<long long>(d.get<int64_t>())).Typed("int");
    case Data::value_t::number_unsigned:
      // Unsigned values that fit in int64 are treated as int, the same as negative integers.
      if (d.get<uint64_t>() <= static_cast<uint64_t>(INT64_MAX))
        return FmtArg(static_cast<long long>(d.get<int64_t>())).Typed("int");
      return FmtArg(static_cast<unsigned long long>(d.get<uint64_t>())).Typed("uint64");
    case Data::value_t::number_float: return FmtArg(d.get<double>());
    case Data::value_t::array:
    case Data::value_t::object: {
      std::string s;
      AppendValue(s, d);
      return FmtArg(s).Typed(GoType(d));
    }
    default: return FmtArg();
  }
}

// The outcome of comparing two values: -1, 0, 1; nullopt with *why set when they cannot be.
std::optional<int> Compare(const Data& a, const Data& b, bool ordered, std::string* why) {
  // If either number is a float, both are compared as doubles.
  if (a.is_number() && b.is_number()) {
    if (a.is_number_float() || b.is_number_float()) {
      double x = a.get<double>(), y = b.get<double>();
      return x < y ? -1 : x > y ? 1 : 0;
    }
    // int64 against uint64 without overflow
    bool an = a.is_number_integer() && a.get<int64_t>() < 0, bn = b.is_number_integer() && b.get<int64_t>() < 0;
    if (an != bn) return an ? -1 : 1;
    if (an) {
      int64_t x = a.get<int64_t>(), y = b.get<int64_t>();
      return x < y ? -1 : x > y ? 1 : 0;
    }
    uint64_t x = a.get<uint64_t>(), y = b.get<uint64_t>();
    return x < y ? -1 : x > y ? 1 : 0;
  }
  // Arrays and objects are never comparable, and ordered comparisons reject a bool or null on the
  // left.
  if (a.is_array() || a.is_object() || b.is_array() || b.is_object() || (ordered && (a.is_boolean() || a.is_null()))) {
    *why = "invalid type for comparison";
    return std::nullopt;
  }
  if (a.is_null() || b.is_null()) {
    if (ordered) {
      *why = "invalid type for comparison";
      return std::nullopt;
    }
    // For equality, two nulls are equal and a null against anything else is unequal.
    return a.is_null() && b.is_null() ? 0 : 1;
  }
  // At this point a number against a string, or a string against a bool, is a type mismatch.
  if (a.type() != b.type()) {
    *why = "incompatible types for comparison";
    return std::nullopt;
  }
  if (a.is_string()) {
    int c = a.get_ref<const std::string&>().compare(b.get_ref<const std::string&>());
    return c < 0 ? -1 : c > 0 ? 1 : 0;
  }
  // Only equality reaches this line for bools, since ordered comparisons were rejected above.
  return a.get<bool>() == b.get<bool>() ? 0 : 1;
}

// context is the failing command or operand text that appears after "at" in the message.
struct ExecError {
  size_t pos;
  std::string context;
  std::string msg;
};

// Walks the parse tree and appends to *out_. vars_ is a stack of bindings that each scope cuts
// back to a saved size when it ends.
class Exec {
 public:
  explicit Exec(const FuncMap& funcs) : funcs_(funcs) {}

  // Both "$" and the initial dot refer to the whole data; on an error, Template::Execute returns
  // only the error.
  std::optional<ExecError> Run(const std::vector<Node>& root, const Data& data, std::string& out) {
    out_ = &out;
    vars_.push_back({"$", Val::Ref(data)});
    try {
      Walk(Val::Ref(data), root);
    } catch (const ExecError& e) {
      return e;
    }
    return std::nullopt;
  }

 private:
  [[noreturn]] void Fail(size_t pos, std::string context, std::string msg) {
    throw ExecError{pos, std::move(context), std::move(msg)};
  }

  void Walk(const Val& dot, const std::vector<Node>& list) {
    for (const Node& n : list) {
      switch (n.kind) {
        // Text is copied verbatim; trimming was already done by the lexer.
        case Node::kText: *out_ += n.text; break;
        case Node::kAction: {
          Val v = EvalPipe(dot, n.pipe);
          // An action that declares or assigns prints nothing, so "{{$x := 1}}" produces no
          // output; a null result prints "<no value>".
          if (n.pipe.decl.empty()) *out_ += PrintValue(*v);
          break;
        }
        case Node::kIf:
        case Node::kWith: {
          // Variables bound in the pipeline or the bodies are dropped once the structure ends.
          size_t mark = vars_.size();
          Val v = EvalPipe(dot, n.pipe);
          // with also rebinds dot to the value when it is true; the else branch keeps the outer
          // dot.
          if (IsTrue(*v))
            Walk(n.kind == Node::kWith ? v : dot, n.list);
          else
            Walk(dot, n.else_list);
          vars_.resize(mark);
          break;
        }
        case Node::kRange: Range(dot, n); break;
      }
    }
  }

  // Iterates over arrays by index and over objects by key, running the body once per element with
  // dot set to that element.
  void Range(const Val& dot, const Node& n) {
    size_t mark = vars_.size();
    // The collection itself must not be bound to the names; one() binds the key and element for
    // each pass instead.
    Val v = EvalPipe(dot, n.pipe, false);  // the variables are bound per element below
    auto one = [&](Val key, Val elem) {
      size_t m = vars_.size();
      // One name receives the element; two names receive the key and the element, so "{{range $i,
      // $v := .}}" over ["a","b"] binds 0,"a" and then 1,"b".
      if (n.pipe.decl.size() == 1) Bind(n.pipe, 0, elem);
      if (n.pipe.decl.size() == 2) Bind(n.pipe, 0, key), Bind(n.pipe, 1, elem);
      Walk(elem, n.list);
      // Drops this pass's bindings, including any made in the body.
      vars_.resize(m);
    };
    bool any = false;
    if (v->is_array()) {
      for (size_t i = 0; i < v->size(); i++) {
        any = true;
        // Copying v keeps its hold, so an owned collection stays alive while e.p points into it.
        Val e = v;
        e.p = &(*v)[i];
        one(Val::Own(static_cast<int64_t>(i)), e);
      }
    } else if (v->is_object()) {
      for (auto it = v->begin(); it != v->end(); ++it) {
        any = true;
        Val e = v;
        e.p = &it.value();
        // Object keys are passed as owned string values.
        one(Val::Own(it.key()), e);
      }
    } else if (!v->is_null()) {
      std::string s;
      AppendValue(s, *v);
      Fail(n.pipe.pos, PipeText(n.pipe), "range can't iterate over " + s);
    }
    // The else part runs whenever there was no element, including for an empty array or object.
    if (!any) Walk(dot, n.else_list);
    vars_.resize(mark);
  }

  void Bind(const Pipe& p, size_t k, const Val& v) {
    // ":=" pushes a new binding; "=" replaces the innermost visible binding with the same name.
    if (!p.assign) {
      vars_.push_back({p.decl[k], v});
      return;
    }
    for (size_t i = vars_.size(); i-- > 0;)
      if (vars_[i].first == p.decl[k]) {
        vars_[i].second = v;
        return;
      }
    Fail(p.pos, PipeText(p), "undefined variable: " + std::string(p.decl[k]));
  }

  // The first command runs with no piped value and each later command gets the previous result as
  // its last argument, so ".x | printf "%d"" calls printf with "%d" and .x.
  Val EvalPipe(const Val& dot, const Pipe& p, bool bind = true) {
    Val v;
    bool have = false;
    for (const Command& c : p.cmds) {
      v = EvalCommand(dot, c, have ? &v : nullptr);
      have = true;
    }
    if (bind)
      for (size_t k = 0; k < p.decl.size(); k++) Bind(p, k, v);
    return v;
  }

  // The first operand decides what happens: a function is called, a field is looked up on dot, and
  // any other operand is evaluated on its own.
  Val EvalCommand(const Val& dot, const Command& c, const Val* final) {
    const Arg& first = c.args[0];
    std::span<const Arg> rest(c.args.data() + 1, c.args.size() - 1);
    // A piped value counts as an argument too.
    bool has_args = !rest.empty() || final;
    if (first.kind == Arg::kIdent) {
      // "f.X a" calls f alone and gives the arguments to its field
      if (!first.fields.empty()) return Fields(Call(dot, first, {}, nullptr, c), first.fields, first, has_args);
      return Call(dot, first, rest, final, c);
    }
    if (first.kind == Arg::kField) return Fields(dot, first.fields, first, has_args);
    // "{{$x 1}}" or "{{3 | $x}}" fails here.
    if (has_args) Fail(first.pos, ArgText(first), "can't give argument to non-function " + ArgText(first));
    return EvalArg(dot, first);
  }

  // Evaluates one operand, then applies its field chain.
  Val EvalArg(const Val& dot, const Arg& a) {
    switch (a.kind) {
      case Arg::kDot: return dot;
      case Arg::kNil: return Val();
      case Arg::kConst: return Val::Ref(a.constant);
      case Arg::kField: return Fields(dot, a.fields, a, false);
      case Arg::kVar: return Fields(Var(a), a.fields, a, false);
      // A function used as an operand is called with no arguments; the Command built here exists
      // only to name it in errors.
      case Arg::kIdent: return Fields(Call(dot, a, {}, nullptr, Command{{}, a.pos, a.name}), a.fields, a, false);
      case Arg::kPipe: return Fields(EvalPipe(dot, *a.pipe), a.fields, a, false);
    }
    return Val();
  }

  // Searches from the top of the stack, so inner bindings shadow outer ones.
  Val Var(const Arg& a) {
    for (size_t i = vars_.size(); i-- > 0;)
      if (vars_[i].first == a.name) return vars_[i].second;
    Fail(a.pos, std::string(a.name), "undefined variable: " + std::string(a.name));
  }

  // With data {"a":{"b":1}}, ".a.b" gives 1, ".a.c" gives the missing value (printed as "<no
  // value>"), and ".a.b.c" fails with "can't evaluate field c in type int".
  Val Fields(Val v, const std::vector<std::string_view>& fields, const Arg& a, bool has_args) {
    for (size_t k = 0; k < fields.size(); k++) {
      std::string_view f = fields[k];
      if (v->is_null()) return Val();  // a missing value has no fields, and that is no error
      // Arguments are rejected only once the walk reaches the last field of an object.
      if (!v->is_object()) Fail(a.pos, ArgText(a), "can't evaluate field " + std::string(f) + " in type " + GoType(*v));
      if (has_args && k + 1 == fields.size()) Fail(a.pos, ArgText(a), std::string(f) + " is not a method but has arguments");
      auto it = v->find(f);
      // An absent key is not an error either; it gives the missing value.
      if (it == v->end()) return Val();
      // Only the pointer moves; hold still keeps an owned root alive.
      v.p = &*it;
    }
    return v;
  }

  // FuncMap entries are tried first, then the built-ins. arg evaluates an operand only when asked,
  // so and/or stop evaluating once the result is decided.
  Val Call(const Val& dot, const Arg& fn, std::span<const Arg> args, const Val* final, const Command& c) {
    std::string_view name = fn.name;
    size_t argc = args.size() + (final ? 1 : 0);
    // Index args.size() stands for the piped value.
    auto arg = [&](size_t k) { return k < args.size() ? EvalArg(dot, args[k]) : *final; };
    auto fail = [&](const std::string& msg) { Fail(fn.pos, CommandText(c), "error calling " + std::string(name) + ": " + msg); };
    auto want = [&](size_t n) {
      if (argc != n)
        Fail(fn.pos, std::string(name),
             "wrong number of args for " + std::string(name) + ": want " + std::to_string(n) + " got " + std::to_string(argc));
    };

    if (auto it = funcs_.find(name); it != funcs_.end()) {
      Result<Data> r;
      // A single argument is passed as a one-element span over the value itself; with more
      // arguments, each value is copied into a vector.
      if (argc == 1) {
        // One argument is passed in place (help functions take whole command lists).
        Val only = arg(0);
        r = it->second(std::span<const Data>(only.p, 1));
      } else {
        std::vector<Data> values;
        for (size_t k = 0; k < argc; k++) values.push_back(*arg(k));
        r = it->second(values);
      }
      // Function errors are reported as "error calling name: message".
      if (!r) fail(r.error().Message());
      return Val::Own(std::move(*r));
    }
    // Returns the first value that decides the result, or else the last value: "and 1 0 2" gives 0
    // and "or 0 "" 3" gives 3.
    if (name == "and" || name == "or") {
      if (argc == 0) Fail(fn.pos, std::string(name), "wrong number of args for " + std::string(name) + ": want at least 1 got 0");
      Val v;
      for (size_t k = 0; k < argc; k++) {
        v = arg(k);
        if (IsTrue(*v) != (name == "and")) break;
      }
      return v;
    }
    if (name == "not") {
      want(1);
      return Val::Own(!IsTrue(*arg(0)));
    }
    // For a string, the length counts bytes.
    if (name == "len") {
      want(1);
      Val v = arg(0);
      if (v->is_string()) return Val::Own(static_cast<int64_t>(v->get_ref<const std::string&>().size()));
      if (v->is_array() || v->is_object()) return Val::Own(static_cast<int64_t>(v->size()));
      // fail throws, so execution never continues past this line.
      fail(v->is_null() ? "len of nil pointer" : "len of type " + GoType(*v));
    }
    // print and printf evaluate all their arguments first.
    if (name == "print" || name == "printf") {
      std::vector<Data> values;
      for (size_t k = 0; k < argc; k++) values.push_back(*arg(k));
      std::string s;
      if (name == "printf") {
        // The format must be a string and comes first.
        if (values.empty() || !values[0].is_string()) Fail(fn.pos, CommandText(c), "wrong type for value; expected string");
        std::vector<FmtArg> fa;
        for (size_t k = 1; k < values.size(); k++) fa.push_back(ToFmtArg(values[k]));
        return Val::Own(SprintfList(values[0].get_ref<const std::string&>(), fa));
      }
      // Sprint: a blank between operands when neither is a string
      for (size_t k = 0; k < values.size(); k++) {
        // "print 1 2 "a" 3" gives "1 2a3".
        if (k > 0 && !values[k].is_string() && !values[k - 1].is_string()) s += ' ';
        AppendValue(s, values[k]);
      }
      return Val::Own(s);
    }
    // comparisons
    if (name == "eq") {
      if (argc < 2) fail("missing argument for comparison");
      Val a = arg(0);
      for (size_t k = 1; k < argc; k++) {
        std::string why;
        auto r = Compare(*a, *arg(k), false, &why);
        if (!r) fail(why);
        if (*r == 0) return Val::Own(true);
      }
      return Val::Own(false);
    }
    // The names left here (ne, lt, le, gt and ge) take exactly two arguments; ne uses the
    // unordered rules, so it accepts nulls and bools.
    want(2);
    std::string why;
    auto r = Compare(*arg(0), *arg(1), name != "ne", &why);
    if (!r) fail(why);
    bool res = name == "ne" ? *r != 0 : name == "lt" ? *r < 0 : name == "le" ? *r <= 0 : name == "gt" ? *r > 0 : *r >= 0;
    return Val::Own(res);
  }

  const FuncMap& funcs_;
  std::string* out_ = nullptr;
  // The names are views into the template source, held in declaration order.
  std::vector<std::pair<std::string_view, Val>> vars_;
};

std::pair<int, int> LineCol(std::string_view text, size_t pos) {
  pos = std::min(pos, text.size());
  std::string_view before = text.substr(0, pos);
  int line = 1 + static_cast<int>(std::count(before.begin(), before.end(), '\n'));
  size_t nl = before.rfind('\n');
  int col = static_cast<int>(nl == std::string_view::npos ? pos : pos - nl - 1);
  return {line, col};
}

}  // namespace

// Owns the source that all tokens, tree nodes and variable names view, together with the function
// map and the parsed tree.
struct Template::Impl {
  std::string name;
  std::string source;
  FuncMap funcs;
  std::vector<Node> root;
};

Result<Template> Template::Parse(std::string_view name, std::string_view text, FuncMap funcs) {
  auto impl = std::make_shared<Impl>();
  impl->name = std::string(name);
  // The source is copied into Impl before lexing, so every view stays valid after Parse returns.
  impl->source = std::string(text);
  impl->funcs = std::move(funcs);
  // Keeps every offset within the lexer's 32-bit fields.
  if (impl->source.size() >= UINT32_MAX) return Fail("template: " + impl->name + ": too large");
  std::vector<Lexeme> toks;
  std::optional<SyntaxError> err = Lexer(impl->source).Run(toks);
  // The parser runs only when lexing succeeded.
  if (!err) err = Parser(impl->source, std::move(toks), impl->funcs).Run(impl->root);
  if (err) {
    // Parse errors report only a line number.
    auto [line, col] = LineCol(impl->source, err->pos);
    (void)col;
    return Fail("template: " + impl->name + ":" + std::to_string(line) + ": " + err->msg);
  }
  Template t;
  t.impl_ = std::move(impl);
  return t;
}

// A fresh Exec for each call, so no variables or output carry over between executions.
Result<std::string> Template::Execute(const Data& data) const {
  // A default-constructed Template has no Impl.
  if (!impl_) return Fail("template: incomplete or empty template");
  std::string out;
  Exec ex(impl_->funcs);
  if (auto err = ex.Run(impl_->root, data, out)) {
    auto [line, col] = LineCol(impl_->source, err->pos);
    return Fail("template: " + impl_->name + ":" + std::to_string(line) + ":" + std::to_string(col) +
                ": executing \"" + impl_->name + "\" at <" + err->context + ">: " + err->msg);
  }
  return out;
}

const std::string& Template::name() const {
  static const std::string kEmpty;
  return impl_ ? impl_->name : kEmpty;
}

// A null at the top level prints "<no value>", while a null nested in an array or object prints
// "<nil>" through AppendValue.
std::string PrintValue(const Data& v) {
  if (v.is_null()) return "<no value>";
  std::string s;
  AppendValue(s, v);
  return s;
}

// false, zero, the empty string, an empty array or object, and null are false; everything else is
// true.
bool IsTrue(const Data& v) {
  switch (v.type()) {
    case Data::value_t::boolean: return v.get<bool>();
    case Data::value_t::number_integer: return v.get<int64_t>() != 0;
    case Data::value_t::number_unsigned: return v.get<uint64_t>() != 0;
    case Data::value_t::number_float: return v.get<double>() != 0;
    case Data::value_t::string: return !v.get_ref<const std::string&>().empty();
    case Data::value_t::array:
    case Data::value_t::object: return !v.empty();
    default: return false;
  }
}

}  // namespace qv::tmpl
