/*
 * Exercises the text form of registry files. ParseDocument splits a regedit export into lines,
 * each with a kind, a name or key and typed value bytes. WriteDocument must give back every byte
 * it was parsed from. ConvertToUtf16 rewrites a UTF-8 document as UTF-16, and FormatValueLine
 * writes one value in regedit's form. Most value checks go through ParseValue, which puts a line
 * under a fixed header so the value is line index 3. Formatted lines are parsed back, so the
 * writer and the reader check each other.
 */
#include "settings/registry_text.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "tests/settings/utf16_text.h"

namespace velunar::settings::regfile {
namespace {

using namespace std::string_literals;

// Three lines make up this header: the version line, a blank line and a key. A value appended
// after them is therefore lines[3] of the parsed document.
const std::string kHeader = "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\A]\n";

// The single value line of a file holding `line` under one key.
std::optional<Line> ParseValue(const std::string& line) {
  auto document = ParseDocument(kHeader + line + "\n");
  // A failed parse, or any count other than the three header lines plus one, gives nullopt, which
  // the callers' ASSERT_TRUE then reports.
  if (!document || document->lines.size() != 4) return std::nullopt;
  return document->lines[3];
}

// One value line with the name, the numeric registry type and the raw data bytes that parsing it
// must yield.
struct ValueCase {
  const char* line;
  std::string name;
  std::uint32_t type;
  std::string data;
};

class ValueLineTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ValueLineTest, GivesNameTypeAndBytes) {
  const ValueCase& c = GetParam();
  const auto line = ParseValue(c.line);
  ASSERT_TRUE(line) << c.line;
  EXPECT_EQ(line->kind, LineKind::kValue);
  EXPECT_EQ(line->name, c.name);
  EXPECT_EQ(line->value.type, c.type);
  EXPECT_EQ(line->value.data, c.data);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ValueLineTest,
    ::testing::Values(
        ValueCase{R"("KaynakDizin"="/home/ali")", "KaynakDizin", 1, "/home/ali\0"s},
        ValueCase{R"("Bos"="")", "Bos", 1, "\0"s},
        ValueCase{R"("Yol"="C:\\Veri\\\"x\"")", "Yol", 1, "C:\\Veri\\\"x\"\0"s},
        ValueCase{R"("a\"b"="1")", "a\"b", 1, "1\0"s},
        // A backslash before another character stands for itself.
        ValueCase{R"("a"="x\ty")", "a", 1, "x\\ty\0"s},
        ValueCase{R"(@="varsayılan")", "", 1, "varsayılan\0"s},
        ValueCase{R"("Klasör"="/home/ayşe/Masaüstü/İĞÜŞÖÇ")", "Klasör", 1,
                  "/home/ayşe/Masaüstü/İĞÜŞÖÇ\0"s},
        ValueCase{R"(   "a"   =   "b"   )", "a", 1, "b\0"s},
        ValueCase{R"("d"=dword:00000005)", "d", 4, "\x05\0\0\0"s},
        ValueCase{R"("d"=DWORD:12345678)", "d", 4, "\x78\x56\x34\x12"s},
        ValueCase{R"("d"=dword:ff)", "d", 4, "\xff\0\0\0"s},
        ValueCase{R"("b"=hex:00,ab)", "b", 3, "\x00\xab"s},
        ValueCase{R"("b"=hex: 00 , AB ,)", "b", 3, "\x00\xab"s},
        ValueCase{R"("b"=hex:)", "b", 3, ""}, ValueCase{R"("e"=hex(2):25,00)", "e", 2, "%\0"s},
        ValueCase{R"("q"=hex(b):01,00,00,00,00,00,00,00)", "q", 11, "\x01\0\0\0\0\0\0\0"s},
        ValueCase{R"("n"=hex(0):)", "n", 0, ""},
        ValueCase{"\"c\"=hex:01,02,\\\n  03,04", "c", 3, "\x01\x02\x03\x04"s},
        ValueCase{"\"c\"=hex:01,02,\\\r\n  03,\\\r\n  04", "c", 3, "\x01\x02\x03\x04"s}));

// A "-" in place of data marks the value for deletion. The name is still parsed, but no type or
// bytes are expected.
TEST(ValueLineTest, DeletionIsItsOwnKind) {
  const auto line = ParseValue(R"("a"=-)");
  ASSERT_TRUE(line);
  EXPECT_EQ(line->kind, LineKind::kDeletedValue);
  EXPECT_EQ(line->name, "a");
}

