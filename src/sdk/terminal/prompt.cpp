/*
 * Asks a question, reads one trimmed line and stores the answer in the caller's destination: a
 * pointer to a bool, integer, floating or string value, or to an std::any holding one of those.
 * Without choices, the answer is converted by the destination's kind and the current value is
 * offered as the default. With choices, a numbered list is shown and the picked text is stored.
 * Both paths loop in AskUntilTaken, which repeats the question with a red hint until an answer is
 * taken or NoLoop stops it.
 */
#include "sdk/terminal/prompt.hpp"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/platform.hpp"
#include "sdk/i18n/sdk_i18n.hpp"
#include "sdk/terminal/color.hpp"
#include "support/ascii.hpp"
#include "support/gofmt.hpp"

namespace qv::sdk::terminal {

namespace {

// OutOfRange gets no hint here, so the value hinter falls back to the error's own message. Only
// choices raise that kind, and their hinter ignores the kind.
const char* RetryHint(InputErrorKind kind) {
  switch (kind) {
    case InputErrorKind::Empty:
      return "Please enter value.";
    case InputErrorKind::NotNumber:
      return "Please enter a valid number.";
    case InputErrorKind::NotFloat:
      return "Please enter a valid floating number.";
    case InputErrorKind::NotYesNo:
      return "Please enter 'y', 'n', 'yes' or 'no'.";
    case InputErrorKind::OutOfRange:
      break;
  }
  return nullptr;
}

// Wraps the shared error of this kind from FixedInputError, which is the object IsInputError
// compares against.
std::unexpected<Error> FailInput(InputErrorKind kind) { return std::unexpected(FixedInputError(kind)); }

// Strips isspace characters from both ends, so "  42\r" read from a CRLF line becomes "42".
std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

// Decimal integers with an optional sign, as the whole text.
template <class T>
bool ParseInt(const std::string& s, T* out) {
  std::string_view v = s;
  // from_chars takes no '+', so a signed target drops one leading plus ("+7" gives 7). For
  // unsigned targets the plus stays and the next check rejects it, as it also rejects the second
  // plus in "++7".
  if (v.starts_with('+') && std::is_signed_v<T>) v.remove_prefix(1);
  if (v.empty() || v[0] == '+') return false;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), *out);
  // The whole text must be used: "12ab" fails, and a value beyond T's range fails through the
  // error code.
  return ec == std::errc() && end == v.data() + v.size();
}

bool ParseFloat(const std::string& s, double* out) {
  // Needed because strtod consumes nothing from an empty string, which would leave end at the
  // string's end and let "" pass.
  if (s.empty()) return false;
  char* end = nullptr;
  *out = std::strtod(s.c_str(), &end);
  return end == s.c_str() + s.size();
}

// Stores `answer` converted to T.
template <class T>
Result<void> Store(const std::string& answer, T* dest) {
  if constexpr (std::is_same_v<T, bool>) {
    std::string a = AsciiLower(answer);
    if (a == "y" || a == "yes")
      *dest = true;
    else if (a == "n" || a == "no")
      *dest = false;
    else
      return FailInput(InputErrorKind::NotYesNo);
  } else if constexpr (std::is_same_v<T, std::string>) {
    *dest = answer;
  } else if constexpr (std::is_floating_point_v<T>) {
    double v;
    if (!ParseFloat(answer, &v)) return FailInput(InputErrorKind::NotFloat);
    *dest = static_cast<T>(v);
  } else if constexpr (std::is_signed_v<T>) {
    // Parsing at 64 bits means text beyond int64_t fails as NotNumber before any narrowing.
    int64_t v;
    if (!ParseInt(answer, &v)) return FailInput(InputErrorKind::NotNumber);
    *dest = static_cast<T>(v);  // into the destination's width
  } else {
    uint64_t v;
    if (!ParseInt(answer, &v)) return FailInput(InputErrorKind::NotNumber);
    *dest = static_cast<T>(v);
  }
  return {};
}

// Calls f with a pointer to the value a std::any holds, when it holds a kind a
// destination can be; returns false otherwise.
template <class F>
bool VisitAny(std::any& a, F&& f) {
  auto try_kind = [&]<class T>(T*) {
    // any_cast through a pointer gives null unless the held type is exactly T, so a held value is
    // never converted between kinds.
    if (T* p = std::any_cast<T>(&a)) {
      f(p);
      return true;
    }
    return false;
  };
  return try_kind((bool*)nullptr) || try_kind((int8_t*)nullptr) || try_kind((int16_t*)nullptr) ||
         try_kind((int32_t*)nullptr) || try_kind((int64_t*)nullptr) || try_kind((long long*)nullptr) ||
         try_kind((uint8_t*)nullptr) || try_kind((uint16_t*)nullptr) || try_kind((uint32_t*)nullptr) ||
         try_kind((uint64_t*)nullptr) || try_kind((unsigned long long*)nullptr) || try_kind((float*)nullptr) ||
         try_kind((double*)nullptr) || try_kind((std::string*)nullptr);
}

