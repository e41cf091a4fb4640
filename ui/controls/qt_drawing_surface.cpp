/*
 * Keeps a control's picture in an RGB32 QImage marked as 96 dpi. Filled rectangles and lines write
 * pixels directly through Span, which clips every row to the image, so coordinates may lie
 * anywhere in the int32 range. Differences are taken in 64 bits so they cannot overflow. Text uses
 * a font mapped from the control's font and cached with its metrics until the font's value
 * changes; Print, TextWidth and TextHeight all go through that cache. Line records its end point
 * for LineTo, and Refresh only calls the hook the host set.
 */
#include "ui/controls/qt_drawing_surface.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "ui/controls/font_mapping.h"

namespace velunar::ui {
namespace {

// Text sizes in points come out as on Windows at 96 dots per inch, whatever
// the screen.
constexpr int kDotsPerMeter = 3780;  // 96 dpi

QRgb ToRgb(controls::Colour colour) {
  return qRgb(controls::RedOf(colour), controls::GreenOf(colour), controls::BlueOf(colour));
}

QImage BlankImage(int width, int height) {
  // Negative sizes give an empty image, whose bounds make Span reject every row.
  QImage image(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
  // metrics_ and the painter both use the image as their device, so point sizes turn into pixels
  // at this density.
  image.setDotsPerMeterX(kDotsPerMeter);
  image.setDotsPerMeterY(kDotsPerMeter);
  return image;
}

}  // namespace

QtDrawingSurface::QtDrawingSurface(int width, int height) : image_(BlankImage(width, height)) {
  image_.fill(ToRgb(back_));
}

void QtDrawingSurface::Resize(int width, int height) {
  image_ = BlankImage(width, height);
  image_.fill(ToRgb(back_));
}

void QtDrawingSurface::Cls() {
  image_.fill(ToRgb(back_));
}

// One row of pixels from x_from to x_to, both included, cut to the image.
void QtDrawingSurface::Span(std::int64_t y, std::int64_t x_from, std::int64_t x_to, QRgb pixel) {
  if (y < 0 || y >= image_.height()) return;
  const std::int64_t lo = std::max<std::int64_t>(x_from, 0);
  // On an image of width 0, hi is -1, so the check below returns.
  const std::int64_t hi = std::min<std::int64_t>(x_to, image_.width() - 1);
  if (lo > hi) return;
  // Format_RGB32 stores one 32-bit QRgb per pixel, so a row can be filled as an array of QRgb.
  auto* row = reinterpret_cast<QRgb*>(image_.scanLine(static_cast<int>(y)));
  std::fill(row + lo, row + hi + 1, pixel);
}

void QtDrawingSurface::FillRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                controls::Colour colour) {
  const QRgb pixel = ToRgb(colour);
  // Rows are clamped here so the loop never walks off-image rows. For example, FillRect(5,3,2,1)
  // fills rows 1 to 3 and columns 2 to 5, both corners included.
  const std::int64_t top = std::max<std::int64_t>(std::min(y1, y2), 0);
  const std::int64_t bottom = std::min<std::int64_t>(std::max(y1, y2), image_.height() - 1);
  for (std::int64_t y = top; y <= bottom; ++y) Span(y, std::min(x1, x2), std::max(x1, x2), pixel);
}

void QtDrawingSurface::Line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                            controls::Colour colour) {
  current_x_ = x2;
  current_y_ = y2;
  const QRgb pixel = ToRgb(colour);
  // int32 subtraction could overflow, for example when x2 is INT32_MAX and x1 is -1.
  const std::int64_t dx = std::int64_t{x2} - x1;
  const std::int64_t dy = std::int64_t{y2} - y1;
  if (dx == 0 && dy == 0) return;  // the end point is left out: nothing to draw
  if (dy == 0) {
    // The end point is left out. Line(10,4,6,4) sets x 7 to 10, and Line(6,4,10,4) sets x 6 to 9.
    Span(y1, dx > 0 ? x1 : std::int64_t{x2} + 1, dx > 0 ? std::int64_t{x2} - 1 : x1, pixel);
    return;
  }
  if (dx == 0) {
    const std::int64_t from = dy > 0 ? y1 : std::int64_t{y2} + 1;
    const std::int64_t to = dy > 0 ? std::int64_t{y2} - 1 : y1;
    const std::int64_t top = std::max<std::int64_t>(from, 0);
    const std::int64_t bottom = std::min<std::int64_t>(to, image_.height() - 1);
    for (std::int64_t y = top; y <= bottom; ++y) Span(y, x1, x1, pixel);
    return;
  }
  // A slanted line: one pixel per step along its longer axis, the other
  // coordinate rounded, steps outside the image skipped.
  const bool x_major = std::llabs(dx) >= std::llabs(dy);
  // Steps run from 0 to steps-1, so the end point on the major axis is never drawn.
  const std::int64_t steps = x_major ? std::llabs(dx) : std::llabs(dy);
  const std::int64_t major_start = x_major ? x1 : y1;
  const std::int64_t major_sign = (x_major ? dx : dy) > 0 ? 1 : -1;
  const std::int64_t major_limit = x_major ? image_.width() : image_.height();
  std::int64_t first = 0;
  std::int64_t last = steps - 1;
  // Keep only the steps whose major coordinate lies inside the image.
  const std::int64_t to_zero = major_sign * (0 - major_start);
  // These are the step indices where the major coordinate reaches 0 and limit-1, and min and max
  // order them for either direction. With width 100, x1=120 and dx=-50, they are 120 and 21, so
  // steps 21 to 49 are drawn, starting at x=99.
  const std::int64_t to_limit = major_sign * (major_limit - 1 - major_start);
  first = std::max(first, std::min(to_zero, to_limit));
  last = std::min(last, std::max(to_zero, to_limit));
  const double slope = static_cast<double>(x_major ? dy : dx) / static_cast<double>(steps);
  for (std::int64_t i = first; i <= last; ++i) {
    const std::int64_t major = major_start + major_sign * i;
    // Rounds half up. Line(0,0,4,2) sets (0,0), (1,1), (2,1) and (3,2); Span clips the minor
    // coordinate.
    const auto minor = static_cast<std::int64_t>(
        std::floor((x_major ? y1 : x1) + slope * static_cast<double>(i) + 0.5));
    if (x_major) {
      Span(minor, major, major, pixel);
    } else {
      Span(major, minor, minor, pixel);
    }
  }
}

