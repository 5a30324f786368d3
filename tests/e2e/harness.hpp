// End-to-end harness: runs the real qv binary in a temporary configuration home,
// as the host would start it, and captures its output and exit status.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace qv::e2e {

struct RunResult {
  int status = -1;  // exit status; 128 + signal number when a signal ended it
  std::string out;
  std::string err;
};

// Resource limits a child is started under; 0 leaves a limit as it is.
struct Limits {
  uint64_t address_space = 0;  // RLIMIT_AS, in bytes
  uint64_t file_size = 0;      // RLIMIT_FSIZE, with SIGXFSZ ignored: a write past it fails (EFBIG)
  // RLIMIT_NPROC, the threads the child may have. Root is exempt from it, so the child
  // then runs as `uid` (its files must be that user's).
  uint64_t processes = 0;
  unsigned uid = 65534;
};

// Runs argv[0] (a path, no shell) with exactly `env`, feeding `input` to standard input.
// A child still running after `limit` is killed (status 128 + 9), so that a hang fails
// the test instead of stalling the run.
RunResult RunProcess(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
                     const std::string& input = "", std::chrono::milliseconds limit = std::chrono::seconds(120),
                     const Limits& limits = {});

// The whole file ("" when it cannot be read); the file written whole, its folders made.
std::string Slurp(const std::string& path);
void Spit(const std::string& path, const std::string& data);

// A token of the usual three segments whose payload is `payload`; never signed for real.
std::string FakeJWT(const nlohmann::json& payload);

// A temporary host configuration home with the plug-in installed (plugins/strandel),
// removed again at the end. Runs get a small fixed environment: the config home, a
// home directory inside the temporary one, TZ=UTC, colour off, the host's CLI name
// and namespace; nothing of the caller's environment leaks in but PATH.
class Home {
 public:
  Home();
  ~Home();
  Home(const Home&) = delete;
  Home& operator=(const Home&) = delete;

  const std::string& Dir() const { return dir_; }
  std::string PluginDir() const;

  // A host configuration of a user logged in to the public cloud with a region targeted.
  static nlohmann::json LoggedInConfig();
  // Writes config.json of the host.
  void WriteHostConfig(const nlohmann::json& config);
  nlohmann::json ReadHostConfig() const;
  // Writes the plug-in's own config.json.
  void WritePluginConfig(const nlohmann::json& config);

  // Points the API, IAM and platform endpoint variables at a fake provider.
  void UseProvider(const std::string& base_url);
  void SetEnv(const std::string& name, const std::string& value) { env_[name] = value; }
  void UnsetEnv(const std::string& name) { env_.erase(name); }
  const std::map<std::string, std::string>& Env() const { return env_; }
  // How long a run may take before it is killed (RunProcess).
  void SetTimeLimit(std::chrono::milliseconds limit) { limit_ = limit; }
  // The resource limits of the runs from now on. A sanitized qv (QV_TEST_BINARY) reserves
  // terabytes for its shadow memory, which no address-space limit admits: it gets the
  // sanitizer's own allocator limits instead (no allocation beyond the limit, none while
  // the resident size is above it; a refused allocation fails as new does).
  void SetLimits(const Limits& limits) { limits_ = limits; }
  // Whether the runs use another qv (QV_TEST_BINARY), as the sanitizer run does.
  static bool OtherBinary();

  // Runs qv with the words after the namespace, as the host does; QV_TEST_BINARY, when
  // set, names the qv to run instead of this build's.
  RunResult Qv(const std::vector<std::string>& args, const std::string& input = "") const;
  // As Qv, with standard output written to the file at `out_path` (opened by a shell, as
  // `> out_path` would) rather than captured.
  RunResult QvInto(const std::string& out_path, const std::vector<std::string>& args) const;

 private:
  std::string dir_;
  std::map<std::string, std::string> env_;
  std::chrono::milliseconds limit_ = std::chrono::seconds(120);
  Limits limits_;
};

}  // namespace qv::e2e
