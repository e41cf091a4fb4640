// The window's message boxes are the system's: titled with the program's
// name from its version information, without an icon, owned by the window.
#pragma once

#include <windows.h>

#include <string>

namespace velunar::ui {

// A notice with the single button OK.
void ShowNoticeBox(HWND owner, const std::string& text);
// A question with Yes (the default) and No; true for Yes.
bool AskYesNoBox(HWND owner, const std::string& text);

}  // namespace velunar::ui
