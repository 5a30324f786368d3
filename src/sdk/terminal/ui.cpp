/*
 * Implements the UI interface over an input reader, output and error writers and the input's
 * descriptor. Message operations format their text only when arguments are given, then pass it
 * through Line, which makes control characters visible before writing. The quiet flag mutes every
 * message operation except Print, Say and the message of Failed. Questions build a Prompt over the
 * same streams and descriptor, resolve it into a local variable and return that value or the
 * prompt's error.
 */
#include "sdk/terminal/ui.hpp"

#include <unistd.h>

#include "platform/platform.hpp"
#include "sdk/i18n/sdk_i18n.hpp"
#include "sdk/terminal/color.hpp"

namespace qv::sdk::terminal {

namespace {

// With no arguments the text is copied as it is: a message like "50% done" is printed unchanged
// instead of being read as a format.
std::string Format(std::string_view message, FmtArgs args) {
  return args.size() == 0 ? std::string(message) : Sprintf(message, args);
}

class TerminalUI final : public UI {
 public:
  TerminalUI(io::Reader& in, io::Writer& out, io::Writer& err, int in_fd)
      : in_(in), out_(out), err_(err), in_fd_(in_fd) {}

  Result<std::string> Ask(std::string_view message, FmtArgs args) override {
    return AskText(Format(message, args), false);
  }

  Result<std::string> AskForPassword(std::string_view message, FmtArgs args) override {
    return AskText(Format(message, args), true);
  }

  terminal::Prompt ChoicesPrompt(std::string_view message, std::vector<std::string> choices,
                                 std::optional<PromptOptions> options) override {
    return terminal::Prompt(std::string(message), std::move(choices), options.value_or(PromptOptions{}), in_, out_,
                            in_fd_);
  }

  Result<bool> Confirm(std::string_view message, FmtArgs args) override {
    return ConfirmWithDefault(false, message, args);
  }

  Result<bool> ConfirmWithDefault(bool def, std::string_view message, FmtArgs args) override {
    // The Prompt takes the destination's current value as the default, so an empty answer leaves
    // `def`: with def = true, pressing Enter returns true.
    bool answer = def;
    auto r = Question(Format(message, args)).Resolve(&answer);
    if (!r) return std::unexpected(r.error());
    return answer;
  }

  void Failed(std::string_view message, FmtArgs args) override {
    // When quiet, the "FAILED" header and the blank line after the message are dropped, but the
    // message itself still goes to the error stream.
    if (!quiet_) Line(err_, FailureColor(SDKTranslateText("FAILED")));
    Line(err_, Format(message, args));
    if (!quiet_) Line(err_, "");
  }

  void Info(std::string_view message, FmtArgs args) override {
    if (!quiet_) Line(err_, Format(message, args));
  }

  void Ok() override {
    if (!quiet_) Line(out_, SuccessColor(SDKTranslateText("OK")));
  }

  void Print(std::string_view message, FmtArgs args) override { Line(out_, Format(message, args)); }

  terminal::Prompt Prompt(std::string_view message, std::optional<PromptOptions> options) override {
    return terminal::Prompt(std::string(message), {}, options.value_or(PromptOptions{}), in_, out_, in_fd_);
  }

  bool Quiet() const override { return quiet_; }

  void Say(std::string_view message, FmtArgs args) override { Print(message, args); }

  Result<int> SelectOne(const std::vector<std::string>& choices, std::string_view message, FmtArgs args) override {
    std::string answer;
    PromptOptions opts;
    // Choice prompts keep NoLoop off, so a bad answer is asked again; the empty string `answer`
    // starts with is not shown as a default.
    opts.HideDefault = true;
    auto r = terminal::Prompt(Format(message, args), choices, opts, in_, out_, in_fd_).Resolve(&answer);
    if (!r) return std::unexpected(r.error());
    // Returns the first position holding the chosen text. An empty answer leaves `answer` empty,
    // so this gives -1 unless one of the choices is itself empty.
    for (size_t i = 0; i < choices.size(); ++i)
      if (choices[i] == answer) return static_cast<int>(i);
    return -1;
  }

  void SetQuiet(bool quiet) override { quiet_ = quiet; }

  std::unique_ptr<terminal::Table> Table(std::vector<std::string> headers) override {
    return std::make_unique<PrintableTable>(out_, std::move(headers));
  }

  void Verbose(std::string_view message, FmtArgs args) override {
    if (!quiet_) Line(out_, Format(message, args));
  }

  void Warn(std::string_view message, FmtArgs args) override {
    if (!quiet_) Line(err_, WarningColor(Format(message, args)));
  }

  io::Writer& Writer() override { return out_; }

 private:
  // Messages carry what a server or a user wrote: shown, never obeyed by the terminal.
  static void Line(io::Writer& w, std::string_view text) {
    std::string line = VisibleText(text, true);
    // The newline is added after VisibleText, so it is never rewritten, and the whole line goes
    // out in a single write.
    line += '\n';
    w << line;
  }

  // The fixed options of the question operations.
  terminal::Prompt Question(std::string message, bool hide_input = false) {
    PromptOptions opts;
    opts.HideInput = hide_input;
    opts.HideDefault = true;
    // With NoLoop, a bad answer such as "maybe" to Confirm comes back as an error from Resolve and
    // is not asked again.
    opts.NoLoop = true;
    return terminal::Prompt(std::move(message), {}, opts, in_, out_, in_fd_);
  }

  Result<std::string> AskText(std::string message, bool hide_input) {
    std::string answer;
    auto r = Question(std::move(message), hide_input).Resolve(&answer);
    if (!r) return std::unexpected(r.error());
    return answer;
  }

  io::Reader& in_;
  io::Writer& out_;
  io::Writer& err_;
  int in_fd_;
  bool quiet_ = false;
};

}  // namespace

std::unique_ptr<UI> NewTerminalUI(io::Reader& in, io::Writer& out, io::Writer& err, int in_fd) {
  return std::make_unique<TerminalUI>(in, out, err, in_fd);
}

std::unique_ptr<UI> NewStdTerminalUI() {
  // STDIN_FILENO lets the Prompt check whether standard input is a terminal, which decides whether
  // answers are echoed and whether they can be hidden.
  return NewTerminalUI(platform::StdIn(), ConsoleOut(), ConsoleErrOut(), STDIN_FILENO);
}

}  // namespace qv::sdk::terminal
