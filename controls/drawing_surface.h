// The retained drawing surface a hosted control paints on. It measures in
// pixels, keeps what is drawn until it is cleared, and shows it on the screen
// when refreshed. It holds the control's background and foreground colours and
// its font.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "controls/std_font.h"
#include "portable/color.h"

namespace velunar::controls {

class DrawingSurface {
 public:
  virtual ~DrawingSurface() = default;

  // Inner size in the surface's unit (pixels).
  virtual double InnerWidth() const = 0;
  virtual double InnerHeight() const = 0;

  portable::Color BackColor() const { return back_; }
  void SetBackColor(portable::Color color) { back_ = color; }
  // The colour of text; the control also keeps its bar colour here.
  portable::Color ForeColor() const { return fore_; }
  void SetForeColor(portable::Color color) { fore_ = color; }
  FontRef Font() const { return font_; }
  void SetFont(FontRef font) { font_ = std::move(font); }

  // Clears the whole surface to the background colour.
  virtual void Clear() = 0;
  // A filled rectangle between two corner points.
  virtual void FillRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                        portable::Color color) = 0;
  // A one-pixel line between two points; it becomes the current point's start.
  virtual void Line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                    portable::Color color) = 0;
  // A line from the end point of the previous line to the given point.
  virtual void LineTo(std::int32_t x2, std::int32_t y2, portable::Color color) = 0;
  // Draws text in the font and the foreground colour, glyphs only, with its
  // top-left corner at (x, y).
  virtual void Print(const std::string& text, double x, double y) = 0;
  virtual double TextWidth(const std::string& text) const = 0;
  virtual double TextHeight(const std::string& text) const = 0;
  // A distance in pixels expressed in the surface's unit.
  virtual double PixelsToUnits(double pixels) const = 0;
  // Shows the retained drawing on the screen at once.
  virtual void Refresh() = 0;

 protected:
  portable::Color back_ =
      portable::Rgb(192, 0, 0);  // the design colour, replaced when the control starts
  portable::Color fore_ = portable::kBlack;
  FontRef font_;
};

}  // namespace velunar::controls
