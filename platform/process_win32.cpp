/*
 * Answers Process on Windows: the wide current folder is returned as UTF-8, and the console check
 * is asked about stdout or stderr. One static instance serves every NativeProcess call.
 */
#include <windows.h>

#include <string>

#include "platform/console_win32.h"
#include "platform/errors_win32.h"
#include "platform/process.h"
#include "platform/wide_text_win32.h"

namespace velunar::platform {
namespace {

class Win32Process final : public Process {
 public:
  std::string CurrentFolder(std::error_code& ec) override {
    ec.clear();
    std::wstring folder(MAX_PATH, L'\0');
    for (;;) {
      // When the buffer is large enough, the result is the count written without the NUL;
      // otherwise it is the size needed with it. A 300-character folder in 260 slots returns 301,
      // the buffer grows to 301, and the next call returns 300.
      const DWORD length = GetCurrentDirectoryW(static_cast<DWORD>(folder.size()), folder.data());
      if (length == 0) {
        ec = LastWin32Error();
        return {};
      }
      if (length < folder.size()) {
        folder.resize(length);
        return Utf8FromWide(folder);
      }
      folder.assign(length, L'\0');  // the size needed, NUL included
    }
  }
  bool IsTerminal(StandardStream stream) override {
    return IsConsole(stream == StandardStream::kOutput ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
  }
};

}  // namespace

Process& NativeProcess() {
  static Win32Process process;
  return process;
}

}  // namespace velunar::platform
