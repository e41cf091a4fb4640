/*
 * Keeps the copy run's status lines in an owner-drawn system list box and paints its whole picture
 * itself. The list box keeps the lines, selection and scroll position, and PaintAll reads them
 * back to draw only the lines that fit whole. Proc replaces the list box's procedure and ListProc
 * is chained over it, so each message passes ListProc, then Proc, then the list box. Tooltip texts
 * sit in tips_, keyed by line index.
 */
#include "ui/win32/win32_status_list.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

#include "platform/wide_text_win32.h"

namespace velunar::ui {

// Only the low three bytes, a COLORREF's red, green and blue, are kept, and back_brush_ is made
// from the masked background.
Win32StatusList::Win32StatusList(HWND parent, int id, portable::Color back, portable::Color text)
    : back_(static_cast<COLORREF>(back) & 0xFFFFFFu),
      text_(static_cast<COLORREF>(text) & 0xFFFFFFu),
      back_brush_(CreateSolidBrush(back_)) {
  const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE));
  window_ = CreateWindowExW(
      WS_EX_CLIENTEDGE, L"LISTBOX", L"",
      WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY |
          LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS,
      0, 0, 0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
  // Proc finds this object through the user data, so it is set before Proc takes over; list_proc_
  // keeps the list box's own procedure for everything Proc passes on.
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  list_proc_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Proc)));
  // One tool, the whole list, whose text is asked for when it shows.
  tip_window_ = CreateWindowExW(
      0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
      CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, parent, nullptr, instance, nullptr);
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  // TTF_IDISHWND with the list as uId makes the whole list one tool, and TTF_SUBCLASS lets the
  // tooltip watch the list's mouse messages itself.
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = window_;
  tool.uId = reinterpret_cast<UINT_PTR>(window_);
  tool.lpszText = LPSTR_TEXTCALLBACKW;
  SendMessageW(tip_window_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  SendMessageW(tip_window_, TTM_SETMAXTIPWIDTH, 0, 600);
  // Installed after Proc, so ListProc sees each message first and hands it on to Proc through
  // DefSubclassProc.
  SetWindowSubclass(window_, ListProc, 1, reinterpret_cast<DWORD_PTR>(this));
}

LRESULT CALLBACK Win32StatusList::Proc(HWND list, UINT message, WPARAM w, LPARAM l) {
  const auto* self =
      reinterpret_cast<const Win32StatusList*>(GetWindowLongPtrW(list, GWLP_USERDATA));
  switch (message) {
    case WM_ERASEBKGND:
      return TRUE;  // WM_PAINT paints every pixel
    case WM_PAINT:
    case WM_PRINTCLIENT: {
      PAINTSTRUCT paint;
      // WM_PRINTCLIENT brings its device context in w, so only WM_PAINT begins and ends a paint.
      HDC dc = message == WM_PAINT ? BeginPaint(list, &paint) : reinterpret_cast<HDC>(w);
      self->PaintAll(dc);
      if (message == WM_PAINT) EndPaint(list, &paint);
      return 0;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_SIZE: {
      // The focus decides the dotted frame and the size decides which lines are whole, so both ask
      // for a new picture after the list box's own handling.
      const LRESULT result = CallWindowProcW(self->list_proc_, list, message, w, l);
      InvalidateRect(list, nullptr, FALSE);
      return result;
    }
    default: {
      // A scroll moves the picture's pixels (a cut line among them): the
      // whole picture is painted anew instead.
      const LRESULT top_before = CallWindowProcW(self->list_proc_, list, LB_GETTOPINDEX, 0, 0);
      const LRESULT result = CallWindowProcW(self->list_proc_, list, message, w, l);
      // After WM_NCDESTROY, or a message that destroyed the list, there is no window left to ask
      // for its top index.
      if (message != WM_NCDESTROY && IsWindow(list) &&
          CallWindowProcW(self->list_proc_, list, LB_GETTOPINDEX, 0, 0) != top_before) {
        InvalidateRect(list, nullptr, FALSE);
      }
      return result;
    }
  }
}

LRESULT CALLBACK Win32StatusList::ListProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                                           UINT_PTR /*id*/, DWORD_PTR self) {
  auto* list = reinterpret_cast<Win32StatusList*>(self);
  const auto line_under_pointer = [&] {
    POINT at{};
    GetCursorPos(&at);
    ScreenToClient(window, &at);
    const auto hit =
        static_cast<DWORD>(SendMessageW(window, LB_ITEMFROMPOINT, 0, MAKELPARAM(at.x, at.y)));
    // LB_ITEMFROMPOINT sets the high word when the point lies outside the client area; then no
    // line is under the pointer.
    return HIWORD(hit) != 0 ? -1 : static_cast<int>(LOWORD(hit));
  };
  if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lparam)->code == TTN_GETDISPINFOW) {
    auto* info = reinterpret_cast<NMTTDISPINFOW*>(lparam);
    const auto found = list->tips_.find(line_under_pointer());
    // A line without a reason gets an empty text, so no tip shows; -1 never matches, as
    // SetLastLineTip only stores indices of existing lines.
    info->lpszText = found == list->tips_.end() ? const_cast<wchar_t*>(L"") : found->second.data();
    return 0;
  }
  if (message == WM_MOUSEMOVE) {
    // Another line: the tooltip asks for its text again.
    const int line = line_under_pointer();
    if (line != list->tip_line_) SendMessageW(list->tip_window_, TTM_POP, 0, 0);
    list->tip_line_ = line;
  }
  if (message == WM_NCDESTROY) RemoveWindowSubclass(window, ListProc, 1);
  return DefSubclassProc(window, message, wparam, lparam);
}

