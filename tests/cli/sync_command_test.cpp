// The command on every system; what needs POSIX's devices and current
// folders is in sync_command_posix_test.cpp.
#include "cli/sync_command.h"

#include <cstdio>

#include <gtest/gtest.h>

#include "tests/cli/sync_outcome.h"
#include "tests/support/current_folder.h"
#include "tests/support/fixed_process.h"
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

// One temporary tree, three runs: a clean copy, a missing source, then a read-only target. Each
// exit status follows the closing line the run printed.
TEST(SyncCommandTest, PrintsTheRunsLinesAndExitsByTheClosingLine) {
  TempFolder dir;
  MakeFolder(dir / "k");
  // The non-ASCII file name has to appear unchanged in the copied line on standard output.
  WriteFile(dir / "k/çiçek dosyası.txt", "x");
  // With RunWith's defaults, neither stream counts as a terminal, so no progress bar is drawn and
  // both streams are caught in temporary files.
  const Outcome first = RunWith({dir / "k", dir / "h"});
  EXPECT_EQ(first.status, kExitCompleted);
  EXPECT_EQ(first.out,
            JoinLines({lines::kPreparing, lines::kStarted, "",
                       lines::Copied(dir / Native("k/çiçek dosyası.txt")), "", lines::kCompleted}));
  EXPECT_EQ(first.err.find('\r'), std::string::npos) << "no bar when standard error is not a terminal";
  // rfind with position 0 checks that standard error starts with the summary. The one-character
  // file "x" gives "1 dosya kopyalandı (1 bayt)".
  EXPECT_EQ(first.err.rfind("velunar-sync: özet: 1 dosya kopyalandı (1 bayt), 0 dosya", 0), 0U)
      << first.err;

  // "yok" is never created, so the source is missing and the run ends incomplete (status 1) rather
  // than stopped.
  const Outcome missing = RunWith({dir / "yok", dir / "h"});
  EXPECT_EQ(missing.status, kExitIncomplete);

  // The h folder left by the first run now gets an older, read-only kilitli, so copying the newer
  // source file over it fails without ending the run.
  WriteFile(dir / "k/kilitli", "new");
  WriteFile(dir / "h/kilitli", "old");
  testing::SetModified(dir / "h/kilitli", 1000);
  testing::SetReadOnly(dir / "h/kilitli");
  const Outcome failed = RunWith({dir / "k", dir / "h"});
  EXPECT_EQ(failed.status, kExitIncomplete);
  EXPECT_NE(failed.out.find(lines::kCompletedWithErrors), std::string::npos);
}

// The target lies beneath the plain file "dosya", so it cannot be made. The run stops with status
// 2 and two blank lines with nothing between them, since no file line is printed before the
// stopped-by-error closing line.
TEST(SyncCommandTest, AFailureThatEndsTheRunIsShownAndGivesTwo) {
  TempFolder dir;
  MakeFolder(dir / "k/Alt");
  WriteFile(dir / "k/Alt/x", "x");
  WriteFile(dir / "dosya", "not a folder");
  const Outcome run = RunWith({dir / "k", dir / Native("dosya/h")});
  EXPECT_EQ(run.status, kExitStoppedOrUsage);
  EXPECT_EQ(run.out,
            JoinLines({lines::kPreparing, lines::kStarted, "", "", lines::kStoppedByError}));
  // The reason on standard error names the target folder with a trailing separator.
  EXPECT_NE(run.err.find(dir / Native("dosya/h/")), std::string::npos) << run.err;
}

