// A window seen as a form: its handle, the child controls that the program
// named (a name, and an index for a member of a control array), its frame
// in twips and its coordinate unit. Win32 controls carry no names of their
// own, so the window code names them when it makes them.
#pragma once

#include "ui/win32/system/win32_handles.h"

#include <optional>
#include <string>

#include "lib/system/form.h"

namespace velunar::system {

// Gives a control its name (and array index) for the form routines; a
// later call renames it.
void NameControl(HWND control, std::string name, std::optional<std::int16_t> index = {});

class Win32Form final : public Form {
 public:
  explicit Win32Form(HWND window) : window_(window) {}
  WindowHandle Handle() const override;
  // The named controls among the window's descendants, in the system's
  // order (front to back, which is the order they were made in); visible is
  // the control's own visibility style, whatever its parent's.
  std::vector<ControlInfo> Controls() const override;
  TwipsBounds OuterBounds() const override;
  // Win32 windows measure in pixels already; the window records the unit
  // (3, pixels) for ScaleMode.
  void SetScaleModePixels() override;
  // 1 (twips) until SetScaleModePixels, then 3.
  std::int32_t ScaleMode() const;

 private:
  HWND window_;
};

// Twips per logical pixel of the screen (15 at 96 dots per inch).
double ScreenTwipsPerPixel(bool horizontal);

}  // namespace velunar::system
