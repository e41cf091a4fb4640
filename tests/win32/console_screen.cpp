// console_screen.exe: runs a console program in its own console and writes
// what that console's screen then shows, as a person reads it off the window.
//
//   console_screen OUTPUT COMMAND_LINE
//
// It must run in a console (under Wine: a program started on a terminal gets
// one). The console is made 200 columns wide, so that no line of the test
// wraps. COMMAND_LINE runs as a child in the same console, with its standard
// output and standard error there; once it has ended, the screen's rows from
// the row the cursor stood on when it started down to the cursor's row are
// written into the file OUTPUT, as UTF-8, one row a line, without the blanks
// at the row's end. The last line is the cursor's row. A character below a
// space (a control character the console was given as text) is written as
// "<xx>", its number in hexadecimal. The exit status is the child's, or 125
// with the reason in OUTPUT if the child could not be run or read.
#include <windows.h>

#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>

#include "platform/wide_text_win32.h"

namespace {

constexpr SHORT kColumns = 200;
constexpr SHORT kRows = 1000;

HANDLE OpenConsole(const wchar_t* name) {
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                     &inherited, OPEN_EXISTING, 0, nullptr);
}

int Fail(FILE* output, const std::string& reason) {
  std::fprintf(output, "console_screen: %s (error %lu)\n", reason.c_str(), GetLastError());
  std::fclose(output);
  return 125;
}

}  // namespace

int main() {
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  if (count != 3) return 125;
  const std::wstring output_file = arguments[1];
  std::wstring command = arguments[2];
  LocalFree(arguments);
  FILE* output = _wfopen(output_file.c_str(), L"wb");
  if (!output) return 125;
  HANDLE screen = OpenConsole(L"CONOUT$");
  HANDLE keys = OpenConsole(L"CONIN$");
  if (screen == INVALID_HANDLE_VALUE || keys == INVALID_HANDLE_VALUE) {
    return Fail(output, "no console");
  }
  CONSOLE_SCREEN_BUFFER_INFO before{};
  if (!GetConsoleScreenBufferInfo(screen, &before)) return Fail(output, "no screen");
  if (!SetConsoleScreenBufferSize(screen, {kColumns, std::max<SHORT>(kRows, before.dwSize.Y)})) {
    return Fail(output, "the screen cannot be made wider");
  }
  // The child starts on a row of its own.
  DWORD written = 0;
  if (before.dwCursorPosition.X != 0) WriteConsoleW(screen, L"\r\n", 2, &written, nullptr);
  GetConsoleScreenBufferInfo(screen, &before);

  STARTUPINFOW start{};
  start.cb = sizeof start;
  start.dwFlags = STARTF_USESTDHANDLES;
  start.hStdInput = keys;
  start.hStdOutput = screen;
  start.hStdError = screen;
  PROCESS_INFORMATION child{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &start,
                      &child)) {
    return Fail(output, "cannot run the program");
  }
  WaitForSingleObject(child.hProcess, INFINITE);
  DWORD status = 125;
  GetExitCodeProcess(child.hProcess, &status);
  CloseHandle(child.hThread);
  CloseHandle(child.hProcess);

  CONSOLE_SCREEN_BUFFER_INFO after{};
  if (!GetConsoleScreenBufferInfo(screen, &after)) return Fail(output, "no screen afterwards");
  // Rows that scrolled off the top of the screen's buffer are lost; the
  // buffer is long enough for the test's runs.
  const SHORT first = before.dwCursorPosition.Y;
  for (SHORT row = first; row <= after.dwCursorPosition.Y; ++row) {
    std::wstring text(static_cast<std::size_t>(after.dwSize.X), L' ');
    DWORD got = 0;
    if (!ReadConsoleOutputCharacterW(screen, text.data(), static_cast<DWORD>(text.size()), {0, row},
                                     &got)) {
      return Fail(output, "cannot read row " + std::to_string(row));
    }
    text.resize(got);
    text.erase(text.find_last_not_of(L' ') + 1);
    std::wstring shown;
    for (const wchar_t c : text) {
      if (c < L' ') {
        wchar_t number[8];
        std::swprintf(number, 8, L"<%02x>", static_cast<unsigned>(c));
        shown += number;
      } else {
        shown += c;
      }
    }
    std::string line = velunar::platform::Utf8FromWide(shown);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), output);
  }
  std::fclose(output);
  return static_cast<int>(status);
}
