#include "lib/files/system_folders.h"

#include "platform/system_folders.h"

namespace velunar::files {

std::string WindowsFolder() {
  return platform::NativeSystemFolders().WindowsFolderPath();
}

std::string SystemFolder() {
  return platform::NativeSystemFolders().SystemFolderPath();
}

std::string TempFolder() {
  return platform::NativeSystemFolders().TempFolderPath();
}

std::string SystemDriveRoot() {
  return platform::NativeSystemFolders().SystemDriveRootPath();
}

}  // namespace velunar::files
