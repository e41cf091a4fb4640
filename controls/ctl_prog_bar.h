// CtlProgBar: the program's own progress bar. It paints itself completely on a
// retained drawing surface: a raised frame in BorderColor, a sunken well in
// BackColor, a raised bar in ForeColor whose width follows Value against
// MaxValue, and a centred percentage text in white with a black shadow.
//
// Every property assignment clamps out-of-range numbers, repaints the whole
// control and shows it before returning, also when the value did not change.
// The copy engine drives it as its progress target.
#pragma once

#include <cstdint>
#include <string>

#include "controls/drawing_surface.h"
#include "controls/property_bag.h"
#include "controls/std_font.h"
#include "portable/color.h"
#include "portable/targets.h"

namespace velunar::controls {

class CtlProgBar final : public portable::ProgressTarget {
 public:
  static constexpr portable::Color kDefaultBackColor = portable::Rgb(0, 90, 155);
  static constexpr portable::Color kDefaultForeColor = portable::kBlack;
  static constexpr portable::Color kDefaultBorderColor = portable::Rgb(50, 140, 205);
  static constexpr std::int32_t kDefaultBorderWidth = 5;
  static constexpr double kDefaultMaxValue = 1000;

  // Runs UserControl_Initialize: the defaults are set, nothing is drawn. The
  // surface belongs to the host and outlives the control.
  explicit CtlProgBar(DrawingSurface& surface);
  CtlProgBar(const CtlProgBar&) = delete;
  CtlProgBar& operator=(const CtlProgBar&) = delete;

  // --- Properties ---
  FontRef Font() const { return surface_.Font(); }
  void SetFont(FontRef font);  // no font means the default font object
  portable::Color BackColor() const { return surface_.BackColor(); }
  void SetBackColor(portable::Color color);
  portable::Color ForeColor() const { return surface_.ForeColor(); }
  void SetForeColor(portable::Color color);
  portable::Color BorderColor() const { return border_color_; }
  void SetBorderColor(portable::Color color);
  std::int32_t BorderWidth() const { return border_width_; }
  void SetBorderWidth(std::int32_t width);
  // Value and MaxValue are floating point; the progress-target members below
  // reach them as whole numbers.
  double FloatValue() const { return value_; }
  void SetFloatValue(double value);
  double FloatMaxValue() const { return max_value_; }
  void SetFloatMaxValue(double value);

  // Value and MaxValue as whole numbers.
  std::int32_t MaxValue() const;
  void SetMaxValue(std::int32_t value);
  std::int32_t Value() const;
  void SetValue(std::int32_t value);

  // --- Progress target: the bar counts the files itself ---
  // Value 0, then MaxValue the count: the value first, so that a count
  // smaller than an earlier run's value takes effect.
  void Begin(std::int32_t files) override;
  void AdvanceFiles(std::int32_t files) override;

  // --- Events the host delivers ---
  void UserControl_Initialize();
  // A new instance without stored properties takes the hosting window's font.
  void UserControl_InitProperties(const FontRef& ambient_font);
  // A stored instance: entries missing from the store keep the current
  // values; a missing font becomes the hosting window's font.
  void UserControl_ReadProperties(const PropertyBag& bag, const FontRef& ambient_font);
  // Writes all seven properties, whatever their values.
  void UserControl_WriteProperties(PropertyBag& bag) const;
  void UserControl_Resize();

 private:
  // Drawing (ctl_prog_bar_draw.cpp).
  void Redraw();
  void DrawFrame();
  void DrawWell();
  void DrawBar();
  std::int32_t BarWidth() const;
  void DrawBevelBox(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                    portable::Color fill, bool raised);
  void DrawPercentText();
  void PrintShadowed(const std::string& text, std::int32_t x, std::int32_t y);

  DrawingSurface& surface_;
  portable::Color border_color_ = kDefaultBorderColor;
  std::int32_t border_width_ = kDefaultBorderWidth;
  double value_ = kDefaultMaxValue / 2;
  double max_value_ = kDefaultMaxValue;
};

// The percentage text for a value against a maximum: "% " and the percentage
// rounded to a whole number, exact halves away from zero ("% 60", "% 0"). It is
// always a number: no overflow in between, a value that is not a number reads
// 0, and the percentage is held to the 32-bit range.
std::string PercentText(double value, double max_value);

}  // namespace velunar::controls
