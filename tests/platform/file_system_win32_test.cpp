// The Windows file system as the copy uses it: attributes, reparse points,
// drives, long paths and the pending file that replaces a target in one step.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>

#include "platform/file_system.h"
#include "platform/file_system_win32.h"
#include "platform/wide_text_win32.h"
#include "tests/support/temp_folder.h"
#include "tests/support/win32_files.h"

namespace velunar::platform {
namespace {

using testing::AddAttributes;
using testing::Attributes;
using testing::MakeLink;
using testing::Names;
using testing::TempFolder;
using testing::UnderWine;

std::wstring Wide(const std::string& path) {
  return SystemPath(path);
}

void WriteFile(const std::string& path, const std::string& content) {
  testing::WriteWin32File(path, content);
}
std::string ReadFile(const std::string& path) {
  return testing::ReadWin32File(path);
}
void MakeFolder(const std::string& path) {
  ASSERT_TRUE(testing::MakeWin32Folder(path)) << path;
}
void SetModifiedTime(const std::string& path, std::uint64_t file_time) {
  ASSERT_TRUE(testing::SetWriteTime(path, file_time)) << path;
}

class Win32FileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeFolder(dir / "k");
    MakeFolder(dir / "k\\alt");
    WriteFile(dir / "k\\a", "içerik");
    MakeFolder(dir / "dışarı");
    WriteFile(dir / "dışarı\\gizli", "başkasının");
    folder = fs.OpenFolder(dir / "k", ec);
    ASSERT_FALSE(ec) << ec.message();
  }
  void TearDown() override { fs.CloseFolder(folder); }

  TempFolder dir;
  FileSystem& fs = NativeFileSystem();
  std::error_code ec;
  FolderHandle folder = kNoFolder;
};

// Hidden and system entries are left out of a listing like dot names on
// POSIX; a read-only file is listed. Names come in byte order.
TEST_F(Win32FileSystemTest, ListingLeavesOutHiddenAndSystemEntries) {
  for (const char* name :
       {"gizli.txt", "sistem.sys", "salt-okunur.txt", "Ünlü", "çanta", "Zeytin"}) {
    WriteFile(dir / (std::string("k\\") + name), "x");
  }
  MakeFolder(dir / "k\\gizli klasör");
  ASSERT_TRUE(AddAttributes(dir / "k\\gizli.txt", FILE_ATTRIBUTE_HIDDEN));
  ASSERT_TRUE(AddAttributes(dir / "k\\sistem.sys", FILE_ATTRIBUTE_SYSTEM));
  ASSERT_TRUE(AddAttributes(dir / "k\\salt-okunur.txt", FILE_ATTRIBUTE_READONLY));
  ASSERT_TRUE(AddAttributes(dir / "k\\gizli klasör", FILE_ATTRIBUTE_HIDDEN));

  const std::vector<FolderEntry> entries = fs.ListFolderAt(folder, ec);
  ASSERT_FALSE(ec) << ec.message();
  std::string listed;
  for (const FolderEntry& entry : entries) {
    listed += entry.name + (entry.kind == EntryKind::kFolder ? "\\" : "") + "\n";
  }
  EXPECT_EQ(listed, "Zeytin\na\nalt\\\nsalt-okunur.txt\nÜnlü\nçanta\n");
  EXPECT_EQ(fs.ListFolder(dir / "k\\", true, ec).size(), entries.size());
}

