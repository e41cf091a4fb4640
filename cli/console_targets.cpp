#include "cli/console_targets.h"

#include <algorithm>
#include <chrono>

#include "cli/turkish_numbers.h"
#include "portable/visible_text.h"

namespace velunar::cli {

void WriteLine(std::FILE* out, std::string_view text) {
  const std::string shown = portable::VisibleText(text);
  std::fwrite(shown.data(), 1, shown.size(), out);
  std::fputc('\n', out);
}

Clock SteadyClock() {
  return [] {
    return static_cast<std::int64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                         std::chrono::steady_clock::now().time_since_epoch())
                                         .count());
  };
}

// When the bar shares the terminal, it steps aside for the line and comes
// back below it.
void ConsoleStatusList::AddLine(const std::string& line, bool /*select*/) {
  if (!shown_ || (mode_.quiet && line.empty())) return;
  const bool step_aside = bar_ && shares_bar_;
  if (step_aside) bar_->Hide();
  WriteLine(out_, line);
  if (step_aside) {
    std::fflush(out_);
    bar_->Redraw();
  }
}

void ConsoleStatusList::ErrorLine(const std::string& text) {
  // Standard output first, so that a reason follows its line on a terminal.
  std::fflush(out_);
  if (bar_) bar_->Hide();
  WriteLine(err_, "velunar-sync: " + text);
  std::fflush(err_);
  if (bar_) bar_->Redraw();
}

void ConsoleStatusList::Reason(const std::string& path, const std::error_code& reason) {
  ErrorLine(path + ": " + reason.message());
}

// A dry run begins and starts nothing: its lines are the files and folders.
void ConsoleStatusList::RunOpened(bool counts_first) {
  Show(false);
  if (mode_.dry_run) shown_ = false;
  ListStatusTarget::RunOpened(counts_first);
}

void ConsoleStatusList::RunStarted() {
  Show(false);
  if (mode_.dry_run) shown_ = false;
  ListStatusTarget::RunStarted();
}

void ConsoleStatusList::FileCopied(const std::string& source, const std::string& target) {
  Show(false);
  ++tally_.files_copied;
  tally_.bytes_copied += bar_ ? bar_->LastFileBytes() : 0;
  ListStatusTarget::FileCopied(source, target);
}

void ConsoleStatusList::FileWouldCopy(const std::string& source, std::uint64_t bytes) {
  Show(false);
  ++tally_.files_to_copy;
  tally_.bytes_to_copy += bytes;
  ListStatusTarget::FileWouldCopy(source, bytes);
}

void ConsoleStatusList::FileFailed(const std::string& source, const std::error_code& reason) {
  Show(true);
  ++tally_.files_failed;
  ListStatusTarget::FileFailed(source, reason);
  Reason(source, reason);
}

void ConsoleStatusList::FolderUnreadable(const std::string& folder,
                                         const std::error_code& reason) {
  Show(true);
  ++tally_.folders_unread;
  ListStatusTarget::FolderUnreadable(folder, reason);
  Reason(folder, reason);
}

void ConsoleStatusList::FolderNotMade(const std::string& folder, const std::error_code& reason) {
  Show(true);
  ++tally_.folders_not_made;
  ListStatusTarget::FolderNotMade(folder, reason);
  Reason(folder, reason);
}

// A missing folder is the failure that explains the closing line: quiet
// keeps it.
void ConsoleStatusList::PlaceMissing(portable::MissingPlace place) {
  Show(true);
  ListStatusTarget::PlaceMissing(place);
}

void ConsoleStatusList::RunClosed(portable::RunResult result) {
  Show(true);
  if (!mode_.dry_run) {
    ListStatusTarget::RunClosed(result);
    return;
  }
  AddLine("", false);
  AddLine(GroupedNumber(tally_.files_to_copy) + " dosya (" + SizeText(tally_.bytes_to_copy) +
              ") kopyalanacak..",
          false);
}

