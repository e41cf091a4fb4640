// Letter case from ICU's character properties: Unicode's simple case mapping
// one character at a time, and for Turkish the two pairs of the dotted and the
// dotless i that Unicode's special casing gives the language. ICU's own
// Turkish string mapping is the full one ("ß" becomes "SS", "I" before a
// combining dot above becomes "i"), which Windows does not do.
#include <unicode/uchar.h>

#include "platform/letter_case.h"
#include "portable/utf8.h"

namespace velunar::platform {
namespace {

template <typename Map>
std::string MapCase(std::string_view text, Map map) {
  std::string out;
  out.reserve(text.size());
  for (const portable::Utf8Char& c : portable::DecodeUtf8(text)) {
    if (c.code == 0xFFFD) {
      out.append(text.substr(c.offset, c.length));
    } else {
      portable::AppendUtf8(out, map(c.code));
    }
  }
  return out;
}

char32_t Upper(char32_t c) {
  return static_cast<char32_t>(u_toupper(static_cast<UChar32>(c)));
}

char32_t Lower(char32_t c) {
  return static_cast<char32_t>(u_tolower(static_cast<UChar32>(c)));
}

}  // namespace

std::string TurkishUpperCase(std::string_view text) {
  return MapCase(text, [](char32_t c) { return c == U'i' ? U'İ' : Upper(c); });
}

std::string TurkishLowerCase(std::string_view text) {
  return MapCase(text, [](char32_t c) { return c == U'I' ? U'ı' : Lower(c); });
}

std::string PlainUpperCase(std::string_view text) {
  return MapCase(text, Upper);
}

std::string PlainLowerCase(std::string_view text) {
  return MapCase(text, Lower);
}

}  // namespace velunar::platform
