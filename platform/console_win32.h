// A console program's edges on Windows: its arguments in UTF-8 from the wide
// command line, and its standard streams, which carry UTF-8 bytes to a file
// or a pipe and reach a console window through its wide-character output.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace velunar::platform {

// The program's arguments after its name, in UTF-8.
std::vector<std::string> CommandLineArguments();

// Whether a standard stream (STD_OUTPUT_HANDLE, STD_ERROR_HANDLE) is a
// console window.
bool IsConsole(unsigned long standard_stream);

// What the bridge asks of a console window.
class ConsoleScreen {
 public:
  virtual ~ConsoleScreen() = default;
  // Text at the cursor; "\r" and "\n" move it as usual.
  virtual void Write(std::wstring_view text) = 0;
  // Blanks from the cursor to the end of its line; the cursor stays.
  virtual void EraseToLineEnd() = 0;
};

// Passes UTF-8 bytes on to a console as wide text, a sequence cut between two
// pieces whole. "ESC [ K", the progress bar's erase to the line's end,
// becomes the console's own call, and no other escape character reaches the
// console: the console is never asked to follow virtual-terminal sequences.
// (Windows before 10 refuses them, and Wine's console accepts the mode but
// writes the sequences into its screen as characters; the console's own
// calls do the same on every console, and no byte of a name can act on it.)
class ConsoleFeed {
 public:
  explicit ConsoleFeed(ConsoleScreen& screen) : screen_(screen) {}
  void Put(std::string_view bytes);
  // Whatever is left (a cut sequence at the very end) goes out as it is,
  // but for its escape character.
  void End();

 private:
  void Text(std::string_view bytes);
  ConsoleScreen& screen_;
  std::string pending_;
};

// Gives a C stream its bytes as a Windows program writes text: to a file
// with "\r\n" line ends, to a pipe unchanged, and, when it writes to a
// console window, passes what it writes on as wide characters (a UTF-8
// sequence cut between two writes arrives whole). Until the bridge is
// destroyed, which flushes everything written.
//
// Standard output and standard error on the same console share one stream
// (`same_console`: the bridge of the other stream), so that what the program
// writes reaches the console in the order written: a line, then the bar
// below it.
class ConsoleBridge {
 public:
  ConsoleBridge(std::FILE* stream, unsigned long standard_stream,
                const ConsoleBridge* same_console = nullptr);
  ~ConsoleBridge();
  ConsoleBridge(const ConsoleBridge&) = delete;
  ConsoleBridge& operator=(const ConsoleBridge&) = delete;
  // The stream to write to: `stream` itself, or one that feeds the console.
  std::FILE* stream() const { return stream_; }

 private:
  struct Pump;
  std::FILE* stream_;
  bool shared_ = false;  // the other bridge's stream
  std::unique_ptr<Pump> pump_;
  // The console whose mode had to be changed, and its mode before.
  void* restore_console_ = nullptr;
  unsigned long restore_mode_ = 0;
};

}  // namespace velunar::platform