Win32StatusList::~Win32StatusList() {
  if (window_) {
    // The tooltip's subclass first, then the list's own procedure back.
    RemoveWindowSubclass(window_, ListProc, 1);
    // With the list box's own procedure back, the messages of DestroyWindow no longer reach Proc,
    // which reads this object.
    SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(list_proc_));
    DestroyWindow(window_);
  }
  if (tip_window_) DestroyWindow(tip_window_);
  DeleteObject(back_brush_);
}

void Win32StatusList::FitLinesToFont() {
  HDC dc = GetDC(window_);
  auto* font = reinterpret_cast<HFONT>(SendMessageW(window_, WM_GETFONT, 0, 0));
  HGDIOBJ before =
      SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, before);
  ReleaseDC(window_, dc);
  // In a list with LBS_OWNERDRAWFIXED, item 0's height is the height of every line.
  SendMessageW(window_, LB_SETITEMHEIGHT, 0, MAKELPARAM(metrics.tmHeight, 0));
}

int Win32StatusList::WholeLines() const {
  RECT inside;
  GetClientRect(window_, &inside);
  const auto height = static_cast<int>(SendMessageW(window_, LB_GETITEMHEIGHT, 0, 0));
  // A client area 100 pixels high with 16-pixel lines shows 6 whole lines, the 4 pixels left
  // staying background; a zero line height gives 0 instead of a division by it.
  return height > 0 ? (inside.bottom - inside.top) / height : 0;
}

// The list box draws a line on its own (a new selection, the focus): the
// whole picture is painted again instead, so that nothing but PaintAll's
// picture is ever on the screen.
void Win32StatusList::Draw(const DRAWITEMSTRUCT& /*item*/) const {
  InvalidateRect(window_, nullptr, FALSE);
}

