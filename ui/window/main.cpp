// velunar: the window.
#include <QApplication>

#include "ui/system/qt_services.h"
#include "ui/window/app_settings.h"
#include "ui/window/frm_dirar.h"
#include "ui/window/mdl_velunar.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  velunar::ui::PrepareApplication(app);
  // The system routines act on the program's own windows while it runs.
  velunar::system::QtSystemServices services;
  velunar::ui::RegistryFolderSettings settings;
  const auto window = velunar::ui::ShowMainWindow(settings);
  return QApplication::exec();
}
