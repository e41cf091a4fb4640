// The progress target the window hands a run. A run assigns a value per
// file, thousands a second, and the bar redraws and repaints itself for each
// one, which would cost more than copying small files. This target passes a
// value on to the bar at once when some milliseconds have passed since it
// last did, and otherwise keeps it until then or until Flush: the bar is at
// most that moment behind, and reading Value gives the value just assigned.
//
// Values at or beyond the ends (0 and MaxValue) go to the bar at once, so
// that its own clamping decides them; a value inside the range is stored by
// the bar as given.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <utility>

#include "portable/targets.h"

namespace velunar::ui {

// The clock that paces the window: the steady clock, or a test's own.
using SteadyClock = std::function<std::chrono::steady_clock::time_point()>;

class PacedProgress final : public portable::ProgressTarget {
 public:
  PacedProgress(portable::ProgressTarget& bar, std::chrono::milliseconds interval,
                SteadyClock clock = std::chrono::steady_clock::now)
      : bar_(bar), interval_(interval), clock_(std::move(clock)) {}

  std::int32_t MaxValue() const override { return bar_.MaxValue(); }
  void SetMaxValue(std::int32_t value) override;
  std::int32_t Value() const override { return pending_ ? *pending_ : bar_.Value(); }
  void SetValue(std::int32_t value) override;

  // Passes a value still kept on to the bar.
  void Flush();

 private:
  void PassOn(std::int32_t value);

  portable::ProgressTarget& bar_;
  std::chrono::milliseconds interval_;
  SteadyClock clock_;
  std::chrono::steady_clock::time_point last_passed_;
  std::optional<std::int32_t> pending_;
};

}  // namespace velunar::ui
