// POSIX only: standard streams pointed at a file and at a pseudo-terminal by
// dup2; on Windows a console is told by GetConsoleMode, which the mirror under
// Wine sees when the help reaches a console (tests/cli/wine_mirror_test.sh).
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <utility>

#include <gtest/gtest.h>

#include "platform/process.h"

namespace velunar::platform {
namespace {

// Each standard stream is asked about separately: pointed at a file it is
// no terminal, at a pseudo-terminal it is one.
TEST(ProcessTest, AStandardStreamIsATerminalOnlyWhenItGoesToOne) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
    if (master >= 0) close(master);
    GTEST_SKIP() << "no pseudo-terminal";
  }
  const int terminal = open(ptsname(master), O_WRONLY | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  const std::pair<StandardStream, int> streams[] = {{StandardStream::kOutput, STDOUT_FILENO},
                                                    {StandardStream::kError, STDERR_FILENO}};
  for (const auto& [stream, number] : streams) {
    std::fflush(nullptr);
    const int saved = dup(number);
    ASSERT_GE(saved, 0);
    dup2(fileno(file), number);
    const bool to_file = NativeProcess().IsTerminal(stream);
    dup2(terminal, number);
    const bool to_terminal = NativeProcess().IsTerminal(stream);
    dup2(saved, number);
    close(saved);
    EXPECT_FALSE(to_file) << number;
    EXPECT_TRUE(to_terminal) << number;
  }
  std::fclose(file);
  close(terminal);
  close(master);
}

}  // namespace
}  // namespace velunar::platform
