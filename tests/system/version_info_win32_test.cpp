// The system's own version reader (GetFileVersionInfoW, VerQueryValueW) on
// the executables that the portable reader is tested with: both readers give
// the same translation and the same texts, so gsGetFileVersion answers alike
// on both systems.
#include "platform/version_info_win32.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "lib/system/pe_resources.h"
#include "lib/system/version_block.h"
#include "tests/system/pe_builder.h"

namespace velunar::system {
namespace {

namespace fs = std::filesystem;
using testing::BuildExecutable;
using testing::PeOptions;

fs::path PathOf(const std::string& utf8) {
  return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Utf8Of(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

class SystemVersionInfoTest : public ::testing::Test {
 protected:
  SystemVersionInfoTest()
      : folder_(fs::temp_directory_path() /
                PathOf("velunar sürüm " +
                       std::to_string(::testing::UnitTest::GetInstance()->random_seed()))) {
    fs::create_directories(folder_);
  }
  ~SystemVersionInfoTest() override {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  // The file's path in UTF-8, as the program hands paths on.
  std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const fs::path path = folder_ / PathOf(name);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    return Utf8Of(path);
  }

  platform::VersionInfo& info_ = platform::SystemVersionInfo();
  fs::path folder_;
};

TEST_F(SystemVersionInfoTest, ReadsTheTranslationAndTheTextsOf32And64BitFiles) {
  for (const bool pe64 : {false, true}) {
    PeOptions options;
    options.pe64 = pe64;
    options.file_version = "5.2.3790.0";
    const auto block = info_.ReadBlock(Write("araç ğ.exe", BuildExecutable(options)));
    ASSERT_TRUE(block) << pe64;
    EXPECT_EQ(info_.QueryBytes(*block, "\\VarFileInfo\\Translation"),
              (std::vector<std::uint8_t>{0x1F, 0x04, 0xE6, 0x04}));
    EXPECT_EQ(info_.QueryText(*block, "\\StringFileInfo\\041F04E6\\FileVersion"), "5.2.3790.0");
    EXPECT_EQ(info_.QueryText(*block, "\\StringFileInfo\\041f04e6\\productname"), "Velunar");
    EXPECT_FALSE(info_.QueryText(*block, "\\StringFileInfo\\040904B0\\FileVersion"));
    EXPECT_FALSE(info_.QueryText(*block, "\\StringFileInfo\\041F04E6\\Comments"));
  }
}

TEST_F(SystemVersionInfoTest, AgreesWithThePortableReader) {
  PeOptions other_block;
  other_block.block_name = "040904B0";
  PeOptions no_translation;
  no_translation.with_translation = false;
  PeOptions english;
  english.language = 0x0409;
  english.code_page = 0x04B0;
  english.file_version = "1.00";
  for (const PeOptions& options : {PeOptions{}, other_block, no_translation, english}) {
    MemoryByteSource source(BuildExecutable(options));
    const auto portable = ReadVersionResource(source);
    const auto system = info_.ReadBlock(Write("a.dll", BuildExecutable(options)));
    ASSERT_TRUE(portable && system);
    for (const char* name :
         {"\\StringFileInfo\\041F04E6\\FileVersion", "\\StringFileInfo\\040904B0\\FileVersion",
          "\\StringFileInfo\\041F04E6\\ProductName"}) {
      EXPECT_EQ(info_.QueryText(*system, name), QueryVersionText(*portable, name)) << name;
    }
    EXPECT_EQ(info_.QueryBytes(*system, "\\VarFileInfo\\Translation"),
              QueryVersionBytes(*portable, "\\VarFileInfo\\Translation"));
  }
}

TEST_F(SystemVersionInfoTest, FilesWithoutVersionInformationGiveNothing) {
  PeOptions no_version;
  no_version.with_version = false;
  PeOptions no_resources;
  no_resources.with_resources = false;
  EXPECT_FALSE(info_.ReadBlock(Write("a.exe", BuildExecutable(no_version))));
  EXPECT_FALSE(info_.ReadBlock(Write("b.exe", BuildExecutable(no_resources))));
  EXPECT_FALSE(info_.ReadBlock(Write("notlar.txt", {'h', 'i'})));
  EXPECT_FALSE(info_.ReadBlock(Write("bos.exe", {})));
  EXPECT_FALSE(info_.ReadBlock(Utf8Of(folder_ / "yok.exe")));
}

}  // namespace
}  // namespace velunar::system
