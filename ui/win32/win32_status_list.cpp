#include "ui/win32/win32_status_list.h"

#include <commctrl.h>

#include <string>

#include "platform/wide_text_win32.h"

namespace velunar::ui {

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
  // One tool, the whole list, whose text is asked for when it shows.
  tip_window_ = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, parent,
                                nullptr, instance, nullptr);
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = window_;
  tool.uId = reinterpret_cast<UINT_PTR>(window_);
  tool.lpszText = LPSTR_TEXTCALLBACKW;
  SendMessageW(tip_window_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  SendMessageW(tip_window_, TTM_SETMAXTIPWIDTH, 0, 600);
  SetWindowSubclass(window_, ListProc, 1, reinterpret_cast<DWORD_PTR>(this));
}

LRESULT CALLBACK Win32StatusList::ListProc(HWND window, UINT message, WPARAM wparam,
                                           LPARAM lparam, UINT_PTR /*id*/, DWORD_PTR self) {
  auto* list = reinterpret_cast<Win32StatusList*>(self);
  const auto line_under_pointer = [&] {
    POINT at{};
    GetCursorPos(&at);
    ScreenToClient(window, &at);
    const auto hit = static_cast<DWORD>(SendMessageW(window, LB_ITEMFROMPOINT, 0, MAKELPARAM(at.x, at.y)));
    return HIWORD(hit) != 0 ? -1 : static_cast<int>(LOWORD(hit));
  };
  if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lparam)->code == TTN_GETDISPINFOW) {
    auto* info = reinterpret_cast<NMTTDISPINFOW*>(lparam);
    const auto found = list->tips_.find(line_under_pointer());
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
  if (window_) DestroyWindow(window_);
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
  SendMessageW(window_, LB_SETITEMHEIGHT, 0, MAKELPARAM(metrics.tmHeight, 0));
}

int Win32StatusList::WholeLines() const {
  RECT inside;
  GetClientRect(window_, &inside);
  const auto height = static_cast<int>(SendMessageW(window_, LB_GETITEMHEIGHT, 0, 0));
  return height > 0 ? (inside.bottom - inside.top) / height : 0;
}

void Win32StatusList::Draw(const DRAWITEMSTRUCT& item) const {
  RECT inside;
  GetClientRect(window_, &inside);
  HDC dc = item.hDC;
  const bool whole = item.rcItem.bottom <= inside.bottom;
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  SetDCBrushColor(dc, selected && whole ? GetSysColor(COLOR_HIGHLIGHT) : back_);
  FillRect(dc, &item.rcItem, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
  if (item.itemID == static_cast<UINT>(-1) || !whole) {
    // No line here, or one the bottom edge would cut: the background only.
    if ((item.itemState & ODS_FOCUS) && whole) DrawFocusRect(dc, &item.rcItem);
    return;
  }
  const auto length = static_cast<int>(SendMessageW(window_, LB_GETTEXTLEN, item.itemID, 0));
  std::wstring line(static_cast<std::size_t>(length > 0 ? length : 0), L'\0');
  if (length > 0) {
    SendMessageW(window_, LB_GETTEXT, item.itemID, reinterpret_cast<LPARAM>(line.data()));
  }
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : text_);
  RECT text_box = item.rcItem;
  text_box.left += 2;
  DrawTextW(dc, line.c_str(), static_cast<int>(line.size()), &text_box,
            DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  if (item.itemState & ODS_FOCUS) DrawFocusRect(dc, &item.rcItem);
}

void Win32StatusList::Clear() {
  SendMessageW(window_, LB_RESETCONTENT, 0, 0);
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
