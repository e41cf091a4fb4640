/*
 * Hosts CtlProgBar in a child window of its own class. The control draws into surface_, and the
 * window copies that bitmap to the screen both in WM_PAINT and through the surface's refresh hook
 * after each redraw. The instance pointer travels through CreateWindowExW's create parameter into
 * GWLP_USERDATA, where Proc finds it. WM_SIZE resizes the surface before asking the control to
 * redraw at the new size.
 */
#include "ui/win32/controls/win32_prog_bar.h"

#include <cstdlib>

#include "platform/wide_text_win32.h"
#include "ui/win32/controls/win32_window_class.h"

namespace velunar::ui {
namespace {

// Registered at most once per module through RegisterWindowClassOnce.
constexpr wchar_t kClass[] = L"VelunarProgBar";

// The parent's font as a font object; the bar's stored font replaces it.
controls::FontRef AmbientFont(HWND parent, int dots_per_inch) {
  controls::StdFont font;
  LOGFONTW logical{};
  auto* parent_font = reinterpret_cast<HFONT>(SendMessageW(parent, WM_GETFONT, 0, 0));
  // With no parent font, or when GetObjectW fails, a default StdFont is passed on.
  if (parent_font && GetObjectW(parent_font, sizeof(logical), &logical)) {
    font.name = platform::Utf8FromWide(logical.lfFaceName);
    // The pixel height turns back into points, e.g. -11 at 96 dpi gives 11 * 72 / 96 = 8.25; a
    // zero height keeps the default size.
    if (logical.lfHeight != 0) font.size = std::abs(logical.lfHeight) * 72.0 / dots_per_inch;
    font.bold = logical.lfWeight >= FW_BOLD;
    font.italic = logical.lfItalic != 0;
    font.charset = logical.lfCharSet;
  }
  return controls::MakeFont(font);
}

}  // namespace

Win32ProgBar::Win32ProgBar(HWND parent, int id, const controls::PropertyBag& stored,
                           int dots_per_inch)
    : surface_(0, 0, dots_per_inch), control_(surface_) {
  const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE));
  RegisterWindowClassOnce(instance, kClass, Proc);
  // The window is created hidden and zero-sized; `this` rides along as the create parameter for
  // Proc.
  window_ = CreateWindowExW(0, kClass, L"", WS_CHILD | WS_CLIPSIBLINGS, 0, 0, 0, 0, parent,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, this);
  // The hook is set only after CreateWindowExW returns, and it checks window_, so nothing is shown
  // before the window exists.
  surface_.SetRefreshHook([this] {
    // Shows the picture now, not at the next turn of the message loop; a
    // hidden window has nothing to show and is painted when it appears.
    if (!window_ || !IsWindowVisible(window_)) return;
    HDC dc = GetDC(window_);
    Show(dc);
    ReleaseDC(window_, dc);
  });
  // Properties are read last, once the window and the hook exist; any font entry missing from the
  // stored properties becomes the parent's font.
  control_.UserControl_ReadProperties(stored, AmbientFont(parent, dots_per_inch));
}

Win32ProgBar::~Win32ProgBar() {
  if (window_) {
    // User data is cleared first, so messages sent during destruction go to DefWindowProcW, not to
    // this object.
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
}

void Win32ProgBar::SetDotsPerInch(int dots_per_inch) {
  surface_.SetDotsPerInch(dots_per_inch);
  control_.UserControl_Resize();  // draws the picture anew and shows it
}

void Win32ProgBar::Show(HDC dc) const {
  BitBlt(dc, 0, 0, surface_.Width(), surface_.Height(), surface_.Dc(), 0, 0, SRCCOPY);
}

LRESULT CALLBACK Win32ProgBar::Proc(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(l);
    // The pointer is stored on WM_NCCREATE so later messages, WM_CREATE included, reach the
    // object; earlier ones get default handling.
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<Win32ProgBar*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!self) return DefWindowProcW(window, message, w, l);
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // the picture covers the whole window
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      self->Show(dc);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_SIZE:
      // The low and high words carry the new client width and height.
      self->surface_.Resize(LOWORD(l), HIWORD(l));
      self->control_.UserControl_Resize();
      return 0;
    default:
      return DefWindowProcW(window, message, w, l);
  }
}

}  // namespace velunar::ui
