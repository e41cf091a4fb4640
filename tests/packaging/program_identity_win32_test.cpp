// Every Windows program as built carries the program's identity, read the way
// Windows reads it: the version resource with its one translation, Turkish in
// Windows-1254, holding the company, product and version that the settings key
// is made of, and the icon in three sizes with its transparency.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "lib/system/file_version.h"
#include "platform/version_info_win32.h"
#include "platform/wide_text_win32.h"
#include "settings/app_reg_key.h"
#include "tests/packaging/built_programs.h"
#include "velunar/version.h"

namespace velunar::testing {
namespace {

// What Windows shows as each program's description (the file's properties,
// the task manager). The window's line stands ready for the day its program
// joins the build.
const std::map<std::string, std::string> kDescriptions = {
    {"velunar", "Velunar"},
    {"velunar-sync", "Velunar klasör yansıtma komutu"},
};

// The program's full path: the path that CMake gave, from this test
// program's folder.
std::string PathOf(const BuiltProgram& program) {
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring path(self);
  path = path.substr(0, path.rfind(L'\\') + 1) + platform::WideFromUtf8(program.path);
  wchar_t full[MAX_PATH] = {};
  const DWORD length = GetFullPathNameW(path.c_str(), MAX_PATH, full, nullptr);
  return platform::Utf8FromWide(std::wstring_view(full, length));
}

class ProgramIdentityTest : public ::testing::TestWithParam<BuiltProgram> {
 protected:
  const std::string path_ = PathOf(GetParam());
  const std::string file_name_ = std::string(GetParam().name) + ".exe";
};

TEST_P(ProgramIdentityTest, TheVersionResourceNamesTheProgramInTurkish) {
  platform::VersionInfo& info = platform::NativeVersionInfo();
  const auto block = info.ReadBlock(path_);
  ASSERT_TRUE(block) << path_;
  EXPECT_EQ(info.QueryBytes(*block, "\\VarFileInfo\\Translation"),
            (std::vector<std::uint8_t>{0x1F, 0x04, 0xE6, 0x04}));
  const std::string texts = "\\StringFileInfo\\041F04E6\\";
  EXPECT_EQ(info.QueryText(*block, texts + "CompanyName"), "KORVAT RODUVEZ");
  EXPECT_EQ(info.QueryText(*block, texts + "ProductName"), "Velunar");
  EXPECT_EQ(info.QueryText(*block, texts + "FileVersion"), "1.00.0000");
  EXPECT_EQ(info.QueryText(*block, texts + "ProductVersion"), "1.00.0000");
  EXPECT_EQ(info.QueryText(*block, texts + "OriginalFilename"), file_name_);
  EXPECT_EQ(info.QueryText(*block, texts + "InternalName"), GetParam().name);
  const auto description = kDescriptions.find(GetParam().name);
  ASSERT_NE(description, kDescriptions.end()) << "no description pinned for " << file_name_;
  EXPECT_EQ(info.QueryText(*block, texts + "FileDescription"), description->second);

  // The numbers that Windows shows as the file's version: 1.0.0.0, an
  // application.
  const auto fixed_bytes = info.QueryBytes(*block, "\\");
  ASSERT_TRUE(fixed_bytes);
  ASSERT_EQ(fixed_bytes->size(), sizeof(VS_FIXEDFILEINFO));
  VS_FIXEDFILEINFO fixed;
  std::memcpy(&fixed, fixed_bytes->data(), sizeof fixed);
  EXPECT_EQ(fixed.dwSignature, 0xFEEF04BDu);
  EXPECT_EQ(fixed.dwFileVersionMS, 0x00010000u);
  EXPECT_EQ(fixed.dwFileVersionLS, 0u);
  EXPECT_EQ(fixed.dwProductVersionMS, 0x00010000u);
  EXPECT_EQ(fixed.dwFileType, static_cast<DWORD>(VFT_APP));

  // The settings key made from what the file says is the one that the
  // program uses.
  const std::string key =
      settings::MakeAppRegKey(info.QueryText(*block, texts + "CompanyName").value_or(""),
                              info.QueryText(*block, texts + "ProductName").value_or(""),
                              HIWORD(fixed.dwFileVersionMS), LOWORD(fixed.dwFileVersionMS));
  EXPECT_EQ(key, "Software\\KORVAT RODUVEZ\\Velunar\\1.0");
  EXPECT_EQ(key, settings::AppRegKeyFromVersion());
}

TEST_P(ProgramIdentityTest, GsGetFileVersionReadsTheProgram) {
  EXPECT_EQ(system::gsGetFileVersion(path_), "01.00.0000");
}

// The icon's pixel at (x, y), counted from the top left, as 0xAARRGGBB.
std::uint32_t PixelOf(HICON icon, int size, int x, int y) {
  ICONINFO parts = {};
  if (!GetIconInfo(icon, &parts)) return 0xDEADBEEF;
  BITMAPINFO format = {};
  format.bmiHeader.biSize = sizeof format.bmiHeader;
  format.bmiHeader.biWidth = size;
  format.bmiHeader.biHeight = -size;  // top-down
  format.bmiHeader.biPlanes = 1;
  format.bmiHeader.biBitCount = 32;
  format.bmiHeader.biCompression = BI_RGB;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size * size));
  HDC screen = GetDC(nullptr);
  const int rows = GetDIBits(screen, parts.hbmColor, 0, static_cast<UINT>(size), pixels.data(),
                             &format, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  DeleteObject(parts.hbmColor);
  DeleteObject(parts.hbmMask);
  if (rows != size) return 0xDEADBEEF;
  return pixels[static_cast<std::size_t>(y * size + x)];
}

TEST_P(ProgramIdentityTest, CarriesTheIconInThreeSizes) {
  const std::wstring wide = platform::WideFromUtf8(path_);
  // The icon that Explorer shows for the file: the program has exactly one.
  EXPECT_EQ(ExtractIconExW(wide.c_str(), -1, nullptr, nullptr, 0), 1u);

  HMODULE module = LoadLibraryExW(wide.c_str(), nullptr,
                                  LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(module, nullptr);
  const LPCWSTR name = MAKEINTRESOURCEW(version::kIconResource);
  HRSRC group = FindResourceW(module, name, MAKEINTRESOURCEW(14));  // RT_GROUP_ICON
  ASSERT_NE(group, nullptr);
  // The group's directory: three words (0, 1, the count), then 14 bytes per
  // picture: width, height, colours, 0, planes, bits per pixel, size, number.
  const auto* directory =
      static_cast<const std::uint8_t*>(LockResource(LoadResource(module, group)));
  ASSERT_NE(directory, nullptr);
  ASSERT_EQ(directory[4], 3);
  for (int i = 0; i < 3; ++i) {
    const std::uint8_t* entry = directory + 6 + 14 * i;
    EXPECT_EQ(entry[0], 16 * (i + 1)) << i;
    EXPECT_EQ(entry[1], 16 * (i + 1)) << i;
    EXPECT_EQ(entry[6], 32) << i;  // bits per pixel, with the alpha channel
  }

  for (const int size : {16, 32, 48}) {
    auto* icon = static_cast<HICON>(LoadImageW(module, name, IMAGE_ICON, size, size, 0));
    ASSERT_NE(icon, nullptr) << size;
    ICONINFO parts = {};
    ASSERT_TRUE(GetIconInfo(icon, &parts)) << size;
    BITMAP bitmap = {};
    GetObjectW(parts.hbmColor, sizeof bitmap, &bitmap);
    DeleteObject(parts.hbmColor);
    DeleteObject(parts.hbmMask);
    EXPECT_EQ(bitmap.bmWidth, size);
    EXPECT_EQ(bitmap.bmHeight, size);
    if (size == 32) {
      // The green arrow's shaft left of the middle; the empty lower left corner.
      EXPECT_EQ(PixelOf(icon, size, 12, 17), 0xFF1E9E3Cu);
      EXPECT_EQ(PixelOf(icon, size, 0, 31) >> 24, 0u);
    }
    DestroyIcon(icon);
  }
  FreeLibrary(module);
}

// The manifest that Windows reads when the program starts (resource 1 of
// type RT_MANIFEST): the program's rights are the caller's, it places itself
// at each monitor's dots per inch, and it names the Windows versions it is
// made for, 7 to 11.
TEST_P(ProgramIdentityTest, CarriesItsManifest) {
  const std::wstring wide = platform::WideFromUtf8(path_);
  HMODULE module = LoadLibraryExW(wide.c_str(), nullptr,
                                  LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(module, nullptr);
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));  // RT_MANIFEST
  ASSERT_NE(found, nullptr) << "no manifest in " << path_;
  const auto* bytes = static_cast<const char*>(LockResource(LoadResource(module, found)));
  ASSERT_NE(bytes, nullptr);
  const std::string manifest(bytes, SizeofResource(module, found));
  FreeLibrary(module);
  const std::string name = GetParam().name;
  for (const std::string& wanted : {
           std::string("name=\"KORVATRODUVEZ.") + name + "\"",
           std::string("version=\"1.0.0.0\""),
           std::string("<requestedExecutionLevel level=\"asInvoker\" uiAccess=\"false\"/>"),
           std::string(">true/pm</dpiAware>"),
           std::string(">PerMonitorV2, PerMonitor</dpiAwareness>"),
           std::string("<supportedOS Id=\"{35138b9a-5d96-4fbd-8e2d-a2440225f93a}\"/>"),  // 7
           std::string("<supportedOS Id=\"{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}\"/>"),  // 8
           std::string("<supportedOS Id=\"{1f676c76-80e1-4239-95bb-83d0f6d0da78}\"/>"),  // 8.1
           std::string("<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>"),  // 10, 11
           std::string("<description>") + kDescriptions.at(name) + "</description>",
       }) {
    EXPECT_NE(manifest.find(wanted), std::string::npos) << wanted << " not in\n" << manifest;
  }
}

// The test's name: the program's name with "_" for "-".
std::string NameOf(const ::testing::TestParamInfo<BuiltProgram>& param) {
  std::string name = param.param.name;
  for (char& c : name) {
    if (c == '-') c = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(BuiltPrograms, ProgramIdentityTest, ::testing::ValuesIn(kBuiltPrograms),
                         NameOf);

}  // namespace
}  // namespace velunar::testing