// Entries are reached by name from the folder held open; "..", paths and
// stream names are no entry names.
TEST_F(Win32FileSystemTest, EntriesAreReachedByNameOnly) {
  struct Case {
    const char* name;
    bool opens_as_folder;
    bool opens_as_file;
    std::errc refusal;
  } cases[] = {{"alt", true, false, std::errc::is_a_directory},
               {"a", false, true, std::errc::not_a_directory},
               {"A", false, true, std::errc::not_a_directory},
               {"..", false, false, std::errc::invalid_argument},
               {"alt\\..\\..\\dışarı", false, false, std::errc::invalid_argument},
               {"alt/../../dışarı", false, false, std::errc::invalid_argument},
               {"a:akış", false, false, std::errc::invalid_argument},
               {"yok", false, false, std::errc::no_such_file_or_directory}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ec.clear();
    const FolderHandle sub = fs.OpenFolderAt(folder, c.name, ec);
    EXPECT_EQ(!ec, c.opens_as_folder) << ec.message();
    if (!c.opens_as_folder) {
      EXPECT_EQ(ec, c.opens_as_file ? std::errc::not_a_directory : c.refusal);
    }
    fs.CloseFolder(sub);

    ec.clear();
    PathInfo info;
    const FileHandle file = fs.OpenReadAt(folder, c.name, info, ec);
    EXPECT_EQ(!ec, c.opens_as_file) << ec.message();
    if (!c.opens_as_file) {
      EXPECT_EQ(ec, c.opens_as_folder ? std::errc::is_a_directory : c.refusal);
    } else {
      EXPECT_EQ(info.size, std::string("içerik").size());
    }
    std::error_code ignored;
    fs.Close(file, ignored);
  }
  ec.clear();
  EXPECT_FALSE(fs.ProbeAt(folder, "yok", ec).exists);
  EXPECT_FALSE(ec) << "a missing entry is no failure";
}

// Links and junctions inside a tree are never followed: not listed, not
// opened as what they point to, and probed as themselves.
TEST_F(Win32FileSystemTest, ReparsePointsAreNeverFollowed) {
  const bool folder_link = MakeLink(dir / "k\\klasör-bağı", dir / "dışarı", true);
  const bool file_link = MakeLink(dir / "k\\dosya-bağı", dir / "dışarı\\gizli", false);
  if (!folder_link || !file_link) GTEST_SKIP() << "this system makes no symbolic links here";

  std::set<std::string> listed;
  for (const FolderEntry& entry : fs.ListFolderAt(folder, ec)) listed.insert(entry.name);
  EXPECT_EQ(listed, (std::set<std::string>{"a", "alt"}));
  for (const char* name : {"klasör-bağı", "dosya-bağı"}) {
    SCOPED_TRACE(name);
    ec.clear();
    fs.CloseFolder(fs.OpenFolderAt(folder, name, ec));
    EXPECT_EQ(ec, std::errc::not_a_directory);
    ec.clear();
    PathInfo info;
    EXPECT_EQ(fs.OpenReadAt(folder, name, info, ec), kNoFile);
    EXPECT_TRUE(ec);
    ec.clear();
    const PathInfo link = fs.ProbeAt(folder, name, ec);
    EXPECT_TRUE(link.exists);
    EXPECT_FALSE(link.is_file || link.is_folder || link.readable);
  }
  // A chosen folder that is a link is followed, once.
  ec.clear();
  const FolderHandle chosen = fs.OpenFolder(dir / "k\\klasör-bağı", ec);
  EXPECT_FALSE(ec) << ec.message();
  EXPECT_EQ(fs.ListFolderAt(chosen, ec).size(), 0U) << "\"gizli\" is a file, and visible";
  fs.CloseFolder(chosen);
}

// A probe gives the last write time in whole seconds since 1970, UTC, and
// a read-only file as not writable.
TEST_F(Win32FileSystemTest, ProbeGivesWholeSecondsAndTheReadOnlyAttribute) {
  // 2021-03-04 05:06:07.9 UTC in 100 ns steps since 1601.
  SetModifiedTime(dir / "k\\a", 132593079679000000ULL);
  ASSERT_TRUE(AddAttributes(dir / "k\\a", FILE_ATTRIBUTE_READONLY));
  const PathInfo info = fs.ProbeAt(folder, "a", ec);
  ASSERT_FALSE(ec) << ec.message();
  EXPECT_EQ(info.modified, 1614834367);
  EXPECT_TRUE(info.is_file && info.readable);
  EXPECT_FALSE(info.writable);
  EXPECT_EQ(fs.Probe(dir / "k\\a", ec).modified, 1614834367);
  EXPECT_TRUE(fs.ProbeAt(folder, "alt", ec).is_folder);
}

