// velunar-sync as this build made it: VELUNAR_SYNC_PATH is its path on
// POSIX and its path relative to the test program on Windows, where the
// build's own paths are those of the build machine.
#pragma once

#include <string>

#ifdef _WIN32
#include "tests/support/win32_files.h"
#endif

namespace velunar::cli {

inline std::string SyncProgram() {
#ifdef _WIN32
  return testing::BesideTheTests(VELUNAR_SYNC_PATH);
#else
  return VELUNAR_SYNC_PATH;
#endif
}

}  // namespace velunar::cli
