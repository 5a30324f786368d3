// Loading and saving one configuration record as one JSON file.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/file_lock.hpp"
#include "support/error.hpp"
#include "support/json.hpp"

namespace qv::sdk::config {

// Receives every load and save error of a configuration store; it may end the
// process or throw.
using ErrorHandler = std::function<void(const Error&)>;

// What a persisted record offers the persistor.
class DataInterface {
 public:
  virtual ~DataInterface() = default;
  virtual Result<std::string> Marshal() = 0;
  virtual Result<void> Unmarshal(std::string_view bytes) = 0;
};

class Persistor {
 public:
  virtual ~Persistor() = default;
  virtual bool Exists() = 0;
  virtual Result<void> Load(DataInterface& data) = 0;
  virtual Result<void> Save(DataInterface& data) = 0;
  // Holds other runs of the program off the file's read-change-write steps while the
  // result lives; a persistor no other run shares holds nothing.
  virtual Result<platform::FileLock> Lock() { return platform::FileLock(); }
};

// A persistor over one file.
//
// Load creates the file's directory (0700), reads and decodes the file. A refused
// access is returned; any other failure (missing file, damaged contents) saves the
// record as it stands instead, so the file ends up holding it. Damaged contents are
// first copied aside to "<file>.corrupt", so nothing the user had is silently lost.
//
// Save writes atomically (a temporary file in the same directory, flushed and renamed,
// mode 0600): a failed save leaves the previous file whole. It does not create the
// directory.
//
// Lock takes the lock file "<file>.lock" beside the file.
class DiskPersistor : public Persistor {
 public:
  explicit DiskPersistor(std::string file_path) : file_path_(std::move(file_path)) {}
  bool Exists() override;
  Result<void> Load(DataInterface& data) override;
  Result<void> Save(DataInterface& data) override;
  Result<platform::FileLock> Lock() override;
  const std::string& FilePath() const { return file_path_; }

 private:
  std::string file_path_;
};

// A JSON object kept as decoded: numbers as 64-bit floats, nested objects and lists as
// they are. Written with keys ascending and two blanks of indentation.
class JSONMap : public DataInterface {
 public:
  json::Value values = json::Value::object();

  Result<std::string> Marshal() override;
  // Decodes a JSON object into the map, adding and replacing keys; null changes nothing.
  Result<void> Unmarshal(std::string_view bytes) override;
};

// The same value with every integer turned into a 64-bit float, as generic JSON holds it.
json::Value GenericNumbers(json::Value v);

}  // namespace qv::sdk::config
