/*
 * Each routine asks the platform's native known-folders service for one folder and returns that
 * path unchanged.
 */
#include "lib/files/system_folders.h"

#include "platform/known_folders.h"

namespace velunar::files {

std::string WindowsFolder() {
  return platform::NativeKnownFolders().WindowsFolderPath();
}

std::string SystemFolder() {
  return platform::NativeKnownFolders().SystemFolderPath();
}

std::string TempFolder() {
  return platform::NativeKnownFolders().TempFolderPath();
}

std::string SystemDriveRoot() {
  return platform::NativeKnownFolders().SystemDriveRootPath();
}

}  // namespace velunar::files
