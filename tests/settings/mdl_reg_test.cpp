// The settings store end to end: MdlReg over the registry file in a
// temporary folder.
#include "settings/mdl_reg.h"

#include <gtest/gtest.h>

#include <cctype>

#include "tests/settings/scoped_registry.h"

namespace velunar::settings {
namespace {

using namespace std::string_literals;
using platform::HKEY_CURRENT_USER;
using platform::HKEY_LOCAL_MACHINE;
using platform::REG_BINARY;
using platform::REG_DWORD;
using platform::REG_SZ;
using testing::Exists;
using testing::WriteFile;

// A file the program writes is UTF-16LE with CRLF line ends; registry_.Text() decodes it.
constexpr char kFileStart[] = "Windows Registry Editor Version 5.00\r\n\r\n";
// The section line that heads the application's key in a file the program writes; expected file
// texts are built by appending value lines to kFileStart and this.
constexpr char kAppSection[] = "[HKEY_LOCAL_MACHINE\\Software\\KORVAT RODUVEZ\\Velunar\\1.0]\r\n";

// Sets the namespace-level AppRegKey before each test, so RegistryAccess calls here address the
// key the version gives. registry_ supplies the folder, path and decoded Text of the registry
// file.
class MdlRegTest : public ::testing::Test {
 protected:
  MdlRegTest() { AppRegKey = AppRegKeyFromVersion(); }
  // Clearing AppRegKey keeps one test's value from reaching the next.
  ~MdlRegTest() override { AppRegKey.clear(); }

  // A file holding `lines` under the application's key.
  void WriteAppKey(const std::string& lines) {
    // The folder is made first so WriteFile has somewhere to put the file. The lines are written
    // exactly as given, so tests can feed LF-ended lines the program would not write itself.
    testing::MakeFolder(registry_.folder() / "config/velunar");
    WriteFile(registry_.path(), kFileStart + std::string(kAppSection) + lines);
  }
  // Reads a value as REG_SZ under the application's key in HKEY_LOCAL_MACHINE; a missing value
  // gives default_text, which is kNotFoundText unless another is passed.
  std::string Read(const std::string& name, std::string_view default_text = kNotFoundText) {
    return RegistryAccess(HKEY_LOCAL_MACHINE, AppRegKey, name, REG_SZ, {}, kRegistryRead,
                          default_text);
  }

