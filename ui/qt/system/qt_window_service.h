// The window service over the program's own Qt windows. Cursor confinement
// and synthetic keys need X11 (XTest, pointer barriers); on another window
// system they are refused and the reason is kept in LastInputProblem().
#pragma once

#include <QEvent>
#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "lib/system/system_menu.h"
#include "lib/system/window_service.h"

namespace velunar::platform {
class X11Input;
}

namespace velunar::system {

// A message delivered to a widget by number, as the window routines and the
// notification icon send them; the widget may set `result`.
class WindowMessageEvent final : public QEvent {
 public:
  WindowMessageEvent(std::uint32_t message, std::int32_t wparam, std::int32_t lparam,
                     QString text = {});
  static QEvent::Type Kind();

  std::uint32_t message;
  std::int32_t wparam;
  std::int32_t lparam;
  QString text;  // a text passed as the second parameter
  std::int32_t result = 0;
};

class QtWindowService final : public WindowService {
 public:
  QtWindowService();
  ~QtWindowService() override;
  QtWindowService(const QtWindowService&) = delete;
  QtWindowService& operator=(const QtWindowService&) = delete;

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

  // Why the last cursor or key request was refused; empty after one that was done.
  const std::string& LastInputProblem() const { return input_problem_; }
  // The system menu of a window, once GetSystemMenu has made it.
  const SystemMenu* MenuOf(WindowHandle window) const;

 private:
  bool InputReady();
  void ApplyMenu(WindowHandle window);

  struct Menu {
    WindowHandle window;
    SystemMenu items;
    // The window's flags before the close button was first taken away.
    std::optional<Qt::WindowFlags> flags_before;
  };
  std::map<MenuHandle, Menu> menus_;
  MenuHandles menu_handles_;
  std::unique_ptr<platform::X11Input> x11_;
  bool x11_tried_ = false;
  std::string input_problem_;
  bool hourglass_ = false;
};

}  // namespace velunar::system
