// The command line's status list and progress bar: the list prints the lines
// the run adds, one per line, to standard output, and the reason of every
// failed line to standard error; the bar draws itself on standard error when
// that is a terminal.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include "engine/list_status_target.h"
#include "portable/targets.h"

namespace velunar::cli {

// Writes the text and a line end. Every line that velunar-sync writes goes
// through here: a name in it (a file's, a folder's, an argument's) shows its
// control characters and the bytes that are not UTF-8 as escapes
// (portable/visible_text.h), so that it can neither break the line nor act on
// the terminal. The program's own words hold none of them.
void WriteLine(std::FILE* out, std::string_view text);

// Milliseconds of a steady clock; the tests give one of their own.
using Clock = std::function<std::int64_t()>;
Clock SteadyClock();

class ConsoleProgress;

// What a run did, as the summary tells it.
struct RunTally {
  std::uint64_t files_copied = 0;
  std::uint64_t bytes_copied = 0;
  std::uint64_t files_failed = 0;
  std::uint64_t folders_unread = 0;
  std::uint64_t folders_not_made = 0;
  std::uint64_t files_to_copy = 0;  // a dry run's
  std::uint64_t bytes_to_copy = 0;
};

struct ListMode {
  bool quiet = false;    // only the failed lines, the folders and the closing line
  bool dry_run = false;  // the lines of a dry run, and its closing line for the last
};

// A line printed stays; there is nothing to clear or select.
class ConsoleStatusList final : public engine::ListStatusTarget {
 public:
  // `bar` is the run's progress bar; `shares_bar`: standard output is the
  // bar's terminal too, and the bar steps aside for each line.
  ConsoleStatusList(std::FILE* out, std::FILE* err, ListMode mode, ConsoleProgress* bar = nullptr,
                    bool shares_bar = false)
      : out_(out), err_(err), mode_(mode), bar_(bar), shares_bar_(shares_bar) {}
  void Clear() override {}
  void AddLine(const std::string& line, bool select) override;
  void Refresh() override { std::fflush(out_); }

  void RunOpened(bool counts_first) override;
  void RunStarted() override;
  void FileCopied(const std::string& source, const std::string& target) override;
  void FileWouldCopy(const std::string& source, std::uint64_t bytes) override;
  void FileFailed(const std::string& source, const std::error_code& reason) override;
  void FolderUnreadable(const std::string& folder, const std::error_code& reason) override;
  void FolderNotMade(const std::string& folder, const std::error_code& reason) override;
  void PlaceMissing(portable::MissingPlace place) override;
  void RunClosed(portable::RunResult result) override;
  void RunStopped(const std::string& path, const std::error_code& reason) override;

  // Writes "velunar-sync: " and the text as a line of standard error, the
  // bar stepping aside for it.
  void ErrorLine(const std::string& text);
  const RunTally& Tally() const { return tally_; }

 private:
  // Whether the lines of the event under way reach standard output.
  void Show(bool shown_when_quiet) { shown_ = !mode_.quiet || shown_when_quiet; }
  void Reason(const std::string& path, const std::error_code& reason);

  std::FILE* out_;
  std::FILE* err_;
  ListMode mode_;
  ConsoleProgress* bar_;
  bool shares_bar_;
  bool shown_ = true;
  RunTally tally_;
};

class ConsoleProgress final : public portable::ProgressTarget {
 public:
  // draw=false keeps the bar silent (standard error is not a terminal).
  ConsoleProgress(std::FILE* out, bool draw, Clock clock = SteadyClock());
  ~ConsoleProgress() override;
  ConsoleProgress(const ConsoleProgress&) = delete;
  ConsoleProgress& operator=(const ConsoleProgress&) = delete;

  void Begin(std::int32_t files) override;
  void BeginWithBytes(std::int32_t files, std::uint64_t bytes) override;
  void AdvanceFiles(std::int32_t files) override;
  void AdvanceBytes(std::uint64_t bytes) override;
  // Clears the bar's line so that a line of text can take it.
  void Hide();
  // Clears the bar's line for good: nothing more is drawn.
  void Finish();
  // Draws the bar again, whether or not its time to draw has come.
  void Redraw();
  // The bar's line as it would be drawn now.
  std::string Text() const;
  // The bytes of the last file passed that arrived in the target.
  std::uint64_t LastFileBytes() const { return last_file_bytes_; }

 private:
  void Draw(bool force);
  std::FILE* out_;
  bool draw_;
  Clock clock_;
  bool drawn_ = false;
  std::int64_t begun_at_ = 0;
  std::int64_t drawn_at_ = 0;
  std::int32_t max_ = 0;
  std::int32_t value_ = 0;
  std::uint64_t total_bytes_ = 0;
  std::uint64_t bytes_ = 0;
  std::uint64_t file_bytes_ = 0;  // of the file under way
  std::uint64_t last_file_bytes_ = 0;
};

}  // namespace velunar::cli
