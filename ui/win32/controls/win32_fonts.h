// GDI fonts from the controls' font objects: the face the font table picks
// (the Windows font itself where it is installed, else its stand-in), its
// size in points turned into pixels at the given dots per inch, whole pixels
// in the text's colour (no antialiasing), as the bar's original draws.
#pragma once

#include <windows.h>

#include <string>

#include "controls/std_font.h"

namespace velunar::ui {

// Whether the system has a font of this family (not a substitute for it).
bool GdiFamilyInstalled(const std::string& family);

// A new GDI font for the font object; the caller deletes it (DeleteObject).
HFONT CreateGdiFont(const controls::StdFont& font, int dots_per_inch);

// The pixel height of a font of `points` points: the em height, as the
// system sizes a font from its point size.
int FontPixels(double points, int dots_per_inch);

// A GDI font like CreateGdiFont's, narrowed where `text` would be wider than
// `room` pixels: its glyphs are made narrower step by step, down to half
// their width, until the text fits.
HFONT CreateFittingFont(const controls::StdFont& font, int dots_per_inch, const std::wstring& text,
                        int room);

}  // namespace velunar::ui
