#include <filesystem>
#include <map>

#include <gtest/gtest.h>

#include "engine/copy_engine.h"
#include "platform/errors.h"
#include "tests/support/recording_targets.h"
#include "tests/support/status_lines.h"
#include "tests/support/temp_folder.h"

namespace velunar::engine {
namespace {

namespace lines = testing::lines;

using testing::MakeFolder;
using testing::RecordingList;
using testing::RecordingProgress;
using testing::TempFolder;
using testing::WriteFile;
using Lines = std::vector<std::string>;

// Paths as the program joins them, with the system's separator.
constexpr char kSep = platform::kPathSeparator;
const std::string kAltC = std::string("Alt") + kSep + "c.txt";

class RunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeFolder(src + "Alt");
    WriteFile(src + "a.txt", "a");
    WriteFile(src + "b.txt", "b");
    WriteFile(src + kAltC, "c");
  }
  Lines Copied() const {
    return {lines::Copied(src + "a.txt"), lines::Copied(src + "b.txt"), lines::Copied(src + kAltC)};
  }
  static Lines Framed(const Lines& walk, const char* closing, bool preparing = true) {
    Lines lines;
    if (preparing) lines.push_back(lines::kPreparing);
    lines.push_back(lines::kStarted);
    lines.push_back("");
    lines.insert(lines.end(), walk.begin(), walk.end());
    lines.push_back("");
    lines.push_back(closing);
    return lines;
  }

  TempFolder dir;
  std::string src = dir / "kaynak" + kSep;
  std::string dst = dir / "hedef" + kSep;
  CopyEngine engine;
  RecordingList list;
  RecordingProgress progress;
};

TEST_F(RunTest, FirstRunThenARunWithNothingToCopy) {
  EXPECT_EQ(engine.RunCopy(src, dst, {.progress = &progress, .status = &list}),
            RunResult::kCompleted);
  EXPECT_EQ(list.lines, Framed(Copied(), lines::kCompleted));
  EXPECT_EQ(list.events.front(), "Clear");
  EXPECT_EQ(list.events.at(1), "Refresh@1") << "the preparing line shows before the count";
  EXPECT_EQ(progress.events, (Lines{"Begin=3", "Files+1", "Files+1", "Files+1"}));

  progress.events.clear();
  engine.RunCopy(src, dst, {.progress = &progress, .status = &list});
  EXPECT_EQ(list.lines, Framed({}, lines::kCompleted));
  EXPECT_EQ(progress.events, (Lines{"Begin=3", "Files+1", "Files+1", "Files+1"}));
}

TEST_F(RunTest, WithoutAProgressTargetThereIsNoCount) {
  engine.RunCopy(src, dst, {.status = &list});
  EXPECT_EQ(list.lines, Framed(Copied(), lines::kCompleted, false));
}

TEST_F(RunTest, PathsWithBlanksAndNoTrailingSeparator) {
  engine.RunCopy("  " + dir / "kaynak  ", " " + dir / "hedef",
                 {.progress = &progress, .status = &list});
  EXPECT_EQ(list.lines, Framed(Copied(), lines::kCompleted));
}

TEST_F(RunTest, EmptyAndMissingSources) {
  TempFolder other;
  MakeFolder(other / "bos");
  engine.RunCopy(other / "bos", other / "hedef", {.progress = &progress, .status = &list});
  EXPECT_EQ(list.lines, Framed({}, lines::kCompleted));
  EXPECT_EQ(progress.max, 0);

  EXPECT_EQ(
      engine.RunCopy(other / "yok", other / "hedef2", {.progress = &progress, .status = &list}),
      RunResult::kCancelled);
  EXPECT_EQ(list.lines, Framed({lines::kSourceMissing}, lines::kCancelled));
  EXPECT_TRUE(engine.CopyCancelled());
  EXPECT_FALSE(testing::Exists(other / "hedef2"));

  // The next run clears the flag again.
  engine.RunCopy(src, dst, {.progress = &progress, .status = &list});
  EXPECT_FALSE(engine.CopyCancelled());
}

