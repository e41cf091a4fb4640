/*
 * Wraps the shell's folder browser. BrowseForFolder stores the start folder in a global, fills the
 * browse record and runs the dialog. BrowseCallback reads that global when the dialog opens and
 * shows each selection's path. The chosen item list becomes a path, is freed, and the path is
 * converted to UTF-8 and trimmed.
 */
#include "ui/win32/win32_folder_picker.h"

#include <shlobj.h>

#include "platform/wide_text_win32.h"

namespace velunar::ui {

// The c_str pointer sent with BFFM_SETSELECTIONW points into this global, which outlives the
// dialog.
std::wstring BrowseStartFolder;

namespace {

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  // Only spaces count as blanks: "  C:\A  " gives "C:\A".
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

int CALLBACK BrowseCallback(HWND browser, UINT message, LPARAM parameter, LPARAM) {
  switch (message) {
    case BFFM_INITIALIZED:
      return static_cast<int>(SendMessageW(browser, BFFM_SETSELECTIONW, TRUE,
                                           reinterpret_cast<LPARAM>(BrowseStartFolder.c_str())));
    case BFFM_SELCHANGED: {
      // The call writes a terminated path into this MAX_PATH buffer, and c_str hands over text
      // that ends at that NUL.
      std::wstring path(MAX_PATH, L' ');
      if (!SHGetPathFromIDListW(reinterpret_cast<PCIDLIST_ABSOLUTE>(parameter), path.data())) {
        return 0;  // no file-system path: the status line stays as it is
      }
      return static_cast<int>(
          SendMessageW(browser, BFFM_SETSTATUSTEXTW, 0, reinterpret_cast<LPARAM>(path.c_str())));
    }
    default:
      return 0;
  }
}

std::string BrowseForFolder(std::intptr_t owner, const std::string& start_folder,
                            const std::string& title, bool new_style) {
  BrowseStartFolder = platform::WideFromUtf8(start_folder);
  const std::wstring wide_title = platform::WideFromUtf8(title);
  BROWSEINFOW info{};
  info.hwndOwner = reinterpret_cast<HWND>(owner);
  info.pidlRoot = nullptr;  // the whole shell namespace, from the desktop
  info.pszDisplayName = nullptr;
  info.lpszTitle = wide_title.c_str();
  info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_STATUSTEXT | (new_style ? BIF_NEWDIALOGSTYLE : 0u);
  info.lpfn = BrowseCallback;
  info.lParam = 0;
  PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&info);
  if (!chosen) return {};
  std::wstring path(MAX_PATH, L'\0');
  const BOOL has_path = SHGetPathFromIDListW(chosen, path.data());
  // Freed before the check, so a choice without a path still releases its item list.
  CoTaskMemFree(chosen);
  if (!has_path) return {};
  // Cut at the first NUL the call wrote, dropping the buffer's unused tail.
  path.resize(path.find(L'\0'));
  return Trimmed(platform::Utf8FromWide(path));
}

}  // namespace velunar::ui