// The continued value stays one Line. Its text keeps the backslash, the newline and the indent,
// but not the final newline, and writing it back reproduces the input exactly.
TEST(ValueLineTest, ContinuationLinesStayPartOfTheLine) {
  const std::string text = kHeader + "\"c\"=hex:01,\\\n  02\n";
  const auto document = ParseDocument(text);
  ASSERT_TRUE(document);
  ASSERT_EQ(document->lines.size(), 4U);
  EXPECT_EQ(document->lines[3].text, "\"c\"=hex:01,\\\n  02");
  EXPECT_EQ(WriteDocument(*document), text);
}

// A text that must be refused and the one-based number of the line where ParseDocument reports the
// failure.
struct DamagedCase {
  std::string text;
  std::size_t bad_line;
};

class DamagedFileTest : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedFileTest, IsRefusedAtTheBadLine) {
  // Starting from 0 proves that ParseDocument itself wrote the line number, since no case expects
  // 0.
  std::size_t bad_line = 0;
  EXPECT_FALSE(ParseDocument(GetParam().text, &bad_line)) << GetParam().text;
  EXPECT_EQ(bad_line, GetParam().bad_line);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFileTest,
    ::testing::Values(DamagedCase{"[HKEY_LOCAL_MACHINE\\A]\n", 1},
                      DamagedCase{"REGEDIT5\n\n[HKEY_LOCAL_MACHINE\\A]\n", 1},
                      DamagedCase{"\xff\xfeW\0i\0n\0"s, 1},    // UTF-16 without the header
                      DamagedCase{"\xff\xfeW\0i\0n"s, 1},      // an odd number of bytes
                      DamagedCase{"\xff\xfe\x00\xdcW\0"s, 1},  // a lone low surrogate
                      DamagedCase{"\xff\xfeW\0\x00\xd8"s, 1},  // a high surrogate at the end
                      DamagedCase{"garbage \x01\x02\n", 1},
                      DamagedCase{kHeader + "\"a\"=\"abc", 4},  // cut in the middle of a text
                      DamagedCase{"Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MA", 3},
                      DamagedCase{"Windows Registry Editor Version 5.00\n\n\"a\"=\"b\"\n", 3},
                      DamagedCase{"Windows Registry Editor Version 5.00\n\n[]\n", 3},
                      DamagedCase{kHeader + "\"a\"=hex:0g\n", 4},
                      DamagedCase{kHeader + "\"a\"=hex:123\n", 4},
                      DamagedCase{kHeader + "\"a\"=hex:01,,02\n", 4},
                      DamagedCase{kHeader + "\"a\"=hex(zz):01\n", 4},
                      DamagedCase{kHeader + "\"a\"=dword:123456789\n", 4},
                      DamagedCase{kHeader + "\"a\"=dword:\n", 4},
                      DamagedCase{kHeader + "\"a\"=\"b\" x\n", 4},
                      DamagedCase{kHeader + "a=\"b\"\n", 4}, DamagedCase{kHeader + "\"a\"\n", 4},
                      DamagedCase{kHeader + "\"a\"=str:x\n", 4},
                      DamagedCase{kHeader + "\"a\"=hex:01,\\", 4},  // cut after a continuation mark
                      DamagedCase{kHeader + "\"a\"=hex:01,\\\n  zz\n", 4}));

// "[HKEY_LOCAL_MACHINE\a\a...]" with `depth` parts below the root.
std::string DeepKeyFile(std::size_t depth) {
  std::string key = "HKEY_LOCAL_MACHINE";
  for (std::size_t i = 0; i < depth; ++i) key += "\\a";
  return "Windows Registry Editor Version 5.00\n\n[" + key + "]\n\"v\"=\"1\"\n";
}