void Win32StatusList::PaintAll(HDC target) const {
  RECT area;
  GetClientRect(window_, &area);
  const int width = area.right;
  const int height = area.bottom;
  if (width <= 0 || height <= 0) return;
  // Drawn aside and copied at once: no flicker while lines stream in.
  HDC dc = CreateCompatibleDC(target);
  HBITMAP picture = CreateCompatibleBitmap(target, width, height);
  HGDIOBJ old_picture = SelectObject(dc, picture);
  SetDCBrushColor(dc, back_);
  // The background fills every pixel, also below the last whole line, so nothing the list box drew
  // survives.
  FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
  auto* font = reinterpret_cast<HFONT>(SendMessageW(window_, WM_GETFONT, 0, 0));
  HGDIOBJ old_font =
      SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
  SetBkMode(dc, TRANSPARENT);
  const auto line_height = static_cast<int>(SendMessageW(window_, LB_GETITEMHEIGHT, 0, 0));
  const auto top = static_cast<int>(SendMessageW(window_, LB_GETTOPINDEX, 0, 0));
  const auto current = static_cast<int>(SendMessageW(window_, LB_GETCURSEL, 0, 0));
  const int count = ListCount();
  const int lines = WholeLines();
  // With 10 lines, top 4 and 6 whole lines, rows 4 to 9 are drawn; a row the bottom edge would cut
  // never is.
  const int last = std::min(count, top + lines);
  for (int row = top; row < last && line_height > 0; ++row) {
    RECT line{0, (row - top) * line_height, width, (row - top + 1) * line_height};
    const bool selected = row == current;
    if (selected) {
      SetDCBrushColor(dc, GetSysColor(COLOR_HIGHLIGHT));
      FillRect(dc, &line, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    }
    const auto length =
        static_cast<int>(SendMessageW(window_, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0));
    std::wstring text(static_cast<std::size_t>(length > 0 ? length : 0) + 1, L'\0');
    if (length > 0) {
      SendMessageW(window_, LB_GETTEXT, static_cast<WPARAM>(row),
                   reinterpret_cast<LPARAM>(text.data()));
    }
    text.resize(static_cast<std::size_t>(length > 0 ? length : 0));
    SetTextColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : text_);
    RECT text_box{line.left + 2, line.top, line.right - 2, line.bottom};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &text_box,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  // The focus mark: a dotted frame (one pixel on, two off) around the
  // selected line, or around the first line's place when none is selected,
  // while the list has the keyboard focus.
  if (GetFocus() == window_ && line_height > 0 && lines > 0) {
    // With no selection LB_GETCURSEL gives -1, and the frame goes around row 0, but only while row
    // 0 is in view.
    const int row = current >= 0 ? current : 0;
    if (row >= top && row < top + lines) {
      const COLORREF color = row == current ? GetSysColor(COLOR_HIGHLIGHTTEXT) : text_;
      const int x0 = 0;
      const int y0 = (row - top) * line_height;
      const int x1 = width - 1;
      const int y1 = y0 + line_height - 1;
      int step = 0;
      const auto dot = [&](int x, int y) {
        // step runs on over all four sides, so one dot on and two off continues around the
        // corners; each side stops a pixel short, so no corner is visited twice.
        if (step++ % 3 == 0) SetPixelV(dc, x, y, color);
      };
      for (int x = x0; x < x1; ++x) dot(x, y0);
      for (int y = y0; y < y1; ++y) dot(x1, y);
      for (int x = x1; x > x0; --x) dot(x, y1);
      for (int y = y1; y > y0; --y) dot(x0, y);
    }
  }
  BitBlt(target, 0, 0, width, height, dc, 0, 0, SRCCOPY);
  // The old font and bitmap go back before the bitmap and memory DC are deleted, as a selected
  // bitmap cannot be deleted.
  SelectObject(dc, old_font);
  SelectObject(dc, old_picture);
  DeleteObject(picture);
  DeleteDC(dc);
}

void Win32StatusList::Clear() {
  SendMessageW(window_, LB_RESETCONTENT, 0, 0);
  // Tips are keyed by line index, so they go together with the lines.
  tips_.clear();
}

void Win32StatusList::SetLastLineTip(const std::string& tip) {
  if (ListCount() > 0) tips_[ListCount() - 1] = platform::WideFromUtf8(tip);
}

void Win32StatusList::AddItem(const std::string& line) {
  const int count = ListCount();
  const auto top = static_cast<int>(SendMessageW(window_, LB_GETTOPINDEX, 0, 0));
  const bool last_in_view = top + WholeLines() >= count;
  const std::wstring wide = platform::WideFromUtf8(line);
  SendMessageW(window_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str()));
  const int lines = WholeLines();
  if (last_in_view && count + 1 > lines) {
    SendMessageW(window_, LB_SETTOPINDEX, static_cast<WPARAM>(count + 1 - (lines > 0 ? lines : 1)),
                 0);
  }
}

void Win32StatusList::AddLine(const std::string& line, bool select) {
  AddItem(line);
  if (select) SetListIndex(ListCount() - 1);
}

void Win32StatusList::Refresh() {
  // UpdateWindow sends WM_PAINT straight to the list when part of it is invalid, without waiting
  // for the message loop.
  UpdateWindow(window_);
}

std::int32_t Win32StatusList::ListCount() const {
  return static_cast<std::int32_t>(SendMessageW(window_, LB_GETCOUNT, 0, 0));
}

void Win32StatusList::SetListIndex(std::int32_t index) {
  SendMessageW(window_, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
  if (index < 0) return;
  // The selection whole in view: below the lines shown whole, it becomes
  // the last of them.
  const auto top = static_cast<int>(SendMessageW(window_, LB_GETTOPINDEX, 0, 0));
  const int lines = WholeLines() > 0 ? WholeLines() : 1;
  if (index >= top + lines) {
    SendMessageW(window_, LB_SETTOPINDEX, static_cast<WPARAM>(index - lines + 1), 0);
  } else if (index < top) {
    SendMessageW(window_, LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
  }
}

}  // namespace velunar::ui
