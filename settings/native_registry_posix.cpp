#include "settings/native_registry.h"
#include "settings/registry_file.h"

namespace velunar::settings {

platform::Registry& NativeRegistry() {
  static FileRegistry registry(platform::NativeRegistryStore());
  return registry;
}

OwnKeyRoots NativeOwnKeyRoots() {
  return {platform::HKEY_LOCAL_MACHINE, {platform::HKEY_LOCAL_MACHINE}};
}

}  // namespace velunar::settings
