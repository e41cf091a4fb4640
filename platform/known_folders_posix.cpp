// POSIX has no Windows folders: the nearest counterparts stand in for them.
#include <cstdlib>

#include "platform/known_folders.h"

namespace velunar::platform {
namespace {

class PosixKnownFolders final : public KnownFolders {
 public:
  std::string WindowsFolderPath() override;
  std::string SystemFolderPath() override;
  std::string TempFolderPath() override;
  std::string SystemDriveRootPath() override;
};

std::string PosixKnownFolders::WindowsFolderPath() {
  // "/usr" stands in for the Windows folder.
  return "/usr";
}

std::string PosixKnownFolders::SystemFolderPath() {
  return "/usr/lib";
}

std::string PosixKnownFolders::TempFolderPath() {
  const char* variable = std::getenv("TMPDIR");
  // An unset or empty TMPDIR falls back to "/tmp"; rejecting the empty text also keeps
  // folder.back() off an empty string.
  std::string folder = variable != nullptr && *variable != '\0' ? variable : "/tmp";
  // "/var/tmp" becomes "/var/tmp/"; a folder that already ends in "/" is kept as it is.
  if (folder.back() != '/') folder += '/';
  return folder;
}

std::string PosixKnownFolders::SystemDriveRootPath() {
  return "/";
}

}  // namespace

KnownFolders& NativeKnownFolders() {
  // One stateless object serves every caller.
  static PosixKnownFolders folders;
  return folders;
}

}  // namespace velunar::platform
