#include "e2e/harness.hpp"

#include <fcntl.h>
#include <poll.h>
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "build_paths.hpp"
#include "fake/fake_server.hpp"
#include "support/encoding.hpp"

namespace qv::e2e {

namespace fs = std::filesystem;

namespace {

// The fakes of these tests serve the runs of qv they start and nobody else: a request
// still on its way when its run has ended is refused, so no handler outlives the test
// body whose state it uses.
[[maybe_unused]] const bool kServeOnlyDuringRuns = (fake::ServeOnlyDuringRuns(), true);

void WriteAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // the child closed its input; the rest does not matter
    done += static_cast<size_t>(n);
  }
}

// Reads both pipes to their end, at the same time, so neither can fill up and stall the
// child; kills the child when it is still writing at `deadline`.
void Drain(int out_fd, int err_fd, std::string& out, std::string& err, pid_t child,
           std::chrono::steady_clock::time_point deadline) {
  pollfd fds[2] = {{out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}};
  std::string* sinks[2] = {&out, &err};
  int open = 2;
  char buf[8192];
  while (open > 0) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      kill(child, SIGKILL);
      deadline = std::chrono::steady_clock::time_point::max();
      continue;
    }
    int wait = deadline == std::chrono::steady_clock::time_point::max() ? -1 : static_cast<int>(left.count());
    if (poll(fds, 2, wait) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      ssize_t n = read(fds[i].fd, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      } else {
        sinks[i]->append(buf, static_cast<size_t>(n));
      }
    }
  }
}

}  // namespace

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void Spit(const std::string& path, const std::string& data) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << data;
}

RunResult RunProcess(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
                     const std::string& input, std::chrono::milliseconds limit, const Limits& limits) {
  // Open until the child has ended and the fakes are done with what it asked.
  fake::RunWindow window;
  auto deadline = std::chrono::steady_clock::now() + limit;
  int in[2], out[2], err[2];
  if (pipe2(in, O_CLOEXEC) || pipe2(out, O_CLOEXEC) || pipe2(err, O_CLOEXEC)) throw std::runtime_error("pipe failed");

  // Everything the child needs is built before fork: only async-signal-safe calls after it.
  std::vector<std::string> env_text;
  for (auto& [k, v] : env) env_text.push_back(k + "=" + v);
  std::vector<char*> cargv, cenv;
  for (auto& a : argv) cargv.push_back(const_cast<char*>(a.c_str()));
  cargv.push_back(nullptr);
  for (auto& e : env_text) cenv.push_back(const_cast<char*>(e.c_str()));
  cenv.push_back(nullptr);

  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    // SIGPIPE at its default, as a shell starts a program, whatever this process (or a
    // run beside this one) does with it; a test that wants it ignored says so.
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigaction(SIGPIPE, &dfl, nullptr);
    dup2(in[0], 0);
    dup2(out[1], 1);
    dup2(err[1], 2);
    auto cap = [](int resource, uint64_t value) {
      rlimit r{static_cast<rlim_t>(value), static_cast<rlim_t>(value)};
      if (value != 0 && setrlimit(resource, &r) != 0) _exit(126);
    };
    cap(RLIMIT_AS, limits.address_space);
    cap(RLIMIT_FSIZE, limits.file_size);
    if (limits.file_size != 0) signal(SIGXFSZ, SIG_IGN);
    if (limits.processes != 0) {
      cap(RLIMIT_NPROC, limits.processes);
      // Straight system calls: the C library's set*id would speak to threads the child
      // does not have.
      gid_t gid = limits.uid;
      if (syscall(SYS_setgroups, 0, nullptr) != 0 || syscall(SYS_setgid, gid) != 0 ||
          syscall(SYS_setuid, limits.uid) != 0)
        _exit(126);
    }
    execve(cargv[0], cargv.data(), cenv.data());
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  close(err[1]);
  // A child that exits before reading its input must not kill the test with SIGPIPE.
  struct sigaction ignore {
  }, old{};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, &old);
  WriteAll(in[1], input);
  close(in[1]);
  sigaction(SIGPIPE, &old, nullptr);

  RunResult r;
  Drain(out[0], err[0], r.out, r.err, pid, deadline);
  int st = 0;
  while (waitpid(pid, &st, 0) < 0 && errno == EINTR) {
  }
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
  return r;
}

std::string FakeJWT(const nlohmann::json& payload) {
  return encoding::Base64URLEncodeRaw(R"({"alg":"none","typ":"JWT"})") + "." +
         encoding::Base64URLEncodeRaw(payload.dump()) + "." + encoding::Base64URLEncodeRaw("not-a-signature");
}

