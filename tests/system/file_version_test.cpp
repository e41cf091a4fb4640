/*
 * Tests version reading in layers: text normalization and block naming, lookups inside a version
 * block, finding that block in PE images made by BuildExecutable, and finally gsGetFileVersion on
 * files written to a temporary folder. PeOptions fields switch parts of the built image on or off,
 * and BuildVersionBlock with the same options gives the exact bytes a correct reader must return.
 * The fixture installs a RecordingWindowService through ScopedServices, so the tests can check
 * that only a blank path produces a notice.
 */
#include "lib/system/file_version.h"

#include <gtest/gtest.h>

#include "lib/system/pe_resources.h"
#include "lib/system/version_block.h"
#include "tests/support/recording_services.h"
#include "tests/support/temp_folder.h"
#include "tests/system/pe_builder.h"

namespace velunar::system {
namespace {

using testing::BuildExecutable;
using testing::PeOptions;

// Copies each byte unchanged into a string so that WriteFile can store binary image data.
std::string ToText(const std::vector<std::uint8_t>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

// The expected values show two rules: a one-digit first part gets a leading zero, and short texts
// get ".0000" appended. "12345678901" stays unchanged although it has no dots, so the suffix
// depends on length rather than on the number of parts.
TEST(VersionTextTest, NormalizesOneDigitFirstPartsAndShortTexts) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"1.00", "01.00.0000"},
      {"10.0", "10.0.0000"},
      {"5.2.3790.0", "05.2.3790.0"},
      {"12.34.5678", "12.34.5678"},
      {"1.2.3.4567", "01.2.3.4567"},
      {"", ".0000"},
      {".5", ".5.0000"},
      {"12345678901", "12345678901"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(NormalizeVersionText(in), out) << in;
}

// Each argument is printed as four upper-case hex digits: 1055 is 0x041F and 1254 is 0x04E6, which
// gives "041F04E6".
TEST(VersionTextTest, BlockNameIsEightUpperCaseHexDigits) {
  EXPECT_EQ(TranslationBlockName(1055, 1254), "041F04E6");
  EXPECT_EQ(TranslationBlockName(0x0409, 0x04B0), "040904B0");
  EXPECT_EQ(TranslationBlockName(0xABCD, 0), "ABCD0000");
}

TEST(VersionBlockTest, LooksUpBinaryAndTextValuesIgnoringCase) {
  const std::vector<std::uint8_t> block = testing::BuildVersionBlock({});
  // The default options' translation reads back as bytes 1F 04 E6 04, which are 0x041F and 0x04E6
  // stored low byte first.
  const auto translation = QueryVersionBytes(block, "\\VarFileInfo\\Translation");
  ASSERT_TRUE(translation);
  EXPECT_EQ(*translation, (std::vector<std::uint8_t>{0x1F, 0x04, 0xE6, 0x04}));
  // The block name and the key are written in lower case here but still match, which shows that
  // lookups ignore case.
  EXPECT_EQ(QueryVersionText(block, "\\StringFileInfo\\041f04e6\\fileversion"), "1.00");
  EXPECT_EQ(QueryVersionText(block, "\\StringFileInfo\\041F04E6\\ProductName"), "Velunar");
  // The root path gives the root's value, which is the 52-byte fixed part that BuildVersionBlock
  // writes.
  EXPECT_EQ(QueryVersionBytes(block, "\\")->size(), 52u);
  EXPECT_FALSE(QueryVersionText(block, "\\StringFileInfo\\040904B0\\FileVersion"));
  EXPECT_FALSE(QueryVersionText(block, "\\StringFileInfo\\041F04E6\\Comments"));
}

TEST(VersionBlockTest, DamagedBlocksGiveNothing) {
  std::vector<std::uint8_t> block = testing::BuildVersionBlock({});
  // Cuts at 0, 5 and half the length must all give nothing instead of reading past the end.
  for (const std::size_t cut : {std::size_t{0}, std::size_t{5}, block.size() / 2}) {
    const std::vector<std::uint8_t> part(block.begin(), block.begin() + static_cast<long>(cut));
    EXPECT_FALSE(QueryVersionText(part, "\\StringFileInfo\\041F04E6\\FileVersion")) << cut;
  }
  // A length of 3 is below the six header bytes that every node starts with.
  block[0] = 3;  // a root shorter than its own header
  block[1] = 0;
  EXPECT_FALSE(QueryVersionBytes(block, "\\VarFileInfo\\Translation"));
}

TEST(PeResourcesTest, FindsTheVersionResourceIn32And64BitFiles) {
  for (const bool pe64 : {false, true}) {
    PeOptions options;
    options.pe64 = pe64;
    // Both image widths must yield exactly the block that was built from the same options.
    MemoryByteSource source(BuildExecutable(options));
    const auto block = ReadVersionResource(source);
    ASSERT_TRUE(block) << pe64;
    EXPECT_EQ(*block, testing::BuildVersionBlock(options));
  }
}

TEST(PeResourcesTest, FilesWithoutAVersionResourceGiveNothing) {
  PeOptions no_version;
  no_version.with_version = false;
  PeOptions no_resources;
  no_resources.with_resources = false;
  std::vector<std::uint8_t> not_pe = BuildExecutable({});
  // Offset 0x80 is where BuildExecutable writes its PE signature, so this byte breaks that
  // signature.
  not_pe[0x80] = 'N';
  for (auto bytes : {BuildExecutable(no_version), BuildExecutable(no_resources), not_pe,
                     std::vector<std::uint8_t>{'M', 'Z'}, std::vector<std::uint8_t>{}}) {
    MemoryByteSource source(bytes);
    EXPECT_FALSE(ReadVersionResource(source));
  }
  // Every shorter piece of a good file is refused without reading past it.
  const std::vector<std::uint8_t> whole = BuildExecutable({});
  // Every seventh prefix length is tried, from empty up to one byte short of the whole image.
  for (std::size_t length = 0; length < whole.size(); length += 7) {
    MemoryByteSource source(
        std::vector<std::uint8_t>(whole.begin(), whole.begin() + static_cast<long>(length)));
    EXPECT_FALSE(ReadVersionResource(source)) << length;
  }
}

class FileVersionTest : public ::testing::Test {
 protected:
  // Returns the full path so that the test can pass it straight to gsGetFileVersion.
  std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const std::string path = folder_ / name;
    testing::WriteFile(path, ToText(bytes));
    return path;
  }

