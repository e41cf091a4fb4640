/*
 * Tests BrowseForFolder, the folder chooser built on QFileDialog, by driving the real dialog while
 * the call that shows it waits. WhenChooserOpens queues work that finds the open chooser, checks
 * or changes it, then closes it with accept or reject so the call returns. BrowseCallback is
 * exercised with kBrowseInitialized and kBrowseSelectionChanged, reading BrowseStartFolder and
 * updating the label named "BrowseStatus". SetBrowseHook replaces the dialog with a function whose
 * answer is returned instead.
 */
#include "ui/qt/qt_folder_picker.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

namespace velunar::ui {
namespace {

// Runs `act` on the chooser once it is open.
void WhenChooserOpens(std::function<void(QFileDialog&)> act) {
  // A zero-delay timer fires only when an event loop next runs, so this must be queued before the
  // blocking BrowseForFolder call that opens the chooser.
  QTimer::singleShot(0, [act] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible()) {
        act(*dialog);
        return;
      }
    }
    // Reached when no visible QFileDialog is among the top-level widgets; the call under test then
    // keeps waiting, since nothing closes the chooser.
    ADD_FAILURE() << "no chooser open";
  });
}

// The drive-style start "C:\\" opens at "/", while BrowseStartFolder keeps the start exactly as it
// was passed.
TEST(BrowseForFolderTest, ChooserOffersFoldersFromTheDriveRootAndReturnsTheChoice) {
  testing::TempFolder dir;
  testing::MakeFolder(dir / "Belgeler ve Çizimler");
  const std::string chosen = dir / "Belgeler ve Çizimler";
  QString status;
  WhenChooserOpens([&](QFileDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Kaynak Klasörü Seçiniz..."));
    EXPECT_EQ(dialog.directory().absolutePath(), QStringLiteral("/"));
    EXPECT_EQ(dialog.fileMode(), QFileDialog::Directory);
    EXPECT_TRUE(dialog.testOption(QFileDialog::ShowDirsOnly));
    EXPECT_FALSE(dialog.isModal()) << "the window behind stays usable";
    dialog.setDirectory(QString::fromStdString(dir.path()));
    dialog.selectFile(QString::fromStdString(chosen));
    // The signal is emitted by hand so the status label updates now, without waiting for the view
    // to report the selection.
    emit dialog.currentChanged(QString::fromStdString(chosen));
    status = dialog.findChild<QLabel*>(QStringLiteral("BrowseStatus"))->text();
    QMetaObject::invokeMethod(&dialog, "accept");
  });
  EXPECT_EQ(BrowseForFolder(0, "C:\\", "Kaynak Klasörü Seçiniz...", true), chosen);
  EXPECT_EQ(status.toStdString(), chosen);
  EXPECT_EQ(BrowseStartFolder, "C:\\");
}

// Calls BrowseCallback directly inside the open chooser, so each step's effect on the status line
// is seen in isolation.
TEST(BrowseForFolderTest, CallbackSelectsTheStartAndShowsOnlyFolderPaths) {
  testing::TempFolder dir;
  testing::WriteFile(dir / "dosya", "x");
  QString status;
  WhenChooserOpens([&](QFileDialog& dialog) {
    auto* line = dialog.findChild<QLabel*>(QStringLiteral("BrowseStatus"));
    BrowseStartFolder = dir.path();
    EXPECT_EQ(BrowseCallback(dialog, kBrowseInitialized, QString()), 0);
    // dir.path() ends with a slash and absolutePath() does not, hence the appended "/".
    EXPECT_EQ(dialog.directory().absolutePath() + "/", QString::fromStdString(dir.path()));
    EXPECT_EQ(line->text() + "/", QString::fromStdString(dir.path()))
        << "the start folder is selected, so the status line shows it at once";
    // Selecting a plain file must leave the line at the start folder shown just before.
    BrowseCallback(dialog, kBrowseSelectionChanged, QString::fromStdString(dir / "dosya"));
    EXPECT_EQ(line->text() + "/", QString::fromStdString(dir.path()))
        << "a file is no folder: the line keeps what it showed";
    BrowseCallback(dialog, kBrowseSelectionChanged, QStringLiteral("/usr"));
    status = line->text();
    dialog.reject();
  });
  BrowseForFolder(0, "C:\\", "t", true);
  EXPECT_EQ(status, QStringLiteral("/usr"));
}

// A folder named like markup shows in the status line as it is written.
TEST(BrowseForFolderTest, StatusLineShowsAFolderNamedLikeMarkupAsWritten) {
  testing::TempFolder dir;
  testing::MakeFolder(dir / "<b>x</b>");
  QString status;
  // Starts as AutoText so the PlainText check fails if the chooser never opened and the lambda
  // never ran.
  Qt::TextFormat format = Qt::AutoText;
  WhenChooserOpens([&](QFileDialog& dialog) {
    auto* line = dialog.findChild<QLabel*>(QStringLiteral("BrowseStatus"));
    BrowseCallback(dialog, kBrowseSelectionChanged, QString::fromStdString(dir / "<b>x</b>"));
    status = line->text();
    format = line->textFormat();
    dialog.reject();
  });
  BrowseForFolder(0, "C:\\", "Kaynak Klasörü Seçiniz...", true);
  EXPECT_EQ(status.toStdString(), dir / "<b>x</b>");
  EXPECT_EQ(format, Qt::PlainText);
}

