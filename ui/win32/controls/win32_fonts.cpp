/*
 * Builds GDI fonts from the controls' font objects. LogicalFont fills a LOGFONTW with the em
 * height in pixels, the weight and style flags, the charset, non-antialiased quality, pitch and
 * family from the family's kind, and the face that InstalledFamily picks with GdiFamilyInstalled
 * as its test. CreateGdiFont creates that font as it is. CreateFittingFont measures the text with
 * it and, while the text is too wide, recreates it with a narrower lfWidth. Each routine that
 * borrows the screen DC selects the previous object back before releasing it.
 */
#include "ui/win32/controls/win32_fonts.h"

#include <cmath>
#include <cwchar>

#include "platform/wide_text_win32.h"
#include "ui/rules/font_stand_ins.h"

namespace velunar::ui {
namespace {

// Pitch and family bits steer GDI towards a similar face when the named one is absent; sans serif,
// and any kind not listed, falls to swiss.
BYTE PitchAndFamily(FontKind kind) {
  switch (kind) {
    case FontKind::kMonospace:
      return FIXED_PITCH | FF_MODERN;
    case FontKind::kSerif:
      return VARIABLE_PITCH | FF_ROMAN;
    case FontKind::kSansSerif:
      break;
  }
  return VARIABLE_PITCH | FF_SWISS;
}

}  // namespace

// A family is installed when a font asked for by its name is a font of that
// name: the system answers a missing family with another face, and may name
// a substitute after the family asked for while it enumerates.
bool GdiFamilyInstalled(const std::string& family) {
  const std::wstring name = platform::WideFromUtf8(family);
  LOGFONTW wanted{};
  // An empty name, or one that cannot fit lfFaceName with its terminator, counts as not installed.
  if (name.empty() || name.size() >= LF_FACESIZE) return false;
  std::wmemcpy(wanted.lfFaceName, name.c_str(), name.size() + 1);
  wanted.lfCharSet = DEFAULT_CHARSET;
  HFONT font = CreateFontIndirectW(&wanted);
  if (!font) return false;
  HDC screen = GetDC(nullptr);
  HGDIOBJ before = SelectObject(screen, font);
  wchar_t face[LF_FACESIZE] = {};
  // The DC reports the face actually realised, which is compared case-insensitively with the name
  // asked for.
  GetTextFaceW(screen, LF_FACESIZE, face);
  // The previous object goes back into the DC before the font is deleted, so a selected font is
  // never deleted.
  SelectObject(screen, before);
  ReleaseDC(nullptr, screen);
  DeleteObject(font);
  return lstrcmpiW(face, name.c_str()) == 0;
}

int FontPixels(double points, int dots_per_inch) {
  // Points become pixels at 72 points per inch, rounded; a size of zero or less falls back to 8.25
  // points, e.g. 8.25 * 96 / 72 = 11 pixels, 12 points at 120 dpi = 20.
  return static_cast<int>(std::lround((points > 0 ? points : 8.25) * dots_per_inch / 72.0));
}

namespace {

LOGFONTW LogicalFont(const controls::StdFont& font, int dots_per_inch) {
  LOGFONTW wanted{};
  // A negative height asks GDI to match the character (em) height rather than the cell height.
  wanted.lfHeight = -FontPixels(font.size, dots_per_inch);  // the em height
  wanted.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
  wanted.lfItalic = font.italic ? TRUE : FALSE;
  wanted.lfUnderline = font.underline ? TRUE : FALSE;
  wanted.lfStrikeOut = font.strikethrough ? TRUE : FALSE;
  wanted.lfCharSet = static_cast<BYTE>(font.charset);
  wanted.lfOutPrecision = OUT_DEFAULT_PRECIS;
  wanted.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  wanted.lfQuality = NONANTIALIASED_QUALITY;
  wanted.lfPitchAndFamily = PitchAndFamily(KindOfFamily(font.name));
  const std::wstring face = platform::WideFromUtf8(InstalledFamily(font.name, GdiFamilyInstalled));
  // A face too long for lfFaceName leaves the name empty, so GDI chooses by pitch and family
  // alone.
  if (face.size() < LF_FACESIZE) std::wmemcpy(wanted.lfFaceName, face.c_str(), face.size() + 1);
  return wanted;
}

// The width `text` takes in `font`, and the font's average glyph width.
SIZE Measure(HFONT font, const std::wstring& text, LONG& average_width) {
  HDC screen = GetDC(nullptr);
  HGDIOBJ before = SelectObject(screen, font);
  SIZE size{};
  GetTextExtentPoint32W(screen, text.c_str(), static_cast<int>(text.size()), &size);
  TEXTMETRICW metrics{};
  GetTextMetricsW(screen, &metrics);
  average_width = metrics.tmAveCharWidth;
  SelectObject(screen, before);
  ReleaseDC(nullptr, screen);
  return size;
}

}  // namespace

HFONT CreateGdiFont(const controls::StdFont& font, int dots_per_inch) {
  const LOGFONTW wanted = LogicalFont(font, dots_per_inch);
  return CreateFontIndirectW(&wanted);
}

HFONT CreateFittingFont(const controls::StdFont& font, int dots_per_inch, const std::wstring& text,
                        int room) {
  LOGFONTW wanted = LogicalFont(font, dots_per_inch);
  HFONT made = CreateFontIndirectW(&wanted);
  LONG average = 0;
  // The first font is returned unchanged when creation failed, the text already fits, or the
  // average width is not positive, since lfWidth is taken from that average.
  if (!made || Measure(made, text, average).cx <= room || average <= 0) return made;
  // Widths of 98%, 96% … 50% of the average are tried, with integer division: an average of 7
  // gives 6 for every step from 98% to 86%, then 5 at 84%.
  for (LONG stretch = 98; stretch >= 50; stretch -= 2) {
    wanted.lfWidth = average * stretch / 100;
    HFONT narrower = CreateFontIndirectW(&wanted);
    // If a narrower font cannot be made, the last font made is kept and returned.
    if (!narrower) break;
    // The old font is deleted only once its replacement exists, so the caller gets exactly one
    // live font.
    DeleteObject(made);
    made = narrower;
    LONG unused = 0;
    // If even the 50% font is too wide, it is still the one returned.
    if (Measure(made, text, unused).cx <= room) break;
  }
  return made;
}

}  // namespace velunar::ui
