// The commands that change or reach one server (bmu, bmd, bm-restart, bm-stop,
// bm-start) in the real binary against the fake.
#include "commands/bare_metal_servers/bms_fixture.hpp"
#include "commands/bare_metal_servers/bms_view.hpp"

namespace qv::e2e::bms_cases {

TEST_F(BareMetalE2E, Update) {
  auto alpha = [this] { AddServer("bms-a", "alpha"); };
  const std::string updating = "Updating bare metal server bms-a" + kWho;
  const std::string patch = "PATCH /v1/bare_metal_servers/bms-a ";
  // Each bmu case starts from the single server bms-a named alpha, and each expected write reads
  // as method, path, a space, then the body. The bare server with no flag fails usage with status
  // 2 and help. Passing the server by --id counts as a flag, so an empty patch {} goes out and the
  // view is unchanged. --enable-secure-boot takes TRUE in capitals (the body shows true), but
  // --enable-tpm takes only lower case. The seeded server is not stopped, so the fake answers 409;
  // the PATCH is still recorded and the progress line prints before the failure.
  RunCases({
      {.name = "a new name",
       .args = {"bmu", "bms-a", "--name", "omega"},
       .seed = alpha,
       .out = updating + View("bms-a", "omega"),
       .writes = {patch + R"({"name":"omega"})"}},
      {.name = "only the server",
       .args = {"bmu", "bms-a"},
       .seed = alpha,
       .err = "FAILED\nIncorrect Usage: Please pass at least one of the flags.\n\n",
       .status = 2,
       .help = "bmu"},
      {.name = "the server by --id counts as a flag: an empty patch",
       .args = {"bmu", "--id", "bms-a", "-q"},
       .seed = alpha,
       .out = View("bms-a", "alpha"),
       .writes = {patch + "{}"}},
      {.name = "secure boot in any case; the module's switch exactly",
       .args = {"bmu", "bms-a", "--enable-tpm", "TRUE"},
       .seed = alpha,
       .err = "FAILED\nIncorrect Usage: options for enable-tpm are true, false\n\n",
       .status = 2,
       .help = "bmu"},
      {.name = "secure boot neither true nor false",
       .args = {"bmu", "bms-a", "--enable-secure-boot", "yes"},
       .seed = alpha,
       .err = "FAILED\nIncorrect Usage: options for enable-secure-boot are true, false\n\n",
       .status = 2,
       .help = "bmu"},
      {.name = "an unknown module mode",
       .args = {"bmu", "bms-a", "--tpm-mode", "tpm_3"},
       .seed = alpha,
       .err = "FAILED\nIncorrect Usage: options for tpm-mode are tpm_2, tpm_2_with_txt\n\n",
       .status = 2,
       .help = "bmu"},
      {.name = "refused while running",
       .args = {"bmu", "bms-a", "--enable-secure-boot", "TRUE", "--tpm-mode", "tpm_2"},
       .seed = alpha,
       .out = updating,
       .err = "FAILED\nFailed to update bare metal server.\n\n" +
              APIError(409, "bad_state", "Secure boot and the trusted platform module change only while stopped"),
       .status = 1,
       .writes = {patch + R"({"enable_secure_boot":true,"trusted_platform_module":{"mode":"tpm_2"}})"}},
  });
}

// Seeded with status stopped, so the module switch is accepted. The --json output is parsed and
// checked for the switched-off module. Exactly one PATCH body reaches the server's path, holding
// only the module member.
TEST_F(BareMetalE2E, UpdateFirmwareOfAStoppedServer) {
  AddServer("bms-a", "alpha", {{"status", "stopped"}});
  RunResult r = home_.Qv({"bmu", "bms-a", "--enable-tpm", "false", "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(nlohmann::json::parse(r.out)["trusted_platform_module"]["enabled"], false);
  EXPECT_EQ(Bodies("PATCH", "/v1/bare_metal_servers/bms-a"),
            std::vector<std::string>{R"({"trusted_platform_module":{"enabled":false}})"});
}

TEST_F(BareMetalE2E, Delete) {
  // Two servers, so each case can pick one by ID or by name and leave the other untouched.
  auto two = [this] {
    AddServer("bms-a", "alpha");
    AddServer("bms-b", "beta");
  };
  // Each DELETE has an empty body, so the expected write ends in a space after the path.
  const std::string del_a = "DELETE /v1/bare_metal_servers/bms-a ", del_b = "DELETE /v1/bare_metal_servers/bms-b ";
  // With -f, both servers are deleted in the order given under one plural summary. -n beta
  // resolves to bms-b and asks first; y goes ahead. n aborts with no write. When bms-z is unknown,
  // bms-a is still deleted and bms-z is still requested. Under -q the 404 comes in the quiet form
  // and the status is 1.
  RunCases({
      {.name = "two, forced",
       .args = {"bmd", "bms-a", "bms-b", "-f"},
       .seed = two,
       .out = "Deleting bare metal server bms-a, bms-b" + kWho +
              "OK\nDeletion requests for bare metal servers bms-a, bms-b have been accepted.\n",
       .writes = {del_a, del_b}},
      {.name = "one by name, confirmed",
       .args = {"bmd", "-n", "beta"},
       .seed = two,
       .input = "y\n",
       .out = "This will delete bare metal server bms-b and cannot be undone. Continue [y/N] ?> y\n"
              "Deleting bare metal server bms-b" +
              kWho + "OK\nDeletion request for bare metal server bms-b has been accepted.\n",
       .writes = {del_b}},
      {.name = "declined",
       .args = {"bmd", "bms-a"},
       .seed = two,
       .input = "n\n",
       .out = "This will delete bare metal server bms-a and cannot be undone. Continue [y/N] ?> n\nAborted.\n"},
      {.name = "one of two unknown",
       .args = {"bmd", "bms-a", "bms-z", "-f", "-q"},
       .seed = two,
       .out = "Deletion request for bare metal server bms-a has been accepted.\n",
       .err = "Failed to delete bare metal server bms-z.\n" + QuietAPIError(404, "not_found", "Resource bms-z not found"),
       .status = 1,
       .writes = {del_a, "DELETE /v1/bare_metal_servers/bms-z "}},
  });
}

TEST_F(BareMetalE2E, PowerActions) {
  // restart and stop act on the running seed; start needs the stopped one.
  auto alpha = [this] { AddServer("bms-a", "alpha"); };
  auto stopped = [this] { AddServer("bms-a", "alpha", {{"status", "stopped"}}); };
  const std::string path = "/v1/bare_metal_servers/bms-a/";
  // A forced restart warns on stderr and posts an empty body. A declined restart prints its
  // progress line before the prompt, which ends in "?>>", not the "?>" of bmd, and exits with
  // status 2. Stop sends type soft unless --type says hard; HARD in capitals fails usage. Start
  // never asks. Starting a running server gets a 409 after the POST has gone out.
  RunCases({
      {.name = "restart, forced",
       .args = {"bm-restart", "bms-a", "--force"},
       .seed = alpha,
       .out = "Restarting bare metal server bms-a" + kWho,
       .err = "The restart action will run immediately.\n",
       .writes = {"POST " + path + "restart "}},
      {.name = "restart, declined",
       .args = {"bm-restart", "bms-a"},
       .seed = alpha,
       .input = "n\n",
       .out = "Restarting bare metal server bms-a" + kWho +
              "This will restart server: bms-a. Continue [y/N] ?>> n\nAborted.\n",
       .status = 2},
      {.name = "stop, soft by default",
       .args = {"bm-stop", "bms-a", "-f", "-q"},
       .seed = alpha,
       .writes = {"POST " + path + R"(stop {"type":"soft"})"}},
      {.name = "stop, confirmed, hard",
       .args = {"bm-stop", "bms-a", "--type", "hard"},
       .seed = alpha,
       .input = "y\n",
       .out = "Stopping bare metal server bms-a" + kWho + "This will stop server: bms-a. Continue [y/N] ?>> y\n",
       .err = "The stop action will run immediately.\n",
       .writes = {"POST " + path + R"(stop {"type":"hard"})"}},
      {.name = "stop, a type in capitals",
       .args = {"bm-stop", "bms-a", "--type", "HARD"},
       .seed = alpha,
       .err = "FAILED\nIncorrect Usage: options for type are soft, hard\n\n",
       .status = 2,
       .help = "bm-stop"},
      {.name = "start asks nothing",
       .args = {"bm-start", "bms-a"},
       .seed = stopped,
       .out = "Starting bare metal server bms-a" + kWho,
       .err = "The start action will run immediately.\n",
       .writes = {"POST " + path + "start "}},
      {.name = "start of a running server",
       .args = {"bm-start", "bms-a"},
       .seed = alpha,
       .out = "Starting bare metal server bms-a" + kWho,
       .err = "FAILED\nFailed to start bare metal server.\n\n" +
              APIError(409, "bad_state", "The bare metal server cannot start while running"),
       .status = 1,
       .writes = {"POST " + path + "start "}},
  });
}

}  // namespace qv::e2e::bms_cases