TEST_F(RunTest, AFailedCopyGivesTheClosingLineWithErrors) {
  MakeFolder(dst);
  WriteFile(dst + "b.txt", "read-only");
  testing::SetModified(dst + "b.txt", 1000);
  // Read-only: no write bits on POSIX, the read-only attribute on Windows.
  namespace fs = std::filesystem;
  fs::permissions(dst + "b.txt",
                  fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  EXPECT_EQ(engine.RunCopy(src, dst, {.progress = &progress, .status = &list}),
            RunResult::kCompletedWithErrors);
  EXPECT_EQ(list.lines, Framed({lines::Copied(src + "a.txt"), lines::Failed(src + "b.txt"),
                                lines::Copied(src + kAltC)},
                               lines::kCompletedWithErrors));
  EXPECT_EQ(progress.value, 3);
}

// Every event of a run in its order; a failure carries its reason, which the
// list does not show but the next kinds of target will.
TEST_F(RunTest, EventsInOrderAndFailuresWithTheirReasons) {
  MakeFolder(dst);
  WriteFile(dst + "b.txt", "read-only");
  testing::SetModified(dst + "b.txt", 1000);
  testing::SetReadOnly(dst + "b.txt");
  testing::RecordingEvents events;
  EXPECT_EQ(engine.RunCopy(src, dst, {.progress = &progress, .status = &events}),
            RunResult::kCompletedWithErrors);
  EXPECT_EQ(events.events,
            (Lines{"opened, counting", "started", "copied " + src + "a.txt -> " + dst + "a.txt",
                   "failed " + src + "b.txt", "copied " + src + kAltC + " -> " + dst + kAltC,
                   "closed 1"}));
  ASSERT_EQ(events.reasons.size(), 1U);
  EXPECT_EQ(events.reasons[0], platform::Error::kTargetReadOnly);
  EXPECT_EQ(events.reasons[0].message(), "hedefteki dosya salt okunur");
  EXPECT_EQ(progress.bytes, 2U) << "a.txt and c.txt, one byte each";

  events.events.clear();
  engine.RunCopy(src + "yok", dst, {.status = &events});
  EXPECT_EQ(events.events, (Lines{"opened", "started", "source missing", "closed 2"}));
}

// A target folder that cannot be made is that folder's failure: its line,
// nothing below it tried, the bar advanced by what it held, and the run goes
// on to close with errors.
TEST_F(RunTest, ATargetFolderThatCannotBeMadeDoesNotEndTheRun) {
  MakeFolder(src + "Zed");
  WriteFile(src + "Zed" + kSep + "d.txt", "d");
  MakeFolder(dst);
  WriteFile(dst + "Alt", "in the way");
  EXPECT_EQ(engine.RunCopy(src, dst, {.progress = &progress, .status = &list}),
            RunResult::kCompletedWithErrors);
  EXPECT_EQ(list.lines, Framed({lines::Copied(src + "a.txt"), lines::Copied(src + "b.txt"),
                                lines::NotMade(src + "Alt" + kSep),
                                lines::Copied(src + "Zed" + kSep + "d.txt")},
                               lines::kCompletedWithErrors));
  EXPECT_EQ(list.selected, (std::vector<std::int32_t>{3, 4, 5, 6}));
  EXPECT_EQ(progress.events, (Lines{"Begin=4", "Files+1", "Files+1", "Files+1", "Files+1"}));
  EXPECT_EQ(testing::ReadFile(dst + "Alt"), "in the way");
}

// The chosen target folder is the target as a whole: when it cannot be
// made, the run ends and its caller hears why.
TEST_F(RunTest, AFailureThatEndsTheRunReachesTheCallerWithoutAClosingLine) {
  WriteFile(dir / "dosya", "not a folder");
  const std::string target = dir / "dosya" + kSep + "hedef" + kSep;
  try {
    engine.RunCopy(src, target, {.progress = &progress, .status = &list});
    FAIL() << "no failure";
  } catch (const CopyError& error) {
    EXPECT_EQ(error.path(), target);
    // Linux says the file is no folder; Windows that the path is not there.
    EXPECT_TRUE(error.code() == std::errc::not_a_directory ||
                error.code() == std::errc::no_such_file_or_directory)
        << error.code().message();
  }
  EXPECT_EQ(list.lines, (Lines{lines::kPreparing, lines::kStarted, ""}));
  EXPECT_EQ(progress.value, 0);

  // The caller tells the list, which closes with the stopped lines; a label
  // shows nothing of it.
  list.RunStopped(dst + "Alt", std::make_error_code(std::errc::not_a_directory));
  EXPECT_EQ(list.lines,
            (Lines{lines::kPreparing, lines::kStarted, "", "", lines::kStoppedByError}));
  testing::RecordingLabel label;
  label.RunStopped(dst + "Alt", std::make_error_code(std::errc::not_a_directory));
  EXPECT_TRUE(label.captions.empty());
}

TEST_F(RunTest, TargetInsideTheSourceIsNeitherCountedNorEntered) {
  const std::string inside = src + "Alt" + kSep + "yedek";
  engine.RunCopy(src, inside, {.progress = &progress, .status = &list});
  EXPECT_EQ(progress.max, 3);
  EXPECT_EQ(progress.value, 3);
  EXPECT_EQ(testing::ListTree(inside), "Alt/\nAlt/c.txt\na.txt\nb.txt\n");
  EXPECT_EQ(list.lines.back(), lines::kCompleted);
}

TEST_F(RunTest, NoListMeansNoLines) {
  testing::RecordingLabel label;
  // The result says what the closing line would have said.
  EXPECT_EQ(engine.RunCopy(src + "yok", dst, {.progress = &progress, .status = &label}),
            RunResult::kCancelled);
  engine.RunCopy(src, dst, {.progress = &progress, .status = &label});
  EXPECT_EQ(label.captions.back(), dst + kAltC);
  engine.RunCopy(src, dir / "ikinci", {.progress = &progress});
  EXPECT_EQ(testing::ListTree(dir / "ikinci"), "Alt/\nAlt/c.txt\na.txt\nb.txt\n");
}

}  // namespace
}  // namespace velunar::engine

