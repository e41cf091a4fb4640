// The settings on the system registry of Windows: the program's own key below
// HKEY_CURRENT_USER with the values of HKEY_LOCAL_MACHINE still counting,
// explicit roots, and texts that every other program reads as the same
// letters. Each test works in a key of its own, removed afterwards from both
// roots.
#include "platform/registry_win32.h"
#include "settings/mdl_reg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velunar::settings {
namespace {

// The roots as the program numbers them; <windows.h> below replaces the names.
constexpr platform::RegKey kUser = platform::HKEY_CURRENT_USER;
constexpr platform::RegKey kMachine = platform::HKEY_LOCAL_MACHINE;
constexpr std::uint32_t kText = platform::REG_SZ;
constexpr std::uint32_t kDword = platform::REG_DWORD;
constexpr std::uint32_t kBinary = platform::REG_BINARY;

}  // namespace
}  // namespace velunar::settings

#include <windows.h>

namespace velunar::settings {
namespace {

using namespace std::string_literals;

// The data that another program reads with the system's own wide-character
// call, terminating zero and all, or the call's status as text.
std::wstring SystemText(HKEY root, const std::wstring& key, const wchar_t* name) {
  HKEY handle = nullptr;
  LSTATUS status = RegOpenKeyExW(root, key.c_str(), 0, KEY_READ, &handle);
  if (status != ERROR_SUCCESS) return L"status " + std::to_wstring(status);
  wchar_t buffer[4096] = {};
  DWORD size = sizeof buffer;
  status = RegQueryValueExW(handle, name, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size);
  RegCloseKey(handle);
  if (status != ERROR_SUCCESS) return L"status " + std::to_wstring(status);
  return std::wstring(buffer, size / sizeof(wchar_t));
}

bool KeyExists(HKEY root, const std::wstring& key) {
  HKEY handle = nullptr;
  if (RegOpenKeyExW(root, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS) return false;
  RegCloseKey(handle);
  return true;
}

// A value stored by another program (an administrator's, below HKEY_LOCAL_MACHINE).
void StoreText(HKEY root, const std::wstring& key, const wchar_t* name, const std::wstring& text) {
  const auto bytes = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
  ASSERT_EQ(RegSetKeyValueW(root, key.c_str(), name, REG_SZ, text.c_str(), bytes), ERROR_SUCCESS);
}

class SystemRegistryTest : public ::testing::Test {
 protected:
  SystemRegistryTest()
      : top_(L"Software\\Velunar Test " + std::to_wstring(GetCurrentProcessId())),
        key_(top_ + L"\\KORVAT RODUVEZ\\Velunar\\1.0") {
    AppRegKey = "Software\\Velunar Test " + std::to_string(GetCurrentProcessId()) +
                "\\KORVAT RODUVEZ\\Velunar\\1.0";
    RemoveKeys();
  }
  ~SystemRegistryTest() override {
    RemoveKeys();
    AppRegKey.clear();
  }
  void RemoveKeys() {
    RegDeleteTreeW(HKEY_CURRENT_USER, top_.c_str());
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, top_.c_str());
  }

  platform::Registry& registry_ = platform::NativeRegistry();
  std::wstring top_;
  std::wstring key_;
};

TEST_F(SystemRegistryTest, TheProgramsFoldersGoBelowTheCurrentUserAsWideText) {
  EXPECT_EQ(AppSetting(kRegistryRead, "", "KaynakDizin", ""), "");
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, top_));

  AppSetting(kRegistryWrite, "", "KaynakDizin", "C:\\Belgeler\\Ayşe Çığ");
  AppSetting(kRegistryWrite, "", "HedefDizin", "D:\\YEDEK İĞÜŞÖÇ ı");

  EXPECT_EQ(SystemText(HKEY_CURRENT_USER, key_, L"KaynakDizin"), L"C:\\Belgeler\\Ayşe Çığ\0"s);
  EXPECT_EQ(SystemText(HKEY_CURRENT_USER, key_, L"HedefDizin"), L"D:\\YEDEK İĞÜŞÖÇ ı\0"s);
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, top_));
  EXPECT_EQ(AppSetting(kRegistryRead, "", "KaynakDizin", ""), "C:\\Belgeler\\Ayşe Çığ");
  EXPECT_EQ(AppSetting(kRegistryRead, "", "hedefdizin", ""), "D:\\YEDEK İĞÜŞÖÇ ı");
}

