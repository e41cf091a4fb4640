// MdlVelunar: the program's start. Sets the application up (Turkish for Qt's
// own dialogs, the font stand-ins, the icon, AppRegKey) and shows FrmDirar.
#pragma once

#include <memory>

class QApplication;

namespace velunar::ui {

class QtFrmDirar;
class FolderSettings;

// Everything the application needs before its first window.
void PrepareApplication(QApplication& app);
// Sets AppRegKey and shows the main window as an ordinary window.
std::unique_ptr<QtFrmDirar> ShowMainWindow(FolderSettings& settings);

}  // namespace velunar::ui
