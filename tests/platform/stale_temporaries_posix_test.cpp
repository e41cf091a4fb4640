// The one rule for the temporary files that killed writers leave behind
// (platform/temporary_names.h), as both of its sweeps apply it on the real
// disk: the copy's, when a run enters a target folder, and the settings
// store's, after it writes the registry file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/file_system.h"
#include "platform/registry_store.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/temp_folder.h"

namespace velunar::platform {
namespace {

using testing::MakeFolder;
using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

enum class Sweep { kCopy, kSettings };
enum class Kind { kFile, kFolder, kLink };

constexpr std::int64_t kYoung = 60;
constexpr std::int64_t kOld = 11 * 60;
constexpr bool kOurs = false;
constexpr bool kAnotherUsers = true;

struct Case {
  Sweep sweep;
  const char* name;
  Kind kind;
  std::int64_t age;
  bool another_owner;
  bool removed;
};

const Case kCases[] = {
    // The copy's pattern: ".velunar-" + 10 of a-z and 2-7 + ".tmp".
    {Sweep::kCopy, ".velunar-abcdefgh23.tmp", Kind::kFile, kOld, kOurs, true},
    {Sweep::kCopy, ".velunar-zyxwvuts45.tmp", Kind::kFile, kYoung, kOurs, false},
    {Sweep::kCopy, ".velunar-baskasinin.tmp", Kind::kFile, kOld, kAnotherUsers, false},
    {Sweep::kCopy, ".velunar-klasor2345.tmp", Kind::kFolder, kOld, kOurs, false},
    {Sweep::kCopy, ".velunar-baglantiii.tmp", Kind::kLink, kOld, kOurs, false},
    {Sweep::kCopy, ".velunar-kısa.tmp", Kind::kFile, kOld, kOurs, false},
    {Sweep::kCopy, ".velunar-ABCDEFGH23.tmp", Kind::kFile, kOld, kOurs, false},
    {Sweep::kCopy, "velunar-abcdefgh23.tmp", Kind::kFile, kOld, kOurs, false},
    {Sweep::kCopy, ".velunar-abcdefgh23.tmpx", Kind::kFile, kOld, kOurs, false},
    {Sweep::kCopy, "registry.reg.tmp-Ab3xZ9", Kind::kFile, kOld, kOurs, false},
    // The settings store's: "<file>.tmp-" + the six letters or digits of mkostemp.
    {Sweep::kSettings, "registry.reg.tmp-Ab3xZ9", Kind::kFile, kOld, kOurs, true},
    {Sweep::kSettings, "registry.reg.tmp-000000", Kind::kFile, kOld, kOurs, true},
    {Sweep::kSettings, "registry.reg.tmp-fresh1", Kind::kFile, kYoung, kOurs, false},
    {Sweep::kSettings, "registry.reg.tmp-other1", Kind::kFile, kOld, kAnotherUsers, false},
    {Sweep::kSettings, "registry.reg.tmp-dir123", Kind::kFolder, kOld, kOurs, false},
    {Sweep::kSettings, "registry.reg.tmp-link12", Kind::kLink, kOld, kOurs, false},
    {Sweep::kSettings, "registry.reg.tmp-Ab3xZ", Kind::kFile, kOld, kOurs, false},
    {Sweep::kSettings, "registry.reg.tmp-Ab3xZ90", Kind::kFile, kOld, kOurs, false},
    {Sweep::kSettings, "registry.reg.tmp-Ab.xZ9", Kind::kFile, kOld, kOurs, false},
    {Sweep::kSettings, "other.reg.tmp-Ab3xZ9", Kind::kFile, kOld, kOurs, false},
    {Sweep::kSettings, ".velunar-abcdefgh23.tmp", Kind::kFile, kOld, kOurs, false},
};

// The nobody user of Debian: another owner than the running one, who is root in CI.
constexpr uid_t kNobody = 65534;

void SetAge(const std::string& path, std::int64_t seconds) {
  const std::time_t then = std::time(nullptr) - seconds;
  const timespec times[2] = {{then, 0}, {then, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

// The copy's sweep through the file system, as a run entering the folder.
void SweepAsTheCopy(const std::string& folder) {
  FileSystem& fs = NativeFileSystem();
  std::error_code ec;
  const FolderHandle handle = fs.OpenFolder(folder, ec);
  ASSERT_FALSE(ec) << ec.message();
  fs.RemoveStaleTemporaries(handle);
  fs.CloseFolder(handle);
}

// The settings store's sweep, after a write of "<folder>registry.reg".
void SweepAsTheSettings(const std::string& folder) {
  const testing::ScopedEnvironment registry("VELUNAR_REGISTRY", (folder + "registry.reg").c_str());
  const RegStatus status = NativeRegistryStore().Modify([](const std::string&, bool) {
    return RegistryStore::Decision{ERROR_SUCCESS, false, "Windows Registry Editor Version 5.00\n"};
  });
  EXPECT_EQ(status, ERROR_SUCCESS);
}

// A temporary file of ours is removed by either sweep only when it has that
// sweep's name pattern, is a regular file, belongs to the running user and
// has not changed for ten minutes; nothing else is touched, and a link's
// target least of all.
TEST(StaleTemporariesTest, EachSweepRemovesOnlyStaleRegularFilesOfItsPatternThatAreOurs) {
  const bool root = geteuid() == 0;
  for (const Sweep sweep : {Sweep::kCopy, Sweep::kSettings}) {
    const TempFolder dir;
    const std::string folder = dir / "k/";
    MakeFolder(folder);
    WriteFile(dir / "hedef", "başkasının");
    for (const Case& c : kCases) {
      if (c.sweep != sweep || (c.another_owner && !root)) continue;
      const std::string path = folder + c.name;
      if (c.kind == Kind::kFile) WriteFile(path, "yarım");
      if (c.kind == Kind::kFolder) MakeFolder(path);
      if (c.kind == Kind::kLink) std::filesystem::create_symlink(dir / "hedef", path);
      // Root may remove any file: only the owner rule keeps another user's.
      if (c.another_owner) {
        ASSERT_EQ(chown(path.c_str(), kNobody, kNobody), 0) << path;
      }
      SetAge(path, c.age);
    }
    if (sweep == Sweep::kCopy) {
      SweepAsTheCopy(folder);
    } else {
      SweepAsTheSettings(folder);
    }
    for (const Case& c : kCases) {
      if (c.sweep != sweep || (c.another_owner && !root)) continue;
      EXPECT_EQ(std::filesystem::symlink_status(folder + c.name).type() ==
                    std::filesystem::file_type::not_found,
                c.removed)
          << c.name;
    }
    EXPECT_EQ(ReadFile(dir / "hedef"), "başkasının");
  }
  if (!root) GTEST_SKIP() << "another user's files need root to be made; the rest ran";
}

}  // namespace
}  // namespace velunar::platform
