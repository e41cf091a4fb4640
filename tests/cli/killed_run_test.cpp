// velunar-sync killed at random moments of a run: whatever it leaves, every
// file in the target is whole, and nothing half written is left at all (a
// new file has no name until it is complete).
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

namespace velunar::cli {
namespace {

using testing::TempFolder;

TEST(KilledRunTest, LeavesOnlyWholeFiles) {
  TempFolder dir;
  testing::MakeFolder(dir / "k");
  std::string big(8 << 20, '\0');
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7 + i / 4096);
  for (int n = 0; n < 4; ++n) testing::WriteFile(dir / ("k/büyük" + std::to_string(n)), big);
  testing::WriteFile(dir / "h-eski", "");

  for (int round = 0; round < 8; ++round) {
    const std::string target = dir / ("h" + std::to_string(round));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const int null = ::open("/dev/null", O_WRONLY);
      dup2(null, STDOUT_FILENO);
      execl(VELUNAR_SYNC_PATH, "velunar-sync", (dir / "k").c_str(), target.c_str(), nullptr);
      _exit(127);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(500 + 1500 * round));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    if (!std::filesystem::exists(target)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(target)) {
      const std::string name = entry.path().filename().string();
      EXPECT_NE(name.front(), '.') << "a temporary file was left: " << name;
      if (name.front() == '.') continue;
      EXPECT_EQ(std::filesystem::file_size(entry.path()), big.size()) << target << "/" << name;
      EXPECT_TRUE(testing::ReadFile(entry.path().string()) == big) << name << " is not whole";
    }
  }
}

}  // namespace
}  // namespace velunar::cli
