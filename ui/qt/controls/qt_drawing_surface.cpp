#include "ui/qt/controls/qt_drawing_surface.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "ui/qt/controls/qt_color.h"
#include "ui/qt/controls/qt_fonts.h"

namespace velunar::ui {
namespace {

// Text sizes in points come out as on Windows at 96 dots per inch, whatever
// the screen.
constexpr int kDotsPerMeter = 3780;  // 96 dpi

QImage BlankImage(int width, int height) {
  QImage image(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
  image.setDotsPerMeterX(kDotsPerMeter);
  image.setDotsPerMeterY(kDotsPerMeter);
  return image;
}

}  // namespace

QtDrawingSurface::QtDrawingSurface(int width, int height) : image_(BlankImage(width, height)) {
  image_.fill(ToQColor(back_).rgb());
}

QtDrawingSurface::~QtDrawingSurface() {
  text_painter_.reset();
}

void QtDrawingSurface::Resize(int width, int height) {
  text_painter_.reset();
  pending_fill_.reset();
  image_ = BlankImage(width, height);
  image_.fill(ToQColor(back_).rgb());
}

const QImage& QtDrawingSurface::Image() const {
  Settle();
  return image_;
}

// Ends the text painter and writes a whole-image fill still pending, so that
// the image holds everything drawn so far.
void QtDrawingSurface::Settle() const {
  text_painter_.reset();
  if (pending_fill_) {
    image_.fill(*pending_fill_);
    pending_fill_.reset();
  }
}

void QtDrawingSurface::Clear() {
  text_painter_.reset();
  pending_fill_ = ToQColor(back_).rgb();
}

// The pixels from (x_from, y_from) to (x_to, y_to), all four edges included,
// cut to the image.
void QtDrawingSurface::Block(std::int64_t x_from, std::int64_t y_from, std::int64_t x_to,
                             std::int64_t y_to, QRgb pixel) {
  const std::int64_t left = std::max<std::int64_t>(x_from, 0);
  const std::int64_t right = std::min<std::int64_t>(x_to, image_.width() - 1);
  const std::int64_t top = std::max<std::int64_t>(y_from, 0);
  const std::int64_t bottom = std::min<std::int64_t>(y_to, image_.height() - 1);
  if (left > right || top > bottom) return;
  // A fill of the whole image waits: the repaint covers it at once with the
  // next one (the clear with the frame), which then need not be written twice.
  if (left == 0 && top == 0 && right == image_.width() - 1 && bottom == image_.height() - 1) {
    text_painter_.reset();
    pending_fill_ = pixel;
    return;
  }
  Settle();
  uchar* const bits = image_.bits();
  const auto stride = static_cast<std::size_t>(image_.bytesPerLine());
  for (auto y = static_cast<std::size_t>(top); y <= static_cast<std::size_t>(bottom); ++y) {
    auto* row = reinterpret_cast<QRgb*>(bits + y * stride);
    std::fill(row + left, row + right + 1, pixel);
  }
}

void QtDrawingSurface::FillRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                portable::Color color) {
  Block(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2),
        ToQColor(color).rgb());
}

