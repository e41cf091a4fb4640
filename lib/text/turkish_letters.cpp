/*
 * Passes both case mappings unchanged to the platform's Turkish letter case routines.
 */
#include "lib/text/turkish_letters.h"

#include "platform/letter_case.h"

namespace velunar::text {

std::string TurkishLowerCase(std::string_view text) {
  return platform::TurkishLowerCase(text);
}

std::string TurkishUpperCase(std::string_view text) {
  return platform::TurkishUpperCase(text);
}

}  // namespace velunar::text