  testing::ScopedRegistry registry_;
};

// The key is Software\<first>\<second>\<major>.<minor>, and the minor number is printed as given,
// so 2 and 10 give "2.10".
TEST(AppRegKeyTest, FollowsTheVersionInformation) {
  EXPECT_EQ(AppRegKeyFromVersion(), "Software\\KORVAT RODUVEZ\\Velunar\\1.0");
  EXPECT_EQ(MakeAppRegKey("Şirket", "Ürün", 2, 10), "Software\\Şirket\\Ürün\\2.10");
}

// A read before any write gives the fourth argument, or kNotFoundText when it is left out, and no
// config folder is created.
TEST_F(MdlRegTest, FirstStartReadsEmptyFoldersAndCreatesNothing) {
  EXPECT_EQ(AppSetting(kRegistryRead, "", "KaynakDizin", ""), "");
  EXPECT_EQ(AppSetting(kRegistryRead, "", "HedefDizin", ""), "");
  EXPECT_EQ(AppSetting(kRegistryRead, "", "HedefDizin"), std::string(kNotFoundText));
  EXPECT_EQ(AppSetting(kRegistryRead, "", "HedefDizin", "yok"), "yok");
  EXPECT_FALSE(Exists(registry_.folder() / "config"));
}

// Writes return std::nullopt, and reads match names without case, as "hedefdizin" shows. New
// values appear in write order below the application's section, in CRLF lines.
TEST_F(MdlRegTest, WrittenFoldersComeBackAndSitUnderTheApplicationsKey) {
  EXPECT_EQ(AppSetting(kRegistryWrite, "", "KaynakDizin", "/home/ayşe/Belgeler"), std::nullopt);
  EXPECT_EQ(AppSetting(kRegistryWrite, "", "HedefDizin", "/media/ÇIĞÖŞÜ/yedek ığüşöç"),
            std::nullopt);
  EXPECT_EQ(AppSetting(kRegistryRead, "", "KaynakDizin", ""), "/home/ayşe/Belgeler");
  EXPECT_EQ(AppSetting(kRegistryRead, "", "hedefdizin", ""), "/media/ÇIĞÖŞÜ/yedek ığüşöç");
  EXPECT_EQ(registry_.Text(), kFileStart + std::string(kAppSection) +
                                  "\"KaynakDizin\"=\"/home/ayşe/Belgeler\"\r\n"
                                  "\"HedefDizin\"=\"/media/ÇIĞÖŞÜ/yedek ığüşöç\"\r\n");
}

// The window's folders go through the named calls; the file holds them
// byte for byte as AppSetting keeps them, and each reads what the other wrote.
TEST_F(MdlRegTest, NamedCallsKeepTheFoldersAsAppSettingDoes) {
  // ReadAppValue defaults to "" where AppSetting defaults to kNotFoundText. An empty value written
  // later reads back as "" rather than "yok", so an empty value and a missing one stay apart.
  EXPECT_EQ(ReadAppValue("KaynakDizin"), "");
  EXPECT_EQ(ReadAppValue("KaynakDizin", "yok"), "yok");
  EXPECT_FALSE(Exists(registry_.folder() / "config"));
  WriteAppValue("KaynakDizin", "/home/ayşe/Belgeler");
  AppSetting(kRegistryWrite, "", "HedefDizin", "/media/ÇIĞÖŞÜ/yedek ığüşöç"s);
  EXPECT_EQ(registry_.Text(), kFileStart + std::string(kAppSection) +
                                  "\"KaynakDizin\"=\"/home/ayşe/Belgeler\"\r\n"
                                  "\"HedefDizin\"=\"/media/ÇIĞÖŞÜ/yedek ığüşöç\"\r\n");
  EXPECT_EQ(ReadAppValue("hedefdizin"), "/media/ÇIĞÖŞÜ/yedek ığüşöç");
  EXPECT_EQ(AppSetting(kRegistryRead, "", "KaynakDizin", ""s), "/home/ayşe/Belgeler");
  WriteAppValue("KaynakDizin", "");
  EXPECT_EQ(ReadAppValue("KaynakDizin", "yok"), "");
}

TEST_F(MdlRegTest, WhatAppSettingDoesNotWriteLeavesTheFileAlone) {
  // With no value argument, each of these modes returns std::nullopt and leaves the file text
  // identical, and the stored value stays readable.
  WriteAppKey("\"KaynakDizin\"=\"/a\"\n");
  const std::string before = registry_.Text();
  for (const int mode : {1, 2, 3, 4, -1}) {
    EXPECT_EQ(AppSetting(mode, "", "KaynakDizin"), std::nullopt) << mode;
  }
  EXPECT_EQ(registry_.Text(), before);
  EXPECT_EQ(Read("KaynakDizin"), "/a");
}

TEST_F(MdlRegTest, ModesOtherThanReadAndWriteCreateNoFile) {
  // A write with no value and the two delete modes leave the config folder uncreated.
  AppSetting(kRegistryWrite, "", "KaynakDizin");
  AppSetting(kRegistryDeleteKey, "", "KaynakDizin", "x");
  AppSetting(kRegistryDeleteValue, "", "KaynakDizin", "x");
  EXPECT_FALSE(Exists(registry_.folder() / "config"));
}

struct StoredCase {
  const char* what;
  std::string lines;  // under the application's key; "" for no value
  std::string expected;
};

class StoredValueTest : public MdlRegTest, public ::testing::WithParamInterface<StoredCase> {};

// Each row writes the file by hand and reads the value as text, showing how each stored type is
// rendered.
TEST_P(StoredValueTest, ReadsAsText) {
  WriteAppKey(GetParam().lines);
  EXPECT_EQ(Read("Deger"), GetParam().expected) << GetParam().what;
}

// For raw REG_SZ data one trailing byte is dropped as the terminator even when it is a letter, so
// hex(1):61,62,63 reads "ab". DWORDs are unsigned decimal padded to at least three digits: 5 gives
// "005", 1234 stays "1234", and the one-byte hex(4):07 gives "007". Binary is uppercase hex with
// no separators, and EXPAND_SZ reads as its text with the zero dropped.
INSTANTIATE_TEST_SUITE_P(
    Types, StoredValueTest,
    ::testing::Values(StoredCase{"missing value", "\"Baska\"=\"x\"\n", std::string(kNotFoundText)},
                      StoredCase{"empty REG_SZ", "\"Deger\"=\"\"\n", ""},
                      StoredCase{"REG_SZ", "\"Deger\"=\"C:\\\\Veri\"\n", "C:\\Veri"},
                      StoredCase{"REG_SZ without its zero", "\"Deger\"=hex(1):61,62,63\n", "ab"},
                      StoredCase{"REG_SZ of no bytes", "\"Deger\"=hex(1):\n", ""},
                      StoredCase{"DWORD 5", "\"Deger\"=dword:00000005\n", "005"},
                      StoredCase{"DWORD 0", "\"Deger\"=dword:00000000\n", "000"},
                      StoredCase{"DWORD 1234", "\"Deger\"=dword:000004d2\n", "1234"},
                      StoredCase{"DWORD 305419896", "\"Deger\"=dword:12345678\n", "305419896"},
                      StoredCase{"DWORD unsigned", "\"Deger\"=dword:ffffffff\n", "4294967295"},
                      StoredCase{"short DWORD", "\"Deger\"=hex(4):07\n", "007"},
                      StoredCase{"BINARY 0,171", "\"Deger\"=hex:00,ab\n", "00AB"},
                      StoredCase{"BINARY 10,255", "\"Deger\"=hex:0a,ff\n", "0AFF"},
                      StoredCase{"empty BINARY", "\"Deger\"=hex:\n", ""},
                      StoredCase{"EXPAND_SZ", "\"Deger\"=hex(2):25,48,25,00\n", "%H%"}),
    [](const ::testing::TestParamInfo<StoredCase>& param_info) {
      // gtest accepts only letters, digits and underscores in parameter names, so every other
      // character of the description becomes '_'.
      std::string name = param_info.param.what;
      for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name;
    });

// A text of 2047 bytes reads back whole, but one of 2048 bytes reads as if it were missing and
// gives the default.
TEST_F(MdlRegTest, TextsUpTo2047BytesFitTheBuffer) {
  const std::string fits(2047, 'x');
  const std::string too_long(2048, 'y');
  AppSetting(kRegistryWrite, "", "Sigar", fits);
  AppSetting(kRegistryWrite, "", "Sigmaz", too_long);
  EXPECT_EQ(AppSetting(kRegistryRead, "", "Sigar", ""), fits);
  EXPECT_EQ(AppSetting(kRegistryRead, "", "Sigmaz", "varsayilan"), "varsayilan");
  EXPECT_EQ(AppSetting(kRegistryRead, "", "Sigmaz"), std::string(kNotFoundText));
}

TEST_F(MdlRegTest, WrittenValuesReadBackAsThePartsRulesSay) {
  // Each row writes one value through RegistryAccess, then checks the exact file line and what a
  // REG_SZ read of it returns.
  struct Case {
    std::uint32_t kind;
    RegistryValue value;
    const char* line;  // as the file keeps it
    const char* read_back;
  };
  // An empty RegistryValue (monostate) writes "", and under REG_SZ numbers become decimal text.
  // Under REG_DWORD a double rounds half to even (2.5 to 2, 3.5 to 4) and a numeric string is
  // parsed. A negative wraps to 32 bits, so -2 becomes fffffffe and reads as 4294967294, and text
  // that is not a number gives 0.
  const Case cases[] = {
      {REG_SZ, std::string("/home/ali"), "\"D\"=\"/home/ali\"", "/home/ali"},
      {REG_SZ, std::string(""), "\"D\"=\"\"", ""},
      {REG_SZ, std::monostate{}, "\"D\"=\"\"", ""},
      {REG_SZ, std::int64_t{42}, "\"D\"=\"42\"", "42"},
      {REG_SZ, 2.5, "\"D\"=\"2.5\"", "2.5"},
      {REG_DWORD, std::int64_t{5}, "\"D\"=dword:00000005", "005"},
      {REG_DWORD, 2.5, "\"D\"=dword:00000002", "002"},
      {REG_DWORD, 3.5, "\"D\"=dword:00000004", "004"},
      {REG_DWORD, std::string("305419896"), "\"D\"=dword:12345678", "305419896"},
      {REG_DWORD, std::int64_t{-2}, "\"D\"=dword:fffffffe", "4294967294"},
      {REG_DWORD, std::string("beş"), "\"D\"=dword:00000000", "000"},
      // Another kind stores the text as REG_SZ without its zero; the read
      // drops the last character as it drops a terminating zero.
      {REG_BINARY, std::string("abc"), "\"D\"=hex(1):61,00,62,00,63,00", "ab"},
  };
  for (const Case& c : cases) {
    // A write returns "" whatever default is passed. Each write replaces the single D line, so the
    // whole file text can be compared after every row.
    EXPECT_EQ(
        RegistryAccess(HKEY_LOCAL_MACHINE, AppRegKey, "D", c.kind, c.value, kRegistryWrite, "x"),
        "");
    EXPECT_EQ(registry_.Text(), kFileStart + std::string(kAppSection) + c.line + "\r\n") << c.line;
    EXPECT_EQ(Read("D"), c.read_back) << c.line;
  }
}

TEST_F(MdlRegTest, DeleteModesRemoveAValueAndAKey) {
  // These keys lie under HKEY_CURRENT_USER, outside the application's key, so the calls are not
  // bound to AppRegKey.
  RegistryAccess(HKEY_CURRENT_USER, "Software\\A\\B", "x", REG_SZ, std::string("1"), kRegistryWrite,
                 "");
  RegistryAccess(HKEY_CURRENT_USER, "Software\\A\\B", "y", REG_SZ, std::string("2"), kRegistryWrite,
                 "");
  // Deleting x returns "" and leaves its sibling y readable.
  EXPECT_EQ(RegistryAccess(HKEY_CURRENT_USER, "Software\\A\\B", "x", REG_SZ, {},
                           kRegistryDeleteValue, "d"),
            "");
  EXPECT_EQ(RegistryAccess(HKEY_CURRENT_USER, "Software\\A\\B", "x", REG_SZ, {}, kRegistryRead,
                           "silindi"),
            "silindi");
  EXPECT_EQ(RegistryAccess(HKEY_CURRENT_USER, "Software\\A\\B", "y", REG_SZ, {}, kRegistryRead,
                           "silindi"),
            "2");
  // A key with sub-keys stays; without them it goes.
  RegistryAccess(HKEY_CURRENT_USER, "Software\\A", "", REG_SZ, {}, kRegistryDeleteKey, "");
  EXPECT_EQ(RegistryAccess(HKEY_CURRENT_USER, "Software\\A\\B", "y", REG_SZ, {}, kRegistryRead,
                           "silindi"),
            "2");
  // A trailing backslash on the key name is accepted. Once B is gone, A stays in the file as a
  // section with no values.
  RegistryAccess(HKEY_CURRENT_USER, "Software\\A\\B\\", "", REG_SZ, {}, kRegistryDeleteKey, "");
  EXPECT_EQ(RegistryAccess(HKEY_CURRENT_USER, "Software\\A\\B", "y", REG_SZ, {}, kRegistryRead,
                           "silindi"),
            "silindi");
  EXPECT_EQ(registry_.Text(), std::string(kFileStart) + "[HKEY_CURRENT_USER\\Software\\A]\r\n");
}

TEST_F(MdlRegTest, OtherModeNumbersDoNothing) {
  WriteAppKey("\"D\"=\"1\"\n");
  const std::string before = registry_.Text();
  // Mode numbers 4 and -1 return "" and leave the file text unchanged.
  EXPECT_EQ(RegistryAccess(HKEY_LOCAL_MACHINE, AppRegKey, "D", REG_SZ, std::string("2"), 4, "x"),
            "");
  EXPECT_EQ(RegistryAccess(HKEY_LOCAL_MACHINE, AppRegKey, "D", REG_SZ, std::string("2"), -1, "x"),
            "");
  EXPECT_EQ(registry_.Text(), before);
}

// A hand-edited file has other keys, comments, and the application's section in different case
// with loose spacing. The writes rewrite only the KaynakDizin line, in canonical form, and add
// HedefDizin after the last value line, ahead of the trailing comment. The section header keeps
// its case.
TEST_F(MdlRegTest, ProgramsTwoWritesKeepAHandEditedFile) {
  const std::string edited =
      "Windows Registry Editor Version 5.00\r\n"
      "\r\n"
      "; elle eklendi\r\n"
      "[HKEY_CURRENT_USER\\Software\\Baska Program]\r\n"
      "\"Ayar\"=dword:00000001\r\n"
      "\r\n"
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\korvat roduvez\\Velunar\\1.0]\r\n"
      "  \"KaynakDizin\" = \"/eski\"   \r\n"
      "; hedef henüz yok\r\n";
  testing::MakeFolder(registry_.folder() / "config/velunar");
  WriteFile(registry_.path(), edited);
  AppSetting(kRegistryWrite, "", "KaynakDizin", "/yeni kaynak");
  AppSetting(kRegistryWrite, "", "HedefDizin", "/yeni hedef");
  EXPECT_EQ(registry_.Text(),
            "Windows Registry Editor Version 5.00\r\n"
            "\r\n"
            "; elle eklendi\r\n"
            "[HKEY_CURRENT_USER\\Software\\Baska Program]\r\n"
            "\"Ayar\"=dword:00000001\r\n"
            "\r\n"
            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\korvat roduvez\\Velunar\\1.0]\r\n"
            "\"KaynakDizin\"=\"/yeni kaynak\"\r\n"
            "\"HedefDizin\"=\"/yeni hedef\"\r\n"
            "; hedef henüz yok\r\n");
}

}  // namespace
}  // namespace velunar::settings
