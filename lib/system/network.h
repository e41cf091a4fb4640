// Reaching and downloading internet addresses.
#pragma once

#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace velunar::system {

// The address as it is fetched: lower-cased whole, and "http://" put in front
// unless it starts with "http://" or "https://".
std::string DownloadAddress(std::string_view address);

// Whether a connection to the address's server can be made now.
bool IsInternetReachable(std::string_view address);

// Downloads the address into the file, bypassing caches. The file is
// replaced only when every byte arrived; on failure an existing file stays as
// it was. A read-only file (owner's write bit clear, which holds for root
// too) and anything but a regular file are never replaced: false. A link is
// written through (the file it leads to is replaced, the link stays); a link
// that leads nowhere gives false. The mouse pointer shows the hourglass
// meanwhile.
bool DownloadUrlToFile(std::string_view address, std::string_view file,
                       platform::FileSystem& fs = platform::NativeFileSystem());

}  // namespace velunar::system
