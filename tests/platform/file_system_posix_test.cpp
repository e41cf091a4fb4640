// POSIX only: the native file system's own rules (links, unnamed files,
// permission bits, "/" as the drive); Windows's are in file_system_win32_test.cpp.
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

// Five files, one folder and one link go in; the expected string shows that the dot name and the
// link "bağ" are dropped, even though the link points at a regular file and the second argument is
// true.
TEST(PosixFileSystemTest, ListingIsSortedByBytesAndKeepsOnlyVisibleFilesAndFolders) {
  TempFolder dir;
  for (const char* name : {"b", "B", "ç", "a b", ".gizli"}) WriteFile(dir / name, "x");
  MakeFolder(dir / "klasör");
  std::filesystem::create_symlink(dir / "b", dir / "bağ");
  std::error_code ec;
  const std::vector<FolderEntry> entries = NativeFileSystem().ListFolder(dir.path(), true, ec);
  ASSERT_FALSE(ec);
  std::string listed;
  for (const FolderEntry& entry : entries) {
    listed += entry.name + (entry.kind == EntryKind::kFolder ? "/ " : " ");
  }
  // Byte order puts "B" (0x42) before "a b" (0x61) and "ç" last, since its UTF-8 lead byte 0xC3 is
  // above every ASCII letter. Folders get a "/" suffix so a mistaken kind would change the string.
  EXPECT_EQ(listed, "B a b b klasör/ ç ");
}

// The second argument of ListFolder and FolderExists decides whether a link named as the folder
// itself is followed; links inside the folder are never listed.
TEST(PosixFileSystemTest, ListingAFolderLinkIsRefusedUnlessAsked) {
  TempFolder dir;
  MakeFolder(dir / "gerçek");
  std::filesystem::create_symlink(dir / "gerçek", dir / "bağ");
  std::error_code ec;
  NativeFileSystem().ListFolder(dir / "bağ", false, ec);
  EXPECT_TRUE(ec);
  ec.clear();
  // On POSIX a trailing "/" makes the system resolve a final link, so checking the path with lstat
  // alone would let "bağ/" through.
  NativeFileSystem().ListFolder(dir / "bağ/", false, ec);  // the walk's form
  EXPECT_TRUE(ec) << "a trailing separator must not let the link through";
  EXPECT_FALSE(NativeFileSystem().FolderExists(dir / "bağ/", false));
  EXPECT_TRUE(NativeFileSystem().FolderExists(dir / "bağ/", true));
  ec.clear();
  NativeFileSystem().ListFolder(dir / "bağ", true, ec);
  EXPECT_FALSE(ec);
}

TEST(PosixFileSystemTest, PendingFileAppearsOnlyWhenCommitted) {
  TempFolder dir;
  FileSystem& fs = NativeFileSystem();
  std::error_code ec;
  const FileHandle file = fs.CreatePending(dir / "yeni", false, ec);
  ASSERT_FALSE(ec);
  fs.Write(file, "veri", 4, ec);
  // Both visible and hidden names are checked, so before the commit the pending data has no name
  // in the folder at all.
  EXPECT_EQ(testing::ListTree(dir.path()) + testing::ListHidden(dir.path()), "");
  fs.CommitPending(file, dir / "yeni", false, ec);
  EXPECT_FALSE(ec);
  EXPECT_EQ(ReadFile(dir / "yeni"), "veri");

  // Without replace, a file that appeared meanwhile is never overwritten.
  const FileHandle second = fs.CreatePending(dir / "yeni", false, ec);
  fs.Write(second, "x", 1, ec);
  fs.CommitPending(second, dir / "yeni", false, ec);
  EXPECT_EQ(ec, std::errc::file_exists);
  EXPECT_EQ(ReadFile(dir / "yeni"), "veri");
  // A refused commit must still leave no temporary name behind.
  EXPECT_EQ(testing::ListHidden(dir.path()), "");
}

// Where the file system has no unnamed files, no hard links or no rename that
// refuses to replace, a new file still appears only when complete and never
// replaces a file that took its name meanwhile.
TEST(PosixFileSystemTest, NewFilesTakeTheirNameOnEveryFileSystem) {
  // The first member is false in each case, and each later case turns off one more of the other
  // two features, so every fallback path for naming the file is exercised.
  const PosixFeatures cases[] = {{false, true, true}, {false, false, true}, {false, false, false}};
  for (const PosixFeatures& features : cases) {
    SCOPED_TRACE(::testing::Message() << "links " << features.hard_links
                                      << ", rename without replace " << features.rename_noreplace);
    TempFolder dir;
    const std::unique_ptr<FileSystem> fs = MakePosixFileSystem(features);
    std::error_code ec;
    FileHandle file = fs->CreatePending(dir / "yeni", false, ec);
    ASSERT_FALSE(ec);
    fs->Write(file, "veri", 4, ec);
    EXPECT_EQ(testing::ListTree(dir.path()), "");
    fs->CommitPending(file, dir / "yeni", false, ec);
    EXPECT_FALSE(ec) << ec.message();
    EXPECT_EQ(ReadFile(dir / "yeni"), "veri");

    file = fs->CreatePending(dir / "yeni", false, ec);
    fs->Write(file, "x", 1, ec);
    fs->CommitPending(file, dir / "yeni", false, ec);
    EXPECT_EQ(ec, std::errc::file_exists);
    EXPECT_EQ(ReadFile(dir / "yeni"), "veri");
    EXPECT_EQ(testing::ListHidden(dir.path()), "") << "the temporary file is gone";
  }
}

