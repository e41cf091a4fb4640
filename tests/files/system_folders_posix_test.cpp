// The system's own folders on POSIX: their counterparts of the Windows
// folders, and the temporary folder named by TMPDIR.
#include <gtest/gtest.h>

#include <string>

#include "lib/files/system_folders.h"
#include "tests/support/scoped_environment.h"

namespace velunar::files {
namespace {

using testing::ScopedEnvironment;

// On POSIX, these routines return fixed paths that stand in the place of the Windows folders.
TEST(SystemFoldersTest, NameThePosixCounterparts) {
  EXPECT_EQ(WindowsFolder(), "/usr");
  EXPECT_EQ(SystemFolder(), "/usr/lib");
  EXPECT_EQ(SystemDriveRoot(), "/");
}

// An unset or empty TMPDIR falls back to /tmp/. A closing "/" is added only when one is missing,
// so "/var/tmp/" is not doubled.
TEST(SystemFoldersTest, TempFolderFollowsTmpdirAndEndsWithSeparator) {
  struct {
    const char* tmpdir;
    const char* expected;
  } const cases[] = {{nullptr, "/tmp/"},
                     {"", "/tmp/"},
                     {"/var/tmp", "/var/tmp/"},
                     {"/var/tmp/", "/var/tmp/"},
                     {"/srv/geçici klasör", "/srv/geçici klasör/"}};
  for (const auto& c : cases) {
    // Sets TMPDIR for this pass only. A null value means unset, as the failure message shows.
    ScopedEnvironment tmpdir("TMPDIR", c.tmpdir);
    EXPECT_EQ(TempFolder(), c.expected) << (c.tmpdir ? c.tmpdir : "(unset)");
  }
}

// With no separator given, FolderPart splits on "/" here, so a path using backslashes has no
// folder part.
TEST(FolderPartTest, TakesTheSystemsSeparatorUnlessTold) {
  EXPECT_EQ(FolderPart("/home/ayşe/not defteri.txt"), "/home/ayşe/");
  EXPECT_EQ(FolderPart("C:\\Veri\\a.txt"), "");
  EXPECT_EQ(ParentPath("/home/ayşe/Masaüstü/", 1), "/home/ayşe");
}

}  // namespace
}  // namespace velunar::files
