// The parts of a path, with either separator on every system; the system's
// own folders are in system_folders_posix_test.cpp and files_win32_test.cpp.
#include "lib/files/system_folders.h"

#include <gtest/gtest.h>

#include <string>

namespace velunar::files {
namespace {

// A path and the folder part expected from it.
struct PartCase {
  const char* path;
  const char* expected;
};

// Keeps everything up to and including the last separator, but not one that closes the path:
// "C:\Veri\" gives "C:\", and "/" gives "". Surrounding blanks are trimmed first.
TEST(FolderPartTest, KeepsEverythingUpToTheLastSeparator) {
  const PartCase windows[] = {{"C:\\Veri\\a.txt", "C:\\Veri\\"},
                              {"C:\\Veri\\", "C:\\"},
                              {"a.txt", ""},
                              {"C:\\", ""},
                              {"  C:\\Veri\\a.txt  ", "C:\\Veri\\"},
                              {"", ""}};
  for (const PartCase& c : windows) EXPECT_EQ(FolderPart(c.path, '\\'), c.expected) << c.path;
  const PartCase posix[] = {{"/home/ayşe/not defteri.txt", "/home/ayşe/"},
                            {"/home/ayşe/", "/home/"},
                            {"/a", "/"},
                            {"/", ""},
                            {"not.txt", ""}};
  for (const PartCase& c : posix) EXPECT_EQ(FolderPart(c.path, '/'), c.expected) << c.path;
}

// Drops `levels` trailing parts together with their separators. For example, 3 levels of
// "C:\Veri\Alt\a.txt" remove a.txt, Alt and Veri, which leaves "C:". A level count of zero or
// less, or more than the separators can remove, returns the trimmed path unchanged. A closing
// separator is ignored, and a lone leading one is kept.
TEST(ParentPathTest, RemovesTheGivenNumberOfLevels) {
  struct {
    const char* path;
    int levels;
    const char* expected;
  } const cases[] = {
      {"C:\\Veri\\Alt\\a.txt", 1, "C:\\Veri\\Alt"},
      {"C:\\Veri\\Alt\\a.txt", 2, "C:\\Veri"},
      {"C:\\Veri\\Alt\\a.txt", 3, "C:"},
      {"C:\\Veri\\Alt\\a.txt", 4, "C:\\Veri\\Alt\\a.txt"},
      {"C:\\Veri\\Alt\\a.txt", 0, "C:\\Veri\\Alt\\a.txt"},
      {"C:\\Veri\\Alt\\a.txt", -2, "C:\\Veri\\Alt\\a.txt"},
      {"C:\\Veri\\", 1, "C:"},
      {"\\Veri", 1, "\\Veri"},
      {"   C:\\Veri\\Alt\\a.txt   ", 2, "C:\\Veri"},
      {"", 1, ""},
      {"\\", 1, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParentPath(c.path, c.levels, '\\'), c.expected) << c.path << " " << c.levels;
  }
  EXPECT_EQ(ParentPath("/home/ayşe/Masaüstü/", 1, '/'), "/home/ayşe");
  EXPECT_EQ(ParentPath("/home/ayşe", 1, '/'), "/home");
  EXPECT_EQ(ParentPath("/home", 1, '/'), "/home");  // only the leading separator is left
}

// A parent or folder part is still found in a path of 64,000 bytes.
TEST(ParentPathTest, HandlesPathsOfAnyLength) {
  std::string path;
  for (int i = 0; i < 8000; ++i) path += "/klasör";  // 64,000 bytes
  EXPECT_EQ(ParentPath(path + "/a.txt", 1, '/'), path);
  // Removing 7999 of the 8000 parts leaves only the first one.
  EXPECT_EQ(ParentPath(path, 7999, '/'), "/klasör");
  EXPECT_EQ(FolderPart(path + "/a.txt", '/'), path + "/");
}

}  // namespace
}  // namespace velunar::files
