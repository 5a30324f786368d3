#include "sdk/config/persistor.hpp"

#include "platform/platform.hpp"

namespace qv::sdk::config {

namespace {

bool PermissionDenied(const Error& e) {
  auto* fe = e.As<platform::FileError>();
  return fe != nullptr && fe->PermissionDenied();
}

}  // namespace

bool DiskPersistor::Exists() { return platform::FileExists(file_path_); }

Result<void> DiskPersistor::Load(DataInterface& data) {
  Result<void> read = platform::MakeDirs(platform::DirName(file_path_), 0700);
  bool damaged = false;
  if (read) {
    Result<std::string> bytes = platform::ReadFile(file_path_);
    if (!bytes) {
      read = std::unexpected(bytes.error());
    } else if (read = data.Unmarshal(*bytes); !read) {
      damaged = !bytes->empty();
    }
  }
  if (read) return {};
  if (PermissionDenied(read.error())) return read;
  if (damaged) {
    // Keep what could not be read before the record replaces it.
    if (auto kept = platform::CopyFile(file_path_, file_path_ + ".corrupt", 0600); !kept) return kept;
  }
  return Save(data);
}

Result<void> DiskPersistor::Save(DataInterface& data) {
  Result<std::string> bytes = data.Marshal();
  if (!bytes) return std::unexpected(bytes.error());
  return platform::WriteFileAtomic(file_path_, *bytes, 0600);
}

Result<platform::FileLock> DiskPersistor::Lock() { return platform::FileLock::Acquire(file_path_ + ".lock"); }

json::Value GenericNumbers(json::Value v) {
  if (v.is_number_integer()) return json::Value(v.get<double>());
  if (v.is_structured())
    for (auto& item : v) item = GenericNumbers(std::move(item));
  return v;
}

Result<std::string> JSONMap::Marshal() { return json::Encode(values, 2); }

Result<void> JSONMap::Unmarshal(std::string_view bytes) {
  Result<json::Value> doc = json::Parse(bytes);
  if (!doc) return std::unexpected(doc.error());
  if (doc->is_null()) return {};
  if (!doc->is_object()) return Fail("json: cannot unmarshal " + std::string(doc->type_name()) + " into an object");
  if (!values.is_object()) values = json::Value::object();
  for (auto& [key, value] : doc->items()) values[key] = GenericNumbers(value);
  return {};
}

}  // namespace qv::sdk::config
