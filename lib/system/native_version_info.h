// The version information reader that the routines use when the caller
// names none: on Windows the system's own, elsewhere the portable reader
// (pe_resources.h, version_block.h), which reads the executable itself.
#pragma once

#include "platform/version_info.h"

namespace velunar::system {

platform::VersionInfo& NativeVersionInfo();

}  // namespace velunar::system
