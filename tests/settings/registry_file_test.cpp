// The registry's rules over a store in memory, where a failing disk and a
// damaged file are easy to arrange.
#include "settings/registry_file.h"

#include <gtest/gtest.h>

#include <array>

#include "tests/settings/utf16_text.h"

namespace velunar::settings {
namespace {

using namespace platform;  // the registry's types, root keys and status numbers

using namespace std::string_literals;

// Keeps the registry file as an optional string, so tests can plant damaged or foreign text
// directly and watch each read and each change. Modify runs the registry's decision first and only
// then applies it.
class MemoryStore final : public RegistryStore {
 public:
  std::optional<std::string> text;  // nullopt: no file
  bool refuse_writes = false;
  // Counts Read calls, whether or not a file exists.
  int reads = 0;
  // Counts every Modify call, including those whose decision writes nothing. The create test uses
  // this to show that a repeated create reaches the store without changing its text.
  int changes = 0;
  // Each text that a decision moved out of the way, in the order it happened.
  std::vector<std::string> set_aside;

  ReadResult Read(std::string& out) override {
    ++reads;
    out = text.value_or("");
    return text ? ReadResult::kRead : ReadResult::kMissing;
  }
  RegStatus Modify(
      const std::function<Decision(const std::string& current, bool exists)>& decide) override {
    ++changes;
    const Decision decision = decide(text.value_or(""), text.has_value());
    // The refusal comes after decide has run but before anything changes, so a failed write leaves
    // text and set_aside exactly as they were. A decision that writes nothing still returns its
    // own status even while writes are refused.
    if (refuse_writes && (decision.set_aside || decision.text)) return ERROR_REGISTRY_IO_FAILED;
    if (decision.set_aside) {
      // The old text is saved before reset, so a decision can both set the file aside and supply
      // new text in one call.
      set_aside.push_back(*text);
      text.reset();
    }
    if (decision.text) text = *decision.text;
    return decision.status;
  }
};

// Each test gets an empty store and a FileRegistry built over it. The helpers turn handles and
// byte buffers into strings that EXPECT_EQ can compare.
class FileRegistryTest : public ::testing::Test {
 protected:
  // Records a failure rather than aborting, and then returns 0. The caller owns the handle and
  // closes it.
  RegKey Create(std::string_view path) {
    RegKey key = 0;
    EXPECT_EQ(registry_.CreateKey(HKEY_CURRENT_USER, path, &key), ERROR_SUCCESS);
    return key;
  }
  // Sends the bytes exactly as given, so a string value needs its terminating NUL written into
  // data: "abcdef\0"s is 7 bytes. The default type 1 is the one that QueryValueEx reports as
  // REG_SZ.
  RegStatus Set(RegKey key, std::string_view name, const std::string& data,
                std::uint32_t type = 1) {
    return registry_.SetValueEx(key, name, type, reinterpret_cast<const std::uint8_t*>(data.data()),
                                static_cast<std::uint32_t>(data.size()));
  }
  // The value's bytes through a handle opened for the purpose, or the status.
  std::string Get(std::string_view path, std::string_view name, std::uint32_t* type = nullptr) {
    RegKey key = 0;
    // A nonzero status becomes its number, so a missing key reads as "open 2".
    if (const RegStatus status = registry_.OpenKey(HKEY_CURRENT_USER, path, &key)) {
      return "open " + std::to_string(status);
    }
    // Values longer than 64 bytes come back as a "query" status instead of their bytes.
    std::array<std::uint8_t, 64> buffer{};
    std::uint32_t size = buffer.size();
    const RegStatus status = registry_.QueryValueEx(key, name, type, buffer.data(), &size);
    registry_.CloseKey(key);
    if (status != ERROR_SUCCESS) return "query " + std::to_string(status);
    // On success, size has been lowered to the bytes actually stored, so any trailing NUL is kept.
    return std::string(reinterpret_cast<const char*>(buffer.data()), size);
  }

