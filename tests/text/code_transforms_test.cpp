/*
 * Tests the byte-level text transforms: Windows-1254 conversion, a twelve-letter Turkish code-page
 * swap, a key-based scramble and a fixed-offset shift. Inputs are built from raw code-page bytes
 * through FromCodes or AllCodes, and results are read back through ToWindows1254, so expectations
 * are byte values 0–255 rather than UTF-8 text. The round-trip tests depend on ToWindows1254
 * undoing FromWindows1254 for all 256 codes, which EveryCodeComesBack checks first.
 */
#include "lib/text/code_transforms.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/text/windows1254.h"

namespace velunar::text {
namespace {

// Reads a list of byte values as Windows-1254 text; each int is narrowed to uint8_t, so only
// values 0–255 keep their meaning.
std::string FromCodes(std::initializer_list<int> codes) {
  std::vector<std::uint8_t> bytes;
  for (const int code : codes) bytes.push_back(static_cast<std::uint8_t>(code));
  return FromWindows1254(bytes);
}

// Builds the text of all 256 code-page bytes in order, so after converting back, position i holds
// code i.
std::string AllCodes() {
  std::vector<std::uint8_t> codes;
  for (int code = 0; code < 256; ++code) codes.push_back(static_cast<std::uint8_t>(code));
  return FromWindows1254(codes);
}

TEST(Windows1254Test, EveryCodeComesBack) {
  const std::vector<std::uint8_t> codes = ToWindows1254(AllCodes());
  ASSERT_EQ(codes.size(), 256u);
  // Each byte is compared with its own index, which works because AllCodes lays the codes out in
  // ascending order.
  for (std::size_t i = 0; i < codes.size(); ++i) EXPECT_EQ(codes[i], i);
}

TEST(Windows1254Test, ACharacterOutsideTheCodePageIsAQuestionMark) {
  // '€' is in the code page as 0x80, while ж and ✓ are not, and each becomes a single '?' whatever
  // its UTF-8 length.
  EXPECT_EQ(ToWindows1254("a€ж✓"), (std::vector<std::uint8_t>{'a', 0x80, '?', '?'}));
}

TEST(ConvertTurkishCodePageTest, MovesTheTwelveLettersBothWays) {
  // The list holds the twelve DOS letter codes followed by 'x' and 200; the last two are outside
  // the swap and must come through unchanged in both directions.
  const std::string dos =
      FromCodes({128, 129, 135, 141, 148, 152, 153, 154, 158, 159, 167, 166, 'x', 200});
  const std::string windows = "ÇüçıöİÖÜŞşğĞx" + FromCodes({200});
  // Direction 0 turns DOS codes into the Windows letters, and direction 1 turns them back.
  EXPECT_EQ(ConvertTurkishCodePage(dos, 0), windows);
  EXPECT_EQ(ConvertTurkishCodePage(windows, 1), dos);
}

TEST(ConvertTurkishCodePageTest, LeavesOtherTextsAndDirectionsAlone) {
  // A direction other than 0 or 1, here 2 or -1, returns the text as given, and text without the
  // twelve letters is unchanged under either direction.
  EXPECT_EQ(ConvertTurkishCodePage("Merhaba, dünya", 2), "Merhaba, dünya");
  EXPECT_EQ(ConvertTurkishCodePage("Merhaba", 0), "Merhaba");
  EXPECT_EQ(ConvertTurkishCodePage("Merhaba", 1), "Merhaba");
  EXPECT_EQ(ConvertTurkishCodePage("ÇŞ", -1), "ÇŞ");
}

TEST(ScrambleTextTest, AddsTheKeySumAndThePosition) {
  // "ab" under the key "A" (65): 65 + 97 + 1 = 163, 65 + 98 + 2 = 165.
  EXPECT_EQ(ToWindows1254(ScrambleText("ab", "A")), (std::vector<std::uint8_t>{163, 165}));
  // The empty key still changes the text, and a result can hold code 0.
  EXPECT_EQ(ToWindows1254(ScrambleText(FromCodes({'a', 253}), "")),
            (std::vector<std::uint8_t>{98, 0}));
  // Only the sum of the key's codes counts, so two keys with the same letters in another order
  // scramble alike.
  EXPECT_EQ(ScrambleText("gizli", "anahtar"), ScrambleText("gizli", "rahtana"));
  EXPECT_EQ(ScrambleText("", "anahtar"), "");
}

TEST(ScrambleTextTest, UnscrambleRestoresEveryCodeBelow255) {
  // The keys range from empty to long phrases with letters above 127, so small and large key sums
  // are both covered.
  for (const char* key : {"", "k", "Şifre anahtarı", "çok uzun bir anahtar metni"}) {
    const std::string all = AllCodes();
    const std::vector<std::uint8_t> back =
        ToWindows1254(UnscrambleText(ScrambleText(all, key), key));
    for (std::size_t code = 0; code < 255; ++code) EXPECT_EQ(back[code], code) << key;
    EXPECT_EQ(back[255], 0) << key;  // both count modulo 255
  }
}

// One ShiftText case: the direction text, the shift, one input code, and the code expected back.
struct ShiftCase {
  const char* direction;
  std::int16_t shift;
  int code;
  int expected;
};

class ShiftTextTest : public ::testing::TestWithParam<ShiftCase> {};

TEST_P(ShiftTextTest, ShiftsEveryCode) {
  const ShiftCase& c = GetParam();
  EXPECT_EQ(ToWindows1254(ShiftText(FromCodes({c.code}), c.direction, c.shift)),
            (std::vector<std::uint8_t>{static_cast<std::uint8_t>(c.expected)}));
}

// Shifts wrap modulo 255: 250 + 10 = 260 gives 5, and 5 − 10 gives 250. A shift of 255 leaves 100
// unchanged. A shift of 0, a negative shift or a shift above 255 falls back to kDefaultShift. A
// direction other than "+" or "-" gives code 0.
INSTANTIATE_TEST_SUITE_P(Cases, ShiftTextTest,
                         ::testing::Values(ShiftCase{"+", 3, 'a', 'd'}, ShiftCase{"-", 3, 'd', 'a'},
                                           ShiftCase{"+", 10, 250, 5}, ShiftCase{"-", 10, 5, 250},
                                           ShiftCase{"+", 255, 0, 255}, ShiftCase{"-", 255, 255, 0},
                                           ShiftCase{"+", 255, 100, 100},
                                           ShiftCase{"-", 255, 100, 100},
                                           ShiftCase{"+", 0, 'a', 'a' + kDefaultShift},
                                           ShiftCase{"+", -5, 'a', 'a' + kDefaultShift},
                                           ShiftCase{"+", 256, 'a', 'a' + kDefaultShift},
                                           ShiftCase{"-", 0, 'a', 'a' - kDefaultShift},
                                           ShiftCase{"*", 3, 'a', 0}, ShiftCase{"", 3, 'a', 0}));

// Shifting by 77 and back restores codes 0–254, while 255 returns as 0, just as with the scramble.
TEST(ShiftTextTest, MinusUndoesPlusForEveryCodeBut255) {
  const std::vector<std::uint8_t> back =
      ToWindows1254(ShiftText(ShiftText(AllCodes(), "+", 77), "-", 77));
  for (std::size_t code = 0; code < 255; ++code) EXPECT_EQ(back[code], code);
  EXPECT_EQ(back[255], 0);
}

TEST(ShiftTextTest, AnotherDirectionGivesCodeZeroPerCharacter) {
  // Three zero bytes come back although "Çay" is four bytes in UTF-8, so Ç counts as one
  // character.
  EXPECT_EQ(ShiftText("Çay", "x", 5), std::string(3, '\0'));
}

}  // namespace
}  // namespace velunar::text
