// The window service over the system's own windows: every call is the
// system call of the same name on real window, menu and icon handles, with
// texts turned into the system's forms at the edge (wide characters, or the
// 8-bit code page for a message's text parameter).
#pragma once

#include "lib/system/window_service.h"

namespace velunar::system {

class Win32WindowService final : public WindowService {
 public:
  Win32WindowService() = default;
  ~Win32WindowService() override;
  Win32WindowService(const Win32WindowService&) = delete;
  Win32WindowService& operator=(const Win32WindowService&) = delete;

  bool SetWindowPos(WindowHandle window, WindowHandle insert_after, std::int32_t x, std::int32_t y,
                    std::int32_t width, std::int32_t height, std::uint32_t flags) override;
  WindowHandle GetDesktopWindow() override;
  WindowHandle FindWindow(std::string_view caption) override;
  MenuHandle GetSystemMenu(WindowHandle window, bool revert) override;
  bool RemoveMenu(MenuHandle menu, std::uint32_t position, std::uint32_t flags) override;
  bool RedrawWindow(WindowHandle window, std::uint32_t flags) override;
  std::int32_t SendMessage(WindowHandle window, std::uint32_t message, std::int32_t number,
                           std::string_view text) override;
  bool ClipCursor(const PixelRect& rect) override;
  std::uint32_t SendInput(std::span<const KeyInput> inputs, std::int32_t record_size) override;
  void Sleep(std::uint32_t milliseconds) override;
  bool InitCommonControlsEx(std::uint32_t size, std::uint32_t classes) override;
  double TwipsPerPixelX() override;
  double TwipsPerPixelY() override;
  double ScreenWidthTwips() override;
  double ScreenHeightTwips() override;
  void ShowNotice(std::string_view caption, std::string_view text) override;
  void SetMousePointer(std::int32_t pointer) override;

  // Whether the application-wide pointer is the hourglass. The system puts
  // a window's own cursor back whenever the mouse moves over it, so the
  // program's windows answer WM_SETCURSOR with ApplyMousePointer() while
  // this holds.
  bool ShowsHourglass() const { return hourglass_; }
  // Shows the application-wide pointer; true when it is the hourglass.
  bool ApplyMousePointer() const;

 private:
  bool hourglass_ = false;
};

}  // namespace velunar::system
