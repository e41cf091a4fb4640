#include "lib/files/file_search.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/files/current_folder.h"
#include "tests/support/temp_folder.h"

namespace velunar::files {
namespace {

using testing::MakeFolder;
using testing::WriteFile;
using Rows = std::vector<std::pair<std::string, std::string>>;

Rows RowsOf(const FoundTable& table) {
  EXPECT_EQ(table[kFoundFolder].size(), table[kFoundName].size());
  Rows rows;
  for (std::size_t r = 0; r < table[kFoundName].size(); ++r) {
    rows.emplace_back(table[kFoundFolder][r], table[kFoundName][r]);
  }
  return rows;
}

// A tree with Turkish names, names that begin or end with a blank, hidden
// entries, a link and names holding "?".
class FileSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    (void)TakeFoundFiles();
    root_ = temp_.path().substr(0, temp_.path().size() - 1);
    for (const char* name : {"a.txt", "A.TXT", "b.doc", "rapor1.doc", "rapor10.doc", "raporA.doc",
                             ".gizli.txt", "soru?.txt"}) {
      WriteFile(temp_ / name, name);
    }
    for (const char* file : {"Alt/c.txt", "Alt/Derin/d.txt", "Belgeler /e.txt", " Önce/f.txt",
                             "soru?klasör/g.txt", ".git/h.txt", "Şükrü Çağ/ığdır.txt"}) {
      const std::string path = temp_ / file;
      MakeFolder(path.substr(0, path.find_last_of('/')));
      WriteFile(path, file);
    }
    std::filesystem::create_directory_symlink(temp_ / "Alt", temp_ / "bağ");
  }
  void TearDown() override { (void)TakeFoundFiles(); }

  testing::TempFolder temp_;
  std::string root_;  // the tree's folder without its trailing separator
};

TEST_F(FileSearchTest, FindsFilesInTreeOrder) {
  SearchFiles(temp_.path(), "*");
  const Rows expected{{root_, "A.TXT"},
                      {root_, "a.txt"},
                      {root_, "b.doc"},
                      {root_, "rapor1.doc"},
                      {root_, "rapor10.doc"},
                      {root_, "raporA.doc"},
                      {root_ + "/ Önce", "f.txt"},
                      {root_ + "/Alt", "c.txt"},
                      {root_ + "/Alt/Derin", "d.txt"},
                      {root_ + "/Belgeler ", "e.txt"},
                      {root_ + "/Şükrü Çağ", "ığdır.txt"}};
  EXPECT_EQ(RowsOf(FoundFiles()), expected)
      << "hidden entries, the link and names with \"?\" are left out";
  EXPECT_EQ(FoundCount(), 11);
}

TEST_F(FileSearchTest, MatchesWithTheSearchLanguage) {
  struct {
    const char* pattern;
    Rows rows;
  } const cases[] = {
      {"*.txt",
       {{"", "a.txt"},
        {"/ Önce", "f.txt"},
        {"/Alt", "c.txt"},
        {"/Alt/Derin", "d.txt"},
        {"/Belgeler ", "e.txt"},
        {"/Şükrü Çağ", "ığdır.txt"}}},
      {"rapor#.doc", {{"", "rapor1.doc"}}},
      {"rapor[!0-9]*", {{"", "raporA.doc"}}},
      {"[A-Z].*", {{"", "A.TXT"}}},
      {"ı?dır.txt", {{"/Şükrü Çağ", "ığdır.txt"}}},
      {"[", {}},
      {"*?#[!-]*[", {}},
      {"soru?.txt", {}},
  };
  for (const auto& c : cases) {
    SearchFiles(root_, c.pattern);  // without a trailing separator
    Rows expected;
    for (const auto& [folder, name] : c.rows) expected.emplace_back(root_ + folder, name);
    EXPECT_EQ(RowsOf(TakeFoundFiles()), expected) << c.pattern;
  }
}

TEST_F(FileSearchTest, GathersOverSearchesUntilTaken) {
  SearchFiles(temp_.path(), "a.txt");
  SearchFiles(temp_ / "Alt", "*.txt");
  EXPECT_EQ(FoundCount(), 3);
  const Rows expected{{root_, "a.txt"}, {root_ + "/Alt", "c.txt"}, {root_ + "/Alt/Derin", "d.txt"}};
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
  const std::string folders[] = {temp_ / "yok", temp_ / "yok/alt/", temp_ / "a.txt",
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
  const Rows expected{{"", "a.txt"}, {"Alt", "c.txt"}, {"Alt/Derin", "d.txt"}};
  EXPECT_EQ(RowsOf(TakeFoundFiles()), expected);
}

TEST_F(FileSearchTest, AChosenFolderThatIsALinkIsSearched) {
  SearchFiles(temp_ / "bağ", "*.txt");
  const Rows expected{{root_ + "/bağ", "c.txt"}, {root_ + "/bağ/Derin", "d.txt"}};
  EXPECT_EQ(RowsOf(TakeFoundFiles()), expected);
}

// A tree deeper than the system's path length limit is searched whole:
// every folder is opened from its parent by name, so no path is ever handed
// to the system below the chosen folder.
TEST(DeepFileSearchTest, FindsFilesBelowThePathLengthLimit) {
  (void)TakeFoundFiles();
  testing::TempFolder temp;
  const std::string name(200, 'k');
  constexpr int kLevels = 30;
  int folder = open(temp.path().c_str(), O_RDONLY | O_DIRECTORY);
  Rows expected;
  std::string path = temp.path().substr(0, temp.path().size() - 1);
  for (int level = 0; level < kLevels && folder >= 0; ++level) {
    ASSERT_EQ(mkdirat(folder, name.c_str(), 0755), 0);
    const int sub = openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY);
    close(folder);
    folder = sub;
    path += "/" + name;
    for (const char* file : {"f.txt", "g.doc"}) {
      const int fd = openat(folder, file, O_WRONLY | O_CREAT, 0644);
      ASSERT_GE(fd, 0);
      close(fd);
    }
    expected.emplace_back(path, "f.txt");
  }
  close(folder);
  ASSERT_GT(path.size(), 4096U);
  SearchFiles(temp.path(), "*.txt");
  EXPECT_EQ(FoundCount(), kLevels);
  const Rows rows = RowsOf(TakeFoundFiles());
  for (std::size_t level = 0; level < rows.size() && level < expected.size(); ++level) {
    EXPECT_TRUE(rows[level] == expected[level]) << "level " << level;
  }
  // rm walks folder by folder too, so the tree goes however deep it is.
  EXPECT_EQ(std::system(("rm -rf '" + temp.path() + name + "'").c_str()), 0);
}

}  // namespace
}  // namespace velunar::files