TEST_F(SystemRegistryTest, AnAdministratorsValuesCountUntilTheUserHasHisOwn) {
  StoreText(HKEY_LOCAL_MACHINE, key_, L"KaynakDizin", L"\\\\sunucu\\paylaşım");
  StoreText(HKEY_LOCAL_MACHINE, key_, L"HedefDizin", L"E:\\Arşiv");
  EXPECT_EQ(AppSetting(kRegistryRead, "", "KaynakDizin", ""), "\\\\sunucu\\paylaşım");

  // The user's key holds one value: the other still comes from the machine.
  AppSetting(kRegistryWrite, "", "KaynakDizin", "C:\\Kendi");
  EXPECT_EQ(AppSetting(kRegistryRead, "", "KaynakDizin", ""), "C:\\Kendi");
  EXPECT_EQ(AppSetting(kRegistryRead, "", "HedefDizin", ""), "E:\\Arşiv");
  EXPECT_EQ(AppSetting(kRegistryRead, "", "Yok"), "\u00B7Bulunamadi\u00B7");
  EXPECT_EQ(SystemText(HKEY_LOCAL_MACHINE, key_, L"KaynakDizin"), L"\\\\sunucu\\paylaşım\0"s);
}

TEST_F(SystemRegistryTest, AnExplicitRootIsTheOnlyOneUsed) {
  StoreText(HKEY_LOCAL_MACHINE, key_, L"KaynakDizin", L"M:\\makine");
  EXPECT_EQ(AppSetting(kRegistryRead, "", "KaynakDizin", "yok", kUser), "yok");
  EXPECT_EQ(AppSetting(kRegistryRead, "", "KaynakDizin", "yok", kMachine), "M:\\makine");

  AppSetting(kRegistryWrite, "", "HedefDizin", "M:\\hedef", kMachine);
  RegistryAccess(kMachine, AppRegKey, "Sayi", kDword, std::int64_t{7}, kRegistryWrite, "");
  EXPECT_EQ(SystemText(HKEY_LOCAL_MACHINE, key_, L"HedefDizin"), L"M:\\hedef\0"s);
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, top_));
  EXPECT_EQ(RegistryAccess(kMachine, AppRegKey, "Sayi", kText, {}, kRegistryRead, "x"), "007");

  RegistryAccess(kMachine, AppRegKey, "Sayi", kText, {}, kRegistryDeleteValue, "");
  EXPECT_EQ(RegistryAccess(kMachine, AppRegKey, "Sayi", kText, {}, kRegistryRead, "x"), "x");
}

TEST_F(SystemRegistryTest, ValuesOfEveryKindReadAsTheProgramHasAlwaysReadThem) {
  const std::string key = AppRegKey;
  RegistryAccess(kUser, key, "Dword", kDword, std::int64_t{5}, kRegistryWrite, "");
  RegistryAccess(kUser, key, "Kisa", 0, std::string("abc"), kRegistryWrite, "");
  RegistryAccess(kUser, key, "Bos", kText, std::string(), kRegistryWrite, "");
  const BYTE binary[] = {0, 171};
  ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, key_.c_str(), L"Ikili", REG_BINARY, binary, 2),
            ERROR_SUCCESS);
  // 2047 bytes of UTF-8 and the zero fill the buffer; a Turkish letter takes two.
  const std::string fits = std::string(2045, 'x') + "ş";
  const std::string too_long = std::string(2046, 'y') + "ğ";
  AppSetting(kRegistryWrite, "", "Sigar", fits);
  AppSetting(kRegistryWrite, "", "Sigmaz", too_long);

  const auto read = [&](const char* name) {
    return RegistryAccess(kUser, key, name, kText, {}, kRegistryRead, "varsayilan");
  };
  EXPECT_EQ(read("Dword"), "005");
  // Written without its zero, as the routine does for a kind other than REG_SZ: the system
  // adds the zero (as Windows NT does for a text whose next character is one), so the
  // whole text reads back, where the registry file keeps the bytes as given.
  EXPECT_EQ(read("Kisa"), "abc");
  EXPECT_EQ(read("Bos"), "");
  EXPECT_EQ(read("Ikili"), "00AB");
  EXPECT_EQ(read("Sigar"), fits);
  EXPECT_EQ(read("Sigmaz"), "varsayilan");
  EXPECT_EQ(SystemText(HKEY_CURRENT_USER, key_, L"Kisa"), L"abc\0"s);
}

TEST_F(SystemRegistryTest, DeletingAKeyWithSubKeysIsRefusedAndATrailingBackslashIsIgnored) {
  const std::string top = AppRegKey.substr(0, AppRegKey.find("\\KORVAT"));
  AppSetting(kRegistryWrite, "", "KaynakDizin", "C:\\");
  RegistryAccess(kUser, top, "", kText, {}, kRegistryDeleteKey, "");
  EXPECT_EQ(AppSetting(kRegistryRead, "", "KaynakDizin", ""), "C:\\");

  RegistryAccess(kUser, AppRegKey + "\\", "", kText, {}, kRegistryDeleteKey, "");
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, key_));
  EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, top_ + L"\\KORVAT RODUVEZ\\Velunar"));
}

