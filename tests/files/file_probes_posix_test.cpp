// The text files and probes where POSIX has entries and rules of its own:
// FIFOs, the umask, permission bits of folders, links, names that differ
// only in case, and the root "/".
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <string>

#include "lib/files/file_probes.h"
#include "tests/files/write_failure.h"
#include "tests/support/temp_folder.h"

namespace velunar::files {
namespace {

using testing::ListHidden;
using testing::MakeFolder;
using testing::ReadFile;
using testing::WriteFile;

TEST(TextFileTest, RefusesAFifoAtOnceWithOrWithoutAReader) {
  testing::TempFolder temp;
  const std::string fifo = temp / "kuyruk";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0666), 0);
  // Run in the background, so that a write that waits for a reader shows as
  // a failure instead of hanging the test; a reader opened then frees it.
  std::string what;
  auto refused = std::async(std::launch::async, [&] { return WriteFailure(fifo, "x", &what); });
  if (refused.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    ADD_FAILURE() << "the write waits for a reader";
    const int release = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    refused.wait();
    close(release);
  }
  EXPECT_EQ(refused.get(), std::errc::invalid_argument);
  EXPECT_NE(what.find("not a regular file"), std::string::npos) << what;

  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_EQ(WriteFailure(fifo, "x"), std::errc::invalid_argument);
  char byte = 0;
  EXPECT_LE(read(reader, &byte, 1), 0) << "nothing reached the reader";
  close(reader);
  EXPECT_THROW((void)ReadTextFile(fifo), std::filesystem::filesystem_error);
}

TEST(TextFileTest, ANewFileIsWrittenWhateverTheUmaskMakesOfIt) {
  testing::TempFolder temp;
  const mode_t old_mask = umask(0277);
  const std::error_code failure = WriteFailure(temp / "yeni.txt", "metin");
  umask(old_mask);
  EXPECT_FALSE(failure) << failure.message();
  EXPECT_EQ(ReadFile(temp / "yeni.txt"), "metin");
}

TEST(IsFolderWritableTest, FalseForAReadOnlyFolder) {
  if (geteuid() == 0) {
    GTEST_SKIP() << "root may write into a folder whatever its permission bits say, so a "
                    "read-only folder cannot be made here; the file standing in for a folder "
                    "in file_probes_test.cpp covers the refusal";
  }
  testing::TempFolder temp;
  MakeFolder(temp / "salt okunur");
  ASSERT_EQ(chmod((temp / "salt okunur").c_str(), 0555), 0);
  EXPECT_FALSE(IsFolderWritable(temp / "salt okunur"));
  EXPECT_EQ(ListHidden(temp.path()), "");
}

TEST(IsFolderTest, LinksNamesThatDifferInCaseAndTheRoot) {
  testing::TempFolder temp;
  MakeFolder(temp / "Şirket Belgeleri");
  std::filesystem::create_directory_symlink(temp / "Şirket Belgeleri", temp / "bağ");
  EXPECT_FALSE(IsFolder(temp / "bağ")) << "a link is a system entry";
  EXPECT_FALSE(IsFolder(temp / "şirket belgeleri"))
      << "no such folder where case tells names apart";
  EXPECT_TRUE(IsFolder("/"));
}

}  // namespace
}  // namespace velunar::files