// The pending file is hidden until it is committed; it replaces a target
// only when asked, then keeps the target's hidden attribute; a read-only
// target refuses to be replaced; a discarded file leaves nothing.
TEST_F(Win32FileSystemTest, PendingFileReplacesTheTargetInOneStep) {
  FileHandle file = fs.CreatePendingAt(folder, ec);
  ASSERT_FALSE(ec) << ec.message();
  fs.Write(file, "yeni", 4, ec);
  std::set<std::string> pending = Names(dir / "k");
  ASSERT_EQ(pending.size(), 3U);
  pending.erase("a");
  pending.erase("alt");
  const std::string temporary = *pending.begin();
  EXPECT_TRUE(temporary.starts_with(".velunar-")) << temporary;
  EXPECT_NE(Attributes(dir / ("k\\" + temporary)) & FILE_ATTRIBUTE_HIDDEN, 0U);

  fs.CommitPendingAt(file, folder, "a", false, ec);
  EXPECT_EQ(ec, std::errc::file_exists);
  EXPECT_EQ(ReadFile(dir / "k\\a"), "içerik");
  ASSERT_TRUE(AddAttributes(dir / "k\\a", FILE_ATTRIBUTE_HIDDEN));
  ec.clear();
  fs.CommitPendingAt(file, folder, "a", true, ec);
  EXPECT_FALSE(ec) << ec.message();
  EXPECT_EQ(ReadFile(dir / "k\\a"), "yeni");
  EXPECT_NE(Attributes(dir / "k\\a") & FILE_ATTRIBUTE_HIDDEN, 0U);
  EXPECT_EQ(Names(dir / "k"), (std::set<std::string>{"a", "alt"}));

  file = fs.CreatePendingAt(folder, ec);
  fs.Write(file, "ü", 2, ec);
  fs.CommitPendingAt(file, folder, "yeni ü", false, ec);
  EXPECT_FALSE(ec) << ec.message();
  EXPECT_EQ(Attributes(dir / "k\\yeni ü") & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY), 0U);

  ASSERT_TRUE(AddAttributes(dir / "k\\yeni ü", FILE_ATTRIBUTE_READONLY));
  file = fs.CreatePendingAt(folder, ec);
  fs.Write(file, "yarım", 6, ec);
  fs.CommitPendingAt(file, folder, "yeni ü", true, ec);
  EXPECT_EQ(ec, std::errc::permission_denied);
  fs.DiscardPending(file);
  EXPECT_EQ(ReadFile(dir / "k\\yeni ü"), "ü");
  EXPECT_EQ(Names(dir / "k"), (std::set<std::string>{"a", "alt", "yeni ü"}));
}

// A folder held open stays the same folder when its path is moved away and
// another folder takes its place: nothing goes into the newcomer.
TEST_F(Win32FileSystemTest, HeldFolderStaysTheSameWhenItsPathIsMoved) {
  ASSERT_TRUE(MoveFileW(Wide(dir / "k").c_str(), Wide(dir / "taşındı").c_str()));
  MakeFolder(dir / "k");
  fs.CreateFolderAt(folder, "yeni klasör", ec);
  EXPECT_FALSE(ec);
  EXPECT_EQ(Names(dir / "taşındı\\yeni klasör"), std::set<std::string>{});
  fs.CreateFolderAt(folder, "yeni klasör", ec);
  EXPECT_EQ(ec, std::errc::file_exists);

  ec.clear();
  const FileHandle file = fs.CreatePendingAt(folder, ec);
  ASSERT_FALSE(ec) << ec.message();
  fs.Write(file, "yeni", 4, ec);
  fs.CommitPendingAt(file, folder, "b", false, ec);
  if (UnderWine()) {
    // Wine renames relative to the path the folder had when it was opened
    // and refuses once that path has gone: the copy fails, safely.
    EXPECT_TRUE(ec);
    fs.DiscardPending(file);
  } else {
    EXPECT_FALSE(ec) << ec.message();
    EXPECT_EQ(ReadFile(dir / "taşındı\\b"), "yeni");
  }
  EXPECT_EQ(Names(dir / "k"), std::set<std::string>{});
  EXPECT_EQ(Names(dir / "taşındı").count("a"), 1U);
}

