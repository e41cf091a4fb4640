// The retained drawing surface of a hosted control on Qt: an off-screen image
// in pixels. Lines and filled rectangles are set pixel by pixel, without
// antialiasing: a filled rectangle covers both corner points, a line covers
// its start point but not its end point (so a closed run of lines meets
// itself exactly). Text is drawn with QPainter in the mapped font.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QStaticText>
#include <functional>
#include <optional>

#include "controls/drawing_surface.h"

namespace velunar::ui {

class QtDrawingSurface final : public controls::DrawingSurface {
 public:
  QtDrawingSurface(int width, int height);
  ~QtDrawingSurface() override;
  QtDrawingSurface(const QtDrawingSurface&) = delete;
  QtDrawingSurface& operator=(const QtDrawingSurface&) = delete;

  // A new, blank image of the given size; the control repaints it next.
  void Resize(int width, int height);
  // The picture as drawn so far.
  const QImage& Image() const;
  // Called by Refresh to show the image on the screen.
  void SetRefreshHook(std::function<void()> hook) { refresh_hook_ = std::move(hook); }
  // The Qt font that stands in for the control's font.
  const QFont& MappedFont() const;

  double InnerWidth() const override { return image_.width(); }
  double InnerHeight() const override { return image_.height(); }

  void Clear() override;
  void FillRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                portable::Color color) override;
  void Line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
            portable::Color color) override;
  void LineTo(std::int32_t x2, std::int32_t y2, portable::Color color) override;
  void Print(const std::string& text, double x, double y) override;
  double TextWidth(const std::string& text) const override;
  double TextHeight(const std::string& text) const override;
  double PixelsToUnits(double pixels) const override { return pixels; }
  void Refresh() override;

 private:
  void Settle() const;
  void Block(std::int64_t x_from, std::int64_t y_from, std::int64_t x_to, std::int64_t y_to,
             QRgb pixel);
  const QFontMetricsF& Metrics() const;
  // The laid-out text, kept while the text and the font stay the same (the
  // percentage changes seldom compared with the repaints).
  const QStaticText& Layout(const std::string& text) const;

  mutable QImage image_;
  mutable std::optional<QRgb> pending_fill_;  // a whole-image fill not yet written
  mutable std::optional<QPainter> text_painter_;
  std::int32_t current_x_ = 0;
  std::int32_t current_y_ = 0;
  std::function<void()> refresh_hook_;
  // The Qt font and its metrics, mapped again when the font object changes.
  mutable std::optional<controls::StdFont> mapped_from_;
  mutable QFont mapped_font_;
  mutable std::optional<QFontMetricsF> metrics_;
  mutable std::optional<std::string> laid_out_;
  mutable QStaticText layout_;
  mutable double layout_width_ = 0;
};

}  // namespace velunar::ui
