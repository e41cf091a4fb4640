// Fixed locales for the tests: Turkish ("tr_TR": decimal ",", thousands ".",
// two fractional digits) and US English.
#pragma once

#include "tests/support/fixed_locale.h"

namespace velunar::text {

// Built once, on the first call, as a function-local static and returned by reference, so every
// test that asks for this locale shares the same object.
inline const testing::FixedLocale& TurkishLocale() {
  static const testing::FixedLocale locale({{platform::kLocaleDecimalSeparator, ","},
                                            {platform::kLocaleThousandSeparator, "."},
                                            {platform::kLocaleGrouping, "3;0"},
                                            {platform::kLocaleFractionalDigits, "2"}});
  return locale;
}

// Holds the same four settings as TurkishLocale with the two separators swapped, so one input can
// be run under both locales and only the separators differ.
inline const testing::FixedLocale& EnglishLocale() {
  static const testing::FixedLocale locale({{platform::kLocaleDecimalSeparator, "."},
                                            {platform::kLocaleThousandSeparator, ","},
                                            {platform::kLocaleGrouping, "3;0"},
                                            {platform::kLocaleFractionalDigits, "2"}});
  return locale;
}

}  // namespace velunar::text
