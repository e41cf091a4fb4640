// The command run with its output caught in memory files, for the tests of
// every system and of one.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "cli/sync_command.h"

namespace velunar::cli {

// Runs the command with its output caught in two memory files.
struct Outcome {
  int status;
  std::string out;
  std::string err;
};

inline std::string Drain(std::FILE* file) {
  std::fflush(file);
  std::rewind(file);
  std::string text;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
  std::fclose(file);
  return text;
}

inline Outcome RunWith(const std::vector<std::string>& args, bool terminal = false,
                       bool out_terminal = false,
                       platform::FileSystem& fs = platform::NativeFileSystem()) {
  Console console{std::tmpfile(), std::tmpfile(), terminal, out_terminal};
  const int status = RunSyncCommand(args, console, fs);
  return {status, Drain(console.out), Drain(console.err)};
}

inline std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

}  // namespace velunar::cli
