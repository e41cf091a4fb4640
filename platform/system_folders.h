// Where the system keeps its own folders. Asked of the system on every call;
// nothing is cached, so a changed environment is seen at once.
#pragma once

#include <string>

namespace velunar::platform {

// The folder that holds the operating system: "C:\WINDOWS" on Windows, "/usr"
// on POSIX. No trailing separator unless it is a drive root.
std::string WindowsFolderPath();
// The system's library folder: "C:\WINDOWS\system32", or "/usr/lib".
std::string SystemFolderPath();
// The folder for temporary files, always with its trailing separator: on
// POSIX $TMPDIR when it is set and not empty, else "/tmp/".
std::string TempFolderPath();
// The root of the drive that holds the operating system: "C:\", or "/".
std::string SystemDriveRootPath();

}  // namespace velunar::platform
