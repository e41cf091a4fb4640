// What velunar-sync gives those who schedule it: the dry run, the reasons of
// the failed lines, the closing summary, quiet mode and the bar's text, on
// every system, timed by a clock of the test's own.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "cli/console_targets.h"
#include "cli/sync_command.h"
#include "cli/turkish_numbers.h"
#include "platform/errors.h"
#include "tests/cli/sync_outcome.h"
#include "tests/support/recording_file_system.h"
#include "tests/support/status_lines.h"
#include "tests/support/temp_folder.h"

namespace velunar::cli {
namespace {

using testing::MakeFolder;
using testing::Native;
using testing::TempFolder;
using testing::WriteFile;
namespace lines = testing::lines;

// 0 ms at the command's first look at the clock, 2 s at every later one.
Clock TwoSeconds() {
  return [calls = 0]() mutable -> std::int64_t { return calls++ == 0 ? 0 : 2000; };
}

Outcome RunTimed(const std::vector<std::string>& args,
            platform::FileSystem& fs = platform::NativeFileSystem()) {
  Console console{std::tmpfile(), std::tmpfile(), false, false, TwoSeconds()};
  const int status = RunSyncCommand(args, console, fs);
  return {status, Drain(console.out), Drain(console.err)};
}

TEST(TurkishNumbersTest, CountsSizesRatesAndDurations) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {GroupedNumber(0), "0"},
      {GroupedNumber(999), "999"},
      {GroupedNumber(1234), "1.234"},
      {GroupedNumber(1234567), "1.234.567"},
      {SizeText(0), "0 bayt"},
      {SizeText(1023), "1.023 bayt"},
      {SizeText(1024), "1,0 KB"},
      {SizeText(1536), "1,5 KB"},
      {SizeText(1048524), "1.023,9 KB"},
      {SizeText(1048535), "1,0 MB"},  // 1023,96 KB rounds up into the next unit
      {SizeText(2469606195ULL), "2,3 GB"},
      {SizeText(5ULL << 50), "5.120,0 TB"},
      {SizeIn(1048576, 3), "0,0"},
      {RateText(29779558, 1000), "28,4 MB/sn"},
      {RateText(1000, 0), ""},
      {DurationText(400), "0,4 sn"},
      {DurationText(12345), "12,3 sn"},
      {DurationText(245000), "4 dk 05 sn"},
      {DurationText(3723000), "1 sa 02 dk"},
  };
  for (const auto& [got, want] : cases) EXPECT_EQ(got, want);
}

// The system's own words: Windows' in the tests' Turkish Wine prefix, the
// C library's in the tests' C locale.
#ifdef _WIN32
constexpr const char* kFileExists = "Dosya zaten mevcut.";
#else
constexpr const char* kFileExists = "File exists";
#endif

// Three files of known size, one read-only target, one unreadable folder and
// one that cannot be made: the summary counts each, and the time is the
// clock's.
TEST(SyncSummaryTest, CountsTheRunOfKnownSize) {
  TempFolder dir;
  MakeFolder(dir / "k/Alt");
  MakeFolder(dir / "k/Okunmaz");
  MakeFolder(dir / "k/Engel");
  WriteFile(dir / "k/a", std::string(1000, 'a'));
  WriteFile(dir / "k/b", std::string(2000, 'b'));
  WriteFile(dir / "k/Alt/c", std::string(1048576, 'c'));
  WriteFile(dir / "k/kilitli", "new");
  WriteFile(dir / "k/Engel/e", "e");
  WriteFile(dir / "k/Okunmaz/o", "o");
  MakeFolder(dir / "h");
  WriteFile(dir / "h/Engel", "in the way");
  WriteFile(dir / "h/kilitli", "old");
  testing::SetModified(dir / "h/kilitli", 1000);
  testing::SetReadOnly(dir / "h/kilitli");
  testing::RecordingFileSystem fs;
  fs.failures = {{"OpenFolderAt:Okunmaz", std::make_error_code(std::errc::permission_denied)}};
  const Outcome run = RunTimed({dir / "k", dir / "h"}, fs);
  EXPECT_EQ(run.status, kExitIncomplete);
  EXPECT_EQ(run.err,
            "velunar-sync: " + dir / Native("k/kilitli") + ": hedefteki dosya salt okunur\n" +
                "velunar-sync: " + dir / Native("k/Engel/") + ": " + kFileExists + "\n" +
                "velunar-sync: " + dir / Native("k/Okunmaz/") + ": Permission denied\n" +
                "velunar-sync: özet: 3 dosya kopyalandı (1,0 MB), 1 dosya kopyalanamadı, "
                "1 klasör okunamadı, 1 klasör hedefte oluşturulamadı, süre 2,0 sn, 513,5 KB/sn\n");
}

