/*
 * Implements the window service over the program's own Qt top-level widgets, turning each
 * WindowHandle into its widget through Handles(). Placement, search, redraw and messages act on
 * that widget directly, and a message is delivered at once as a WindowMessageEvent whose result
 * the receiver fills. System menus live in menus_, one per window, under handles taken from
 * menu_handles_; GetSystemMenu must make a window's menu before RemoveMenu can change it. After
 * each change, ApplyMenu mirrors the menu's close command onto a CloseGuard and the window's
 * close-button hint. Cursor confinement and synthetic keys share one lazily opened X11 connection,
 * and the reason for a refusal is kept in input_problem_.
 */
#include "ui/qt/system/qt_window_service.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMessageBox>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <vector>

#include "lib/system/window_routines.h"
#include "platform/letter_case.h"
#include "ui/qt/system/qt_form.h"
#include "ui/qt/system/qt_handles.h"

#ifdef VELUNAR_X11
#include "platform/x11_input.h"
#include "ui/qt/system/x11_keys.h"
#endif

namespace velunar::system {
namespace {

// Bits of SetWindowPos's flags argument; each is tested on its own, so any mix may be passed, and
// bits outside these five are ignored.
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
    // A close that QWidget::close() sends is not spontaneous and passes through; only one that
    // comes from the window system is ignored and consumed here.
    if (event->type() == QEvent::Close && event->spontaneous()) {
      event->ignore();
      return true;
    }
    return QObject::eventFilter(watched, event);
  }
};

// Callers treat a null result as a window that no longer exists or was never made.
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

// The type is registered on the first call and kept in a function-local static, so every
// WindowMessageEvent carries the same type and a receiver can compare event->type() with Kind().
QEvent::Type WindowMessageEvent::Kind() {
  static const auto kind = static_cast<QEvent::Type>(QEvent::registerEventType());
  return kind;
}

QtWindowService::QtWindowService() = default;
// Qt stacks override cursors, so a wait cursor still set by SetMousePointer is popped here rather
// than left behind.
QtWindowService::~QtWindowService() {
  if (hourglass_) QGuiApplication::restoreOverrideCursor();
}

// Returns false for an unknown handle, a child widget, or a placement other than the four named
// ones. For example, kPlaceTop with kNoSize|kNoActivate raises the window, moves it to (x, y),
// keeps its size and does not activate it.
bool QtWindowService::SetWindowPos(WindowHandle window, WindowHandle insert_after, std::int32_t x,
                                   std::int32_t y, std::int32_t width, std::int32_t height,
                                   std::uint32_t flags) {
  QWidget* widget = Window(window);
  if (!widget || !widget->isWindow()) return false;
  if (insert_after != kPlaceTopmost && insert_after != kPlaceNotTopmost &&
      insert_after != kPlaceTop && insert_after != kPlaceBottom) {
    return false;  // placing after another window is not offered by Qt
  }
  // Read before any flag change, because setWindowFlag hides the window and isVisible() would then
  // be false.
  const bool was_visible = widget->isVisible();
  // Every show below, the one after a flag change included, follows the
  // activation flag; the window's own setting is put back at the end so that
  // the program's later show() calls behave as before.
  const bool shown_quietly = widget->testAttribute(Qt::WA_ShowWithoutActivating);
  widget->setAttribute(Qt::WA_ShowWithoutActivating, (flags & kNoActivate) != 0);
  switch (insert_after) {
    case kPlaceTopmost:
    case kPlaceNotTopmost: {
      const bool on = insert_after == kPlaceTopmost;
      // Changing a window flag hides the window; it is shown again here.
      if (widget->windowFlags().testFlag(Qt::WindowStaysOnTopHint) != on) {
        widget->setWindowFlag(Qt::WindowStaysOnTopHint, on);
        if (was_visible) widget->show();
      }
      break;
    }
    case kPlaceTop:
      widget->raise();
      break;
    default:
      widget->lower();
      break;
  }
  if ((flags & kNoMove) == 0) widget->move(x, y);
  if ((flags & kNoSize) == 0) widget->resize(width, height);
  // Hide is applied before show, so a call carrying both kHide and kShow leaves the window shown.
  if ((flags & kHide) != 0) widget->hide();
  if ((flags & kShow) != 0) widget->show();
  // The setting is restored before activateWindow, which acts apart from that attribute.
  widget->setAttribute(Qt::WA_ShowWithoutActivating, shown_quietly);
  if ((flags & kNoActivate) == 0) widget->activateWindow();
  return true;
}

