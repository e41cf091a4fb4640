#include <dlfcn.h>

#include "platform/system_info_library.h"

namespace velunar::platform {

LibraryHandle LoadLibrary(const std::string& path, std::string& error) {
  if (path.find('/') == std::string::npos) {
    error = "not a path: " + path;
    return nullptr;
  }
  LibraryHandle library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* reason = dlerror();
    error = reason ? reason : "cannot load " + path;
  }
  return library;
}

void* LibrarySymbol(LibraryHandle library, const char* name) {
  return library ? dlsym(library, name) : nullptr;
}

void FreeLibrary(LibraryHandle library) {
  if (library) dlclose(library);
}

}  // namespace velunar::platform
