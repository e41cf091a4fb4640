/*
 * Compares registry names without regard to case. FoldCase turns every small letter of Basic
 * Latin, Latin-1 and Latin Extended-A in UTF-8 text into its capital and copies all other bytes
 * unchanged; SameName compares the folded forms. IsSameOrBelow compares bytes exactly.
 */
#include "platform/registry_names.h"

#include <cstdint>

namespace velunar::platform::regfile {
namespace {

char32_t Upper(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 0x20;
  // à (0xE0) through þ (0xFE) become À (0xC0) through Þ (0xDE).
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;  // à..þ, not ÷
  if (c == 0xFF) return 0x178;                               // ÿ
  if (c == 0x131) return U'I';                               // ı
  // Latin Extended-A: pairs of capital and small letter.
  const bool even_capital =
      (c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
  const bool odd_capital = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
  // U+0101 is odd in an even-capital range and becomes U+0100; U+013A is even in an odd-capital
  // range and becomes U+0139.
  if ((even_capital && c % 2 == 1) || (odd_capital && c % 2 == 0)) return c - 1;
  return c;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else {  // every letter that Upper changes lies below U+0800
    // Upper(0xFF) gives 0x178, written as the bytes 0xC5 0xB8.
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::string FoldCase(std::string_view name) {
  std::string folded;
  folded.reserve(name.size());
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto lead = static_cast<unsigned char>(name[i]);
    if (lead < 0x80) {
      AppendUtf8(folded, Upper(lead));
      continue;
    }
    // Two-byte sequences hold every letter that changes; the rest is copied.
    const bool two_bytes = lead >= 0xC2 && lead <= 0xDF && i + 1 < name.size() &&
                           (static_cast<unsigned char>(name[i + 1]) & 0xC0) == 0x80;
    if (!two_bytes) {
      folded += name[i];
      continue;
    }
    // The bytes C3 A9 give (3 << 6) | 0x29 = 0xE9.
    const char32_t c = (static_cast<char32_t>(lead & 0x1F) << 6) |
                       (static_cast<unsigned char>(name[i + 1]) & 0x3FU);
    AppendUtf8(folded, Upper(c));
    ++i;
  }
  return folded;
}

bool SameName(std::string_view a, std::string_view b) {
  return FoldCase(a) == FoldCase(b);
}

bool IsSameOrBelow(std::string_view key, std::string_view ancestor) {
  // A key lies below an ancestor only at a backslash boundary: "A\B" is below "A", but "AB" is
  // not.
  return key.substr(0, ancestor.size()) == ancestor &&
         (key.size() == ancestor.size() || key[ancestor.size()] == '\\');
}

}  // namespace velunar::platform::regfile
