// The stored properties of the main window's progress bar PBar, as the window
// keeps them: lower-case names, read through UserControl_ReadProperties.
#pragma once

#include "controls/property_bag.h"

namespace velunar::controls {

// Navy well, green bar, no border band, 600 of 1000, "MS Sans Serif" 8.25 pt
// with the Turkish character set.
PropertyBag MainWindowPBarProperties();

}  // namespace velunar::controls
