#include <windows.h>

#include <string>

#include "platform/locale.h"

namespace velunar::platform {
namespace {

class Win32Locale : public Locale {
 public:
  std::string Setting(std::uint32_t setting) const override {
    wchar_t buffer[256] = {};
    const int written = GetLocaleInfoW(LOCALE_USER_DEFAULT, setting, buffer, 256);
    if (written <= 1) return {};
    const int bytes =
        WideCharToMultiByte(CP_UTF8, 0, buffer, written - 1, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, buffer, written - 1, text.data(), bytes, nullptr, nullptr);
    return text;
  }
};

}  // namespace

const Locale& UserLocale() {
  static const Win32Locale user;
  return user;
}

const Locale& NamedLocale(const std::string&) {
  return UserLocale();
}

}  // namespace velunar::platform