// The child process deletes its own current folder, so resolving a relative path cannot start from
// the working directory.
TEST(PosixFileSystemTest, CanonicalPathWithoutACurrentFolderDoesNotCrash) {
  TempFolder dir;
  MakeFolder(dir / "silinecek");
  // The lambda runs inside EXPECT_EXIT's child, so chdir does not move the test process. Exit code
  // 2 means the setup failed, 3 an empty result; only 0, a non-empty path, passes.
  const auto lost = [&] {
    if (chdir((dir / "silinecek").c_str()) != 0 || rmdir((dir / "silinecek").c_str()) != 0)
      _exit(2);
    const std::string path = NativeFileSystem().CanonicalPath("göreli/yol");
    _exit(path.empty() ? 3 : 0);
  };
  EXPECT_EXIT(lost(), ::testing::ExitedWithCode(0), "");
}

TEST(PosixFileSystemTest, ReplacingKeepsThePermissionsAndDiscardingLeavesNothing) {
  TempFolder dir;
  FileSystem& fs = NativeFileSystem();
  WriteFile(dir / "eski", "eski");
  // Mode 0604 differs from usual umask results, so a kept mode cannot match by chance.
  ASSERT_EQ(chmod((dir / "eski").c_str(), 0604), 0);
  std::error_code ec;
  FileHandle file = fs.CreatePending(dir / "eski", true, ec);
  fs.Write(file, "yeni", 4, ec);
  fs.CommitPending(file, dir / "eski", true, ec);
  EXPECT_FALSE(ec);
  EXPECT_EQ(ReadFile(dir / "eski"), "yeni");
  struct stat st {};
  ASSERT_EQ(stat((dir / "eski").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0604U);

  file = fs.CreatePending(dir / "eski", true, ec);
  // "yarım" is 6 bytes in UTF-8 because "ı" takes two.
  fs.Write(file, "yarım", 6, ec);
  fs.DiscardPending(file);
  EXPECT_EQ(ReadFile(dir / "eski"), "yeni");
  EXPECT_EQ(testing::ListHidden(dir.path()), "");
}

TEST(PosixFileSystemTest, CanonicalPathResolvesWhatExistsAndKeepsTheRest) {
  TempFolder dir;
  MakeFolder(dir / "gerçek/alt");
  std::filesystem::create_symlink(dir / "gerçek", dir / "bağ");
  FileSystem& fs = NativeFileSystem();
  // The expected prefix is itself canonicalised, so links above the temporary folder do not break
  // the comparisons.
  const std::string real = fs.CanonicalPath(dir / "gerçek");
  EXPECT_EQ(fs.CanonicalPath(dir / "bağ/alt/"), real + "/alt");
  // The existing prefix "bağ" resolves to "gerçek", while the missing "yok/daha" is appended as
  // written and the trailing "/" is dropped.
  EXPECT_EQ(fs.CanonicalPath(dir / "bağ/yok/daha/"), real + "/yok/daha");
  EXPECT_EQ(fs.CanonicalPath("/"), "/");
}

TEST(PosixFileSystemTest, DriveOfAPath) {
  // Any absolute path has the drive "/", whether or not the rest exists; relative and empty paths
  // have none.
  EXPECT_TRUE(NativeFileSystem().DriveExists("/herhangi/bir/yol"));
  EXPECT_FALSE(NativeFileSystem().DriveExists("göreli/yol"));
  EXPECT_FALSE(NativeFileSystem().DriveExists(""));
}

}  // namespace
}  // namespace velunar::platform

namespace velunar::platform {
namespace {

// A folder on this machine's disks (or in memory) is no network target; the
// mounted-target test copies onto an SSH file system, which is one.
TEST(PosixStorageKindTest, ALocalFolderIsNoNetworkTarget) {
  TempFolder dir;
  FileSystem& fs = NativeFileSystem();
  for (const std::string& path : {dir.path(), std::string("/proc/"), std::string("/dev/shm/")}) {
    std::error_code ec;
    const FolderHandle folder = fs.OpenFolder(path, ec);
    // Paths that cannot be opened here, such as a missing /dev/shm, are skipped rather than
    // failed.
    if (ec) continue;
    // KindOf is given both the open handle and the path it came from.
    EXPECT_EQ(fs.KindOf(folder, path), StorageKind::kLocal) << path;
    fs.CloseFolder(folder);
  }
}

}  // namespace
}  // namespace velunar::platform
