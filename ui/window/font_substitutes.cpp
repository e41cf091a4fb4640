/*
 * Registers process-wide fallback families with QFont for each Windows family the window asks for,
 * so a request for "Tahoma" resolves to DejaVu Sans, or to Liberation Sans where that is missing.
 */
#include "ui/window/font_substitutes.h"

#include <QFont>
#include <QStringList>

namespace velunar::ui {

void InstallFontSubstitutes() {
  struct Substitute {
    const char* family;
    const char* stand_ins;
  };
  // Metric-compatible Liberation fonts where there is one, DejaVu otherwise.
  static constexpr Substitute kSubstitutes[] = {
      {"Arial", "Liberation Sans,DejaVu Sans"},
      {"Courier New", "Liberation Mono,DejaVu Sans Mono"},
      {"MS Sans Serif", "Liberation Sans,DejaVu Sans"},
      {"Tahoma", "DejaVu Sans,Liberation Sans"},
      {"Verdana", "DejaVu Sans,Liberation Sans"},
      {"Lucida Sans Unicode", "DejaVu Sans,Liberation Sans"},
      {"Impact", "DejaVu Sans Condensed,DejaVu Sans,Liberation Sans Narrow"},
  };
  // Each stand_ins text is split on commas, and the resulting order is the order QFont tries the
  // families in.
  for (const Substitute& substitute : kSubstitutes) {
    QFont::insertSubstitutions(QString::fromLatin1(substitute.family),
                               QString::fromLatin1(substitute.stand_ins).split(u','));
  }
}

}  // namespace velunar::ui
