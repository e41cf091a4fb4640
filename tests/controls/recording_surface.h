// A drawing surface that writes down every operation with its corner points
// and colours, and measures text by a fixed rule: 6 pixels per character,
// 13 pixels high.
#pragma once

#include <string>
#include <vector>

#include "controls/drawing_surface.h"

namespace velunar::testing {

// Drawing calls append readable strings to ops in call order, and Refresh is recorded too, so
// Count("Refresh") gives the number of repaints.
class RecordingSurface final : public controls::DrawingSurface {
 public:
  RecordingSurface(double width, double height) : width_(width), height_(height) {
    font_ = controls::MakeFont({});
  }

  // Only the reported size changes; nothing is recorded and nothing is redrawn.
  void Resize(double width, double height) {
    width_ = width;
    height_ = height;
  }

  double InnerWidth() const override { return width_; }
  double InnerHeight() const override { return height_; }

  // The colour named is the back colour the base class holds at the time of the call.
  void Clear() override { ops.push_back("Clear " + Name(back_)); }
  void FillRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                portable::Color color) override {
    ops.push_back("Fill " + Point(x1, y1) + "-" + Point(x2, y2) + " " + Name(color));
  }
  void Line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
            portable::Color color) override {
    ops.push_back("Line " + Point(x1, y1) + "-" + Point(x2, y2) + " " + Name(color));
  }
  void LineTo(std::int32_t x2, std::int32_t y2, portable::Color color) override {
    ops.push_back("LineTo " + Point(x2, y2) + " " + Name(color));
  }
  // Coordinates are truncated toward zero when recorded, and the text colour is the current fore
  // colour.
  void Print(const std::string& text, double x, double y) override {
    ops.push_back("Print '" + text + "' " +
                  Point(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)) + " " +
                  Name(fore_));
  }
  // Width counts bytes, so a multibyte character counts once per byte.
  double TextWidth(const std::string& text) const override {
    return 6.0 * static_cast<double>(text.size());
  }
  // The height is 13 for any text, even an empty one.
  double TextHeight(const std::string&) const override { return 13; }
  double PixelsToUnits(double pixels) const override { return pixels; }
  void Refresh() override { ops.push_back("Refresh"); }

  // Only whole entries that match exactly are counted; a prefix does not match.
  int Count(const std::string& op) const {
    int n = 0;
    for (const auto& o : ops) n += o == op ? 1 : 0;
    return n;
  }

  // Known colours by name, others as rgb(r,g,b).
  static std::string Name(portable::Color c) {
    if (c == portable::kWhite) return "white";
    if (c == portable::kBlack) return "black";
    return "rgb(" + std::to_string(portable::RedOf(c)) + "," +
           std::to_string(portable::GreenOf(c)) + "," + std::to_string(portable::BlueOf(c)) + ")";
  }

  // Public so tests can clear it between phases and index from the end.
  std::vector<std::string> ops;

 private:
  static std::string Point(std::int32_t x, std::int32_t y) {
    return "(" + std::to_string(x) + "," + std::to_string(y) + ")";
  }

  double width_;
  double height_;
};

}  // namespace velunar::testing
