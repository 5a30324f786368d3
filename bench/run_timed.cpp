// Times whole processes: runs each command in turn (A B C A B C ...), so that a drift
// in the machine's speed touches all of them alike, and prints per command the median,
// first and third quartile of the wall time and the median peak resident memory.
//
//   qv_bench_run RUNS COMMAND [ARG...] [-- COMMAND [ARG...]]...
//
// Output and error of the commands go to /dev/null. Two untimed rounds come first.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Sample {
  double ms;
  long rss_kb;
};

Sample RunOnce(std::vector<char*>& argv, int devnull) {
  auto start = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    dup2(devnull, STDOUT_FILENO);
    dup2(devnull, STDERR_FILENO);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (pid < 0 || wait4(pid, &status, 0, &usage) < 0) {
    std::perror("qv_bench_run");
    std::exit(1);
  }
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (WIFEXITED(status) && WEXITSTATUS(status) == 127) {
    std::fprintf(stderr, "qv_bench_run: cannot run %s\n", argv[0]);
    std::exit(1);
  }
  return {ms, usage.ru_maxrss};
}

template <class T>
T At(std::vector<T> v, size_t num, size_t den) {
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, v.size() * num / den)];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || std::atoi(argv[1]) < 1) {
    std::fprintf(stderr, "usage: qv_bench_run RUNS COMMAND [ARG...] [-- COMMAND [ARG...]]...\n");
    return 2;
  }
  const int runs = std::atoi(argv[1]);
  std::vector<std::vector<char*>> commands(1);
  for (int i = 2; i < argc; ++i) {
    if (std::string(argv[i]) == "--") {
      commands.emplace_back();
      continue;
    }
    commands.back().push_back(argv[i]);
  }
  for (auto& c : commands) {
    if (c.empty()) {
      std::fprintf(stderr, "qv_bench_run: empty command\n");
      return 2;
    }
    c.push_back(nullptr);
  }
  int devnull = open("/dev/null", O_WRONLY);
  if (devnull < 0) {
    std::perror("/dev/null");
    return 1;
  }
  std::vector<std::vector<double>> ms(commands.size());
  std::vector<std::vector<long>> rss(commands.size());
  for (int round = -2; round < runs; ++round)
    for (size_t c = 0; c < commands.size(); ++c) {
      Sample s = RunOnce(commands[c], devnull);
      if (round < 0) continue;
      ms[c].push_back(s.ms);
      rss[c].push_back(s.rss_kb);
    }
  std::printf("%-28s %10s %8s %8s %12s\n", "command", "median_ms", "p25_ms", "p75_ms", "peak_rss_kb");
  for (size_t c = 0; c < commands.size(); ++c) {
    std::string name;
    for (size_t i = 0; commands[c][i] != nullptr; ++i) {
      std::string word = commands[c][i];
      if (i == 0) word = word.substr(word.rfind('/') + 1);
      name += (i ? " " : "") + word;
    }
    std::printf("%-28s %10.2f %8.2f %8.2f %12ld\n", name.c_str(), At(ms[c], 1, 2), At(ms[c], 1, 4), At(ms[c], 3, 4),
                At(rss[c], 1, 2));
  }
  return 0;
}
