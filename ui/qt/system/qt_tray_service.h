// The notification-area icon through Qt's system tray icon. Mouse activity
// over the icon reaches the owner window as message 513, with the icon's
// number first and the mouse message second (WindowMessageEvent).
#pragma once

#include <QSystemTrayIcon>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "lib/system/tray_icon.h"

namespace velunar::system {

// The mouse messages that a tray activation stands for, in order.
std::vector<std::int32_t> MouseMessagesFor(QSystemTrayIcon::ActivationReason reason);

class QtTrayService final : public TrayService {
 public:
  // True when the icon is shown, which needs a system tray; without one the
  // icon is kept (and reported as not shown) until it is removed.
  bool NotifyIcon(std::uint32_t command, const NotifyIconData& data) override;

  // The icon of a window and number, or nullptr.
  QSystemTrayIcon* IconOf(WindowHandle window, std::uint32_t id) const;
  // Sends the activation's mouse messages to the owner window.
  void DeliverActivation(WindowHandle window, std::uint32_t id,
                         QSystemTrayIcon::ActivationReason reason);

 private:
  std::map<std::pair<WindowHandle, std::uint32_t>, std::unique_ptr<QSystemTrayIcon>> icons_;
};

}  // namespace velunar::system
