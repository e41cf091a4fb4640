// The process as the command sees it, on every system: its current folder,
// in UTF-8 also where the system keeps it in wide characters.
#include "platform/process.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/file_system.h"
#include "tests/support/current_folder.h"
#include "tests/support/temp_folder.h"

namespace velunar::platform {
namespace {

TEST(ProcessTest, TheCurrentFolderIsWhereTheProcessStands) {
  testing::TempFolder dir;
  const std::string folder = dir / "Çalışma klasörü";
  testing::MakeFolder(folder);
  std::error_code ec;
  std::string here;
  {
    testing::ScopedCurrentFolder inside(folder);
    here = NativeProcess().CurrentFolder(ec);
  }
  EXPECT_FALSE(ec) << ec.message();
  EXPECT_TRUE(here.ends_with("Çalışma klasörü")) << here;
  FileSystem& fs = NativeFileSystem();
  EXPECT_EQ(fs.CanonicalPath(here), fs.CanonicalPath(folder));
}

}  // namespace
}  // namespace velunar::platform
