#include "ui/qt/qt_folder_picker.h"

#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTreeView>
#include <algorithm>

#include "platform/known_folders.h"
#include "ui/qt/qt_turkish_texts.h"

namespace velunar::ui {

std::string BrowseStartFolder;

namespace {

BrowseHook& Hook() {
  static BrowseHook hook;
  return hook;
}

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

QString StartFolder(const std::string& start) {
  if (start == "C:\\" || start.empty())
    return QString::fromStdString(platform::NativeKnownFolders().SystemDriveRootPath());
  return QString::fromStdString(start);
}

// A status line under the chooser, as the system browser has one.
void AddStatusLine(QFileDialog& dialog) {
  auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
  if (!grid) return;
  auto* status = new QLabel(&dialog);
  status->setObjectName(QStringLiteral("BrowseStatus"));
  // It shows folder paths, which may look like markup: plain text only.
  status->setTextFormat(Qt::PlainText);
  status->setTextInteractionFlags(Qt::TextSelectableByMouse);
  grid->addWidget(status, grid->rowCount(), 0, 1, grid->columnCount());
}

// The chooser's "Değiştirilme Tarihi" column in Turkish, whatever the
// locale the program was started in (Qt writes the system's own).
class TurkishDates final : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;
  static constexpr int kDateColumn = 3;

  QVariant data(const QModelIndex& index, int role) const override {
    if (role == Qt::DisplayRole && index.column() == kDateColumn) {
      if (auto* files = qobject_cast<QFileSystemModel*>(sourceModel())) {
        const QDateTime modified = files->lastModified(mapToSource(index));
        if (modified.isValid()) return TurkishLocale().toString(modified, QLocale::ShortFormat);
      }
    }
    return QIdentityProxyModel::data(index, role);
  }
};

// The name field takes a typed path without a list of suggestions under it.
// That list grabs the keyboard while it shows; when the X server's focus
// events for the grab came late, after the list had closed, Qt counted the
// chooser as inactive and its name field as unfocused while the keys still
// went in, and the chooser then kept the folders it had selected along the
// way (the typed path's parent among them): Enter took the parent.
void NoSuggestionList(QFileDialog& dialog) {
  if (auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
    name->setCompleter(nullptr);
}

// Every column of the detailed list as wide as its header, and the date
// column as wide as a date: nothing the chooser shows is cut.
void FitColumns(QFileDialog& dialog) {
  auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  if (!view) return;
  QHeaderView* header = view->header();
  const QString widest_date =
      TurkishLocale().toString(QDateTime(QDate(2000, 12, 28), QTime(20, 58)), QLocale::ShortFormat);
  const int date_width =
      view->fontMetrics().horizontalAdvance(widest_date) +
      2 * view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) +
      view->fontMetrics().averageCharWidth() * 2;
  for (int column = 1; column < header->count(); ++column) {
    int width = std::max(header->sectionSize(column), header->sectionSizeHint(column));
    if (column == TurkishDates::kDateColumn) width = std::max(width, date_width);
    header->resizeSection(column, width);
  }
}

}  // namespace

void SetBrowseHook(BrowseHook hook) {
  Hook() = std::move(hook);
}

int BrowseCallback(QFileDialog& dialog, int message, const QString& item) {
  if (message == kBrowseInitialized) {
    dialog.setDirectory(StartFolder(BrowseStartFolder));
    // Selecting the start folder moves the selection: the status line shows
    // its path from the start.
    BrowseCallback(dialog, kBrowseSelectionChanged, dialog.directory().absolutePath());
  } else if (message == kBrowseSelectionChanged && QFileInfo(item).isDir()) {
    if (auto* status = dialog.findChild<QLabel*>(QStringLiteral("BrowseStatus"))) {
      status->setText(QDir::toNativeSeparators(QFileInfo(item).absoluteFilePath()));
    }
  }
  return 0;
}

std::string BrowseForFolder(std::intptr_t /*owner*/, const std::string& start_folder,
                            const std::string& title, bool new_style) {
  BrowseStartFolder = start_folder;
  if (Hook()) return Trimmed(Hook()(title, start_folder));

  InstallTurkishTexts();
  QFileDialog dialog(nullptr, QString::fromStdString(title));
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly, true);
  // Qt's own chooser, so that the status line has a place.
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setSizeGripEnabled(new_style);
  dialog.setProxyModel(new TurkishDates(&dialog));
  AddStatusLine(dialog);
  FitColumns(dialog);
  NoSuggestionList(dialog);
  dialog.setWindowModality(Qt::NonModal);
  BrowseCallback(dialog, kBrowseInitialized, QString());
  QObject::connect(&dialog, &QFileDialog::currentChanged, &dialog, [&dialog](const QString& item) {
    BrowseCallback(dialog, kBrowseSelectionChanged, item);
  });

  QEventLoop loop;
  QObject::connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
  dialog.show();
  loop.exec();

  if (dialog.result() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  const QString chosen = dialog.selectedFiles().constFirst();
  if (!QFileInfo(chosen).isDir()) return {};
  return Trimmed(QDir::toNativeSeparators(chosen).toStdString());
}

}  // namespace velunar::ui
