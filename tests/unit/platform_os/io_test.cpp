#include <gtest/gtest.h>

#include <unistd.h>

#include <thread>

#include "platform/platform.hpp"

namespace qv::platform {
namespace {

struct Pipe {
  Pipe() { EXPECT_EQ(::pipe(fd), 0); }
  ~Pipe() {
    for (int f : fd)
      if (f >= 0) ::close(f);
  }
  void CloseWriteEnd() {
    ::close(fd[1]);
    fd[1] = -1;
  }
  int fd[2] = {-1, -1};
};

// An answer read from a descriptor leaves what follows it there, for the next reader.
TEST(FdReader, TakesNothingPastWhatItReads) {
  Pipe p;
  ASSERT_TRUE(WriteAll(p.fd[1], "yes\nrest"));
  p.CloseWriteEnd();
  FdReader r(p.fd[0]);
  std::string line;
  for (int c; (c = r.Get()) != '\n';) line += static_cast<char>(c);
  EXPECT_EQ(line, "yes");
  char buf[16];
  EXPECT_EQ(::read(p.fd[0], buf, sizeof buf), 4);
  EXPECT_EQ(r.Get(), io::Reader::kEnd);
  EXPECT_FALSE(r.Failed());
}

TEST(FdReader, ABadDescriptorIsAFailureNotAnEnd) {
  FdReader r(-1);
  EXPECT_EQ(r.Get(), io::Reader::kEnd);
  EXPECT_TRUE(r.Failed());
}

TEST(FdReader, OpensReadsInBlocksAndClosesAFile) {
  EXPECT_FALSE(FdReader::OpenFile("/nonexistent/qv-io-test").has_value());
  Pipe p;  // the file's bytes come through /dev/fd of a pipe's read end
  ASSERT_TRUE(WriteAll(p.fd[1], "0123456789"));
  p.CloseWriteEnd();
  auto r = FdReader::OpenFile("/dev/fd/" + std::to_string(p.fd[0]));
  ASSERT_TRUE(r.has_value());
  char buf[4];
  std::string got;
  for (size_t n; (n = (*r)->Read(buf, sizeof buf)) > 0;) got.append(buf, n);
  EXPECT_EQ(got, "0123456789");
  EXPECT_FALSE((*r)->Failed());
  (*r)->Close();
  EXPECT_FALSE((*r)->IsOpen());
  EXPECT_EQ((*r)->Get(), io::Reader::kEnd);
}

TEST(FdWriter, WritesEachTextWhole) {
  Pipe p;
  FdWriter w(p.fd[1]);
  std::string big(100000, 'x');  // more than a pipe holds at once: written in parts
  std::string got;
  std::thread reader([&] {
    char buf[4096];
    for (ssize_t n; (n = ::read(p.fd[0], buf, sizeof buf)) > 0;) got.append(buf, static_cast<size_t>(n));
  });
  w << "a" << big;
  p.CloseWriteEnd();
  reader.join();
  EXPECT_EQ(got, "a" + big);
}

}  // namespace
}  // namespace qv::platform
