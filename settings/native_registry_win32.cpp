/*
 * On Windows the settings use the system registry and keep their key under HKEY_CURRENT_USER, read
 * before HKEY_LOCAL_MACHINE.
 */
#include "settings/native_registry.h"

#include "platform/registry_win32.h"

namespace velunar::settings {

platform::Registry& NativeRegistry() {
  return platform::SystemRegistry();
}

OwnKeyRoots NativeOwnKeyRoots() {
  return {platform::HKEY_CURRENT_USER, {platform::HKEY_CURRENT_USER, platform::HKEY_LOCAL_MACHINE}};
}

}  // namespace velunar::settings
