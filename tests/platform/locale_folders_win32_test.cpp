// The locale and the system folders of Windows: what the user set in the
// control panel, the folders Windows names, all in UTF-8.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/known_folders.h"
#include "platform/locale.h"
#include "platform/locale_time.h"

namespace velunar::platform {
namespace {

// Changes one setting of the user's locale, as the control panel does, and
// puts it back when the test ends.
class ScopedLocaleSetting {
 public:
  ScopedLocaleSetting(LCTYPE setting, const wchar_t* text) : setting_(setting) {
    wchar_t old[128] = {};
    GetLocaleInfoW(LOCALE_USER_DEFAULT, setting, old, 128);
    old_ = old;
    EXPECT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, setting, text));
  }
  ~ScopedLocaleSetting() { SetLocaleInfoW(LOCALE_USER_DEFAULT, setting_, old_.c_str()); }
  ScopedLocaleSetting(const ScopedLocaleSetting&) = delete;
  ScopedLocaleSetting& operator=(const ScopedLocaleSetting&) = delete;

 private:
  LCTYPE setting_;
  std::wstring old_;
};

class ScopedVariable {
 public:
  ScopedVariable(const wchar_t* name, const std::wstring& value) : name_(name) {
    wchar_t old[1024] = {};
    had_ = GetEnvironmentVariableW(name, old, 1024) > 0;
    old_ = old;
    SetEnvironmentVariableW(name, value.c_str());
  }
  ~ScopedVariable() { SetEnvironmentVariableW(name_, had_ ? old_.c_str() : nullptr); }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const wchar_t* name_;
  bool had_ = false;
  std::wstring old_;
};

TEST(Win32LocaleTest, SeparatorsAndMoneyComeFromTheUsersSettings) {
  const ScopedLocaleSetting decimal(LOCALE_SDECIMAL, L",");
  const ScopedLocaleSetting thousand(LOCALE_STHOUSAND, L".");
  const ScopedLocaleSetting grouping(LOCALE_SGROUPING, L"3;2;0");
  const ScopedLocaleSetting digits(LOCALE_IDIGITS, L"3");
  const ScopedLocaleSetting currency(LOCALE_SCURRENCY, L"₺");
  const ScopedLocaleSetting money_decimal(LOCALE_SMONDECIMALSEP, L"·");
  const ScopedLocaleSetting money_thousand(LOCALE_SMONTHOUSANDSEP, L" ");
  const ScopedLocaleSetting money_grouping(LOCALE_SMONGROUPING, L"3;0");
  const ScopedLocaleSetting money_digits(LOCALE_ICURRDIGITS, L"1");

  const Locale& user = NativeLocale();
  EXPECT_EQ(user.Setting(kLocaleDecimalSeparator), ",");
  EXPECT_EQ(user.Setting(kLocaleThousandSeparator), ".");
  EXPECT_EQ(user.Setting(kLocaleGrouping), "3;2;0");
  EXPECT_EQ(user.Setting(kLocaleFractionalDigits), "3");
  EXPECT_EQ(user.Setting(kLocaleCurrencySymbol), "₺");
  EXPECT_EQ(user.Setting(kLocaleMonetaryDecimal), "·");
  EXPECT_EQ(user.Setting(kLocaleMonetaryThousand), " ");
  EXPECT_EQ(user.Setting(kLocaleMonetaryGrouping), "3;0");
  EXPECT_EQ(user.Setting(kLocaleCurrencyDigits), "1");
  EXPECT_EQ(user.Setting(9999), "");
  // Windows has one locale per user: a name asks for the user's.
  EXPECT_EQ(NamedLocale("C").Setting(kLocaleDecimalSeparator), ",");
}

TEST(Win32LocaleTest, LocalTimeIsTheSystemClocks) {
  SYSTEMTIME before{};
  GetLocalTime(&before);
  const LocalTime now = LocalNow();
  SYSTEMTIME after{};
  GetLocalTime(&after);
  // The two readings agree unless a second ended in between; then the later holds.
  const SYSTEMTIME& expected = now.second == after.wSecond ? after : before;
  EXPECT_EQ(now.year, expected.wYear);
  EXPECT_EQ(now.month, expected.wMonth);
  EXPECT_EQ(now.day, expected.wDay);
  EXPECT_EQ(now.hour, expected.wHour);
  EXPECT_EQ(now.minute, expected.wMinute);
  EXPECT_EQ(now.second, expected.wSecond);
}

TEST(Win32SystemFoldersTest, NameTheWindowsFolders) {
  EXPECT_EQ(NativeKnownFolders().WindowsFolderPath(), "C:\\windows");
  EXPECT_EQ(NativeKnownFolders().SystemFolderPath(), "C:\\windows\\system32");
  EXPECT_EQ(NativeKnownFolders().SystemDriveRootPath(), "C:\\");
}

TEST(Win32SystemFoldersTest, TheTemporaryFolderIsTheUsersWithItsSeparator) {
  struct {
    std::wstring tmp;
    std::string expected;
  } const cases[] = {
      {L"C:\\geçici klasör", "C:\\geçici klasör\\"},
      {L"C:\\Ğ\\", "C:\\Ğ\\"},
      // The system refuses a temporary folder longer than MAX_PATH.
      {L"C:\\" + std::wstring(300, L'ş'), ""},
  };
  for (const auto& c : cases) {
    const ScopedVariable tmp(L"TMP", c.tmp);
    EXPECT_EQ(NativeKnownFolders().TempFolderPath(), c.expected);
  }
}

}  // namespace
}  // namespace velunar::platform
