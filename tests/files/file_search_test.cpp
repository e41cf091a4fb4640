// The tree search as every system has it; the entries and trees that only
// POSIX has are in file_search_posix_test.cpp.
#include "lib/files/file_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/files/search_fixture.h"
#include "tests/support/current_folder.h"

namespace velunar::files {
namespace {

using testing::Native;

TEST_F(FileSearchTest, FindsFilesInTreeOrder) {
  SearchFiles(temp_.path(), "*");
  const Rows expected{{root_, "B.TXT"},
                      {root_, "a.txt"},
                      {root_, "b.doc"},
                      {root_, "rapor1.doc"},
                      {root_, "rapor10.doc"},
                      {root_, "raporA.doc"},
                      {Folder("/Alt"), "c.txt"},
                      {Folder("/Alt/Derin"), "d.txt"},
                      {Folder("/Şükrü Çağ"), "ığdır.txt"}};
  EXPECT_EQ(RowsOf(FoundFiles()), expected) << "hidden entries are left out";
  EXPECT_EQ(FoundCount(), 9);
}

TEST_F(FileSearchTest, MatchesWithTheSearchLanguage) {
  struct {
    const char* pattern;
    Rows rows;
  } const cases[] = {
      {"*.txt",
       {{"", "a.txt"}, {"/Alt", "c.txt"}, {"/Alt/Derin", "d.txt"}, {"/Şükrü Çağ", "ığdır.txt"}}},
      {"rapor#.doc", {{"", "rapor1.doc"}}},
      {"rapor[!0-9]*", {{"", "raporA.doc"}}},
      {"[A-Z].*", {{"", "B.TXT"}}},
      {"ı?dır.txt", {{"/Şükrü Çağ", "ığdır.txt"}}},
      {"[", {}},
      {"*?#[!-]*[", {}},
  };
  for (const auto& c : cases) {
    SearchFiles(root_, c.pattern);  // without a trailing separator
    Rows expected;
    for (const auto& [folder, name] : c.rows) expected.emplace_back(Folder(folder), name);
    EXPECT_EQ(RowsOf(TakeFoundFiles()), expected) << c.pattern;
  }
}

TEST_F(FileSearchTest, GathersOverSearchesUntilTaken) {
  SearchFiles(temp_.path(), "a.txt");
  SearchFiles(temp_ / "Alt", "*.txt");
  EXPECT_EQ(FoundCount(), 3);
  const Rows expected{{root_, "a.txt"}, {Folder("/Alt"), "c.txt"}, {Folder("/Alt/Derin"), "d.txt"}};
  EXPECT_EQ(RowsOf(TakeFoundFiles()), expected);
  EXPECT_EQ(FoundCount(), 0);
  EXPECT_EQ(RowsOf(FoundFiles()), Rows{});
  EXPECT_EQ(RowsOf(TakeFoundFiles()), Rows{});
}

TEST_F(FileSearchTest, YieldsAfterEveryFind) {
  std::vector<std::string> seen;
  SearchFiles(temp_.path(), "*.doc", [&seen] {
    // The row is in the table when the yield runs; it is counted after it.
    seen.push_back(FoundFiles()[kFoundName].back() + " " + std::to_string(FoundCount()));
  });
  EXPECT_EQ(seen,
            (std::vector<std::string>{"b.doc 0", "rapor1.doc 1", "rapor10.doc 2", "raporA.doc 3"}));
  EXPECT_EQ(FoundCount(), 4);
}

TEST_F(FileSearchTest, MissingOrUnlistableFoldersAddNothing) {
  const std::string folders[] = {temp_ / "yok", temp_ / Native("yok/alt/"), temp_ / "a.txt",
                                 temp_ / std::string(300, 'x')};
  for (const std::string& folder : folders) {
    SearchFiles(folder, "*");
    EXPECT_EQ(FoundCount(), 0) << folder;
  }
}

TEST_F(FileSearchTest, EmptyFolderTextSearchesTheCurrentFolder) {
  // As for a drive root, the folder column is the folder without its
  // trailing separator: here the empty text, then relative paths.
  testing::ScopedCurrentFolder here(temp_.path());
  SearchFiles("", "[acd].txt");
  const Rows expected{{"", "a.txt"}, {"Alt", "c.txt"}, {Native("Alt/Derin"), "d.txt"}};
  EXPECT_EQ(RowsOf(TakeFoundFiles()), expected);
}

}  // namespace
}  // namespace velunar::files
