// The notification-area icon: one record shared by every call, in the form of
// the first, smallest version of the system's icon record, and the routines
// that fill it and hand it to the tray service.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "lib/system/window_service.h"

namespace velunar::system {

inline constexpr std::uint32_t kNimAdd = 0;
inline constexpr std::uint32_t kNimModify = 1;
inline constexpr std::uint32_t kNimDelete = 2;

inline constexpr std::uint32_t kTrayRecordSize = 88;
inline constexpr std::uint32_t kTrayIconId = 1;
inline constexpr std::uint32_t kTrayFlagMessage = 1;
inline constexpr std::uint32_t kTrayFlagIcon = 2;
inline constexpr std::uint32_t kTrayFlagTip = 4;
inline constexpr std::uint32_t kTrayFlags = kTrayFlagMessage | kTrayFlagIcon | kTrayFlagTip;
// The left-button-down message number: mouse activity over the icon reaches
// the owner window as this message, the mouse message in its second parameter.
inline constexpr std::uint32_t kTrayCallbackMessage = 513;
inline constexpr std::size_t kTipLength = 64;

struct NotifyIconData {
  std::uint32_t cbSize = 0;
  WindowHandle hWnd = 0;
  std::uint32_t uID = 0;
  std::uint32_t uFlags = 0;
  std::uint32_t uCallbackMessage = 0;
  IconHandle hIcon = 0;
  std::array<char32_t, kTipLength> szTip{};  // characters; all 0 until a tip is set
};

// The tip that the icon shows: the characters before the first NUL, at most
// 63 of them (the last place of the field is the terminator's), as UTF-8.
std::string ShownTip(const NotifyIconData& data);

class TrayService {
 public:
  virtual ~TrayService() = default;
  // Adds, changes or removes the icon that the record describes.
  virtual bool NotifyIcon(std::uint32_t command, const NotifyIconData& data) = 0;
};

// The record that all calls share, alive for the whole run.
NotifyIconData& TrayIconRecord();

// Fills the record (see the .cpp) and sends it with the command; the
// service's result is not reported.
void TrayIconNotify(std::uint32_t command, WindowHandle window, std::string_view tip,
                    IconHandle icon);
void TrayIconAdd(WindowHandle window, IconHandle icon, std::string_view tip);
void TrayIconModify(WindowHandle window, std::string_view tip, IconHandle icon);
void TrayIconDelete(WindowHandle window);

}  // namespace velunar::system
