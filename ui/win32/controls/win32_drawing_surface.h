// The retained drawing surface of a hosted control on Windows: a 32-bit
// device-independent bitmap in a memory device context, drawn with GDI. Each
// primitive is one GDI call: a filled rectangle is FillRect over both corner
// points, a line is MoveToEx and LineTo with a solid one-pixel pen (the start
// point drawn, the end point not), text is TextOutW without a background.
// The host shows the picture by copying it from Dc() (BitBlt).
#pragma once

#include <windows.h>

#include <functional>
#include <optional>

#include "controls/drawing_surface.h"

namespace velunar::ui {

class Win32DrawingSurface final : public controls::DrawingSurface {
 public:
  // A surface of the given size in pixels; font sizes in points become
  // pixels at `dots_per_inch`.
  Win32DrawingSurface(int width, int height, int dots_per_inch);
  ~Win32DrawingSurface() override;
  Win32DrawingSurface(const Win32DrawingSurface&) = delete;
  Win32DrawingSurface& operator=(const Win32DrawingSurface&) = delete;

  // A new, blank picture of the given size; the control repaints it next.
  void Resize(int width, int height);
  // Font sizes in points become pixels at `dots_per_inch` from now on (the
  // window moved to a screen of other dots per inch); the control repaints
  // the picture next.
  void SetDotsPerInch(int dots_per_inch);
  int Width() const { return width_; }
  int Height() const { return height_; }
  // The memory device context that holds the picture.
  HDC Dc() const { return dc_; }
  // One pixel of the picture as drawn so far (red in the lowest byte).
  portable::Color PixelAt(int x, int y) const;
  // Called by Refresh to show the picture on the screen.
  void SetRefreshHook(std::function<void()> hook) { refresh_hook_ = std::move(hook); }

  double InnerWidth() const override { return width_; }
  double InnerHeight() const override { return height_; }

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
  void MakeBitmap(int width, int height);
  void DropBitmap();
  // Selects the GDI font for the control's font object, made anew when the
  // object's value changed.
  void SelectFont() const;

  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ first_bitmap_ = nullptr;  // the one the new device context came with
  mutable HGDIOBJ first_font_ = nullptr;
  const std::uint32_t* bits_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  int dots_per_inch_;
  std::int32_t current_x_ = 0;
  std::int32_t current_y_ = 0;
  std::function<void()> refresh_hook_;
  mutable HFONT gdi_font_ = nullptr;
  mutable std::optional<controls::StdFont> font_made_from_;
};

}  // namespace velunar::ui
