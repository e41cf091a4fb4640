// velunar-sync killed at random moments of a run, as a user kills it
// (SIGKILL; TerminateProcess on Windows): whatever it leaves, every file
// under a name of the tree is whole. On POSIX nothing else is left at all (a
// new file has no name until it is complete). On Windows the pending file is
// marked to vanish when its handle closes, but making it and marking it, and
// clearing the mark and renaming it, are two steps each, which no call of the
// system joins: a kill between them leaves that hidden file of the program's
// own pattern, and a later run removes it once it is stale.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <thread>

#include "platform/temporary_names.h"
#include "tests/cli/sync_program.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_folder.h"

namespace velunar::cli {
namespace {

using testing::Native;
using testing::TempFolder;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

void ExpectWholeFiles(const std::string& target, const std::string& content) {
  for (const std::string& name : Lines(testing::ListTree(target))) {
    EXPECT_TRUE(testing::ReadFile(target + Native("/" + name)) == content)
        << name << " is not whole";
  }
}

TEST(KilledRunTest, LeavesOnlyWholeFiles) {
  TempFolder dir;
  testing::MakeFolder(dir / "k");
  std::string big(8 << 20, '\0');
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7 + i / 4096);
  for (int n = 0; n < 4; ++n) testing::WriteFile(dir / Native("k/büyük" + std::to_string(n)), big);

  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE(round);
    const std::string target = dir / ("h" + std::to_string(round));
    {
      testing::ChildProcess run(SyncProgram(), {dir / "k", target});
      // Killed once the run has made its target (a started program may take
      // long to get there, under Wine above all), a little later each round.
      for (int wait = 0; wait < 2000 && !testing::Exists(target); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
      std::this_thread::sleep_for(std::chrono::microseconds(500 + 1500 * round));
      run.Kill();
      run.Wait();
    }
    if (!testing::Exists(target)) continue;
    ExpectWholeFiles(target, big);
    const std::vector<std::string> left = Lines(testing::ListHidden(target));
#ifdef _WIN32
    if (left.empty()) continue;
    for (const std::string& name : left) {
      EXPECT_TRUE(platform::IsTemporaryName(name)) << name;
      const auto now = std::chrono::system_clock::now().time_since_epoch();
      testing::SetModified(target + Native("/" + name),
                           std::chrono::duration_cast<std::chrono::seconds>(now).count() -
                               platform::kStaleAfterSeconds - 60);
    }
    // The next run removes what is stale and completes the mirror.
    testing::ChildProcess again(SyncProgram(), {dir / "k", target});
    EXPECT_EQ(again.Wait(), 0);
    EXPECT_EQ(testing::ListHidden(target), "");
    EXPECT_EQ(Lines(testing::ListTree(target)).size(), 4U);
    ExpectWholeFiles(target, big);
#else
    EXPECT_TRUE(left.empty()) << "a temporary file was left: " << left.front();
#endif
  }
}

}  // namespace
}  // namespace velunar::cli