// KeyDepth counts the parts below the root: the root alone is 0 and "...\\Software\\A" is 2. Depth
// 512 parses, while 513 and beyond are refused at the key line.
TEST(ParseDocumentTest, AKeyDeeperThanTheRegistryAllowsMakesTheFileDamaged) {
  EXPECT_EQ(KeyDepth("HKEY_LOCAL_MACHINE"), 0U);
  EXPECT_EQ(KeyDepth("HKEY_LOCAL_MACHINE\\Software\\A"), 2U);
  const auto deepest = ParseDocument(DeepKeyFile(512));
  ASSERT_TRUE(deepest);
  EXPECT_EQ(deepest->lines[2].kind, LineKind::kKey);
  // 513 levels, and a 200 KB line of 100,000 levels: refused at once.
  for (const std::size_t depth : {513U, 100000U}) {
    std::size_t bad_line = 0;
    EXPECT_FALSE(ParseDocument(DeepKeyFile(depth), &bad_line)) << depth;
    EXPECT_EQ(bad_line, 3U) << depth;
    // Dropping the first 39 characters removes the 36-character version line, the two newlines and
    // the opening bracket. Putting "[-" in front turns the same key into a deletion line, which
    // the depth limit also refuses.
    const std::string removal =
        "Windows Registry Editor Version 5.00\n\n[-" + DeepKeyFile(depth).substr(39);
    EXPECT_FALSE(ParseDocument(removal, &bad_line)) << depth;
  }
}

// Each export must report its encoding, give the listed values in order and write back unchanged.
// In the version 5 file, hex(7) 61,00,00,00,5f,01,... decodes the units 0x0061 and 0x015F into the
// UTF-8 "a" and "ş", each followed by a zero.
TEST(ParseDocumentTest, ReadsRegeditsExportsOfBothVersions) {
  // Version 5 as regedit exports it: UTF-16LE; hex(2) and hex(7) hold UTF-16LE text, which
  // the values give in UTF-8; other hex data stay bytes.
  const std::string export5 = testing::Utf16File(
      "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\A]\r\n"
      "\"a\"=\"/home/ayşe\"\r\n"
      "\"e\"=hex(2):25,00,50,00,41,00,54,00,48,00,25,00,00,00\r\n"
      "\"m\"=hex(7):61,00,00,00,5f,01,00,00,00,00\r\n"
      "\"b\"=hex:00,01\r\n"
      "\"o\"=hex(2):25,00,50\r\n");  // not UTF-16: the bytes as they are
  // REGEDIT4, the older export in the 8-bit code page: hex(2) holds 8-bit text, and bytes
  // that are not UTF-8 come through as they are.
  const std::string export4 =
      "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\A]\r\n\"a\"=\"/home/ay\xfe"
      "e\"\r\n\"e\"=hex(2):25,50,41,54,48,25,00\r\n";
  // The file to parse, the encoding it must report, and the name and value expected on each line
  // after the three header lines.
  struct Expect {
    const std::string* file;
    Encoding encoding;
    std::vector<std::pair<std::string, Value>> values;
  };
  for (const Expect& e : {
           Expect{&export5,
                  Encoding::kUtf16,
                  {{"a", {1, "/home/ayşe\0"s}},
                   {"e", {2, "%PATH%\0"s}},
                   {"m", {7, "a\0ş\0\0"s}},
                   {"b", {3, "\0\x01"s}},
                   {"o", {2, "%\0P"s}}}},
           Expect{&export4,
                  Encoding::kUtf8,
                  {{"a",
                    {1,
                     "/home/ay\xfe"
                     "e\0"s}},
                   {"e", {2, "%PATH%\0"s}}}},
       }) {
    const auto document = ParseDocument(*e.file);
    ASSERT_TRUE(document);
    EXPECT_EQ(document->encoding, e.encoding);
    // The version line, the blank line and the key line come first, then exactly one line per
    // expected value.
    ASSERT_EQ(document->lines.size(), 3 + e.values.size());
    for (std::size_t i = 0; i < e.values.size(); ++i) {
      EXPECT_EQ(document->lines[3 + i].name, e.values[i].first);
      EXPECT_EQ(document->lines[3 + i].value, e.values[i].second) << e.values[i].first;
    }
    EXPECT_EQ(WriteDocument(*document), *e.file);  // every byte as it was
  }
}

