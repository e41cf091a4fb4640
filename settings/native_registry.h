// The registry that the settings use when the caller names none: on Windows
// the system registry itself (platform/registry_win32.h), elsewhere the
// registry file (FileRegistry over the platform's registry file store,
// native_registry_posix.cpp).
#pragma once

#include <vector>

#include "platform/registry.h"
#ifdef _WIN32
#include "platform/registry_win32.h"
#endif

namespace velunar::settings {

#ifdef _WIN32
using platform::NativeRegistry;
#else
platform::Registry& NativeRegistry();
#endif

// Where the program keeps its own key (AppRegKey) in the native registry:
// the root it writes below, and the roots it reads below, in order, until
// one holds the value.
struct OwnKeyRoots {
  platform::RegKey write = 0;
  std::vector<platform::RegKey> read;
};

// On Windows below HKEY_CURRENT_USER, where a standard user may write, read
// there first and then below HKEY_LOCAL_MACHINE, where an administrator may
// have stored values for everyone; in the registry file below
// HKEY_LOCAL_MACHINE, which the file keeps for its one user.
inline OwnKeyRoots NativeOwnKeyRoots() {
#ifdef _WIN32
  return {platform::HKEY_CURRENT_USER, {platform::HKEY_CURRENT_USER, platform::HKEY_LOCAL_MACHINE}};
#else
  return {platform::HKEY_LOCAL_MACHINE, {platform::HKEY_LOCAL_MACHINE}};
#endif
}

}  // namespace velunar::settings
