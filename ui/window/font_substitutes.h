// The Windows fonts that the window names, mapped onto close fonts that
// Debian installs (DejaVu and Liberation), for the whole application.
#pragma once

namespace velunar::ui {

void InstallFontSubstitutes();

}  // namespace velunar::ui
