// What a command-line program asks of its own process: the current folder,
// and whether a standard stream goes to a terminal. Abstract so that tests can answer
// for the system (tests/support/fixed_process.h); the real one is
// NativeProcess() (process_posix.cpp, process_win32.cpp).
#pragma once

#include <string>
#include <system_error>

namespace velunar::platform {

enum class StandardStream { kOutput, kError };

class Process {
 public:
  virtual ~Process() = default;
  // The current folder as an absolute path; empty text and `ec` set when it
  // cannot be read (it was removed, say).
  virtual std::string CurrentFolder(std::error_code& ec) = 0;
  // Whether the standard stream goes to a terminal (a console window on
  // Windows).
  virtual bool IsTerminal(StandardStream stream) = 0;
};

Process& NativeProcess();

}  // namespace velunar::platform
