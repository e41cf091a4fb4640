// Loadable libraries: loading one by its path, finding an exported routine,
// letting it go. Loading a library runs its code, so callers pass only a path
// that their own caller named. Abstract like the other services; the real
// one is NativeLibraries() (libraries_posix.cpp, libraries_win32.cpp).
#pragma once

#include <string>
#include <system_error>

namespace velunar::platform {

using LibraryHandle = void*;

class Libraries {
 public:
  virtual ~Libraries() = default;
  // Loads the library that the path names (an absolute path or one with a
  // folder part, never searched for); nullptr on failure, with `ec` set to
  // Error::kNotALibraryPath, Error::kLibraryNotLoaded (errors.h) or the
  // system's reason.
  virtual LibraryHandle Load(const std::string& path, std::error_code& ec) = 0;
  // The address of an exported routine, or nullptr.
  virtual void* Symbol(LibraryHandle library, const char* name) = 0;
  virtual void Free(LibraryHandle library) = 0;
};

Libraries& NativeLibraries();

}  // namespace velunar::platform
