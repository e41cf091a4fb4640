// A tree for the search's tests: Turkish names, names told apart by case
// only where the pattern does it, hidden entries. The tests of each system's
// own entries add theirs to it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "lib/files/file_search.h"
#include "tests/support/temp_folder.h"

namespace velunar::files {

using Rows = std::vector<std::pair<std::string, std::string>>;

inline Rows RowsOf(const FoundTable& table) {
  EXPECT_EQ(table[kFoundFolder].size(), table[kFoundName].size());
  Rows rows;
  for (std::size_t r = 0; r < table[kFoundName].size(); ++r) {
    rows.emplace_back(table[kFoundFolder][r], table[kFoundName][r]);
  }
  return rows;
}

class FileSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    (void)TakeFoundFiles();
    root_ = temp_.path().substr(0, temp_.path().size() - 1);
    for (const char* name :
         {"a.txt", "B.TXT", "b.doc", "rapor1.doc", "rapor10.doc", "raporA.doc", ".gizli.txt"}) {
      testing::WriteFile(temp_ / name, name);
    }
    for (const char* file : {"Alt/c.txt", "Alt/Derin/d.txt", ".git/h.txt", "Şükrü Çağ/ığdır.txt"})
      Add(file);
    testing::MarkHidden(temp_ / ".gizli.txt");
    testing::MarkHidden(temp_ / ".git");
  }
  void TearDown() override { (void)TakeFoundFiles(); }

  // A file below the tree, written with "/", and the folders it needs.
  void Add(const std::string& file) {
    const std::string path = temp_ / testing::Native(file);
    testing::MakeFolder(path.substr(0, path.find_last_of(platform::kPathSeparator)));
    testing::WriteFile(path, file);
  }
  // A folder of the tree, written with "/", as the search names it.
  std::string Folder(const std::string& relative) const {
    return root_ + testing::Native(relative);
  }

  testing::TempFolder temp_;
  std::string root_;  // the tree's folder without its trailing separator
};

}  // namespace velunar::files
