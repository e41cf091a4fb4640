/*
 * Sets up the application's names, its window icon and Turkish texts for Qt's dialogs, then
 * creates and shows the main window once AppRegKey has been set.
 */
#include "ui/qt/mdl_velunar.h"

#include <QApplication>
#include <QIcon>

#include "settings/app_reg_key.h"
#include "ui/qt/qt_frm_dirar.h"
#include "ui/qt/qt_turkish_texts.h"
#include "velunar/version.h"

namespace velunar::ui {

void PrepareApplication(QApplication& app) {
  app.setApplicationName(QString::fromLatin1(version::kProduct));
  app.setOrganizationName(QString::fromLatin1(version::kCompany));
  app.setApplicationVersion(QString::fromLatin1(version::kVersionText));
  QIcon icon;
  // The icon gets one picture from the resources at each of 16, 32 and 48 pixels.
  for (const int size : {16, 32, 48})
    icon.addFile(QStringLiteral(":/velunar/velunar-%1.png").arg(size));
  app.setWindowIcon(icon);
  // Qt's own dialogs (the folder chooser) speak Turkish, like the program.
  InstallTurkishTexts();
}

std::unique_ptr<QtFrmDirar> ShowMainWindow(FolderSettings& settings) {
  // Set before the window is constructed, because its constructor already runs the presenter's
  // Load.
  settings::AppRegKey = settings::AppRegKeyFromVersion();
  auto window = std::make_unique<QtFrmDirar>(settings);
  window->show();
  // The caller owns the window, which lives as long as the returned pointer.
  return window;
}

}  // namespace velunar::ui
