// The window-manager, cursor, keyboard and message-box services that the
// window routines need. Abstract so that the routines' constants and argument
// orders are tested with a recording service; the Qt back end
// (qt_window_service.h) acts on the program's own windows. Handles are the
// 32-bit values that the back end hands out for its windows and controls.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace velunar::system {

using WindowHandle = std::int32_t;
using IconHandle = std::int32_t;
using MenuHandle = std::int32_t;

// A rectangle in screen pixels; right and bottom lie just outside it.
struct PixelRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// One keyboard event of the input list: type 1 (keyboard), key code, scan
// code, flags (0 key down, 2 key up), time and extra information.
struct KeyInput {
  std::uint32_t type = 1;
  std::uint16_t key = 0;
  std::uint16_t scan = 0;
  std::uint32_t flags = 0;
  std::uint32_t time = 0;
  std::uint32_t extra = 0;
  friend bool operator==(const KeyInput&, const KeyInput&) = default;
};

class WindowService {
 public:
  virtual ~WindowService() = default;

  // Z-order, place and visibility; `insert_after` is a window or one of the
  // places -1 (topmost), -2 (not topmost), 0 (top), 1 (bottom).
  virtual bool SetWindowPos(WindowHandle window, WindowHandle insert_after, std::int32_t x,
                            std::int32_t y, std::int32_t width, std::int32_t height,
                            std::uint32_t flags) = 0;
  virtual WindowHandle GetDesktopWindow() = 0;
  // The first top-level window whose caption equals this one without regard
  // to case, or 0.
  virtual WindowHandle FindWindow(std::string_view caption) = 0;
  virtual MenuHandle GetSystemMenu(WindowHandle window, bool revert) = 0;
  virtual bool RemoveMenu(MenuHandle menu, std::uint32_t position, std::uint32_t flags) = 0;
  virtual bool RedrawWindow(WindowHandle window, std::uint32_t flags) = 0;
  // Delivers a message with a number and a text as its second parameter;
  // the window's answer, 0 when it has none.
  virtual std::int32_t SendMessage(WindowHandle window, std::uint32_t message, std::int32_t number,
                                   std::string_view text) = 0;

  // Confines the cursor to the rectangle.
  virtual bool ClipCursor(const PixelRect& rect) = 0;
  // Inserts the events in order; the number inserted.
  virtual std::uint32_t SendInput(std::span<const KeyInput> inputs, std::int32_t record_size) = 0;
  virtual void Sleep(std::uint32_t milliseconds) = 0;
  virtual bool InitCommonControlsEx(std::uint32_t size, std::uint32_t classes) = 0;

  // Twips per screen pixel (15 at 96 dots per inch) and the screen's size.
  virtual double TwipsPerPixelX() = 0;
  virtual double TwipsPerPixelY() = 0;
  virtual double ScreenWidthTwips() = 0;
  virtual double ScreenHeightTwips() = 0;

  // A notice with an OK button only and no icon.
  virtual void ShowNotice(std::string_view caption, std::string_view text) = 0;
  // The application-wide mouse pointer: 0 the default, 11 the hourglass.
  virtual void SetMousePointer(std::int32_t pointer) = 0;
};

}  // namespace velunar::system
