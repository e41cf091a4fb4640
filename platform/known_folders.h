// Where the system keeps its own folders. Asked of the system on every call;
// nothing is cached, so a changed environment is seen at once. Abstract like
// the other services; the real one is NativeKnownFolders()
// (known_folders_posix.cpp, known_folders_win32.cpp).
#pragma once

#include <string>

namespace velunar::platform {

class KnownFolders {
 public:
  virtual ~KnownFolders() = default;
  // The folder that holds the operating system: "C:\WINDOWS" on Windows,
  // "/usr" on POSIX. No trailing separator unless it is a drive root.
  virtual std::string WindowsFolderPath() = 0;
  // The system's library folder: "C:\WINDOWS\system32", or "/usr/lib".
  virtual std::string SystemFolderPath() = 0;
  // The folder for temporary files, always with its trailing separator: on
  // POSIX $TMPDIR when it is set and not empty, else "/tmp/".
  virtual std::string TempFolderPath() = 0;
  // The root of the drive that holds the operating system: "C:\", or "/".
  virtual std::string SystemDriveRootPath() = 0;
};

KnownFolders& NativeKnownFolders();

}  // namespace velunar::platform
