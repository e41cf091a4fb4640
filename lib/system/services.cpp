// The installed services and the window system without windows that stands
// in until a back end is installed.
#include "lib/system/services.h"

#include <chrono>
#include <iostream>
#include <thread>

namespace velunar::system {
namespace {

// Every query of this window system fails or gives handle 0. Only Sleep really waits, so pauses
// still take their time, and notices still reach the user on standard error as "caption: text".
class NoWindowSystem final : public WindowService {
 public:
  bool SetWindowPos(WindowHandle, WindowHandle, std::int32_t, std::int32_t, std::int32_t,
                    std::int32_t, std::uint32_t) override {
    return false;
  }
  WindowHandle GetDesktopWindow() override { return 0; }
  WindowHandle FindWindow(std::string_view) override { return 0; }
  MenuHandle GetSystemMenu(WindowHandle, bool) override { return 0; }
  bool RemoveMenu(MenuHandle, std::uint32_t, std::uint32_t) override { return false; }
  bool RedrawWindow(WindowHandle, std::uint32_t) override { return false; }
  std::int32_t SendMessage(WindowHandle, std::uint32_t, std::int32_t, std::string_view) override {
    return 0;
  }
  bool ClipCursor(const PixelRect&) override { return false; }
  std::uint32_t SendInput(std::span<const KeyInput>, std::int32_t) override { return 0; }
  void Sleep(std::uint32_t milliseconds) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  }
  bool InitCommonControlsEx(std::uint32_t, std::uint32_t) override { return false; }
  // With 15 twips per pixel in both directions, twip-to-pixel conversion still works. For example,
  // 1500 twips give 100 pixels. The zero screen size makes the released cursor rectangle 0,0,0,0.
  double TwipsPerPixelX() override { return 15; }
  double TwipsPerPixelY() override { return 15; }
  double ScreenWidthTwips() override { return 0; }
  double ScreenHeightTwips() override { return 0; }
  void ShowNotice(std::string_view caption, std::string_view text) override {
    std::cerr << caption << ": " << text << '\n';
  }
  void SetMousePointer(std::int32_t) override {}
};

class NoTray final : public TrayService {
 public:
  bool NotifyIcon(std::uint32_t, const NotifyIconData&) override { return false; }
};

// These defaults have static storage, and the installed pointers start at them, so Windows() and
// Tray() always have an object to return.
NoWindowSystem no_windows;
NoTray no_tray;
WindowService* installed_windows = &no_windows;
TrayService* installed_tray = &no_tray;

}  // namespace

WindowService& Windows() {
  return *installed_windows;
}
TrayService& Tray() {
  return *installed_tray;
}

// Saves whatever is installed now, whether a default or an earlier scope's service, before
// replacing it. Scopes must end in reverse order: each destructor puts back what it saved, so
// ending an outer scope first and an inner one after would reinstall a service from the scope that
// already ended.
ScopedServices::ScopedServices(WindowService* windows, TrayService* tray)
    : previous_windows_(installed_windows), previous_tray_(installed_tray) {
  if (windows) installed_windows = windows;
  if (tray) installed_tray = tray;
}

// Puts both kinds back, including one that a null pointer left alone; for that kind the saved
// pointer is still the current one.
ScopedServices::~ScopedServices() {
  installed_windows = previous_windows_;
  installed_tray = previous_tray_;
}

}  // namespace velunar::system
