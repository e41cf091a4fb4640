// The engine's file primitives as every system has them; FIFOs and
// permission bits are in file_primitives_posix_test.cpp.
#include <cstdlib>
#include <ctime>

#include <gtest/gtest.h>

#include "engine/copy_engine.h"
#include "tests/support/recording_file_system.h"
#include "tests/support/temp_folder.h"

namespace velunar::engine {
namespace {

using testing::Exists;
using testing::ListHidden;
using testing::ReadFile;
using testing::RecordingFileSystem;
using testing::SetModified;
using testing::TempFolder;
using testing::WriteFile;

// Builds a reproducible byte string in which byte i is (i * 131 + i / 7) mod 251, so each value
// lies in 0..250 and shifts with position; for example i = 7 gives (917 + 1) mod 251 = 165, and a
// copy that drops or reorders a block no longer matches.
std::string Pattern(std::size_t size) {
  std::string text(size, '\0');
  for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<char>((i * 131 + i / 7) % 251);
  return text;
}

// The second argument of FileExists asks for content as well: an empty file passes only when
// content is not required, while a folder or a missing name never passes.
TEST(FileExistsTest, TellsFilesThatCanBeOpened) {
  TempFolder dir;
  WriteFile(dir / "empty", "");
  WriteFile(dir / "full", "x");
  testing::MakeFolder(dir / "folder");
  CopyEngine engine;
  struct Case {
    const char* name;
    bool non_empty;
    bool expected;
  } cases[] = {{"empty", false, true},
               {"empty", true, false},
               {"full", true, true},
               {"folder", false, false},
               {"missing", false, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(engine.FileExists(dir / c.name, c.non_empty), c.expected)
        << c.name << " non_empty=" << c.non_empty;
  }
}

TEST(CompareFileTimesTest, ComparesWholeSeconds) {
  TempFolder dir;
  WriteFile(dir / "a", "a");
  WriteFile(dir / "b", "b");
  CopyEngine engine;
  // A file compared with itself gives 0.
  EXPECT_EQ(engine.CompareFileTimes(dir / "a", dir / "a"), 0);

  // Two times in the same second compare equal, whatever their fractions.
  SetModified(dir / "a", 1000, 100);
  // The same second with fractions of 100 and 900000000 nanoseconds must still compare as 0.
  SetModified(dir / "b", 1000, 900000000);
  EXPECT_EQ(engine.CompareFileTimes(dir / "a", dir / "b"), 0);

  SetModified(dir / "b", 1001);
  // The result is 2 when the second path is newer and 1 when the first is newer.
  EXPECT_EQ(engine.CompareFileTimes(dir / "a", dir / "b"), 2);
  EXPECT_EQ(engine.CompareFileTimes(dir / "b", dir / "a"), 1);
}

TEST(CompareFileTimesTest, MissingFileIsAFailureForTheCaller) {
  TempFolder dir;
  WriteFile(dir / "a", "a");
  CopyEngine engine;
  try {
    // A missing file raises CopyError naming that path, with a non-empty reason, instead of
    // returning a code.
    engine.CompareFileTimes(dir / "a", dir / "gone");
    FAIL() << "no failure";
  } catch (const CopyError& error) {
    EXPECT_EQ(error.path(), dir / "gone");
    EXPECT_FALSE(error.reason().empty());
  }
}

// The block schedule: the remainder modulo 32768 first without a yield, then
// 16384-byte blocks, each followed by a yield.
struct ScheduleCase {
  std::size_t size;
  std::vector<std::string> schedule;
};

class CopyScheduleTest : public ::testing::TestWithParam<ScheduleCase> {};

TEST_P(CopyScheduleTest, CopiesRemainderThenBlocks) {
  const ScheduleCase& c = GetParam();
  TempFolder dir;
  const std::string content = Pattern(c.size);
  WriteFile(dir / "source", content);
  RecordingFileSystem fs;
  // The yield hook writes into the same log as the recording file system's transfer sizes, so the
  // log keeps the order in which the two kinds of step happened.
  CopyEngine engine(fs, [&] { fs.log.push_back("yield"); });

  EXPECT_TRUE(engine.CopyFileBlocks(dir / "source", dir / "target"));
  EXPECT_EQ(fs.log, c.schedule);
  EXPECT_TRUE(ReadFile(dir / "target") == content) << "the copy's bytes differ";
  // An empty hidden listing shows that no temporary file was left in the folder.
  EXPECT_EQ(ListHidden(dir.path()), "");
}

// Builds the expected log: the remainder transfer first, then one "16384" entry and one "yield"
// entry for each block.
std::vector<std::string> Blocks(const std::string& first, int blocks) {
  std::vector<std::string> log{first};
  for (int i = 0; i < blocks; ++i) {
    log.push_back("16384");
    log.push_back("yield");
  }
  return log;
}

// Worked sizes: 40000 mod 32768 = 7232, leaving 32768 for two blocks; 65537 leaves 1, then 65536 /
// 16384 = 4 blocks; 32768 still logs a "0" remainder; anything below 32768 is one transfer with no
// yield.
INSTANTIATE_TEST_SUITE_P(Sizes, CopyScheduleTest,
                         ::testing::Values(ScheduleCase{0, {"0"}}, ScheduleCase{100, {"100"}},
                                           ScheduleCase{32767, {"32767"}},
                                           ScheduleCase{32768, Blocks("0", 2)},
                                           ScheduleCase{40000, Blocks("7232", 2)},
                                           ScheduleCase{65537, Blocks("1", 4)}));

// With nothing to yield to, the full blocks move in one transfer.
TEST(CopyFileBlocksTest, WithoutAYieldHookTheBlocksMoveTogether) {
  TempFolder dir;
  const std::string content = Pattern(65537);
  WriteFile(dir / "source", content);
  RecordingFileSystem fs;
  CopyEngine engine(fs);
  EXPECT_TRUE(engine.CopyFileBlocks(dir / "source", dir / "target"));
  // 65537 gives a remainder of 1, then all 65536 block bytes in a single transfer.
  EXPECT_EQ(fs.log, (std::vector<std::string>{"1", "65536"}));
  EXPECT_TRUE(ReadFile(dir / "target") == content) << "the copy's bytes differ";
}

TEST(CopyFileBlocksTest, ReplacesAnOlderTargetAndStampsTheTimeOfCopying) {
  TempFolder dir;
  WriteFile(dir / "source", "new content");
  SetModified(dir / "source", 1000);
  WriteFile(dir / "target", "old content that is longer");
  // Taken before the copy, so the target's time must be the time of copying, not the source's
  // 1000.
  const std::time_t before = std::time(nullptr);
  CopyEngine engine;
  EXPECT_TRUE(engine.CopyFileBlocks(dir / "source", dir / "target"));
  EXPECT_EQ(ReadFile(dir / "target"), "new content");
  EXPECT_GE(testing::Modified(dir / "target"), before);
}

TEST(CopyFileBlocksTest, FailuresLeaveAnExistingTargetAsItWas) {
  struct Case {
    const char* what;
    int transfers_before_failure;
    bool fail_rename;
    bool missing_source;
    bool read_only_target;
  } cases[] = {{"disk full at the first transfer", 0, false, false, false},
               {"disk full at the second transfer", 1, false, false, false},
               {"commit refused", -1, true, false, false},
               {"source missing", -1, false, true, false},
               {"read-only target", -1, false, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    // 70000 bytes give a 4464-byte remainder, then 65536 bytes; with no yield hook that makes two
    // transfers, so the second case fails after bytes were already written.
    if (!c.missing_source) WriteFile(dir / "source", Pattern(70000));
    WriteFile(dir / "target", "keep me");
    if (c.read_only_target) testing::SetReadOnly(dir / "target");
    RecordingFileSystem fs;
    fs.transfers_before_failure = c.transfers_before_failure;
    if (c.fail_rename) fs.commit_error = std::make_error_code(std::errc::permission_denied);
    CopyEngine engine(fs);
    EXPECT_FALSE(engine.CopyFileBlocks(dir / "source", dir / "target"));
    EXPECT_EQ(ReadFile(dir / "target"), "keep me");
    EXPECT_EQ(ListHidden(dir.path()), "") << "no temporary file is left behind";
  }
}

TEST(CopyFileBlocksTest, FailedCopyOfANewFileLeavesNothing) {
  TempFolder dir;
  WriteFile(dir / "source", Pattern(50000));
  RecordingFileSystem fs;
  // 50000 bytes move as 17232, then 32768, and the failure comes at the second transfer, after
  // part of the copy exists.
  fs.transfers_before_failure = 1;
  CopyEngine engine(fs);
  EXPECT_FALSE(engine.CopyFileBlocks(dir / "source", dir / "target"));
  EXPECT_FALSE(Exists(dir / "target"));
  EXPECT_EQ(ListHidden(dir.path()), "");
}

TEST(CopyFileBlocksTest, NameOfTheFileSystemsFullLengthCopies) {
  TempFolder dir;
  // 255 bytes is the name limit on common file systems; a target with a name this long must still
  // copy.
  const std::string name(255, 'n');
  WriteFile(dir / "source", "x");
  CopyEngine engine;
  EXPECT_TRUE(engine.CopyFileBlocks(dir / "source", dir / name));
  EXPECT_EQ(ReadFile(dir / name), "x");
}

// A program that ends in the middle of a large file leaves the old target
// whole and at most a hidden temporary file.
TEST(CopyFileBlocksTest, EndingMidFileLeavesNoPartialTarget) {
  TempFolder dir;
  WriteFile(dir / "source", Pattern(200000));
  WriteFile(dir / "target", "old");
  WriteFile(dir / "new-source", Pattern(200000));
  // Runs in the child process of EXPECT_EXIT. For 200000 bytes the remainder is 3392, then 12
  // blocks follow, so the third yield falls mid-file and ends the process with code 7; reaching
  // the end instead exits with 0, which fails the expectation.
  const auto copy_and_die = [&](const std::string& target) {
    int yields = 0;
    CopyEngine engine(platform::NativeFileSystem(), [&] {
      if (++yields == 3) std::_Exit(7);
    });
    engine.CopyFileBlocks(dir / "source", target);
    std::_Exit(0);
  };
  EXPECT_EXIT(copy_and_die(dir / "target"), ::testing::ExitedWithCode(7), "");
  // A new target name is checked as well as one that replaces an existing file.
  EXPECT_EXIT(copy_and_die(dir / "fresh"), ::testing::ExitedWithCode(7), "");
  EXPECT_EQ(ReadFile(dir / "target"), "old");
  EXPECT_FALSE(Exists(dir / "fresh"));
  // No "fresh" entry appears beside the three files written before the copies.
  EXPECT_EQ(testing::ListTree(dir.path()), "new-source\nsource\ntarget\n");
}

}  // namespace
}  // namespace velunar::engine
