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

}  // namespace

std::string ShellTarget(std::string_view target, platform::FileSystem& fs) {
  if (target.empty() || target.front() == platform::kPathSeparator) return std::string(target);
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
