#include "lib/system/qt_window_service.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMessageBox>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <vector>

#include "lib/system/qt_form.h"
#include "lib/system/qt_handles.h"
#include "lib/system/window_routines.h"

#ifdef VELUNAR_X11
#include "platform/x11_input.h"
#endif

namespace velunar::system {
namespace {

constexpr std::uint32_t kNoSize = 1;
constexpr std::uint32_t kNoMove = 2;
constexpr std::uint32_t kNoActivate = 16;
constexpr std::uint32_t kShow = 64;
constexpr std::uint32_t kHide = 128;

// Refuses the window system's close requests (close button, Alt+F4) while
// the window's system menu has no close command; the program's own close()
// still closes it.
class CloseGuard final : public QObject {
 public:
  explicit CloseGuard(QObject* parent) : QObject(parent) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Close && event->spontaneous()) {
      event->ignore();
      return true;
    }
    return QObject::eventFilter(watched, event);
  }
};

QWidget* Window(WindowHandle handle) {
  return Handles().WidgetOf(handle);
}

}  // namespace

WindowMessageEvent::WindowMessageEvent(std::uint32_t message_number, std::int32_t first,
                                       std::int32_t second, QString text_param)
    : QEvent(Kind()),
      message(message_number),
      wparam(first),
      lparam(second),
      text(std::move(text_param)) {}

QEvent::Type WindowMessageEvent::Kind() {
  static const auto kind = static_cast<QEvent::Type>(QEvent::registerEventType());
  return kind;
}

QtWindowService::QtWindowService() = default;
QtWindowService::~QtWindowService() {
  if (hourglass_) QGuiApplication::restoreOverrideCursor();
}

bool QtWindowService::SetWindowPos(WindowHandle window, WindowHandle insert_after, std::int32_t x,
                                   std::int32_t y, std::int32_t width, std::int32_t height,
                                   std::uint32_t flags) {
  QWidget* widget = Window(window);
  if (!widget || !widget->isWindow()) return false;
  const bool was_visible = widget->isVisible();
  switch (insert_after) {
    case kPlaceTopmost:
    case kPlaceNotTopmost: {
      const bool on = insert_after == kPlaceTopmost;
      // Changing a window flag hides the window; it is shown again below.
      if (widget->windowFlags().testFlag(Qt::WindowStaysOnTopHint) != on) {
        widget->setWindowFlag(Qt::WindowStaysOnTopHint, on);
        if (was_visible) widget->show();
      }
      break;
    }
    case kPlaceTop:
      widget->raise();
      break;
    case kPlaceBottom:
      widget->lower();
      break;
    default:
      return false;  // placing after another window is not offered by Qt
  }
  if ((flags & kNoMove) == 0) widget->move(x, y);
  if ((flags & kNoSize) == 0) widget->resize(width, height);
  if ((flags & kHide) != 0) widget->hide();
  if ((flags & kShow) != 0) {
    widget->setAttribute(Qt::WA_ShowWithoutActivating, (flags & kNoActivate) != 0);
    widget->show();
  }
  if ((flags & kNoActivate) == 0) widget->activateWindow();
  return true;
}

WindowHandle QtWindowService::GetDesktopWindow() {
  return kDesktopHandle;
}

WindowHandle QtWindowService::FindWindow(std::string_view caption) {
  const QString wanted = QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()));
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->windowType() != Qt::Desktop && widget->windowTitle() == wanted) {
      return Handles().HandleOf(widget);
    }
  }
  return 0;
}

MenuHandle QtWindowService::GetSystemMenu(WindowHandle window, bool revert) {
  QWidget* widget = Window(window);
  if (!widget || !widget->isWindow()) return 0;
  for (auto& [handle, menu] : menus_) {
    if (menu.window != window) continue;
    if (revert) {
      menu.items.Revert();
      ApplyMenu(window);
      return 0;
    }
    return handle;
  }
  if (revert) return 0;
  const MenuHandle handle = next_menu_;
  next_menu_ += 4;  // menu handles stay within 16 bits
  menus_.emplace(handle, Menu{window, SystemMenu()});
  return handle;
}

bool QtWindowService::RemoveMenu(MenuHandle menu, std::uint32_t position, std::uint32_t flags) {
  const auto found = menus_.find(menu);
  if (found == menus_.end() || !found->second.items.Remove(position, flags)) return false;
  ApplyMenu(found->second.window);
  return true;
}

const SystemMenu* QtWindowService::MenuOf(WindowHandle window) const {
  for (const auto& [handle, menu] : menus_) {
    if (menu.window == window) return &menu.items;
  }
  return nullptr;
}