TEST_F(SystemRegistryTest, QueriesCountUtf8BytesAndRefuseWhatIsNotUtf8) {
  platform::RegKey key = 0;
  ASSERT_EQ(registry_.CreateKey(kUser, AppRegKey + "\\", &key), ERROR_SUCCESS);
  const std::string text("Çığ\0", 6 + 1);
  ASSERT_EQ(
      registry_.SetValueEx(key, "Ad", kText, reinterpret_cast<const std::uint8_t*>(text.data()),
                           static_cast<std::uint32_t>(text.size())),
      ERROR_SUCCESS);

  std::uint32_t type = 0;
  std::uint32_t size = 0;
  EXPECT_EQ(registry_.QueryValueEx(key, "Ad", &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, kText);
  EXPECT_EQ(size, 7U);
  std::uint8_t small[6] = {};
  size = sizeof small;
  EXPECT_EQ(registry_.QueryValueEx(key, "Ad", &type, small, &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 7U);
  std::vector<std::uint8_t> data(7);
  EXPECT_EQ(registry_.QueryValueEx(key, "Ad", &type, data.data(), &size), ERROR_SUCCESS);
  EXPECT_EQ(std::string(data.begin(), data.end()), text);
  EXPECT_EQ(registry_.QueryValueEx(key, "Yok", &type, data.data(), &size), ERROR_FILE_NOT_FOUND);

  const std::uint8_t latin5[] = {'A', 0xFE, 0};  // "Aş" in Windows-1254
  EXPECT_EQ(registry_.SetValueEx(key, "Eski", kText, latin5, 3), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(registry_.SetValueEx(key, "\xFE", kBinary, latin5, 3), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(registry_.SetValueEx(key, "Ikili", kBinary, latin5, 3), ERROR_SUCCESS);
  size = 7;
  EXPECT_EQ(registry_.QueryValueEx(key, "Ikili", &type, data.data(), &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 3U);
  EXPECT_EQ(std::string(data.begin(), data.begin() + 3), std::string("A\xFE", 3));

  // Text data that are no UTF-16 (an odd size, a lone surrogate) come back as they are.
  // The system adds a NUL to text data that a NUL follows in memory: here a letter follows.
  const BYTE odd[] = {'a', 0, 'b', 'x', 'x', 'x'};
  const BYTE lone[] = {0x00, 0xD8, 'c', 0, 'x', 'x'};
  HKEY handle = reinterpret_cast<HKEY>(key);
  ASSERT_EQ(RegSetValueExW(handle, L"Tek", 0, REG_SZ, odd, 3), ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueExW(handle, L"Yarim", 0, REG_SZ, lone, 4), ERROR_SUCCESS);
  size = 7;
  EXPECT_EQ(registry_.QueryValueEx(key, "Tek", &type, data.data(), &size), ERROR_SUCCESS);
  EXPECT_EQ(std::string(data.begin(), data.begin() + size), std::string("a\0b", 3));
  size = 7;
  EXPECT_EQ(registry_.QueryValueEx(key, "Yarim", &type, data.data(), &size), ERROR_SUCCESS);
  EXPECT_EQ(std::string(data.begin(), data.begin() + size), std::string("\0\xD8"
                                                                        "c\0",
                                                                        4));
  EXPECT_EQ(registry_.CloseKey(key), ERROR_SUCCESS);
}

TEST_F(SystemRegistryTest, RootsAndNoKeyAreHandledAsTheProgramExpects) {
  platform::RegKey key = 99;
  EXPECT_EQ(registry_.OpenKey(kUser, "", &key), ERROR_SUCCESS);
  EXPECT_EQ(key, kUser);
  EXPECT_EQ(registry_.OpenKeyEx(kMachine, "", 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
  EXPECT_EQ(key, kMachine);
  EXPECT_EQ(registry_.CloseKey(kMachine), ERROR_SUCCESS);
  EXPECT_EQ(registry_.CloseKey(0), ERROR_SUCCESS);
  EXPECT_EQ(registry_.OpenKey(kUser, AppRegKey, &key), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(key, 0U);
  std::uint32_t size = 4;
  std::uint8_t data[4] = {};
  EXPECT_EQ(registry_.QueryValueEx(0, "x", nullptr, data, &size), ERROR_INVALID_HANDLE);
  EXPECT_EQ(registry_.DeleteKey(kUser, "\\"), ERROR_INVALID_PARAMETER);
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, top_));
}

}  // namespace
}  // namespace velunar::settings
