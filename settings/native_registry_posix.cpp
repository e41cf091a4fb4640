/*
 * Every call returns the same FileRegistry over the platform's store, made on the first call.
 */
#include "settings/native_registry.h"
#include "settings/registry_file.h"

namespace velunar::settings {

platform::Registry& NativeRegistry() {
  static FileRegistry registry(platform::NativeRegistryStore());
  return registry;
}

}  // namespace velunar::settings
