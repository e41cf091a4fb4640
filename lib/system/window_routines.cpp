// The window and cursor routines over the installed window service.
#include "lib/system/window_routines.h"

#include <cmath>
#include <limits>

#include "lib/system/services.h"
#include "lib/text/number_reading.h"
#include "velunar/version.h"

namespace velunar::system {
namespace {

std::int32_t trace_count = 0;

// A number as a 32-bit integer, rounded as integer conversions are; false
// when it does not fit.
bool ToInt32(double number, std::int32_t& out) {
  const double rounded = text::RoundHalfEven(number);
  if (!std::isfinite(rounded) || rounded < std::numeric_limits<std::int32_t>::min() ||
      rounded > std::numeric_limits<std::int32_t>::max()) {
    return false;
  }
  out = static_cast<std::int32_t>(rounded);
  return true;
}

// Rounds as integer conversions do; a number beyond the 32-bit range gives
// the nearest end of the range (0 for one that is not a number).
std::int32_t Round(double number) {
  std::int32_t out = 0;
  if (ToInt32(number, out)) return out;
  if (std::isnan(number)) return 0;
  return number < 0 ? std::numeric_limits<std::int32_t>::min()
                    : std::numeric_limits<std::int32_t>::max();
}

}  // namespace

std::int32_t TwipsToPixels(double twips, double twips_per_pixel) {
  return twips_per_pixel > 0 ? Round(twips / twips_per_pixel) : 0;
}

void Pause(std::uint32_t milliseconds) {
  Windows().Sleep(milliseconds);
}

std::int16_t DesktopWindowHandle() {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(
      static_cast<std::uint32_t>(Windows().GetDesktopWindow()) & 0xFFFFu));
}

void SetWindowZOrder(WindowHandle window, std::int32_t position) {
  if (position < std::numeric_limits<std::int16_t>::min() ||
      position > std::numeric_limits<std::int16_t>::max()) {
    return;
  }
  Windows().SetWindowPos(window, position, 0, 0, 0, 0, kZOrderFlags);
}

void SetFormTopmost(const Form& form, std::int32_t mode) {
  const WindowHandle place = mode == 0 ? kPlaceTopmost : mode == 1 ? kPlaceNotTopmost : kPlaceTop;
  Windows().SetWindowPos(form.Handle(), place, 0, 0, 0, 0, kZOrderFlags);
}

WindowHandle FindWindowByCaption(std::string_view caption) {
  return Windows().FindWindow(caption);
}

void RemoveCloseMenuItem(WindowHandle window) {
  // The menu handle travels as a signed 16-bit value; the back end's menu
  // handles stay below 0x8000, so they arrive unchanged.
  const auto menu = static_cast<std::int16_t>(static_cast<std::uint16_t>(
      static_cast<std::uint32_t>(Windows().GetSystemMenu(window, false)) & 0xFFFFu));
  Windows().RemoveMenu(menu, kCloseMenuPosition, kMenuByPosition);
}

void InvalidateWindow(const text::Value& target) {
  WindowHandle window = 0;
  if (target.IsText()) {
    window = Windows().FindWindow(target.Text());
  } else if (target.IsNumber()) {
    if (!ToInt32(target.Number(), window)) return;
  }
  if (window > 0) Windows().RedrawWindow(window, kRedrawInvalidate);
}

std::int32_t SendPixelWidthMessage(WindowHandle window, std::int32_t width_twips) {
  const std::int32_t pixels = TwipsToPixels(width_twips, Windows().TwipsPerPixelX());
  return Windows().SendMessage(window, kPixelWidthMessage, pixels, "0");
}

void ReleaseCursor() {
  WindowService& windows = Windows();
  windows.ClipCursor({0, 0, TwipsToPixels(windows.ScreenWidthTwips(), windows.TwipsPerPixelX()),
                      TwipsToPixels(windows.ScreenHeightTwips(), windows.TwipsPerPixelY())});
}

void ConfineCursorToForm(Form& form) {
  form.SetScaleModePixels();
  WindowService& windows = Windows();
  const TwipsBounds outer = form.OuterBounds();
  const double fx = windows.TwipsPerPixelX();
  const double fy = windows.TwipsPerPixelY();
  // 5 pixels inside the left, right and bottom edges, 22 below the top one
  // (below the caption bar).
  windows.ClipCursor({Round(outer.left / fx + 5), Round(outer.top / fy + 22),
                      Round((outer.left + outer.width) / fx - 5),
                      Round((outer.top + outer.height) / fy - 5)});
}

void InitComboBoxExClasses() {
  Windows().InitCommonControlsEx(kCommonControlsSize, kComboBoxExClasses);
}

std::int32_t TraceCount() {
  return trace_count;
}

void ShowTraceCount() {
  // The counter stops at its largest value rather than overflowing.
  if (trace_count < std::numeric_limits<std::int32_t>::max()) ++trace_count;
  Windows().ShowNotice(version::kProduct, std::to_string(trace_count));
}

}  // namespace velunar::system
