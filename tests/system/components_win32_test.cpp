// Which files component registration loads on Windows: plain files that are
// not hidden, as DLLs through LoadLibraryW. Registration itself, through the
// test DLLs' DllRegisterServer and DllUnregisterServer, is in
// components_test.cpp.
#include <windows.h>

#include <gtest/gtest.h>

#include "lib/system/components.h"
#include "platform/wide_text_win32.h"
#include "tests/support/temp_folder.h"
#include "tests/support/win32_files.h"
#include "tests/system/test_components.h"

namespace velunar::system {
namespace {

void Copy(const std::string& from, const std::string& to) {
  ASSERT_TRUE(
      CopyFileW(platform::WideFromUtf8(from).c_str(), platform::WideFromUtf8(to).c_str(), TRUE));
}

class Win32ComponentsTest : public ::testing::Test {
 protected:
  void TearDown() override { RegisterComponent(good_, true); }

  const std::string good_ = testing::GoodComponent();
};

TEST_F(Win32ComponentsTest, OnlyPlainVisibleFilesAreLoaded) {
  const testing::TempFolder folder;
  ASSERT_TRUE(testing::MakeWin32Folder(folder / "lib.dll"));
  Copy(good_, folder / "gizli.dll");
  ASSERT_TRUE(testing::AddAttributes(folder / "gizli.dll", FILE_ATTRIBUTE_HIDDEN));
  Copy(good_, folder / "kopya.dll");
  for (const char* name : {"gizli.dll", "lib.dll", "yok.dll"}) {
    EXPECT_FALSE(RegisterComponent(folder / name, false)) << name;
  }
  EXPECT_TRUE(RegisterComponent(folder / "kopya.dll", false));
  EXPECT_TRUE(RegisterComponent(folder / "kopya.dll", true));
}

}  // namespace
}  // namespace velunar::system
