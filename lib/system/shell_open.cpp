#include "lib/system/shell_open.h"

#include <cctype>
#include <chrono>

#include "platform/file_system.h"
#include "platform/known_folders.h"
#include "platform/shell.h"

namespace velunar::system {
namespace {

// How long the opener may take to answer before it counts as having taken
// the request.
constexpr std::chrono::milliseconds kOpenerAnswer{3000};

bool HasScheme(std::string_view target) {
  const std::size_t colon = target.find(':');
  if (colon == std::string_view::npos || colon < 2) return false;
  if (!std::isalpha(static_cast<unsigned char>(target[0]))) return false;
  for (std::size_t i = 1; i < colon; ++i) {
    const auto c = static_cast<unsigned char>(target[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
  }
  return true;
}

// A path that names its place without the current folder: one that starts
// at the root ("/x"; on Windows "\\server\share", "\x" and "/x" too), and on
// Windows one with a drive ("C:\x", "C:/x", and "C:x", which the system
// takes from that drive's own current folder). A drive letter and its colon
// are no scheme there, so "C:\x" is never put below the current folder.
bool IsAbsolutePath(std::string_view target) {
  if (target.empty()) return false;
  if (target.front() == platform::kPathSeparator) return true;
  if constexpr (platform::kPathSeparator == '\\') {
    const auto drive = static_cast<unsigned char>(target[0]);
    return target.front() == '/' ||
           (target.size() >= 2 && drive < 0x80 && std::isalpha(drive) && target[1] == ':');
  }
  return false;
}

}  // namespace

std::string ShellTarget(std::string_view target, platform::FileSystem& fs) {
  if (target.empty() || IsAbsolutePath(target)) return std::string(target);
  // A name that stands in the current folder is a file even when it looks
  // like an address ("rapor:1.txt").
  std::error_code ec;
  if (HasScheme(target) && !fs.Probe(std::string(target), ec).exists) return std::string(target);
  std::string folder = fs.CanonicalPath(".");
  if (folder.empty() || folder.back() != platform::kPathSeparator) {
    folder += platform::kPathSeparator;
  }
  return folder + std::string(target);
}

int ShellOpenTarget(std::string_view target, const std::string& opener) {
  // "C:\" as the working folder is the system drive's root.
  return platform::NativeShell().OpenWith(opener, ShellTarget(target),
                                          platform::NativeKnownFolders().SystemDriveRootPath(),
                                          kOpenerAnswer);
}

void ShellOpen(const Form* /*form*/, std::string_view target) {
  ShellOpenTarget(target);
}

}  // namespace velunar::system
