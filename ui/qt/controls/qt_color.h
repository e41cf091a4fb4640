// The program's colours (red in the lowest byte) as Qt's: the one place
// where they turn into QColor, for the progress bar's picture and the
// window's title lines alike.
#pragma once

#include <QColor>

#include "portable/color.h"

namespace velunar::ui {

inline QColor ToQColor(portable::Color color) {
  return {portable::RedOf(color), portable::GreenOf(color), portable::BlueOf(color)};
}

}  // namespace velunar::ui