// Temporary files of our own pattern not changed for ten minutes go;
// everything else stays.
TEST_F(Win32FileSystemTest, StaleTemporariesOfOurOwnPatternAreRemoved) {
  const std::set<std::string> others = {".velunar-zyxwvuts45.tmp", ".velunar-kısa.tmp",
                                        "velunar-abcdefgh23.tmp", ".velunar-abcdefgh23.tmpx"};
  WriteFile(dir / "k\\.velunar-abcdefgh23.tmp", "yarım");
  ASSERT_TRUE(AddAttributes(dir / "k\\.velunar-abcdefgh23.tmp", FILE_ATTRIBUTE_HIDDEN));
  for (const std::string& name : others) WriteFile(dir / ("k\\" + name), "başkasının");
  MakeFolder(dir / "k\\.velunar-klasor2345.tmp");
  const std::uint64_t eleven_minutes_ago = testing::FileTimeNow() - 11ULL * 60 * 10'000'000;
  for (const std::string& name :
       {std::string(".velunar-abcdefgh23.tmp"), std::string(".velunar-kısa.tmp"),
        std::string("velunar-abcdefgh23.tmp"), std::string(".velunar-abcdefgh23.tmpx"),
        std::string(".velunar-klasor2345.tmp")}) {
    SetModifiedTime(dir / ("k\\" + name), eleven_minutes_ago);
  }
  fs.RemoveStaleTemporaries(folder);
  std::set<std::string> expected = others;
  expected.insert({".velunar-klasor2345.tmp", "a", "alt"});
  EXPECT_EQ(Names(dir / "k"), expected);
}

// Writing by path: a new file is made, an existing one cut to nothing; a
// folder, a read-only file and a device are refused and left as they are.
TEST_F(Win32FileSystemTest, OpenWriteByPath) {
  ASSERT_TRUE(AddAttributes(dir / "k\\a", FILE_ATTRIBUTE_READONLY));
  const struct {
    const char* path;  // below the test folder, or as it is
    std::errc refusal;
  } refused[] = {{"k\\alt", std::errc::is_a_directory},
                 {"k\\a", std::errc::permission_denied},
                 {"NUL", std::errc::invalid_argument}};
  for (const auto& c : refused) {
    SCOPED_TRACE(c.path);
    ec.clear();
    const std::string path = std::string(c.path) == "NUL" ? c.path : dir / c.path;
    EXPECT_EQ(fs.OpenWrite(path, ec), kNoFile);
    EXPECT_EQ(ec, c.refusal) << ec.message();
  }
  EXPECT_EQ(ReadFile(dir / "k\\a"), "içerik");

  ec.clear();
  WriteFile(dir / "k\\eski", "uzun bir içerik");
  for (const char* name : {"k\\yeni", "k\\eski"}) {
    FileHandle file = fs.OpenWrite(dir / name, ec);
    ASSERT_FALSE(ec) << ec.message();
    fs.Write(file, "ğ", 2, ec);
    fs.Close(file, ec);
    EXPECT_EQ(ReadFile(dir / name), "ğ");
  }

  std::string temporary;
  FileHandle file = fs.CreateTemporary(dir / "k\\", temporary, ec);
  ASSERT_FALSE(ec) << ec.message();
  fs.Close(file, ec);
  EXPECT_NE(Attributes(temporary) & FILE_ATTRIBUTE_HIDDEN, 0U);
  fs.Remove(temporary, ec);
  EXPECT_FALSE(ec) << ec.message();
  EXPECT_EQ(Names(dir / "k"), (std::set<std::string>{"a", "alt", "eski", "yeni"}));
}

