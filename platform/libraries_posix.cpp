/*
 * Loads libraries with dlopen, finds routines with dlsym and releases them with dlclose. Load
 * refuses a path without "/", which dlopen would search for, and binds every symbol at once.
 */
#include <dlfcn.h>

#include "platform/errors.h"
#include "platform/libraries.h"

namespace velunar::platform {
namespace {

class PosixLibraries final : public Libraries {
 public:
  LibraryHandle Load(const std::string& path, std::error_code& ec) override {
    ec.clear();
    if (path.find('/') == std::string::npos) {
      ec = Error::kNotALibraryPath;
      return nullptr;
    }
    LibraryHandle library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
      dlerror();  // dlopen's text names no condition a caller could act on
      ec = Error::kLibraryNotLoaded;
    }
    return library;
  }
  void* Symbol(LibraryHandle library, const char* name) override {
    // A null handle gives nullptr without reaching dlsym.
    return library ? dlsym(library, name) : nullptr;
  }
  void Free(LibraryHandle library) override {
    if (library) dlclose(library);
  }
};

}  // namespace

Libraries& NativeLibraries() {
  static PosixLibraries libraries;
  return libraries;
}

}  // namespace velunar::platform
