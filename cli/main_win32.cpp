// velunar-sync SOURCE TARGET, on Windows: the arguments come from the wide
// command line, and the lines reach a console window as wide characters and
// a file or a pipe as UTF-8 (a file with "\r\n" line ends).
#include <windows.h>

#include <cstdio>
#include <exception>

#include "cli/sync_command.h"
#include "platform/console_win32.h"
#include "platform/dll_search_win32.h"
#include "platform/process.h"

int main() {
  // Libraries loaded later come from System32 only.
  velunar::platform::RestrictDllSearchToSystem();
  const velunar::platform::ConsoleBridge out(stdout, STD_OUTPUT_HANDLE);
  // On the same console as the lines, the bar keeps its place below them.
  const velunar::platform::ConsoleBridge err(stderr, STD_ERROR_HANDLE, &out);
  try {
    velunar::cli::Console console;
    console.out = out.stream();
    console.err = err.stream();
    velunar::platform::Process& process = velunar::platform::NativeProcess();
    console.err_is_terminal = process.IsTerminal(velunar::platform::StandardStream::kError);
    console.out_is_terminal = process.IsTerminal(velunar::platform::StandardStream::kOutput);
    return velunar::cli::RunSyncCommand(velunar::platform::CommandLineArguments(), console,
                                        velunar::platform::NativeFileSystem(), process);
  } catch (const std::exception& error) {
    velunar::cli::WriteLine(err.stream(), std::string("velunar-sync: ") + error.what());
    return velunar::cli::kExitStoppedOrUsage;
  }
}
