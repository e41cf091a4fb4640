// The user's locale as the text and number routines need it: separators,
// digit grouping and fractional digits, asked for by the setting numbers that
// Windows gives them (LCTYPE), so one interface serves both systems. Abstract
// so that tests can inject a locale (tests/support/fixed_locale.h); the real
// one is NativeLocale().
#pragma once

#include <cstdint>
#include <string>

namespace velunar::platform {

inline constexpr std::uint32_t kLocaleDecimalSeparator = 14;   // LOCALE_SDECIMAL
inline constexpr std::uint32_t kLocaleThousandSeparator = 15;  // LOCALE_STHOUSAND
inline constexpr std::uint32_t kLocaleGrouping = 16;           // LOCALE_SGROUPING, "3;0"
inline constexpr std::uint32_t kLocaleFractionalDigits = 17;   // LOCALE_IDIGITS
inline constexpr std::uint32_t kLocaleCurrencySymbol = 20;     // LOCALE_SCURRENCY
inline constexpr std::uint32_t kLocaleMonetaryDecimal = 22;    // LOCALE_SMONDECIMALSEP
inline constexpr std::uint32_t kLocaleMonetaryThousand = 23;   // LOCALE_SMONTHOUSANDSEP
inline constexpr std::uint32_t kLocaleMonetaryGrouping = 24;   // LOCALE_SMONGROUPING
inline constexpr std::uint32_t kLocaleCurrencyDigits = 25;     // LOCALE_ICURRDIGITS

class Locale {
 public:
  virtual ~Locale() = default;
  // The setting's text (UTF-8), or the empty text when the locale has none.
  virtual std::string Setting(std::uint32_t setting) const = 0;
};

// The user's default locale. On POSIX its numeric and monetary categories come
// from the environment (LC_ALL, LC_NUMERIC, LC_MONETARY, LANG), read afresh on
// every call; a locale that is not installed counts as "C".
const Locale& NativeLocale();

// The locale of the given name on POSIX ("C", "tr_TR.UTF-8"; "" for the
// user's), or the user's on Windows.
const Locale& NamedLocale(const std::string& name);

}  // namespace velunar::platform
