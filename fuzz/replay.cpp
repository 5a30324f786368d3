// Runs a fuzz target over saved inputs: `qv_fuzz_replay TARGET PATH...`, each PATH a
// file or a folder of files. The corpus and every input that once found a fault run
// this way in the tests, so a mended fault stays mended.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz.hpp"

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  if (argc < 3) {
    std::fprintf(stderr, "usage: qv_fuzz_replay TARGET PATH...\n");
    return 2;
  }
  const qv::fuzz::Target* target = qv::fuzz::FindTarget(argv[1]);
  if (!target) {
    std::fprintf(stderr, "no fuzz target %s\n", argv[1]);
    return 2;
  }
  std::vector<fs::path> files;
  for (int i = 2; i < argc; ++i) {
    fs::path p = argv[i];
    if (fs::is_directory(p)) {
      for (const auto& e : fs::recursive_directory_iterator(p))
        if (e.is_regular_file()) files.push_back(e.path());
    } else {
      files.push_back(p);
    }
  }
  std::sort(files.begin(), files.end());
  qv::fuzz::Prepare(*target);
  for (const fs::path& f : files) {
    std::ifstream in(f, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    target->run(bytes.str());
  }
  std::printf("%s: %zu inputs\n", target->name, files.size());
  return files.empty() ? 1 : 0;
}
