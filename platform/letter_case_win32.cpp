// Letter case from the system's national language support: LCMapStringEx with
// linguistic casing (Unicode's simple mapping, not the file system's table,
// which leaves the micro sign, the long s and the Kelvin sign alone), under
// "tr-TR" for Turkish and the invariant locale for the plain mapping. UTF-8
// at the seam, UTF-16 inside; bytes that are not UTF-8 never reach the system.
#include <windows.h>

#include <algorithm>
#include <string>
#include <system_error>
#include <vector>

#include "platform/errors_win32.h"
#include "platform/letter_case.h"
#include "portable/utf8.h"

namespace velunar::platform {
namespace {

// UTF-16 units handed to the system in one call (its lengths are int); a piece
// never ends between the two halves of a surrogate pair. Case mapping keeps
// every unit where it was, so the pieces map as the whole would.
constexpr std::size_t kPieceUnits = std::size_t{1} << 15;

bool IllFormed(const portable::Utf8Char& c) {
  return c.code == 0xFFFD && c.length == 1;
}

std::string MapCase(std::string_view text, const wchar_t* locale, DWORD flags) {
  const std::vector<portable::Utf8Char> chars = portable::DecodeUtf8(text);
  std::wstring wide;
  wide.reserve(chars.size());
  for (const portable::Utf8Char& c : chars) {
    if (IllFormed(c)) continue;
    if (c.code < 0x10000) {
      wide.push_back(static_cast<wchar_t>(c.code));
    } else {
      const char32_t above = c.code - 0x10000;
      wide.push_back(static_cast<wchar_t>(0xD800 + (above >> 10)));
      wide.push_back(static_cast<wchar_t>(0xDC00 + (above & 0x3FF)));
    }
  }
  std::wstring mapped(wide.size(), L'\0');
  for (std::size_t at = 0; at < wide.size();) {
    std::size_t length = std::min(kPieceUnits, wide.size() - at);
    if (at + length < wide.size() && IS_HIGH_SURROGATE(wide[at + length - 1])) --length;
    const int units = static_cast<int>(length);
    if (LCMapStringEx(locale, flags | LCMAP_LINGUISTIC_CASING, wide.data() + at, units,
                      mapped.data() + at, units, nullptr, nullptr, 0) != units) {
      throw std::system_error(LastWin32Error(), "LCMapStringEx");
    }
    at += length;
  }
  std::string out;
  out.reserve(text.size());
  std::size_t unit = 0;
  for (const portable::Utf8Char& c : chars) {
    if (IllFormed(c)) {
      out += text[c.offset];
      continue;
    }
    char32_t code = mapped[unit];
    if (c.code >= 0x10000) {
      code = IS_SURROGATE_PAIR(mapped[unit], mapped[unit + 1])
                 ? 0x10000 + ((code - 0xD800) << 10) + (mapped[unit + 1] - 0xDC00)
                 : c.code;
      unit += 2;
    } else {
      if (IS_HIGH_SURROGATE(code) || IS_LOW_SURROGATE(code)) code = c.code;
      unit += 1;
    }
    portable::AppendUtf8(out, code);
  }
  return out;
}

}  // namespace

std::string TurkishUpperCase(std::string_view text) {
  return MapCase(text, L"tr-TR", LCMAP_UPPERCASE);
}

std::string TurkishLowerCase(std::string_view text) {
  return MapCase(text, L"tr-TR", LCMAP_LOWERCASE);
}

std::string PlainUpperCase(std::string_view text) {
  return MapCase(text, LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE);
}

std::string PlainLowerCase(std::string_view text) {
  return MapCase(text, LOCALE_NAME_INVARIANT, LCMAP_LOWERCASE);
}

}  // namespace velunar::platform