// A value as %v prints it.
template <class T>
std::string DefaultText(const T& v) {
  if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>)
    return Sprintf("%v", {v});
  else if constexpr (std::is_floating_point_v<T>)
    return Sprintf("%v", {static_cast<double>(v)});
  else if constexpr (std::is_signed_v<T>)
    return Sprintf("%v", {static_cast<long long>(v)});
  else
    return Sprintf("%v", {static_cast<unsigned long long>(v)});
}

const char* TypeName(const Destination& d) {
  static const char* const names[] = {"*bool",   "*int8",    "*int16",   "*int32",  "*int64",
                                      "*int64",  "*uint8",   "*uint16",  "*uint32", "*uint64",
                                      "*uint64", "*float32", "*float64", "*string", "*interface {}"};
  // Indexed by the variant's alternative index, so this list must follow Destination's order; both
  // 64-bit spellings print the same name.
  return names[d.index()];
}

bool IsNull(const Destination& d) {
  return std::visit([](auto* p) { return p == nullptr; }, d);
}

}  // namespace

std::string InputError::Message() const {
  switch (kind_) {
    case InputErrorKind::Empty:
      return "input is empty";
    case InputErrorKind::NotNumber:
      return "input is not a number";
    case InputErrorKind::NotFloat:
      return "input is not a floating point number";
    case InputErrorKind::NotYesNo:
      return "input must be 'y', 'n', 'yes' or 'no'";
    case InputErrorKind::OutOfRange:
      return "input is out of range";
  }
  return "";
}

const Error& FixedInputError(InputErrorKind kind) {
  static const Error errors[] = {
      Error(InputError(InputErrorKind::Empty)),      Error(InputError(InputErrorKind::NotNumber)),
      Error(InputError(InputErrorKind::NotFloat)),   Error(InputError(InputErrorKind::NotYesNo)),
      Error(InputError(InputErrorKind::OutOfRange)),
  };
  // The table is indexed by the enum value, so it must list the kinds in the enum's order.
  return errors[static_cast<int>(kind)];
}

// Matches by the identity of the base object, not by comparing kinds, so only errors taken from
// the table above count.
bool IsInputError(const Error& e, InputErrorKind kind) { return &e.Base() == &FixedInputError(kind).Base(); }

Prompt::Prompt(std::string message, std::vector<std::string> choices, PromptOptions options, io::Reader& reader,
               io::Writer& writer, int reader_fd)
    : message_(std::move(message)),
      choices_(std::move(choices)),
      options_(std::move(options)),
      reader_(reader),
      writer_(writer),
      reader_fd_(reader_fd) {}

Result<void> Prompt::Resolve(Destination dest) { return choices_.empty() ? ResolveValue(dest) : ResolveChoice(dest); }

// Reads up to a line feed. The end of input after some bytes ends the line like a
// line feed would, so a piped last answer without one is not lost.
Result<std::string> Prompt::ReadLine() {
  std::string line;
  bool any = false;
  // Stops at the first line feed, so any bytes after it stay in the reader for the next question.
  for (int c; (c = reader_.Get()) != io::Reader::kEnd;) {
    any = true;
    if (c == '\n') return Trim(line);
    line += static_cast<char>(c);
  }
  // Only an end of input before any byte fails; Failed tells a read error apart from a plain end.
  if (!any) return Fail(reader_.Failed() ? "read error" : "EOF");
  return Trim(line);
}

Result<std::string> Prompt::Ask(const std::string& question) {
  writer_ << question + PromptColor(">") + " ";
  bool console = reader_fd_ >= 0 && platform::IsTerminal(reader_fd_);
  Result<std::string> answer;
  if (options_.HideInput) {
    if (console) {
      platform::EchoOff hidden(reader_fd_);  // restores the mode however we leave
      answer = ReadLine();
    } else {
      answer = ReadLine();
    }
    // Hidden input does not show the Enter key, so the line break is written here in both
    // branches.
    writer_ << "\n";
  } else {
    answer = ReadLine();
    if (answer && !console) writer_ << *answer + "\n";  // a transcript shows piped answers
  }
  if (!answer) return Fail(SDKTranslateText("Could not read from input: ") + answer.error().Message());
  return answer;
}

