// The engine's file primitives on what only POSIX has: a FIFO, and the
// permission bits that a replaced file gets.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "engine/copy_engine.h"
#include "tests/support/temp_folder.h"

namespace velunar::engine {
namespace {

using testing::TempFolder;
using testing::WriteFile;

TEST(FileExistsTest, AFifoIsNoFile) {
  TempFolder dir;
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0644), 0);
  CopyEngine engine;
  EXPECT_FALSE(engine.FileExists(dir / "fifo", false));
}

// A replacing copy has the source's permission bits less the umask, never
// the old file's, and never a set-user-ID bit.
TEST(CopyFileBlocksTest, AReplacedFileTakesTheSourcesPermissionBits) {
  TempFolder dir;
  WriteFile(dir / "source", "new content");
  WriteFile(dir / "target", "old content");
  ASSERT_EQ(chmod((dir / "source").c_str(), 04640), 0);
  ASSERT_EQ(chmod((dir / "target").c_str(), 0604), 0);
  const mode_t before = umask(022);
  CopyEngine engine;
  EXPECT_TRUE(engine.CopyFileBlocks(dir / "source", dir / "target"));
  umask(before);
  EXPECT_EQ(testing::ReadFile(dir / "target"), "new content");
  struct stat st {};
  ASSERT_EQ(stat((dir / "target").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640U);
}

}  // namespace
}  // namespace velunar::engine
