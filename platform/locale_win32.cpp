// The user's locale as Windows keeps it: the settings of the user's default
// locale, with the changes the user made in the control panel (separators,
// grouping, currency), read afresh on every call.
#include <windows.h>

#include <string>

#include "platform/locale.h"
#include "platform/wide_text_win32.h"

namespace velunar::platform {
namespace {

class Win32Locale : public Locale {
 public:
  std::string Setting(std::uint32_t setting) const override {
    const int size = GetLocaleInfoW(LOCALE_USER_DEFAULT, setting, nullptr, 0);
    if (size <= 1) return {};
    std::wstring text(static_cast<std::size_t>(size), L'\0');
    const int written = GetLocaleInfoW(LOCALE_USER_DEFAULT, setting, text.data(), size);
    if (written <= 1) return {};
    text.resize(static_cast<std::size_t>(written - 1));
    return Utf8FromWide(text);
  }
};

}  // namespace

const Locale& NativeLocale() {
  static const Win32Locale user;
  return user;
}

const Locale& NamedLocale(const std::string&) {
  return NativeLocale();
}

}  // namespace velunar::platform
