#include "ui/win32/system/win32_window_service.h"

#include <windows.h>
// commctrl.h needs windows.h first.
#include <commctrl.h>

#include <iostream>
#include <string>
#include <vector>

#include "lib/system/key_combination.h"
#include "platform/wide_text_win32.h"
#include "ui/win32/system/win32_form.h"
#include "ui/win32/system/win32_handles.h"

namespace velunar::system {
namespace {

// The system's cursors, named as the wide call takes them.
const wchar_t* const kArrowCursor = MAKEINTRESOURCEW(32512);
const wchar_t* const kWaitCursor = MAKEINTRESOURCEW(32514);

// A text in the system's 8-bit code page, as the 8-bit calls take it; a
// character that the code page lacks becomes its default character.
std::string SystemCodePageText(std::string_view text) {
  const std::wstring wide = platform::WideFromUtf8(text);
  if (wide.empty()) return {};
  const int size = ::WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
  if (size > 0) {
    ::WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), bytes.data(), size,
                          nullptr, nullptr);
  }
  return bytes;
}

}  // namespace

Win32WindowService::~Win32WindowService() {
  if (hourglass_) ::SetCursor(::LoadCursorW(nullptr, kArrowCursor));
}

bool Win32WindowService::SetWindowPos(WindowHandle window, WindowHandle insert_after,
                                      std::int32_t x, std::int32_t y, std::int32_t width,
                                      std::int32_t height, std::uint32_t flags) {
  // -1, -2, 0 and 1 widen to HWND_TOPMOST, HWND_NOTOPMOST, HWND_TOP and HWND_BOTTOM.
  return ::SetWindowPos(ToHwnd(window), ToHwnd(insert_after), x, y, width, height, flags) != 0;
}

WindowHandle Win32WindowService::GetDesktopWindow() {
  return FromSystemHandle(::GetDesktopWindow());
}

WindowHandle Win32WindowService::FindWindow(std::string_view caption) {
  // The system compares captions without regard to case and sees every
  // program's top-level windows.
  const std::wstring wide = platform::WideFromUtf8(caption);
  return FromSystemHandle(::FindWindowW(nullptr, wide.c_str()));
}

MenuHandle Win32WindowService::GetSystemMenu(WindowHandle window, bool revert) {
  return FromSystemHandle(::GetSystemMenu(ToHwnd(window), revert ? TRUE : FALSE));
}

bool Win32WindowService::RemoveMenu(MenuHandle menu, std::uint32_t position, std::uint32_t flags) {
  return ::RemoveMenu(ToSystemHandle<HMENU>(menu), position, flags) != 0;
}

bool Win32WindowService::RedrawWindow(WindowHandle window, std::uint32_t flags) {
  return ::RedrawWindow(ToHwnd(window), nullptr, nullptr, flags) != 0;
}

std::int32_t Win32WindowService::SendMessage(WindowHandle window, std::uint32_t message,
                                             std::int32_t number, std::string_view text) {
  // The text goes as a pointer to its 8-bit form with the terminating NUL,
  // alive until the window has answered.
  const std::string bytes = SystemCodePageText(text);
  const LRESULT answer = ::SendMessageA(ToHwnd(window), message, static_cast<WPARAM>(number),
                                        reinterpret_cast<LPARAM>(bytes.c_str()));
  return static_cast<std::int32_t>(answer);
}

bool Win32WindowService::ClipCursor(const PixelRect& rect) {
  const RECT area{rect.left, rect.top, rect.right, rect.bottom};
  return ::ClipCursor(&area) != 0;
}

std::uint32_t Win32WindowService::SendInput(std::span<const KeyInput> inputs,
                                            std::int32_t record_size) {
  // The routines describe their records in the 28-byte form of 32-bit
  // Windows; the system here takes its own, larger INPUT. A list of any
  // other size, or with a record that is not a key, is refused whole, as
  // the system refuses a wrong size.
  if (record_size != kInputRecordSize) {
    ::SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::vector<INPUT> events;
  events.reserve(inputs.size());
  for (const KeyInput& input : inputs) {
    if (input.type != INPUT_KEYBOARD) {
      ::SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
    }
    INPUT event{};
    event.type = INPUT_KEYBOARD;
    event.ki.wVk = input.key;
    event.ki.wScan = input.scan;
    event.ki.dwFlags = input.flags;
    event.ki.time = input.time;
    event.ki.dwExtraInfo = input.extra;
    events.push_back(event);
  }
  if (events.empty()) return 0;
  return ::SendInput(static_cast<UINT>(events.size()), events.data(), sizeof(INPUT));
}

void Win32WindowService::Sleep(std::uint32_t milliseconds) {
  ::Sleep(milliseconds);
}

bool Win32WindowService::InitCommonControlsEx(std::uint32_t size, std::uint32_t classes) {
  // The record is two 32-bit numbers on every Windows, so its size passes
  // to the system as the caller gave it.
  INITCOMMONCONTROLSEX record{};
  record.dwSize = size;
  record.dwICC = classes;
  return ::InitCommonControlsEx(&record) != 0;
}

double Win32WindowService::TwipsPerPixelX() {
  return ScreenTwipsPerPixel(true);
}

double Win32WindowService::TwipsPerPixelY() {
  return ScreenTwipsPerPixel(false);
}

double Win32WindowService::ScreenWidthTwips() {
  return ::GetSystemMetrics(SM_CXSCREEN) * TwipsPerPixelX();
}

double Win32WindowService::ScreenHeightTwips() {
  return ::GetSystemMetrics(SM_CYSCREEN) * TwipsPerPixelY();
}

void Win32WindowService::ShowNotice(std::string_view caption, std::string_view text) {
  const std::wstring wide_caption = platform::WideFromUtf8(caption);
  const std::wstring wide_text = platform::WideFromUtf8(text);
  if (::MessageBoxW(::GetActiveWindow(), wide_text.c_str(), wide_caption.c_str(), MB_OK) == 0) {
    // No box could be shown (no desktop, say): the notice is not lost.
    std::cerr << caption << ": " << text << '\n';
  }
}

void Win32WindowService::SetMousePointer(std::int32_t pointer) {
  hourglass_ = pointer == 11;
  ApplyMousePointer();
}

bool Win32WindowService::ApplyMousePointer() const {
  ::SetCursor(::LoadCursorW(nullptr, hourglass_ ? kWaitCursor : kArrowCursor));
  return hourglass_;
}

}  // namespace velunar::system
