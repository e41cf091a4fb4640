/*
 * Shows the system's message box over the window, titled with the product name from the version
 * information, with the UTF-8 title and text turned to UTF-16 for MessageBoxW.
 */
#include "ui/win32/win32_message_box.h"

#include "platform/wide_text_win32.h"
#include "velunar/version.h"

namespace velunar::ui {
namespace {

// The texts carry Windows line breaks already.
int Box(HWND owner, const std::string& text, UINT buttons) {
  const std::wstring title = platform::WideFromUtf8(version::kProduct);
  const std::wstring body = platform::WideFromUtf8(text);
  return MessageBoxW(owner, body.c_str(), title.c_str(), buttons);
}

}  // namespace

void ShowNoticeBox(HWND owner, const std::string& text) {
  Box(owner, text, MB_OK);
}

bool AskYesNoBox(HWND owner, const std::string& text) {
  // Yes is the first button, so MB_DEFBUTTON1 makes it the default; any other answer gives false.
  return Box(owner, text, MB_YESNO | MB_DEFBUTTON1) == IDYES;
}

}  // namespace velunar::ui
