/*
 * Locates the quoted name, then the key's assignment after it, and reads what follows with
 * ReadLeadingNumber before rounding with RoundHalfEven.
 */
#include "lib/text/key_number.h"

#include <stdexcept>
#include <string>

#include "lib/text/number_reading.h"
#include "lib/text/text_search.h"
#include "portable/utf8.h"

namespace velunar::text {

std::int32_t ReadNumberAfterKey(std::string_view name, std::string_view key,
                                std::string_view text) {
  const std::string quoted = "\"" + std::string(name) + "\"";
  const std::size_t named = FindText(text, quoted, 0, true);
  if (named == std::string_view::npos) {
    throw std::invalid_argument("ReadNumberAfterKey: \"" + std::string(name) + "\" not found");
  }
  const std::string assignment = " " + std::string(key) + " = ";
  std::size_t length = 0;
  // The search starts where the quoted name was found, so an assignment of the key that occurs
  // only before the name is not taken.
  const std::size_t keyed = FindText(text, assignment, named, true, &length);
  if (keyed == std::string_view::npos) return 0;
  // The space after "=" and the 8 characters that follow it.
  const std::string_view window = portable::CharSlice(text.substr(keyed + length - 1), 0, 9);
  // The leading space is skipped by ReadLeadingNumber; " 120.5" reads as 120.5 and rounds to the
  // even 120.
  return static_cast<std::int32_t>(RoundHalfEven(ReadLeadingNumber(window)));
}

}  // namespace velunar::text