// With no selection made yet, the line shows "/", the folder that "C:\\" opens at.
TEST(BrowseForFolderTest, StatusLineShowsTheStartFolderWhenTheChooserOpens) {
  QString status;
  WhenChooserOpens([&](QFileDialog& dialog) {
    status = dialog.findChild<QLabel*>(QStringLiteral("BrowseStatus"))->text();
    dialog.reject();
  });
  BrowseForFolder(0, "C:\\", "Kaynak Klasörü Seçiniz...", true);
  EXPECT_EQ(status, QStringLiteral("/"));
}

// Whatever the locale the program runs in (the tests run in the C locale),
// everything the chooser shows is Turkish, and no column header is cut.
TEST(BrowseForFolderTest, ChooserReadsTurkishAndCutsNoHeader) {
  testing::TempFolder dir;
  testing::MakeFolder(dir / "Belgeler");
  const QDateTime modified(QDate(2026, 3, 5), QTime(14, 7));
  testing::SetModified(dir / "Belgeler", modified.toSecsSinceEpoch());
  std::vector<std::string> seen;
  WhenChooserOpens([&](QFileDialog& dialog) {
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(view, nullptr);
    QAbstractItemModel* model = view->model();
    QModelIndex row;
    // The view's rows appear some time after the chooser opens, so it polls every 10 ms for up to
    // 5 seconds for the "Belgeler" row.
    QDeadlineTimer deadline(5000);
    while (!row.isValid() && !deadline.hasExpired()) {
      QTest::qWait(10);
      for (int r = 0; r < model->rowCount(view->rootIndex()); ++r) {
        const QModelIndex name = model->index(r, 0, view->rootIndex());
        if (name.data().toString() == QStringLiteral("Belgeler")) row = name;
      }
    }
    ASSERT_TRUE(row.isValid()) << "the folder never showed";
    for (int column = 0; column < model->columnCount(view->rootIndex()); ++column) {
      seen.push_back("başlık: " +
                     model->headerData(column, Qt::Horizontal).toString().toStdString());
      seen.push_back("hücre: " + row.siblingAtColumn(column).data().toString().toStdString());
      // A column counts as cut when it is narrower than either its header's size hint or the pixel
      // width of the row's cell text.
      const int needed = std::max(
          view->header()->sectionSizeHint(column),
          view->fontMetrics().horizontalAdvance(row.siblingAtColumn(column).data().toString()));
      EXPECT_GE(view->header()->sectionSize(column), needed) << "column " << column << " is cut";
    }
    for (const char* name : {"lookInLabel", "fileNameLabel", "fileTypeLabel"})
      seen.push_back("etiket: " +
                     dialog.findChild<QLabel*>(QLatin1String(name))->text().toStdString());
    for (const char* name : {"backButton", "forwardButton", "toParentButton", "newFolderButton",
                             "listModeButton", "detailModeButton"}) {
      seen.push_back("ipucu: " +
                     dialog.findChild<QWidget*>(QLatin1String(name))->toolTip().toStdString());
    }
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    for (QAbstractButton* button : buttons->buttons())
      seen.push_back("düğme: " + button->text().toStdString());
    // These are the object names Qt gives the chooser's context-menu actions.
    for (const char* name : {"qt_rename_action", "qt_delete_action", "qt_show_hidden_action",
                             "qt_new_folder_action"}) {
      seen.push_back("menü: " +
                     dialog.findChild<QAction*>(QLatin1String(name))->text().toStdString());
    }
    dialog.reject();
  });
  // Opening in dir.path() puts "Belgeler" at the view's root, where the loop above searches.
  BrowseForFolder(0, dir.path(), "Kaynak Klasörü Seçiniz...", true);
  // A folder's size cell is empty, so "hücre: " has nothing after it.
  const std::vector<std::string> expected = {
      "başlık: Ad",
      "hücre: Belgeler",
      "başlık: Boyut",
      "hücre: ",
      "başlık: Tür",
      "hücre: Klasör",
      "başlık: Değiştirilme Tarihi",
      "hücre: 5.03.2026 14:07",
      "etiket: Arama konumu:",
      "etiket: Dizin:",
      "etiket: Dosyaların türü:",
      "ipucu: Geri",
      "ipucu: İleri",
      "ipucu: Üst Dizin",
      "ipucu: Yeni Klasör Oluştur",
      "ipucu: Liste Görünümü",
      "ipucu: Ayrıntılı Görünüm",
      "düğme: &Seç",
      "düğme: İptal",
      "menü: Yeniden Adlandı&r",
      "menü: &Sil",
      "menü: &Gizli dosyaları göster",
      "menü: Ye&ni Klasör",
  };
  EXPECT_EQ(seen, expected);
}

// Rejecting the chooser makes BrowseForFolder return empty text.
TEST(BrowseForFolderTest, CancelGivesEmptyText) {
  WhenChooserOpens([](QFileDialog& dialog) { dialog.reject(); });
  EXPECT_EQ(BrowseForFolder(0, "C:\\", "Hedef Klasörü Seçiniz...", true), "");
}

// With a hook set no dialog opens; the hook's answer loses its surrounding spaces.
TEST(BrowseForFolderTest, HookAnswersAreTrimmed) {
  SetBrowseHook([](const std::string&, const std::string&) { return std::string("  /veri  "); });
  EXPECT_EQ(BrowseForFolder(0, "C:\\", "t", true), "/veri");
  // Clearing the hook lets later tests see the real chooser again.
  SetBrowseHook(nullptr);
}

}  // namespace
}  // namespace velunar::ui
