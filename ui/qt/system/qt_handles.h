// The 32-bit handles of the program's own windows, controls and icons: each
// widget or icon gets a positive number the first time it is asked for, and
// a handle of a widget that is gone names nothing.
#pragma once

#include <QIcon>
#include <QPointer>
#include <QWidget>
#include <map>

#include "lib/system/window_service.h"

namespace velunar::system {

// The desktop's handle; its low 16 bits are 0x0010.
inline constexpr WindowHandle kDesktopHandle = 0x00010010;

class QtHandles {
 public:
  WindowHandle HandleOf(QWidget* widget);
  // The live widget of a handle, or nullptr.
  QWidget* WidgetOf(WindowHandle handle) const;
  IconHandle RegisterIcon(const QIcon& icon);
  QIcon IconOf(IconHandle handle) const;

 private:
  std::map<WindowHandle, QPointer<QWidget>> widgets_;
  std::map<IconHandle, QIcon> icons_;
  WindowHandle next_window_ = 0x00020004;
  IconHandle next_icon_ = 0x00030004;
};

// The table of the program.
QtHandles& Handles();

}  // namespace velunar::system