void QtDrawingSurface::Line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                            portable::Color color) {
  current_x_ = x2;
  current_y_ = y2;
  const QRgb pixel = ToQColor(color).rgb();
  const std::int64_t dx = std::int64_t{x2} - x1;
  const std::int64_t dy = std::int64_t{y2} - y1;
  if (dx == 0 && dy == 0) return;  // the end point is left out: nothing to draw
  if (dy == 0) {
    Block(dx > 0 ? x1 : std::int64_t{x2} + 1, y1, dx > 0 ? std::int64_t{x2} - 1 : x1, y1, pixel);
    return;
  }
  if (dx == 0) {
    Block(x1, dy > 0 ? y1 : std::int64_t{y2} + 1, x1, dy > 0 ? std::int64_t{y2} - 1 : y1, pixel);
    return;
  }
  // A slanted line: one pixel per step along its longer axis, the other
  // coordinate rounded, steps outside the image skipped.
  const bool x_major = std::llabs(dx) >= std::llabs(dy);
  const std::int64_t steps = x_major ? std::llabs(dx) : std::llabs(dy);
  const std::int64_t major_start = x_major ? x1 : y1;
  const std::int64_t major_sign = (x_major ? dx : dy) > 0 ? 1 : -1;
  const std::int64_t major_limit = x_major ? image_.width() : image_.height();
  std::int64_t first = 0;
  std::int64_t last = steps - 1;
  // Keep only the steps whose major coordinate lies inside the image.
  const std::int64_t to_zero = major_sign * (0 - major_start);
  const std::int64_t to_limit = major_sign * (major_limit - 1 - major_start);
  first = std::max(first, std::min(to_zero, to_limit));
  last = std::min(last, std::max(to_zero, to_limit));
  const double slope = static_cast<double>(x_major ? dy : dx) / static_cast<double>(steps);
  for (std::int64_t i = first; i <= last; ++i) {
    const std::int64_t major = major_start + major_sign * i;
    const auto minor = static_cast<std::int64_t>(
        std::floor((x_major ? y1 : x1) + slope * static_cast<double>(i) + 0.5));
    if (x_major) {
      Block(major, minor, major, minor, pixel);
    } else {
      Block(minor, major, minor, major, pixel);
    }
  }
}

void QtDrawingSurface::LineTo(std::int32_t x2, std::int32_t y2, portable::Color color) {
  Line(current_x_, current_y_, x2, y2, color);
}

const QFont& QtDrawingSurface::MappedFont() const {
  static const controls::StdFont kDefaultFont;
  const controls::StdFont& wanted = font_ ? *font_ : kDefaultFont;
  if (!mapped_from_ || *mapped_from_ != wanted) {
    mapped_font_ = MapWindowsFont(wanted.name, wanted.size, wanted.bold, wanted.italic,
                                  wanted.underline, wanted.strikethrough);
    // Whole pixels in the text's colour, as on the bar's Windows original,
    // and each glyph hinted to whole pixels with its hinted advance, as GDI
    // places the glyphs of a line: so "% 100" has the same gaps on both.
    mapped_font_.setStyleStrategy(QFont::NoAntialias);
    mapped_font_.setHintingPreference(QFont::PreferFullHinting);
    metrics_.emplace(mapped_font_, &image_);
    mapped_from_ = wanted;
    text_painter_.reset();  // it holds the previous font
    laid_out_.reset();
  }
  return mapped_font_;
}

const QFontMetricsF& QtDrawingSurface::Metrics() const {
  MappedFont();
  return *metrics_;
}

const QStaticText& QtDrawingSurface::Layout(const std::string& text) const {
  const QFont& font = MappedFont();
  if (!laid_out_ || *laid_out_ != text) {
    const QString qt_text = QString::fromStdString(text);
    layout_ = QStaticText(qt_text);
    layout_.setTextFormat(Qt::PlainText);
    layout_.setPerformanceHint(QStaticText::AggressiveCaching);
    layout_.prepare(QTransform(), font);
    layout_width_ = metrics_->horizontalAdvance(qt_text);
    laid_out_ = text;
  }
  return layout_;
}

void QtDrawingSurface::Print(const std::string& text, double x, double y) {
  if (image_.isNull()) return;  // a control of no size shows nothing
  const QStaticText& layout = Layout(text);
  if (!text_painter_) {
    Settle();
    // One painter serves the texts of one repaint; pixel work ends it first.
    text_painter_.emplace(&image_);
    text_painter_->setFont(mapped_font_);
  }
  text_painter_->setPen(ToQColor(fore_));
  text_painter_->drawStaticText(QPointF(std::round(x), std::round(y)), layout);
}

double QtDrawingSurface::TextWidth(const std::string& text) const {
  Layout(text);
  return layout_width_;
}

double QtDrawingSurface::TextHeight(const std::string&) const {
  return Metrics().height();
}

void QtDrawingSurface::Refresh() {
  Settle();
  if (refresh_hook_) refresh_hook_();
}

}  // namespace velunar::ui
