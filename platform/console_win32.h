// A console program's edges on Windows: its arguments in UTF-8 from the wide
// command line, and its standard streams, which carry UTF-8 bytes to a file
// or a pipe and reach a console window through its wide-character output.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace velunar::platform {

// The program's arguments after its name, in UTF-8.
std::vector<std::string> CommandLineArguments();

// Whether a standard stream (STD_OUTPUT_HANDLE, STD_ERROR_HANDLE) is a
// console window.
bool IsConsole(unsigned long standard_stream);

// Gives a C stream its bytes unchanged (no "\r" before "\n"), and, when it
// writes to a console window, passes what it writes on as wide characters
// (a UTF-8 sequence cut between two writes arrives whole). Until the bridge
// is destroyed, which flushes everything written.
class ConsoleBridge {
 public:
  ConsoleBridge(std::FILE* stream, unsigned long standard_stream);
  ~ConsoleBridge();
  ConsoleBridge(const ConsoleBridge&) = delete;
  ConsoleBridge& operator=(const ConsoleBridge&) = delete;
  // The stream to write to: `stream` itself, or one that feeds the console.
  std::FILE* stream() const { return stream_; }

 private:
  struct Pump;
  std::FILE* stream_;
  std::unique_ptr<Pump> pump_;
};

}  // namespace velunar::platform
