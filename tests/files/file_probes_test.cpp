#include "lib/files/file_probes.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <string>

#include "tests/files/current_folder.h"
#include "tests/support/temp_folder.h"

namespace velunar::files {
namespace {

using testing::Exists;
using testing::ListHidden;
using testing::ListTree;
using testing::MakeFolder;
using testing::ReadFile;
using testing::WriteFile;

using testing::ScopedCurrentFolder;

std::string TooLongName() {
  return std::string(300, 'x');
}

TEST(TextFileTest, RoundTripsEveryByte) {
  testing::TempFolder temp;
  const std::string texts[] = {"abc",
                               "",
                               "Şükrü Iğdır'da çalışıyor.\r\n",
                               "ends with a line break\n",
                               std::string("nul\0byte\xFF\xFE", 10),
                               std::string(100000, 'z') + "son"};
  for (const std::string& text : texts) {
    const std::string path = temp / "metin dosyası ğüşiöç.txt";
    WriteTextFile(path, text);
    EXPECT_EQ(ReadFile(path), text) << "written bare, no line break added";
    EXPECT_EQ(ReadTextFile(path), text);
  }
}

TEST(TextFileTest, ReadsWhatOthersWrote) {
  testing::TempFolder temp;
  WriteFile(temp / "abc.txt", "abc");
  WriteFile(temp / "empty.txt", "");
  EXPECT_EQ(ReadTextFile(temp / "abc.txt"), "abc");
  EXPECT_EQ(ReadTextFile(temp / "empty.txt"), "");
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
  } const writes[] = {{temp / "yok/a.txt", std::errc::no_such_file_or_directory},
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
      EXPECT_EQ(e.code(), std::make_error_code(w.reason)) << w.path;
    }
  }
  for (const auto& r : reads) {
    try {
      (void)ReadTextFile(r.path);
      ADD_FAILURE() << "no failure reading " << r.path;
    } catch (const std::filesystem::filesystem_error& e) {
      EXPECT_EQ(e.path1(), r.path);
      EXPECT_EQ(e.code(), std::make_error_code(r.reason)) << r.path;
    }
  }
}

// What a refused write throws: the reason, and the message in `what`.
std::error_code WriteFailure(const std::string& path, const std::string& text,
                             std::string* what = nullptr) {
  try {
    WriteTextFile(path, text);
  } catch (const std::filesystem::filesystem_error& e) {
    EXPECT_EQ(e.path1(), path);
    if (what != nullptr) *what = e.what();
    return e.code();
  }
  return {};
}

TEST(TextFileTest, RefusesAFifoAtOnceWithOrWithoutAReader) {
  testing::TempFolder temp;
  const std::string fifo = temp / "kuyruk";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0666), 0);
  // Run in the background, so that a write that waits for a reader shows as
  // a failure instead of hanging the test; a reader opened then frees it.
  std::string what;
  auto refused = std::async(std::launch::async, [&] { return WriteFailure(fifo, "x", &what); });
  if (refused.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    ADD_FAILURE() << "the write waits for a reader";
    const int release = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    refused.wait();
    close(release);
  }
  EXPECT_EQ(refused.get(), std::errc::invalid_argument);
  EXPECT_NE(what.find("not a regular file"), std::string::npos) << what;

  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_EQ(WriteFailure(fifo, "x"), std::errc::invalid_argument);
  char byte = 0;
  EXPECT_LE(read(reader, &byte, 1), 0) << "nothing reached the reader";
  close(reader);
  EXPECT_THROW((void)ReadTextFile(fifo), std::filesystem::filesystem_error);
}

TEST(TextFileTest, LeavesAReadOnlyFileAsItWas) {
  // The owner's write bit is the read-only attribute's counterpart, which
  // holds for root too.
  testing::TempFolder temp;
  const std::string path = temp / "salt okunur.txt";
  WriteFile(path, "eski metin");
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  EXPECT_EQ(WriteFailure(path, "yeni"), std::errc::permission_denied);
  EXPECT_EQ(ReadFile(path), "eski metin");
  ASSERT_EQ(chmod(path.c_str(), 0644), 0);
  WriteTextFile(path, "yeni");
  EXPECT_EQ(ReadFile(path), "yeni");
}

