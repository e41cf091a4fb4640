#include "portable/visible_text.h"

#include <gtest/gtest.h>

#include <string>

#include "portable/utf8.h"

namespace velunar::portable {
namespace {

struct VisibleCase {
  const char* name;
  std::string text;
  std::string shown;
};

// Lets gtest print a row by its name instead of its raw bytes, which may themselves hold control
// characters.
void PrintTo(const VisibleCase& c, std::ostream* out) {
  *out << c.name;
}

class VisibleTextTest : public ::testing::TestWithParam<VisibleCase> {};

TEST_P(VisibleTextTest, ShowsTheTextAsWritten) {
  EXPECT_EQ(VisibleText(GetParam().text), GetParam().shown);
}

// Backslashes already in the text are not doubled, so a literal "\\x1b" passes through as written.
// When a cut-short sequence is followed by a valid letter ("\xC3ş"), only the stray byte is
// escaped and the letter is kept. The last argument names each instantiation after the row's name
// field.
INSTANTIATE_TEST_SUITE_P(
    Texts, VisibleTextTest,
    ::testing::Values(
        // What a name of a person's own holds stays as it is.
        VisibleCase{"Plain", "a b.txt", "a b.txt"},
        VisibleCase{"Turkish", "Ağaç İĞÜŞÖÇ ığüşöç.txt", "Ağaç İĞÜŞÖÇ ığüşöç.txt"},
        VisibleCase{"FourBytes", "😀 𝄞 \xF4\x8F\xBF\xBF", "😀 𝄞 \xF4\x8F\xBF\xBF"},
        VisibleCase{"AboveC1", "\xC2\xA0\xC2\xA9 \xEF\xBF\xBD", "\xC2\xA0\xC2\xA9 \xEF\xBF\xBD"},
        VisibleCase{"Backslashes", "C:\\Belgeler\\a\\x1b", "C:\\Belgeler\\a\\x1b"},
        VisibleCase{"Empty", "", ""},
        // Control characters.
        VisibleCase{"LineBreaks", "a\n\nKopyalama İşlemi Tamamlandı..\n",
                    "a\\n\\nKopyalama İşlemi Tamamlandı..\\n"},
        VisibleCase{"TabAndReturn", "a\tb\rc", "a\\tb\\rc"},
        VisibleCase{"OtherC0", std::string("\x00\x01\x07\x08\x0B\x0C\x1F", 7),
                    "\\x00\\x01\\x07\\x08\\x0b\\x0c\\x1f"},
        VisibleCase{"Escape",
                    "b\x1B]0;başlık\x07\x1B[2J\x1B"
                    "c",
                    "b\\x1b]0;başlık\\x07\\x1b[2J\\x1bc"},
        VisibleCase{"Delete", "a\x7F", "a\\x7f"},
        VisibleCase{"C1",
                    "\xC2\x80|\xC2\x85|\xC2\x9B"
                    "31m|\xC2\x9F",
                    "\\u0080|\\u0085|\\u009b31m|\\u009f"},
        // Bytes that are not UTF-8, each on its own.
        VisibleCase{"StrayBytes", "a\xFF\xFE\x85z", "a\\xff\\xfe\\x85z"},
        VisibleCase{"CutShort", "\xE2\x82z \xF0\x9F\x98", "\\xe2\\x82z \\xf0\\x9f\\x98"},
        VisibleCase{"CutBeforeALetter", "\xC3ş", "\\xc3ş"},
        VisibleCase{"Overlong", "\xC0\xAF \xC0\x80 \xE0\x80\x8A",
                    "\\xc0\\xaf \\xc0\\x80 \\xe0\\x80\\x8a"},
        VisibleCase{"Surrogate", "\xED\xA0\x80\xED\xBF\xBF", "\\xed\\xa0\\x80\\xed\\xbf\\xbf"},
        VisibleCase{"AboveUnicode", "\xF4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"}),
    [](const auto& c) { return std::string(c.param.name); });

// Every character of Unicode: exactly the control characters change, and
// what they become holds no control character.
TEST(VisibleTextTest, ChangesOnlyTheControlCharacters) {
  // Surrogates D800 to DFFF are skipped because they are not Unicode scalar values and have no
  // UTF-8 form.
  for (char32_t code = 0; code <= 0x10FFFF; ++code) {
    if (code >= 0xD800 && code <= 0xDFFF) continue;
    std::string text;
    AppendUtf8(text, code);
    const std::string shown = VisibleText(text);
    // A control is C0 (below 0x20), DEL (0x7F) or C1 (0x80 to 0x9F), and every other code must
    // come back byte for byte.
    const bool control = code < 0x20 || (code >= 0x7F && code <= 0x9F);
    ASSERT_EQ(shown != text, control) << static_cast<std::uint32_t>(code);
    if (control) {
      // Each output byte must lie in 0x20 to 0x7E, which keeps the escape plain ASCII with no
      // control character of its own.
      ASSERT_EQ(shown.front(), '\\') << static_cast<std::uint32_t>(code);
      for (const char c : shown) {
        ASSERT_TRUE(c >= 0x20 && c < 0x7F) << static_cast<std::uint32_t>(code);
      }
    }
  }
}

}  // namespace
}  // namespace velunar::portable
