// POSIX has no Windows folders: the nearest counterparts stand in for them.
#include <cstdlib>

#include "platform/system_folders.h"

namespace velunar::platform {
namespace {

class PosixSystemFolders final : public SystemFolders {
 public:
  std::string WindowsFolderPath() override;
  std::string SystemFolderPath() override;
  std::string TempFolderPath() override;
  std::string SystemDriveRootPath() override;
};

std::string PosixSystemFolders::WindowsFolderPath() {
  return "/usr";
}

std::string PosixSystemFolders::SystemFolderPath() {
  return "/usr/lib";
}

std::string PosixSystemFolders::TempFolderPath() {
  const char* variable = std::getenv("TMPDIR");
  std::string folder = variable != nullptr && *variable != '\0' ? variable : "/tmp";
  if (folder.back() != '/') folder += '/';
  return folder;
}

std::string PosixSystemFolders::SystemDriveRootPath() {
  return "/";
}

}  // namespace

SystemFolders& NativeSystemFolders() {
  static PosixSystemFolders folders;
  return folders;
}

}  // namespace velunar::platform
