#include "ui/win32/system/win32_form.h"

#include <map>
#include <mutex>
#include <set>
#include <utility>

namespace velunar::system {
namespace {

struct ControlName {
  std::string name;
  std::optional<std::int16_t> index;
};

// The program's names of its controls and the forms that measure in
// pixels, by window. A window that is gone is never listed again: the
// lists are only read for the live children of a live window.
struct Tables {
  std::mutex mutex;
  std::map<HWND, ControlName> names;
  std::set<HWND> pixel_forms;
};

Tables& TheTables() {
  static Tables tables;
  return tables;
}

}  // namespace

double ScreenTwipsPerPixel(bool horizontal) {
  // Logical dots per inch: 96 unless the program declares itself aware of
  // the user's setting.
  HDC screen = ::GetDC(nullptr);
  const int dpi = screen ? ::GetDeviceCaps(screen, horizontal ? LOGPIXELSX : LOGPIXELSY) : 0;
  if (screen) ::ReleaseDC(nullptr, screen);
  return dpi > 0 ? 1440.0 / dpi : 15;
}

void NameControl(HWND control, std::string name, std::optional<std::int16_t> index) {
  Tables& tables = TheTables();
  const std::lock_guard lock(tables.mutex);
  tables.names[control] = ControlName{std::move(name), index};
}

WindowHandle Win32Form::Handle() const {
  return FromSystemHandle(window_);
}

std::vector<ControlInfo> Win32Form::Controls() const {
  std::vector<HWND> children;
  ::EnumChildWindows(
      window_,
      [](HWND child, LPARAM list) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&children));
  std::vector<ControlInfo> controls;
  Tables& tables = TheTables();
  const std::lock_guard lock(tables.mutex);
  for (HWND child : children) {
    const auto found = tables.names.find(child);
    if (found == tables.names.end()) continue;
    const bool visible = (::GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE) != 0;
    controls.push_back({found->second.name, found->second.index, visible});
  }
  return controls;
}

TwipsBounds Win32Form::OuterBounds() const {
  RECT frame{};
  if (!::GetWindowRect(window_, &frame)) return {};
  const double fx = ScreenTwipsPerPixel(true);
  const double fy = ScreenTwipsPerPixel(false);
  return {frame.left * fx, frame.top * fy, (frame.right - frame.left) * fx,
          (frame.bottom - frame.top) * fy};
}

void Win32Form::SetScaleModePixels() {
  Tables& tables = TheTables();
  const std::lock_guard lock(tables.mutex);
  tables.pixel_forms.insert(window_);
}

std::int32_t Win32Form::ScaleMode() const {
  Tables& tables = TheTables();
  const std::lock_guard lock(tables.mutex);
  return tables.pixel_forms.contains(window_) ? 3 : 1;
}

}  // namespace velunar::system
