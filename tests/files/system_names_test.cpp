// Names as the system takes them: on POSIX exactly, on Windows without
// regard to letter case, as its file system compares them (i and I are one
// letter there, İ and ı pair with neither), and "/" as a separator on both.
// Every routine answers as FileExists and the system's own lookup do; a
// listed name is the name as the file system stores it. Each row gives the
// answer on POSIX and on Windows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/files/file_probes.h"
#include "lib/files/file_search.h"
#include "lib/files/folder_listing.h"
#include "lib/files/pattern_listing.h"
#include "tests/files/search_fixture.h"
#include "tests/support/temp_folder.h"

namespace velunar::files {
namespace {

using testing::Native;
using Names = std::vector<std::string>;

#ifdef _WIN32
constexpr bool kWindows = true;
#else
constexpr bool kWindows = false;
#endif

class SystemNamesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"case.txt", "abc.txt", "a.txt", "Ağaç.txt", "BENİOKU", "kaydit.txt",
                             "x.html", "a.txt~"}) {
      testing::WriteFile(temp_ / name, name);
    }
    testing::MakeFolder(temp_ / "vh");
    testing::MakeFolder(temp_ / Native("vh/Alt"));
    testing::WriteFile(temp_ / Native("vh/Alt/not.txt"), "not");
  }
  void TearDown() override { (void)TakeFoundFiles(); }
  testing::TempFolder temp_;
};

TEST_F(SystemNamesTest, IsFolderFindsTheFolderAsTheSystemNamesIt) {
  // The paths are written with "/", which the system takes as its
  // separator on Windows too.
  struct {
    const char* path;
    bool posix;
    bool windows;
  } const cases[] = {
      {"vh", true, true},         {"VH", false, true},        {"vh/Alt", true, true},
      {"vh/Alt/", true, true},    {"VH/ALT/", false, true},   {"vh/ALT", false, true},
      {"case.txt", false, false}, {"CASE.TXT", false, false}, {"vh/Alt/not.txt", false, false},
      {"vh/Yok", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsFolder(temp_ / c.path), kWindows ? c.windows : c.posix) << c.path;
  }
}

TEST_F(SystemNamesTest, ListingAndCountingAgreeWithFileExists) {
  struct {
    const char* pattern;
    Names posix;
    Names windows;
  } const cases[] = {
      {"Ağaç.txt", {"Ağaç.txt"}, {"Ağaç.txt"}},
      {"AĞAÇ.TXT", {}, {"Ağaç.txt"}},
      {"ağaç.txt", {}, {"Ağaç.txt"}},
      {"ABC.TXT", {}, {"abc.txt"}},
      {"A.TXT", {}, {"a.txt"}},
      {"KAYDIT.TXT", {}, {"kaydit.txt"}},  // i and I are one letter in a name
      {"benioku", {}, {}},                 // İ is not
      {"BENİOKU", {"BENİOKU"}, {"BENİOKU"}},
      {"vh/Alt/not.txt", {"not.txt"}, {"not.txt"}},
      {"VH/ALT/NOT.TXT", {}, {"not.txt"}},
      {"vh/Alt", {}, {}},  // a folder
      {"*.txt",
       {"Ağaç.txt", "a.txt", "abc.txt", "case.txt", "kaydit.txt"},
       {"Ağaç.txt", "a.txt", "abc.txt", "case.txt", "kaydit.txt"}},
      {"VH/alt/*.TXT", {}, {"not.txt"}},
      // Long names only: no match through a short 8.3 name.
      {"*.htm", {}, {}},
  };
  for (const auto& c : cases) {
    const std::string path = temp_ / c.pattern;
    Names expected = kWindows ? c.windows : c.posix;
    EXPECT_EQ(CountMatchingFiles(path), static_cast<std::int32_t>(expected.size())) << c.pattern;
    if (std::string_view(c.pattern).find_first_of("*?") == std::string_view::npos) {
      EXPECT_EQ(FileExists(path, false), !expected.empty()) << c.pattern;
    }
    expected.emplace_back();
    Names names{"old"};
    ListMatchingFiles(path, names);
    EXPECT_EQ(names, expected) << c.pattern;
  }
}

