/*
 * Shows a folder chooser and returns the folder picked, with native separators and outer spaces
 * trimmed, or an empty string when nothing usable was chosen. BrowseForFolder builds Qt's own
 * directory dialog and feeds it to BrowseCallback, which handles an initialisation message and a
 * selection-change message the way a system browse callback does. The initialisation message sets
 * the start folder, and the selection-change message writes the folder under the cursor into a
 * status line. A hook set through SetBrowseHook replaces the dialog altogether, and its answer is
 * trimmed the same way.
 */
#include "ui/window/folder_picker.h"

#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>

#include "platform/system_folders.h"

namespace velunar::ui {

// Start folder of the latest BrowseForFolder call, read by BrowseCallback when the initialisation
// message arrives.
std::string BrowseStartFolder;

namespace {

BrowseHook& Hook() {
  static BrowseHook hook;
  return hook;
}

// Only spaces are trimmed, not tabs; "  D:\a " gives "D:\a", and an all-space or empty text gives
// "".
std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Both "C:\" and an empty start fall back to the system drive's root path.
QString StartFolder(const std::string& start) {
  if (start == "C:\\" || start.empty())
    return QString::fromStdString(platform::SystemDriveRootPath());
  return QString::fromStdString(start);
}

// A status line under the chooser, as the system browser has one.
void AddStatusLine(QFileDialog& dialog) {
  // The status line is added only when the dialog's layout is a grid; otherwise there is none, and
  // BrowseCallback's findChild finds nothing to update.
  auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
  if (!grid) return;
  auto* status = new QLabel(&dialog);
  status->setObjectName(QStringLiteral("BrowseStatus"));
  status->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // Goes in a new row below all existing rows, spanning every column.
  grid->addWidget(status, grid->rowCount(), 0, 1, grid->columnCount());
}

}  // namespace

void SetBrowseHook(BrowseHook hook) {
  Hook() = std::move(hook);
}

int BrowseCallback(QFileDialog& dialog, int message, const QString& item) {
  if (message == kBrowseInitialized) {
    dialog.setDirectory(StartFolder(BrowseStartFolder));
  } else if (message == kBrowseSelectionChanged && QFileInfo(item).isDir()) {
    if (auto* status = dialog.findChild<QLabel*>(QStringLiteral("BrowseStatus"))) {
      status->setText(QDir::toNativeSeparators(QFileInfo(item).absoluteFilePath()));
    }
  }
  // The return value is always 0, whatever the message.
  return 0;
}

std::string BrowseForFolder(std::intptr_t /*owner*/, const std::string& start_folder,
                            const std::string& title, bool new_style) {
  BrowseStartFolder = start_folder;
  // The start folder is recorded before the hook runs, so BrowseStartFolder is current on both
  // paths.
  if (Hook()) return Trimmed(Hook()(title, start_folder));

  QFileDialog dialog(nullptr, QString::fromStdString(title));
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly, true);
  // Qt's own chooser, so that the status line has a place.
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setSizeGripEnabled(new_style);
  AddStatusLine(dialog);
  // Non-modal, with a local event loop below that waits for finished, so the call still blocks
  // until the dialog closes while other windows keep getting events.
  dialog.setWindowModality(Qt::NonModal);
  BrowseCallback(dialog, kBrowseInitialized, QString());
  QObject::connect(&dialog, &QFileDialog::currentChanged, &dialog, [&dialog](const QString& item) {
    BrowseCallback(dialog, kBrowseSelectionChanged, item);
  });

  QEventLoop loop;
  QObject::connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
  dialog.show();
  loop.exec();

  // Cancelling, or closing with no selection, gives an empty string.
  if (dialog.result() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  const QString chosen = dialog.selectedFiles().constFirst();
  // A chosen entry that is not a directory also gives an empty string.
  if (!QFileInfo(chosen).isDir()) return {};
  return Trimmed(QDir::toNativeSeparators(chosen).toStdString());
}

}  // namespace velunar::ui
