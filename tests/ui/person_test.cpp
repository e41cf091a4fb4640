// The window as a person uses it, on a real X server under a window manager:
// keys and clicks go through the X server, and the real message boxes and
// the real folder chooser answer them. Only the program's ending is taken
// over by the test, so that the test lives on after a confirmed close.
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "tests/support/memory_settings.h"
#include "tests/support/temp_folder.h"
#include "tests/ui/person.h"
#include "ui/qt/controls/qt_prog_bar.h"
#include "ui/qt/qt_frm_dirar.h"
#include "ui/qt/qt_status_list.h"

namespace velunar::ui {
namespace {

using testing::AsAPerson;
using testing::MemorySettings;
using testing::Person;

// Every dialog that shows, in order: "kutu: " and a box's text, or
// "seçici: " and a chooser's title.
class DialogLog final : public QObject {
 public:
  DialogLog() { qApp->installEventFilter(this); }
  ~DialogLog() override { qApp->removeEventFilter(this); }
  std::vector<std::string> shown;

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show || event->spontaneous()) return false;
    if (auto* box = qobject_cast<QMessageBox*>(watched)) {
      shown.push_back("kutu: " + box->text().toStdString());
    } else if (auto* chooser = qobject_cast<QFileDialog*>(watched)) {
      shown.push_back("seçici: " + chooser->windowTitle().toStdString());
    }
    return false;
  }
};

// The visible dialog, if one is open.
QDialog* OpenDialog() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* dialog = qobject_cast<QDialog*>(widget);
    if (dialog && dialog->isVisible()) return dialog;
  }
  return nullptr;
}

// The middle of a dialog's button with this text, on the screen.
QPoint ButtonOnScreen(const QString& text) {
  QDialog* dialog = OpenDialog();
  if (!dialog) return {};
  for (auto* button : dialog->findChildren<QPushButton*>()) {
    if (button->text().remove(u'&') == text && button->isVisible())
      return button->mapToGlobal(button->rect().center());
  }
  return {};
}

class PersonTest : public ::testing::Test {
 protected:
  void TearDown() override { window.reset(); }
  // Opens the window and waits until the window manager has given it the focus.
  void Open() {
    window = std::make_unique<QtFrmDirar>(settings);
    window->Presenter().SetEndProgram([this](bool running) { ended.push_back(running); });
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), 20000));
    window_id = static_cast<unsigned long>(window->winId());
  }
  template <typename T>
  T* Child(const char* name) {
    return window->findChild<T*>(QString::fromLatin1(name));
  }
  // A dialog is open and has the keyboard focus.
  bool DialogHasFocus() {
    QDialog* dialog = OpenDialog();
    return dialog && QApplication::activeWindow() == dialog;
  }
  // No dialog is open and the window has the focus back.
  bool WindowHasFocus() { return !OpenDialog() && QApplication::activeWindow() == window.get(); }

  // A dialog is open, has the focus, and the X server sends it the keys.
  bool DialogReady(Person& person) {
    if (!person.WaitFor([&] { return DialogHasFocus(); })) return false;
    return person.WaitForKeyboard(person.OnGui([] {
      QDialog* dialog = OpenDialog();
      return dialog ? static_cast<unsigned long>(dialog->winId()) : 0UL;
    }));
  }
  // The window has the focus back, and the X server sends it the keys.
  bool WindowReady(Person& person) {
    return person.WaitFor([&] { return WindowHasFocus(); }) && person.WaitForKeyboard(window_id);
  }

  // Closes the open dialog as a person would: a key by its X name, or a
  // click on the button with the given text.
  void CloseDialog(Person& person, const std::string& how) {
    if (how.rfind("tık: ", 0) == 0) {
      const QString text = QString::fromStdString(how.substr(std::string("tık: ").size()));
      const QPoint point = person.OnGui([&] { return ButtonOnScreen(text); });
      ASSERT_FALSE(point.isNull()) << "no button " << how;
      person.Click(point);
    } else {
      person.Press(how.c_str());
    }
  }

  velunar::testing::TempFolder dir;
  MemorySettings settings;
  std::unique_ptr<QtFrmDirar> window;
  unsigned long window_id = 0;
  std::vector<bool> ended;
};

