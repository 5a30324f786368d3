// The plug-in's own key/value store, the file config.json in its plug-in directory.
// Loaded once, at the first operation; every change rewrites the whole file.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sdk/config/persistor.hpp"
#include "support/error.hpp"
#include "support/json.hpp"

namespace qv::sdk::config {

// A typed getter found a value it cannot convert.
struct PluginConfigInvalidTypeError : ErrorBase {
  std::string Key;
  std::string ExpectedType;
  json::Value Value;
  std::string Message() const override;
};

// Getters return the converted value, or the error when the stored value does not
// convert (the caller's default then applies). An absent key and a null value are the
// same: the default, or an empty list or map, without error.
//
// The first operation loads the file. A load that fails (access refused, or the
// empty file cannot be written back) raises FatalError from that operation only; later
// operations work on what is in memory.
class PluginConfig {
 public:
  virtual ~PluginConfig() = default;
  // Removes the key and saves; an absent key is no error.
  virtual Result<void> Erase(const std::string& key) = 0;
  virtual bool Exists(const std::string& key) = 0;
  virtual json::Value Get(const std::string& key) = 0;
  virtual Result<bool> GetBool(const std::string& key) = 0;
  virtual Result<bool> GetBoolWithDefault(const std::string& key, bool def) = 0;
  virtual Result<double> GetFloat(const std::string& key) = 0;
  virtual Result<std::vector<double>> GetFloatSlice(const std::string& key) = 0;
  virtual Result<double> GetFloatWithDefault(const std::string& key, double def) = 0;
  virtual Result<int64_t> GetInt(const std::string& key) = 0;
  virtual Result<std::vector<int64_t>> GetIntSlice(const std::string& key) = 0;
  virtual Result<int64_t> GetIntWithDefault(const std::string& key, int64_t def) = 0;
  virtual Result<std::string> GetString(const std::string& key) = 0;
  // A copy of the stored object.
  virtual Result<json::Value> GetStringMap(const std::string& key) = 0;
  virtual Result<std::map<std::string, std::string>> GetStringMapString(const std::string& key) = 0;
  virtual Result<std::vector<std::string>> GetStringSlice(const std::string& key) = 0;
  virtual Result<std::string> GetStringWithDefault(const std::string& key, const std::string& def) = 0;
  virtual json::Value GetWithDefault(const std::string& key, const json::Value& def) = 0;
  // Stores the value and saves. A failed save ("Unable to save plugin config: ...")
  // keeps the change in memory.
  virtual Result<void> Set(const std::string& key, const json::Value& value) = 0;
};

std::shared_ptr<PluginConfig> NewPluginConfig(const std::string& file_path);
std::shared_ptr<PluginConfig> NewPluginConfigFromPersistor(std::unique_ptr<Persistor> persistor);

}  // namespace qv::sdk::config
