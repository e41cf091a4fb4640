// The notification-area icon through the shell's Shell_NotifyIconW. The
// shell itself sends mouse activity over the icon to the owner window as
// the record's message (513), the mouse message in the second parameter.
#pragma once

#include "lib/system/tray_icon.h"

namespace velunar::system {

class Win32TrayService final : public TrayService {
 public:
  // The shell's answer: true when it added, changed or removed the icon.
  bool NotifyIcon(std::uint32_t command, const NotifyIconData& data) override;
};

}  // namespace velunar::system