struct OneDialog {
  const char* key;        // the key the person presses in the window
  bool folders_chosen;    // both folders chosen before
  const char* shown;      // the one dialog that must open
  const char* closed_by;  // a key, or "tık: " and a button's text
};

// Each key opens its dialog once, and however the dialog is closed, it
// closes once: the key that closed it does not reach the window as well.
TEST_F(PersonTest, EachKeyOpensItsDialogOnceAndEachWayOfClosingClosesItOnce) {
  const OneDialog cases[] = {
      {"b", false, "kutu: Lütfen, Kaynak Klasörü Seçiniz...", "Return"},
      {"b", false, "kutu: Lütfen, Kaynak Klasörü Seçiniz...", "Escape"},
      {"B", false, "kutu: Lütfen, Kaynak Klasörü Seçiniz...", "tık: Tamam"},
      {"k", false, "seçici: Kaynak Klasörü Seçiniz...", "Escape"},
      {"k", false, "seçici: Kaynak Klasörü Seçiniz...", "tık: İptal"},
      {"h", false, "seçici: Hedef Klasörü Seçiniz...", "Escape"},
      {"b", true,
       "kutu: Kaynak Dizin : \"/veri/kaynak\"\nHedef Dizin   : \"/veri/hedef\"\n\n"
       "Devam Etmek İstiyor musunuz?",
       "Escape"},
      {"b", true,
       "kutu: Kaynak Dizin : \"/veri/kaynak\"\nHedef Dizin   : \"/veri/hedef\"\n\n"
       "Devam Etmek İstiyor musunuz?",
       "tık: Hayır"},
  };
  for (const OneDialog& one : cases) {
    SCOPED_TRACE(std::string(one.key) + " then " + one.closed_by);
    settings.values.clear();
    if (one.folders_chosen)
      settings.values = {{"KaynakDizin", "/veri/kaynak"}, {"HedefDizin", "/veri/hedef"}};
    Open();
    DialogLog log;
    AsAPerson([&](Person& person) {
      ASSERT_TRUE(person.WaitForKeyboard(window_id));
      person.Press(one.key);
      ASSERT_TRUE(DialogReady(person)) << "no dialog opened";
      CloseDialog(person, one.closed_by);
      ASSERT_TRUE(WindowReady(person)) << "the window did not get the focus back";
    });
    EXPECT_EQ(log.shown, std::vector<std::string>{one.shown});
    EXPECT_TRUE(ended.empty());
    EXPECT_EQ(Child<ui::QtStatusList>("LstDurum")->ListCount(), 0) << "no run was asked for";
    window.reset();
  }
}

// Choosing both folders with the keys and the chooser: K, the folder's path
// typed, Enter; then H the same way. Each chooser opens and closes once, and
// the folder typed, not one the chooser selected on the way (the parent),
// shows in the window.
TEST_F(PersonTest, ChoosingBothFoldersWithTheKeyboard) {
  velunar::testing::MakeFolder(dir / "kaynak");
  velunar::testing::MakeFolder(dir / "hedef");
  Open();
  DialogLog log;
  AsAPerson([&](Person& person) {
    ASSERT_TRUE(person.WaitForKeyboard(window_id));
    for (const char* key : {"k", "h"}) {
      person.Press(key);
      ASSERT_TRUE(DialogReady(person)) << key;
      person.Type(dir / (key[0] == 'k' ? "kaynak" : "hedef"));
      person.Press("Return");
      ASSERT_TRUE(WindowReady(person)) << key;
    }
  });
  EXPECT_EQ(log.shown, (std::vector<std::string>{"seçici: Kaynak Klasörü Seçiniz...",
                                                 "seçici: Hedef Klasörü Seçiniz..."}));
  EXPECT_EQ(Child<QLineEdit>("TxtKaynak")->text().toStdString(), dir / "kaynak");
  EXPECT_EQ(Child<QLineEdit>("TxtHedef")->text().toStdString(), dir / "hedef");
}

