// The system's handles as the routines carry them. Windows, menus and icons
// are user handles, whose value fits 32 bits on 64-bit Windows too: the
// system documents that such a handle may be cut to 32 bits and widened
// again with its sign. It also takes a handle whose upper 16 bits are 0 or
// all ones for the full one, which lets a menu handle survive the routines'
// 16-bit trip.
#pragma once

#include <windows.h>

#include <cstdint>

// windows.h names the 8-bit or wide form of these calls by macros, which
// would rename the window service's members of the same names.
#undef FindWindow
#undef SendMessage

#include "lib/system/window_service.h"

namespace velunar::system {

template <typename Handle>
Handle ToSystemHandle(std::int32_t handle) {
  return reinterpret_cast<Handle>(static_cast<std::intptr_t>(handle));
}

template <typename Handle>
std::int32_t FromSystemHandle(Handle handle) {
  return static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(handle));
}

inline HWND ToHwnd(WindowHandle handle) {
  return ToSystemHandle<HWND>(handle);
}

}  // namespace velunar::system
