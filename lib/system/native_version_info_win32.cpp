#include "lib/system/native_version_info.h"

#include "platform/version_info_win32.h"

namespace velunar::system {

platform::VersionInfo& NativeVersionInfo() {
  return platform::SystemVersionInfo();
}

}  // namespace velunar::system
