// The version information as Windows reads it itself.
#pragma once

#include "platform/version_info.h"

namespace velunar::platform {

// GetFileVersionInfoSizeW and GetFileVersionInfoW read the block;
// VerQueryValueW looks values up in it.
VersionInfo& NativeVersionInfo();

}  // namespace velunar::platform
