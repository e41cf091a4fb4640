// Loadable libraries: loading one by its path, finding an exported routine,
// letting it go. Loading a library runs its code, so callers pass only a path
// that their own caller named.
#pragma once

#include <string>

namespace velunar::platform {

using LibraryHandle = void*;

// Loads the library that the path names (an absolute path or one with a
// folder part, never searched for); nullptr on failure, `error` says why.
LibraryHandle LoadLibrary(const std::string& path, std::string& error);
// The address of an exported routine, or nullptr.
void* LibrarySymbol(LibraryHandle library, const char* name);
void FreeLibrary(LibraryHandle library);

}  // namespace velunar::platform
