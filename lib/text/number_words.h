// Amounts spelled out in Turkish words, as a cheque or an invoice writes them:
// 1 350 gives "Binüçyüzelli".
#pragma once

#include <string>
#include <string_view>

#include "platform/locale.h"

namespace velunar::text {

// The words of the whole number (rounded to whole, halves to even; the sign
// is not spelled), one space and `unit_text`; the empty text for 0. Spells
// 0 to 999 999 999 999; beyond that, infinities included, throws
// std::out_of_range, and for NaN std::invalid_argument ("not a number").
std::string NumberToWords(double number, std::string_view unit_text);

// The amount rounded to hundredths (halves away from zero): the words of the
// whole part with `unit_text`, one space, the words of the hundredths with
// `fraction_unit_text`. Either part is the empty text when it is 0.
std::string AmountToWords(double amount, std::string_view unit_text,
                          std::string_view fraction_unit_text,
                          const platform::Locale& locale = platform::NativeLocale());

}  // namespace velunar::text
