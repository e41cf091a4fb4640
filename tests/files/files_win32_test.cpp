// The file routines where Windows has entries and rules of its own: devices,
// the hidden and system attributes, and drive roots.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "lib/files/file_probes.h"
#include "lib/files/folder_listing.h"
#include "lib/files/system_folders.h"
#include "tests/files/write_failure.h"
#include "tests/support/temp_folder.h"
#include "tests/support/win32_files.h"

namespace velunar::files {
namespace {

using testing::AddAttributes;
using testing::Attributes;
using testing::MakeFolder;
using testing::Names;
using testing::ReadFile;
using testing::WriteFile;

TEST(TextFileTest, RefusesADeviceAtOnce) {
  std::string what;
  EXPECT_EQ(WriteFailure("NUL", "x", &what), std::errc::invalid_argument);
  EXPECT_NE(what.find("not a regular file"), std::string::npos) << what;
  EXPECT_THROW((void)ReadTextFile("NUL"), std::filesystem::filesystem_error);
}

TEST(TextFileTest, WritesOverAHiddenFileThatStaysHidden) {
  testing::TempFolder temp;
  const std::string path = temp / "gizli.txt";
  WriteFile(path, "eski metin");
  ASSERT_TRUE(AddAttributes(path, FILE_ATTRIBUTE_HIDDEN));
  WriteTextFile(path, "yeni");
  EXPECT_EQ(ReadFile(path), "yeni");
  EXPECT_NE(Attributes(path) & FILE_ATTRIBUTE_HIDDEN, 0U);
}

TEST(RemoveFileTest, KeepsHiddenAndSystemFiles) {
  testing::TempFolder temp;
  for (const char* name : {"a.txt", "gizli.txt", "sistem.txt"}) WriteFile(temp / name, name);
  ASSERT_TRUE(AddAttributes(temp / "gizli.txt", FILE_ATTRIBUTE_HIDDEN));
  ASSERT_TRUE(AddAttributes(temp / "sistem.txt", FILE_ATTRIBUTE_SYSTEM));
  EXPECT_TRUE(RemoveFile(temp / "*.txt"));
  EXPECT_EQ(Names(temp.path()), (std::set<std::string>{"gizli.txt", "sistem.txt"}));
  EXPECT_FALSE(RemoveFile(temp / "gizli.txt"));
  EXPECT_FALSE(RemoveFile(temp / "sistem.txt"));
}

TEST(IsFolderTest, HiddenAndSystemFoldersAndTheDriveRoot) {
  testing::TempFolder temp;
  for (const char* name : {"Açık", "Gizli", "Sistem"}) MakeFolder(temp / name);
  ASSERT_TRUE(AddAttributes(temp / "Gizli", FILE_ATTRIBUTE_HIDDEN));
  ASSERT_TRUE(AddAttributes(temp / "Sistem", FILE_ATTRIBUTE_SYSTEM));
  EXPECT_TRUE(IsFolder(temp / "Açık"));
  EXPECT_FALSE(IsFolder(temp / "Gizli"));
  EXPECT_FALSE(IsFolder(temp / "Sistem"));
  const std::string drive = temp.path().substr(0, 3);  // "C:\"
  ASSERT_EQ(drive.substr(1), ":\\");
  EXPECT_TRUE(IsFolder(drive));
}

TEST(Win32ListingTest, LeavesOutSystemEntries) {
  testing::TempFolder temp;
  WriteFile(temp / "a.txt", "a");
  WriteFile(temp / "sistem.txt", "s");
  MakeFolder(temp / "Alt");
  MakeFolder(temp / "Sistem");
  ASSERT_TRUE(AddAttributes(temp / "sistem.txt", FILE_ATTRIBUTE_SYSTEM));
  ASSERT_TRUE(AddAttributes(temp / "Sistem", FILE_ATTRIBUTE_SYSTEM));
  std::vector<std::string> names;
  EXPECT_EQ(ListMatchingFiles(temp / "*.*", names), 1);
  EXPECT_EQ(names, (std::vector<std::string>{"a.txt", ""}));
  EXPECT_EQ(ListSubFolders(temp.path(), "*", names), 1);
  EXPECT_EQ(names, (std::vector<std::string>{"Alt", ""}));
}

TEST(SystemFoldersTest, NameTheSystemsOwn) {
  EXPECT_EQ(SystemDriveRoot(), "C:\\");
  EXPECT_EQ(SystemFolder(), WindowsFolder() + "\\system32");
  const std::string temp = TempFolder();
  EXPECT_TRUE(temp.ends_with('\\')) << temp;
}

TEST(FolderPartTest, TakesTheSystemsSeparatorUnlessTold) {
  EXPECT_EQ(FolderPart("C:\\Veri\\a.txt"), "C:\\Veri\\");
  EXPECT_EQ(FolderPart("/home/ayşe/not defteri.txt"), "");
  EXPECT_EQ(ParentPath("C:\\Veri\\Alt\\", 1), "C:\\Veri");
}

}  // namespace
}  // namespace velunar::files