// Converting rewrites hex(1) 61,62,00 as the quoted "ab" and widens hex(2) bytes to UTF-16LE:
// 25,48,25,00 becomes 25,00,48,00,25,00,00,00. Plain hex data, spacing and the comment line stay
// as they were. FileText decodes the written bytes so they can be compared as text.
TEST(ParseDocumentTest, AUtf8FileTurnsIntoUtf16WithItsTextValuesInUtf16) {
  auto document = ParseDocument(
      "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\A]\n"
      "  \"a\" = \"ayşe\"\n\"s\"=hex(1):61,62,00\n\"e\"=hex(2):25,48,25,00\n\"b\"=hex:ff\n; son\n");
  ASSERT_TRUE(document);
  // Copied before conversion so that the values can be compared after the converted file is parsed
  // again.
  const std::vector<Line> before = document->lines;
  ASSERT_TRUE(ConvertToUtf16(*document));
  EXPECT_EQ(document->encoding, Encoding::kUtf16);
  EXPECT_EQ(testing::FileText(WriteDocument(*document)),
            "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\A]\n"
            "  \"a\" = \"ayşe\"\n\"s\"=\"ab\"\n\"e\"=hex(2):25,00,48,00,25,00,00,00\n\"b\"=hex:ff\n"
            "; son\n");
  // The values read the same from the new file.
  const auto again = ParseDocument(WriteDocument(*document));
  ASSERT_TRUE(again);
  // The loop indexes the new lines by the old count, which relies on conversion keeping one line
  // for each original line.
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(again->lines[i].value, before[i].value) << i;
  }
  // What UTF-16 cannot hold keeps the file as it is; so does a REGEDIT4 file.
  for (const std::string& text :
       {"Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\A]\n\"a\"=hex(1):ff,00\n"s,
        "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\A\xff]\n"s,
        "REGEDIT4\n\n[HKEY_CURRENT_USER\\A]\n\"a\"=\"ayşe\"\n"s}) {
    auto kept = ParseDocument(text);
    ASSERT_TRUE(kept) << text;
    // Each refused conversion must leave the document untouched. The cases are a hex(1) value
    // whose bytes aren't text, a key holding byte ff, and a REGEDIT4 file.
    EXPECT_FALSE(ConvertToUtf16(*kept)) << text;
    EXPECT_EQ(WriteDocument(*kept), text);
  }
}

// Text made only of whitespace and newlines needs no header: it parses, reports UTF-8 and writes
// back as given. A zero-length text instead gives no lines and reports UTF-16.
TEST(ParseDocumentTest, EmptyAndBlankTextsAreEmptyRegistries) {
  for (const char* text : {"\n", "  \r\n\t\n"}) {
    const auto document = ParseDocument(text);
    ASSERT_TRUE(document) << text;
    EXPECT_EQ(document->encoding, Encoding::kUtf8);
    EXPECT_EQ(WriteDocument(*document), text);
  }
  // An empty file is a new one, written as regedit writes.
  const auto empty = ParseDocument("");
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->lines.empty());
  EXPECT_EQ(empty->encoding, Encoding::kUtf16);
}

// The UTF-8 byte order mark is recorded apart from the lines, and a comment may come before the
// version line, which makes that line index 1. Index 3 is the indented key, whose spaces and
// trailing backslash are dropped from key. Index 6 is the "[-" deletion, and the last line has no
// newline.
TEST(ParseDocumentTest, KeepsEveryLineAsWritten) {
  const std::string text =
      "\xEF\xBB\xBF; ayarlar\r\nWindows Registry Editor Version 5.00\r\n\r\n"
      "  [HKEY_CURRENT_USER\\Yazilim\\]  \r\n; yorum\r\n  \"a\" = dword:1\r\n"
      "[-HKEY_LOCAL_MACHINE\\Eski]\r\n\"b\"=hex(7):41,00,00,00";
  const auto document = ParseDocument(text);
  ASSERT_TRUE(document);
  EXPECT_TRUE(document->byte_order_mark);
  EXPECT_EQ(WriteDocument(*document), text);
  EXPECT_EQ(document->lines[3].kind, LineKind::kKey);
  EXPECT_EQ(document->lines[3].key, "HKEY_CURRENT_USER\\Yazilim");
  EXPECT_EQ(document->lines[6].kind, LineKind::kDeletedKey);
  EXPECT_EQ(document->lines[6].key, "HKEY_LOCAL_MACHINE\\Eski");
}

struct FormatCase {
  const char* name;
  Value value;
  const char* line;  // nullptr: only the round trip is checked
};

class FormatValueLineTest : public ::testing::TestWithParam<FormatCase> {};

