// The instance delete and power commands (ind, in-start, in-stop, in-reboot, in-reset)
// in the real binary against the fake: one table of cases per command.
#include "commands/instances/instance_fixture.hpp"

namespace qv::e2e::instance_cases {

// Both the confirmed case and the `-f` case end with this text, the two IDs joined by ", ".
const std::string kTwoDeleted =
    "Deleting instance ins-1, ins-2" + kWho + "OK\nDeletion request for instances ins-1, ins-2 has been accepted.\n";

TEST_F(InstanceE2E, Delete) {
  auto two = [this] {
    AddInstance("ins-1", "web-1");
    AddInstance("ins-2", "web-2");
  };
  // When one of two deletions fails, both requests are still sent. The successful one is reported
  // on stdout, the failed one on stderr, with status 1. JSON output asks nothing and prints one
  // entry per ID, with `result` and the full API error.
  RunCases({
      {.name = "two, asked once",
       .args = {"ind", "ins-1", "ins-2"},
       .seed = two,
       .input = "y\n",
       .out = "This will delete instance ins-1, ins-2 and cannot be undone. Continue [y/N] ?> y\n" + kTwoDeleted,
       .writes = {"DELETE /v1/instances/ins-1 ", "DELETE /v1/instances/ins-2 "}},
      {.name = "by names",
       .args = {"instance-delete", "-n", "web-1", "-n", "web-2", "-f"},
       .seed = two,
       .out = kTwoDeleted,
       .writes = {"DELETE /v1/instances/ins-1 ", "DELETE /v1/instances/ins-2 "}},
      {.name = "declined",
       .args = {"ind", "ins-1"},
       .seed = two,
       .input = "n\n",
       .out = "This will delete instance ins-1 and cannot be undone. Continue [y/N] ?> n\nAborted.\n"},
      {.name = "one of two unknown",
       .args = {"ind", "ins-1", "ins-9", "-f"},
       .seed = two,
       .out = "Deleting instance ins-1, ins-9" + kWho + "OK\nDeletion request for instance ins-1 has been accepted.\n",
       .err = "FAILED\nFailed to delete instances ins-9.\n\n" + APIError(404, "not_found", "Resource ins-9 not found"),
       .status = 1,
       .writes = {"DELETE /v1/instances/ins-1 ", "DELETE /v1/instances/ins-9 "}},
      {.name = "JSON: not asked, every result, status 1 for the failure",
       .args = {"ind", "ins-1", "ins-9", "--output", "JSON"},
       .seed = two,
       .out = "[\n    {\n        \"id\": \"ins-1\",\n        \"result\": true,\n        \"Error\": null\n    },\n"
              "    {\n        \"id\": \"ins-9\",\n        \"result\": false,\n        \"Error\": {\n"
              "            \"StatusCode\": 404,\n            \"RawError\": {\n                \"Payload\": {\n"
              "                    \"errors\": [\n                        {\n"
              "                            \"code\": \"not_found\",\n"
              "                            \"message\": \"Resource ins-9 not found\"\n"
              "                        }\n                    ],\n                    \"trace\": \"fake-trace\"\n"
              "                }\n            }\n        }\n    }\n]",
       .status = 1,
       .writes = {"DELETE /v1/instances/ins-1 ", "DELETE /v1/instances/ins-9 "}},
      {.name = "none given", .args = {"ind"}, .err = kMissing, .status = 2, .help = "ind"},
  });
}

// The action reply's view.
std::string ActionView(const std::string& type) {
  // The reply view is a spacer row of 13 spaces, then the Type and Created rows.
  return "             \nType      " + type + "   \nCreated   2024-01-02T03:04:05+00:00   \n";
}
// This is the progress line printed before the action is posted for ins-1.
std::string Creating(const std::string& action) { return "Creating action " + action + " for instance ins-1" + kWho; }
std::string Question(const std::string& action) {
  // The power prompts end in "?>> ", unlike the delete prompt above, which ends in "?> ".
  return "This will " + action + " server instance: ins-1. Continue [y/N] ?>> ";
}
// This is the recorded write for an action on ins-1: the POST path, a space, then the JSON body.
std::string Action(const std::string& body) { return "POST /v1/instances/ins-1/actions " + body; }

TEST_F(InstanceE2E, PowerActions) {
  auto one = [this] { AddInstance("ins-1", "web-1"); };
  // start never prompts. stop prompts even with JSON output, and declining ends with status 2 and
  // no write. With `-f` added, `--no-wait` puts `"force":true` in the body, while `-f` alone only
  // skips the question. An unknown instance still sends its POST and reports the 404 with status
  // 1. `in-reset` is not a command here and exits with status 3.
  RunCases({
      {.name = "start: never asked, never forced",
       .args = {"in-start", "ins-1"},
       .seed = one,
       .out = Creating("start") + ActionView("start"),
       .writes = {Action(R"({"type":"start"})")}},
      {.name = "start by name, JSON",
       .args = {"instance-start", "-n", "web-1", "--output", "JSON"},
       .seed = one,
       .out = "{\n    \"created_at\": \"2024-01-02T03:04:05.000Z\",\n    \"type\": \"start\"\n}",
       .writes = {Action(R"({"type":"start"})")}},
      {.name = "stop, answered yes",
       .args = {"in-stop", "ins-1"},
       .seed = one,
       .input = "y\n",
       .out = Question("stop") + "y\n" + Creating("stop") + ActionView("stop"),
       .writes = {Action(R"({"type":"stop"})")}},
      {.name = "stop, declined",
       .args = {"in-stop", "ins-1"},
       .seed = one,
       .input = "n\n",
       .out = Question("stop") + "n\nAborted.\n",
       .status = 2},
      {.name = "stop with JSON output is asked too",
       .args = {"in-stop", "ins-1", "--output", "JSON"},
       .seed = one,
       .input = "y\n",
       .out = Question("stop") + "y\n{\n    \"created_at\": \"2024-01-02T03:04:05.000Z\",\n    \"type\": \"stop\"\n}",
       .writes = {Action(R"({"type":"stop"})")}},
      {.name = "reboot --no-wait -f: forced, not asked",
       .args = {"in-reboot", "ins-1", "--no-wait", "-f"},
       .seed = one,
       .out = Creating("reboot") + ActionView("reboot"),
       .writes = {Action(R"({"force":true,"type":"reboot"})")}},
      {.name = "reboot -f: the type alone",
       .args = {"instance-reboot", "ins-1", "-f", "-q"},
       .seed = one,
       .out = ActionView("reboot"),
       .writes = {Action(R"({"type":"reboot"})")}},
      {.name = "an unknown instance",
       .args = {"in-stop", "ins-9", "-f"},
       .out = "Creating action stop for instance ins-9" + kWho,
       .err = APIError(404, "not_found", "Instance ins-9 not found"),
       .status = 1,
       .writes = {"POST /v1/instances/ins-9/actions {\"type\":\"stop\"}"}},
      {.name = "reset exists in generation 1 only",
       .args = {"in-reset", "ins-1", "-f"},
       .seed = one,
       .err = "No help topic for 'in-reset'\n",
       .status = 3},
      {.name = "bad output format",
       .args = {"in-start", "ins-1", "--output", "yaml"},
       .err = kBadFormat,
       .status = 2,
       .help = "in-start"},
  });
}

TEST_F(InstanceE2E, PowerActionsInGeneration1) {
  // The plugin config switches the binary to generation 1. Here `in-reset` exists, `--no-wait` is
  // an undefined flag, and `-f` on reboot never adds force to the body.
  home_.WritePluginConfig({{"generation", "1"}});
  auto one = [this] { AddInstance("ins-1", "web-1"); };
  RunCases({
      {.name = "reset, answered yes",
       .args = {"in-reset", "ins-1"},
       .seed = one,
       .input = "y\n",
       .out = Question("reset") + "y\n" + Creating("reset") + ActionView("reset"),
       .writes = {Action(R"({"type":"reset"})")}},
      {.name = "reboot: no --no-wait",
       .args = {"in-reboot", "ins-1", "--no-wait", "-f"},
       .seed = one,
       .out = "Incorrect Usage: flag provided but not defined: -no-wait\n\n",
       .status = 2,
       .help = "in-reboot"},
      {.name = "reboot -f: never forced",
       .args = {"in-reboot", "ins-1", "-f", "-q"},
       .seed = one,
       .out = ActionView("reboot"),
       .writes = {Action(R"({"type":"reboot"})")}},
  });
}

}  // namespace qv::e2e::instance_cases
