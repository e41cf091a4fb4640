// How CtlProgBar paints itself. Everything is derived afresh from the
// properties on each repaint; nothing is cached between repaints.
#include <cmath>
#include <limits>
#include <string>

#include "controls/ctl_prog_bar.h"
#include "controls/rounding.h"

namespace velunar::controls {
namespace {

// Sums of corner coordinates are formed in 64 bits and then held to 32, so a
// huge border width gives far-off corners instead of an overflow.
std::int32_t Saturate(std::int64_t value) {
  if (value < std::numeric_limits<std::int32_t>::min())
    return std::numeric_limits<std::int32_t>::min();
  if (value > std::numeric_limits<std::int32_t>::max())
    return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(value);
}

// value × factor ÷ max_value, computed as written, also where the product alone
// would pass the largest double (Value = MaxValue = 1e306 on a wide bar): then
// value and max_value are first scaled down by the same power of two, which
// changes no bit of the quotient. Equal values give the factor itself, also
// for two equal infinities.
double ScaledQuotient(double value, double factor, double max_value) {
  if (value == max_value) return factor;
  const double product = value * factor;
  if (std::isfinite(product) || !std::isfinite(value) || !std::isfinite(factor)) {
    return product / max_value;
  }
  const int shift = std::ilogb(factor) + 1;  // |factor| below 2^shift
  return std::ldexp(value, -shift) * factor / std::ldexp(max_value, -shift);
}

}  // namespace

std::string PercentText(double value, double max_value) {
  const double percent = ScaledQuotient(value, 100, max_value);
  // Rounded half away from zero, then held to the 32-bit range like every other
  // rounding of the control; not a number (a stored NaN) reads as 0, as its
  // empty bar shows. Only stored negative values can go beyond -100.
  const double whole = std::round(percent);
  long long shown = 0;
  if (whole <= std::numeric_limits<std::int32_t>::min()) {
    shown = std::numeric_limits<std::int32_t>::min();
  } else if (whole >= std::numeric_limits<std::int32_t>::max()) {
    shown = std::numeric_limits<std::int32_t>::max();
  } else if (!std::isnan(whole)) {
    shown = static_cast<long long>(whole);
  }
  return "% " + std::to_string(shown);
}

void CtlProgBar::Redraw() {
  surface_.Clear();
  DrawFrame();
  DrawWell();
  DrawBar();
  DrawPercentText();
  surface_.Refresh();
}

void CtlProgBar::DrawFrame() {
  const double w = surface_.InnerWidth();
  const double h = surface_.InnerHeight();
  DrawBevelBox(0, 0, RoundToInt32(w - 1), RoundToInt32(h - 1), border_color_, true);
}

void CtlProgBar::DrawWell() {
  const double w = surface_.InnerWidth();
  const double h = surface_.InnerHeight();
  const double twice_b = 2.0 * border_width_;
  DrawBevelBox(border_width_, border_width_, RoundToInt32(w - 1 - twice_b),
               RoundToInt32(h - 1 - twice_b), surface_.BackColor(), false);
}

void CtlProgBar::DrawBar() {
  const double h = surface_.InnerHeight();
  const double twice_b = 2.0 * border_width_;
  const std::int32_t start = Saturate(std::int64_t{border_width_} + 1);
  DrawBevelBox(start, start, BarWidth(), RoundToInt32(h - 1 - twice_b - 2), surface_.ForeColor(),
               true);
}

std::int32_t CtlProgBar::BarWidth() const {
  if (!(value_ > 0)) return 0;
  const double inside = surface_.InnerWidth() - 3 - 2.0 * border_width_;
  return RoundToInt32(ScaledQuotient(value_, inside, max_value_));
}

void CtlProgBar::DrawBevelBox(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                              portable::Color fill, bool raised) {
  const portable::Color light = raised ? portable::kWhite : portable::kBlack;
  const portable::Color dark = raised ? portable::kBlack : portable::kWhite;
  const std::int32_t right = Saturate(std::int64_t{x} + w);
  const std::int32_t bottom = Saturate(std::int64_t{y} + h);
  surface_.FillRect(x, y, right, bottom, fill);
  surface_.Line(x, bottom, x, y, light);  // left edge, upwards
  surface_.LineTo(right, y, light);       // top edge
  surface_.LineTo(right, bottom, dark);   // right edge
  surface_.LineTo(x, bottom, dark);       // bottom edge
}

void CtlProgBar::DrawPercentText() {
  const std::string text = PercentText(value_, max_value_);
  const std::int32_t x = RoundToInt32((surface_.InnerWidth() - surface_.TextWidth(text)) / 2);
  const std::int32_t y = RoundToInt32((surface_.InnerHeight() - surface_.TextHeight(text)) / 2);
  PrintShadowed(text, x, y);
}

void CtlProgBar::PrintShadowed(const std::string& text, std::int32_t x, std::int32_t y) {
  const portable::Color remembered = surface_.ForeColor();
  surface_.SetForeColor(portable::kBlack);
  surface_.Print(text, x, y);
  surface_.SetForeColor(portable::kWhite);
  const double d = surface_.PixelsToUnits(1);
  surface_.Print(text, x + d, y + d);
  surface_.SetForeColor(remembered);
}

}  // namespace velunar::controls
