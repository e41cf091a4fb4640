/*
 * Checks that BrowseForFolder opens a non-modal folder-only chooser at "/" for the start text
 * "C:\\", returns the accepted folder, gives an empty string on cancel, and returns a hook's
 * answer trimmed. BrowseCallback shows a picked folder's path in the "BrowseStatus" label, shows
 * nothing for a file, and moves the chooser to BrowseStartFolder. WhenChooserOpens queues the
 * checks before the call that opens the chooser, so they run while that call waits on it.
 */
#include "ui/window/folder_picker.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QTimer>

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

namespace velunar::ui {
namespace {

// Runs `act` on the chooser once it is open.
void WhenChooserOpens(std::function<void(QFileDialog&)> act) {
  // A zero-delay timer fires only once an event loop turns, which is the loop BrowseForFolder
  // waits in, so the chooser is already shown.
  QTimer::singleShot(0, [act] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible()) {
        act(*dialog);
        return;
      }
    }
    // A missing chooser fails the test here instead of passing silently.
    ADD_FAILURE() << "no chooser open";
  });
}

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
    // Emitting currentChanged by hand drives the status label as moving through folders would.
    emit dialog.currentChanged(QString::fromStdString(chosen));
    status = dialog.findChild<QLabel*>(QStringLiteral("BrowseStatus"))->text();
    QMetaObject::invokeMethod(&dialog, "accept");
  });
  EXPECT_EQ(BrowseForFolder(0, "C:\\", "Kaynak Klasörü Seçiniz...", true), chosen);
  EXPECT_EQ(status.toStdString(), chosen);
  // The start text is kept as given, even though the chooser opened at "/".
  EXPECT_EQ(BrowseStartFolder, "C:\\");
}

TEST(BrowseForFolderTest, CallbackSelectsTheStartAndShowsOnlyFolderPaths) {
  testing::TempFolder dir;
  testing::WriteFile(dir / "dosya", "x");
  QString status;
  WhenChooserOpens([&](QFileDialog& dialog) {
    auto* line = dialog.findChild<QLabel*>(QStringLiteral("BrowseStatus"));
    BrowseStartFolder = dir.path();
    // dir.path() ends in a separator here, so one is appended to absolutePath before comparing.
    EXPECT_EQ(BrowseCallback(dialog, kBrowseInitialized, QString()), 0);
    EXPECT_EQ(dialog.directory().absolutePath() + "/", QString::fromStdString(dir.path()));
    BrowseCallback(dialog, kBrowseSelectionChanged, QString::fromStdString(dir / "dosya"));
    // A file path leaves the label empty; only folder paths are shown.
    EXPECT_EQ(line->text(), QString()) << "a file is no folder: nothing is shown";
    BrowseCallback(dialog, kBrowseSelectionChanged, QStringLiteral("/usr"));
    status = line->text();
    dialog.reject();
  });
  BrowseForFolder(0, "C:\\", "t", true);
  EXPECT_EQ(status, QStringLiteral("/usr"));
}

TEST(BrowseForFolderTest, CancelGivesEmptyText) {
  WhenChooserOpens([](QFileDialog& dialog) { dialog.reject(); });
  EXPECT_EQ(BrowseForFolder(0, "C:\\", "Hedef Klasörü Seçiniz...", true), "");
}

TEST(BrowseForFolderTest, HookAnswersAreTrimmed) {
  // The hook answers in place of the chooser, so no dialog opens.
  SetBrowseHook([](const std::string&, const std::string&) { return std::string("  /veri  "); });
  EXPECT_EQ(BrowseForFolder(0, "C:\\", "t", true), "/veri");
  // Clearing the hook lets later tests reach the real chooser.
  SetBrowseHook(nullptr);
}

}  // namespace
}  // namespace velunar::ui
