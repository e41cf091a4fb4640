// The Win32 host of CtlProgBar: a child window whose picture is the
// control's retained GDI bitmap. Every property assignment redraws the
// bitmap and copies it onto the screen before it returns, so the bar shown
// is always the current one, even while the caller keeps the message loop
// waiting. Position, size and visibility are the window's own (MoveWindow,
// ShowWindow); the control, reached through Control(), is the engine's
// progress target.
#pragma once

#include <windows.h>

#include <memory>

#include "controls/ctl_prog_bar.h"
#include "controls/property_bag.h"
#include "ui/win32/controls/win32_drawing_surface.h"

namespace velunar::ui {

class Win32ProgBar {
 public:
  // A stored instance as a hidden child of `parent`: the control loads its
  // properties from the entries (a missing font becomes the parent's).
  Win32ProgBar(HWND parent, int id, const controls::PropertyBag& stored, int dots_per_inch);
  ~Win32ProgBar();
  Win32ProgBar(const Win32ProgBar&) = delete;
  Win32ProgBar& operator=(const Win32ProgBar&) = delete;

  HWND Window() const { return window_; }
  // The bar's text at new dots per inch (the window moved to another
  // screen), drawn anew at once.
  void SetDotsPerInch(int dots_per_inch);
  controls::CtlProgBar& Control() { return control_; }
  const Win32DrawingSurface& Surface() const { return surface_; }

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM w, LPARAM l);
  // Copies the bitmap onto the window now, when it is shown.
  void Show(HDC dc) const;

  HWND window_ = nullptr;
  Win32DrawingSurface surface_;  // before the control, which draws on it
  controls::CtlProgBar control_;
};

}  // namespace velunar::ui