TEST_F(SystemNamesTest, RemoveFileRemovesWhatTheSystemNames) {
  EXPECT_EQ(RemoveFile(temp_ / "CASE.TXT"), kWindows);
  EXPECT_EQ(FileExists(temp_ / "case.txt", false), !kWindows);
  EXPECT_EQ(RemoveFile(temp_ / "VH/ALT/NOT.TXT"), kWindows);
  EXPECT_EQ(RemoveFile(temp_ / "vh/Alt/not.txt"), !kWindows) << "gone already on Windows";
  EXPECT_FALSE(FileExists(temp_ / Native("vh/Alt/not.txt"), false));
  EXPECT_FALSE(RemoveFile(temp_ / "VH")) << "never a folder";
  EXPECT_TRUE(IsFolder(temp_ / "vh"));
}

TEST_F(SystemNamesTest, SubFoldersUnderTheirStoredNames) {
  Names names;
  EXPECT_EQ(ListSubFolders(temp_.path(), "VH", names), kWindows ? 1 : 0);
  EXPECT_EQ(names, kWindows ? (Names{"vh", ""}) : Names{""});
  EXPECT_EQ(ListSubFolders(temp_ / "VH", "alt", names), kWindows ? 1 : 0);
  EXPECT_EQ(names, kWindows ? (Names{"Alt", ""}) : Names{""});
  EXPECT_EQ(ListSubFolders(temp_ / "vh/", "*", names), 1) << "\"/\" separates";
  EXPECT_EQ(names, (Names{"Alt", ""}));
}

TEST_F(SystemNamesTest, SearchTakesTheFolderAsTheSystemNamesIt) {
  // The finds name the folder as it was given, with the system's separator,
  // and the entries below it as the file system stores them.
  SearchFiles(temp_ / "vh/", "*.txt");
  EXPECT_EQ(RowsOf(TakeFoundFiles()), (Rows{{temp_ / Native("vh/Alt"), "not.txt"}}));
  SearchFiles(temp_ / "VH", "*.txt");
  EXPECT_EQ(RowsOf(TakeFoundFiles()),
            kWindows ? (Rows{{temp_ / Native("VH/Alt"), "not.txt"}}) : Rows{});
  // The search language itself stays exact: "*.TXT" is no "*.txt".
  SearchFiles(temp_ / "vh", "*.TXT");
  EXPECT_EQ(RowsOf(TakeFoundFiles()), Rows{});
}

TEST(SplitPatternTest, ADriveLetterWithoutASeparatorIsThatDrivesCurrentFolder) {
  struct {
    const char* pattern;
    char separator;
    const char* folder;
    const char* name;
  } const cases[] = {
      {"V:*.v", '\\', "V:", "*.v"},
      {"v:name", '\\', "v:", "name"},
      {"V:Alt\\*.v", '\\', "V:Alt\\", "*.v"},
      {"V:\\*.v", '\\', "V:\\", "*.v"},
      {"V:", '\\', "V:", ""},
      {"1:x", '\\', "", "1:x"},
      {"*.v", '\\', "", "*.v"},
      {"V:*.v", '/', "", "V:*.v"},  // where "/" separates a ":" is a letter of a name
      {"/home/V:*.v", '/', "/home/", "V:*.v"},
  };
  for (const auto& c : cases) {
    const PatternParts parts = SplitPattern(c.pattern, c.separator);
    EXPECT_EQ(parts.folder, c.folder) << c.pattern;
    EXPECT_EQ(parts.name, c.name) << c.pattern;
  }
  EXPECT_EQ(SystemSeparators("C:/a/b\\c", '\\'), "C:\\a\\b\\c");
  EXPECT_EQ(SystemSeparators("/a/b\\c", '/'), "/a/b\\c");
}

}  // namespace
}  // namespace velunar::files