TEST(Win32PathTest, DrivePartOfEachForm) {
  const struct {
    const char* path;
    const char* drive;
  } cases[] = {{"C:\\Belgeler\\a.txt", "C:\\"},
               {"d:/yedek", "d:\\"},
               {"C:\\", "C:\\"},
               {"\\\\?\\C:\\uzun\\yol", "C:\\"},
               {"\\\\sunucu\\paylaşım\\klasör", "\\\\sunucu\\paylaşım\\"},
               {"\\\\sunucu\\paylaşım", "\\\\sunucu\\paylaşım\\"},
               {"//sunucu/paylaşım/klasör", "\\\\sunucu\\paylaşım\\"},
               {"\\\\?\\UNC\\sunucu\\paylaşım\\x", "\\\\sunucu\\paylaşım\\"},
               {"\\\\sunucu", ""},
               {"\\\\sunucu\\", ""},
               {"C:göreli", ""},
               {"göreli\\yol", ""},
               {"\\kökten", ""},
               {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(DrivePart(c.path), c.drive) << c.path;
}

// "C:\" is there; a letter the system does not know, a share that does not
// answer and a relative path have no drive.
TEST(Win32PathTest, DriveExistsWhenTheSystemKnowsIt) {
  FileSystem& fs = NativeFileSystem();
  EXPECT_TRUE(fs.DriveExists("C:\\yok\\hiç"));
  EXPECT_TRUE(fs.DriveExists("c:/yok"));
  const DWORD known = GetLogicalDrives();
  char unknown = 0;
  for (char letter = 'Z'; letter >= 'D' && unknown == 0; --letter) {
    if ((known & (1U << (letter - 'A'))) == 0) unknown = letter;
  }
  ASSERT_NE(unknown, 0);
  EXPECT_FALSE(fs.DriveExists(std::string(1, unknown) + ":\\klasör"));
  EXPECT_FALSE(fs.DriveExists("\\\\velunar-olmayan-sunucu\\paylaşım\\klasör"));
  EXPECT_FALSE(fs.DriveExists("göreli\\klasör"));
}

// The form in which paths reach the system: absolute, "\\" only, and in the
// long form that lifts the limit of 260 characters (which Wine does not
// have, so the long paths below pass there even without it).
TEST(Win32PathTest, SystemPathIsTheLongForm) {
  const struct {
    const char* path;
    const wchar_t* system;
  } cases[] = {{"C:\\Belgeler/alt\\..\\Çizim", L"\\\\?\\C:\\Belgeler\\Çizim"},
               {"c:/", L"\\\\?\\c:\\"},
               {"\\\\sunucu\\paylaşım\\klasör", L"\\\\?\\UNC\\sunucu\\paylaşım\\klasör"},
               {"\\\\?\\C:\\olduğu gibi\\..", L"\\\\?\\C:\\olduğu gibi\\.."},
               {"NUL", L"\\\\.\\NUL"}};
  for (const auto& c : cases) EXPECT_TRUE(SystemPath(c.path) == c.system) << c.path;
}

// Paths longer than the old limit of 260 characters work through the long
// form; "/" separators and "." and ".." parts are taken as Windows takes them.
TEST(Win32PathTest, LongPathsAndBothSeparators) {
  TempFolder dir;
  FileSystem& fs = NativeFileSystem();
  std::string deep = dir.path();
  const std::string part(100, 'u');
  std::error_code ec;
  for (int level = 0; level < 4; ++level) {
    deep += part + "ş\\";
    fs.CreateFolder(deep, ec);
    ASSERT_FALSE(ec) << ec.message();
  }
  ASSERT_GT(deep.size(), 400U);
  WriteFile(deep + "derin.txt", "dip");
  const FolderHandle folder = fs.OpenFolder(deep, ec);
  ASSERT_FALSE(ec) << ec.message();
  const std::vector<FolderEntry> entries = fs.ListFolderAt(folder, ec);
  ASSERT_EQ(entries.size(), 1U);
  EXPECT_EQ(entries[0].name, "derin.txt");
  fs.CloseFolder(folder);
  EXPECT_TRUE(fs.FolderExists(deep));
  EXPECT_EQ(fs.Probe(deep + "derin.txt", ec).size, 3U);

  std::string forward = deep;
  std::replace(forward.begin(), forward.end(), '\\', '/');
  EXPECT_TRUE(fs.FolderExists(forward + "./../" + part + "ş"));
  EXPECT_EQ(fs.CanonicalPath(forward + "yok/../derin.txt"), deep + "derin.txt");
  EXPECT_EQ(fs.CanonicalPath(deep + "henüz yok\\alt"), deep + "henüz yok\\alt");
  testing::RemoveWin32Tree(dir / (part + "ş\\"));
}

}  // namespace
}  // namespace velunar::platform

namespace velunar::platform {
namespace {

// A share's path, and a drive letter the system maps to no share, tell how
// the target is reached without asking the share.
TEST(Win32StorageKindTest, ASharesPathIsANetworkTarget) {
  FileSystem& fs = NativeFileSystem();
  TempFolder dir;
  EXPECT_EQ(fs.KindOf(kNoFolder, "\\\\sunucu\\paylasim\\yedek\\"), StorageKind::kNetwork);
  EXPECT_EQ(fs.KindOf(kNoFolder, "\\\\?\\UNC\\sunucu\\paylasim\\yedek\\"), StorageKind::kNetwork);
  EXPECT_EQ(fs.KindOf(kNoFolder, dir.path()), StorageKind::kLocal);
}

}  // namespace
}  // namespace velunar::platform
