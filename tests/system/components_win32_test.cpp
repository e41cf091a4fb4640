// Component registration on Windows: the test libraries are DLLs beside the
// test program, loaded with LoadLibraryW and registered through their
// DllRegisterServer and DllUnregisterServer.
#include <windows.h>

#include <gtest/gtest.h>

#include "lib/system/components.h"
#include "platform/wide_text_win32.h"
#include "tests/support/temp_folder.h"
#include "tests/support/win32_files.h"

namespace velunar::system {
namespace {

std::string BesideTheTests(const char* name) {
  wchar_t program[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, program, MAX_PATH);
  std::wstring folder(program);
  return platform::Utf8FromWide(folder.substr(0, folder.rfind(L'\\') + 1)) + name;
}

void Copy(const std::string& from, const std::string& to) {
  ASSERT_TRUE(
      CopyFileW(platform::WideFromUtf8(from).c_str(), platform::WideFromUtf8(to).c_str(), TRUE));
}

class Win32ComponentsTest : public ::testing::Test {
 protected:
  void TearDown() override { RegisterComponent(good_, true); }

  const std::string good_ = BesideTheTests("system_test_good.dll");
  const std::string failing_ = BesideTheTests("system_test_failing.dll");
  const std::string bare_ = BesideTheTests("system_test_bare.dll");
};

TEST_F(Win32ComponentsTest, TheResultIsWhatTheChosenEntryPointReports) {
  EXPECT_THROW(CreateComponentObject("Velunar.Good.Object"), ComponentError);
  ASSERT_TRUE(RegisterComponent(good_, false));
  const text::ObjectRef object = CreateComponentObject("velunar.good.OBJECT");
  ASSERT_TRUE(object);
  EXPECT_EQ(object->TypeName(), "Velunar.Good:velunar.good.OBJECT");
  EXPECT_TRUE(RegisterComponent(good_, true));
  EXPECT_THROW(CreateComponentObject("Velunar.Good.Object"), ComponentError);

  EXPECT_FALSE(RegisterComponent(failing_, false));  // its registration reports E_FAIL
  EXPECT_TRUE(RegisterComponent(failing_, true));
  EXPECT_FALSE(RegisterComponent(bare_, false));  // no entry points at all
  EXPECT_FALSE(RegisterComponent(bare_, true));
}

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
