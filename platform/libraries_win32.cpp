// Loadable libraries on Windows: LoadLibraryW with the path, GetProcAddress,
// FreeLibrary. A file that is no library fails with the system's reason and
// never with a message box of the system.
#include <windows.h>

#include <cstdint>

#include "platform/errors.h"
#include "platform/errors_win32.h"
#include "platform/libraries.h"
#include "platform/wide_text_win32.h"

namespace velunar::platform {
namespace {

class Win32Libraries final : public Libraries {
 public:
  LibraryHandle Load(const std::string& path, std::error_code& ec) override {
    ec.clear();
    // A bare name would be searched for along the system's search path.
    if (path.find_first_of("\\/") == std::string::npos) {
      ec = Error::kNotALibraryPath;
      return nullptr;
    }
    DWORD old_mode = 0;
    SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &old_mode);
    HMODULE library = LoadLibraryW(WideFromUtf8(path).c_str());
    const DWORD error = GetLastError();
    SetThreadErrorMode(old_mode, nullptr);
    if (library == nullptr) {
      ec = error != 0 ? Win32Error(error) : make_error_code(Error::kLibraryNotLoaded);
    }
    return library;
  }

  void* Symbol(LibraryHandle library, const char* name) override {
    if (library == nullptr) return nullptr;
    const FARPROC routine = GetProcAddress(static_cast<HMODULE>(library), name);
    return reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(routine));
  }

  void Free(LibraryHandle library) override {
    if (library != nullptr) FreeLibrary(static_cast<HMODULE>(library));
  }
};

}  // namespace

Libraries& NativeLibraries() {
  static Win32Libraries libraries;
  return libraries;
}

}  // namespace velunar::platform
