#include "sdk/config/persistor.hpp"

#include <cerrno>
#include <mutex>
#include <set>

#include "platform/platform.hpp"

namespace qv::sdk::config {

namespace {

constexpr int kMaxCopies = 1000;

bool Missing(const Error& e) {
  auto* fe = e.As<platform::FileError>();
  return fe != nullptr && fe->Missing();
}

bool NotAFolder(const Error& e) {
  auto* fe = e.As<platform::FileError>();
  return fe != nullptr && fe->err == ENOTDIR;
}

// A decoder's error without the text it last read, which may be a token.
std::string SafeReason(const Error& e) {
  std::string text = e.Message();
  return text.substr(0, text.find("; last read:"));
}

bool TooLarge(const Error& e) {
  auto* fe = e.As<platform::FileError>();
  return fe != nullptr && fe->too_large;
}

// The copy of `bytes` beside `path`: the first "<path>.corrupt.<n>" that holds them
// already, else a new one at the first free number. An earlier copy is never replaced.
// Without bytes (a file too large to read) the file itself is renamed to the free name.
Result<std::string> KeepCopy(const std::string& path, const std::string* bytes) {
  for (int n = 1; n <= kMaxCopies; ++n) {
    std::string copy = path + ".corrupt." + std::to_string(n);
    Result<std::string> held = platform::ReadRegularFile(copy, kMaxConfigFileSize);
    if (held && bytes && *held == *bytes) return copy;
    if (held || !Missing(held.error())) continue;
    Result<void> made = bytes ? platform::WriteNewFile(copy, *bytes, 0600) : platform::RenameNew(path, copy);
    if (made) return copy;
    if (auto* fe = made.error().As<platform::FileError>(); fe == nullptr || fe->err != EEXIST)
      return std::unexpected(made.error());
  }
  return Fail("no free name for a copy of " + path + ".corrupt.<n>");
}

struct Notices {
  std::mutex mu;
  io::Writer* writer = nullptr;
  std::set<std::string> told;
};

Notices& N() {
  static Notices n;
  return n;
}

void Notice(const std::string& path, const std::string& text) {
  Notices& n = N();
  std::lock_guard lock(n.mu);
  if (!n.told.insert(path).second) return;
  (n.writer ? *n.writer : platform::StdErr()) << text + "\n";
}

}  // namespace

void SetNoticeWriter(io::Writer* writer) {
  std::lock_guard lock(N().mu);
  N().writer = writer;
  N().told.clear();
}

bool DiskPersistor::Exists() { return platform::FileExists(file_path_); }

Result<void> DiskPersistor::Load(DataInterface& data) {
  // Read through a link as it is written through one: never through a link that anyone
  // may have planted in a shared folder (ResolveLinks refuses those).
  if (Result<std::string> target = platform::ResolveLinks(file_path_); !target) return std::unexpected(target.error());
  Result<std::string> bytes = platform::ReadRegularFile(file_path_, kMaxConfigFileSize);
  if (!bytes) {
    // A file where the file's own folder should be: the folder cannot be made, and a save
    // could never write, so that is the error. A path blocked further up (a home that
    // cannot exist) leaves the defaults, as a missing file does, until a save.
    if (NotAFolder(bytes.error())) {
      const std::string folder = platform::DirName(file_path_);
      Result<void> made = platform::MakeDirs(folder, 0700);
      if (auto* fe = made ? nullptr : made.error().As<platform::FileError>(); fe != nullptr && fe->path == folder)
        return made;
    }
    // Nothing saved yet: the defaults hold until the first save writes the file.
    if (Missing(bytes.error())) return {};
    if (TooLarge(bytes.error())) {
      SetAsideTooLarge(bytes.error());
      return {};
    }
    return std::unexpected(bytes.error());
  }
  Result<void> decoded = data.Unmarshal(*bytes);
  // An empty file holds nothing to keep.
  if (!decoded && !bytes->empty()) KeepDamaged(std::move(*bytes), decoded.error());
  return {};
}

void DiskPersistor::KeepDamaged(std::string bytes, const Error& why) {
  std::string head = "Could not read " + file_path_ + ": " + SafeReason(why) + ".";
  Result<std::string> copy = KeepCopy(file_path_, &bytes);
  if (copy) {
    Notice(file_path_,
           head + " A copy of it is kept in " + *copy + "; the file itself is replaced when a setting is next saved.");
    return;
  }
  unkept_ = std::move(bytes);
  Notice(file_path_, head + " No copy of it could be made (" + copy.error().Message() + "), so it is not replaced.");
}

// Too large to read, and so to copy: the file itself moves aside, under the name a copy
// would have, and the next save starts a new one.
void DiskPersistor::SetAsideTooLarge(const Error& why) {
  std::string head = "Could not read " + file_path_ + ": " + why.Message() + ".";
  Result<std::string> target = platform::ResolveLinks(file_path_);
  std::string path = target ? *target : file_path_;
  Result<std::string> moved = KeepCopy(path, nullptr);
  if (moved) {
    Notice(file_path_,
           head + " It is set aside as " + *moved + "; a new file is written when a setting is next saved.");
    return;
  }
  keep_unread_ = true;
  Notice(file_path_, head + " It could not be set aside (" + moved.error().Message() + "), so it is not replaced.");
}

Result<void> DiskPersistor::Save(DataInterface& data) {
  Result<std::string> bytes = data.Marshal();
  if (!bytes) return std::unexpected(bytes.error());
  if (keep_unread_) return Fail(file_path_ + " is too large to read and could not be set aside: it is left as it is");
  if (unkept_) {
    Result<std::string> copy = KeepCopy(file_path_, &*unkept_);
    if (!copy)
      return Fail(file_path_ + " could not be read and no copy of it could be made (" + copy.error().Message() +
                  "): it is left as it is");
    unkept_.reset();
  }
  if (auto dir = platform::MakeDirs(platform::DirName(file_path_), 0700); !dir) return dir;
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