  testing::TempFolder folder_;
  testing::RecordingWindowService windows_;
  ScopedServices services_{&windows_, nullptr};
};

TEST_F(FileVersionTest, ReadsAndNormalizesTheFileVersion) {
  PeOptions options;
  EXPECT_EQ(gsGetFileVersion(Write("velunar.exe", BuildExecutable(options))), "01.00.0000");
  options.pe64 = true;
  // The second file differs in width, version text and translation, so the block is looked up
  // under "040904B0".
  options.file_version = "5.2.3790.0";
  options.language = 0x0409;
  options.code_page = 0x04B0;
  EXPECT_EQ(gsGetFileVersion(Write("tool.dll", BuildExecutable(options))), "05.2.3790.0");
  // A successful read shows no notice.
  EXPECT_TRUE(windows_.calls.empty());
}

TEST_F(FileVersionTest, FailuresGiveEmptyTextAndAMissingFileZeroes) {
  PeOptions other_block;
  other_block.block_name = "040904B0";
  PeOptions no_translation;
  no_translation.with_translation = false;
  PeOptions no_version;
  no_version.with_version = false;
  // A block name that differs from the translation, a missing translation, a missing version
  // resource and a non-PE file each give empty text. A missing file gives zeroes instead.
  EXPECT_EQ(gsGetFileVersion(Write("a.exe", BuildExecutable(other_block))), "");
  EXPECT_EQ(gsGetFileVersion(Write("b.exe", BuildExecutable(no_translation))), "");
  EXPECT_EQ(gsGetFileVersion(Write("c.exe", BuildExecutable(no_version))), "");
  EXPECT_EQ(gsGetFileVersion(Write("notes.txt", {'h', 'i'})), "");
  EXPECT_EQ(gsGetFileVersion(folder_ / "missing.exe"), "00.00.0000");
  EXPECT_TRUE(windows_.calls.empty());
}

// Only an empty or blank path shows the notice, once per call, so two calls record two equal
// notices.
TEST_F(FileVersionTest, AnEmptyOrBlankPathShowsTheNotice) {
  EXPECT_EQ(gsGetFileVersion(""), "");
  EXPECT_EQ(gsGetFileVersion("   "), "");
  const testing::WindowCall notice{
      "ShowNotice", {}, "Velunar|gsGetFileVersion -> DosyaAdı verilmemiş."};
  EXPECT_EQ(windows_.calls, (std::vector<testing::WindowCall>{notice, notice}));
}

}  // namespace
}  // namespace velunar::system