// A whole run from the B key: the question once, Enter for Yes, the run to
// its end, the files copied, the window idle again with the list focused.
TEST_F(PersonTest, AWholeRunFromTheBKey) {
  velunar::testing::MakeFolder(dir / "kaynak/Alt");
  velunar::testing::WriteFile(dir / "kaynak/bir", "1");
  velunar::testing::WriteFile(dir / "kaynak/Alt/iki", "2");
  settings.values = {{"KaynakDizin", dir / "kaynak"}, {"HedefDizin", dir / "hedef"}};
  Open();
  DialogLog log;
  auto* list = Child<ui::QtStatusList>("LstDurum");
  AsAPerson([&](Person& person) {
    ASSERT_TRUE(person.WaitForKeyboard(window_id));
    person.Press("b");
    ASSERT_TRUE(DialogReady(person));
    person.Press("Return");
    ASSERT_TRUE(person.WaitFor([&] {
      return list->ListCount() > 0 &&
             list->Line(list->ListCount() - 1) == QStringLiteral("Kopyalama İşlemi Tamamlandı..") &&
             WindowHasFocus();
    }));
  });
  EXPECT_EQ(log.shown, std::vector<std::string>{"kutu: Kaynak Dizin : \"" + dir / "kaynak" +
                                                "\"\nHedef Dizin   : \"" + dir / "hedef" +
                                                "\"\n\nDevam Etmek İstiyor musunuz?"});
  ASSERT_EQ(list->ListCount(), 7);
  EXPECT_EQ(list->Line(0), QStringLiteral("Kopyalama İçin Hazırlanıyor.."));
  EXPECT_EQ(list->Line(1), QStringLiteral("Kopyalama İşlemi Başladı.."));
  EXPECT_EQ(list->Line(3).toStdString(), "\"" + dir / "kaynak/bir" + "\"  dosyası kopyalandı..");
  EXPECT_EQ(list->Line(4).toStdString(),
            "\"" + dir / "kaynak/Alt/iki" + "\"  dosyası kopyalandı..");
  EXPECT_EQ(velunar::testing::ReadFile(dir / "hedef/Alt/iki"), "2");
  EXPECT_TRUE(Child<QPushButton>("CmdBasla")->isEnabled());
  EXPECT_FALSE(Child<QtProgBar>("PBar")->isVisible());
  EXPECT_TRUE(list->hasFocus());
}

// Esc asks before the window closes: No keeps it, Yes saves the folders and
// ends the program. Each Esc asks once.
TEST_F(PersonTest, ClosingWithEscAndYes) {
  settings.values = {{"KaynakDizin", dir / "kaynak"}};
  Open();
  DialogLog log;
  AsAPerson([&](Person& person) {
    ASSERT_TRUE(person.WaitForKeyboard(window_id));
    person.Press("Escape");
    ASSERT_TRUE(DialogReady(person));
    person.Press("Escape");  // No
    ASSERT_TRUE(WindowReady(person));
    EXPECT_TRUE(person.OnGui([&] { return ended.empty() && window->isVisible(); }));
    person.Press("Escape");
    ASSERT_TRUE(DialogReady(person));
    person.Press("Return");  // Yes
    ASSERT_TRUE(person.WaitFor([&] { return !ended.empty() && !OpenDialog(); }));
  });
  EXPECT_EQ(log.shown,
            (std::vector<std::string>{"kutu: Programdan Çıkmak İstediğinize Emin misiniz?",
                                      "kutu: Programdan Çıkmak İstediğinize Emin misiniz?"}));
  EXPECT_EQ(ended, std::vector<bool>{false});
  EXPECT_EQ(settings.values["KaynakDizin"], dir / "kaynak");
  EXPECT_EQ(settings.values["HedefDizin"], "");
  EXPECT_FALSE(window->isVisible());
}

}  // namespace
}  // namespace velunar::ui