void QtDrawingSurface::LineTo(std::int32_t x2, std::int32_t y2, controls::Colour colour) {
  // Starts at the previous Line's end point, (0,0) at first. Since Line omits its end, joined
  // segments never set the same pixel twice.
  Line(current_x_, current_y_, x2, y2, colour);
}

const QFont& QtDrawingSurface::MappedFont() const {
  const controls::StdFont wanted = font_ ? *font_ : controls::StdFont{};
  // The font is compared by value, so only a change in its fields remaps the font and its metrics.
  if (!mapped_from_ || *mapped_from_ != wanted) {
    mapped_font_ = MapWindowsFont(wanted.name, wanted.size, wanted.bold, wanted.italic,
                                  wanted.underline, wanted.strikethrough);
    // Whole pixels in the text's colour, as on the bar's Windows original.
    mapped_font_.setStyleStrategy(QFont::NoAntialias);
    metrics_.emplace(mapped_font_, &image_);
    mapped_from_ = wanted;
  }
  return mapped_font_;
}

const QFontMetricsF& QtDrawingSurface::Metrics() const {
  // Called only so that metrics_ is filled.
  MappedFont();
  return *metrics_;
}

void QtDrawingSurface::Print(const std::string& text, double x, double y) {
  const QFont& font = MappedFont();
  // The painter ends when Print returns, so the text is already in the image.
  QPainter painter(&image_);
  painter.setFont(font);
  painter.setPen(QColor(ToRgb(fore_)));
  // drawText takes a baseline; adding the rounded ascent makes y the top of the text, in whole
  // pixels.
  painter.drawText(QPointF(std::round(x), std::round(y) + std::round(metrics_->ascent())),
                   QString::fromStdString(text));
}

double QtDrawingSurface::TextWidth(const std::string& text) const {
  return Metrics().horizontalAdvance(QString::fromStdString(text));
}

// The text is ignored: every string has the mapped font's line height.
double QtDrawingSurface::TextHeight(const std::string&) const {
  return Metrics().height();
}

void QtDrawingSurface::Refresh() {
  // Without a hook, Refresh does nothing.
  if (refresh_hook_) refresh_hook_();
}

}  // namespace velunar::ui