// A sub-folder that cannot be read does not end the run: its line, the rest
// of the tree, the closing line with errors and exit status 1.
TEST(SyncCommandTest, AnUnreadableFolderIsReportedAndGivesOne) {
  TempFolder dir;
  MakeFolder(dir / "k/a");
  MakeFolder(dir / "k/b");
  WriteFile(dir / "k/a/1", "1");
  WriteFile(dir / "k/b/2", "2");
  // The recording file system fails the open of folder b with permission denied, so the test needs
  // no real permission change and runs on every system.
  testing::RecordingFileSystem fs;
  fs.failures = {{"OpenFolderAt:b", std::make_error_code(std::errc::permission_denied)}};
  const Outcome run = RunWith({dir / "k", dir / "h"}, false, false, fs);
  EXPECT_EQ(run.status, kExitIncomplete);
  // The literal shows the line format: a quoted path, two spaces, then the message. Folder paths
  // end in a separator, and a/1 is copied before b fails.
  EXPECT_EQ(run.out, "Kopyalama İçin Hazırlanıyor..\nKopyalama İşlemi Başladı..\n\n\"" +
                         dir / Native("k/a/1") + "\"  dosyası kopyalandı..\n\"" +
                         dir / Native("k/b/") +
                         "\"  klasörü okunamadı!..\n\nKopyalama İşlemi Hatalarla Tamamlandı!..\n");
}

TEST(SyncCommandTest, WrongArgumentsGetTheUsageLine) {
  // No arguments, one, three, an unknown long option, and a blank source path: each is a usage
  // error.
  const std::vector<std::vector<std::string>> cases = {
      {}, {"/tmp"}, {"a", "b", "c"}, {"--bilinmez", "a", "b"}, {"  ", "/tmp"}};
  for (const auto& args : cases) {
    const Outcome run = RunWith(args);
    EXPECT_EQ(run.status, kExitStoppedOrUsage);
    // A usage error writes nothing to standard output. Only the usage line goes to standard error.
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("Kullanım: velunar-sync"), std::string::npos) << run.err;
  }
}

