// velunar: the window.
#include <QApplication>

#include "ui/window/app_settings.h"
#include "ui/window/frm_dirar.h"
#include "ui/window/mdl_velunar.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  velunar::ui::PrepareApplication(app);
  velunar::ui::RegistryFolderSettings settings;
  const auto window = velunar::ui::ShowMainWindow(settings);
  return QApplication::exec();
}
