// Opening a file or an address with the program that the desktop associates
// with it: on POSIX through an opener program (xdg-open) that is started
// directly, never through a command interpreter; on Windows through the
// shell itself (ShellExecuteW). Results use the shell's codes: above
// 32 when the opener took the request, else the reason (the callers of the
// opener expect these numbers). Abstract like the other services; the real
// one is NativeShell() (shell_posix.cpp, shell_win32.cpp).
#pragma once

#include <chrono>
#include <string>

namespace velunar::platform {

inline constexpr int kShellOpened = 42;       // any value above 32 means success
inline constexpr int kShellFileNotFound = 2;  // the file does not exist
inline constexpr int kShellAccessDenied = 5;  // the opener may not be run
inline constexpr int kShellOutOfMemory = 8;
inline constexpr int kShellBadFormat = 11;      // the opener refused the request as malformed
inline constexpr int kShellNoAssociation = 31;  // no program could open it

// The result code for the opener's exit status: 0 opened, 1 malformed
// request, 2 no such file, 3 a needed tool is missing, 4 the action failed.
int ShellResultForExit(int exit_status);

class Shell {
 public:
  virtual ~Shell() = default;
  // Starts `opener` with `target` as its one argument in `folder`, and waits
  // up to `wait` for its verdict; an opener still running then counts as
  // having taken the request (it is reaped when it ends).
  virtual int OpenWith(const std::string& opener, const std::string& target,
                       const std::string& folder, std::chrono::milliseconds wait) = 0;
};

Shell& NativeShell();

}  // namespace velunar::platform
