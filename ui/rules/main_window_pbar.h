// The stored properties of the main window's progress bar PBar, as the window
// keeps them: lower-case names, which the bar finds whatever their case.
#pragma once

#include "controls/property_bag.h"

namespace velunar::ui {

// Navy well, green bar, no border band, 600 of 1000, "MS Sans Serif" 8.25 pt
// with the Turkish character set.
controls::PropertyBag MainWindowPBarProperties();

}  // namespace velunar::ui
