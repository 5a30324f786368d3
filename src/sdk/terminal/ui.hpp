// The object commands talk to the user through: messages, "OK" and "FAILED",
// warnings, questions, tables and the raw output stream for JSON.
//
// Message operations take a message and optional format arguments. With arguments
// the message is a format ("%s", "%d", ...) filled with them; without, it is written
// unchanged, so text from a server or a user is never read as a format. Each line
// goes out with one write.
#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/terminal/prompt.hpp"
#include "sdk/terminal/table.hpp"
#include "support/gofmt.hpp"
#include "support/io.hpp"

namespace qv::sdk::terminal {

using FmtArgs = std::initializer_list<FmtArg>;

class UI {
 public:
  virtual ~UI() = default;

  // Free text; an empty answer is an empty text.
  virtual Result<std::string> Ask(std::string_view message, FmtArgs args = {}) = 0;
  // As Ask, without echo on a terminal.
  virtual Result<std::string> AskForPassword(std::string_view message, FmtArgs args = {}) = 0;
  // An unresolved choice prompt over this UI's streams; the message is not formatted.
  virtual terminal::Prompt ChoicesPrompt(std::string_view message, std::vector<std::string> choices,
                                         std::optional<PromptOptions> options = std::nullopt) = 0;
  // Yes or no; an empty answer is no. A bad answer is an error (not asked again).
  virtual Result<bool> Confirm(std::string_view message, FmtArgs args = {}) = 0;
  // As Confirm; an empty answer is `def`.
  virtual Result<bool> ConfirmWithDefault(bool def, std::string_view message, FmtArgs args = {}) = 0;
  // "FAILED", the message, an empty line on the error stream; quiet keeps only the message.
  virtual void Failed(std::string_view message, FmtArgs args = {}) = 0;
  // An informational line on the error stream; muted when quiet.
  virtual void Info(std::string_view message, FmtArgs args = {}) = 0;
  // "OK" on the output stream; muted when quiet.
  virtual void Ok() = 0;
  virtual void Print(std::string_view message, FmtArgs args = {}) = 0;
  // An unresolved single-value prompt over this UI's streams; the message is not formatted.
  virtual terminal::Prompt Prompt(std::string_view message, std::optional<PromptOptions> options = std::nullopt) = 0;
  virtual bool Quiet() const = 0;
  virtual void Say(std::string_view message, FmtArgs args = {}) = 0;
  // The position (from 0) of the chosen text; -1 for an empty answer.
  virtual Result<int> SelectOne(const std::vector<std::string>& choices, std::string_view message,
                                FmtArgs args = {}) = 0;
  virtual void SetQuiet(bool quiet) = 0;
  virtual std::unique_ptr<terminal::Table> Table(std::vector<std::string> headers) = 0;
  // A line on the output stream; muted when quiet.
  virtual void Verbose(std::string_view message, FmtArgs args = {}) = 0;
  // A line in the warning colour on the error stream; muted when quiet.
  virtual void Warn(std::string_view message, FmtArgs args = {}) = 0;
  // The output stream (for JSON).
  virtual io::Writer& Writer() = 0;
};

// The terminal UI over the given streams. `in_fd` is the descriptor behind `in`
// (-1 for none): when it is a terminal, answers are not echoed and can be hidden.
std::unique_ptr<UI> NewTerminalUI(io::Reader& in, io::Writer& out, io::Writer& err, int in_fd = -1);

// The standard instance: standard input, ConsoleOut() and ConsoleErrOut().
std::unique_ptr<UI> NewStdTerminalUI();

}  // namespace qv::sdk::terminal
