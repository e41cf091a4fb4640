// LstDurum on Windows: a list box of whole lines, and the copy run's list
// status target. It takes exactly the height it is given, but paints whole
// lines only: a line that its bottom edge would cut is left out. A list that
// shows its last line keeps showing it as lines are added, so the closing
// line of a run is in view. It paints its whole picture itself, as the Linux
// list does: its colour, the whole lines in view, the selected one
// highlighted, and while it has the focus a dotted frame around the selected
// line, or the first line's place when none is selected. The list box keeps
// the lines, the selection and the scroll bar; what it would draw of a single
// line (the parent's WM_DRAWITEM) only asks for a new picture.
#pragma once

#include <windows.h>

#include <map>
#include <string>

#include "engine/list_status_target.h"
#include "portable/color.h"

namespace velunar::ui {

class Win32StatusList final : public engine::ListStatusTarget {
 public:
  Win32StatusList(HWND parent, int id, portable::Color back, portable::Color text);
  Win32StatusList(const Win32StatusList&) = delete;
  Win32StatusList& operator=(const Win32StatusList&) = delete;

  HWND Window() const { return window_; }
  // After WM_SETFONT: lines as high as the font's.
  void FitLinesToFont();
  // The parent's WM_DRAWITEM for this list.
  void Draw(const DRAWITEMSTRUCT& item) const;
  // The whole picture, as WM_PAINT asks for it.
  void PaintAll(HDC dc) const;
  // The parent's WM_CTLCOLORLISTBOX: the brush under the lines.
  HBRUSH Background() const { return back_brush_; }

  void Clear() override;
  void AddLine(const std::string& line, bool select) override;
  // Paints the list at once, also while the run does not yield.
  void Refresh() override;
  // The reason of a failed line, shown as its tooltip.
  void SetLastLineTip(const std::string& tip) override;

  void AddItem(const std::string& line);
  std::int32_t ListCount() const;
  // Selects a line and scrolls it into view; -1 selects none.
  void SetListIndex(std::int32_t index);

  ~Win32StatusList() override;

 private:
  static LRESULT CALLBACK Proc(HWND list, UINT message, WPARAM w, LPARAM l);
  // How many lines the list shows whole.
  int WholeLines() const;
  // The list's own messages, for the tooltip of the line under the pointer.
  static LRESULT CALLBACK ListProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                                   UINT_PTR id, DWORD_PTR self);

  HWND window_ = nullptr;
  WNDPROC list_proc_ = nullptr;  // the list box's own
  COLORREF back_;
  COLORREF text_;
  HBRUSH back_brush_;
  HWND tip_window_ = nullptr;
  std::map<int, std::wstring> tips_;  // by line, for the failed lines only
  int tip_line_ = -1;                 // the line whose tooltip is shown
};

}  // namespace velunar::ui
