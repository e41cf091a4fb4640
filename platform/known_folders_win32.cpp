// The system's own folders as Windows names them, asked for in wide
// characters and given in UTF-8. A path that does not fit the first buffer is
// asked for again with the size the system reports, so a long path is never
// cut off or lost.
#include <windows.h>

#include "platform/known_folders.h"
#include "platform/wide_text_win32.h"

namespace velunar::platform {
namespace {

// `query` answers as GetWindowsDirectoryW does: the length without the NUL
// when the path fits, else the size needed with it; 0 on failure.
template <typename Query>
std::string AskForPath(Query query) {
  std::wstring buffer(MAX_PATH, L'\0');
  for (int attempt = 0; attempt < 3; ++attempt) {
    const UINT length = query(buffer.data(), static_cast<UINT>(buffer.size()));
    if (length == 0) return {};
    if (length < buffer.size()) {
      buffer.resize(length);
      return Utf8FromWide(buffer);
    }
    buffer.assign(length + 1, L'\0');
  }
  return {};
}

class Win32KnownFolders final : public KnownFolders {
 public:
  std::string WindowsFolderPath() override;
  std::string SystemFolderPath() override;
  std::string TempFolderPath() override;
  std::string SystemDriveRootPath() override;
};

std::string Win32KnownFolders::WindowsFolderPath() {
  return AskForPath([](wchar_t* text, UINT size) { return GetWindowsDirectoryW(text, size); });
}

std::string Win32KnownFolders::SystemFolderPath() {
  return AskForPath([](wchar_t* text, UINT size) { return GetSystemDirectoryW(text, size); });
}

std::string Win32KnownFolders::TempFolderPath() {
  return AskForPath([](wchar_t* text, UINT size) {
    return static_cast<UINT>(GetTempPathW(static_cast<DWORD>(size), text));
  });
}

std::string Win32KnownFolders::SystemDriveRootPath() {
  const std::string windows = WindowsFolderPath();
  return windows.size() < 2 || windows[1] != ':' ? std::string() : windows.substr(0, 2) + "\\";
}

}  // namespace

KnownFolders& NativeKnownFolders() {
  static Win32KnownFolders folders;
  return folders;
}

}  // namespace velunar::platform
