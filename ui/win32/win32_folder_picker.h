// MdlGenelAPI's folder picker on Windows: the shell's folder browser with a
// title, the start folder selected when it opens, file-system folders only,
// and a status line that shows the path of the selected folder.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

namespace velunar::ui {

// The start folder of the last browser, kept between calls; the callback
// selects it when a browser opens.
extern std::wstring BrowseStartFolder;

// Returns the chosen folder's full path without blanks around it, or empty
// text when the user cancels or the choice has no file-system path. `owner`
// is the browser's owner window (0: none, so the window behind it stays
// usable); `new_style` asks for the resizable browser.
std::string BrowseForFolder(std::intptr_t owner, const std::string& start_folder,
                            const std::string& title, bool new_style);

// The browser's callback: selects BrowseStartFolder when the browser opens
// and shows the newly selected folder's path in its status line, but only
// for a folder with a file-system path. Returns the answer to the message it
// sent, else 0.
int CALLBACK BrowseCallback(HWND browser, UINT message, LPARAM parameter, LPARAM data);

}  // namespace velunar::ui