void QtWindowService::ApplyMenu(WindowHandle window) {
  QWidget* widget = Window(window);
  const SystemMenu* menu = MenuOf(window);
  if (!widget || !menu) return;
  const bool closable = menu->Has(kCommandClose);
  auto* guard = widget->findChild<CloseGuard*>(QString(), Qt::FindDirectChildrenOnly);
  if (!closable && !guard) {
    widget->installEventFilter(new CloseGuard(widget));
  } else if (closable && guard) {
    delete guard;
  }
  const bool was_visible = widget->isVisible();
  widget->setWindowFlag(Qt::CustomizeWindowHint, !closable);
  widget->setWindowFlag(Qt::WindowCloseButtonHint, closable);
  widget->setWindowFlag(Qt::WindowTitleHint, true);
  widget->setWindowFlag(Qt::WindowSystemMenuHint, true);
  widget->setWindowFlag(Qt::WindowMinMaxButtonsHint, true);
  if (was_visible) widget->show();
}

bool QtWindowService::RedrawWindow(WindowHandle window, std::uint32_t flags) {
  QWidget* widget = Window(window);
  if (!widget || (flags & kRedrawInvalidate) == 0) return false;
  widget->update();
  return true;
}

std::int32_t QtWindowService::SendMessage(WindowHandle window, std::uint32_t message,
                                          std::int32_t number, std::string_view text) {
  QWidget* widget = Window(window);
  if (!widget) return 0;
  WindowMessageEvent event(message, number, 0,
                           QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  QCoreApplication::sendEvent(widget, &event);
  return event.result;
}

bool QtWindowService::InputReady() {
#ifdef VELUNAR_X11
  if (QGuiApplication::platformName() != QLatin1String("xcb")) {
    input_problem_ =
        "the window system is not X11 (" + QGuiApplication::platformName().toStdString() + ")";
    return false;
  }
  if (!x11_tried_) {
    x11_tried_ = true;
    x11_ = platform::X11Input::Connect("", input_problem_);
  }
  if (!x11_) {
    if (input_problem_.empty()) input_problem_ = "no X11 connection";
    return false;
  }
  input_problem_.clear();
  return true;
#else
  input_problem_ = "built without X11 support";
  return false;
#endif
}

bool QtWindowService::ClipCursor(const PixelRect& rect) {
  if (!InputReady()) return false;
#ifdef VELUNAR_X11
  const QScreen* screen = QGuiApplication::primaryScreen();
  const double ratio = screen ? screen->devicePixelRatio() : 1.0;
  const auto device = [ratio](std::int32_t v) {
    return static_cast<std::int32_t>(static_cast<double>(v) * ratio);
  };
  if (!x11_->ConfineCursor(device(rect.left), device(rect.top), device(rect.right),
                           device(rect.bottom))) {
    input_problem_ = "the X server refused the confinement";
    return false;
  }
  return true;
#else
  return false;
#endif
}

std::uint32_t QtWindowService::SendInput(std::span<const KeyInput> inputs,
                                         std::int32_t record_size) {
  if (record_size != 28 || !InputReady()) return 0;
#ifdef VELUNAR_X11
  std::vector<platform::KeyStroke> strokes;
  for (const KeyInput& input : inputs) {
    if (input.type != 1) continue;
    strokes.push_back({input.key, (input.flags & 2) == 0});
  }
  const std::uint32_t sent = x11_->SendKeys(strokes);
  if (sent < inputs.size()) input_problem_ = "some keys have no X key code on this display";
  return sent;
#else
  return 0;
#endif
}

void QtWindowService::Sleep(std::uint32_t milliseconds) {
  QThread::msleep(milliseconds);
}

bool QtWindowService::InitCommonControlsEx(std::uint32_t size, std::uint32_t /*classes*/) {
  // Qt's widgets, the extended combo box among them, need no registration.
  return size == kCommonControlsSize;
}

double QtWindowService::TwipsPerPixelX() {
  return TwipsPerPixel(nullptr, true);
}
double QtWindowService::TwipsPerPixelY() {
  return TwipsPerPixel(nullptr, false);
}

double QtWindowService::ScreenWidthTwips() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry().width() * TwipsPerPixelX() : 0;
}

double QtWindowService::ScreenHeightTwips() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry().height() * TwipsPerPixelY() : 0;
}

void QtWindowService::ShowNotice(std::string_view caption, std::string_view text) {
  QMessageBox box(QMessageBox::NoIcon,
                  QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())),
                  QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
                  QMessageBox::Ok, QApplication::activeWindow());
  box.exec();
}

void QtWindowService::SetMousePointer(std::int32_t pointer) {
  const bool hourglass = pointer == 11;
  if (hourglass == hourglass_) return;
  if (hourglass) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QGuiApplication::restoreOverrideCursor();
  }
  hourglass_ = hourglass;
}

}  // namespace velunar::system
