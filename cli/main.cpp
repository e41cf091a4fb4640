// velunar-sync SOURCE TARGET
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <exception>

#include "cli/sync_command.h"

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  try {
    const std::vector<std::string> args(argv + 1, argv + argc);
    velunar::cli::Console console;
    console.err_is_terminal = isatty(fileno(stderr)) != 0;
    console.out_is_terminal = isatty(fileno(stdout)) != 0;
    return velunar::cli::RunSyncCommand(args, console);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "velunar-sync: %s\n", error.what());
    return velunar::cli::kExitStoppedOrUsage;
  }
}
