// Installs the Qt back end of the system routines for as long as it lives.
// Create it after the QApplication.
#pragma once

#include "lib/system/services.h"
#include "ui/qt/system/qt_tray_service.h"
#include "ui/qt/system/qt_window_service.h"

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
