// The tree search on what only POSIX has: names that differ only in case,
// begin or end with a blank or hold "?", links, and trees deeper than the
// path length limit.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "lib/files/file_search.h"
#include "tests/files/search_fixture.h"

namespace velunar::files {
namespace {

class PosixSearchTest : public FileSearchTest {
 protected:
  void SetUp() override {
    FileSearchTest::SetUp();
    for (const char* name : {"A.TXT", "soru?.txt"}) testing::WriteFile(temp_ / name, name);
    for (const char* file : {"Belgeler /e.txt", " Önce/f.txt", "soru?klasör/g.txt"}) Add(file);
    std::filesystem::create_directory_symlink(temp_ / "Alt", temp_ / "bağ");
  }
};

TEST_F(PosixSearchTest, FindsNamesWithBlanksAndLeavesOutLinksAndQuestionMarks) {
  SearchFiles(temp_.path(), "*");
  const Rows expected{{root_, "A.TXT"},
                      {root_, "B.TXT"},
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
  EXPECT_EQ(FoundCount(), 12);
}

TEST_F(PosixSearchTest, CaseAndQuestionMarksInPatterns) {
  struct {
    const char* pattern;
    Rows rows;
  } const cases[] = {
      {"[A-Z].*", {{"", "A.TXT"}, {"", "B.TXT"}}},
      {"a.txt", {{"", "a.txt"}}},
      {"soru?.txt", {}},
      {"*.txt",
       {{"", "a.txt"},
        {"/ Önce", "f.txt"},
        {"/Alt", "c.txt"},
        {"/Alt/Derin", "d.txt"},
        {"/Belgeler ", "e.txt"},
        {"/Şükrü Çağ", "ığdır.txt"}}},
  };
  for (const auto& c : cases) {
    SearchFiles(root_, c.pattern);
    Rows expected;
    for (const auto& [folder, name] : c.rows) expected.emplace_back(root_ + folder, name);
    EXPECT_EQ(RowsOf(TakeFoundFiles()), expected) << c.pattern;
  }
}

TEST_F(PosixSearchTest, AChosenFolderThatIsALinkIsSearched) {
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
