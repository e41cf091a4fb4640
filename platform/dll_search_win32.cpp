#include "platform/dll_search_win32.h"

#include <windows.h>

#include <cstdint>

namespace velunar::platform {

void RestrictDllSearchToSystem() {
  using SetDirectories = BOOL(WINAPI*)(DWORD);
  const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
  const FARPROC found = kernel ? GetProcAddress(kernel, "SetDefaultDllDirectories") : nullptr;
  if (found == nullptr) return;
  // The routine's own type, through the number that its address is.
  auto set_directories = reinterpret_cast<SetDirectories>(reinterpret_cast<std::uintptr_t>(found));
  set_directories(LOAD_LIBRARY_SEARCH_SYSTEM32);
}

}  // namespace velunar::platform
