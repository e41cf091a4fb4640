// POSIX has no Windows folders: the nearest counterparts stand in for them.
#include <cstdlib>

#include "platform/system_folders.h"

namespace velunar::platform {

std::string WindowsFolderPath() {
  return "/usr";
}

std::string SystemFolderPath() {
  return "/usr/lib";
}

std::string TempFolderPath() {
  const char* variable = std::getenv("TMPDIR");
  std::string folder = variable != nullptr && *variable != '\0' ? variable : "/tmp";
  if (folder.back() != '/') folder += '/';
  return folder;
}

std::string SystemDriveRootPath() {
  return "/";
}

}  // namespace velunar::platform
