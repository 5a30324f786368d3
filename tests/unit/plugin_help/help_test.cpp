// Help screens of a small command tree, rendered through the framework.
#include <gtest/gtest.h>

#include <cstdlib>

#include "plugin/core/behavior.hpp"
#include "plugin/definitions/command.hpp"
#include "plugin/definitions/shared.hpp"
#include "plugin/help/help.hpp"
#include "sdk/terminal/color.hpp"

namespace qv::plugin::help {
namespace {

using cli::CommandRecord;
using definitions::Argument;

// Builds the command through GetCommand, which also adds the quiet flag seen in kCreateHelp. The
// no-op action lets runs of the command end with status 0.
CommandRecord Leaf(std::string name, std::string description, std::vector<Argument> args = {},
                   std::vector<cli::FlagPtr> flags = {}) {
  auto c = definitions::GetCommand("", name, description, {}, args, flags, {});
  c.Action = [](cli::InvocationContext&) -> Result<void> { return {}; };
  return c;
}

// Has no action, only subcommands. Category decides the heading the group is listed under in the
// app's help.
CommandRecord Group(std::string name, std::string description, std::string category, std::vector<CommandRecord> subs) {
  CommandRecord g;
  g.Name = std::move(name);
  g.Description = std::move(description);
  g.Category = std::move(category);
  g.Subcommands = std::move(subs);
  return g;
}

// Output and error text as written by the app, and the exit status derived from its result.
struct Run {
  std::string out, err;
  int status;
};

// Runs the words (after the namespace) in an application of the given commands.
Run RunApp(std::vector<CommandRecord> commands, std::vector<std::string> words) {
  sdk::terminal::SetColorsOff(true);  // before the templates are built
  cli::CommandLineApp app;
  app.Name = "corvanecloud qv";
  app.Description = "Manage it";
  // Register appends a hidden help command to each list, as RegisterAddsHiddenHelpToEveryList
  // shows.
  app.Commands = Register(std::move(commands));
  io::StringWriter out, err;
  app.Writer = &out;
  app.ErrWriter = &err;
  // Prepends "qv" as the first word, ahead of the command words.
  words.insert(words.begin(), "qv");
  auto r = app.Run(words);
  return {out.str(), err.str(), cli::ExitStatus(r)};
}

Argument Arg(std::string name, std::string description) {
  Argument a;
  a.Name = std::move(name);
  a.Description = std::move(description);
  return a;
}

// A command list with no categories. The alias is shown after the name, and the hidden command is
// left out. Names are sorted: "vpc-create" comes before "vpcs" because '-' sorts before 's'.
std::vector<CommandRecord> Flattened() {
  auto create = Leaf("vpc-create", "Create a VPC");
  create.Aliases = {"vpcc"};
  auto hidden = Leaf("secret", "Not shown");
  hidden.Hidden = true;
  return {Leaf("vpcs", "List VPCs"), create, Leaf("zones", "List zones"), hidden};
}

// Two categorised groups and an uncategorised leaf. Only create takes an argument and the force
// flag.
std::vector<CommandRecord> Hierarchy() {
  return {Group("vpc", "View and manage VPCs", "Network Commands",
                {Leaf("create", "Create a VPC", {Arg("NAME", "Name of the VPC")}, {definitions::ForceFlag()}),
                 Leaf("list", "List VPCs")}),
          Group("zone", "List and view zones", "Geography Commands", {Leaf("list", "List zones")}),
          Leaf("target", "View targets")};
}

// With no words, "help" and "--help" all print the same screen.
TEST(HelpScreens, AppWithoutCategories) {
  auto r = RunApp(Flattened(), {});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "NAME:\n        corvanecloud qv - Manage it\n"
            "USAGE:\n        corvanecloud qv command [arguments...] [command options]\n\n"
            "COMMANDS:\n"
            "    vpc-create, vpcc\t Create a VPC\n"
            "    vpcs\t List VPCs\n"
            "    zones\t List zones\n\n\n"
            "Enter 'corvanecloud qv help [command]' for more information about a command.\n");
  EXPECT_EQ(RunApp(Flattened(), {"help"}).out, r.out);
  EXPECT_EQ(RunApp(Flattened(), {"--help"}).out, r.out);
}

// The uncategorised target is listed under Other Commands, ahead of the named categories, which
// appear as Geography, then Network.
TEST(HelpScreens, AppByCategory) {
  auto r = RunApp(Hierarchy(), {"help"});
  EXPECT_EQ(r.out,
            "NAME:\n        corvanecloud qv - Manage it\n"
            "USAGE:\n        corvanecloud qv command [arguments...] [command options]\n\n"
            "COMMANDS:\n\n"
            "Other Commands:\n    target\t View targets\n\n"
            "Geography Commands:\n    zone\t List and view zones\n\n"
            "Network Commands:\n    vpc\t View and manage VPCs\n\n"
            "Enter 'corvanecloud qv help [command]' for more information about a command.\n");
}

TEST(HelpScreens, Group) {
  const std::string want =
      "NAME:\n        corvanecloud qv vpc - View and manage VPCs\n"
      "USAGE:\n        corvanecloud qv vpc command [arguments...] [command options]\n\n"
      "COMMANDS:\n    create\t Create a VPC\n    list\t List VPCs\n\n\n"
      "Enter 'corvanecloud qv vpc help [command]' for more information about a command.\n";
  // The group name alone, "help" and "--help" all give the group screen.
  for (auto words : std::vector<std::vector<std::string>>{{"vpc"}, {"vpc", "help"}, {"vpc", "--help"}}) {
    auto r = RunApp(Hierarchy(), words);
    EXPECT_EQ(r.out, want) << words.back();
    EXPECT_EQ(r.status, 0);
  }
}

// The usage line lists the argument, then each flag. The quiet flag comes from GetCommand, not
// from Hierarchy. The text must match byte for byte.
const char* const kCreateHelp =
    "NAME:\n\t\tcreate - Create a VPC\n  \n"
    "USAGE:\n\t\tcorvanecloud qv vpc create NAME [-f, --force] [-q, --quiet]\n\t\tNAME: Name of the VPC\n\t\n"
    "OPTIONS:\n    --force, -f\tForce the operation without confirmation\n    -q, --quiet\tSuppress verbose output\n\n";

TEST(HelpScreens, Command) {
  for (auto words : std::vector<std::vector<std::string>>{
           {"vpc", "create", "--help"}, {"vpc", "create", "-h"}, {"vpc", "help", "create"}}) {
    auto r = RunApp(Hierarchy(), words);
    EXPECT_EQ(r.out, kCreateHelp) << words.back();
    EXPECT_EQ(r.status, 0);
  }
}

// An unknown name, whether after help, at the top level or under a group, writes its message to
// the error stream only and ends with status 3.
TEST(HelpScreens, UnknownTopicEndsWithStatus3) {
  for (auto words : std::vector<std::vector<std::string>>{{"help", "nope"}, {"nope"}, {"vpc", "nope"}}) {
    auto r = RunApp(Hierarchy(), words);
    EXPECT_EQ(r.status, 3) << words.back();
    EXPECT_EQ(r.err, "No help topic for 'nope'\n");
    EXPECT_EQ(r.out, "");
  }
}

// An undefined option ends with status 2 and prints the message, then the command's own help, to
// standard output.
TEST(HelpScreens, UndefinedOptionIsIncorrectUsage) {
  auto r = RunApp(Hierarchy(), {"vpc", "create", "x", "--nope"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, std::string("Incorrect Usage: flag provided but not defined: -nope\n\n") + kCreateHelp);
}

TEST(HelpScreens, VersionLine) {
  sdk::terminal::SetColorsOff(true);
  cli::CommandLineApp app;
  app.Name = "corvanecloud qv";
  app.Version = "0.8.5";
  io::StringWriter out;
  app.Writer = &out;
  EXPECT_EQ(cli::ExitStatus(app.Run({"qv", "--version"})), 0);
  EXPECT_EQ(out.str(), "corvanecloud qv version 0.8.5\n");
}

// Register grows the top list from 3 to 4 and adds help to the vpc group's subcommands, but gives
// the leaf create no subcommands. An empty list stays empty.
TEST(HelpScreens, RegisterAddsHiddenHelpToEveryList) {
  auto tree = Register(Hierarchy());
  ASSERT_EQ(tree.size(), 4u);
  EXPECT_EQ(tree.back().Name, "help");
  EXPECT_TRUE(tree.back().Hidden);
  EXPECT_EQ(tree.back().Aliases, std::vector<std::string>{"h"});
  EXPECT_EQ(tree[0].Subcommands.back().Name, "help");
  EXPECT_TRUE(tree[0].Subcommands[0].Subcommands.empty());
  EXPECT_TRUE(Register({}).empty());
}

// The outer words come from the plug-in's arguments ahead of the command's own name. When no
// arguments are set, FullName is used after the app name.
TEST(HelpNames, DeepCommandTakesOuterWordsFromTheCommandLine) {
  core::SetPluginArgs({"load-balancer", "listener", "policy", "create", "--help"});
  tmpl::Data deep = {{"Name", "create"}, {"FullName", "policy create"}, {"AppName", "corvanecloud qv"}};
  EXPECT_EQ(GetCommandFullName(deep), "corvanecloud qv load-balancer listener policy create");
  EXPECT_EQ(GetCommandName(deep), "create");
  core::SetPluginArgs({});
  EXPECT_EQ(GetCommandFullName(deep), "corvanecloud qv policy create");
}

// The plain screen is taken before the variable is set. Setting it to 2.0 appends the environment
// section to the app screen, while the group screen stays without one.
TEST(HelpScreens, EnvironmentSectionListsTheHigherBehaviours) {
  const std::string list = RunApp(Flattened(), {}).out;
  setenv("CORVANECLOUD_QV_VERSION", "2.0", 1);
  const std::string app = RunApp(Flattened(), {}).out;
  const std::string group = RunApp(Hierarchy(), {"vpc"}).out;
  unsetenv("CORVANECLOUD_QV_VERSION");
  const std::string want_tail =
      "\n  \n  ENVIRONMENT VARIABLES:\n\t CORVANECLOUD_QV_VERSION=0.6\t\tEnable hierarchy command structure. The "
      "default behavior is '0.6'.\n\t\t\tSet to '1.0' to show legacy command structure and run commands in either "
      "structure.\n\t\t\tSet to '2.0' to show hierarchy command structure and run commands in either structure."
      "\n\t\t\tSet to '3.0' to show hierarchy command structure and run commands in the hierarchy structure. "
      "IMPORTANT: The changes to command behavior and syntax in version 3.0 are not backwards compatible.\n";
  EXPECT_EQ(app, list + want_tail);
  EXPECT_EQ(group.find("ENVIRONMENT"), std::string::npos);  // a group's help has none
}

// Last: it leaves the process-wide implied-get mark set.
TEST(HelpScreens, ImpliedGetShowsUnderTheResourceName) {
  // With version 1.0 and a get subcommand in vpc, "help vpc" shows get's help under the name
  // "vpc", with no "get" in the usage line.
  setenv("CORVANECLOUD_QV_VERSION", "1.0", 1);
  auto tree = Hierarchy();
  tree[0].Subcommands.push_back(Leaf("get", "View details of a VPC", {Arg("VPC", "ID of the VPC")}));
  auto r = RunApp(tree, {"help", "vpc"});
  unsetenv("CORVANECLOUD_QV_VERSION");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "NAME:\n\t\tvpc - View details of a VPC\n  \n"
            "USAGE:\n\t\tcorvanecloud qv vpc VPC [-q, --quiet]\n\t\tVPC: ID of the VPC\n\t\n"
            "OPTIONS:\n    -q, --quiet\tSuppress verbose output\n\n");
  EXPECT_TRUE(ImpliedGetByHelp());
}

}  // namespace
}  // namespace qv::plugin::help
