// A program of the build started as a person starts it from a shell, for the
// tests that run velunar-sync itself: its arguments as given, its standard
// output and standard error into files or nowhere.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace velunar::testing {

class ChildProcess {
 public:
  // Starts `program` with `arguments`; its standard output goes to the file
  // `output` and its standard error to the file `error_output` (each created
  // or cut), or nowhere when that is empty. Throws std::runtime_error when
  // the program cannot be started.
  ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
               const std::string& output = "", const std::string& error_output = "");
  // Kills a process still running and waits for its end.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Waits for the end: the exit status, or -1 for a process that was killed.
  int Wait();
  // Ends it at once, with no chance to clean up: SIGKILL on POSIX,
  // TerminateProcess on Windows, as a user who kills it does.
  void Kill();

 private:
  struct Native;
  std::unique_ptr<Native> native_;
};

}  // namespace velunar::testing
