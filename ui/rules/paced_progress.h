// The progress target the window hands a run. A run passes thousands of
// files a second, and the bar redraws and repaints itself for each change of
// its value, which would cost more than copying small files. This target
// counts the files itself and passes its count on to the bar at once when
// some milliseconds have passed since it last did, and otherwise keeps it
// until then or until Flush: the bar is at most that moment behind. The
// count's start and its end go to the bar at once.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

#include "controls/ctl_prog_bar.h"
#include "portable/targets.h"

namespace velunar::ui {

// Where the window's rules read the time; tests give a clock of their own.
using SteadyClock = std::function<std::chrono::steady_clock::time_point()>;

class PacedProgress final : public portable::ProgressTarget {
 public:
  PacedProgress(controls::CtlProgBar& bar, std::chrono::milliseconds interval,
                SteadyClock clock = std::chrono::steady_clock::now)
      : bar_(bar), interval_(interval), clock_(std::move(clock)) {}

  void Begin(std::int32_t files) override;
  void AdvanceFiles(std::int32_t files) override;

  // Passes a count still kept on to the bar.
  void Flush();

 private:
  void PassOn();

  controls::CtlProgBar& bar_;
  std::chrono::milliseconds interval_;
  SteadyClock clock_;
  std::chrono::steady_clock::time_point last_passed_;
  std::int32_t files_ = 0;
  std::int32_t done_ = 0;
  bool pending_ = false;
};

}  // namespace velunar::ui
