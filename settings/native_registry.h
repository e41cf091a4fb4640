// The registry that the settings use when the caller names none: on Windows
// the system registry, elsewhere the registry file (FileRegistry over the
// platform's registry file store).
#pragma once

#include "platform/registry.h"

namespace velunar::settings {

platform::Registry& NativeRegistry();

}  // namespace velunar::settings