namespace velunar::engine {
namespace {

// Every entry below a folder, hidden ones too, with its kind, bytes and
// modification time to the nanosecond: what a dry run must leave as it was.
std::map<std::string, std::string> Snapshot(const std::string& folder) {
  namespace fs = std::filesystem;
  std::map<std::string, std::string> entries;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    const auto time = entry.last_write_time().time_since_epoch().count();
    entries[entry.path().string()] =
        (entry.is_directory() ? std::string("folder ")
                              : "file " + testing::ReadFile(entry.path().string()) + " ") +
        std::to_string(time);
  }
  return entries;
}

// A dry run judges the tree as the run does and changes nothing: no folder
// made, no file written, no stale temporary file removed. The run that
// follows copies exactly the files that the dry run listed.
TEST_F(RunTest, ADryRunChangesNothingAndListsWhatTheRunCopies) {
  MakeFolder(dst);
  WriteFile(dst + "a.txt", "a, newer in the target");
  testing::SetModified(src + "a.txt", 1000);
  WriteFile(dst + "b.txt", "b, older in the target");
  testing::SetModified(dst + "b.txt", 1000);
  MakeFolder(src + "Yeni" + kSep + "Daha");
  WriteFile(src + "Yeni" + kSep + "Daha" + kSep + "d.txt", "dddd");
  const std::string stale = dst + ".velunar-abcdefghij.tmp";
  WriteFile(stale, "left by a killed run");
  testing::MarkHidden(stale);
  testing::SetModified(stale, 1000);
  const auto before = Snapshot(dir.path());

  testing::RecordingEvents events;
  EXPECT_EQ(engine.RunCopy(
                src, dst,
                {.progress = &progress, .status = &events, .dry_run = true, .count_bytes = true}),
            RunResult::kCompleted);
  EXPECT_EQ(events.events,
            (Lines{"opened, counting", "started", "would copy " + src + "b.txt (1)",
                   "would copy " + src + kAltC + " (1)",
                   "would copy " + src + "Yeni" + kSep + "Daha" + kSep + "d.txt (4)", "closed 0"}));
  EXPECT_EQ(Snapshot(dir.path()), before);
  EXPECT_EQ(progress.total_bytes, 7U) << "the count sums every source file";

  // Without being asked to, the count probes no file: its sizes stay unsummed.
  testing::RecordingProgress files_only;
  engine.RunCopy(src, dst, {.progress = &files_only, .status = &events, .dry_run = true});
  EXPECT_EQ(files_only.total_bytes, 0U);
  EXPECT_EQ(files_only.max, 4);
  EXPECT_EQ(progress.value, 4);

  list.lines.clear();
  engine.RunCopy(src, dst, {.progress = &progress, .status = &list, .dry_run = true});
  EXPECT_EQ(list.lines, Framed({lines::WouldCopy(src + "b.txt"), lines::WouldCopy(src + kAltC),
                                lines::WouldCopy(src + "Yeni" + kSep + "Daha" + kSep + "d.txt")},
                               lines::kCompleted));
  EXPECT_EQ(Snapshot(dir.path()), before);

  engine.RunCopy(src, dst, {.progress = &progress, .status = &list});
  EXPECT_EQ(list.lines, Framed({lines::Copied(src + "b.txt"), lines::Copied(src + kAltC),
                                lines::Copied(src + "Yeni" + kSep + "Daha" + kSep + "d.txt")},
                               lines::kCompleted));
  EXPECT_FALSE(testing::Exists(stale)) << "the run itself removes the stale temporary file";
}

// Onto a target that is not there yet: every file is listed, and not even
// the chosen target folder is made.
TEST_F(RunTest, ADryRunOntoAMissingTargetMakesNoFolder) {
  EXPECT_EQ(engine.RunCopy(src, dst, {.progress = &progress, .status = &list, .dry_run = true}),
            RunResult::kCompleted);
  EXPECT_EQ(list.lines, Framed({lines::WouldCopy(src + "a.txt"), lines::WouldCopy(src + "b.txt"),
                                lines::WouldCopy(src + kAltC)},
                               lines::kCompleted));
  EXPECT_FALSE(testing::Exists(dst));
}

// The failures that need no writing are foreseen with the run's lines and
// reasons: a read-only target file, a file where a folder must be made.
TEST_F(RunTest, ADryRunForeseesTheFailuresThatNeedNoWriting) {
  MakeFolder(dst);
  WriteFile(dst + "b.txt", "read-only");
  testing::SetModified(dst + "b.txt", 1000);
  testing::SetReadOnly(dst + "b.txt");
  WriteFile(dst + "Alt", "in the way");
  const auto before = Snapshot(dst);
  testing::RecordingEvents events;
  EXPECT_EQ(engine.RunCopy(src, dst, {.progress = &progress, .status = &events, .dry_run = true}),
            RunResult::kCompletedWithErrors);
  EXPECT_EQ(events.events,
            (Lines{"opened, counting", "started", "would copy " + src + "a.txt (1)",
                   "failed " + src + "b.txt", "not made " + src + "Alt" + kSep, "closed 1"}));
  EXPECT_EQ(events.reasons,
            (std::vector<std::error_code>{platform::Error::kTargetReadOnly,
                                          std::make_error_code(std::errc::file_exists)}));
  EXPECT_EQ(Snapshot(dst), before);

  events.events.clear();
  events.reasons.clear();
  engine.RunCopy(src, dst, {.progress = &progress, .status = &events});
  EXPECT_EQ(events.events,
            (Lines{"opened, counting", "started", "copied " + src + "a.txt -> " + dst + "a.txt",
                   "failed " + src + "b.txt", "not made " + src + "Alt" + kSep, "closed 1"}));
  EXPECT_EQ(events.reasons.at(1), std::errc::file_exists) << "the run's reason is the dry run's";
}

// The list kind gives a failed line its reason as the line's tooltip.
TEST_F(RunTest, AFailedLineTakesItsReasonAsItsTip) {
  MakeFolder(dst);
  WriteFile(dst + "b.txt", "read-only");
  testing::SetModified(dst + "b.txt", 1000);
  testing::SetReadOnly(dst + "b.txt");
  engine.RunCopy(src, dst, {.progress = &progress, .status = &list});
  EXPECT_EQ(list.lines.at(4), lines::Failed(src + "b.txt"));
  EXPECT_EQ(list.tips, (Lines{"4: hedefteki dosya salt okunur"}));
}

}  // namespace
}  // namespace velunar::engine
