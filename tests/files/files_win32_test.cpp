// The file routines where Windows has entries and rules of its own: devices,
// the hidden and system attributes, and drive roots.
#include <windows.h>

#include <gtest/gtest.h>

#include <cwctype>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "lib/files/file_probes.h"
#include "lib/files/folder_listing.h"
#include "lib/files/system_folders.h"
#include "tests/files/write_failure.h"
#include "tests/support/current_folder.h"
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

// NUL names the null device in every folder, so no temporary folder is needed; the write is
// refused with invalid_argument and a message saying it is not a regular file, and a read throws.
TEST(TextFileTest, RefusesADeviceAtOnce) {
  std::string what;
  EXPECT_EQ(WriteFailure("NUL", "x", &what), std::errc::invalid_argument);
  EXPECT_NE(what.find("not a regular file"), std::string::npos) << what;
  EXPECT_THROW((void)ReadTextFile("NUL"), std::filesystem::filesystem_error);
}

// Both the new bytes and the hidden attribute are checked after the rewrite, so replacing the file
// must not drop FILE_ATTRIBUTE_HIDDEN.
TEST(TextFileTest, WritesOverAHiddenFileThatStaysHidden) {
  testing::TempFolder temp;
  const std::string path = temp / "gizli.txt";
  WriteFile(path, "eski metin");
  ASSERT_TRUE(AddAttributes(path, FILE_ATTRIBUTE_HIDDEN));
  WriteTextFile(path, "yeni");
  EXPECT_EQ(ReadFile(path), "yeni");
  EXPECT_NE(Attributes(path) & FILE_ATTRIBUTE_HIDDEN, 0U);
}

// A wildcard removal that matches hidden and system files skips them without counting as a
// failure, so the call still returns true because a.txt went; named one by one, the same files
// give false and stay.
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

// Hidden and system folders are not folders to IsFolder, while the root of the temporary folder's
// drive is; the first three characters of the temporary path are taken as that root, and the
// assert checks they have the form letter, colon, backslash.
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

// Both listings return the number of names and fill the vector with those names followed by one
// empty string, so a single match gives {"a.txt", ""}; the second call replaces what the first
// left in the vector instead of adding to it.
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

// "C:name" and "C:*.v" name what the system takes them for: the current
// folder of drive C:, which for the current drive is the current folder.
TEST(DriveRelativeTest, NamesInTheCurrentDrivesCurrentFolder) {
  testing::TempFolder temp;
  for (const char* name : {"a.v", "b.V", "c.txt"}) WriteFile(temp / name, name);
  MakeFolder(temp / "Alt");
  testing::ScopedCurrentFolder here(temp.path());
  const std::string drive = temp.path().substr(0, 2);
  ASSERT_EQ(drive[1], ':');
  // "*.v" matches a.v and b.V, so letter case is ignored and the count is 2; the drive with no
  // separator resolves against the current folder set just above.
  EXPECT_EQ(CountMatchingFiles(drive + "*.v"), 2);
  std::vector<std::string> names;
  EXPECT_EQ(ListMatchingFiles(drive + "*.v", names), 2);
  EXPECT_EQ(names, (std::vector<std::string>{"a.v", "b.V", ""}));
  EXPECT_EQ(ListMatchingFiles(drive + "A.V", names), 1);
  EXPECT_EQ(names, (std::vector<std::string>{"a.v", ""}));
  EXPECT_TRUE(FileExists(drive + "A.V", false));
  EXPECT_TRUE(IsFolder(drive + "alt"));
  EXPECT_FALSE(IsFolder(drive + "c.txt"));
  EXPECT_TRUE(IsFolder(drive + "/")) << "the drive's root";
  EXPECT_TRUE(RemoveFile(drive + "*.V"));
  EXPECT_EQ(Names(temp.path()), (std::set<std::string>{"Alt", "c.txt"}));
}

// Another drive's current folder, which the system keeps in the
// environment variable "=C:" while the current folder is on another drive
// (under Wine the tests start on Z:, the temporary folder is on C:).
TEST(DriveRelativeTest, NamesInAnotherDrivesCurrentFolder) {
  testing::TempFolder temp;
  MakeFolder(temp / "Alt");
  for (const char* name : {"a.v", "b.txt"}) WriteFile(temp / ("Alt\\" + std::string(name)), name);
  WriteFile(temp / "kök.v", "kök");
  wchar_t current[MAX_PATH] = {};
  ASSERT_NE(GetCurrentDirectoryW(MAX_PATH, current), 0U);
  const std::string drive = temp.path().substr(0, 2);
  // When the current folder is already on that drive, the system resolves "C:" names against it
  // and does not read "=C:", so this case cannot be set up.
  if (std::towupper(static_cast<wint_t>(current[0])) ==
      std::towupper(static_cast<wint_t>(static_cast<unsigned char>(drive[0]))))
    GTEST_SKIP() << "the current folder is on the temporary folder's drive";
  const std::wstring variable = L"=" + std::wstring(drive.begin(), drive.end());
  // The temporary path holds UTF-8 bytes; building the path from a u8string makes wstring give the
  // right UTF-16 for any non-ASCII letters in it.
  const std::filesystem::path alt(std::u8string(temp.path().begin(), temp.path().end()) + u8"Alt");
  ASSERT_TRUE(SetEnvironmentVariableW(variable.c_str(), alt.wstring().c_str()));
  // Only Alt's a.v is counted, not kök.v in the temporary folder itself, which shows the name was
  // resolved against the variable's folder.
  EXPECT_EQ(CountMatchingFiles(drive + "*.v"), 1);
  std::vector<std::string> names;
  EXPECT_EQ(ListMatchingFiles(drive + "*.*", names), 2);
  EXPECT_EQ(names, (std::vector<std::string>{"a.v", "b.txt", ""}));
  EXPECT_TRUE(FileExists(drive + "A.V", false));
  EXPECT_FALSE(IsFolder(drive + "Alt")) << "no Alt inside Alt";
  EXPECT_TRUE(RemoveFile(drive + "A.V"));
  EXPECT_EQ(Names(temp / "Alt"), (std::set<std::string>{"b.txt"}));
  EXPECT_EQ(Names(temp.path()), (std::set<std::string>{"Alt", "kök.v"}));
  SetEnvironmentVariableW(variable.c_str(), nullptr);
}

// The expected root assumes Windows is installed on C:; SystemFolder has no separator after
// system32, while TempFolder ends in one.
TEST(SystemFoldersTest, NameTheSystemsOwn) {
  EXPECT_EQ(SystemDriveRoot(), "C:\\");
  EXPECT_EQ(SystemFolder(), WindowsFolder() + "\\system32");
  const std::string temp = TempFolder();
  EXPECT_TRUE(temp.ends_with('\\')) << temp;
}

// FolderPart keeps everything up to the last backslash, so a path with only forward slashes has no
// folder part here; ParentPath with 1 drops the last folder of a path that ends in a separator and
// returns the rest without a trailing one.
TEST(FolderPartTest, TakesTheSystemsSeparatorUnlessTold) {
  EXPECT_EQ(FolderPart("C:\\Veri\\a.txt"), "C:\\Veri\\");
  EXPECT_EQ(FolderPart("/home/ayşe/not defteri.txt"), "");
  EXPECT_EQ(ParentPath("C:\\Veri\\Alt\\", 1), "C:\\Veri");
}

}  // namespace
}  // namespace velunar::files
