// Installs the Win32 back end of the system routines for as long as it
// lives: the window, cursor, input and notice service and the notification
// icon over the system's own windows.
#pragma once

#include "lib/system/services.h"
#include "ui/win32/system/win32_tray_service.h"
#include "ui/win32/system/win32_window_service.h"

namespace velunar::system {

class Win32SystemServices {
 public:
  Win32SystemServices() : installed_(&windows, &tray) {}

  Win32WindowService windows;
  Win32TrayService tray;

 private:
  ScopedServices installed_;
};

}  // namespace velunar::system
