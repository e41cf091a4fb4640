// Opening with the shell on Windows: ShellExecuteW with the default verb,
// the target, no parameters and the working folder, shown normally. Its
// answer is already the shell's result code; the opener program and the
// wait of the POSIX opener have no part here.
#include <windows.h>

#include <objbase.h>
#include <shellapi.h>

#include "platform/shell.h"
#include "platform/wide_text_win32.h"

namespace velunar::platform {

namespace {

class Win32Shell final : public Shell {
 public:
  int OpenWith(const std::string& /*opener*/, const std::string& target, const std::string& folder,
               std::chrono::milliseconds /*wait*/) override {
    // Shell extensions that the default verb may load want COM on the thread.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    const std::wstring wide_target = WideFromUtf8(target);
    const std::wstring wide_folder = WideFromUtf8(folder);
    const HINSTANCE result =
        ShellExecuteW(nullptr, nullptr, wide_target.c_str(), nullptr,
                      wide_folder.empty() ? nullptr : wide_folder.c_str(), SW_SHOWNORMAL);
    if (SUCCEEDED(com)) CoUninitialize();
    return static_cast<int>(reinterpret_cast<INT_PTR>(result));
  }
};

}  // namespace

Shell& NativeShell() {
  static Win32Shell shell;
  return shell;
}

}  // namespace velunar::platform
