// The configuration files qv reads: the host's configuration (as the whole store reads
// it, tokens included), the plug-in's configuration and the regions cache.
#include <string>

#include "commands/common/regions_cache.hpp"
#include "fuzz/fuzz.hpp"
#include "sdk/config/core_config.hpp"
#include "sdk/config/persistor.hpp"
#include "sdk/config/plugin_config.hpp"

namespace qv::fuzz {

namespace {

// A file in memory: loads what it holds, saves over it. Damaged contents leave the record
// as it is, as they do with the file on disk (which sets them aside).
struct MemoryFile : sdk::config::Persistor {
  explicit MemoryFile(std::string text, bool exists) : text(std::move(text)), exists(exists) {}
  bool Exists() override { return exists; }
  // Unmarshal's result is dropped and Load still succeeds, so damaged text leaves the record
  // holding what it held before.
  Result<void> Load(sdk::config::DataInterface& data) override {
    if (exists) (void)data.Unmarshal(text);
    return {};
  }
  // The marshalled record replaces the held text and marks the file as existing, so a later Load
  // reads it back; a marshalling error is returned with text and exists untouched.
  Result<void> Save(sdk::config::DataInterface& data) override {
    auto bytes = data.Marshal();
    if (!bytes) return std::unexpected(bytes.error());
    text = *bytes;
    exists = true;
    return {};
  }
  std::string text;
  bool exists;
};

// The input fills one of the two files the core configuration is built from and the other holds an
// empty object: first_file true puts it in the first argument, false in the second.
void HostConfiguration(std::string_view input, bool first_file) {
  auto host = std::make_unique<MemoryFile>(first_file ? "{}" : std::string(input), true);
  auto rf = std::make_unique<MemoryFile>(first_file ? std::string(input) : "{}", true);
  // The error callback ignores every reported error, so damaged input still reaches each getter
  // below.
  auto config = sdk::config::NewCoreConfigFromPersistor(std::move(rf), std::move(host), [](const Error&) {});
  (void)config->APIEndpoint();
  (void)config->CurrentAccount();
  (void)config->CurrentRegion();
  (void)config->CurrentResourceGroup();
  (void)config->IAMEndpoints();
  (void)config->IAMToken();
  (void)config->IAMRefreshToken();
  (void)config->IsLoggedIn();
  (void)config->IAMID();
  (void)config->UserEmail();
  (void)config->UserDisplayText();
  (void)config->LoginAt();
  (void)config->Locale();
  (void)config->Trace();
  (void)config->HTTPTimeout();
  (void)config->PluginRepos();
  (void)config->UpdateCheckInterval();
  (void)config->UsageStatsEnabledLastUpdate();
}

void PluginConfiguration(std::string_view input) {
  auto config = sdk::config::NewPluginConfigFromPersistor(std::make_unique<MemoryFile>(std::string(input), true));
  for (const char* key : {"generation", "region", "features", "qv", ""}) {
    (void)config->Get(key);
    (void)config->GetString(key);
    (void)config->GetBool(key);
    (void)config->GetInt(key);
    (void)config->GetFloatSlice(key);
    (void)config->GetStringMapString(key);
    (void)config->GetStringSlice(key);
  }
  (void)config->Set("generation", json::Value(2));
}

void RegionsCache(std::string_view input) {
  // Decoding and encoding once normalises the input; doing it again to that text must give it back
  // unchanged.
  const std::string once = commands::common::EncodeRegionCache(commands::common::DecodeRegionCache(input));
  Check(commands::common::EncodeRegionCache(commands::common::DecodeRegionCache(once)) == once,
        "a saved regions cache reads back the same");
}

}  // namespace

void Configuration(std::string_view input) {
  // Remainder 0 sends the rest to the first host file, 1 to the second, 2 to the plug-in
  // configuration, and 3 to the regions cache.
  switch (Choose(input, 4)) {
    case 0:
      return HostConfiguration(input, true);
    case 1:
      return HostConfiguration(input, false);
    case 2:
      return PluginConfiguration(input);
    default:
      return RegionsCache(input);
  }
}

}  // namespace qv::fuzz
