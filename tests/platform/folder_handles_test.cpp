// The file system by folder handle: what a walk relies on when other
// programs change the tree under it. POSIX only: its cases swap paths for
// symbolic links, which Wine cannot make, and hold permission bits and sparse
// holes; the Windows cases are in file_system_win32_test.cpp.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/file_system.h"
#include "platform/file_system_posix.h"
#include "tests/support/temp_folder.h"

namespace velunar::platform {
namespace {

using testing::MakeFolder;
using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

class FolderHandleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeFolder(dir / "k/alt");
    WriteFile(dir / "k/a", "içerik");
    MakeFolder(dir / "dışarı");
    WriteFile(dir / "dışarı/gizli", "başkasının");
    std::filesystem::create_symlink(dir / "dışarı", dir / "k/klasör-bağı");
    std::filesystem::create_symlink(dir / "dışarı/gizli", dir / "k/dosya-bağı");
    folder = fs.OpenFolder(dir / "k", ec);
    ASSERT_FALSE(ec) << ec.message();
  }
  void TearDown() override { fs.CloseFolder(folder); }

  TempFolder dir;
  FileSystem& fs = NativeFileSystem();
  std::error_code ec;
  FolderHandle folder = kNoFolder;
};

TEST_F(FolderHandleTest, EntriesAreReachedByNameAndLinksAreNeverFollowed) {
  struct Case {
    const char* name;
    bool opens_as_folder;
    bool opens_as_file;
    std::errc refusal;  // of the kind that refuses it
  } cases[] = {{"alt", true, false, std::errc::is_a_directory},
               {"a", false, true, std::errc::not_a_directory},
               {"klasör-bağı", false, false, std::errc::not_a_directory},
               {"dosya-bağı", false, false, std::errc::not_a_directory},
               {"..", false, false, std::errc::invalid_argument},
               {"alt/../../dışarı", false, false, std::errc::invalid_argument},
               {"yok", false, false, std::errc::no_such_file_or_directory}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ec.clear();
    const FolderHandle sub = fs.OpenFolderAt(folder, c.name, ec);
    EXPECT_EQ(!ec, c.opens_as_folder) << ec.message();
    if (!c.opens_as_folder && !c.opens_as_file) {
      EXPECT_EQ(ec, c.refusal);
    }
    fs.CloseFolder(sub);

    ec.clear();
    PathInfo info;
    const FileHandle file = fs.OpenReadAt(folder, c.name, info, ec);
    EXPECT_EQ(!ec, c.opens_as_file) << ec.message();
    std::error_code ignored;
    fs.Close(file, ignored);
  }
  PathInfo info;
  ec.clear();
  const FileHandle file = fs.OpenReadAt(folder, "a", info, ec);
  EXPECT_EQ(info.size, std::string("içerik").size());
  fs.Close(file, ec);

  // A probe tells a link as a link, not as what it points to.
  const PathInfo link = fs.ProbeAt(folder, "dosya-bağı", ec);
  EXPECT_TRUE(link.exists);
  EXPECT_FALSE(link.is_file || link.is_folder || link.readable);
  EXPECT_TRUE(fs.ProbeAt(folder, "a", ec).readable);
  EXPECT_FALSE(fs.ProbeAt(folder, "yok", ec).exists);
  EXPECT_FALSE(ec) << "a missing entry is no failure";
}

// A folder held open stays the folder it was when its path is moved and a
// link put in its place: nothing is written through the link.
TEST_F(FolderHandleTest, HeldFolderStaysTheSameWhenItsPathIsSwappedForALink) {
  std::filesystem::rename(dir / "k", dir / "taşındı");
  std::filesystem::create_symlink(dir / "dışarı", dir / "k");
  const FileHandle file = fs.CreatePendingAt(folder, ec);
  ASSERT_FALSE(ec);
  fs.Write(file, "yeni", 4, ec);
  fs.CommitPendingAt(file, folder, "gizli", false, ec);
  EXPECT_FALSE(ec) << ec.message();
  EXPECT_EQ(ReadFile(dir / "taşındı/gizli"), "yeni");
  EXPECT_EQ(ReadFile(dir / "dışarı/gizli"), "başkasının");

  fs.CreateFolderAt(folder, "yeni-klasör", ec);
  EXPECT_FALSE(ec);
  EXPECT_TRUE(testing::Exists(dir / "taşındı/yeni-klasör"));
  fs.CreateFolderAt(folder, "yeni-klasör", ec);
  EXPECT_EQ(ec, std::errc::file_exists);
}

