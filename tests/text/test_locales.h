// Fixed locales for the tests: Turkish ("tr_TR": decimal ",", thousands ".",
// two fractional digits) and US English.
#pragma once

#include "platform/locale.h"

namespace velunar::text {

inline const platform::FixedLocale& TurkishLocale() {
  static const platform::FixedLocale locale({{platform::kLocaleDecimalSeparator, ","},
                                             {platform::kLocaleThousandSeparator, "."},
                                             {platform::kLocaleGrouping, "3;0"},
                                             {platform::kLocaleFractionalDigits, "2"}});
  return locale;
}

inline const platform::FixedLocale& EnglishLocale() {
  static const platform::FixedLocale locale({{platform::kLocaleDecimalSeparator, "."},
                                             {platform::kLocaleThousandSeparator, ","},
                                             {platform::kLocaleGrouping, "3;0"},
                                             {platform::kLocaleFractionalDigits, "2"}});
  return locale;
}

}  // namespace velunar::text
