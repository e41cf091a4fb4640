/*
 * Counts finished files and holds them back from the bar between intervals, keeping a pending flag
 * for Flush.
 */
#include "ui/rules/paced_progress.h"

namespace velunar::ui {

void PacedProgress::Begin(std::int32_t files) {
  files_ = files;
  done_ = 0;
  pending_ = false;
  bar_.Begin(files);
  last_passed_ = clock_();
}

void PacedProgress::AdvanceFiles(std::int32_t files) {
  done_ += files;
  const auto now = clock_();
  // Reaching the total passes the count on at once, so the end never waits.
  if (done_ >= files_ || now - last_passed_ >= interval_) {
    PassOn();
    last_passed_ = now;
  } else {
    pending_ = true;
  }
}

void PacedProgress::Flush() {
  if (pending_) PassOn();
}

void PacedProgress::PassOn() {
  pending_ = false;
  bar_.SetValue(done_);
}

}  // namespace velunar::ui
