// The places and sizes of the main window's controls, in twips, and
// ArrangeControls, which fits them to the window's inner size.
#pragma once

#include <array>

namespace velunar::ui {

struct TwipRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const TwipRect&) const = default;
};

// A horizontal line of the title band: from x1 to x2 at height y.
struct TwipLine {
  int x1 = 0;
  int x2 = 0;
  int y = 0;
  bool operator==(const TwipLine&) const = default;
};

inline constexpr int kLineCount = 7;

// Every control's place as the window opens. The browse buttons and the
// text boxes are placed inside the frame; everything else in the window's
// inner area.
struct WindowLayout {
  TwipRect lbl_baslik{15, 15, 8040, 945};
  TwipRect image1{135, 195, 675, 660};
  std::array<TwipLine, kLineCount> line_spek{};
  TwipRect frm_klasor{45, 1005, 7980, 1110};
  TwipRect label2{105, 300, 1530, 315};
  TwipRect txt_kaynak{1680, 300, 5760, 315};
  TwipRect cmd_kaynak{7485, 315, 345, 285};
  TwipRect label4{105, 660, 1530, 315};
  TwipRect txt_hedef{1680, 660, 5760, 315};
  TwipRect cmd_hedef{7485, 675, 345, 285};
  TwipRect lst_durum{30, 2160, 7995, 2220};
  TwipRect pbar{45, 4545, 7965, 360};
  TwipRect cmd_basla{5085, 4980, 1410, 420};
  TwipRect cmd_cikis{6570, 4980, 1410, 420};

  WindowLayout();
};

// The window's inner size when it opens, and its place on the screen.
inline constexpr int kOpeningWidth = 8055;
inline constexpr int kOpeningHeight = 5520;
inline constexpr int kOpeningLeft = 2595;
inline constexpr int kOpeningTop = 2820;

// The title's stand-in font may be wider than Impact. The title (with its
// two closing blanks) must stand clear of the coloured lines, whose right
// ends lie 3850 twips and more left of the band's right end, with room
// between them as the design has it: the font is narrowed until the title
// fits into this many twips, measured from the band's right end.
inline constexpr int kTitleRoom = 3850 + 30 - 450;

// Places the controls for an inner area of the given size; a window smaller
// than 6000 x 4000 twips keeps the arrangement for that size. A hidden
// progress bar is not moved.
void ArrangeControls(WindowLayout& layout, double inner_width, double inner_height,
                     bool pbar_visible);

// The window's controls, in the order in which they are placed.
enum class Control : int {
  kLblBaslik,
  kImage1,
  kLineSpek0,  // kLineSpek0 + i for LineSpek(i), i = 0 to 6
  kFrmKlasor = kLineSpek0 + kLineCount,
  kLabel2,
  kTxtKaynak,
  kCmdKaynak,
  kLabel4,
  kTxtHedef,
  kCmdHedef,
  kLstDurum,
  kPBar,
  kCmdBasla,
  kCmdCikis,
};
inline constexpr int kControlCount = static_cast<int>(Control::kCmdCikis) + 1;

inline constexpr Control LineSpek(int line) {
  return static_cast<Control>(static_cast<int>(Control::kLineSpek0) + line);
}

struct PixelRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const PixelRect&) const = default;
};

// A control's place in pixels: inside its container (the frame for what the
// frame holds, else the window), and in the window's inner area. Each is
// rounded from twips number by number, so a frame's child is not simply its
// place in the frame moved by the frame's corner.
struct ControlPlace {
  PixelRect in_container;
  PixelRect in_window;
  bool operator==(const ControlPlace&) const = default;
};

// How thick the coloured lines are drawn, in pixels, at every dots per inch.
inline constexpr int kLineThickness = 3;

// Every control's place for the screen's dots per inch, in the order of
// Control.
std::array<ControlPlace, kControlCount> ControlPlaces(const WindowLayout& layout,
                                                      double dots_per_inch);

}  // namespace velunar::ui
