// velunar: the window.
#include <QApplication>

#include "ui/qt/mdl_velunar.h"
#include "ui/qt/qt_frm_dirar.h"
#include "ui/qt/system/qt_services.h"
#include "ui/rules/app_settings.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  velunar::ui::PrepareApplication(app);
  // The system routines act on the program's own windows while it runs.
  velunar::system::QtSystemServices services;
  velunar::ui::RegistryFolderSettings settings;
  const auto window = velunar::ui::ShowMainWindow(settings);
  return QApplication::exec();
}
