// The system registry of Windows behind the Registry interface: UTF-8 names,
// key paths and texts at the seam, the wide-character functions below it.
#pragma once

#include "platform/registry.h"

namespace velunar::platform {

// Key handles are the system's own; the root keys are the numbers of
// registry.h. The data of REG_SZ, REG_EXPAND_SZ and REG_MULTI_SZ are UTF-8
// at the seam and UTF-16 in the registry, so every program on the system
// reads the same letters: sizes count UTF-8 bytes; a text written without
// its terminating zero gets one from the system (as Windows does when the
// character after the data is a zero, which it always is here); text data
// that are not well-formed UTF-16 (written by another program) come back as
// they are.
// Text that is not UTF-8 is refused with ERROR_INVALID_PARAMETER. A trailing
// "\" of a key path is ignored; an empty path below a root gives the root.
Registry& NativeRegistry();

}  // namespace velunar::platform
