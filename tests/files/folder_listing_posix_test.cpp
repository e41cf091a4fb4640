// The listing leaves out what POSIX has besides files and folders: links to
// files and folders and FIFOs are system entries.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "tests/files/listing_fixture.h"

namespace velunar::files {
namespace {

class PosixListingTest : public FolderListingTest {
 protected:
  void SetUp() override {
    FolderListingTest::SetUp();
    std::filesystem::create_symlink(temp_ / "a.txt", temp_ / "bağ.txt");
    std::filesystem::create_directory_symlink(temp_ / "Alt", temp_ / "bağlı klasör");
    ASSERT_EQ(mkfifo((temp_ / "boru.txt").c_str(), 0600), 0);
  }
};

TEST_F(PosixListingTest, LeavesOutLinksAndFifos) {
  for (const char* pattern : {"bağ.txt", "boru.txt", "bağlı klasör"}) {
    EXPECT_EQ(CountMatchingFiles(temp_ / pattern), 0) << pattern;
  }
  Names names;
  EXPECT_EQ(ListMatchingFiles(temp_ / "*.txt", names), 2);
  EXPECT_EQ(names, (Names{"a.txt", "b.txt", ""}));
  EXPECT_EQ(ListSubFolders(temp_.path(), "*", names), 2);
  EXPECT_EQ(names, (Names{"Alt", "alt klasör.txt", ""}));
}

}  // namespace
}  // namespace velunar::files
