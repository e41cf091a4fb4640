/*
 * Answers Process on POSIX: getcwd gives the current folder, isatty tests stdout or stderr, and
 * one static instance serves every NativeProcess call.
 */
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/process.h"

namespace velunar::platform {
namespace {

class PosixProcess final : public Process {
 public:
  std::string CurrentFolder(std::error_code& ec) override {
    ec.clear();
    // With a null buffer and size 0, getcwd allocates a buffer of the needed size, which is freed
    // after copying.
    char* folder = getcwd(nullptr, 0);
    if (folder == nullptr) {
      ec = std::error_code(errno, std::generic_category());
      return {};
    }
    std::string text = folder;
    std::free(folder);
    return text;
  }
  bool IsTerminal(StandardStream stream) override {
    return isatty(stream == StandardStream::kOutput ? STDOUT_FILENO : STDERR_FILENO) != 0;
  }
};

}  // namespace

Process& NativeProcess() {
  static PosixProcess process;
  return process;
}

}  // namespace velunar::platform
