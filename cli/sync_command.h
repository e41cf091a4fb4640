// velunar-sync: one copy run without a window, for scripts and schedulers.
#pragma once

#include <cstdio>
#include <string>

#include "cli/console_targets.h"
#include <vector>

#include "platform/file_system.h"
#include "platform/process.h"

namespace velunar::cli {

enum ExitStatus : int {
  kExitCompleted = 0,       // "Kopyalama İşlemi Tamamlandı.."
  kExitIncomplete = 1,      // cancelled, or some files or folders could not be copied or read
  kExitStoppedOrUsage = 2,  // a failure ended the run, or the command line is wrong
};

struct Console {
  std::FILE* out = stdout;
  std::FILE* err = stderr;
  bool err_is_terminal = false;
  bool out_is_terminal = false;
  Clock clock = SteadyClock();  // times the run and paces the bar
};

// Runs the command for its arguments (without the program name).
int RunSyncCommand(const std::vector<std::string>& args, const Console& console,
                   platform::FileSystem& fs = platform::NativeFileSystem(),
                   platform::Process& process = platform::NativeProcess());

}  // namespace velunar::cli
