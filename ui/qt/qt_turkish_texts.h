// Qt's own texts in Turkish whatever the locale: the folder chooser, its
// menus and a line edit's menu come from Qt's Turkish translations
// (qt6-translations-l10n); the few texts those lack get our own words, and
// dates are written the Turkish way.
#pragma once

#include <QLocale>

namespace velunar::ui {

// Installs the translations into the running application, once; later calls
// do nothing.
void InstallTurkishTexts();

// The locale the program writes dates and numbers in: Turkish, Turkey.
QLocale TurkishLocale();

}  // namespace velunar::ui
