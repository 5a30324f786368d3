/*
 * Checks the terminal UI made by NewTerminalUI: which stream each kind of message reaches, what
 * quiet mode keeps, the coloured and translated OK/FAILED headers, and how the question methods
 * read, check and echo answers. UITest builds one UI over an in-memory reader and two string
 * writers, feeds answers through Input and compares the writers afterwards. PtyTest instead reads
 * from the slave side of a pseudo-terminal and types into the master, so that echo handling on a
 * real terminal can be seen.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/platform.hpp"
#include "sdk/i18n/sdk_i18n.hpp"
#include "sdk/terminal/color.hpp"
#include "sdk/terminal/ui.hpp"

namespace qv::sdk::terminal {
namespace {

class UITest : public ::testing::Test {
 protected:
  // Colours are a process-wide switch; off, the expected strings carry no escape codes, and the
  // test that turns them on switches them off again.
  void SetUp() override { SetColorsOff(true); }
  void Input(std::string s) { in = io::StringReader(std::move(s)); }
  io::StringReader in{""};
  io::StringWriter out, err;
  // Declared after in, out and err, so those members are already constructed when the UI is made
  // from them.
  std::unique_ptr<UI> ui = NewTerminalUI(in, out, err);
};

TEST_F(UITest, MessagesAndStreams) {
  ui->Print("100% done");  // no arguments: not a format
  ui->Say("%d items", {3});
  ui->Verbose("v");
  ui->Info("i %s", {"x"});
  ui->Warn("50% {{.x}}");
  ui->Ok();
  ui->Failed("broke");
  // Print, Say, Verbose and Ok reach out; Info, Warn and Failed reach err, where Failed writes the
  // FAILED header, its message and a blank line.
  EXPECT_EQ(out.str(), "100% done\n3 items\nv\nOK\n");
  EXPECT_EQ(err.str(), "i x\n50% {{.x}}\nFAILED\nbroke\n\n");
  EXPECT_EQ(&ui->Writer(), &out);
}

TEST_F(UITest, QuietMutesExactly) {
  ui->SetQuiet(true);
  EXPECT_TRUE(ui->Quiet());
  ui->Verbose("v");
  ui->Info("i");
  ui->Warn("w");
  ui->Ok();
  ui->Say("s");
  ui->Print("p");
  ui->Failed("broke %s", {"x"});
  auto t = ui->Table({"A"});
  t->Print();
  // Quiet mode silences Verbose, Info, Warn and Ok, while Say, Print and tables still reach out.
  EXPECT_EQ(out.str(), "s\np\nA   \n");
  // Failed keeps its message but loses the FAILED header and the trailing blank line.
  EXPECT_EQ(err.str(), "broke x\n");
}

TEST_F(UITest, ColouredLines) {
  SetColorsOff(false);
  ui->Warn("careful %d", {1});
  ui->Ok();
  ui->Failed("x");
  SetColorsOff(true);
  EXPECT_EQ(err.str(), "\x1b[35;1mcareful 1\x1b[0m\n\x1b[31;1mFAILED\x1b[0m\nx\n\n");
  EXPECT_EQ(out.str(), "\x1b[32;1mOK\x1b[0m\n");
}

TEST_F(UITest, TranslatedHeaders) {
  BindSDKTranslations("de_DE");
  ui->Ok();
  ui->Failed("x");
  BindSDKTranslations("en_US");
  EXPECT_EQ(out.str(), "OK\n");
  EXPECT_EQ(err.str(), "FEHLGESCHLAGEN\nx\n\n");
}

TEST_F(UITest, Confirm) {
  struct Case {
    const char* input;
    bool def;
    bool want;
    bool error;
  };
  // An empty answer takes the default and 'N' counts without a line break. 'maybe' is an error at
  // once, so the 'yes' after it is never read.
  const Case cases[] = {
      {"\n", false, false, false}, {"\n", true, true, false},           {"yes\n", false, true, false},
      {"N", true, false, false},   {"maybe\nyes\n", true, false, true},  // not asked again
  };
  for (const Case& c : cases) {
    Input(c.input);
    out.clear();
    auto r = ui->ConfirmWithDefault(c.def, "Sure?");
    if (c.error) {
      ASSERT_FALSE(r.has_value()) << c.input;
      EXPECT_EQ(r.error().Message(), "input must be 'y', 'n', 'yes' or 'no'");
      EXPECT_EQ(out.str(), "Sure?> maybe\n");
    } else {
      ASSERT_TRUE(r.has_value()) << c.input;
      EXPECT_EQ(*r, c.want) << c.input;
    }
  }
  Input("\n");
  EXPECT_EQ(ui->Confirm("Delete %s?", {"vpc-1"}).value(), false);
  EXPECT_EQ(out.str().substr(out.str().rfind("Delete")), "Delete vpc-1?> \n");
}

TEST_F(UITest, AskAndPasswordFromPipe) {
  Input("name\n\nsecret");
  EXPECT_EQ(ui->Ask("Name").value(), "name");
  EXPECT_EQ(ui->Ask("Other").value(), "");
  EXPECT_EQ(ui->AskForPassword("Password").value(), "secret");
  EXPECT_EQ(out.str(), "Name> name\nOther> \nPassword> \n");
  auto eof = ui->Ask("More");
  ASSERT_FALSE(eof.has_value());
  EXPECT_EQ(eof.error().Message(), "Could not read from input: EOF");
}

TEST_F(UITest, SelectOne) {
  struct Case {
    const char* input;
    int want;
  };
  // Choices are numbered from 1 and results from 0: '2' gives 1 and an empty answer gives -1. '3'
  // with two choices is rejected and the question is asked again, so the '1' after it gives 0.
  const Case cases[] = {{"2\n", 1}, {"\n", -1}, {"3\n1\n", 0}};
  for (const Case& c : cases) {
    Input(c.input);
    EXPECT_EQ(ui->SelectOne({"a", "b"}, "Which").value(), c.want) << c.input;
  }
  EXPECT_NE(out.str().find("3\nPlease enter a number between 1 to 2.\nWhich\n1. a"), std::string::npos);
}

TEST_F(UITest, PromptsAreUnresolvedAndBound) {
  Input("7\n");
  PromptOptions opts;
  opts.HideDefault = true;
  auto p = ui->Prompt("Pct %d", opts);
  int n = 0;
  ASSERT_TRUE(p.Resolve(&n));
  EXPECT_EQ(n, 7);
  EXPECT_EQ(out.str(), "Pct %d> 7\n");
}

// A UI whose input is the slave side of a pseudo-terminal.
class PtyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetColorsOff(true);
    ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  }
  void TearDown() override {
    ::close(master);
    ::close(slave);
  }
  bool EchoOn() {
    termios t{};
    ::tcgetattr(slave, &t);
    return t.c_lflag & ECHO;
  }
  // What the terminal showed (its echo), without waiting.
  std::string Shown() {
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    std::string s;
    char buf[256];
    // Once master is nonblocking, read returns -1 when nothing is buffered, which ends the loop
    // instead of waiting.
    for (ssize_t n; (n = ::read(master, buf, sizeof buf)) > 0;) s.append(buf, n);
    return s;
  }
  int master = -1, slave = -1;
};

TEST_F(PtyTest, HiddenAnswerIsNotEchoedAndModeIsRestored) {
  ASSERT_TRUE(EchoOn());
  platform::FdReader in(slave);
  io::StringWriter out, err;
  auto ui = NewTerminalUI(in, out, err, slave);
  // Type only once echo is off, as a user would after the question (or give up
  // waiting, and let the echo check fail).
  std::thread typist([&] {
    // The deadline stops the thread from spinning forever if echo is never turned off; it then
    // types anyway and the echo checks fail.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (EchoOn() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    (void)!::write(master, "s3cret\n", 7);
  });
  auto answer = ui->AskForPassword("Password");
  typist.join();
  ASSERT_TRUE(answer.has_value()) << answer.error().Message();
  EXPECT_EQ(*answer, "s3cret");
  // Echo is back on after the answer.
  EXPECT_TRUE(EchoOn());
  EXPECT_EQ(Shown().find("s3cret"), std::string::npos);
  EXPECT_EQ(out.str(), "Password> \n");
}

TEST_F(PtyTest, ConsoleAnswerIsNotRepeated) {
  platform::FdReader in(slave);
  io::StringWriter out, err;
  auto ui = NewTerminalUI(in, out, err, slave);
  ASSERT_EQ(::write(master, "vpc-1\n", 6), 6);
  EXPECT_EQ(ui->Ask("Name").value(), "vpc-1");
  EXPECT_EQ(out.str(), "Name> ");  // the terminal echoed it already
}

}  // namespace
}  // namespace qv::sdk::terminal
