/*
 * Starts the opener with posix_spawnp, found on PATH, with the target as its one argument and this
 * program's environment, and with the folder, if given, as its working folder. It then polls every
 * 10 milliseconds until the opener ends or the wait runs out. Spawn errors map to access denied,
 * out of memory or no association. An exit in time maps through ShellResultForExit, and an opener
 * still running at the deadline counts as opened.
 */
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>
#include <vector>

#include "platform/shell.h"

extern char** environ;

namespace velunar::platform {

// Exit 3, exit 4 and every other status count as no association.
int ShellResultForExit(int exit_status) {
  switch (exit_status) {
    case 0:
      return kShellOpened;
    case 1:
      return kShellBadFormat;
    case 2:
      return kShellFileNotFound;
    default:
      return kShellNoAssociation;
  }
}

namespace {

class PosixShell final : public Shell {
 public:
  int OpenWith(const std::string& opener, const std::string& target, const std::string& folder,
               std::chrono::milliseconds wait) override;
};

int PosixShell::OpenWith(const std::string& opener, const std::string& target,
                         const std::string& folder, std::chrono::milliseconds wait) {
  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) return kShellOutOfMemory;
  if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  std::string program = opener;
  std::string argument = target;
  // argv takes mutable char pointers, hence the copies; the opener's own name is its first entry.
  std::vector<char*> argv{program.data(), argument.data(), nullptr};
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, opener.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    if (spawned == EACCES || spawned == EPERM) return kShellAccessDenied;
    if (spawned == ENOMEM) return kShellOutOfMemory;
    return kShellNoAssociation;
  }
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    int status = 0;
    const pid_t done = waitpid(child, &status, WNOHANG);
    if (done == child) {
      // An opener ended by a signal counts as no association.
      return WIFEXITED(status) ? ShellResultForExit(WEXITSTATUS(status)) : kShellNoAssociation;
    }
    if (done < 0 && errno != EINTR) return kShellNoAssociation;
    if (std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // The opener is reaped later, off this thread, so no zombie remains.
  std::thread([child] {
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return kShellOpened;
}

}  // namespace

Shell& NativeShell() {
  static PosixShell shell;
  return shell;
}

}  // namespace velunar::platform
