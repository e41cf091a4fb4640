// The window-bound services that the system routines act through (windows,
// input, notices, the notification icon), one set for the whole program as
// the operating system's are. Each is an interface like the platform's
// services, but its native implementation acts on the program's own windows
// and so lives with the window (ui/qt/system, ui/win32/system), above this
// library: the window installs it for as long as it runs (QtSystemServices,
// Win32SystemServices) instead of the build choosing it. Until then the routines meet a window system that has
// no windows: its calls report failure and its notices go to standard error.
// The test doubles record every call (tests/support/recording_services.h).
#pragma once

#include "lib/system/tray_icon.h"
#include "lib/system/window_service.h"

namespace velunar::system {

WindowService& Windows();
TrayService& Tray();

// Installs services for as long as it lives and then puts the previous ones
// back. A null pointer keeps the current service of that kind.
class ScopedServices {
 public:
  ScopedServices(WindowService* windows, TrayService* tray);
  ~ScopedServices();
  ScopedServices(const ScopedServices&) = delete;
  ScopedServices& operator=(const ScopedServices&) = delete;

 private:
  WindowService* previous_windows_;
  TrayService* previous_tray_;
};

}  // namespace velunar::system
