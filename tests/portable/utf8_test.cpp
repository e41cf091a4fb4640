/*
 * Checks the UTF-8 helpers. DecodeUtf8 turns bytes into characters that carry a code point, a byte
 * offset and a byte length, and AppendUtf8 encodes one code point. CharCount and CharSlice count
 * and cut by characters, and Trim strips a given set of characters from both ends. The round-trip
 * test ties AppendUtf8 to DecodeUtf8, so changing an encoding boundary in one shows up against the
 * other.
 */
#include "portable/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velunar::portable {
namespace {

// Offsets count bytes: 'a' takes 1 byte, 'ş' 2 and '€' 3, so the emoji starts at 1+2+3 = 6 and
// takes 4.
TEST(DecodeUtf8Test, GivesCodesAndBytePlaces) {
  const std::vector<Utf8Char> chars = DecodeUtf8("aş€😀");
  ASSERT_EQ(chars.size(), 4u);
  EXPECT_EQ(chars[0].code, U'a');
  EXPECT_EQ(chars[1].code, U'ş');
  EXPECT_EQ(chars[1].offset, 1u);
  EXPECT_EQ(chars[1].length, 2u);
  EXPECT_EQ(chars[2].code, U'€');
  EXPECT_EQ(chars[2].length, 3u);
  EXPECT_EQ(chars[3].code, U'😀');
  EXPECT_EQ(chars[3].offset, 6u);
  EXPECT_EQ(chars[3].length, 4u);
}

struct IllFormedCase {
  const char* name;
  std::string text;
};

class IllFormedTest : public ::testing::TestWithParam<IllFormedCase> {};

// Each byte of an ill-formed sequence is one character U+FFFD of one byte.
TEST_P(IllFormedTest, CountsEveryByteAsOneCharacter) {
  const std::string& text = GetParam().text;
  const std::vector<Utf8Char> chars = DecodeUtf8(text);
  // A result as long as the input in bytes shows that no bad byte was merged with its neighbours.
  ASSERT_EQ(chars.size(), text.size()) << GetParam().name;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    EXPECT_EQ(chars[i].code, 0xFFFDu) << GetParam().name;
    EXPECT_EQ(chars[i].offset, i) << GetParam().name;
    EXPECT_EQ(chars[i].length, 1u) << GetParam().name;
  }
}

INSTANTIATE_TEST_SUITE_P(Sequences, IllFormedTest,
                         ::testing::Values(IllFormedCase{"lone continuation", "\x80"},
                                           IllFormedCase{"overlong slash", "\xC0\xAF"},
                                           IllFormedCase{"cut short", "\xE2\x82"},
                                           IllFormedCase{"surrogate", "\xED\xA0\x80"},
                                           IllFormedCase{"above U+10FFFF", "\xF4\x90\x80\x80"},
                                           IllFormedCase{"not a lead byte", "\xFF"}));

TEST(AppendUtf8Test, WritesWhatDecodeReads) {
  // The codes sit on both sides of the 1-, 2-, 3- and 4-byte boundaries (0x7F/0x80, 0x7FF/0x800,
  // 0xFFFF/0x10000), and 0x10FFFF is the highest code. U'\0' must still decode to one character.
  for (const char32_t code : {U'\0', U'\x7F', U'\x80', U'\x7FF', U'\x800', U'\xFFFF', U'\U00010000',
                              U'\U0010FFFF', U'ı', U'İ'}) {
    std::string text;
    AppendUtf8(text, code);
    const std::vector<Utf8Char> chars = DecodeUtf8(text);
    ASSERT_EQ(chars.size(), 1u) << static_cast<std::uint32_t>(code);
    EXPECT_EQ(chars[0].code, code);
    EXPECT_EQ(chars[0].length, text.size());
  }
}

TEST(CharSliceTest, CountsCharactersNotBytes) {
  EXPECT_EQ(CharCount("Ağaç"), 4u);
  // Start and count are in characters and are clipped at the end: from 3 only "ç" remains though 9
  // are asked for, and a start of 4, equal to the count, gives "".
  EXPECT_EQ(CharSlice("Ağaç", 1, 2), "ğa");
  EXPECT_EQ(CharSlice("Ağaç", 3, 9), "ç");
  EXPECT_EQ(CharSlice("Ağaç", 4, 1), "");
  EXPECT_EQ(CharSlice("Ağaç", 0, 0), "");
}

TEST(TrimTest, RemovesOnlyTheGivenBlanks) {
  // The default set holds only the blank, so tabs stay unless they are passed in the second
  // argument.
  EXPECT_EQ(Trim("  a b  "), "a b");
  EXPECT_EQ(Trim("\t a \t"), "\t a \t");
  EXPECT_EQ(Trim("\t a \t", " \t"), "a");
  EXPECT_EQ(Trim("   "), "");
  EXPECT_EQ(Trim(""), "");
}

}  // namespace
}  // namespace velunar::portable
