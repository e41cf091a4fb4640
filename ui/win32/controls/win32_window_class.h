// The window classes of the program's own child windows, each registered
// once per module.
#pragma once

#include <windows.h>

namespace velunar::ui {

inline void RegisterWindowClassOnce(HINSTANCE instance, const wchar_t* name, WNDPROC procedure) {
  WNDCLASSEXW window_class{};
  if (GetClassInfoExW(instance, name, &window_class)) return;
  window_class.cbSize = sizeof(window_class);
  window_class.lpfnWndProc = procedure;
  window_class.hInstance = instance;
  window_class.lpszClassName = name;
  RegisterClassExW(&window_class);
}

}  // namespace velunar::ui
