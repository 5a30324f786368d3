// An advisory lock on a file that separate runs of the program take to keep a
// read-change-write of a shared file to one run at a time.
#pragma once

#include <string>

#include "support/error.hpp"

namespace qv::platform {

// Holds the lock while it lives; an empty one holds nothing. The lock ends with the
// process too, so a run that dies while holding it blocks nobody.
class FileLock {
 public:
  FileLock() = default;
  ~FileLock();
  FileLock(FileLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Waits for the exclusive lock of `path`, which is created (mode 0600) when missing;
  // a link in its place is not followed.
  static Result<FileLock> Acquire(const std::string& path);
  bool Held() const { return fd_ >= 0; }

 private:
  explicit FileLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace qv::platform
