// The registry file on disk: where it lives, its rights, a damaged file, and
// two programs writing at once.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/support/scoped_environment.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "platform/registry_store.h"
#include "settings/native_registry.h"
#include "settings/registry_file.h"
#include "settings/registry_text.h"
#include "tests/settings/scoped_registry.h"
#include "tests/support/temp_folder.h"

namespace velunar::settings {
namespace {

using namespace platform;  // the registry's types, root keys and status numbers

using namespace std::string_literals;
using testing::Exists;
using testing::ReadFile;
using testing::WriteFile;

using testing::ScopedEnvironment;

struct LocationCase {
  const char* registry;
  const char* config_home;
  const char* home;
  const char* expected;
};

class RegistryFilePathTest : public ::testing::TestWithParam<LocationCase> {};

TEST_P(RegistryFilePathTest, FollowsTheEnvironment) {
  const LocationCase& c = GetParam();
  const ScopedEnvironment registry("VELUNAR_REGISTRY", c.registry);
  const ScopedEnvironment config("XDG_CONFIG_HOME", c.config_home);
  const ScopedEnvironment home("HOME", c.home);
  EXPECT_EQ(RegistryFilePath(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Places, RegistryFilePathTest,
    ::testing::Values(
        LocationCase{"/tmp/r.reg", "/cfg", "/home/ali", "/tmp/r.reg"},
        LocationCase{nullptr, "/cfg", "/home/ali", "/cfg/velunar/registry.reg"},
        LocationCase{"", "/cfg", "/home/ali", "/cfg/velunar/registry.reg"},
        LocationCase{nullptr, nullptr, "/home/ali", "/home/ali/.config/velunar/registry.reg"},
        LocationCase{nullptr, "", "/home/ali", "/home/ali/.config/velunar/registry.reg"},
        // A relative XDG_CONFIG_HOME is not valid and is ignored.
        LocationCase{nullptr, "cfg", "/home/ali", "/home/ali/.config/velunar/registry.reg"}));

mode_t Mode(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

RegStatus SetText(const std::string& key_path, const std::string& name, const std::string& text) {
  Registry& registry = NativeRegistry();
  RegKey key = 0;
  if (const RegStatus status = registry.CreateKey(HKEY_CURRENT_USER, key_path, &key)) {
    return status;
  }
  const std::string data = text + '\0';
  const RegStatus status =
      registry.SetValueEx(key, name, REG_SZ, reinterpret_cast<const std::uint8_t*>(data.data()),
                          static_cast<std::uint32_t>(data.size()));
  registry.CloseKey(key);
  return status;
}

// The text of a value, or the status of the failed step.
std::string GetText(const std::string& key_path, const std::string& name) {
  Registry& registry = NativeRegistry();
  RegKey key = 0;
  if (const RegStatus status = registry.OpenKey(HKEY_CURRENT_USER, key_path, &key)) {
    return "open " + std::to_string(status);
  }
  std::string data(256, '\0');
  auto size = static_cast<std::uint32_t>(data.size());
  const RegStatus status = registry.QueryValueEx(
      key, name, nullptr, reinterpret_cast<std::uint8_t*>(data.data()), &size);
  registry.CloseKey(key);
  if (status != ERROR_SUCCESS) return "query " + std::to_string(status);
  return data.substr(0, size - 1);
}

std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(RegistryFileTest, ReadsOfAMissingFileCreateNothing) {
  const testing::ScopedRegistry scoped;
  EXPECT_EQ(GetText("A", "x"), "open 2");
  EXPECT_FALSE(Exists(scoped.folder() / "config"));
}

TEST(RegistryFileTest, FirstWriteMakesPrivateFoldersAndAPrivateFile) {
  const testing::ScopedRegistry scoped;
  ASSERT_EQ(SetText("A", "x", "1"), ERROR_SUCCESS);
  EXPECT_EQ(Mode(scoped.folder() / "config"), 0700U);
  EXPECT_EQ(Mode(scoped.folder() / "config/velunar"), 0700U);
  EXPECT_EQ(Mode(scoped.path()), 0600U);
  EXPECT_EQ(Mode(scoped.path() + ".lock"), 0600U);
  // A new file is what regedit writes: UTF-16LE with its byte order mark, CRLF.
  EXPECT_EQ(scoped.Bytes().substr(0, 10), "\xFF\xFEW\0i\0n\0d\0"s);
  EXPECT_EQ(
      scoped.Text(),
      "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\A]\r\n\"x\"=\"1\"\r\n");
  // A file that someone opened up to others is private again after a write.
  chmod(scoped.path().c_str(), 0644);
  ASSERT_EQ(SetText("A", "x", "2"), ERROR_SUCCESS);
  EXPECT_EQ(Mode(scoped.path()), 0600U);
  EXPECT_EQ(FilesIn(scoped.folder() / "config/velunar"),
            (std::vector<std::string>{"registry.reg", "registry.reg.lock"}));
}

TEST(RegistryFileTest, ADamagedFileGivesDefaultsAndIsMovedAsideBeforeTheNextWrite) {
  const testing::ScopedRegistry scoped;
  const std::string folder = scoped.folder() / "config/velunar/";
  testing::MakeFolder(folder);
  const std::string damaged =
      "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\A]\n\"x\"=\"yarim ka";
  WriteFile(scoped.path(), damaged);
  EXPECT_EQ(GetText("A", "x"), "open " + std::to_string(ERROR_BADDB));
  EXPECT_EQ(scoped.Text(), damaged);

  ASSERT_EQ(SetText("A", "y", "yeni"), ERROR_SUCCESS);
  EXPECT_EQ(GetText("A", "y"), "yeni");
  EXPECT_EQ(GetText("A", "x"), "query 2");
  // Damaged again and written in the same second: the second copy gets its own name.
  WriteFile(scoped.path(), "bozuk\n");
  ASSERT_EQ(SetText("A", "z", "3"), ERROR_SUCCESS);
  std::vector<std::string> aside;
  for (const std::string& name : FilesIn(folder)) {
    if (name.rfind("registry.reg.corrupt-", 0) == 0) aside.push_back(name);
  }
  ASSERT_EQ(aside.size(), 2U);
  std::vector<std::string> contents = {ReadFile(folder + aside[0]), ReadFile(folder + aside[1])};
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{damaged, "bozuk\n"}));
  EXPECT_EQ(aside[0].size(), std::string("registry.reg.corrupt-20260101-120000").size());
  EXPECT_EQ(
      scoped.Text(),
      "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\A]\r\n\"z\"=\"3\"\r\n");
}

TEST(RegistryFileTest, AFileThatCannotBeReadOrWrittenFailsWithoutHarm) {
  const testing::ScopedRegistry scoped;
  // The registry's path is a folder.
  testing::MakeFolder(scoped.path());
  EXPECT_EQ(GetText("A", "x"), "open " + std::to_string(ERROR_REGISTRY_IO_FAILED));
  EXPECT_EQ(SetText("A", "x", "1"), ERROR_REGISTRY_IO_FAILED);
  EXPECT_TRUE(std::filesystem::is_directory(scoped.path()));
  // The registry's folder is a file.
  const ScopedEnvironment elsewhere(
      "VELUNAR_REGISTRY", (scoped.folder() / "config/velunar/registry.reg/x.reg").c_str());
  EXPECT_EQ(GetText("A", "x"), "open 2");
  const std::string file = scoped.folder() / "dosya";
  WriteFile(file, "");
  const ScopedEnvironment below_file("VELUNAR_REGISTRY", (file + "/registry.reg").c_str());
  EXPECT_EQ(GetText("A", "x"), "open 2");
  EXPECT_EQ(SetText("A", "x", "1"), ERROR_REGISTRY_IO_FAILED);
}

TEST(RegistryFileTest, ALinkToTheFileStaysALink) {
  for (const bool target_exists : {true, false}) {
    SCOPED_TRACE(target_exists ? "link to a file" : "link to a file not made yet");
    const testing::ScopedRegistry scoped;
    const std::string real = scoped.folder() / "gercek.reg";
    const std::string link = scoped.folder() / "bag.reg";
    if (target_exists) WriteFile(real, "Windows Registry Editor Version 5.00\n");
    ASSERT_EQ(symlink("gercek.reg", link.c_str()), 0);
    const ScopedEnvironment through_link("VELUNAR_REGISTRY", link.c_str());
    ASSERT_EQ(SetText("A", "x", "1"), ERROR_SUCCESS);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    // Line ends follow the file's first line; a new file has CRLF.
    EXPECT_EQ(testing::FileText(ReadFile(real)),
              target_exists
                  ? "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\A]\n\"x\"=\"1\"\n"
                  : "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\A]\r\n"
                    "\"x\"=\"1\"\r\n");
  }
}

TEST(RegistryFileTest, AReadOnlyFileIsNeverReplacedOrMovedAside) {
  const std::string stored =
      "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\A]\n\"x\"=\"eski\"\n";
  for (const std::string& text : {stored, std::string("bozuk\n")}) {
    SCOPED_TRACE(text);
    const testing::ScopedRegistry scoped;
    const std::string folder = scoped.folder() / "config/velunar/";
    testing::MakeFolder(folder);
    WriteFile(scoped.path(), text);
    ASSERT_EQ(chmod(scoped.path().c_str(), 0400), 0);
    EXPECT_EQ(SetText("A", "x", "yeni"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(SetText("B", "y", "1"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(scoped.Text(), text);
    EXPECT_EQ(Mode(scoped.path()), 0400U);
    EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{"registry.reg", "registry.reg.lock"}));
  }
  // Reads go on, and a change that writes nothing gives its own answer.
  const testing::ScopedRegistry scoped;
  testing::MakeFolder(scoped.folder() / "config/velunar");
  WriteFile(scoped.path(), stored);
  ASSERT_EQ(chmod(scoped.path().c_str(), 0400), 0);
  EXPECT_EQ(GetText("A", "x"), "eski");
  RegKey key = 0;
  ASSERT_EQ(NativeRegistry().OpenKey(HKEY_CURRENT_USER, "A", &key), ERROR_SUCCESS);
  EXPECT_EQ(NativeRegistry().DeleteValue(key, "yok"), ERROR_FILE_NOT_FOUND);
  NativeRegistry().CloseKey(key);
  // Once the user allows writing again, the file is written.
  ASSERT_EQ(chmod(scoped.path().c_str(), 0600), 0);
  EXPECT_EQ(SetText("A", "x", "yeni"), ERROR_SUCCESS);
  EXPECT_EQ(GetText("A", "x"), "yeni");
}

// What stands at the registry's path but is no registry file: reads give
// their defaults at once (a pipe never blocks, a device is never read to its
// end); a file too large to be one is moved aside by the next write, while
// a pipe or a device is never moved or replaced, and the write fails.
TEST(RegistryFileTest, WhatIsNoRegistryFileIsReadAsDamagedAndNeverBlocks) {
  enum class Kind { kTooLarge, kPipe, kLinkToDevice };
  for (const Kind kind : {Kind::kTooLarge, Kind::kPipe, Kind::kLinkToDevice}) {
    SCOPED_TRACE(static_cast<int>(kind));
    const testing::ScopedRegistry scoped;
    const std::string folder = scoped.folder() / "config/velunar/";
    testing::MakeFolder(folder);
    // Blank lines, the cheapest lines to write and once the dearest to parse.
    const std::string large = "Windows Registry Editor Version 5.00\n" +
                              std::string(kMaxRegistryFileBytes, '\n');
    switch (kind) {
      case Kind::kTooLarge:
        WriteFile(scoped.path(), large);
        break;
      case Kind::kPipe:
        ASSERT_EQ(mkfifo(scoped.path().c_str(), 0600), 0);
        break;
      case Kind::kLinkToDevice:
        ASSERT_EQ(symlink("/dev/zero", scoped.path().c_str()), 0);
        break;
    }
    EXPECT_EQ(GetText("A", "x"), "open " + std::to_string(ERROR_BADDB));
    if (kind == Kind::kTooLarge) {
      ASSERT_EQ(SetText("A", "x", "1"), ERROR_SUCCESS);
      EXPECT_EQ(GetText("A", "x"), "1");
      std::vector<std::string> aside;
      for (const std::string& name : FilesIn(folder)) {
        if (name.rfind("registry.reg.corrupt-", 0) == 0) aside.push_back(name);
      }
      ASSERT_EQ(aside.size(), 1U);
      EXPECT_EQ(ReadFile(folder + aside[0]), large);
    } else {
      EXPECT_EQ(SetText("A", "x", "1"), ERROR_REGISTRY_IO_FAILED);
      EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"registry.reg"}) << "no lock file";
      struct stat st {};
      ASSERT_EQ(lstat(scoped.path().c_str(), &st), 0);
      EXPECT_TRUE(kind == Kind::kPipe ? S_ISFIFO(st.st_mode) : S_ISLNK(st.st_mode));
    }
  }
  // A file exactly at the limit is read.
  const testing::ScopedRegistry scoped;
  testing::MakeFolder(scoped.folder() / "config/velunar");
  const std::string head = "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\A]\n\"x\"=\"1\"\n";
  WriteFile(scoped.path(), head + std::string(kMaxRegistryFileBytes - head.size(), '\n'));
  EXPECT_EQ(GetText("A", "x"), "1");
  // A device named as the registry itself is never replaced or moved, and
  // gets no lock file beside it.
  const ScopedEnvironment device("VELUNAR_REGISTRY", "/dev/null");
  EXPECT_EQ(GetText("A", "x"), "open " + std::to_string(ERROR_BADDB));
  EXPECT_EQ(SetText("A", "x", "1"), ERROR_REGISTRY_IO_FAILED);
  struct stat st {};
  ASSERT_EQ(stat("/dev/null", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));
  EXPECT_FALSE(Exists("/dev/null.lock"));
}

// The nobody user of Debian: another user than root, who runs the tests in CI.
constexpr uid_t kNobody = 65534;

// Runs `work` as nobody in a child process; true when it ended well.
template <typename Work>
bool AsNobody(Work work) {
  const pid_t child = fork();
  if (child == 0) {
    if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(3);
    _exit(work() ? 0 : 1);
  }
  int status = 0;
  return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Run as root (sudo -E keeps the user's environment), the registry's path
// may lead through another user's folder or link: she could turn either
// into a way to a place of root's. Such a path is refused: reads and writes
// answer ERROR_ACCESS_DENIED and nothing is written anywhere.
TEST(RegistryFileTest, RootRefusesAPathThroughAnotherUsersFolderOrLink) {
  if (geteuid() != 0) GTEST_SKIP() << "another user's folders need root to be made";
  testing::TempFolder dir;
  ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);
  // Root's own folder, which the user may not enter, and her place.
  const std::string roots = dir / "kok";
  testing::MakeFolder(roots);
  ASSERT_EQ(chmod(roots.c_str(), 0700), 0);
  const std::string stored =
      "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\A]\n\"x\"=\"kok\"\n";
  WriteFile(roots + "/registry.reg", stored);
  // Her home folder, and her links in a folder of root's that everyone may write.
  const std::string home = dir / "ev";
  const std::string config = home + "/.config";
  const std::string folder_link = dir / "bag";
  const std::string file_link = dir / "dosya.reg";
  ASSERT_TRUE(AsNobody([&] {
    return mkdir(home.c_str(), 0755) == 0 && mkdir(config.c_str(), 0755) == 0 &&
           symlink(roots.c_str(), folder_link.c_str()) == 0 &&
           symlink((roots + "/registry.reg").c_str(), file_link.c_str()) == 0;
  }));
  struct Case {
    const char* what;
    const char* registry;
    const char* config_home;
    const char* home;
  };
  const std::string through_folder = config + "/velunar/registry.reg";
  const std::string through_link = folder_link + "/registry.reg";
  const Case cases[] = {
      {"her folder, by VELUNAR_REGISTRY", through_folder.c_str(), nullptr, "/root"},
      {"her folder, by XDG_CONFIG_HOME", nullptr, config.c_str(), "/root"},
      {"her folder, by HOME", nullptr, nullptr, home.c_str()},
      {"her link to root's folder", through_link.c_str(), nullptr, "/root"},
      {"her link to root's file", file_link.c_str(), nullptr, "/root"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ScopedEnvironment registry("VELUNAR_REGISTRY", c.registry);
    const ScopedEnvironment config_home("XDG_CONFIG_HOME", c.config_home);
    const ScopedEnvironment home_folder("HOME", c.home);
    EXPECT_EQ(GetText("A", "x"), "open " + std::to_string(ERROR_ACCESS_DENIED));
    EXPECT_EQ(SetText("A", "x", "yeni"), ERROR_ACCESS_DENIED);
  }
  EXPECT_EQ(ReadFile(roots + "/registry.reg"), stored);
  EXPECT_EQ(FilesIn(roots), std::vector<std::string>{"registry.reg"});
  EXPECT_FALSE(Exists(home + "/.config/velunar"));
  // Root's own link to its own file is followed, as a dotfile manager's is.
  const std::string own_link = dir / "kok-bag.reg";
  ASSERT_EQ(symlink((roots + "/registry.reg").c_str(), own_link.c_str()), 0);
  const ScopedEnvironment registry("VELUNAR_REGISTRY", own_link.c_str());
  EXPECT_EQ(GetText("A", "x"), "kok");
  EXPECT_EQ(SetText("A", "x", "yeni"), ERROR_SUCCESS);
  EXPECT_EQ(GetText("A", "x"), "yeni");
  EXPECT_TRUE(std::filesystem::is_symlink(own_link));
}

// Runs `work` in a child process and gives its id.
template <typename Work>
pid_t Spawn(Work work) {
  const pid_t child = fork();
  if (child == 0) {
    work();
    _exit(0);
  }
  return child;
}

bool EndedWell(pid_t child) {
  int status = 0;
  return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(RegistryFileTest, TwoProgramsWritingAtOnceLoseNoWrite) {
  const testing::ScopedRegistry scoped;
  constexpr int kWrites = 40;
  auto writer = [](const char* prefix) {
    return [prefix] {
      for (int i = 0; i < kWrites; ++i) {
        if (SetText("Ortak", prefix + std::to_string(i), std::to_string(i)) != ERROR_SUCCESS) {
          _exit(1);
        }
      }
    };
  };
  const pid_t first = Spawn(writer("a"));
  const pid_t second = Spawn(writer("b"));
  ASSERT_TRUE(EndedWell(first));
  ASSERT_TRUE(EndedWell(second));
  for (int i = 0; i < kWrites; ++i) {
    EXPECT_EQ(GetText("Ortak", "a" + std::to_string(i)), std::to_string(i));
    EXPECT_EQ(GetText("Ortak", "b" + std::to_string(i)), std::to_string(i));
  }
}

TEST(RegistryFileTest, AProgramKilledWhileWritingLeavesAWholeFile) {
  const testing::ScopedRegistry scoped;
  ASSERT_EQ(SetText("A", "ilk", "0"), ERROR_SUCCESS);
  const pid_t child = Spawn([] {
    for (int i = 0;; ++i) SetText("A", "v" + std::to_string(i % 500), std::string(200, 'x'));
  });
  // Kill it at some moment after it has written a few times.
  // Waits at most ten seconds, and not at all for a writer that has ended.
  for (int waited = 0; scoped.Text().find("\"v5\"") == std::string::npos; ++waited) {
    int ended = 0;
    if (waited > 10000 || waitpid(child, &ended, WNOHANG) != 0) {
      kill(child, SIGKILL);
      FAIL() << "the writer never wrote v5";
    }
    usleep(1000);
  }
  usleep(3000);
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  const std::string text = scoped.Text();
  std::size_t bad_line = 0;
  EXPECT_TRUE(regfile::ParseDocument(text, &bad_line)) << "line " << bad_line;
  EXPECT_EQ(GetText("A", "ilk"), "0");
  EXPECT_EQ(GetText("A", "v5"), std::string(200, 'x'));
  // The lock died with the program; the next write goes through.
  EXPECT_EQ(SetText("A", "son", "1"), ERROR_SUCCESS);
  EXPECT_EQ(GetText("A", "son"), "1");
}

}  // namespace
}  // namespace velunar::settings