Result<void> Prompt::ResolveValue(Destination dest) {
  auto bad = [&](const std::string& why) { return Fail(Sprintf("%s (%v)", {message_, why})); };
  if (IsNull(dest)) return bad("invalid destination: nil");
  if (auto* a = std::get_if<std::any*>(&dest)) {
    // An std::any destination must already hold one of VisitAny's kinds, because the held type
    // decides how the answer is parsed; an empty one is reported as <nil>.
    bool known = VisitAny(**a, [](auto*) {});
    if (!known) {
      std::string type = (*a)->has_value() ? (*a)->type().name() : "<nil>";
      return bad("invalid destination: pointer to an interface of an unknown type " + type);
    }
  }

  std::string question = message_;
  if (!options_.HideDefault) {
    std::visit(
        [&](auto* p) {
          using T = std::remove_pointer_t<decltype(p)>;
          if constexpr (std::is_same_v<T, bool>) {
            // The capital letter marks the current value; a required bool shows no default.
            question += options_.Required ? " [y/n]" : *p ? " [Y/n]" : " [y/N]";
          } else if constexpr (std::is_same_v<T, std::any>) {
            VisitAny(*p, [&](auto* v) {
              // Other defaults turn the question into message (value), as in "Port (8080)"; an
              // std::any holding a bool is shown this way too, as "(true)".
              if (!options_.Required) question = Sprintf("%s (%v)", {message_, DefaultText(*v)});
            });
          } else if (!options_.Required) {
            question = Sprintf("%s (%v)", {message_, DefaultText(*p)});
          }
        },
        dest);
  }

  auto take = [&](const std::string& answer) -> Result<void> {
    // Validate sees the trimmed text before any conversion; its error is returned as it is, and
    // the hinter shows its message.
    if (options_.Validate)
      if (auto ok = options_.Validate(answer); !ok) return ok;
    return std::visit(
        [&](auto* p) -> Result<void> {
          using T = std::remove_pointer_t<decltype(p)>;
          if constexpr (std::is_same_v<T, std::any>) {
            Result<void> r;
            VisitAny(*p, [&](auto* held) {
              // Conversion goes into a copy, so a failed parse leaves the held value untouched.
              auto fresh = *held;
              r = Store(answer, &fresh);
              if (r) *p = fresh;
            });
            return r;
          } else {
            return Store(answer, p);
          }
        },
        dest);
  };
  auto hint = [](const Error& e) {
    const auto* input = e.As<InputError>();
    const char* text = input ? RetryHint(input->kind()) : nullptr;
    // Input errors get the retry line; any other error, such as one from Validate, shows its own
    // message.
    return text ? SDKTranslateText(text) : e.Message();
  };
  return AskUntilTaken(question, take, hint);
}

Result<void> Prompt::ResolveChoice(Destination dest) {
  auto* text = std::get_if<std::string*>(&dest);
  // Choices are stored as text, so only a std::string pointer is accepted; a null one fails
  // through a separate check.
  if (!text) return Fail(Sprintf("%s (unsupported destination type: %s)", {message_, TypeName(dest)}));
  if (!*text) return Fail(Sprintf("%s (%v)", {message_, "invalid destination: nil"}));
  std::string& value = **text;

  std::string question = message_;
  // The choices carry a server's names: shown, never obeyed by the terminal.
  for (size_t i = 0; i < choices_.size(); ++i)
    question += "\n" + Sprintf("%d. %s", {i + 1, VisibleText(choices_[i], false)});
  question += SDKTranslateText("\nEnter a number");
  if (!options_.HideDefault && !options_.Required) {
    // Finds the current value among the choices. With duplicates the last match wins, and no match
    // shows "()"; choices {"a","b"} with value "b" give " (2)".
    size_t current = 0;
    for (size_t i = 0; i < choices_.size(); ++i)
      if (choices_[i] == value) current = i + 1;
    question += current ? Sprintf(" (%d)", {current}) : " ()";
  }

  auto take = [&](const std::string& answer) -> Result<void> {
    long long n;
    // With two choices, "x" fails as NotNumber and "0" or "3" as OutOfRange; "+2" passes because
    // the signed parse drops the plus.
    if (!ParseInt(answer, &n)) return FailInput(InputErrorKind::NotNumber);
    if (n < 1 || n > static_cast<long long>(choices_.size())) return FailInput(InputErrorKind::OutOfRange);
    value = choices_[n - 1];
    return {};
  };
  // Whatever was wrong, the range is what to type.
  auto hint = [&](const Error&) {
    return SDKTranslateText("Please enter a number between 1 to {{.Count}}.", {{"Count", choices_.size()}});
  };
  return AskUntilTaken(question, take, hint);
}

Result<void> Prompt::AskUntilTaken(const std::string& question, const Taker& take, const Hinter& hint) {
  for (;;) {
    auto answer = Ask(question);
    if (!answer) return std::unexpected(answer.error());
    Result<void> taken;
    // An empty answer to an optional question leaves taken as success, so the destination keeps
    // its default.
    if (!answer->empty())
      taken = take(*answer);
    else if (options_.Required)
      taken = FailInput(InputErrorKind::Empty);
    if (taken || options_.NoLoop) return taken;
    writer_ << FailureColor(hint(taken.error())) + "\n";
  }
}

}  // namespace qv::sdk::terminal
