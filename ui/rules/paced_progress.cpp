#include "ui/rules/paced_progress.h"

namespace velunar::ui {

void PacedProgress::SetMaxValue(std::int32_t value) {
  Flush();
  bar_.SetMaxValue(value);
}

void PacedProgress::SetValue(std::int32_t value) {
  const auto now = clock_();
  if (value <= 0 || value >= bar_.MaxValue() || now - last_passed_ >= interval_) {
    PassOn(value);
    last_passed_ = now;
  } else {
    pending_ = value;
  }
}

void PacedProgress::Flush() {
  if (pending_) PassOn(*pending_);
}

void PacedProgress::PassOn(std::int32_t value) {
  pending_.reset();
  bar_.SetValue(value);
}

}  // namespace velunar::ui
