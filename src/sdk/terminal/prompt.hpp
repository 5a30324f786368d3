// One question on the terminal, its answer stored into a typed destination: text,
// a number, yes/no, or one of a numbered list of choices.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "support/error.hpp"
#include "support/io.hpp"

namespace qv::sdk::terminal {

// Checks a non-empty answer of a single-value prompt before it is stored.
using ValidateFunc = std::function<Result<void>(const std::string& answer)>;

struct PromptOptions {
  bool Required = false;     // an empty answer is an error instead of keeping the default
  bool HideInput = false;    // read without echo (passwords)
  bool HideDefault = false;  // do not show the destination's current value
  bool NoLoop = false;       // return the first bad answer's error instead of asking again
  ValidateFunc Validate;     // may be empty
};

// Where an answer goes; the value it holds before the question is the default.
// A std::any is answered in the kind it currently holds.
using Destination = std::variant<bool*, int8_t*, int16_t*, int32_t*, int64_t*, long long*, uint8_t*, uint16_t*,
                                 uint32_t*, uint64_t*, unsigned long long*, float*, double*, std::string*, std::any*>;

// The fixed answer errors; each kind is one shared instance.
enum class InputErrorKind { Empty, NotNumber, NotFloat, NotYesNo, OutOfRange };

class InputError : public ErrorBase {
 public:
  explicit InputError(InputErrorKind kind) : kind_(kind) {}
  InputErrorKind kind() const { return kind_; }
  std::string Message() const override;

 private:
  InputErrorKind kind_;
};

const Error& FixedInputError(InputErrorKind kind);
bool IsInputError(const Error& e, InputErrorKind kind);

// A question bound to its streams. `reader_fd` is the descriptor behind `reader`
// (-1 when there is none); a terminal there gets no echo of the answer and can
// hide it.
class Prompt {
 public:
  Prompt(std::string message, std::vector<std::string> choices, PromptOptions options, io::Reader& reader,
         io::Writer& writer, int reader_fd = -1);

  // Asks and stores the answer; a prompt with choices stores the chosen text.
  Result<void> Resolve(Destination dest);

 private:
  Result<void> ResolveValue(Destination dest);
  Result<void> ResolveChoice(Destination dest);
  // Writes the question and the marker, then reads one trimmed answer.
  Result<std::string> Ask(const std::string& question);
  Result<std::string> ReadLine();
  // Asks until `take` accepts a non-empty answer (an empty one passes unless
  // Required), or once with NoLoop; after a refusal writes `hint` of the error.
  using Taker = std::function<Result<void>(const std::string&)>;
  using Hinter = std::function<std::string(const Error&)>;
  Result<void> AskUntilTaken(const std::string& question, const Taker& take, const Hinter& hint);

  std::string message_;
  std::vector<std::string> choices_;
  PromptOptions options_;
  io::Reader& reader_;
  io::Writer& writer_;
  int reader_fd_;
};

}  // namespace qv::sdk::terminal
