// The text files and probes as every system has them; the refusals that
// each system makes in its own way are in file_probes_posix_test.cpp and
// files_win32_test.cpp.
#include "lib/files/file_probes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/files/write_failure.h"
#include "tests/support/current_folder.h"
#include "tests/support/name_limits.h"
#include "tests/support/temp_folder.h"

namespace velunar::files {
namespace {

using testing::Exists;
using testing::ListHidden;
using testing::ListTree;
using testing::MakeFolder;
using testing::MarkHidden;
using testing::Native;
using testing::ReadFile;
using testing::SetReadOnly;
using testing::WriteFile;

using testing::ScopedCurrentFolder;

#ifdef _WIN32
constexpr bool kWindows = true;
#else
constexpr bool kWindows = false;
#endif

std::string TooLongName() {
  return std::string(300, 'x');
}

// The reason that a failure reached the caller with: the system's own code,
// which meets the condition (an over-long name as its system refuses it).
void ExpectReason(const std::error_code& code, std::errc reason, const std::string& path) {
  if (reason == std::errc::filename_too_long) {
    EXPECT_TRUE(testing::IsTooLongNameRefusal(code)) << code << " " << path;
  } else {
    EXPECT_EQ(code, reason) << path;
  }
}

// Text files are in the system's 8-bit code page: UTF-8 on POSIX, where
// texts pass unchanged, and Windows-1254 on a Turkish Windows (the tests run
// under that locale there).
constexpr bool kAnsiCodePage = kWindows;

TEST(TextFileTest, WritesInTheSystemsCodePageAndReadsBack) {
  testing::TempFolder temp;
  struct {
    std::string text;
    std::string windows_bytes;  // in the file under Windows-1254
    std::string windows_read;   // ReadTextFile of it there
  } const cases[] = {
      {"abc", "abc", "abc"},
      {"", "", ""},
      {"Şükrü Iğdır'da çalışıyor.\r\n",
       "\xDE\xFCkr\xFC I\xF0"
       "d\xFDr'da \xE7"
       "al\xFD\xFE\xFDyor.\r\n",
       "Şükrü Iğdır'da çalışıyor.\r\n"},
      {"ğüşİ", "\xF0\xFC\xFE\xDD", "ğüşİ"},
      {"ends with a line break\n", "ends with a line break\n", "ends with a line break\n"},
      {std::string(100000, 'z') + "son", std::string(100000, 'z') + "son",
       std::string(100000, 'z') + "son"},
      // What the code page cannot hold becomes its default character, never
      // a look-alike ("a" for "ā", "8" for "∞").
      {"€ ā ∞ 日", "\x80 ? ? ?", "€ ? ? ?"},
      // A byte that begins no UTF-8 character is no character either.
      {std::string("nul\0byte\xFF\xFE", 10), std::string("nul\0byte??", 10),
       std::string("nul\0byte??", 10)},
  };
  for (const auto& c : cases) {
    const std::string path = temp / "metin dosyası ğüşiöç.txt";
    WriteTextFile(path, c.text);
    EXPECT_EQ(ReadFile(path), kAnsiCodePage ? c.windows_bytes : c.text)
        << c.text << ": written bare, no line break added";
    EXPECT_EQ(ReadTextFile(path), kAnsiCodePage ? c.windows_read : c.text) << c.text;
  }
}

TEST(TextFileTest, ReadsWhatOthersWrote) {
  testing::TempFolder temp;
  struct {
    std::string bytes;
    std::string posix_text;  // unchanged
    std::string windows_text;
  } const cases[] = {
      {"abc", "abc", "abc"},
      {"", "", ""},
      // An 8-bit Windows program's "ğüşİ".
      {"\xF0\xFC\xFE\xDD", "\xF0\xFC\xFE\xDD", "ğüşİ"},
      // UTF-8 is read as the code page's characters there, as such a program reads it.
      {"\xC4\x9F\xC3\xBC", "ğü", "ÄŸÃ¼"},
  };
  for (const auto& c : cases) {
    WriteFile(temp / "metin.txt", c.bytes);
    EXPECT_EQ(ReadTextFile(temp / "metin.txt"), kAnsiCodePage ? c.windows_text : c.posix_text)
        << c.bytes;
  }
}

TEST(TextFileTest, WritingOverALongerFileLeavesOnlyTheNewText) {
  testing::TempFolder temp;
  WriteFile(temp / "a.txt", std::string(5000, 'e'));
  WriteTextFile(temp / "a.txt", "yeni");
  EXPECT_EQ(ReadFile(temp / "a.txt"), "yeni");
  WriteTextFile(temp / "a.txt", "");
  EXPECT_EQ(ReadFile(temp / "a.txt"), "");
}

TEST(TextFileTest, FailuresReachTheCallerWithThePath) {
  testing::TempFolder temp;
  MakeFolder(temp / "klasör");
  const std::string too_long = temp / TooLongName();
  struct {
    std::string path;
    std::errc reason;
  } const writes[] = {{temp / Native("yok/a.txt"), std::errc::no_such_file_or_directory},
                      {temp / "klasör", std::errc::is_a_directory},
                      {too_long, std::errc::filename_too_long}},
          reads[] = {{temp / "yok.txt", std::errc::no_such_file_or_directory},
                     {temp / "klasör", std::errc::is_a_directory},
                     {too_long, std::errc::filename_too_long}};
  for (const auto& w : writes) {
    try {
      WriteTextFile(w.path, "x");
      ADD_FAILURE() << "no failure writing " << w.path;
    } catch (const std::filesystem::filesystem_error& e) {
      EXPECT_EQ(e.path1(), w.path);
      ExpectReason(e.code(), w.reason, w.path);
    }
  }
  for (const auto& r : reads) {
    try {
      (void)ReadTextFile(r.path);
      ADD_FAILURE() << "no failure reading " << r.path;
    } catch (const std::filesystem::filesystem_error& e) {
      EXPECT_EQ(e.path1(), r.path);
      ExpectReason(e.code(), r.reason, r.path);
    }
  }
}

TEST(TextFileTest, LeavesAReadOnlyFileAsItWas) {
  // The read-only attribute, or on POSIX the owner's write bit, which holds
  // for root too.
  testing::TempFolder temp;
  const std::string path = temp / "salt okunur.txt";
  WriteFile(path, "eski metin");
  SetReadOnly(path);
  EXPECT_EQ(WriteFailure(path, "yeni"), std::errc::permission_denied);
  EXPECT_EQ(ReadFile(path), "eski metin");
  SetReadOnly(path, false);
  WriteTextFile(path, "yeni");
  EXPECT_EQ(ReadFile(path), "yeni");
}

TEST(RemoveFileTest, DeletesEveryMatchingPlainFile) {
  testing::TempFolder temp;
  for (const char* name : {"a.txt", "B.TXT", "çğ ş.txt", "keep.dat", ".gizli.txt"}) {
    WriteFile(temp / name, name);
  }
  MarkHidden(temp / ".gizli.txt");
  MakeFolder(temp / "klasör.txt");
  EXPECT_TRUE(RemoveFile(temp / "*.txt"));
  EXPECT_EQ(ListTree(temp.path()), "keep.dat\nklasör.txt/\n")
      << "case is ignored; folders and hidden files stay";
  EXPECT_EQ(ListHidden(temp.path()), ".gizli.txt\n");
  EXPECT_FALSE(RemoveFile(temp / "*.txt")) << "nothing matches any more";
}

TEST(RemoveFileTest, FalseWhenNothingOrTheWrongThingIsNamed) {
  testing::TempFolder temp;
  WriteFile(temp / "a.txt", "a");
  MakeFolder(temp / "klasör");
  const std::string cases[] = {temp / "missing.txt",
                               temp / "klasör",
                               temp / Native("klasör/"),
                               temp / "A.TXT",  // exactly on POSIX; on Windows as a.txt, kept below
                               temp / Native("yok/*.*"),
                               temp / TooLongName(),
                               "",
                               temp.path()};
  for (const std::string& path : cases) {
    if (kWindows && path == temp / "A.TXT") continue;  // SystemNamesTest: it is a.txt there
    EXPECT_FALSE(RemoveFile(path)) << path;
  }
  EXPECT_EQ(ListTree(temp.path()), "a.txt\nklasör/\n");
  EXPECT_TRUE(RemoveFile(temp / "a.txt"));
  EXPECT_FALSE(Exists(temp / "a.txt"));
}

TEST(RemoveFileTest, KeepsReadOnlyFilesAndStillDeletesTheOthers) {
  // The read-only attribute, or on POSIX the owner's write bit, which holds
  // for root too.
  testing::TempFolder temp;
  WriteFile(temp / "a.log", "a");
  WriteFile(temp / "b.log", "salt okunur");
  WriteFile(temp / "c.log", "c");
  SetReadOnly(temp / "b.log");
  EXPECT_FALSE(RemoveFile(temp / "*.log"));
  EXPECT_EQ(ListTree(temp.path()), "b.log\n");
  EXPECT_FALSE(RemoveFile(temp / "b.log"));
  EXPECT_EQ(ReadFile(temp / "b.log"), "salt okunur");
}

TEST(IsFolderWritableTest, ProbesWithoutTouchingTheUsersFiles) {
  testing::TempFolder temp;
  // A file of the name that an older probe used: it must survive untouched.
  WriteFile(temp / "test.tst", "kullanıcının verisi");
  EXPECT_TRUE(IsFolderWritable(temp.path()));
  EXPECT_TRUE(IsFolderWritable(temp.path().substr(0, temp.path().size() - 1)));
  EXPECT_TRUE(IsFolderWritable("  " + temp.path() + "  "));
  EXPECT_EQ(ReadFile(temp / "test.tst"), "kullanıcının verisi");
  EXPECT_EQ(ListTree(temp.path()), "test.tst\n");
  EXPECT_EQ(ListHidden(temp.path()), "") << "no probe file is left behind";
}

TEST(IsFolderWritableTest, EmptyTextProbesTheCurrentFolder) {
  testing::TempFolder temp;
  ScopedCurrentFolder here(temp.path());
  EXPECT_TRUE(IsFolderWritable(""));
  EXPECT_EQ(ListTree(temp.path()) + ListHidden(temp.path()), "");
}

TEST(IsFolderWritableTest, FalseForWhatCannotTakeAFile) {
  testing::TempFolder temp;
  WriteFile(temp / "dosya", "x");
  for (const std::string& folder :
       {temp / "yok", temp / Native("yok/alt/"), temp / "dosya", temp / TooLongName()}) {
    EXPECT_FALSE(IsFolderWritable(folder)) << folder;
  }
  EXPECT_EQ(ReadFile(temp / "dosya"), "x");
}

TEST(IsFolderTest, TellsFoldersFromEverythingElse) {
  testing::TempFolder temp;
  MakeFolder(temp / "Şirket Belgeleri");
  MakeFolder(temp / ".gizli");
  MarkHidden(temp / ".gizli");
  WriteFile(temp / "a.txt", "a");
  struct {
    std::string path;
    bool folder;
  } const cases[] = {
      {temp / "Şirket Belgeleri", true},
      {temp / Native("Şirket Belgeleri/"), true},
      {"  " + temp / Native("Şirket Belgeleri/  "), true},
      {temp / "Şirket*", true},  // the first match decides
      {temp / "a.txt", false},
      {temp / Native("a.txt/"), false},
      {temp / "*.txt", false},
      {temp / "yok", false},
      {temp / Native("yok/alt"), false},
      {temp / ".gizli", false},  // hidden
      {temp / TooLongName(), false},
      {"", false},
      {"   ", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsFolder(c.path), c.folder) << c.path;
}

TEST(IsFolderTest, BareNameIsLookedUpInTheCurrentFolder) {
  testing::TempFolder temp;
  MakeFolder(temp / "Alt");
  WriteFile(temp / "dosya", "x");
  ScopedCurrentFolder here(temp.path());
  EXPECT_TRUE(IsFolder("Alt"));
  EXPECT_TRUE(IsFolder(Native("Alt/")));
  EXPECT_FALSE(IsFolder("dosya"));
  EXPECT_FALSE(IsFolder("yok"));
}

}  // namespace
}  // namespace velunar::files
