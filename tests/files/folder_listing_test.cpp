/*
 * Checks CountMatchingFiles, ListMatchingFiles and ListSubFolders against the fixture folder,
 * which holds four visible plain files, two visible sub-folders, and a hidden file and a hidden
 * folder. Counting and listing see only the visible plain files, and ListSubFolders sees only the
 * visible folders. Each list replaces what the vector held before and ends with an empty element.
 * A missing folder gives zero and leaves only that element.
 */
#include "lib/files/folder_listing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/files/listing_fixture.h"

namespace velunar::files {
namespace {

// A name without wildcards names an entry as the file system takes it:
// exactly on POSIX, letter case ignored on Windows.
#ifdef _WIN32
constexpr bool kWindows = true;
#else
// Picks the expected answer wherever a plain name differs from the stored name only in letter
// case.
constexpr bool kWindows = false;
#endif

TEST_F(FolderListingTest, CountsOnlyVisiblePlainFiles) {
  struct {
    std::string pattern;
    std::int32_t count;
  } const cases[] = {
      {"*.*", 4},
      {"*", 4},
      {"*.txt", 2},
      {"*.TXT", 2},
      {"?.txt", 2},
      {"ç*", 1},
      {"a.txt", 1},
      {"A.TXT", kWindows ? 1 : 0},
      {"alt klasör.txt", 0},
      {"*.doc", 0},
      {"*.", 1},  // no extension: BENİOKU
      {"a?.txt", 1},
      {"??.TXT", 2},
      {"b???", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CountMatchingFiles(temp_ / c.pattern), c.count) << c.pattern;
  }
  EXPECT_EQ(CountMatchingFiles(temp_ / testing::Native("yok/*.*")), 0);
  // temp_.path() ends with a separator, so it leaves an empty name part.
  EXPECT_EQ(CountMatchingFiles(temp_.path()), 0) << "no name pattern names nothing";
}

TEST_F(FolderListingTest, ListsFileNamesWithAClosingEmptyElement) {
  // The stale entries show that the list is replaced rather than appended to.
  Names names{"old", "entries"};
  EXPECT_EQ(ListMatchingFiles(temp_ / "*.*", names), 4);
  // These names come out in the order of their bytes: "B" before "a", and "Ç" last.
  EXPECT_EQ(names, (Names{"BENİOKU", "a.txt", "b.txt", "Çizelge 2024.xlsx", ""}));
  EXPECT_EQ(ListMatchingFiles(temp_ / "*.txt", names), 2);
  EXPECT_EQ(names, (Names{"a.txt", "b.txt", ""}));
  EXPECT_EQ(ListMatchingFiles(temp_ / "*.", names), 1);
  EXPECT_EQ(names, (Names{"BENİOKU", ""}));
}

TEST_F(FolderListingTest, NoMatchLeavesOnlyTheEmptyElement) {
  Names names{"old"};
  EXPECT_EQ(ListMatchingFiles(temp_ / "*.doc", names), 0);
  EXPECT_EQ(names, Names{""});
  names = {"old"};
  EXPECT_EQ(ListMatchingFiles(temp_ / testing::Native("yok/*.*"), names), 0);
  EXPECT_EQ(names, Names{""});
}

TEST_F(FolderListingTest, ListsSubFoldersOnly) {
  Names names{"old"};
  EXPECT_EQ(ListSubFolders(temp_.path(), "*.*", names), 2);
  EXPECT_EQ(names, (Names{"Alt", "alt klasör.txt", ""}));
  EXPECT_EQ(ListSubFolders(temp_.path(), "*.txt", names), 1) << "a.txt and b.txt are skipped";
  EXPECT_EQ(names, (Names{"alt klasör.txt", ""}));
  // A wildcard-free "ALT" finds Alt only on Windows, even with leading blanks and no closing
  // separator.
  EXPECT_EQ(ListSubFolders("  " + temp_.path().substr(0, temp_.path().size() - 1), "ALT", names),
            kWindows ? 1 : 0)
      << "a plain name is compared as the file system compares it";
  EXPECT_EQ(names, kWindows ? (Names{"Alt", ""}) : Names{""});
  // Once the pattern has a wildcard, case is ignored, so both folders match on every system.
  EXPECT_EQ(ListSubFolders(temp_.path(), "ALT*", names), 2);
  EXPECT_EQ(ListSubFolders(temp_ / "yok", "*", names), 0);
  EXPECT_EQ(names, Names{""});
  // Alt holds no sub-folder, so only the closing empty element is left.
  EXPECT_EQ(ListSubFolders(temp_ / "Alt", "*.*", names), 0);
  EXPECT_EQ(names, Names{""});
}

}  // namespace
}  // namespace velunar::files
