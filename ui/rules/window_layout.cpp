/*
 * Fits the main window's controls to its inner size in twips, then turns the twips into pixel
 * places. ArrangeControls edits a WindowLayout in place, stretching widths and pinning the two
 * buttons to the bottom-right corner. ControlPlaces converts each rectangle for one dots per inch.
 */
#include "ui/rules/window_layout.h"

#include <algorithm>
#include <cmath>

#include "ui/rules/twips.h"

namespace velunar::ui {

WindowLayout::WindowLayout() {
  // The lines start right of the logo and step down the band 90 twips apart;
  // their right ends are set by ArrangeControls before the window shows.
  for (int i = 0; i < kLineCount; ++i)
    line_spek[static_cast<std::size_t>(i)] = {900, 900, 240 + 90 * i};
}

void ArrangeControls(WindowLayout& layout, double inner_width, double inner_height,
                     bool pbar_visible) {
  // Smaller sizes are raised before rounding: an inner width of 5000 arranges as 6000.
  const int w = static_cast<int>(std::lround(inner_width > 6000 ? inner_width : 6000));
  const int h = static_cast<int>(std::lround(inner_height > 4000 ? inner_height : 4000));

  TwipRect& title = layout.lbl_baslik;
  title.left = 30;
  title.top = 30;
  title.width = w - 60;
  for (int i = 0; i < kLineCount; ++i) {
    layout.line_spek[static_cast<std::size_t>(i)].x2 = title.width - 3850 - 30 * i;
  }

  TwipRect& frame = layout.frm_klasor;
  frame.left = 30;
  frame.top = title.top + title.height + 45;
  frame.width = w - 60;

  // These are frame coordinates. At w 8055 each box is 5805 wide, and its button starts at 1680 +
  // 5805 + 30 = 7515.
  layout.txt_kaynak.width = w - 2250;
  layout.cmd_kaynak.left = layout.txt_kaynak.left + layout.txt_kaynak.width + 30;
  layout.txt_hedef.width = w - 2250;
  layout.cmd_hedef.left = layout.txt_hedef.left + layout.txt_hedef.width + 30;

  TwipRect& list = layout.lst_durum;
  list.left = 30;
  list.top = frame.top + frame.height + 30;
  list.width = w - 60;
  // The shown bar takes 400 twips from the list: an inner height of 5520 gives a list 2870 tall,
  // or 2470 with the bar.
  list.height = pbar_visible ? (h - 2650) - 400 : h - 2650;

  if (pbar_visible) {
    layout.pbar.left = 45;
    layout.pbar.top = list.top + list.height + 15;
    layout.pbar.width = w - 90;
  }

  TwipRect& exit = layout.cmd_cikis;
  // Both buttons keep their sizes. At 8055 by 5520, Exit sits at 6615, 5070 and Start at 5175,
  // 5070.
  exit.left = w - exit.width - 30;
  exit.top = h - exit.height - 30;
  layout.cmd_basla.left = exit.left - 30 - layout.cmd_basla.width;
  layout.cmd_basla.top = exit.top;
}

namespace {

PixelRect Pixels(const TwipRect& rect, double dpi, int left_offset = 0, int top_offset = 0) {
  return {TwipsToPixels(rect.left + left_offset, dpi), TwipsToPixels(rect.top + top_offset, dpi),
          TwipsToPixels(rect.width, dpi), TwipsToPixels(rect.height, dpi)};
}

ControlPlace InWindow(const TwipRect& rect, double dpi) {
  const PixelRect place = Pixels(rect, dpi);
  return {place, place};
}

// What the frame holds: placed from the frame's corner inside the frame, and
// with the frame's corner added before rounding in the window.
ControlPlace InFrame(const TwipRect& rect, const TwipRect& frame, double dpi) {
  // At 144 dpi, a child at left 105 rounds to 11 inside the frame and the frame's left of 45
  // rounds to 5. The child's window place comes from 150 and gives 15, not 16.
  return {Pixels(rect, dpi), Pixels(rect, dpi, frame.left, frame.top)};
}

}  // namespace

std::array<ControlPlace, kControlCount> ControlPlaces(const WindowLayout& layout,
                                                      double dots_per_inch) {
  const double dpi = dots_per_inch;
  std::array<ControlPlace, kControlCount> places{};
  const auto set = [&places](Control control, const ControlPlace& place) {
    places[static_cast<std::size_t>(control)] = place;
  };
  set(Control::kLblBaslik, InWindow(layout.lbl_baslik, dpi));
  set(Control::kImage1, InWindow(layout.image1, dpi));
  for (int i = 0; i < kLineCount; ++i) {
    const TwipLine& line = layout.line_spek[static_cast<std::size_t>(i)];
    const int x1 = TwipsToPixels(line.x1, dpi);
    const int x2 = TwipsToPixels(line.x2, dpi);
    const PixelRect place{x1, TwipsToPixels(line.y, dpi) - kLineThickness / 2, std::max(x2 - x1, 0),
                          kLineThickness};
    set(LineSpek(i), {place, place});
  }
  const TwipRect& frame = layout.frm_klasor;
  set(Control::kFrmKlasor, InWindow(frame, dpi));
  set(Control::kLabel2, InFrame(layout.label2, frame, dpi));
  set(Control::kTxtKaynak, InFrame(layout.txt_kaynak, frame, dpi));
  set(Control::kCmdKaynak, InFrame(layout.cmd_kaynak, frame, dpi));
  set(Control::kLabel4, InFrame(layout.label4, frame, dpi));
  set(Control::kTxtHedef, InFrame(layout.txt_hedef, frame, dpi));
  set(Control::kCmdHedef, InFrame(layout.cmd_hedef, frame, dpi));
  set(Control::kLstDurum, InWindow(layout.lst_durum, dpi));
  set(Control::kPBar, InWindow(layout.pbar, dpi));
  set(Control::kCmdBasla, InWindow(layout.cmd_basla, dpi));
  set(Control::kCmdCikis, InWindow(layout.cmd_cikis, dpi));
  return places;
}

}  // namespace velunar::ui
