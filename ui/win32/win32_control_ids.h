// The child window identifiers of the main window's controls: the window
// finds its controls by them (GetDlgItem), and so do tests and tools that
// look at the running window from outside.
#pragma once

namespace velunar::ui::win32_ids {

// The main window's class name, by which it can be found (FindWindowW).
inline constexpr wchar_t kMainWindowClass[] = L"VelunarFrmDirar";

enum ControlId : int {
  kLblBaslik = 100,
  kImage1 = 101,
  kLineSpek0 = 110,  // kLineSpek0 + i for LineSpek(i), i = 0 to 6
  kFrmKlasor = 120,
  kLabel2 = 121,
  kTxtKaynak = 122,
  kCmdKaynak = 123,
  kLabel4 = 124,
  kTxtHedef = 125,
  kCmdHedef = 126,
  kLstDurum = 130,
  kPBar = 131,
  kCmdBasla = 140,
  kCmdCikis = 141,
};

}  // namespace velunar::ui::win32_ids
