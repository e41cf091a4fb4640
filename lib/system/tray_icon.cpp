// TrayIconNotify and the three routines built on it.
#include "lib/system/tray_icon.h"

#include <algorithm>

#include "lib/system/services.h"
#include "portable/utf8.h"

namespace velunar::system {

NotifyIconData& TrayIconRecord() {
  static NotifyIconData record;
  return record;
}

std::string ShownTip(const NotifyIconData& data) {
  std::string tip;
  for (std::size_t i = 0; i + 1 < kTipLength && data.szTip[i] != 0; ++i) {
    portable::AppendUtf8(tip, data.szTip[i]);
  }
  return tip;
}

void TrayIconNotify(std::uint32_t command, WindowHandle window, std::string_view tip,
                    IconHandle icon) {
  NotifyIconData& record = TrayIconRecord();
  record.cbSize = kTrayRecordSize;
  record.uID = kTrayIconId;
  record.uCallbackMessage = kTrayCallbackMessage;
  record.uFlags = kTrayFlags;
  if (!tip.empty()) {
    // The tip, one NUL, then blanks up to the field's length; a longer tip
    // keeps its first 64 characters and no terminator.
    std::u32string field;
    for (const portable::Utf8Char& c : portable::DecodeUtf8(tip)) field.push_back(c.code);
    field.push_back(U'\0');
    field.resize(std::max(field.size(), kTipLength), U' ');
    std::copy_n(field.begin(), kTipLength, record.szTip.begin());
  }
  if (window != 0) record.hWnd = window;
  if (icon != 0) record.hIcon = icon;
  // On POSIX the system's 8-bit code page is UTF-8, which carries every
  // character, and on Windows the back end hands the tip to the shell in
  // wide characters, so the record goes out and comes back unchanged.
  Tray().NotifyIcon(command, record);
}

void TrayIconAdd(WindowHandle window, IconHandle icon, std::string_view tip) {
  TrayIconNotify(kNimAdd, window, tip, icon);
}

void TrayIconModify(WindowHandle window, std::string_view tip, IconHandle icon) {
  TrayIconNotify(kNimModify, window, tip, icon);
}

void TrayIconDelete(WindowHandle window) {
  TrayIconNotify(kNimDelete, window, "", 0);
}

}  // namespace velunar::system
