// Loading and saving one configuration record as one JSON file.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_lock.hpp"
#include "support/error.hpp"
#include "support/io.hpp"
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

// The most a configuration file may hold: real ones are a few kilobytes.
inline constexpr size_t kMaxConfigFileSize = 4 << 20;

// A persistor over one file.
//
// Load reads and decodes the file and writes nothing. A missing file leaves the record
// at its defaults. Damaged contents leave the file as it is, copied to the first free
// "<file>.corrupt.<n>" (or the copy that already holds the same bytes), and say so on
// the notice writer; the record keeps what it has. A file larger than kMaxConfigFileSize
// is not read at all: it is set aside by renaming it to the first free such name, said
// so, and the record keeps its defaults. Any other failure (refused access, a FIFO or a
// device in the file's place, a link that platform::ResolveLinks would not follow, a file
// where the file's own folder should be) is returned.
//
// Save creates the file's directory (0700) when missing and writes atomically through
// platform::WriteFileAtomic (mode 0600): a failed save leaves the previous file whole.
// Damaged contents that no copy holds yet are copied first; when that fails, the save
// fails rather than lose them.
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
  void KeepDamaged(std::string bytes, const Error& why);
  void SetAsideTooLarge(const Error& why);

  std::string file_path_;
  std::optional<std::string> unkept_;  // damaged contents that no copy holds yet
  bool keep_unread_ = false;           // too large to read, and still in its place
};

// Where persistors tell of a file they could not read: standard error, or `writer`
// (null puts standard error back). Each file is told of once per process.
void SetNoticeWriter(io::Writer* writer);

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
