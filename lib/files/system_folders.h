// The system's own folders and the parts of a path.
#pragma once

#include <string>
#include <string_view>

#include "platform/file_system.h"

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

// The path up to and including its last separator, after one trailing
// separator and the blanks around it are removed; "" when none is left.
std::string FolderPart(std::string_view path, char separator = platform::kPathSeparator);

// The path with `levels` trailing parts removed (blanks around it and one
// trailing separator dropped first). When that would leave nothing (fewer
// separators than levels, levels of 0 or less, or only the leading
// separator left) the trimmed path itself. Any length of path is handled.
std::string ParentPath(std::string_view path, int levels,
                       char separator = platform::kPathSeparator);

}  // namespace velunar::files