WindowHandle QtWindowService::GetDesktopWindow() {
  return kDesktopHandle;
}

// Returns the first match in topLevelWidgets() order, or 0 when none matches; the desktop widget
// is never returned.
WindowHandle QtWindowService::FindWindow(std::string_view caption) {
  // Captions compare without regard to case and without a language, as the
  // system's own search for a window does.
  const std::string wanted = platform::PlainLowerCase(caption);
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->windowType() != Qt::Desktop &&
        platform::PlainLowerCase(widget->windowTitle().toStdString()) == wanted) {
      return Handles().HandleOf(widget);
    }
  }
  return 0;
}

// Each window has at most one menu, so a second call returns the same handle. With revert set, the
// existing items are put back, ApplyMenu re-applies them, and the call returns 0; with no menu yet
// it does nothing and returns 0.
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
  // The menus of windows that are gone give their handles back.
  for (auto it = menus_.begin(); it != menus_.end();) {
    if (Window(it->second.window) == nullptr) {
      menu_handles_.Give(it->first);
      it = menus_.erase(it);
    } else {
      ++it;
    }
  }
  // If Take gives 0, no menu is made and 0 is returned as for a failure.
  const MenuHandle handle = menu_handles_.Take();
  if (handle != 0) menus_.emplace(handle, Menu{window, SystemMenu(), std::nullopt});
  return handle;
}

// Returns false for a handle GetSystemMenu did not give out or when SystemMenu::Remove refuses the
// position; only a successful removal is applied to the window.
bool QtWindowService::RemoveMenu(MenuHandle menu, std::uint32_t position, std::uint32_t flags) {
  const auto found = menus_.find(menu);
  if (found == menus_.end() || !found->second.items.Remove(position, flags)) return false;
  ApplyMenu(found->second.window);
  return true;
}

// A linear search over menus_; null until GetSystemMenu has made this window's menu.
const SystemMenu* QtWindowService::MenuOf(WindowHandle window) const {
  for (const auto& [handle, menu] : menus_) {
    if (menu.window == window) return &menu.items;
  }
  return nullptr;
}

// Returns at once when the window is gone or has no menu.
void QtWindowService::ApplyMenu(WindowHandle window) {
  QWidget* widget = Window(window);
  Menu* menu = nullptr;
  for (auto& [handle, entry] : menus_) {
    if (entry.window == window) {
      menu = &entry;
      break;
    }
  }
  if (!widget || !menu) return;
  const bool closable = menu->items.Has(kCommandClose);
  // Only direct children are searched, so at most one guard is installed per window; being the
  // widget's child, it is deleted with the widget.
  auto* guard = widget->findChild<CloseGuard*>(QString(), Qt::FindDirectChildrenOnly);
  if (!closable && !guard) {
    widget->installEventFilter(new CloseGuard(widget));
  } else if (closable && guard) {
    // Deleting the filter object also removes it from the widget's event filters, so spontaneous
    // closes work again.
    delete guard;
  }
  // Only the close button changes: without it the window needs the
  // customise hint, which keeps the buttons it already had. Putting the menu
  // back restores those two hints as they were; other flags set meanwhile
  // (staying on top) stay.
  constexpr Qt::WindowFlags kChanged = Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint;
  const Qt::WindowFlags current = widget->windowFlags();
  Qt::WindowFlags wanted = current;
  if (!closable) {
    // Kept only on the first removal, so a second call without the close command does not
    // overwrite the flags before the change with the already changed ones.
    if (!menu->flags_before) menu->flags_before = current;
    wanted = (current | Qt::CustomizeWindowHint) & ~Qt::WindowCloseButtonHint;
  } else if (menu->flags_before) {
    // Example: with the close button removed and stay-on-top set afterwards, restoring takes the
    // customise and close hints from flags_before and keeps stay-on-top from current.
    wanted = (current & ~kChanged) | (*menu->flags_before & kChanged);
    menu->flags_before.reset();
  }
  // Unchanged flags mean no setWindowFlags call, which avoids hiding and showing the window again.
  if (wanted == current) return;
  const bool was_visible = widget->isVisible();
  widget->setWindowFlags(wanted);
  if (was_visible) {
    // Shown again (a flag change hides it) without taking the focus.
    const bool shown_quietly = widget->testAttribute(Qt::WA_ShowWithoutActivating);
    widget->setAttribute(Qt::WA_ShowWithoutActivating, true);
    widget->show();
    widget->setAttribute(Qt::WA_ShowWithoutActivating, shown_quietly);
  }
}

