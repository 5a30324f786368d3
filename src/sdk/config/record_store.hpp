// The pattern both host configuration stores follow: one record over one file, loaded
// once at the first operation, a readers/writer lock around every step, and two ways of
// saving: the whole record, or the file's own object with one key changed (which keeps
// keys the record does not know). Included by the store sources only.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <shared_mutex>

#include "support/once.hpp"
#include "support/text.hpp"

#include "sdk/config/persistor.hpp"

namespace qv::sdk::config {

class RecordStore : public DataInterface {
 public:
  RecordStore(std::unique_ptr<Persistor> persistor, ErrorHandler on_error)
      : persistor_(std::move(persistor)), on_error_(std::move(on_error)) {}

 protected:
  // Set on the raw map before a whole save (the host stamps its SDK version).
  virtual void BeforeWholeSave() {}

  template <class F>
  auto Read(F step) {
    std::shared_lock lock(mu_);
    Init();
    return step();
  }

  template <class F>
  void Write(F change) {
    std::unique_lock lock(mu_);
    Init();
    change();
    BeforeWholeSave();
    FillRawFromRecord();
    Report(persistor_->Save(*this));
  }

  // Sets the field through `change` and the raw map's `key` to the same text.
  template <class F>
  void WriteRaw(const char* key, const std::string& value, F change) {
    std::unique_lock lock(mu_);
    Init();
    change();
    // A file that did not load whole still has to keep the record.
    if (!raw_filled_) FillRawFromRecord();
    raw_.values[key] = value;
    Report(persistor_->Save(raw_));
  }

  // A value that goes into requests (a token in a header or a form, the locale in
  // Accept-Language) is refused, and nothing saved, when it holds a control character
  // or is longer than `max`: the handler gets the error and false comes back.
  bool Admit(std::string_view key, std::string_view value, size_t max = SIZE_MAX) {
    auto why = RefusedValue(key, value, max);
    if (why) on_error_(Error("the value is not saved: " + *why));
    return !why;
  }

  // Takes the persistor's lock and reads the file again, so that the record holds what
  // other runs saved until now; the lock lasts as long as the result. A failed read
  // goes to the handler and leaves the record as it was.
  Result<platform::FileLock> LockAndReload() {
    Read([] { return 0; });  // the first load, so that it does not run again after this one
    // Waited for outside the record's lock: readers of this run go on meanwhile.
    auto held = persistor_->Lock();
    if (!held) return held;
    std::unique_lock lock(mu_);
    if (persistor_->Exists()) Report(persistor_->Load(*this));
    return held;
  }

  // Called by Unmarshal: the raw map becomes the file's object as read, or is emptied.
  void SetRaw(json::Value object) {
    raw_.values = std::move(object);
    raw_filled_ = !raw_.values.empty();
  }

  Persistor& persistor() { return *persistor_; }

 private:
  void Init() {
    std::optional<Error> failed;
    once_.Call([&] {
      if (auto r = persistor_->Load(*this); !r) failed = r.error();
    });
    if (failed) on_error_(*failed);
  }

  // The raw map as the record's key/value view: every field under its key, an absent
  // list as an empty one.
  void FillRawFromRecord() {
    Result<std::string> bytes = Marshal();
    Result<json::Value> view = bytes ? json::Parse(*bytes) : Result<json::Value>(std::unexpected(bytes.error()));
    if (!view) return;
    if (auto it = view->find("PluginRepos"); it != view->end() && it->is_null()) *it = json::Value::array();
    raw_.values = std::move(*view);
    raw_filled_ = true;
  }

  void Report(const Result<void>& r) {
    if (!r) on_error_(r.error());
  }

  std::unique_ptr<Persistor> persistor_;
  ErrorHandler on_error_;
  Once once_;
  std::shared_mutex mu_;
  JSONMap raw_;
  bool raw_filled_ = false;
};

}  // namespace qv::sdk::config
