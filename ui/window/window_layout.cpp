/*
 * Places every control in twips from the window's inner size, with a floor of 6000 by 4000. Rows
 * stack from the top: title band, folder frame, status list, optional progress bar, and buttons in
 * the bottom right corner.
 */
#include "ui/window/window_layout.h"

#include <cmath>

namespace velunar::ui {

WindowLayout::WindowLayout() {
  // The lines start right of the logo and step down the band 90 twips apart;
  // their right ends are set by ArrangeControls before the window shows.
  for (int i = 0; i < kLineCount; ++i)
    line_spek[static_cast<std::size_t>(i)] = {900, 900, 240 + 90 * i};
}

void ArrangeControls(WindowLayout& layout, double inner_width, double inner_height,
                     bool pbar_visible) {
  // Sizes below the floor count as the floor, so controls never shrink further.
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

  layout.txt_kaynak.width = w - 2250;
  layout.cmd_kaynak.left = layout.txt_kaynak.left + layout.txt_kaynak.width + 30;
  layout.txt_hedef.width = w - 2250;
  layout.cmd_hedef.left = layout.txt_hedef.left + layout.txt_hedef.width + 30;

  TwipRect& list = layout.lst_durum;
  list.left = 30;
  list.top = frame.top + frame.height + 30;
  list.width = w - 60;
  // A visible progress bar takes 400 twips from the list; at height 4000 the list is 1350 high, or
  // 950.
  list.height = pbar_visible ? (h - 2650) - 400 : h - 2650;

  if (pbar_visible) {
    layout.pbar.left = 45;
    layout.pbar.top = list.top + list.height + 15;
    layout.pbar.width = w - 90;
  }

  TwipRect& exit = layout.cmd_cikis;
  // Exit sits 30 twips from the right and bottom edges, and Start 30 twips left of it on the same
  // row.
  exit.left = w - exit.width - 30;
  exit.top = h - exit.height - 30;
  layout.cmd_basla.left = exit.left - 30 - layout.cmd_basla.width;
  layout.cmd_basla.top = exit.top;
}

}  // namespace velunar::ui