// The reason of each kind of failed line, as its event brings it: the
// system's message, or the program's own.
TEST(SyncReasonsTest, EveryFailedLineHasItsReasonOnStandardError) {
  struct Case {
    void (*event)(ConsoleStatusList&, const std::error_code&);
    std::error_code reason;
    std::string out;
    std::string err;
  };
  const std::vector<Case> cases = {
      {[](ConsoleStatusList& l, const std::error_code& r) { l.FileFailed("/k/a", r); },
       platform::Error::kTargetReadOnly, lines::Failed("/k/a"),
       "velunar-sync: /k/a: hedefteki dosya salt okunur"},
      {[](ConsoleStatusList& l, const std::error_code& r) { l.FileFailed("/k/A", r); },
       platform::Error::kFileInOtherSpelling, lines::Failed("/k/A"),
       "velunar-sync: /k/A: hedefte adı yalnızca harflerin büyüklüğüyle ya da yazılışıyla "
       "ayrılan bir dosya var"},
      {[](ConsoleStatusList& l, const std::error_code& r) { l.FolderUnreadable("/k/o/", r); },
       std::make_error_code(std::errc::permission_denied), lines::Unreadable("/k/o/"),
       "velunar-sync: /k/o/: Permission denied"},
      {[](ConsoleStatusList& l, const std::error_code& r) { l.FolderNotMade("/k/B/", r); },
       platform::Error::kFolderInOtherSpelling, lines::NotMade("/k/B/"),
       "velunar-sync: /k/B/: hedefte adı yalnızca harflerin büyüklüğüyle ya da yazılışıyla "
       "ayrılan bir klasör var"},
      {[](ConsoleStatusList& l, const std::error_code& r) { l.FolderNotMade("/k/n/", r); },
       std::make_error_code(std::errc::no_space_on_device), lines::NotMade("/k/n/"),
       "velunar-sync: /k/n/: No space left on device"},
  };
  for (const Case& c : cases) {
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    {
      ConsoleStatusList list(out, err, ListMode{.quiet = true});
      c.event(list, c.reason);
    }
    EXPECT_EQ(Drain(out), c.out + "\n");
    EXPECT_EQ(Drain(err), c.err + "\n");
  }
}

// Quiet: standard output keeps the failed lines and the closing line; the
// reasons and the summary stay on standard error.
TEST(SyncQuietTest, KeepsOnlyTheFailuresAndTheClosingLine) {
  TempFolder dir;
  MakeFolder(dir / "k");
  WriteFile(dir / "k/a", "a");
  WriteFile(dir / "k/kilitli", "new");
  MakeFolder(dir / "h");
  WriteFile(dir / "h/kilitli", "old");
  testing::SetModified(dir / "h/kilitli", 1000);
  testing::SetReadOnly(dir / "h/kilitli");
  const Outcome run = RunTimed({"--quiet", dir / "k", dir / "h"});
  EXPECT_EQ(run.status, kExitIncomplete);
  EXPECT_EQ(run.out, JoinLines({lines::Failed(dir / Native("k/kilitli")),
                                lines::kCompletedWithErrors}));
  EXPECT_EQ(run.err,
            "velunar-sync: " + dir / Native("k/kilitli") + ": hedefteki dosya salt okunur\n"
            "velunar-sync: özet: 1 dosya kopyalandı (1 bayt), 1 dosya kopyalanamadı, 0 klasör "
            "okunamadı, 0 klasör hedefte oluşturulamadı, süre 2,0 sn, 0 bayt/sn\n");

  const Outcome clean = RunTimed({"-q", dir / "k", dir / "h2"});
  EXPECT_EQ(clean.status, kExitCompleted);
  EXPECT_EQ(clean.out, JoinLines({lines::kCompleted}));

  const Outcome missing = RunTimed({"-q", dir / "yok", dir / "h"});
  EXPECT_EQ(missing.status, kExitIncomplete);
  EXPECT_EQ(missing.out, JoinLines({lines::kSourceMissing, lines::kCancelled}));
  EXPECT_EQ(missing.err,
            "velunar-sync: özet: 0 dosya kopyalandı (0 bayt), 0 dosya kopyalanamadı, 0 klasör "
            "okunamadı, 0 klasör hedefte oluşturulamadı, süre 2,0 sn, 0 bayt/sn\n");
}

