// POSIX only: the opener is a program run without a shell, stood in for by a
// script; Windows's ShellExecuteW is in system_services_win32_test.cpp.
#include "lib/system/shell_open.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/shell.h"
#include "tests/support/current_folder.h"
#include "tests/support/temp_folder.h"

namespace velunar::system {
namespace {

class ShellOpenTest : public ::testing::Test {
 protected:
  // A stand-in for the desktop's opener: it writes its folder, its number
  // of arguments and each argument on a line of its own, then exits with
  // the given status.
  std::string Opener(int exit_status) {
    const std::string path = folder_ / ("opener" + std::to_string(exit_status));
    testing::WriteFile(
        path, "#!/bin/sh\n{ pwd; echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } > \"" +
                  record_ + "\"\nexit " + std::to_string(exit_status) + "\n");
    // 0700 lets only the owner run the script; without the execute bit the opener would be
    // refused, as the last cases of the exit-status test show.
    chmod(path.c_str(), 0700);
    return path;
  }

  testing::TempFolder folder_;
  std::string record_ = folder_ / "record.txt";
};

// The target holds a space, a semicolon, $(...) and backquotes. The record must show one argument
// exactly as given, with "/" as the working folder, and no "pwned" file may appear, so nothing
// passed through a shell.
TEST_F(ShellOpenTest, PassesTheTargetAsOneArgumentWithoutAShell) {
  const std::string opener = Opener(0);
  const std::string target = "https://example.com/a b;$(touch " + folder_.path() + "pwned)`id`";
  EXPECT_EQ(ShellOpenTarget(target, opener), platform::kShellOpened);
  EXPECT_EQ(testing::ReadFile(record_), "/\n1\n" + target + "\n");
  EXPECT_FALSE(testing::Exists(folder_ / "pwned"));
}

// An address with a scheme and an absolute path are kept as they are; a relative name, even one
// starting with "--" or shaped like "a:b", gets the current folder in front, so the opener never
// receives an option.
TEST_F(ShellOpenTest, FilePathsBecomeAbsoluteAndNeverLookLikeOptions) {
  const std::string here = std::filesystem::current_path().string();
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"mailto:ali@example.com", "mailto:ali@example.com"},
      {"/tmp/rapor.pdf", "/tmp/rapor.pdf"},
      {"rapor.pdf", here + "/rapor.pdf"},
      {"--help", here + "/--help"},
      {"a:b", here + "/a:b"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(ShellTarget(in), out) << in;
}

// A name with a colon counts as a file when such a file exists in the current folder and is made
// absolute; the same shape with no file, "rapor:2.txt", is passed on unchanged as an address.
TEST_F(ShellOpenTest, ANameInTheCurrentFolderIsAFileThoughItLooksLikeAnAddress) {
  testing::ScopedCurrentFolder here(folder_.path());
  const std::string folder = std::filesystem::current_path().string();
  testing::WriteFile(folder_ / "rapor:1.txt", "rapor");
  const std::string opener = Opener(0);
  EXPECT_EQ(ShellOpenTarget("rapor:1.txt", opener), platform::kShellOpened);
  EXPECT_EQ(testing::ReadFile(record_), "/\n1\n" + folder + "/rapor:1.txt\n");
  EXPECT_EQ(ShellTarget("rapor:2.txt"), "rapor:2.txt") << "no such file: an address";
  EXPECT_EQ(ShellTarget("mailto:ali@example.com"), "mailto:ali@example.com");
}

// Exit status 0 means opened, 1 bad format, 2 file not found, and 3 and 4 no association.
TEST_F(ShellOpenTest, TheOpenersVerdictBecomesAShellResultCode) {
  const std::vector<std::pair<int, int>> cases = {{0, platform::kShellOpened},
                                                  {1, platform::kShellBadFormat},
                                                  {2, platform::kShellFileNotFound},
                                                  {3, platform::kShellNoAssociation},
                                                  {4, platform::kShellNoAssociation}};
  for (const auto& [status, code] : cases) {
    EXPECT_EQ(ShellOpenTarget("/tmp/x", Opener(status)), code) << status;
    // Results above 32 count as success, matching the threshold the Windows tests use for the
    // shell.
    EXPECT_GT(platform::ShellResultForExit(0), 32);
  }
  // A missing opener counts as no association, while one that exists but lacks execute permission
  // counts as access denied.
  EXPECT_EQ(ShellOpenTarget("/tmp/x", folder_ / "no-such-opener"), platform::kShellNoAssociation);
  testing::WriteFile(folder_ / "not-runnable", "#!/bin/sh\n");
  chmod((folder_ / "not-runnable").c_str(), 0600);
  EXPECT_EQ(ShellOpenTarget("/tmp/x", folder_ / "not-runnable"), platform::kShellAccessDenied);
}

// The script sleeps for 5 seconds but OpenWith waits only 50 ms; an opener still running when that
// time is up is reported as having opened the target.
TEST_F(ShellOpenTest, AnOpenerThatKeepsRunningCountsAsHavingTakenTheRequest) {
  const std::string path = folder_ / "slow";
  testing::WriteFile(path, "#!/bin/sh\nexec sleep 5 </dev/null >/dev/null 2>&1\n");
  chmod(path.c_str(), 0700);
  EXPECT_EQ(platform::NativeShell().OpenWith(path, "x", "/", std::chrono::milliseconds(50)),
            platform::kShellOpened);
}

}  // namespace
}  // namespace velunar::system
