// The retained drawing surface of a hosted control on Qt: an off-screen image
// in pixels. Lines and filled rectangles are set pixel by pixel, without
// antialiasing: a filled rectangle covers both corner points, a line covers
// its start point but not its end point (so a closed run of lines meets
// itself exactly). Text is drawn with QPainter in the mapped font.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <functional>
#include <optional>

#include "controls/drawing_surface.h"

namespace velunar::ui {

class QtDrawingSurface final : public controls::DrawingSurface {
 public:
  QtDrawingSurface(int width, int height);

  // A new, blank image of the given size; the control repaints it next.
  void Resize(int width, int height);
  const QImage& Image() const { return image_; }
  // Called by Refresh to show the image on the screen.
  void SetRefreshHook(std::function<void()> hook) { refresh_hook_ = std::move(hook); }
  // The Qt font that stands in for the control's font.
  const QFont& MappedFont() const;

  double ScaleWidth() const override { return image_.width(); }
  double ScaleHeight() const override { return image_.height(); }
  controls::Colour BackColor() const override { return back_; }
  void SetBackColor(controls::Colour colour) override { back_ = colour; }
  controls::Colour ForeColor() const override { return fore_; }
  void SetForeColor(controls::Colour colour) override { fore_ = colour; }
  controls::FontRef Font() const override { return font_; }
  void SetFont(controls::FontRef font) override { font_ = std::move(font); }

  void Cls() override;
  void FillRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                controls::Colour colour) override;
  void Line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
            controls::Colour colour) override;
  void LineTo(std::int32_t x2, std::int32_t y2, controls::Colour colour) override;
  void Print(const std::string& text, double x, double y) override;
  double TextWidth(const std::string& text) const override;
  double TextHeight(const std::string& text) const override;
  double PixelsToUnits(double pixels) const override { return pixels; }
  void Refresh() override;

 private:
  void Span(std::int64_t y, std::int64_t x_from, std::int64_t x_to, QRgb pixel);
  const QFontMetricsF& Metrics() const;

  QImage image_;
  controls::Colour back_ = controls::Rgb(192, 0, 0);
  controls::Colour fore_ = controls::kBlack;
  controls::FontRef font_;
  std::int32_t current_x_ = 0;
  std::int32_t current_y_ = 0;
  std::function<void()> refresh_hook_;
  // The Qt font and its metrics, mapped again when the font object changes.
  mutable std::optional<controls::StdFont> mapped_from_;
  mutable QFont mapped_font_;
  mutable std::optional<QFontMetricsF> metrics_;
};

}  // namespace velunar::ui
