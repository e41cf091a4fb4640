// The lines of every kind of run as velunar-sync writes them to standard
// output, and the exit status that goes with them.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/support/run_lines_table.h"

namespace velunar::cli {
namespace {

using testing::RunLinesCase;

class SyncRunLinesTest : public ::testing::TestWithParam<RunLinesCase> {};

std::vector<RunLinesCase> SyncCases() {
  std::vector<RunLinesCase> cases;
  for (const RunLinesCase& c : testing::RunLinesCases()) {
    if (c.exit_status >= 0) cases.push_back(c);
  }
  return cases;
}

TEST_P(SyncRunLinesTest, StandardOutputHoldsTheLinesWordForWord) {
  const RunLinesCase& c = GetParam();
  testing::TempFolder dir;
  c.arrange(dir);
  const std::string source = testing::InFolder(c.source, dir);
  const std::string target = testing::InFolder(c.target, dir);
  const std::string out = dir / "stdout.txt";
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const int file = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int null = ::open("/dev/null", O_WRONLY);
    dup2(file, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    execl(VELUNAR_SYNC_PATH, "velunar-sync", source.c_str(), target.c_str(), nullptr);
    _exit(127);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), c.exit_status);
  std::string expected;
  for (const std::string& line : testing::ExpectedLines(c, dir)) expected += line + "\n";
  EXPECT_EQ(testing::ReadFile(out), expected);
}

INSTANTIATE_TEST_SUITE_P(Runs, SyncRunLinesTest, ::testing::ValuesIn(SyncCases()),
                         [](const auto& run) { return std::string(run.param.name); });

}  // namespace
}  // namespace velunar::cli