TEST(SyncCommandTest, HelpAndVersion) {
  const Outcome help = RunWith({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("Çıkış durumu"), std::string::npos);
  const Outcome version = RunWith({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "Velunar 1.0\nKORVAT RODUVEZ\n");
}

TEST(SyncCommandTest, RelativePathsAreMadeAbsolute) {
  TempFolder dir;
  MakeFolder(dir / "k");
  WriteFile(dir / "k/a", "a");
  Outcome run;
  {
    // The scoped block keeps the changed current folder to this one run.
    testing::ScopedCurrentFolder here(dir.path());
    run = RunWith({"k", "h"});
  }
  EXPECT_EQ(run.status, kExitCompleted);
  EXPECT_NE(run.out.find(lines::Copied(dir / Native("k/a"))), std::string::npos) << run.out;
  // The relative target "h" was created under dir, so both paths were resolved against the current
  // folder.
  EXPECT_EQ(testing::ReadFile(dir / "h/a"), "a");
}

TEST(SyncCommandTest, TerminalGetsAProgressBarThatIsClearedAtTheEnd) {
  TempFolder dir;
  MakeFolder(dir / "k");
  WriteFile(dir / "k/a", "a");
  // Passing true marks standard error as a terminal, which turns the bar on.
  const Outcome run = RunWith({dir / "k", dir / "h"}, true);
  EXPECT_NE(run.err.find("% 100  1 / 1 dosya"), std::string::npos) << run.err;
  // Cleared before the summary takes the line.
  const std::size_t summary = run.err.rfind("\r\033[Kvelunar-sync: özet: ");
  ASSERT_NE(summary, std::string::npos) << run.err;
  // The only newline is the last character, so the bar redraws with carriage returns alone and the
  // summary is the single finished line.
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "the summary is the last line";
}

// With both on one terminal, the bar steps aside for each line and comes
// back below it, starting with the count as soon as it is known.
TEST(SyncCommandTest, BarAndLinesShareATerminalCleanly) {
  TempFolder dir;
  MakeFolder(dir / "k");
  WriteFile(dir / "k/a", "a");
  // One temporary file serves as both streams, so the order in which the lines and the bar
  // interleave is recorded exactly.
  std::FILE* terminal = std::tmpfile();
  Console console{terminal, terminal, true, true};
  ASSERT_EQ(RunSyncCommand({dir / "k", dir / "h"}, console), kExitCompleted);
  const std::string shown = Drain(terminal);
  const std::string clear = "\r\033[K";
  EXPECT_EQ(shown.rfind(std::string(lines::kPreparing) + "\n", 0), 0U) << "no bar before the count";
  for (const std::string& line : {std::string(lines::kStarted), lines::Copied(dir / Native("k/a")),
                                  std::string(lines::kCompleted)}) {
    const std::size_t at = shown.find(line + "\n");
    ASSERT_NE(at, std::string::npos) << line;
    // The check guards the size_t subtraction below, which would wrap if a line started at offset
    // 0.
    ASSERT_GE(at, clear.size()) << line;
    EXPECT_EQ(shown.compare(at - clear.size(), clear.size(), clear), 0)
        << "the bar leaves the line before: " << line;
  }
  const std::size_t after_start = shown.find(std::string(lines::kStarted) + "\n");
  // Right after the started line's newline comes "\r[", the redrawn bar.
  EXPECT_EQ(shown.compare(after_start + std::string(lines::kStarted).size() + 1, 2, "\r["), 0)
      << "the bar comes back below the line";
  EXPECT_NE(shown.find("% 0  0 / 1 dosya"), std::string::npos);
  EXPECT_NE(shown.rfind(clear + "velunar-sync: özet: "), std::string::npos)
      << "the bar is gone before the summary";
  // The last carriage return is the clear before the summary, so nothing redraws the bar
  // afterwards.
  EXPECT_EQ(shown.rfind('\r'), shown.rfind(clear + "velunar-sync: özet: ")) << "and stays gone";
}

// Relative paths are resolved against the folder the process reports; when
// it cannot report one, only absolute paths are accepted.
TEST(SyncCommandTest, RelativePathsFollowTheProcesssCurrentFolder) {
  TempFolder dir;
  MakeFolder(dir / "k");
  WriteFile(dir / "k/a", "a");
  // FixedProcess supplies the current folder, or an error for it, in place of the real process.
  testing::FixedProcess process;
  process.folder = dir.path();
  // A clock that always reads 0 gives "süre 0,0 sn" with no rate after it.
  Console console{std::tmpfile(), std::tmpfile(), false, false, [] { return std::int64_t{0}; }};
  EXPECT_EQ(RunSyncCommand({"k", "h"}, console, platform::NativeFileSystem(), process),
            kExitCompleted);
  Drain(console.out);
  EXPECT_EQ(Drain(console.err),
            "velunar-sync: özet: 1 dosya kopyalandı (1 bayt), 0 dosya kopyalanamadı, 0 klasör "
            "okunamadı, 0 klasör hedefte oluşturulamadı, süre 0,0 sn\n");
  EXPECT_EQ(testing::ReadFile(dir / "h/a"), "a");

  // Once the process cannot report its folder, one relative path ("h2") is enough to refuse the
  // run with status 2, and the system's message follows the command's own text.
  process.folder_error = std::make_error_code(std::errc::permission_denied);
  Console refused{std::tmpfile(), std::tmpfile(), false, false};
  EXPECT_EQ(RunSyncCommand({dir / "k", "h2"}, refused, platform::NativeFileSystem(), process),
            kExitStoppedOrUsage);
  EXPECT_EQ(Drain(refused.out), "");
  EXPECT_EQ(Drain(refused.err), "velunar-sync: geçerli klasör okunamadı: Permission denied\n");

  // With both paths absolute, the same failing process does not affect the run.
  Console absolute{std::tmpfile(), std::tmpfile(), false, false};
  EXPECT_EQ(
      RunSyncCommand({dir / "k", dir / "h3"}, absolute, platform::NativeFileSystem(), process),
      kExitCompleted);
  Drain(absolute.out);
  Drain(absolute.err);
  EXPECT_EQ(testing::ReadFile(dir / "h3/a"), "a");
}

}  // namespace
}  // namespace velunar::cli
