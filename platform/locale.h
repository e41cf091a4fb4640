// The user's locale as the text and number routines need it: separators,
// digit grouping and fractional digits, asked for by the setting numbers that
// Windows gives them (LCTYPE), so one interface serves both systems. Abstract
// so that tests can inject a locale; the real one is UserLocale().
#pragma once

#include <cstdint>
#include <map>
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

// A locale whose settings are given, for tests and for callers that want a
// fixed one.
class FixedLocale : public Locale {
 public:
  explicit FixedLocale(std::map<std::uint32_t, std::string> settings)
      : settings_(std::move(settings)) {}
  std::string Setting(std::uint32_t setting) const override;

 private:
  std::map<std::uint32_t, std::string> settings_;
};

// The user's default locale. On POSIX its numeric and monetary categories come
// from the environment (LC_ALL, LC_NUMERIC, LC_MONETARY, LANG), read afresh on
// every call; a locale that is not installed counts as "C".
const Locale& UserLocale();

// The locale of the given name on POSIX ("C", "tr_TR.UTF-8"; "" for the
// user's), or the user's on Windows.
const Locale& NamedLocale(const std::string& name);

// Windows' form of a POSIX digit grouping ("\3\3" gives "3;0", "\3\2" gives
// "3;2;0", a grouping that ends in CHAR_MAX does not repeat: "\3\x7f" gives
// "3"). No grouping gives "0;0".
std::string GroupingText(const std::string& posix_grouping);

}  // namespace velunar::platform
