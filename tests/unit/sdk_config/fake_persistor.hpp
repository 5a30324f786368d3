// A persistor in memory whose load and save can be made to fail.
#pragma once

#include <string>

#include "sdk/config/persistor.hpp"

namespace qv::testing {

struct FakePersistor : sdk::config::Persistor {
  struct State {
    std::string file;  // what the "file" holds
    bool exists = false;
    bool fail_load = false;  // Load reports an error without touching the record
    bool fail_save = false;
    int loads = 0, saves = 0;
  };
  explicit FakePersistor(State& s) : s(s) {}

  bool Exists() override { return s.exists; }
  Result<void> Load(sdk::config::DataInterface& data) override {
    s.loads++;
    if (s.fail_load) return Fail("open config.json: permission denied");
    if (s.exists)
      if (auto r = data.Unmarshal(s.file); r) return r;
    return Save(data);
  }
  Result<void> Save(sdk::config::DataInterface& data) override {
    s.saves++;
    if (s.fail_save) return Fail("write config.json: read-only file system");
    auto bytes = data.Marshal();
    if (!bytes) return std::unexpected(bytes.error());
    s.file = *bytes;
    s.exists = true;
    return {};
  }

  State& s;
};

}  // namespace qv::testing
