// The shared delete flow with a recording delete callback.
#include "commands/common/delete_flow.hpp"

#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <set>

#include "api/client/api_client.hpp"
#include "unit/commands_common/helpers_fixture.hpp"

namespace qv::commands::common {
namespace {

using testing::Console;
using testing::Invocation;
using testing::SwitchFlag;
using testing::TextFlag;

// Each Case describes one run of DeleteResources. Fields that are left out keep their empty
// defaults, which means no parents, no failures, running in parallel, and output that is not
// quiet.
struct Case {
  std::string name = {};
  std::vector<std::string> words = {};  // the IDs, then the options
  std::string answer = {};
  // The ID "server" has a special meaning: when it is present, every failing ID fails with an API
  // server error (status 500, "down") instead of a plain text.
  std::set<std::string> failing = {};  // IDs whose deletion fails
  std::vector<std::string> parents = {};
  bool sequential = false;
  bool quiet = false;           // as the command wrapper sets it for any output format
  std::string wait_error = {};  // what the wait callback fails with ("": it succeeds)
  std::string out = {}, err = {}, error = {};
  int status = 0;
  std::vector<std::string> calls = {};  // in order for sequential runs, sorted otherwise
  std::function<void()> during = {};    // runs inside every deletion
};

// The deletions and waits the flow asked for.
struct Recorder {
  // In a parallel run the flow calls DeleteFunc from more than one thread at once, so Add takes
  // the lock.
  std::mutex mu;
  std::vector<std::string> calls;
  void Add(std::string call) {
    std::lock_guard lock(mu);
    calls.push_back(std::move(call));
  }
};

// This joins the IDs with "/", so {"lb", "a"} gives "lb/a" and an empty list gives "".
std::string Joined(const std::vector<std::string>& ids) {
  std::string out;
  for (const auto& id : ids) out += (out.empty() ? "" : "/") + id;
  return out;
}

struct DeleteRun {
  Console console;
  Recorder rec;
  Result<void> result;
};

// The callbacks capture the case and the run by reference. That is safe only because
// DeleteResources finishes before RunCase returns.
void RunCase(const Case& c, DeleteRun& run) {
  Invocation inv({SwitchFlag("f"), TextFlag("output"), SwitchFlag("json")}, c.words);
  run.console.in = io::StringReader(c.answer);
  run.console.ui->SetQuiet(c.quiet);
  DeleteParams p;
  p.CliContext = inv.ctx.get();
  p.UI = run.console.ui.get();
  p.IsSequential = c.sequential;
  // Each parent becomes a group of one value, and the group of IDs comes last. For parents {"lb"}
  // and the words a b c -f the result is {{"lb"}, {"a", "b", "c"}}. The expected calls show that
  // each deletion then receives the parents followed by a single ID.
  p.GetIDs = [&](plugin::cli::InvocationContext& ctx) -> Result<InputValues> {
    InputValues v;
    for (const auto& parent : c.parents) v.push_back({parent});
    v.push_back(ctx.Args());
    return v;
  };
  p.DeleteFunc = [&](const std::vector<std::string>& ids) -> Result<void> {
    if (c.during) c.during();
    run.rec.Add("delete " + Joined(ids));
    // The ID being deleted is the last element, because the parents come before it.
    if (!c.failing.count(ids.back())) return {};
    if (c.failing.count("server")) return Fail(api::ServerError(500, "down"));
    return Fail("boom " + ids.back());
  };
  // The wait callback is installed only for sequential runs or when a wait error is given. The
  // expected calls show a wait between deletions but not after the last one, and no wait at all
  // when there are no parents.
  if (!c.wait_error.empty() || c.sequential)
    p.WaitResourceStatusFunc = [&](const std::vector<std::string>& parents) -> Result<void> {
      run.rec.Add("wait " + Joined(parents));
      if (c.wait_error.empty()) return {};
      return Fail(c.wait_error);
    };
  // With no parents, Joined gives "", so the prompt for ID a reads "Delete :a?".
  p.ConfirmMsg = [](const auto& parents, const std::string& ids) {
    return "Delete " + Joined(parents) + ":" + ids + "?";
  };
  p.DeletingMsg = [](const auto&, const std::string& ids) { return "Deleting " + ids + "..."; };
  p.SDeletedMsg = [](const std::string& id) { return "Deleted " + id; };
  p.MDeletedMsg = [](const std::string& ids) { return "Deleted all of " + ids; };
  p.FailedMsg = [](const std::string& ids) { return "Failed to delete " + ids; };
  run.result = DeleteResources(p);
}

TEST(DeleteFlow, Cases) {
  const Case cases[] = {
      {.name = "one", .words = {"a", "-f"}, .out = "Deleting a...\nOK\nDeleted a\n", .calls = {"delete a"}},
      {.name = "second of three fails",
       .words = {"a", "b", "c", "-f"},
       .failing = {"b"},
       .out = "Deleting a, b, c...\nOK\nDeleted all of a, c\n",
       .err = "FAILED\nFailed to delete b\n\nFAILED\nboom b\n\n",
       .status = 1,
       .calls = {"delete a", "delete b", "delete c"}},
      {.name = "one of two deleted",
       .words = {"a", "b", "-f"},
       .failing = {"a", "b"},
       .out = "Deleting a, b...\n",
       .err = "FAILED\nFailed to delete a, b\n\nFAILED\nboom a\nboom b\n\n",
       .status = 1,
       .calls = {"delete a", "delete b"}},
      {.name = "single message for the one success",
       .words = {"a", "b", "-f"},
       .failing = {"a"},
       .out = "Deleting a, b...\nOK\nDeleted b\n",
       .err = "FAILED\nFailed to delete a\n\nFAILED\nboom a\n\n",
       .status = 1,
       .calls = {"delete a", "delete b"}},
      {.name = "yes",
       .words = {"a"},
       .answer = "yes\n",
       .out = "Delete :a?> yes\nDeleting a...\nOK\nDeleted a\n",
       .calls = {"delete a"}},
      {.name = "no", .words = {"a"}, .answer = "n\n", .out = "Delete :a?> n\nAborted.\n"},
      {.name = "empty answer", .words = {"a"}, .answer = "\n", .out = "Delete :a?> \nAborted.\n"},
      {.name = "bad answer",
       .words = {"a"},
       .answer = "maybe\n",
       .out = "Delete :a?> maybe\n",
       .error = "input must be 'y', 'n', 'yes' or 'no'",
       .status = 1},
      {.name = "same ID twice",
       .words = {"a", "a", "-f"},
       .out = "Deleting a, a...\nOK\nDeleted all of a, a\n",
       .calls = {"delete a", "delete a"}},
      {.name = "no ID", .answer = "y\n", .out = "Delete :?> y\nDeleting ...\n"},
      {.name = "bad output option",
       .words = {"a", "--output", "yaml"},
       .error = "Incorrect Usage: Invalid output format, only JSON is supported now."},
      {.name = "in sequence with waits",
       .words = {"a", "b", "c", "-f"},
       .parents = {"lb"},
       .sequential = true,
       .out = "Deleting a, b, c...\nOK\nDeleted all of a, b, c\n",
       .calls = {"delete lb/a", "wait lb", "delete lb/b", "wait lb", "delete lb/c"}},
      {.name = "in sequence without parents",
       .words = {"a", "b", "-f"},
       .sequential = true,
       .out = "Deleting a, b...\nOK\nDeleted all of a, b\n",
       .calls = {"delete a", "delete b"}},
      {.name = "wait times out",
       .words = {"a", "b", "c", "-f"},
       .parents = {"lb"},
       .sequential = true,
       .wait_error = "Timeout",
       .out = "Deleting a, b, c...\n",
       .err = "FAILED\nFail to wait for the resource to be active, abort to execute.\n\n",
       .status = 1,
       .calls = {"delete lb/a", "wait lb"}},
      {.name = "wait fails",
       .words = {"a", "b", "-f"},
       .parents = {"lb"},
       .sequential = true,
       .wait_error = "stuck",
       .out = "Deleting a, b...\n",
       .err = "FAILED\nCaught error while waiting for resource to be active: stuck\n\n",
       .status = 1,
       .calls = {"delete lb/a", "wait lb"}},
  };
  // Each case gets a fresh console and recorder, so nothing carries over from one case to the
  // next.
  for (const Case& c : cases) {
    DeleteRun run;
    RunCase(c, run);
    EXPECT_EQ(run.console.out.str(), c.out) << c.name;
    EXPECT_EQ(run.console.err.str(), c.err) << c.name;
    EXPECT_EQ(plugin::cli::ExitStatus(run.result), c.status) << c.name;
    EXPECT_EQ(run.result ? "" : run.result.error().Message(), c.error) << c.name;
    std::vector<std::string> calls = run.rec.calls;
    // Parallel deletions finish in any order, so their calls are sorted before they are compared.
    if (!c.sequential) std::sort(calls.begin(), calls.end());
    EXPECT_EQ(calls, c.calls) << c.name;
  }
}

// Forty IDs: eight deletions at a time and never more (each waits until eight are under
// way, or every ID has been taken), the summary in the order given.
TEST(DeleteFlow, EightAtATimeInTheOrderGiven) {
  std::mutex mu;
  std::condition_variable cv;
  int in_flight = 0, most = 0, started = 0;
  constexpr int kIDs = 40;
  // Status 1 is expected because two IDs fail. The other fields keep their defaults, so this is a
  // parallel run with no prompt.
  Case c{.failing = {"id-3", "id-17"}, .status = 1};
  for (int i = 0; i < kIDs; ++i) c.words.push_back("id-" + std::to_string(i));
  c.words.push_back("-f");
  // Each deletion counts itself as in flight and records the highest count. It then blocks until 8
  // are in flight or all 40 have started. More than 8 at once would push most above 8; fewer would
  // never reach 8 and would time out. Forty is five groups of eight.
  c.during = [&] {
    std::unique_lock lock(mu);
    most = std::max(most, ++in_flight);
    ++started;
    cv.notify_all();
    // The check on started releases the final group, because in flight never goes above the number
    // of deletions that are still left.
    EXPECT_TRUE(cv.wait_for(lock, std::chrono::seconds(10), [&] { return in_flight == 8 || started == kIDs; }));
    --in_flight;
  };
  DeleteRun run;
  RunCase(c, run);
  EXPECT_EQ(most, 8);
  EXPECT_EQ(run.rec.calls.size(), static_cast<size_t>(kIDs));
  std::string deleted;
  for (int i = 0; i < kIDs; ++i)
    if (i != 3 && i != 17) deleted += (deleted.empty() ? "" : ", ") + ("id-" + std::to_string(i));
  EXPECT_NE(run.console.out.str().find("OK\nDeleted all of " + deleted + "\n"), std::string::npos)
      << run.console.out.str();
  EXPECT_EQ(run.console.err.str(), "FAILED\nFailed to delete id-3, id-17\n\nFAILED\nboom id-3\nboom id-17\n\n");
  EXPECT_EQ(plugin::cli::ExitStatus(run.result), 1);
}

// JSON output asks nothing and lists every ID; a failure ends with status 1 after it.
TEST(DeleteFlow, JSONListsEveryResult) {
  // Quiet is set because the command wrapper sets it for JSON output. The "server" entry makes b
  // fail with a 500 error, which the JSON shows under StatusCode and Message. Nothing is written
  // to standard error.
  Case c{.words = {"a", "b", "--output", "JSON"}, .failing = {"b", "server"}, .quiet = true};
  DeleteRun run;
  RunCase(c, run);
  EXPECT_EQ(run.console.out.str(), R"([
    {
        "id": "a",
        "result": true,
        "Error": null
    },
    {
        "id": "b",
        "result": false,
        "Error": {
            "StatusCode": 500,
            "Message": "down"
        }
    }
])");
  EXPECT_EQ(run.console.err.str(), "");
  EXPECT_EQ(plugin::cli::ExitStatus(run.result), 1);

