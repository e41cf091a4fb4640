/*
 * Answers the Windows-numbered locale settings from a POSIX locale's numeric and monetary
 * categories. Each Setting call builds a fresh locale_t from the stored name, falling back to "C".
 * It switches the calling thread to that locale just long enough to read localeconv, copies the
 * one field asked for, then restores the previous locale and frees the new one. NamedLocale keeps
 * one object per name for the program's life, so the references it returns stay valid.
 */
#include <locale.h>
#include <climits>
#include <clocale>

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/locale.h"
#include "portable/digit_grouping.h"

namespace velunar::platform {
namespace {

// Windows gives two fractional digits where a locale says nothing.
constexpr char kDefaultDigits = 2;

std::string DigitsText(char digits) {
  // CHAR_MAX, as the "C" locale gives, means the locale has no value, so it becomes 2.
  return std::to_string(digits == CHAR_MAX || digits < 0 ? kDefaultDigits : digits);
}

class PosixLocale : public Locale {
 public:
  explicit PosixLocale(std::string name) : name_(std::move(name)) {}

  std::string Setting(std::uint32_t setting) const override {
    constexpr int kMask = LC_NUMERIC_MASK | LC_MONETARY_MASK;
    locale_t locale = newlocale(kMask, name_.c_str(), locale_t{});
    if (locale == locale_t{}) locale = newlocale(kMask, "C", locale_t{});
    if (locale == locale_t{}) return {};
    // localeconv() reads the calling thread's locale, which is ours for a moment.
    const locale_t previous = uselocale(locale);
    // Each field is copied into `text` before the locale is restored and freed, because the lconv
    // strings belong to it.
    const std::lconv& conv = *localeconv();
    std::string text;
    switch (setting) {
      case kLocaleDecimalSeparator:
        text = conv.decimal_point;
        break;
      case kLocaleThousandSeparator:
        text = conv.thousands_sep;
        break;
      case kLocaleGrouping:
        text = portable::GroupingText(conv.grouping);
        break;
      case kLocaleFractionalDigits:
      case kLocaleCurrencyDigits:
        text = DigitsText(conv.frac_digits);
        break;
      case kLocaleCurrencySymbol:
        text = conv.currency_symbol;
        break;
      case kLocaleMonetaryDecimal:
        text = conv.mon_decimal_point;
        break;
      case kLocaleMonetaryThousand:
        text = conv.mon_thousands_sep;
        break;
      case kLocaleMonetaryGrouping:
        text = portable::GroupingText(conv.mon_grouping);
        break;
      // An unknown setting gives the empty text.
      default:
        break;
    }
    uselocale(previous);
    freelocale(locale);
    return text;
  }

 private:
  std::string name_;
};

}  // namespace

const Locale& NativeLocale() {
  static const PosixLocale user("");
  return user;
}

const Locale& NamedLocale(const std::string& name) {
  // Each name gets one object that lives as long as the program.
  static std::mutex mutex;
  static std::map<std::string, std::unique_ptr<PosixLocale>> locales;
  const std::lock_guard lock(mutex);
  // operator[] adds an empty slot for a new name, which the next line fills while the lock is
  // still held.
  auto& slot = locales[name];
  if (!slot) slot = std::make_unique<PosixLocale>(name);
  return *slot;
}

}  // namespace velunar::platform
