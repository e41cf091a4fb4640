// The command line's status list and progress bar: the list prints every line
// the run adds, one per line, to standard output; the bar draws itself on
// standard error when that is a terminal.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/list_status_target.h"
#include "portable/targets.h"

namespace velunar::cli {

class ConsoleProgress;

// A line printed stays; there is nothing to clear or select.
class ConsoleStatusList final : public engine::ListStatusTarget {
 public:
  // `bar` is the progress bar when it is drawn on the same terminal.
  explicit ConsoleStatusList(std::FILE* out, ConsoleProgress* bar = nullptr)
      : out_(out), bar_(bar) {}
  void Clear() override {}
  void AddLine(const std::string& line, bool select) override;
  void Refresh() override { std::fflush(out_); }

 private:
  std::FILE* out_;
  ConsoleProgress* bar_;
};

class ConsoleProgress final : public portable::ProgressTarget {
 public:
  // draw=false keeps the bar silent (standard error is not a terminal).
  ConsoleProgress(std::FILE* out, bool draw) : out_(out), draw_(draw) {}
  ~ConsoleProgress() override;
  ConsoleProgress(const ConsoleProgress&) = delete;
  ConsoleProgress& operator=(const ConsoleProgress&) = delete;

  void Begin(std::int32_t files) override;
  void AdvanceFiles(std::int32_t files) override;
  // Clears the bar's line so that a line of text can take it.
  void Hide();
  // Clears the bar's line for good: nothing more is drawn.
  void Finish();
  // Draws the bar again, whether or not its figure changed.
  void Redraw();

 private:
  void Draw();
  std::FILE* out_;
  bool draw_;
  bool drawn_ = false;
  std::int32_t max_ = 0;
  std::int32_t value_ = 0;
  int shown_permille_ = -1;
};

}  // namespace velunar::cli
