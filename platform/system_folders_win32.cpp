// The system's own folders as Windows names them. A path that does not fit
// the first buffer is asked for again with the size the system reports, so a
// long path is never cut off or lost.
#include <windows.h>

#include "platform/system_folders.h"

namespace velunar::platform {
namespace {

template <typename Query>
std::string AskForPath(Query query) {
  std::string buffer(MAX_PATH, '\0');
  for (int attempt = 0; attempt < 3; ++attempt) {
    const UINT length = query(buffer.data(), static_cast<UINT>(buffer.size()));
    if (length == 0) return {};
    if (length < buffer.size()) {
      buffer.resize(length);
      return buffer;
    }
    buffer.assign(length + 1, '\0');
  }
  return {};
}

}  // namespace

std::string WindowsFolderPath() {
  return AskForPath([](char* text, UINT size) { return GetWindowsDirectoryA(text, size); });
}

std::string SystemFolderPath() {
  return AskForPath([](char* text, UINT size) { return GetSystemDirectoryA(text, size); });
}

std::string TempFolderPath() {
  return AskForPath([](char* text, UINT size) {
    return static_cast<UINT>(GetTempPathA(static_cast<DWORD>(size), text));
  });
}

std::string SystemDriveRootPath() {
  const std::string windows = WindowsFolderPath();
  return windows.empty() ? std::string() : windows.substr(0, 1) + ":\\";
}

}  // namespace velunar::platform
