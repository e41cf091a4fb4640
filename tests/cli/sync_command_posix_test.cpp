// The command where POSIX is the point: a standard output that refuses every
// byte (/dev/full) and a current folder removed under the process.
#include <unistd.h>

#include <cstdio>

#include <gtest/gtest.h>

#include "cli/sync_command.h"
#include "tests/cli/sync_outcome.h"
#include "tests/support/temp_folder.h"

namespace velunar::cli {
namespace {

using testing::MakeFolder;
using testing::TempFolder;

TEST(SyncCommandTest, LinesThatCannotBeWrittenGiveTwo) {
  TempFolder dir;
  MakeFolder(dir / "k");
  std::FILE* full = std::fopen("/dev/full", "w");
  ASSERT_NE(full, nullptr);
  Console console{full, std::tmpfile(), false, false};
  EXPECT_EQ(RunSyncCommand({dir / "k", dir / "h"}, console), kExitStoppedOrUsage);
  std::fclose(full);
  EXPECT_NE(Drain(console.err).find("durum satırları yazılamadı"), std::string::npos);
}

TEST(SyncCommandTest, RelativePathsWithoutACurrentFolderAreRefused) {
  TempFolder dir;
  MakeFolder(dir / "silinecek");
  const auto lost = [&] {
    if (chdir((dir / "silinecek").c_str()) != 0 || rmdir((dir / "silinecek").c_str()) != 0)
      _exit(9);
    Console console{std::tmpfile(), stderr, false, false};
    _exit(RunSyncCommand({"k", "h"}, console));
  };
  EXPECT_EXIT(lost(), ::testing::ExitedWithCode(kExitStoppedOrUsage), "geçerli klasör okunamadı");
}

}  // namespace
}  // namespace velunar::cli