  MemoryStore store_;
  // Members are constructed in declaration order, so store_ already exists when registry_ is built
  // from it.
  FileRegistry registry_{store_};
};

TEST_F(FileRegistryTest, ReadsOfAnEmptyRegistryChangeNothing) {
  // Seeded with a nonzero value so the test can see that a failed open clears the handle.
  RegKey key = 7;
  EXPECT_EQ(registry_.OpenKey(HKEY_LOCAL_MACHINE, "Software\\Yok", &key), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(key, 0U);
  std::uint32_t size = 8;
  std::array<std::uint8_t, 8> buffer{};
  // Handle 0 is never valid. A root key is a valid handle with no values, so the query at the next
  // step reports not found instead.
  EXPECT_EQ(registry_.QueryValueEx(0, "x", nullptr, buffer.data(), &size), ERROR_INVALID_HANDLE);
  EXPECT_EQ(registry_.CloseKey(0), ERROR_INVALID_HANDLE);
  EXPECT_EQ(registry_.QueryValueEx(HKEY_LOCAL_MACHINE, "x", nullptr, buffer.data(), &size),
            ERROR_FILE_NOT_FOUND);
  // Reads must never reach Modify or bring a file into being.
  EXPECT_EQ(store_.changes, 0);
  EXPECT_FALSE(store_.text);
}

TEST_F(FileRegistryTest, CreateMakesMissingParentsAndIgnoresATrailingBackslash) {
  const RegKey key = Create("Software\\Şirket\\Ürün\\1.0\\");
  EXPECT_NE(key, 0U);
  EXPECT_EQ(registry_.FlushKey(key), ERROR_SUCCESS);
  EXPECT_EQ(registry_.CloseKey(key), ERROR_SUCCESS);
  EXPECT_EQ(registry_.CloseKey(key), ERROR_INVALID_HANDLE);
  // Names match regardless of case, so "ŞIRKET" finds "Şirket". Each parent made on the way can be
  // opened.
  for (const char* path : {"Software", "software\\ŞIRKET", "Software\\Şirket\\Ürün\\1.0"}) {
    RegKey opened = 0;
    EXPECT_EQ(registry_.OpenKey(HKEY_CURRENT_USER, path, &opened), ERROR_SUCCESS) << path;
    EXPECT_NE(opened, 0U);
    registry_.CloseKey(opened);
  }
  // Only the leaf key gets a section, in the spelling of its first creation.
  EXPECT_EQ(testing::FileText(*store_.text),
            "Windows Registry Editor Version 5.00\r\n\r\n"
            "[HKEY_CURRENT_USER\\Software\\Şirket\\Ürün\\1.0]\r\n");
  // Creating it again writes nothing.
  registry_.CloseKey(Create("SOFTWARE\\şirket\\ürün\\1.0"));
  // Only two store changes are counted, and the text is unchanged, so the differently-cased create
  // found the existing key.
  EXPECT_EQ(store_.changes, 2);
  EXPECT_EQ(testing::FileText(*store_.text),
            "Windows Registry Editor Version 5.00\r\n\r\n"
            "[HKEY_CURRENT_USER\\Software\\Şirket\\Ürün\\1.0]\r\n");
}

TEST_F(FileRegistryTest, PathsThatWouldBreakTheFileAreRefused) {
  // The string literals keep the embedded NUL. A newline or CR would split a line of the file, and
  // a leading or doubled backslash makes an empty name.
  for (const std::string& path : {"\\A"s, "A\\\\B"s, "A\nB"s, "A\rB"s, "A\0B"s}) {
    RegKey key = 5;
    EXPECT_EQ(registry_.CreateKey(HKEY_CURRENT_USER, path, &key), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(key, 0U);
  }
  // HKEY_CURRENT_USER\A\...: 512 levels below the root are the registry's limit.
  std::string deepest = "A";
  // "A" plus 511 more gives 512 levels; adding "\\B" would make 513.
  for (int level = 1; level < 512; ++level) deepest += "\\A";
  registry_.CloseKey(Create(deepest));
  RegKey deeper = 5;
  EXPECT_EQ(registry_.CreateKey(HKEY_CURRENT_USER, deepest + "\\B", &deeper),
            ERROR_INVALID_PARAMETER);
  EXPECT_EQ(deeper, 0U);
  // The key opens and only lacks the value, so a 512-level key survives being written and read
  // back.
  EXPECT_EQ(Get(deepest, "x"), "query 2");  // the file holding the deepest key reads
  const RegKey key = Create("A");
  EXPECT_EQ(Set(key, "a\nb", "x"), ERROR_INVALID_PARAMETER);
  RegKey other = 5;
  EXPECT_EQ(registry_.CreateKey(0x80000003U, "A", &other), ERROR_INVALID_HANDLE);  // HKEY_USERS
}

TEST_F(FileRegistryTest, QueryGivesTypeAndSizeAndRefusesASmallBuffer) {
  const RegKey key = Create("A");
  ASSERT_EQ(Set(key, "t", "abcdef\0"s), ERROR_SUCCESS);
  std::uint32_t type = 0;
  std::uint32_t size = 0;
  // Value names match regardless of case. A null buffer with a size pointer asks for the size
  // alone.
  EXPECT_EQ(registry_.QueryValueEx(key, "T", &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_SZ);
  EXPECT_EQ(size, 7U);
  std::array<std::uint8_t, 7> buffer{};
  size = 6;
  // A buffer one byte short fails, and size reports the 7 bytes needed.
  EXPECT_EQ(registry_.QueryValueEx(key, "t", &type, buffer.data(), &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 7U);
  size = 7;
  EXPECT_EQ(registry_.QueryValueEx(key, "t", &type, buffer.data(), &size), ERROR_SUCCESS);
  EXPECT_EQ(std::string(buffer.begin(), buffer.end()), "abcdef\0"s);
  EXPECT_EQ(registry_.QueryValueEx(key, "t", &type, buffer.data(), nullptr),
            ERROR_INVALID_PARAMETER);
  EXPECT_EQ(registry_.QueryValueEx(key, "u", &type, buffer.data(), &size), ERROR_FILE_NOT_FOUND);
}

TEST_F(FileRegistryTest, ValuesKeepTheirBytesAndTypes) {
  const RegKey key = Create("A");
  // Covers a string with and without its NUL, an empty string, and the standard DWORD, binary,
  // multi-string and expandable types. Each must come back byte for byte.
  const std::vector<std::pair<std::uint32_t, std::string>> values = {
      {1, "/home/ayşe\0"s}, {1, "no zero"},   {1, ""},         {4, "\x05\0\0\0"s},
      {3, "\x00\xab"s},     {7, "a\0b\0\0"s}, {2, "%HOME%\0"s}};
  for (std::size_t i = 0; i < values.size(); ++i) {
    ASSERT_EQ(Set(key, "v" + std::to_string(i), values[i].second, values[i].first), ERROR_SUCCESS);
  }
  for (std::size_t i = 0; i < values.size(); ++i) {
    std::uint32_t type = 99;
    // Reads back under an upper-case name. The type is seeded with 99 so an unchanged type would
    // fail.
    EXPECT_EQ(Get("A", "V" + std::to_string(i), &type), values[i].second) << i;
    EXPECT_EQ(type, values[i].first) << i;
  }
}

TEST_F(FileRegistryTest, OpenKeyExOfTheEmptyPathIsTheRootItself) {
  RegKey key = 0;
  // An empty path gives back the root handle itself, and closing it succeeds.
  EXPECT_EQ(registry_.OpenKeyEx(HKEY_LOCAL_MACHINE, "", 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
  EXPECT_EQ(key, HKEY_LOCAL_MACHINE);
  EXPECT_EQ(registry_.CloseKey(key), ERROR_SUCCESS);
}

TEST_F(FileRegistryTest, DeleteKeyAndValue) {
  registry_.CloseKey(Create("A\\B"));
  const RegKey key = Create("A\\B\\C");
  ASSERT_EQ(Set(key, "x", "1"), ERROR_SUCCESS);
  // A key that still has a subkey is refused deletion.
  EXPECT_EQ(registry_.DeleteKey(HKEY_CURRENT_USER, "A\\B"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(registry_.DeleteValue(key, "X"), ERROR_SUCCESS);
  EXPECT_EQ(registry_.DeleteValue(key, "x"), ERROR_FILE_NOT_FOUND);
  // A different case and a trailing backslash still find the key.
  EXPECT_EQ(registry_.DeleteKey(HKEY_CURRENT_USER, "a\\b\\c\\"), ERROR_SUCCESS);
  EXPECT_EQ(registry_.DeleteKey(HKEY_CURRENT_USER, "A\\B\\C"), ERROR_FILE_NOT_FOUND);
  // Writing through a handle whose key is gone fails and recreates nothing.
  EXPECT_EQ(Set(key, "x", "2"), ERROR_KEY_DELETED);
  // The key is gone but its parent stays, now without a value.
  EXPECT_EQ(Get("A\\B\\C", "x"), "open 2");
  EXPECT_EQ(Get("A\\B", "x"), "query 2");
  // The root itself cannot be deleted.
  EXPECT_EQ(registry_.DeleteKey(HKEY_CURRENT_USER, ""), ERROR_INVALID_PARAMETER);
}

TEST_F(FileRegistryTest, AFailedWriteLeavesTheRegistryAsItWas) {
  const RegKey key = Create("A");
  ASSERT_EQ(Set(key, "x", "eski"), ERROR_SUCCESS);
  const std::string before = *store_.text;
  store_.refuse_writes = true;
  // Both the set and the delete decide to write, so both meet the refusal.
  EXPECT_EQ(Set(key, "x", "yeni"), ERROR_REGISTRY_IO_FAILED);
  EXPECT_EQ(registry_.DeleteValue(key, "x"), ERROR_REGISTRY_IO_FAILED);
  EXPECT_EQ(*store_.text, before);
  EXPECT_EQ(Get("A", "x"), "eski");
}

TEST_F(FileRegistryTest, ADamagedFileReadsAsMissingAndIsSetAsideByTheNextWrite) {
  // The file ends inside a quoted string.
  const std::string damaged =
      "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\A]\n\"x\"=\"kes";
  store_.text = damaged;
  RegKey key = 9;
  EXPECT_EQ(registry_.OpenKey(HKEY_CURRENT_USER, "A", &key), ERROR_BADDB);
  EXPECT_EQ(key, 0U);
  std::uint32_t size = 0;
  // A root handle also reports the damage, not a missing value.
  EXPECT_EQ(registry_.QueryValueEx(HKEY_CURRENT_USER, "x", nullptr, nullptr, &size), ERROR_BADDB);
  EXPECT_TRUE(store_.set_aside.empty());

  // A deletion that finds nothing to delete leaves the damaged file alone.
  EXPECT_NE(registry_.DeleteKey(HKEY_CURRENT_USER, "B"), ERROR_SUCCESS);
  EXPECT_TRUE(store_.set_aside.empty());
  EXPECT_EQ(*store_.text, damaged);

  // By the end of the next write, the damaged text has been set aside exactly once and replaced by
  // a fresh file.
  key = Create("A");
  ASSERT_EQ(Set(key, "x", "yeni"), ERROR_SUCCESS);
  EXPECT_EQ(store_.set_aside, std::vector<std::string>{damaged});
  EXPECT_EQ(Get("A", "x"), "yeni");
}

TEST_F(FileRegistryTest, AnExportOfEitherVersionIsReadAndKeptInItsForm) {
  // A UTF-16 export: read directly, and changed in UTF-16.
  store_.text = testing::Utf16File(
      "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\A]\r\n"
      "\"e\"=hex(2):25,00,50,00,41,00,54,00,48,00,25,00,00,00\r\n");
  std::uint32_t type = 0;
  // The stored hex(2) data come back as 8-bit text with one NUL, not as the file's UTF-16 bytes.
  EXPECT_EQ(Get("A", "e", &type), "%PATH%\0"s);
  EXPECT_EQ(type, 2U);
  const RegKey key = Create("A");
  // A multi-string is written as hex(7) in the file's UTF-16 form.
  ASSERT_EQ(Set(key, "m", "ş\0\0"s, 7), ERROR_SUCCESS);
  EXPECT_EQ(testing::FileText(*store_.text),
            "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\A]\r\n"
            "\"e\"=hex(2):25,00,50,00,41,00,54,00,48,00,25,00,00,00\r\n"
            "\"m\"=hex(7):5f,01,00,00,00,00\r\n");
  EXPECT_EQ(Get("A", "m"), "ş\0\0"s);
  // What a UTF-16 file cannot hold is refused, and the file stays as it was.
  const std::string before = *store_.text;
  // 0xff is not valid UTF-8, so it cannot become UTF-16. This holds in value data, in value names
  // and in key paths.
  EXPECT_EQ(Set(key, "s", "\xff\0"s), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(Set(key, "\xff", "1"), ERROR_INVALID_PARAMETER);
  RegKey other = 5;
  EXPECT_EQ(registry_.CreateKey(HKEY_CURRENT_USER, "A\\\xff", &other), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(*store_.text, before);
  EXPECT_EQ(Set(key, "b", "\xff", 3), ERROR_SUCCESS);  // binary data are bytes
  registry_.CloseKey(key);

  // A REGEDIT4 file stays one, in its 8-bit form.
  store_.text = "REGEDIT4\n\n[HKEY_CURRENT_USER\\A]\n\"x\"=\"1\"\n";
  // A REGEDIT4 string reads back with a NUL added.
  EXPECT_EQ(Get("A", "x"), "1\0"s);
  const RegKey old = Create("A");
  ASSERT_EQ(Set(old, "y", "ayşe\0"s), ERROR_SUCCESS);
  EXPECT_EQ(*store_.text, "REGEDIT4\n\n[HKEY_CURRENT_USER\\A]\n\"x\"=\"1\"\n\"y\"=\"ayşe\"\n");
  registry_.CloseKey(old);
}

TEST_F(FileRegistryTest, AUtf8FileIsWrittenBackAsRegeditWritesUnlessItHoldsOtherBytes) {
  // A 5.00 header in 8-bit text with LF line ends.
  store_.text = "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\A]\n\"x\"=\"ayşe\"\n";
  const RegKey key = Create("A");
  EXPECT_EQ(*store_.text,
            "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\A]\n"
            "\"x\"=\"ayşe\"\n");  // nothing changed, nothing written
  ASSERT_EQ(Set(key, "y", "1\0"s), ERROR_SUCCESS);
  // The first real change rewrites the file as UTF-16LE with its byte order mark, keeping the LF
  // line ends.
  EXPECT_EQ(store_.text->substr(0, 2), "\xFF\xFE");
  EXPECT_EQ(testing::FileText(*store_.text),
            "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\A]\n"
            "\"x\"=\"ayşe\"\n\"y\"=\"1\"\n");
  // A text that is not UTF-8 (a Linux folder name may hold any bytes) keeps the file in UTF-8.
  store_.text = "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\A]\n";
  // The data are not valid UTF-8, so the file stays 8-bit and the value is written as hex(1)
  // bytes. It reads back unchanged.
  ASSERT_EQ(Set(key, "k", "/ev/\xfe\0"s), ERROR_SUCCESS);
  EXPECT_EQ(*store_.text,
            "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\A]\n"
            "\"k\"=hex(1):2f,65,76,2f,fe,00\n");
  EXPECT_EQ(Get("A", "k"), "/ev/\xfe\0"s);
  registry_.CloseKey(key);
}

TEST_F(FileRegistryTest, EveryReadGoesToTheStore) {
  const RegKey key = Create("A");
  ASSERT_EQ(Set(key, "x", "1"), ERROR_SUCCESS);
  // Text replaced directly in the store is what the next Get sees, so the registry holds no cached
  // copy. A header without its blank line still parses.
  store_.text = "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\A]\n\"x\"=\"2\"\n";
  EXPECT_EQ(Get("A", "x"), "2\0"s);
}

}  // namespace
}  // namespace velunar::settings
