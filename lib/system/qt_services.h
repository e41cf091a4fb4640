// Installs the Qt back end of the system routines for as long as it lives.
// Create it after the QApplication.
#pragma once

#include "lib/system/qt_tray_service.h"
#include "lib/system/qt_window_service.h"
#include "lib/system/services.h"

namespace velunar::system {

class QtSystemServices {
 public:
  QtSystemServices() : installed_(&windows, &tray) {}

  QtWindowService windows;
  QtTrayService tray;

 private:
  ScopedServices installed_;
};

}  // namespace velunar::system