Home::Home() {
  std::string tmpl = (fs::temp_directory_path() / "qv-e2e-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  dir_ = tmpl;
  fs::create_directories(PluginDir());
  fs::create_directories(dir_ + "/home");
  env_ = {
      {"PATH", "/usr/bin:/bin"},
      {"HOME", dir_ + "/home"},
      {"CORVANECLOUD_CONFIG_HOME", dir_},
      {"TZ", "UTC"},
      {"CORVANECLOUD_COLOR", "false"},
      {"CORVANECLOUD_CLI", "corvanecloud"},
      {"CORVANECLOUD_PLUGIN_NAMESPACE", "qv"},
  };
}

Home::~Home() {
  std::error_code ec;
  fs::remove_all(dir_, ec);
}

std::string Home::PluginDir() const { return dir_ + "/plugins/strandel"; }

nlohmann::json Home::LoggedInConfig() {
  nlohmann::json payload = {{"iam_id", "iam-e2e"},
                            {"email", "e2e@example.test"},
                            {"sub", "e2e@example.test"},
                            {"sub_type", "Person"},
                            {"account", {{"bss", "acct-e2e"}, {"lorq", ""}, {"valid", true}}},
                            {"exp", 4102444800},
                            {"iat", 1600000000}};
  return {
      {"APIEndpoint", "https://cloud.corvanecloud.com"},
      {"CloudType", "public"},
      {"CloudName", "velmora"},
      {"Region", "us-south"},
      {"RegionID", "us-south"},
      {"IAMEndpoint", "https://iam.corvanecloud.com"},
      {"IAMToken", "Bearer " + FakeJWT(payload)},
      {"IAMRefreshToken", "refresh-e2e"},
      {"Account", {{"GUID", "acct-e2e"}, {"Name", "E2E Account"}, {"Owner", "e2e@example.test"}}},
      {"ResourceGroup", {{"GUID", "rg-e2e"}, {"Name", "Default"}, {"State", "ACTIVE"}, {"Default", true}}},
      {"Locale", ""},
      {"Trace", ""},
      {"ColorEnabled", "false"},
      {"HTTPTimeout", 0},
      {"SDKVersion", "0.5.0"},
  };
}

void Home::WriteHostConfig(const nlohmann::json& config) { Spit(dir_ + "/config.json", config.dump(2)); }

nlohmann::json Home::ReadHostConfig() const { return nlohmann::json::parse(Slurp(dir_ + "/config.json")); }

void Home::WritePluginConfig(const nlohmann::json& config) { Spit(PluginDir() + "/config.json", config.dump(2)); }

void Home::UseProvider(const std::string& base_url) {
  env_["CORVANECLOUD_QV_API_ENDPOINT"] = base_url;
  env_["IAM_ENDPOINT"] = base_url;
  for (const char* v : {"RESOURCE_MANAGER_ENDPOINT", "RESOURCE_CONTROLLER_ENDPOINT", "GLOBAL_CATALOG_ENDPOINT",
                        "CONTENT_MANAGEMENT_ENDPOINT", "WKX_API_ENDPOINT"})
    env_[v] = base_url;
}

bool Home::OtherBinary() {
  const char* other = std::getenv("QV_TEST_BINARY");
  return other && *other;
}

RunResult Home::Qv(const std::vector<std::string>& args, const std::string& input) const {
  // QV_TEST_BINARY runs the cases against another build of qv (the sanitizer build), with
  // the sanitizers' settings passed on.
  const bool other = OtherBinary();
  std::vector<std::string> argv{other ? std::getenv("QV_TEST_BINARY") : qv::testing::QvBinary()};
  argv.insert(argv.end(), args.begin(), args.end());
  auto env = env_;
  for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS"})
    if (const char* v = std::getenv(name); other && v) env.emplace(name, v);
  Limits limits = limits_;
  if (other && limits.address_space != 0) {
    std::string mb = std::to_string(limits.address_space >> 20);
    std::string& asan = env["ASAN_OPTIONS"];
    asan += std::string(asan.empty() ? "" : ":") + "allocator_may_return_null=1:max_allocation_size_mb=" + mb;
    // The resident-size watch is a thread of its own, which a thread limit would count.
    if (limits.processes == 0) asan += ":soft_rss_limit_mb=" + mb;
    limits.address_space = 0;
  }
  return RunProcess(argv, env, input, limit_, limits);
}

RunResult Home::QvInto(const std::string& out_path, const std::vector<std::string>& args) const {
  std::vector<std::string> argv{"/bin/sh", "-c", "out=$1; shift; exec \"$0\" \"$@\" >\"$out\"", qv::testing::QvBinary(), out_path};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunProcess(argv, env_, "", limit_);
}

}  // namespace qv::e2e
