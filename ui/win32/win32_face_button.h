// The window's push buttons drawn in their own face colour, as the system's
// buttons are drawn in the system's: an owner-drawn button (BS_OWNERDRAW)
// hands its WM_DRAWITEM to DrawFaceButton. Raised when up, sunken while
// pressed, the text centred (grey while disabled), the focus rectangle while
// it has the focus, and the dark outline of the default button.
#pragma once

#include <windows.h>

namespace velunar::ui {

void DrawFaceButton(const DRAWITEMSTRUCT& item, COLORREF face, bool shows_as_default);

}  // namespace velunar::ui
