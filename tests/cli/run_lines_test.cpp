// The lines of every kind of run as velunar-sync writes them to standard
// output, and the exit status that goes with them.
#include <gtest/gtest.h>

#include "tests/cli/sync_program.h"
#include "tests/support/child_process.h"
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
  const std::string out = dir / "stdout.txt";
  testing::ChildProcess run(
      SyncProgram(), {testing::InFolder(c.source, dir), testing::InFolder(c.target, dir)}, out);
  EXPECT_EQ(run.Wait(), c.exit_status);
  // A text file on Windows ends its lines as Windows programs do.
#ifdef _WIN32
  constexpr const char* kLineEnd = "\r\n";
#else
  constexpr const char* kLineEnd = "\n";
#endif
  std::string expected;
  for (const std::string& line : testing::ExpectedLines(c, dir)) expected += line + kLineEnd;
  EXPECT_EQ(testing::ReadFile(out), expected);
}

INSTANTIATE_TEST_SUITE_P(Runs, SyncRunLinesTest, ::testing::ValuesIn(SyncCases()),
                         [](const auto& run) { return std::string(run.param.name); });

}  // namespace
}  // namespace velunar::cli