// The dry run lists what the run then copies, changes nothing, and closes
// with the count; its exit status is the run's.
TEST(SyncDryRunTest, ListsWhatTheRunCopiesAndChangesNothing) {
  TempFolder dir;
  MakeFolder(dir / "k/Alt");
  WriteFile(dir / "k/a", "aaa");
  WriteFile(dir / "k/Alt/b", std::string(2048, 'b'));
  const Outcome dry = RunTimed({"-n", dir / "k", dir / "h"});
  EXPECT_EQ(dry.status, kExitCompleted);
  EXPECT_EQ(dry.out, JoinLines({lines::WouldCopy(dir / Native("k/a")),
                                lines::WouldCopy(dir / Native("k/Alt/b")), "",
                                "2 dosya (2,0 KB) kopyalanacak.."}));
  EXPECT_EQ(dry.err, "");
  EXPECT_FALSE(testing::Exists(dir / "h"));

  const Outcome quiet = RunTimed({"--dry-run", "-q", dir / "k", dir / "h"});
  EXPECT_EQ(quiet.out, "2 dosya (2,0 KB) kopyalanacak..\n");

  const Outcome run = RunTimed({dir / "k", dir / "h"});
  EXPECT_EQ(run.out, JoinLines({lines::kPreparing, lines::kStarted, "",
                                lines::Copied(dir / Native("k/a")),
                                lines::Copied(dir / Native("k/Alt/b")), "", lines::kCompleted}));

  testing::SetModified(dir / "h/a", 1000);
  testing::SetReadOnly(dir / "h/a");
  const Outcome failing = RunTimed({"-nq", dir / "k", dir / "h"});
  EXPECT_EQ(failing.status, kExitIncomplete);
  EXPECT_EQ(failing.out,
            JoinLines({lines::Failed(dir / Native("k/a")), "0 dosya (0 bayt) kopyalanacak.."}));
  EXPECT_EQ(failing.err,
            "velunar-sync: " + dir / Native("k/a") + ": hedefteki dosya salt okunur\n");

  const Outcome missing = RunTimed({"-n", dir / "yok", dir / "h"});
  EXPECT_EQ(missing.status, kExitIncomplete);
  EXPECT_EQ(missing.out,
            JoinLines({lines::kSourceMissing, "", "0 dosya (0 bayt) kopyalanacak.."}));
}

TEST(SyncOptionsTest, UnknownShortOptionsAreRefused) {
  for (const std::string option : {"-x", "-nx", "--dry", "-Q"}) {
    const Outcome run = RunTimed({option, "a", "b"});
    EXPECT_EQ(run.status, kExitStoppedOrUsage) << option;
    EXPECT_EQ(run.err.rfind("velunar-sync: bilinmeyen seçenek: " + option + "\n", 0), 0U)
        << run.err;
  }
}

// The bar at a fixed size and time: 1 of 4 files and 1 MB of 4 MB after a
// second, so 1 MB a second and three seconds left. The bytes that arrive
// draw it; the file passed in the same instant waits for the next drawing.
TEST(ConsoleBarTest, ShowsFilesBytesRateAndTimeLeft) {
  std::int64_t now = 5000;
  std::FILE* err = std::tmpfile();
  ConsoleProgress bar(err, true, [&now] { return now; });
  bar.BeginWithBytes(4, 4U << 20);
  EXPECT_EQ(bar.Text(), "[..........] % 0  0 / 4 dosya  0,0 / 4,0 MB");
  now = 6000;
  bar.AdvanceBytes(1U << 20);
  bar.AdvanceFiles(1);
  EXPECT_EQ(bar.Text(), "[##........] % 25  1 / 4 dosya  1,0 / 4,0 MB  1,0 MB/sn  kalan 3,0 sn");
  // Half of a large file moves the bar although no file was passed.
  now = 8000;
  bar.AdvanceBytes(1U << 20);
  EXPECT_EQ(bar.Text(), "[#####.....] % 50  1 / 4 dosya  2,0 / 4,0 MB  682,7 KB/sn  kalan 3,0 sn");
  bar.Finish();
  EXPECT_EQ(Drain(err),
            "\r[..........] % 0  0 / 4 dosya  0,0 / 4,0 MB\033[K"
            "\r[##........] % 25  0 / 4 dosya  1,0 / 4,0 MB  1,0 MB/sn  kalan 3,0 sn\033[K"
            "\r[#####.....] % 50  1 / 4 dosya  2,0 / 4,0 MB  682,7 KB/sn  kalan 3,0 sn\033[K"
            "\r\033[K");
}

// At most ten drawings a second, and always the last file's.
TEST(ConsoleBarTest, DrawsAtMostTenTimesASecond) {
  std::int64_t now = 0;
  std::FILE* err = std::tmpfile();
  ConsoleProgress bar(err, true, [&now] { return now; });
  bar.BeginWithBytes(3, 300);
  for (now = 10; now < 100; now += 10) bar.AdvanceBytes(1);  // within 0.1 s of the start
  now = 100;
  bar.AdvanceFiles(1);
  now = 150;
  bar.AdvanceFiles(1);
  now = 160;
  bar.AdvanceFiles(1);  // the last file
  bar.Finish();
  const std::string drawn = Drain(err);
  std::vector<std::string> shown;
  for (std::size_t at = drawn.find("] % "); at != std::string::npos;
       at = drawn.find("] % ", at + 1)) {
    shown.push_back(drawn.substr(at + 2, drawn.find(" dosya", at) - at - 2));
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"% 0  0 / 3", "% 33  1 / 3", "% 100  3 / 3"}));
}

}  // namespace
}  // namespace velunar::cli