void ConsoleStatusList::RunStopped(const std::string& path, const std::error_code& reason) {
  Show(true);
  ListStatusTarget::RunStopped(path, reason);
}

ConsoleProgress::ConsoleProgress(std::FILE* out, bool draw, Clock clock)
    : out_(out), draw_(draw), clock_(std::move(clock)) {}

ConsoleProgress::~ConsoleProgress() {
  Finish();
}

void ConsoleProgress::Begin(std::int32_t files) {
  BeginWithBytes(files, 0);
}

void ConsoleProgress::BeginWithBytes(std::int32_t files, std::uint64_t bytes) {
  value_ = 0;
  max_ = files;
  bytes_ = 0;
  total_bytes_ = bytes;
  begun_at_ = clock_();
  Draw(true);
}

void ConsoleProgress::Redraw() {
  Draw(true);
}

void ConsoleProgress::AdvanceFiles(std::int32_t files) {
  value_ += files;
  last_file_bytes_ = file_bytes_;
  file_bytes_ = 0;
  Draw(false);
}

void ConsoleProgress::AdvanceBytes(std::uint64_t bytes) {
  bytes_ += bytes;
  file_bytes_ += bytes;
  Draw(false);
}

// "[###.......] % 25  1 / 4 dosya  1,0 / 4,0 MB  1,0 MB/sn  kalan 3,0 sn":
// the share is that of the files or of the bytes, whichever is further, so
// that a long file moves the bar too; the time left follows from the bytes.
std::string ConsoleProgress::Text() const {
  const std::int64_t files = std::max<std::int32_t>(max_, 1);
  const std::int64_t done = std::clamp<std::int64_t>(value_, 0, files);
  int permille = static_cast<int>(done * 1000 / files);
  if (total_bytes_ > 0) {
    const double bytes = static_cast<double>(std::min(bytes_, total_bytes_));
    permille = std::max(permille,
                        static_cast<int>(bytes * 1000.0 / static_cast<double>(total_bytes_)));
  }
  constexpr int kWidth = 10;
  const int filled = permille * kWidth / 1000;
  const auto count = [](std::int32_t n) {
    return GroupedNumber(static_cast<std::uint64_t>(std::max(n, 0)));
  };
  std::string text = "[" + std::string(static_cast<std::size_t>(filled), '#') +
                     std::string(static_cast<std::size_t>(kWidth - filled), '.') + "] % " +
                     std::to_string(permille / 10) + "  " + count(value_) + " / " + count(max_) +
                     " dosya";
  const int unit = SizeUnit(total_bytes_);
  text += "  " + SizeIn(bytes_, unit) + " / " + SizeIn(total_bytes_, unit) + " " +
          SizeUnitName(unit);
  const std::int64_t elapsed = clock_() - begun_at_;
  const std::string rate = RateText(bytes_, elapsed);
  if (!rate.empty()) text += "  " + rate;
  if (bytes_ > 0 && elapsed > 0 && total_bytes_ >= bytes_) {
    const auto left = static_cast<std::int64_t>(
        static_cast<double>(total_bytes_ - bytes_) * static_cast<double>(elapsed) /
        static_cast<double>(bytes_));
    text += "  kalan " + DurationText(left);
  }
  return text;
}

// At most ten times a second, and always at the start, at the end and when
// the bar comes back below a line: a run of many small files does not spend
// its time on the terminal.
void ConsoleProgress::Draw(bool force) {
  if (!draw_) return;
  const std::int64_t now = clock_();
  const bool at_end = value_ >= max_;
  if (!force && !at_end && now - drawn_at_ < 100) return;
  const std::string text = Text();
  std::fprintf(out_, "\r%s\033[K", text.c_str());
  std::fflush(out_);
  drawn_ = true;
  drawn_at_ = now;
}

void ConsoleProgress::Hide() {
  if (!drawn_) return;
  std::fputs("\r\033[K", out_);
  std::fflush(out_);
  drawn_ = false;
}

void ConsoleProgress::Finish() {
  Hide();
  draw_ = false;
}

}  // namespace velunar::cli
