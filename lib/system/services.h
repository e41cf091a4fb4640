// The services that the system routines act through, one set for the whole
// program as the operating system's are. Until a back end is installed the
// routines meet a window system that has no windows: its calls report failure
// and its notices go to standard error.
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