TEST(TextFileTest, ANewFileIsWrittenWhateverTheUmaskMakesOfIt) {
  testing::TempFolder temp;
  const mode_t old_mask = umask(0277);
  const std::error_code failure = WriteFailure(temp / "yeni.txt", "metin");
  umask(old_mask);
  EXPECT_FALSE(failure) << failure.message();
  EXPECT_EQ(ReadFile(temp / "yeni.txt"), "metin");
}

TEST(RemoveFileTest, DeletesEveryMatchingPlainFile) {
  testing::TempFolder temp;
  for (const char* name : {"a.txt", "B.TXT", "çğ ş.txt", "keep.dat", ".gizli.txt"}) {
    WriteFile(temp / name, name);
  }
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
  const std::string cases[] = {temp / "missing.txt", temp / "klasör",      temp / "klasör/",
                               temp / "A.TXT",  // a plain name is compared exactly
                               temp / "yok/*.*",     temp / TooLongName(), "",
                               temp.path()};
  for (const std::string& path : cases) EXPECT_FALSE(RemoveFile(path)) << path;
  EXPECT_EQ(ListTree(temp.path()), "a.txt\nklasör/\n");
  EXPECT_TRUE(RemoveFile(temp / "a.txt"));
  EXPECT_FALSE(Exists(temp / "a.txt"));
}

TEST(RemoveFileTest, KeepsReadOnlyFilesAndStillDeletesTheOthers) {
  // The owner's write bit is the read-only attribute's counterpart, which
  // holds for root too.
  testing::TempFolder temp;
  WriteFile(temp / "a.log", "a");
  WriteFile(temp / "b.log", "salt okunur");
  WriteFile(temp / "c.log", "c");
  ASSERT_EQ(chmod((temp / "b.log").c_str(), 0444), 0);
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
       {temp / "yok", temp / "yok/alt/", temp / "dosya", temp / TooLongName()}) {
    EXPECT_FALSE(IsFolderWritable(folder)) << folder;
  }
  EXPECT_EQ(ReadFile(temp / "dosya"), "x");
}

TEST(IsFolderWritableTest, FalseForAReadOnlyFolder) {
  if (geteuid() == 0) {
    GTEST_SKIP() << "root may write into a folder whatever its permission bits say, so a "
                    "read-only folder cannot be made here; the file standing in for a folder "
                    "above covers the refusal";
  }
  testing::TempFolder temp;
  MakeFolder(temp / "salt okunur");
  ASSERT_EQ(chmod((temp / "salt okunur").c_str(), 0555), 0);
  EXPECT_FALSE(IsFolderWritable(temp / "salt okunur"));
  EXPECT_EQ(ListHidden(temp.path()), "");
}

TEST(IsFolderTest, TellsFoldersFromEverythingElse) {
  testing::TempFolder temp;
  MakeFolder(temp / "Şirket Belgeleri");
  MakeFolder(temp / ".gizli");
  WriteFile(temp / "a.txt", "a");
  std::filesystem::create_directory_symlink(temp / "Şirket Belgeleri", temp / "bağ");
  struct {
    std::string path;
    bool folder;
  } const cases[] = {
      {temp / "Şirket Belgeleri", true},
      {temp / "Şirket Belgeleri/", true},
      {"  " + temp / "Şirket Belgeleri/  ", true},
      {temp / "Şirket*", true},  // the first match decides
      {temp / "a.txt", false},
      {temp / "a.txt/", false},
      {temp / "*.txt", false},
      {temp / "yok", false},
      {temp / "yok/alt", false},
      {temp / "şirket belgeleri", false},  // no such folder on a file system that tells case
      {temp / ".gizli", false},            // hidden
      {temp / "bağ", false},               // a link is a system entry
      {temp / TooLongName(), false},
      {"", false},
      {"   ", false},
      {"/", true},
  };
  for (const auto& c : cases) EXPECT_EQ(IsFolder(c.path), c.folder) << c.path;
}

TEST(IsFolderTest, BareNameIsLookedUpInTheCurrentFolder) {
  testing::TempFolder temp;
  MakeFolder(temp / "Alt");
  WriteFile(temp / "dosya", "x");
  ScopedCurrentFolder here(temp.path());
  EXPECT_TRUE(IsFolder("Alt"));
  EXPECT_TRUE(IsFolder("Alt/"));
  EXPECT_FALSE(IsFolder("dosya"));
  EXPECT_FALSE(IsFolder("yok"));
}

}  // namespace
}  // namespace velunar::files