// The exact text is checked only when one is given. Every physical line must then fit in 80
// characters, and parsing the output back must give the same name and the same bytes.
TEST_P(FormatValueLineTest, WritesRegeditsFormAndParsesBackToTheSameBytes) {
  const FormatCase& c = GetParam();
  const std::string line = FormatValueLine(c.name, c.value, "\n");
  if (c.line != nullptr) {
    EXPECT_EQ(line, c.line);
  }
  std::size_t start = 0;
  while (start < line.size()) {
    // find gives npos on the last segment; min clamps it to the size so that segment is measured
    // too.
    const std::size_t end = std::min(line.find('\n', start), line.size());
    EXPECT_LE(end - start, 80U) << line;
    start = end + 1;
  }
  const auto parsed = ParseValue(line);
  ASSERT_TRUE(parsed) << line;
  EXPECT_EQ(parsed->name, c.name);
  EXPECT_EQ(parsed->value, c.value) << line;
}

// Byte i is i*7 truncated to a char, so the values vary and wrap around: byte 37 is 259, which
// stores as 3.
std::string Bytes(std::size_t count) {
  std::string bytes;
  for (std::size_t i = 0; i < count; ++i) bytes += static_cast<char>(i * 7);
  return bytes;
}

// The quoted form is used only for type 1 data that end in a zero and can be read back byte for
// byte. Data without the zero, with an embedded zero or newline, or with bytes that aren't UTF-8
// fall back to hex(1). A dword needs exactly four bytes; two bytes give hex(4). An unusual type is
// written as hex with its number, as in hex(12345678). Backslashes and quotes in names are
// escaped.
INSTANTIATE_TEST_SUITE_P(
    Values, FormatValueLineTest,
    ::testing::Values(
        FormatCase{"KaynakDizin", {1, "/home/ali\0"s}, R"("KaynakDizin"="/home/ali")"},
        FormatCase{"", {1, "x\0"s}, R"(@="x")"},
        FormatCase{"a\\\"b", {1, "C:\\Yol \"q\"\0"s}, R"("a\\\"b"="C:\\Yol \"q\"")"},
        FormatCase{
            "Klasör", {1, "/home/ayşe/Çalışma İĞÜ\0"s}, R"("Klasör"="/home/ayşe/Çalışma İĞÜ")"},
        FormatCase{"Bos", {1, "\0"s}, R"("Bos"="")"},
        // Texts that the quoted form cannot give back byte for byte.
        FormatCase{"t", {1, "abc"s}, R"("t"=hex(1):61,62,63)"},
        FormatCase{"t", {1, ""}, R"("t"=hex(1):)"},
        FormatCase{"t", {1, "a\0b\0"s}, R"("t"=hex(1):61,00,62,00)"},
        FormatCase{"t", {1, "a\nb\0"s}, R"("t"=hex(1):61,0a,62,00)"},
        FormatCase{"t", {1, "a\rb\0"s}, nullptr},
        FormatCase{"t", {1, "\xfe\xff\0"s}, R"("t"=hex(1):fe,ff,00)"},
        FormatCase{"d", {4, "\x05\0\0\0"s}, R"("d"=dword:00000005)"},
        FormatCase{"d", {4, "\x78\x56\x34\x12"s}, R"("d"=dword:12345678)"},
        FormatCase{"d", {4, "\x05\0"s}, R"("d"=hex(4):05,00)"},
        FormatCase{"b", {3, "\x00\xab"s}, R"("b"=hex:00,ab)"},
        FormatCase{"b", {3, ""}, R"("b"=hex:)"}, FormatCase{"n", {0, ""}, R"("n"=hex(0):)"},
        FormatCase{"m", {7, "a\0b\0\0"s}, R"("m"=hex(7):61,00,62,00,00)"},
        FormatCase{"x", {0x12345678, "\x01"s}, R"("x"=hex(12345678):01)"},
        FormatCase{"uzun", {3, Bytes(300)}, nullptr},
        FormatCase{"uzun bir deger adi", {2, Bytes(77)}, nullptr}));

TEST(FormatValueLineTest, LongDataContinueWithTheGivenLineEnd) {
  const std::string line = FormatValueLine("b", {3, Bytes(40)}, "\r\n");
  // With "\r\n" given, every continuation mark is followed by CRLF and the two-space indent, and
  // no continuation uses a bare LF.
  EXPECT_NE(line.find(",\\\r\n  "), std::string::npos) << line;
  EXPECT_EQ(line.find("\\\n"), std::string::npos) << line;
}

}  // namespace
}  // namespace velunar::settings::regfile
