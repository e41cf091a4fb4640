// velunar-sync SOURCE TARGET, on Windows: the arguments come from the wide
// command line, and the lines reach a console window as wide characters and
// a file or a pipe as UTF-8.
#include <windows.h>

#include <cstdio>
#include <exception>

#include "cli/sync_command.h"
#include "platform/console_win32.h"

int main() {
  const velunar::platform::ConsoleBridge out(stdout, STD_OUTPUT_HANDLE);
  const velunar::platform::ConsoleBridge err(stderr, STD_ERROR_HANDLE);
  try {
    velunar::cli::Console console;
    console.out = out.stream();
    console.err = err.stream();
    console.err_is_terminal = velunar::platform::IsConsole(STD_ERROR_HANDLE);
    console.out_is_terminal = velunar::platform::IsConsole(STD_OUTPUT_HANDLE);
    return velunar::cli::RunSyncCommand(velunar::platform::CommandLineArguments(), console);
  } catch (const std::exception& error) {
    std::fprintf(err.stream(), "velunar-sync: %s\n", error.what());
    return velunar::cli::kExitStoppedOrUsage;
  }
}
