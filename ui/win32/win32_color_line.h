// LineSpek(i): a line of the title band, a small child window that is all
// one colour. Setting its colour repaints it.
#pragma once

#include <windows.h>

#include "portable/color.h"

namespace velunar::ui {

// Makes a line window; its colour starts black.
HWND CreateColorLine(HWND parent, int id);
void SetLineColor(HWND line, portable::Color color);

}  // namespace velunar::ui
