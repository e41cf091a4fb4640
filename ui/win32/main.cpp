// velunar.exe: the window.
#include <objbase.h>
#include <ole2.h>
#include <windows.h>

#include "platform/dll_search_win32.h"
#include "settings/app_reg_key.h"
#include "ui/rules/app_settings.h"
#include "ui/win32/system/win32_services.h"
#include "ui/win32/win32_frm_dirar.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show_command) {
  // Libraries loaded later (the shell's, OLE's) come from System32 only.
  velunar::platform::RestrictDllSearchToSystem();
  // The shell's folder browser of the new style needs OLE on this thread.
  const HRESULT ole = OleInitialize(nullptr);
  velunar::settings::AppRegKey = velunar::settings::AppRegKeyFromVersion();
  velunar::ui::RegistryFolderSettings settings;
  int code = 0;
  {
    // The system routines act on the program's own windows while it runs.
    velunar::system::Win32SystemServices services;
    velunar::ui::Win32FrmDirar window(instance, settings, &services.windows);
    window.Show(show_command);
    code = window.Run();
  }
  if (SUCCEEDED(ole)) OleUninitialize();
  return code;
}
