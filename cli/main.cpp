// velunar-sync SOURCE TARGET
#include <clocale>
#include <cstdio>
#include <exception>

#include "cli/sync_command.h"
#include "platform/process.h"

int main(int argc, char** argv) {
  // Takes the locale from the environment for every category, instead of the "C" locale a program
  // starts in.
  std::setlocale(LC_ALL, "");
  try {
    const std::vector<std::string> args(argv + 1, argv + argc);
    velunar::cli::Console console;
    velunar::platform::Process& process = velunar::platform::NativeProcess();
    // Standard error being a terminal turns the progress bar on and makes the run count bytes;
    // with standard output a terminal too, the list moves the bar aside for each line.
    console.err_is_terminal = process.IsTerminal(velunar::platform::StandardStream::kError);
    console.out_is_terminal = process.IsTerminal(velunar::platform::StandardStream::kOutput);
    return velunar::cli::RunSyncCommand(args, console, velunar::platform::NativeFileSystem(),
                                        process);
  } catch (const std::exception& error) {
    // Only exceptions that RunSyncCommand does not catch itself reach here.
    velunar::cli::WriteLine(stderr, std::string("velunar-sync: ") + error.what());
    return velunar::cli::kExitStoppedOrUsage;
  }
}
