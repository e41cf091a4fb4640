#include "lib/files/system_folders.h"

#include "platform/system_folders.h"

namespace velunar::files {

std::string WindowsFolder() {
  return platform::WindowsFolderPath();
}

std::string SystemFolder() {
  return platform::SystemFolderPath();
}

std::string TempFolder() {
  return platform::TempFolderPath();
}

std::string SystemDriveRoot() {
  return platform::SystemDriveRootPath();
}

}  // namespace velunar::files
