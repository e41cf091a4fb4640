/*
 * Paints an owner-drawn push button from its DRAWITEMSTRUCT, in layers: outline, face, edge, text
 * and focus rectangle.
 */
#include "ui/win32/win32_face_button.h"

#include <string>

namespace velunar::ui {

void DrawFaceButton(const DRAWITEMSTRUCT& item, COLORREF face, bool shows_as_default) {
  HDC dc = item.hDC;
  RECT box = item.rcItem;
  const bool pressed = (item.itemState & ODS_SELECTED) != 0;
  if (shows_as_default) {
    FrameRect(dc, &box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // The face and edge go inside the one-pixel outline, so the default button is no larger than
    // the others.
    InflateRect(&box, -1, -1);
  }
  SetDCBrushColor(dc, face);
  FillRect(dc, &box, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
  DrawEdge(dc, &box, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);

  const int length = GetWindowTextLengthW(item.hwndItem);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  // The buffer holds length + 1 units for the terminator that GetWindowTextW writes; the resize
  // drops it.
  GetWindowTextW(item.hwndItem, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(length));
  RECT text_box = box;
  // The text moves one pixel down and right with the sunken edge.
  if (pressed) OffsetRect(&text_box, 1, 1);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor((item.itemState & ODS_DISABLED) ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
  DrawTextW(dc, text.c_str(), length, &text_box,
            DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  if (item.itemState & ODS_FOCUS) {
    RECT focus = box;
    InflateRect(&focus, -3, -3);
    DrawFocusRect(dc, &focus);
  }
}

}  // namespace velunar::ui
