/*
 * Property setters, progress-target members and host events of CtlProgBar. Colours and the font
 * live on the surface, and the border and the two numbers live in members. Each setter stores its
 * value and then calls Redraw. Value stays in [0, MaxValue] and MaxValue stays at least 1, so one
 * setter's clamping depends on the value the other has left.
 */
#include "controls/ctl_prog_bar.h"

#include <utility>

#include "controls/rounding.h"

namespace velunar::controls {

CtlProgBar::CtlProgBar(DrawingSurface& surface) : surface_(surface) {
  UserControl_Initialize();
}

void CtlProgBar::SetFont(FontRef font) {
  // An empty FontRef is replaced by a fresh default StdFont font.
  surface_.SetFont(font ? std::move(font) : MakeFont(StdFont{}));
  Redraw();
}

void CtlProgBar::SetBackColor(portable::Color color) {
  surface_.SetBackColor(color);
  Redraw();
}

void CtlProgBar::SetForeColor(portable::Color color) {
  surface_.SetForeColor(color);
  Redraw();
}

void CtlProgBar::SetBorderColor(portable::Color color) {
  border_color_ = color;
  Redraw();
}

void CtlProgBar::SetBorderWidth(std::int32_t width) {
  border_width_ = width < 0 ? 0 : width;
  Redraw();
}

// A value that is not a number counts as below every bound.
void CtlProgBar::SetFloatValue(double value) {
  if (!(value >= 0)) {
    value_ = 0;
  } else if (value > max_value_) {
    value_ = max_value_;
  } else {
    value_ = value;
  }
  Redraw();
}

void CtlProgBar::SetFloatMaxValue(double value) {
  // NaN or anything below 1 becomes 1, and the result is lifted to the current value: with Value
  // 600, asking for 400 leaves MaxValue at 600.
  const double v = !(value >= 1) ? 1 : value;
  max_value_ = v < value_ ? value_ : v;
  Redraw();
}

std::int32_t CtlProgBar::MaxValue() const {
  return RoundToInt32(max_value_);
}
void CtlProgBar::SetMaxValue(std::int32_t value) {
  SetFloatMaxValue(value);
}
std::int32_t CtlProgBar::Value() const {
  return RoundToInt32(value_);
}
void CtlProgBar::SetValue(std::int32_t value) {
  SetFloatValue(value);
}

void CtlProgBar::Begin(std::int32_t files) {
  SetValue(0);
  SetMaxValue(files);
}

void CtlProgBar::AdvanceFiles(std::int32_t files) {
  // Reads the rounded Value and adds to it, and SetValue clamps the sum: 9 of 10 advanced by 3
  // ends at 10.
  SetValue(Value() + files);
}

void CtlProgBar::UserControl_Initialize() {
  surface_.SetBackColor(kDefaultBackColor);
  surface_.SetForeColor(kDefaultForeColor);
  border_color_ = kDefaultBorderColor;
  border_width_ = kDefaultBorderWidth;
  max_value_ = kDefaultMaxValue;
  // The default value is 500 of 1000. The fields are set directly, so nothing is redrawn.
  value_ = max_value_ / 2;
}

void CtlProgBar::UserControl_InitProperties(const FontRef& ambient_font) {
  SetFont(ambient_font);
}

void CtlProgBar::UserControl_ReadProperties(const PropertyBag& bag, const FontRef& ambient_font) {
  SetFont(bag.ReadFont("Font", ambient_font));
  SetBackColor(bag.ReadInt32("BackColor", BackColor()));
  SetForeColor(bag.ReadInt32("ForeColor", ForeColor()));
  SetBorderColor(bag.ReadInt32("BorderColor", BorderColor()));
  SetBorderWidth(bag.ReadInt32("BorderWidth", BorderWidth()));
  value_ = bag.ReadDouble("Value", value_);  // straight in: the maximum follows it
  // The stored Value went in unclamped, so a negative or NaN stored value stays in value_; only
  // the maximum is held at least as large as it.
  SetFloatMaxValue(bag.ReadDouble("MaxValue", max_value_));
}

void CtlProgBar::UserControl_WriteProperties(PropertyBag& bag) const {
  const FontRef font = Font();
  // A control without a font writes a default StdFont.
  bag.WriteProperty("Font", font ? *font : StdFont{});
  bag.WriteProperty("BackColor", BackColor());
  bag.WriteProperty("ForeColor", ForeColor());
  bag.WriteProperty("BorderColor", border_color_);
  bag.WriteProperty("BorderWidth", border_width_);
  bag.WriteProperty("MaxValue", max_value_);
  bag.WriteProperty("Value", value_);
}

void CtlProgBar::UserControl_Resize() {
  // The whole picture is derived from the surface's inner size, so a resize only needs a repaint.
  Redraw();
}

}  // namespace velunar::controls
