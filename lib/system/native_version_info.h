// The version information reader that the routines use when the caller
// names none: on Windows the system's own (platform/version_info_win32.h),
// elsewhere the portable reader (pe_resources.h, version_block.h), which
// reads the executable itself (native_version_info_posix.cpp).
#pragma once

#include "platform/version_info.h"
#ifdef _WIN32
#include "platform/version_info_win32.h"
#endif

namespace velunar::system {

#ifdef _WIN32
using platform::NativeVersionInfo;
#else
platform::VersionInfo& NativeVersionInfo();
#endif

}  // namespace velunar::system
