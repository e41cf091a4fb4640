// The system's own folders and the parts of a path.
#pragma once

#include <string>
#include <string_view>

#include "portable/path.h"

namespace velunar::files {

// The folder of the operating system ("/usr" on POSIX, "C:\WINDOWS" on
// Windows), without a trailing separator unless it is a drive root.
std::string WindowsFolder();
// The system folder ("/usr/lib", or "C:\WINDOWS\system32").
std::string SystemFolder();
// The folder for temporary files, with its trailing separator ($TMPDIR or
// "/tmp/" on POSIX).
std::string TempFolder();
// The root of the drive that holds the operating system ("/", or "C:\").
std::string SystemDriveRoot();

// The path parts (Part of the routine library; written once, in portable/).
using portable::FolderPart;
using portable::ParentPath;

}  // namespace velunar::files
