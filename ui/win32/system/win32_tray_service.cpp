#include "ui/win32/system/win32_tray_service.h"

#include "ui/win32/system/win32_handles.h"
// shellapi.h needs windows.h first.
#include <shellapi.h>

#include <algorithm>
#include <string>

#include "platform/wide_text_win32.h"

namespace velunar::system {

bool Win32TrayService::NotifyIcon(std::uint32_t command, const NotifyIconData& data) {
  // The wide form of the same first version of the record: the tip reaches
  // the shell in wide characters, so no character of it is lost to the
  // 8-bit code page and the record needs no conversion back.
  NOTIFYICONDATAW record{};
  record.cbSize = NOTIFYICONDATAW_V1_SIZE;
  record.hWnd = ToHwnd(data.hWnd);
  record.uID = data.uID;
  record.uFlags = data.uFlags;
  record.uCallbackMessage = data.uCallbackMessage;
  record.hIcon = ToSystemHandle<HICON>(data.hIcon);
  // The characters that the icon shows, at most 63 UTF-16 units and never
  // half of a pair, then the terminator.
  const std::wstring tip = platform::WideFromUtf8(ShownTip(data));
  constexpr std::size_t kMostUnits = sizeof(record.szTip) / sizeof(record.szTip[0]) - 1;
  std::size_t units = std::min(tip.size(), kMostUnits);
  if (units < tip.size() && units > 0 && IS_HIGH_SURROGATE(tip[units - 1])) --units;
  tip.copy(record.szTip, units);
  record.szTip[units] = L'\0';
  return ::Shell_NotifyIconW(command, &record) != FALSE;
}

}  // namespace velunar::system
