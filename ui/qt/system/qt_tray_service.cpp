/*
 * Backs the tray service with QSystemTrayIcon. Icons are kept by owner window handle and icon
 * number, and the add, modify and delete commands change that map. Each activation Qt reports
 * becomes a pair of mouse message numbers. Those are sent one after another as WindowMessageEvents
 * to the owner widget, found again through its handle.
 */
#include "ui/qt/system/qt_tray_service.h"

#include <QCoreApplication>

#include "ui/qt/system/qt_handles.h"
#include "ui/qt/system/qt_window_service.h"

namespace velunar::system {
namespace {

constexpr std::int32_t kLeftDown = 0x201;
constexpr std::int32_t kLeftUp = 0x202;
constexpr std::int32_t kLeftDouble = 0x203;
constexpr std::int32_t kRightDown = 0x204;
constexpr std::int32_t kRightUp = 0x205;
constexpr std::int32_t kMiddleDown = 0x207;
constexpr std::int32_t kMiddleUp = 0x208;

void Apply(QSystemTrayIcon& icon, const NotifyIconData& data) {
  // The icon changes only when its flag is set and the handle is nonzero; an unregistered handle
  // gives an empty QIcon.
  if ((data.uFlags & kTrayFlagIcon) != 0 && data.hIcon != 0) {
    icon.setIcon(Handles().IconOf(data.hIcon));
  }
  if ((data.uFlags & kTrayFlagTip) != 0) icon.setToolTip(QString::fromStdString(ShownTip(data)));
}

}  // namespace

// A double click yields the double-click message and then left-up; an Unknown reason yields
// nothing, so nothing is delivered.
std::vector<std::int32_t> MouseMessagesFor(QSystemTrayIcon::ActivationReason reason) {
  switch (reason) {
    case QSystemTrayIcon::Trigger:
      return {kLeftDown, kLeftUp};
    case QSystemTrayIcon::DoubleClick:
      return {kLeftDouble, kLeftUp};
    case QSystemTrayIcon::Context:
      return {kRightDown, kRightUp};
    case QSystemTrayIcon::MiddleClick:
      return {kMiddleDown, kMiddleUp};
    case QSystemTrayIcon::Unknown:
      break;
  }
  return {};
}

bool QtTrayService::NotifyIcon(std::uint32_t command, const NotifyIconData& data) {
  const auto key = std::make_pair(data.hWnd, data.uID);
  const auto found = icons_.find(key);
  switch (command) {
    case kNimAdd: {
      // An icon needs an owner for its messages, and a number is added once.
      if (found != icons_.end() || !Handles().WidgetOf(data.hWnd)) return false;
      auto icon = std::make_unique<QSystemTrayIcon>();
      Apply(*icon, data);
      const WindowHandle window = data.hWnd;
      const std::uint32_t id = data.uID;
      // The lambda captures this; the icon is owned by icons_, so it and its connection are
      // destroyed no later than the service.
      QObject::connect(icon.get(), &QSystemTrayIcon::activated,
                       [this, window, id](QSystemTrayIcon::ActivationReason reason) {
                         DeliverActivation(window, id, reason);
                       });
      icon->show();
      icons_.emplace(key, std::move(icon));
      // The icon is stored and shown even without a system tray; the result only reports whether a
      // tray exists.
      return QSystemTrayIcon::isSystemTrayAvailable();
    }
    case kNimModify:
      if (found == icons_.end()) return false;
      Apply(*found->second, data);
      return QSystemTrayIcon::isSystemTrayAvailable();
    case kNimDelete:
      if (found == icons_.end()) return false;
      // Erasing destroys the QSystemTrayIcon, which removes it from the tray and drops its
      // connection.
      icons_.erase(found);
      return true;
    default:
      return false;
  }
}

QSystemTrayIcon* QtTrayService::IconOf(WindowHandle window, std::uint32_t id) const {
  const auto found = icons_.find({window, id});
  return found == icons_.end() ? nullptr : found->second.get();
}

void QtTrayService::DeliverActivation(WindowHandle window, std::uint32_t id,
                                      QSystemTrayIcon::ActivationReason reason) {
  for (const std::int32_t mouse : MouseMessagesFor(reason)) {
    // The owner is looked up again for each message because sendEvent runs the handler at once,
    // and that handler may destroy the window; delivery stops once the handle names nothing.
    QWidget* owner = Handles().WidgetOf(window);
    if (!owner) return;
    // The icon number goes first and the mouse message second.
    WindowMessageEvent event(kTrayCallbackMessage, static_cast<std::int32_t>(id), mouse);
    QCoreApplication::sendEvent(owner, &event);
  }
}

}  // namespace velunar::system
