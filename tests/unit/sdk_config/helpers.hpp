// Temporary directories, environment restoration and file helpers for the
// configuration tests.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/encoding.hpp"

namespace qv::testing {

// Sets variables for one test and puts every touched variable back afterwards.
class EnvGuard {
 public:
  ~EnvGuard() {
    for (auto& [name, old] : saved_) {
      if (old)
        ::setenv(name.c_str(), old->c_str(), 1);
      else
        ::unsetenv(name.c_str());
    }
  }
  void Set(const std::string& name, const std::string& value) {
    Save(name);
    ::setenv(name.c_str(), value.c_str(), 1);
  }
  void Unset(const std::string& name) {
    Save(name);
    ::unsetenv(name.c_str());
  }

 private:
  void Save(const std::string& name) {
    if (saved_.count(name)) return;
    const char* v = ::getenv(name.c_str());
    saved_[name] = v ? std::optional<std::string>(v) : std::nullopt;
  }
  std::map<std::string, std::optional<std::string>> saved_;
};

// A fresh directory, removed with everything in it at the end of the test. The home
// and configuration variables point into it, so nothing reaches the real home.
class ConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/qv-config-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    dir = tmpl;
    home = dir + "/home";
    std::filesystem::create_directories(home);
    for (const char* v : {"CORVANECLOUD_HOME", "VELMORA_HOME", "HOMEDRIVE", "HOMEPATH", "USERPROFILE"}) env.Unset(v);
    env.Set("HOME", home);
    env.Set("CORVANECLOUD_CONFIG_HOME", dir + "/cfg");
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::string dir;
  std::string home;
  EnvGuard env;
};

inline std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline void WriteText(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

inline int Mode(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return -1;
  return st.st_mode & 0777;
}

// The top-level keys of a JSON object text, in the order written.
inline std::vector<std::string> TopLevelKeys(const std::string& text) {
  std::vector<std::string> keys;
  nlohmann::ordered_json doc = nlohmann::ordered_json::parse(text);
  for (auto& [k, v] : doc.items()) keys.push_back(k);
  return keys;
}

// A token as the host stores it, whose payload segment is `payload`.
inline std::string Token(const std::string& payload, const std::string& signature = "sig") {
  return "Bearer eyJhbGciOiJub25lIn0." + encoding::Base64URLEncodeRaw(payload) + "." + signature;
}

}  // namespace qv::testing
