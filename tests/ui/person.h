// A person at the keyboard and the mouse of a real X server: keys and clicks
// go through the X server (XTest), so they take the way a user's do: the
// window manager's focus, Qt's window-system window, the focused control.
//
// The person acts on a thread of its own while the application's event loop
// runs on the main thread (inside a dialog's own loop too), and looks at the
// widgets only through OnGui, which runs on the main thread.
#pragma once

#include <QApplication>
#include <QPoint>

#include <functional>
#include <string>
#include <type_traits>

struct _XDisplay;

namespace velunar::testing {

class Person {
 public:
  Person();  // its own connection to the X server named by DISPLAY
  ~Person();
  Person(const Person&) = delete;
  Person& operator=(const Person&) = delete;

  // Presses and releases one key, by its X name: "b", "Return", "Escape".
  void Press(const char* key);
  // Types text on a US keyboard, with Shift where a character needs it.
  void Type(const std::string& text);
  // A left click at a point of the screen.
  void Click(QPoint global);

  // Runs `look` on the main thread and returns what it returns.
  template <typename Look>
  auto OnGui(Look look) -> std::invoke_result_t<Look> {
    using Result = std::invoke_result_t<Look>;
    if constexpr (std::is_void_v<Result>) {
      QMetaObject::invokeMethod(qApp, look, Qt::BlockingQueuedConnection);
    } else {
      Result result{};
      QMetaObject::invokeMethod(
          qApp, [&] { result = look(); }, Qt::BlockingQueuedConnection);
      return result;
    }
  }

  // Waits until the X server sends the keys to this window (the window
  // manager has given it the input focus); false after 20 seconds.
  bool WaitForKeyboard(unsigned long window);

  // Waits until `done`, asked on the main thread, holds; false after
  // `milliseconds` without it.
  bool WaitFor(const std::function<bool()>& done, int milliseconds = 20000);

 private:
  void Key(unsigned long keysym);
  _XDisplay* display_;
};

// Lets a person act: `steps` runs on its own thread while the event loop
// runs here; returns when the steps are done. A dialog the steps left open
// is closed, so that a failed step cannot leave the test waiting.
void AsAPerson(const std::function<void(Person&)>& steps);

}  // namespace velunar::testing
