// Window and tray services that record every call and answer as told, for
// testing the routines' constants and argument orders without a screen.
#pragma once

#include <string>
#include <vector>

#include "lib/system/form.h"
#include "lib/system/services.h"

namespace velunar::testing {

// One recorded call: the method's name, its numeric arguments in parameter order (bools as 1 or 0,
// a rectangle as left, top, right, bottom) and its one text argument. The defaulted == lets a test
// compare a whole expected list.
struct WindowCall {
  std::string name;
  std::vector<long long> numbers;
  std::string text;
  friend bool operator==(const WindowCall&, const WindowCall&) = default;
};

class RecordingWindowService final : public system::WindowService {
 public:
  // Calls in the order made, except GetDesktopWindow, SendInput and the four twips queries, which
  // leave no entry.
  std::vector<WindowCall> calls;
  // Replaced, not added to, on each SendInput, so it holds only the latest batch, with its size
  // argument beside it.
  std::vector<system::KeyInput> inputs;
  std::int32_t input_record_size = 0;
  // This and the fields below are the answers returned unchanged; a test sets them before the call
  // under test.
  system::WindowHandle desktop = 0;
  system::WindowHandle found_window = 0;
  system::MenuHandle system_menu = 0;
  std::int32_t message_answer = 0;
  double twips_x = 15;
  double twips_y = 15;
  double screen_width = 0;
  double screen_height = 0;

  bool SetWindowPos(system::WindowHandle w, system::WindowHandle after, std::int32_t x,
                    std::int32_t y, std::int32_t cx, std::int32_t cy, std::uint32_t f) override {
    // Handles and flags all widen to long long so that mixed types fit one vector.
    calls.push_back({"SetWindowPos", {w, after, x, y, cx, cy, f}, ""});
    return true;
  }
  system::WindowHandle GetDesktopWindow() override { return desktop; }
  system::WindowHandle FindWindow(std::string_view caption) override {
    calls.push_back({"FindWindow", {}, std::string(caption)});
    return found_window;
  }
  system::MenuHandle GetSystemMenu(system::WindowHandle w, bool revert) override {
    calls.push_back({"GetSystemMenu", {w, revert ? 1 : 0}, ""});
    return system_menu;
  }
  bool RemoveMenu(system::MenuHandle menu, std::uint32_t position, std::uint32_t flags) override {
    calls.push_back({"RemoveMenu", {menu, position, flags}, ""});
    return true;
  }
  bool RedrawWindow(system::WindowHandle w, std::uint32_t flags) override {
    calls.push_back({"RedrawWindow", {w, flags}, ""});
    return true;
  }
  std::int32_t SendMessage(system::WindowHandle w, std::uint32_t message, std::int32_t number,
                           std::string_view text) override {
    calls.push_back({"SendMessage", {w, message, number}, std::string(text)});
    return message_answer;
  }
  bool ClipCursor(const system::PixelRect& r) override {
    calls.push_back({"ClipCursor", {r.left, r.top, r.right, r.bottom}, ""});
    return true;
  }
  // Answers with the batch's length, reporting every input as sent.
  std::uint32_t SendInput(std::span<const system::KeyInput> list, std::int32_t size) override {
    inputs.assign(list.begin(), list.end());
    input_record_size = size;
    return static_cast<std::uint32_t>(list.size());
  }
  void Sleep(std::uint32_t ms) override { calls.push_back({"Sleep", {ms}, ""}); }
  bool InitCommonControlsEx(std::uint32_t size, std::uint32_t classes) override {
    calls.push_back({"InitCommonControlsEx", {size, classes}, ""});
    return true;
  }
  double TwipsPerPixelX() override { return twips_x; }
  double TwipsPerPixelY() override { return twips_y; }
  double ScreenWidthTwips() override { return screen_width; }
  double ScreenHeightTwips() override { return screen_height; }
  void ShowNotice(std::string_view caption, std::string_view text) override {
    // Caption and text are joined with "|" so that one comparison checks both.
    calls.push_back({"ShowNotice", {}, std::string(caption) + "|" + std::string(text)});
  }
  void SetMousePointer(std::int32_t pointer) override {
    calls.push_back({"SetMousePointer", {pointer}, ""});
  }
};

class RecordingTray final : public system::TrayService {
 public:
  struct Sent {
    std::uint32_t command;
    system::NotifyIconData data;
  };
  std::vector<Sent> sent;
  bool NotifyIcon(std::uint32_t command, const system::NotifyIconData& data) override {
    // Keeps a copy of the data as it was at the call; every command answers true.
    sent.push_back({command, data});
    return true;
  }
};

// A form described by its fields.
class FakeForm final : public system::Form {
 public:
  // Each accessor returns these fields as set; Controls returns a copy.
  system::WindowHandle handle = 0;
  std::vector<system::ControlInfo> controls;
  system::TwipsBounds bounds;
  bool pixels = false;

  system::WindowHandle Handle() const override { return handle; }
  std::vector<system::ControlInfo> Controls() const override { return controls; }
  system::TwipsBounds OuterBounds() const override { return bounds; }
  // Only records that the switch happened, for a test to check.
  void SetScaleModePixels() override { pixels = true; }
};

}  // namespace velunar::testing
