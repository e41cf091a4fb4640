/*
 * Starts a program of the build with its standard input on the null device and its standard output
 * and error in files or on the null device, then waits for it or kills it; there is one
 * implementation for Windows and one for POSIX. The constructor builds the command (one quoted
 * command line on Windows, an argv array on POSIX) and starts the child. Wait collects the end
 * once and keeps the status in Native, so later calls return the same value. The destructor kills,
 * then waits, so the child never outlives the object. A killed child reports -1 on both systems.
 */
#include "tests/support/child_process.h"

#include <stdexcept>

#ifdef _WIN32
#include <windows.h>

#include "platform/wide_text_win32.h"
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#endif

namespace velunar::testing {

#ifdef _WIN32

namespace {

// The exit status of a process that Kill ended, as a shell reports one
// that SIGKILL ended.
constexpr UINT kKilledStatus = 137;

// One argument as the system's command-line parser (CommandLineToArgvW)
// gives it back: quoted, a quote escaped, and the backslashes before a quote
// doubled.
std::wstring Quoted(const std::wstring& argument) {
  // Quotes one argument so the command-line parser splits it back unchanged. Example: a,
  // backslash, quote, b gives "a\\\"b". The one backslash before the quote becomes 1*2+1 = 3, and
  // the quote is escaped. A backslash that is not followed by a quote is copied as it is.
  std::wstring out = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    out += c;
  }
  out.append(backslashes * 2, L'\\');
  return out + L"\"";
}

// The handle is made inheritable so that CreateProcessW, called with bInheritHandles TRUE, hands
// it to the child. Read and write sharing lets a test open the file while the child writes it.
HANDLE Inherited(const std::wstring& path, DWORD disposition) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  return CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                     disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

struct ChildProcess::Native {
  PROCESS_INFORMATION process{};
  bool ended = false;
  DWORD status = 0;
};

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                           const std::string& output, const std::string& error_output)
    : native_(std::make_unique<Native>()) {
  const std::wstring wide_program = platform::WideFromUtf8(program);
  std::wstring command = Quoted(wide_program);
  for (const std::string& argument : arguments) {
    command += L" " + Quoted(platform::WideFromUtf8(argument));
  }
  const HANDLE nowhere = Inherited(L"NUL", OPEN_EXISTING);
  const auto file_or_nowhere = [&](const std::string& path) {
    return path.empty() ? nowhere : Inherited(platform::WideFromUtf8(path), CREATE_ALWAYS);
  };
  const HANDLE out = file_or_nowhere(output);
  const HANDLE err = file_or_nowhere(error_output);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = nowhere;
  startup.hStdOutput = out;
  startup.hStdError = err;
  // CreateProcessW is called only when all three handles opened. It gets command.data() because it
  // may change the command-line buffer it is given.
  const bool started =
      out != INVALID_HANDLE_VALUE && err != INVALID_HANDLE_VALUE &&
      nowhere != INVALID_HANDLE_VALUE &&
      CreateProcessW(wide_program.c_str(), command.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                     nullptr, nullptr, &startup, &native_->process);
  // The child holds its own inherited copies, so the parent closes its copies here. The nowhere
  // handle can stand for output, error and input at once, so it is skipped in this loop and closed
  // exactly once below.
  for (const HANDLE file : {out, err}) {
    if (file != nowhere && file != INVALID_HANDLE_VALUE) CloseHandle(file);
  }
  if (nowhere != INVALID_HANDLE_VALUE) CloseHandle(nowhere);
  if (!started) throw std::runtime_error("cannot start " + program);
  // Only hProcess is needed, by Wait, Kill and the destructor.
  CloseHandle(native_->process.hThread);
}

ChildProcess::~ChildProcess() {
  Kill();
  Wait();
  CloseHandle(native_->process.hProcess);
}

int ChildProcess::Wait() {
  if (!native_->ended) {
    WaitForSingleObject(native_->process.hProcess, INFINITE);
    GetExitCodeProcess(native_->process.hProcess, &native_->status);
    native_->ended = true;
  }
  // A killed process ends with kKilledStatus, which maps to -1. A program that itself exits with
  // 137 reads as -1 too.
  return native_->status == kKilledStatus ? -1 : static_cast<int>(native_->status);
}

void ChildProcess::Kill() {
  if (!native_->ended) TerminateProcess(native_->process.hProcess, kKilledStatus);
}

#else

struct ChildProcess::Native {
  pid_t pid = -1;
  bool ended = false;
  int status = 0;
};

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                           const std::string& output, const std::string& error_output)
    : native_(std::make_unique<Native>()) {
  // argv is built before fork, so the child only opens files, duplicates descriptors and execs.
  // The pointers point into program and arguments, which outlive the exec. execv does not write
  // through them, which is why the const_cast is needed.
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  native_->pid = fork();
  // Only a failed fork throws. If execv fails, the child exits with 127, and Wait returns 127.
  if (native_->pid < 0) throw std::runtime_error("cannot start " + program);
  if (native_->pid == 0) {
    // These files are opened in the child alone, so the parent's descriptors stay as they were. A
    // file named by a path is created with mode 0600 or truncated.
    const int nowhere = ::open("/dev/null", O_RDWR);
    const auto file_or_nowhere = [&](const std::string& path) {
      return path.empty() ? nowhere : ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    };
    dup2(nowhere, STDIN_FILENO);
    dup2(file_or_nowhere(output), STDOUT_FILENO);
    dup2(file_or_nowhere(error_output), STDERR_FILENO);
    execv(program.c_str(), argv.data());
    // _exit keeps the forked copy from running the parent's exit handlers and from flushing its
    // copied stdio buffers.
    _exit(127);
  }
}

ChildProcess::~ChildProcess() {
  Kill();
  Wait();
}

int ChildProcess::Wait() {
  if (!native_->ended) {
    // waitpid is retried when a signal interrupts it. Any other failure also ends the loop, and
    // then the status stays 0.
    while (waitpid(native_->pid, &native_->status, 0) < 0 && errno == EINTR) {
    }
    native_->ended = true;
  }
  // A child ended by a signal has not exited normally, so this returns -1.
  return WIFEXITED(native_->status) ? WEXITSTATUS(native_->status) : -1;
}

void ChildProcess::Kill() {
  // SIGKILL cannot be caught or ignored, so the child gets no chance to clean up.
  if (!native_->ended) kill(native_->pid, SIGKILL);
}

#endif

}  // namespace velunar::testing
