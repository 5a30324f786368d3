// The instance tree by generation and feature switch, as help lists it, and the
// hierarchical names running the same commands as the legacy ones.
#include "commands/instances/instance_fixture.hpp"

namespace qv::e2e::instance_cases {

// Builds the whole help text of the instance group: a fixed head and foot with the given command
// lines between them, so each row only supplies which commands show.
std::string GroupHelp(const std::string& leaves) {
  return "NAME:\n        corvanecloud qv instance - View and manage instances\nUSAGE:\n        corvanecloud qv instance "
         "command [arguments...] [command options]\n\nCOMMANDS:\n" +
         leaves + "\n\nEnter 'corvanecloud qv instance help [command]' for more information about a command.\n";
}

// Each leaf is four spaces, the command name, a tab and its description, ending in a newline. The
// rows join leaves in alphabetical order of command name.
const std::string kConsoleLeaf =
    "    console\t Open an interactive console to the virtual server instance. This command opens an interactive "
    "serial console by default.\n";
const std::string kCreateLeaf = "    create\t Create a virtual server instance\n";
const std::string kFromTemplateLeaf =
    "    create-from-template\t Create a virtual server instance from instance template\n";
const std::string kDeleteLeaf = "    delete\t Delete virtual server instances\n";
// The disk group: generation 2 only, listed even when its commands are hidden.
const std::string kDiskGroup = "    disk\t View and manage instance storages\n";
// Listed in every row, whatever the generation or switch.
const std::string kCommonLeaves =
    "    get\t View details of a virtual server instance\n"
    "    initialization-values\t View initialization details of a virtual instance\n"
    "    list\t List all virtual server instances\n"
    "    network-interface\t View and manage network interfaces\n"
    "    profile\t List and view profiles\n"
    "    reboot\t Restart the operating system of an instance\n";
const std::string kPowerLeaves =
    "    start\t Start a virtual server instance\n"
    "    stop\t Stop a virtual server instance\n"
    "    update\t Update a virtual server instance\n"
    "    volume-attachment\t View and manage volume attachment\n";

// The three rows differ only in generation and console switch. Generation 1 drops console,
// create-from-template and disk, and adds reset between reboot and start.
TEST_F(InstanceE2E, TreeByGenerationAndFeature) {
  home_.SetEnv("CORVANECLOUD_QV_VERSION", "2.0");
  struct Row {
    std::string name;
    bool gen1;
    // Setting it to false hides console from help in generation 2, as the second row expects.
    std::string console_switch;  // INSTANCE_CONSOLE, "" for its default
    std::string help;
  } rows[] = {
      {"generation 2: console, no reset", false, "", GroupHelp(kConsoleLeaf + kCreateLeaf + kFromTemplateLeaf + kDeleteLeaf + kDiskGroup + kCommonLeaves + kPowerLeaves)},
      {"generation 2 without INSTANCE_CONSOLE: console hidden", false, "false", GroupHelp(kCreateLeaf + kFromTemplateLeaf + kDeleteLeaf + kDiskGroup + kCommonLeaves + kPowerLeaves)},
      {"generation 1: reset, no console", true, "",
       GroupHelp(kCreateLeaf + kDeleteLeaf + kCommonLeaves + "    reset\t Power off and then power on an instance\n" + kPowerLeaves)},
  };
  // SCOPED_TRACE puts the row name into any failure reported inside the loop.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row rewrites both the config and the switch, so its result does not depend on the row
    // before. The empty object leaves the generation at its default, generation 2 as the row names
    // give it.
    home_.WritePluginConfig(row.gen1 ? nlohmann::json{{"generation", "1"}} : nlohmann::json::object());
    if (row.console_switch.empty())
      home_.UnsetEnv("CORVANECLOUD_QV_FEATURE_INSTANCE_CONSOLE");
    else
      home_.SetEnv("CORVANECLOUD_QV_FEATURE_INSTANCE_CONSOLE", row.console_switch);
    RunResult r = home_.Qv({"help", "instance"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, row.help);
  }
}

// Turning INSTANCE_CONSOLE off only hides console from help. The short name in-con still runs and
// prints the VNC URL.
TEST_F(InstanceE2E, HiddenConsoleStaysCallable) {
  home_.SetEnv("CORVANECLOUD_QV_FEATURE_INSTANCE_CONSOLE", "false");
  AddInstance("ins-1", "web-1");
  instances_.SetConsoleURL("wss://console.example.test/vnc");
  RunResult r = home_.Qv({"in-con", "ins-1", "--vnc", "-q"});
  EXPECT_EQ(r.status, 0) << r.err;
  // A line of 21 spaces opens the view before its single row.
  EXPECT_EQ(r.out, std::string(21, ' ') + "\nVNC Console URL   wss://console.example.test/vnc   \n");
}

// Under VERSION 3.0 the group names instance list, instance profile get and instance stop run the
// same commands as the short names.
TEST_F(InstanceE2E, HierarchicalNamesRunTheSameCommands) {
  home_.SetEnv("CORVANECLOUD_QV_VERSION", "3.0");
  AddInstance("ins-1", "web-1");
  RunResult r = home_.Qv({"instance", "list", "-q"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("ins-1   web-1   running"), std::string::npos) << r.out;
  r = home_.Qv({"instance", "profile", "get", "bx2-2x8", "-q"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("Name                     bx2-2x8"), std::string::npos) << r.out;
  r = home_.Qv({"instance", "stop", "ins-1", "-f", "-q"});
  EXPECT_EQ(r.status, 0) << r.err;
  // With -f, stop sends exactly one action request, whose body holds only the type.
  EXPECT_EQ(Bodies("POST", "/v1/instances/ins-1/actions"), std::vector<std::string>{R"({"type":"stop"})"});
}

}  // namespace qv::e2e::instance_cases
