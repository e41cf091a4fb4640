// The system's own version reader (GetFileVersionInfoW, VerQueryValueW) on
// the executables that the portable reader is tested with: both readers give
// the same translation and the same texts, so gsGetFileVersion answers alike
// on both systems.
#include "platform/version_info_win32.h"

#include <gtest/gtest.h>

#include "lib/system/pe_resources.h"
#include "lib/system/version_block.h"
#include "tests/support/temp_folder.h"
#include "tests/support/win32_files.h"
#include "tests/system/pe_builder.h"

namespace velunar::system {
namespace {

using testing::BuildExecutable;
using testing::PeOptions;

class SystemVersionInfoTest : public ::testing::Test {
 protected:
  // The file's path in UTF-8, as the program hands paths on.
  std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const std::string path = folder_ / name;
    testing::WriteWin32File(path, std::string(bytes.begin(), bytes.end()));
    return path;
  }

  platform::VersionInfo& info_ = platform::NativeVersionInfo();
  testing::TempFolder folder_;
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
  // As made, in another block than the translation's, without translation, in English.
  std::vector<PeOptions> cases(4);
  cases[1].block_name = "040904B0";
  cases[2].with_translation = false;
  cases[3].language = 0x0409;
  cases[3].code_page = 0x04B0;
  for (const PeOptions& options : cases) {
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

// The system answers with the lengths that the file claims; no value reaches
// past the version resource, and both readers agree. The translation is the
// resource's last node; without it, ProductName is.
TEST_F(SystemVersionInfoTest, LengthsThatClaimTooMuchStopAtTheEndOfTheResource) {
  for (const bool with_translation : {true, false}) {
    PeOptions options;
    options.overstated_lengths = true;
    options.with_translation = with_translation;
    MemoryByteSource source(BuildExecutable(options));
    const auto portable = ReadVersionResource(source);
    const auto system = info_.ReadBlock(Write("uzun.exe", BuildExecutable(options)));
    ASSERT_TRUE(portable && system);
    if (with_translation) {
      EXPECT_EQ(info_.QueryBytes(*system, "\\VarFileInfo\\Translation"),
                (std::vector<std::uint8_t>{0x1F, 0x04, 0xE6, 0x04}));
      EXPECT_EQ(QueryVersionBytes(*portable, "\\VarFileInfo\\Translation"),
                info_.QueryBytes(*system, "\\VarFileInfo\\Translation"));
    } else {
      EXPECT_EQ(info_.QueryText(*system, "\\StringFileInfo\\041F04E6\\ProductName"), "Velunar");
      EXPECT_EQ(QueryVersionText(*portable, "\\StringFileInfo\\041F04E6\\ProductName"), "Velunar");
    }
    EXPECT_EQ(info_.QueryText(*system, "\\StringFileInfo\\041F04E6\\FileVersion"), "1.00");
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
  EXPECT_FALSE(info_.ReadBlock(folder_ / "yok.exe"));
}

}  // namespace
}  // namespace velunar::system
