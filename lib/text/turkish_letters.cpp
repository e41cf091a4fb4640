#include "lib/text/turkish_letters.h"

#include "lib/text/split.h"
#include "portable/utf8.h"

namespace velunar::text {

// The two i pairs first; the plain mapping then takes care of every other letter.
std::string TurkishLowerCase(std::string_view text) {
  return portable::PlainLowerCase(ReplaceText(ReplaceText(text, "İ", "i", true), "I", "ı", true));
}

std::string TurkishUpperCase(std::string_view text) {
  return portable::PlainUpperCase(ReplaceText(ReplaceText(text, "i", "İ", true), "ı", "I", true));
}

}  // namespace velunar::text
