/*
 * Draws a child window filled with one colour. CreateColorLine registers the class once and makes
 * the window. SetLineColor stores the colour in the window's user data and asks for a repaint,
 * which LineProc's paint reads back.
 */
#include "ui/win32/win32_color_line.h"

#include "ui/win32/controls/win32_window_class.h"

namespace velunar::ui {
namespace {

constexpr wchar_t kClass[] = L"VelunarColorLine";

LRESULT CALLBACK LineProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // the paint covers every pixel
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      RECT all;
      GetClientRect(window, &all);
      // The colour lives in the window's user data, which starts at 0, so a new line paints black
      // until SetLineColor runs.
      SetDCBrushColor(dc, static_cast<COLORREF>(GetWindowLongPtrW(window, GWLP_USERDATA)));
      FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
      EndPaint(window, &paint);
      return 0;
    }
    default:
      return DefWindowProcW(window, message, w, l);
  }
}

}  // namespace

HWND CreateColorLine(HWND parent, int id) {
  const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE));
  RegisterWindowClassOnce(instance, kClass, LineProc);
  return CreateWindowExW(0, kClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 0, 0,
                         parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance,
                         nullptr);
}

void SetLineColor(HWND line, portable::Color color) {
  // Only the low 24 bits are kept: the red, green and blue bytes of a COLORREF.
  SetWindowLongPtrW(line, GWLP_USERDATA, static_cast<LONG_PTR>(color & 0xFFFFFF));
  // FALSE asks for no erase, which LineProc skips anyway.
  InvalidateRect(line, nullptr, FALSE);
}

}  // namespace velunar::ui
