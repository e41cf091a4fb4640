// Window, cursor and keyboard routines: z-order and topmost state, finding
// and repainting windows, the system menu, the cursor's range, key strokes
// and the trace counter. Each is a short sequence of window-service calls
// with fixed constants; the services' results are not reported.
#pragma once

#include <cstdint>
#include <string_view>

#include "lib/system/form.h"
#include "lib/system/window_service.h"
#include "lib/text/value.h"

namespace velunar::system {

// SetWindowPos flags: keep size (1), keep position (2), do not activate (16), show (64).
inline constexpr std::uint32_t kZOrderFlags = 1 | 2 | 16 | 64;
inline constexpr WindowHandle kPlaceTopmost = -1;
inline constexpr WindowHandle kPlaceNotTopmost = -2;
inline constexpr WindowHandle kPlaceTop = 0;
inline constexpr WindowHandle kPlaceBottom = 1;
// The close command's place in the standard system menu, and the by-position flag.
inline constexpr std::uint32_t kCloseMenuPosition = 6;
inline constexpr std::uint32_t kMenuByPosition = 1024;
inline constexpr std::uint32_t kRedrawInvalidate = 1;
// The first private message of a control plus 21.
inline constexpr std::uint32_t kPixelWidthMessage = 1045;
inline constexpr std::uint32_t kCommonControlsSize = 8;
inline constexpr std::uint32_t kComboBoxExClasses = 512;

void Pause(std::uint32_t milliseconds);
// The low 16 bits of the desktop window's handle.
std::int16_t DesktopWindowHandle();
// Only the four special places fit the 16-bit position; a value outside the
// 16-bit range does nothing.
void SetWindowZOrder(WindowHandle window, std::int32_t position);
// Mode 0 topmost, 1 not topmost, anything else to the top of its group.
void SetFormTopmost(const Form& form, std::int32_t mode);
// The first of the program's top-level windows whose caption equals this one
// without regard to case ("velunar probe ş" finds "Velunar Probe Ş"), or 0.
WindowHandle FindWindowByCaption(std::string_view caption);
void RemoveCloseMenuItem(WindowHandle window);
// The target is a caption (text, compared as FindWindowByCaption does) or a
// window handle (number).
void InvalidateWindow(const text::Value& target);
std::int32_t SendPixelWidthMessage(WindowHandle window, std::int32_t width_twips);
void ReleaseCursor();
void ConfineCursorToForm(Form& form);
void InitComboBoxExClasses();

// The trace counter, 0 at start, raised only by ShowTraceCount.
std::int32_t TraceCount();
// Adds 1 to the counter and shows its new value in a notice titled "Velunar".
void ShowTraceCount();

// Twips to pixels, rounded to the nearest integer, exact halves to the even one.
std::int32_t TwipsToPixels(double twips, double twips_per_pixel);

}  // namespace velunar::system