  // The --json switch gives the same JSON output as --output JSON, here for one success with
  // status 0.
  Case ok{.words = {"a", "--json"}, .quiet = true};
  DeleteRun good;
  RunCase(ok, good);
  EXPECT_EQ(plugin::cli::ExitStatus(good.result), 0);
  EXPECT_EQ(good.console.out.str(),
            "[\n    {\n        \"id\": \"a\",\n        \"result\": true,\n        \"Error\": null\n    }\n]");
}

// The messages NewDeleteParams makes put the IDs and the parent IDs under the fields
// the texts name; the progress line colours the IDs unless told not to.
TEST(DeleteFlow, MessagesFromTexts) {
  // The configuration is read from a temporary directory named after the process ID, which is
  // removed at the end of the test.
  auto home = std::filesystem::temp_directory_path() / ("qv-delete-texts-" + std::to_string(getpid()));
  std::filesystem::create_directories(home);
  setenv("CORVANECLOUD_CONFIG_HOME", home.c_str(), 1);
  auto config = sdk::config::NewCoreConfig([](const Error&) {});
  // The token carries an email claim, and it is made by fake::MakeJWT.
  config->SetIAMToken("Bearer " + fake::MakeJWT(R"({"email":"u@example.com"})"));
  testing::FakeContext context;
  // The account name "Acct" is what fills {{.AccountName}} in the deleting text.
  context.account = {"acct-1", "Acct", ""};
  Invocation inv({SwitchFlag("f")}, {});
  Console console;
  // Colours are switched on so that the expected progress lines contain the colour codes; they are
  // switched off again at the end of the test.
  sdk::terminal::SetColorsOff(false);
  const std::string ids = sdk::terminal::EntityNameColor("a, b"), acct = sdk::terminal::EntityNameColor("Acct");
  struct Case {
    DeleteTexts texts;
    std::vector<std::string> parents;
    std::string confirm, deleting;
  } cases[] = {
      {{.confirm = "Q {{.X}}",
        .deleting = "D {{.X}} {{.AccountName}}",
        .deleted = "{{.X}} gone",
        .deleted_many = "{{.IDs}} gone",
        .failed = "not {{.IDs}}",
        .id_field = "X",
        .deleted_field = "X"},
       {},
       "Q a, b",
       "D " + ids + " " + acct},
      {{.confirm = "Q {{.Y}} of {{.P}}/{{.T}}",
        .deleting = "D {{.X}} of {{.P}}/{{.T}}",
        .deleted = "{{.ID}} gone",
        .deleted_many = "{{.IDs}} gone",
        .failed = "not {{.IDs}}",
        .id_field = "X",
        .parent_fields = {"P", "T"},
        .confirm_id_field = "Y"},
       {"p", "t"},
       "Q a, b of p/t",
       "D " + ids + " of " + sdk::terminal::EntityNameColor("p") + "/" + sdk::terminal::EntityNameColor("t")},
      {{.confirm = "Q {{.X}}",
        .deleting = "D {{.X}}",
        .deleted = "{{.ID}} gone",
        .deleted_many = "{{.IDs}} gone",
        .failed = "not {{.IDs}}",
        .id_field = "X",
        .plain_ids = true},
       {},
       "Q a, b",
       "D a, b"},
  };
  for (const Case& c : cases) {
    // The confirm text puts the IDs under confirm_id_field when that is set and under id_field
    // otherwise, and it never adds colour. The progress text colours the IDs and parents unless
    // plain_ids is set. The parents fill parent_fields in order.
    DeleteParams p = NewDeleteParams(*inv.ctx, *console.ui, context, *config, c.texts);
    EXPECT_EQ(p.ConfirmMsg(c.parents, "a, b"), c.confirm);
    EXPECT_EQ(p.DeletingMsg(c.parents, "a, b"), c.deleting);
    // The single-deletion text puts the ID under deleted_field when one is given. The first case
    // shows this with {{.X}}, and the other two cases use {{.ID}}.
    EXPECT_EQ(p.SDeletedMsg("a"), "a gone") << c.confirm;
    EXPECT_EQ(p.MDeletedMsg("a, b"), "a, b gone");
    EXPECT_EQ(p.FailedMsg("a, b"), "not a, b");
  }
  // This undoes the colour setting, the environment variable and the temporary directory, so later
  // tests start from the state they had before.
  sdk::terminal::SetColorsOff(true);
  unsetenv("CORVANECLOUD_CONFIG_HOME");
  std::filesystem::remove_all(home);
}

}  // namespace
}  // namespace qv::commands::common
