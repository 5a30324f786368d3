/*
 * Opens or creates the lock file, checks that it is a regular file, and waits for an exclusive
 * flock on it. FileLock owns the descriptor, and its destructor and move assignment close it.
 */
#include "platform/file_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/platform.hpp"

namespace qv::platform {

FileLock::~FileLock() {
  if (fd_ >= 0) close(fd_);  // closing the last descriptor releases the lock
}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

Result<FileLock> FileLock::Acquire(const std::string& path) {
  // O_NONBLOCK keeps the open from hanging on a FIFO at this name, and the check below then
  // refuses it.
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
  if (fd < 0) return FileFail("open", path, errno);
  // Owned from here on, so each failing return closes the descriptor.
  FileLock lock(fd);
  struct stat st {};
  if (fstat(fd, &st) != 0) return FileFail("stat", path, errno);
  if (!S_ISREG(st.st_mode)) return FileFail("lock", path, EINVAL);
  while (flock(fd, LOCK_EX) != 0)
    if (errno != EINTR) return FileFail("lock", path, errno);
  return lock;
}

}  // namespace qv::platform
