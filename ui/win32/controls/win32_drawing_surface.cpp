#include "ui/win32/controls/win32_drawing_surface.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/wide_text_win32.h"
#include "ui/win32/controls/win32_fonts.h"

namespace velunar::ui {
namespace {

// A colour is a COLORREF already (red in the lowest byte); the high byte of
// the Windows system colours is left out, so they draw by their low bytes.
COLORREF ColorRefOf(portable::Color color) {
  return static_cast<COLORREF>(color) & 0xFFFFFFu;
}

}  // namespace

Win32DrawingSurface::Win32DrawingSurface(int width, int height, int dots_per_inch)
    : dc_(CreateCompatibleDC(nullptr)), dots_per_inch_(dots_per_inch) {
  SetBkMode(dc_, TRANSPARENT);  // text draws its glyphs only
  SetTextAlign(dc_, TA_LEFT | TA_TOP | TA_NOUPDATECP);
  SelectObject(dc_, GetStockObject(DC_PEN));  // solid, one pixel wide
  SelectObject(dc_, GetStockObject(DC_BRUSH));
  MakeBitmap(width, height);
}

Win32DrawingSurface::~Win32DrawingSurface() {
  if (gdi_font_) {
    SelectObject(dc_, first_font_);
    DeleteObject(gdi_font_);
  }
  DropBitmap();
  DeleteDC(dc_);
}

void Win32DrawingSurface::MakeBitmap(int width, int height) {
  width_ = 0;
  height_ = 0;
  if (width <= 0 || height <= 0) return;  // a control of no size shows nothing
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap_) return;  // too large for the system: nothing to draw on
  HGDIOBJ before = SelectObject(dc_, bitmap_);
  if (!first_bitmap_) first_bitmap_ = before;
  bits_ = static_cast<const std::uint32_t*>(bits);
  width_ = width;
  height_ = height;
  Clear();
}

void Win32DrawingSurface::DropBitmap() {
  if (!bitmap_) return;
  SelectObject(dc_, first_bitmap_);
  DeleteObject(bitmap_);
  bitmap_ = nullptr;
  bits_ = nullptr;
}

void Win32DrawingSurface::Resize(int width, int height) {
  DropBitmap();
  MakeBitmap(width, height);
}

portable::Color Win32DrawingSurface::PixelAt(int x, int y) const {
  if (!bits_ || x < 0 || y < 0 || x >= width_ || y >= height_) return portable::kBlack;
  GdiFlush();  // GDI may still hold drawing calls back
  const std::uint32_t pixel = bits_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                                    static_cast<std::size_t>(x)];
  return portable::Rgb(static_cast<int>((pixel >> 16) & 0xFF),
                       static_cast<int>((pixel >> 8) & 0xFF), static_cast<int>(pixel & 0xFF));
}

void Win32DrawingSurface::Clear() {
  FillRect(0, 0, width_ - 1, height_ - 1, back_);
}

// Corner points far outside the picture are cut to it first, so GDI sees
// only coordinates it can take.
void Win32DrawingSurface::FillRect(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                   std::int32_t y2, portable::Color color) {
  const std::int32_t left = std::max(std::min(x1, x2), 0);
  const std::int32_t top = std::max(std::min(y1, y2), 0);
  const std::int32_t right = std::min(std::max(x1, x2), width_ - 1);
  const std::int32_t bottom = std::min(std::max(y1, y2), height_ - 1);
  if (left > right || top > bottom) return;
  const RECT rect{left, top, right + 1, bottom + 1};  // GDI leaves the far edges out
  SetDCBrushColor(dc_, ColorRefOf(color));
  ::FillRect(dc_, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

// A level or upright line is cut to the picture (which changes none of its
// pixels) and drawn from left to right or top to bottom; a slanted one goes
// to GDI as it is.
void Win32DrawingSurface::Line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                               portable::Color color) {
  current_x_ = x2;
  current_y_ = y2;
  if (!bits_ || (x1 == x2 && y1 == y2)) return;  // the end point is left out: nothing
  SetDCPenColor(dc_, ColorRefOf(color));
  if (y1 == y2 || x1 == x2) {
    const bool level = y1 == y2;
    const std::int64_t from = level ? x1 : y1;
    const std::int64_t to = level ? x2 : y2;
    const std::int64_t across = level ? y1 : x1;
    const std::int64_t along_limit = level ? width_ : height_;
    const std::int64_t across_limit = level ? height_ : width_;
    if (across < 0 || across >= across_limit) return;
    // The pixels covered: from the start up to the one before the end.
    const std::int64_t first = std::max<std::int64_t>(from < to ? from : to + 1, 0);
    const std::int64_t last = std::min<std::int64_t>(from < to ? to - 1 : from, along_limit - 1);
    if (first > last) return;
    const int a = static_cast<int>(first);
    const int b = static_cast<int>(last + 1);
    const int c = static_cast<int>(across);
    if (level) {
      MoveToEx(dc_, a, c, nullptr);
      ::LineTo(dc_, b, c);
    } else {
      MoveToEx(dc_, c, a, nullptr);
      ::LineTo(dc_, c, b);
    }
    return;
  }
  MoveToEx(dc_, x1, y1, nullptr);
  ::LineTo(dc_, x2, y2);
}

void Win32DrawingSurface::LineTo(std::int32_t x2, std::int32_t y2, portable::Color color) {
  Line(current_x_, current_y_, x2, y2, color);
}

void Win32DrawingSurface::SetDotsPerInch(int dots_per_inch) {
  if (dots_per_inch <= 0 || dots_per_inch == dots_per_inch_) return;
  dots_per_inch_ = dots_per_inch;
  font_made_from_.reset();  // the font is made anew at the next text
}

void Win32DrawingSurface::SelectFont() const {
  static const controls::StdFont kDefaultFont;
  const controls::StdFont& wanted = font_ ? *font_ : kDefaultFont;
  if (font_made_from_ && *font_made_from_ == wanted) return;
  HFONT made = CreateGdiFont(wanted, dots_per_inch_);
  if (!made) return;  // the font selected before stays
  HGDIOBJ before = SelectObject(dc_, made);
  if (!first_font_) first_font_ = before;
  if (gdi_font_) DeleteObject(gdi_font_);
  gdi_font_ = made;
  font_made_from_ = wanted;
}

void Win32DrawingSurface::Print(const std::string& text, double x, double y) {
  if (!bits_) return;  // a control of no size shows nothing
  SelectFont();
  SetTextColor(dc_, ColorRefOf(fore_));
  const std::wstring wide = platform::WideFromUtf8(text);
  TextOutW(dc_, static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), wide.c_str(),
           static_cast<int>(wide.size()));
}

double Win32DrawingSurface::TextWidth(const std::string& text) const {
  SelectFont();
  const std::wstring wide = platform::WideFromUtf8(text);
  SIZE size{};
  GetTextExtentPoint32W(dc_, wide.c_str(), static_cast<int>(wide.size()), &size);
  return size.cx;
}

// The font's height, whatever the text, as the text's line takes it.
double Win32DrawingSurface::TextHeight(const std::string&) const {
  SelectFont();
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc_, &metrics);
  return metrics.tmHeight;
}

void Win32DrawingSurface::Refresh() {
  GdiFlush();
  if (refresh_hook_) refresh_hook_();
}

}  // namespace velunar::ui
