// POSIX only: dot names and symbolic links, which are how a library is
// hidden or reached there; the hidden attribute is in components_win32_test.cpp.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temp_folder.h"
#include "tests/system/components_fixture.h"

namespace velunar::system {
namespace {

TEST_F(ComponentsTest, OnlyPlainVisibleFilesAreLoaded) {
  testing::TempFolder folder;
  std::filesystem::copy_file(good_, folder / ".hidden.so");
  std::filesystem::create_symlink(good_, folder / "link.so");
  testing::WriteFile(folder / "notes.txt", "no library");
  testing::MakeFolder(folder / "lib.so");
  for (const std::string& path :
       {folder / ".hidden.so", folder / "link.so", folder / "notes.txt", folder / "lib.so",
        folder / "lib.so/", folder / "missing.so", std::string()}) {
    EXPECT_FALSE(RegisterComponent(path, false)) << path;
  }
  EXPECT_THROW(CreateComponentObject("Velunar.Good.Object"), ComponentError);
  std::filesystem::copy_file(good_, folder / "copy.so");
  EXPECT_TRUE(RegisterComponent(folder / "copy.so", false));
  EXPECT_TRUE(RegisterComponent(folder / "copy.so", true));
}

}  // namespace
}  // namespace velunar::system