// Only the kRedrawInvalidate bit is honoured; update() schedules a repaint rather than painting at
// once.
bool QtWindowService::RedrawWindow(WindowHandle window, std::uint32_t flags) {
  QWidget* widget = Window(window);
  if (!widget || (flags & kRedrawInvalidate) == 0) return false;
  widget->update();
  return true;
}

// sendEvent delivers the event synchronously, so result holds the handler's answer when read. The
// number goes in wparam and lparam is always 0; an unknown window also gives 0, the same as a
// handler that left result at 0.
std::int32_t QtWindowService::SendMessage(WindowHandle window, std::uint32_t message,
                                          std::int32_t number, std::string_view text) {
  QWidget* widget = Window(window);
  if (!widget) return 0;
  WindowMessageEvent event(message, number, 0,
                           QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  QCoreApplication::sendEvent(widget, &event);
  return event.result;
}

// The platform check runs on every call, but the connection is tried only once: after a failed
// attempt, later calls fail without reconnecting and keep that first error text.
bool QtWindowService::InputReady() {
#ifdef VELUNAR_X11
  if (QGuiApplication::platformName() != QLatin1String("xcb")) {
    input_problem_ =
        "the window system is not X11 (" + QGuiApplication::platformName().toStdString() + ")";
    return false;
  }
  if (!x11_tried_) {
    x11_tried_ = true;
    std::error_code error;
    x11_ = platform::X11Input::Connect("", error);
    if (!x11_) input_problem_ = error.message();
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

// Logical coordinates are scaled by the primary screen's pixel ratio and truncated: with ratio
// 1.5, a left edge of 101 becomes 151.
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

// Records whose type is not 1 are skipped; for the rest, bit 2 of flags clear makes the stroke's
// flag true. The return value is the count SendKeys reports.
std::uint32_t QtWindowService::SendInput(std::span<const KeyInput> inputs,
                                         std::int32_t record_size) {
  if (record_size != 28 || !InputReady()) return 0;
#ifdef VELUNAR_X11
  std::vector<platform::KeyStroke> strokes;
  for (const KeyInput& input : inputs) {
    if (input.type != 1) continue;
    strokes.push_back({KeysymForVirtualKey(input.key), (input.flags & 2) == 0});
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

// Succeeds only when size equals kCommonControlsSize; the classes are not checked.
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

// Pixels times twips per pixel: a 1920-pixel-wide screen at 15 twips per pixel gives 28800.
// Without a primary screen the result is 0.
double QtWindowService::ScreenWidthTwips() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry().width() * TwipsPerPixelX() : 0;
}

double QtWindowService::ScreenHeightTwips() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry().height() * TwipsPerPixelY() : 0;
}

// Modal: exec() blocks until OK is pressed. The box is parented to the active window, or to none
// when no window is active.
void QtWindowService::ShowNotice(std::string_view caption, std::string_view text) {
  QMessageBox box(QMessageBox::NoIcon,
                  QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())),
                  QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
                  QMessageBox::Ok, QApplication::activeWindow());
  box.exec();
}

void QtWindowService::SetMousePointer(std::int32_t pointer) {
  // Only 11 sets the wait cursor; any other value clears it. Comparing with hourglass_ keeps Qt's
  // override stack at most one deep, so repeated calls neither push twice nor pop a cursor they
  // did not set.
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
