/*
 * Sends real key presses and mouse clicks through XTest on a private X connection. Press and Type
 * look up keysyms and both go through Key, which adds Shift where a key's plain symbol is not the
 * one wanted. The waits poll every 10 ms until a deadline. WaitFor asks its condition on the main
 * thread through OnGui. AsAPerson runs the steps on a worker thread while the main thread spins a
 * QEventLoop, then closes any leftover dialogs and quits the loop.
 */
#include "tests/ui/person.h"

#include <QDialog>
#include <QEventLoop>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>

// Last: Xlib's macros (None, Bool, Status) clash with the names above.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace velunar::testing {

Person::Person() : display_(XOpenDisplay(nullptr)) {
  // Every other method uses display_, so a missing server stops the test at construction.
  if (!display_) throw std::runtime_error("no X server: DISPLAY is not set or not reachable");
}

Person::~Person() {
  XCloseDisplay(display_);
}

void Person::Key(unsigned long keysym) {
  const KeyCode code = XKeysymToKeycode(display_, keysym);
  // A failed ASSERT returns from Key early, so nothing is sent for an unmapped keysym.
  ASSERT_NE(code, 0) << "no key for keysym " << keysym;
  // 'B' shares the keycode of 'b', whose plain symbol is 'b', so Shift is held around the press.
  const bool shift = XkbKeycodeToKeysym(display_, code, 0, 0) != keysym;
  const KeyCode shift_code = XKeysymToKeycode(display_, XK_Shift_L);
  if (shift) XTestFakeKeyEvent(display_, shift_code, True, CurrentTime);
  XTestFakeKeyEvent(display_, code, True, CurrentTime);
  XTestFakeKeyEvent(display_, code, False, CurrentTime);
  if (shift) XTestFakeKeyEvent(display_, shift_code, False, CurrentTime);
  // XSync makes the server take the events before Key returns.
  XSync(display_, False);
}

void Person::Press(const char* key) {
  const KeySym keysym = XStringToKeysym(key);
  ASSERT_NE(keysym, static_cast<KeySym>(NoSymbol)) << key;
  Key(keysym);
}

void Person::Type(const std::string& text) {
  for (const char c : text) {
    // Printable ASCII characters are their own keysyms.
    ASSERT_TRUE(c > ' ' && c < 127) << "cannot type '" << c << "'";
    Key(static_cast<unsigned char>(c));
  }
}

void Person::Click(QPoint global) {
  // Screen -1 moves the pointer on the screen it is already on.
  XTestFakeMotionEvent(display_, -1, global.x(), global.y(), CurrentTime);
  XTestFakeButtonEvent(display_, 1, True, CurrentTime);
  XTestFakeButtonEvent(display_, 1, False, CurrentTime);
  XSync(display_, False);
}

bool Person::WaitForKeyboard(unsigned long window) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  for (;;) {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display_, &focus, &revert);
    if (focus == window) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

bool Person::WaitFor(const std::function<bool()>& done, int milliseconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  // OnGui blocks until the main thread answers, so the main event loop must be running.
  while (!OnGui(done)) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

void AsAPerson(const std::function<void(Person&)>& steps) {
  QEventLoop loop;
  std::thread person_thread([&] {
    {
      Person person;
      steps(person);
      // Rejecting a visible dialog ends its own event loop, so the outer loop can return.
      person.OnGui([] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
          auto* dialog = qobject_cast<QDialog*>(widget);
          if (dialog && dialog->isVisible()) dialog->reject();
        }
      });
    }
    QMetaObject::invokeMethod(
        &loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
  });
  // exec must run before join: the worker's OnGui calls wait on this thread, so joining first
  // would deadlock.
  loop.exec();
  person_thread.join();
}

}  // namespace velunar::testing