// A replacement is written without a name and takes the old file's place
// in one step with the permission bits it was made with (never a
// set-user-ID bit); a commit that fails leaves the file pending, and
// discarding it leaves nothing.
TEST_F(FolderHandleTest, ReplacementTakesThePlaceOfTheOldFileOnlyWhenCommitted) {
  ASSERT_EQ(chmod((dir / "k/a").c_str(), 0666), 0);
  const mode_t before = umask(022);
  FileHandle file = fs.CreatePendingAt(folder, 04604, ec);
  umask(before);
  fs.Write(file, "yeni", 4, ec);
  EXPECT_EQ(testing::ListHidden(dir / "k"), "") << "an unnamed file has no name yet";
  fs.CommitPendingAt(file, folder, "a", false, ec);
  EXPECT_EQ(ec, std::errc::file_exists);
  EXPECT_EQ(ReadFile(dir / "k/a"), "içerik");
  ec.clear();
  fs.CommitPendingAt(file, folder, "a", true, ec);
  EXPECT_FALSE(ec) << ec.message();
  EXPECT_EQ(ReadFile(dir / "k/a"), "yeni");
  struct stat st {};
  ASSERT_EQ(stat((dir / "k/a").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0604U);

  file = fs.CreatePendingAt(folder, ec);
  fs.Write(file, "yarım", 6, ec);
  fs.DiscardPending(file);
  EXPECT_EQ(ReadFile(dir / "k/a"), "yeni");
  EXPECT_EQ(testing::ListHidden(dir / "k"), "");
}

// Holes of a sparse source stay holes in the copy, wherever they lie: at the
// start, between data and at the end, and across the caller's blocks.
TEST(PosixFileSystemTest, TransferKeepsTheHolesOfASparseFile) {
  TempFolder dir;
  constexpr off_t kSize = 8 << 20;
  const std::string data(5000, 'v');
  {
    const int fd = open((dir / "seyrek").c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(pwrite(fd, data.data(), data.size(), 3 << 20), static_cast<ssize_t>(data.size()));
    ASSERT_EQ(ftruncate(fd, kSize), 0);
    close(fd);
  }
  struct stat source {};
  ASSERT_EQ(stat((dir / "seyrek").c_str(), &source), 0);
  if (source.st_blocks * 512 >= kSize) GTEST_SKIP() << "this file system keeps no holes";

  for (const std::uint64_t block : {std::uint64_t{16384}, std::uint64_t{kSize}}) {
    SCOPED_TRACE(block);
    FileSystem& fs = NativeFileSystem();
    std::error_code ec;
    std::uint64_t length = 0;
    const FileHandle from = fs.OpenRead(dir / "seyrek", length, ec);
    const FileHandle to = fs.CreatePending(dir / "kopya", true, ec);
    ASSERT_FALSE(ec);
    for (std::uint64_t done = 0; done < length && !ec; done += block) {
      fs.Transfer(from, to, std::min(block, length - done), ec);
    }
    EXPECT_FALSE(ec) << ec.message();
    fs.CommitPending(to, dir / "kopya", true, ec);
    fs.Close(from, ec);
    struct stat copy {};
    ASSERT_EQ(stat((dir / "kopya").c_str(), &copy), 0);
    EXPECT_EQ(copy.st_size, kSize);
    EXPECT_LE(copy.st_blocks, source.st_blocks + 64) << "the holes were filled";
    EXPECT_TRUE(ReadFile(dir / "kopya") == ReadFile(dir / "seyrek")) << "the bytes differ";
  }
}

}  // namespace
}  // namespace velunar::platform
