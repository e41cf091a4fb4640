#include "cli/console_targets.h"

#include <algorithm>

namespace velunar::cli {

// When the bar shares the terminal, it steps aside for the line and comes
// back below it.
void ConsoleStatusList::AddLine(const std::string& line, bool /*select*/) {
  if (bar_) bar_->Hide();
  std::fwrite(line.data(), 1, line.size(), out_);
  std::fputc('\n', out_);
  if (bar_) {
    std::fflush(out_);
    bar_->Redraw();
  }
}

ConsoleProgress::~ConsoleProgress() {
  Finish();
}

void ConsoleProgress::Begin(std::int32_t files) {
  value_ = 0;
  max_ = files;
  Redraw();
}

void ConsoleProgress::Redraw() {
  shown_permille_ = -1;
  Draw();
}

void ConsoleProgress::AdvanceFiles(std::int32_t files) {
  value_ += files;
  Draw();
}

// Redraws only when the shown tenth of a percent changes, so that a run of
// many small files does not spend its time on the terminal.
void ConsoleProgress::Draw() {
  if (!draw_) return;
  const std::int64_t total = std::max<std::int32_t>(max_, 1);
  const std::int64_t done = std::clamp<std::int64_t>(value_, 0, total);
  const int permille = static_cast<int>(done * 1000 / total);
  if (permille == shown_permille_) return;
  shown_permille_ = permille;
  constexpr int kWidth = 40;
  const int filled = permille * kWidth / 1000;
  std::string bar(static_cast<std::size_t>(filled), '#');
  bar.append(static_cast<std::size_t>(kWidth - filled), '.');
  std::fprintf(out_, "\r[%s] %% %d  %d / %d dosya", bar.c_str(), permille / 10, value_, max_);
  std::fflush(out_);
  drawn_ = true;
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
