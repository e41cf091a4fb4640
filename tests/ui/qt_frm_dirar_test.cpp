#include "ui/qt/qt_frm_dirar.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

#include "tests/support/memory_settings.h"
#include "tests/support/temp_folder.h"
#include "ui/qt/controls/qt_prog_bar.h"
#include "ui/qt/qt_color_line.h"
#include "ui/qt/qt_folder_picker.h"
#include "ui/qt/qt_message_box.h"
#include "ui/qt/qt_status_list.h"
#include "ui/rules/twips.h"

namespace velunar::ui {
namespace {

using testing::MemorySettings;

// Lets the event loop run until `done` holds or two seconds have passed;
// true when it holds.
bool WaitUntil(const std::function<bool()>& done) {
  QDeadlineTimer deadline(2000);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QTest::qWait(10);
  }
  return true;
}

// The real window, with its boxes, chooser and ending answered by the test.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetAnswerHook([this](BoxKind kind, const std::string& text) {
      boxes.push_back((kind == BoxKind::kNotice ? "notice: " : "question: ") + text);
      return answer;
    });
    SetBrowseHook([this](const std::string& title, const std::string&) {
      browsed.push_back(title);
      return next_folder;
    });
  }
  void TearDown() override {
    SetAnswerHook(nullptr);
    SetBrowseHook(nullptr);
  }
  QtFrmDirar& Open() {
    window = std::make_unique<QtFrmDirar>(settings);
    window->Presenter().SetEndProgram([this](bool running) { ended.push_back(running); });
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    return *window;
  }
  template <typename T>
  T* Child(const char* name) {
    T* child = window->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
  }
  int Px(int twips) { return TwipsToPixels(twips, window->logicalDpiX()); }

  testing::TempFolder dir;
  MemorySettings settings;
  std::unique_ptr<QtFrmDirar> window;
  std::vector<std::string> boxes;
  std::vector<std::string> browsed;
  std::vector<bool> ended;
  bool answer = true;
  std::string next_folder;
};

TEST_F(WindowTest, OpensWithTheDesignAndTheStoredFolders) {
  settings.values = {{"KaynakDizin", "/veri"}, {"HedefDizin", "/yedek"}};
  QtFrmDirar& frm = Open();
  EXPECT_EQ(frm.windowTitle(), QStringLiteral("Velunar"));
  EXPECT_EQ(Child<QLabel>("LblBaslik")->text(), QStringLiteral("VELUNAR  "));
  EXPECT_EQ(Child<QGroupBox>("FrmKlasor")->title(),
            QStringLiteral("Senkronize Edilecek Klasörleri Seçiniz"));
  EXPECT_EQ(Child<QLabel>("Label2")->text(), QStringLiteral("Kaynak Klasör "));
  EXPECT_EQ(Child<QLabel>("Label4")->text(), QStringLiteral("Hedef Klasör "));
  EXPECT_EQ(Child<QPushButton>("CmdKaynak")->text(), QStringLiteral("···"));
  EXPECT_EQ(Child<QPushButton>("CmdBasla")->text(), QStringLiteral("Başla!.."));
  EXPECT_EQ(Child<QPushButton>("CmdCikis")->text(), QStringLiteral("Çıkış"));
  EXPECT_EQ(Child<QLineEdit>("TxtKaynak")->text(), QStringLiteral("/veri"));
  EXPECT_TRUE(Child<QLineEdit>("TxtHedef")->isReadOnly());
  EXPECT_FALSE(Child<QWidget>("PBar")->isVisible());
  EXPECT_EQ(frm.width(), Px(kOpeningWidth));
  EXPECT_EQ(Child<ui::QtStatusList>("LstDurum")->geometry(),
            QRect(Px(30), Px(2160), Px(7995), Px(2870)));
  EXPECT_EQ(Child<QPushButton>("CmdCikis")->geometry().topLeft(), QPoint(Px(6615), Px(5070)));
  EXPECT_EQ(Child<QLabel>("Image1")->pixmap().size(), QSize(45, 44));
}

TEST_F(WindowTest, KeysGoThroughTheWindowFirst) {
  Open();
  // Typed keys reach the window system's window first, as a person's do.
  QWindow* typed = window->windowHandle();
  QTest::keyClick(typed, Qt::Key_B);
  QTest::keyClick(typed, Qt::Key_K, Qt::ControlModifier);
  QTest::keyClick(typed, Qt::Key_Return);
  // The chooser was cancelled, so Enter (Start) asks for the source again.
  EXPECT_EQ(boxes, (std::vector<std::string>{"notice: Lütfen, Kaynak Klasörü Seçiniz...",
                                             "notice: Lütfen, Kaynak Klasörü Seçiniz..."}));
  EXPECT_EQ(browsed, std::vector<std::string>{"Kaynak Klasörü Seçiniz..."});
}

TEST_F(WindowTest, ARunFromTheButtonFillsTheListAndTheBar) {
  testing::MakeFolder(dir / "k/Alt");
  testing::WriteFile(dir / "k/a", "a");
  testing::WriteFile(dir / "k/Alt/b", "b");
  settings.values = {{"KaynakDizin", dir / "k"}, {"HedefDizin", dir / "h"}};
  Open();
  Child<QPushButton>("CmdBasla")->click();
  ui::QtStatusList* list = Child<ui::QtStatusList>("LstDurum");
  ASSERT_EQ(list->ListCount(), 7);
  EXPECT_EQ(list->Line(3).toStdString(), "\"" + dir / "k/a" + "\"  dosyası kopyalandı..");
  EXPECT_EQ(list->Line(6).toStdString(), "Kopyalama İşlemi Tamamlandı..");
  EXPECT_EQ(list->CurrentRow(), 4) << "the last copied file stays selected";
  auto* bar = Child<QtProgBar>("PBar");
  EXPECT_FALSE(bar->isVisible());
  EXPECT_EQ(bar->Control().Value(), 2);
  EXPECT_EQ(bar->Control().MaxValue(), 2);
  EXPECT_TRUE(Child<QPushButton>("CmdBasla")->isEnabled());
  EXPECT_EQ(testing::ReadFile(dir / "h/Alt/b"), "b");
}

TEST_F(WindowTest, ClosingAsksFirstAndSavesTheFolders) {
  Open();
  next_folder = dir / "seçilen";
  Child<QPushButton>("CmdHedef")->click();
  answer = false;
  QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(ended.empty());
  answer = true;
  window->close();
  EXPECT_EQ(ended, std::vector<bool>{false});
  EXPECT_EQ(settings.values["HedefDizin"], dir / "seçilen");
  EXPECT_EQ(settings.values["KaynakDizin"], "");
  EXPECT_EQ(boxes.back(), "question: Programdan Çıkmak İstediğinize Emin misiniz?");
}

// A close confirmed while the run yields ends the program at once, saying
// so to the ending; the folders are saved first.
TEST_F(WindowTest, CloseConfirmedDuringARunEndsTheProgramMidRun) {
  testing::MakeFolder(dir / "k");
  testing::WriteFile(dir / "k/a", "a");
  settings.values = {{"KaynakDizin", dir / "k"}, {"HedefDizin", dir / "h"}};
  Open();
  QTimer::singleShot(0, window.get(), [this] { window->close(); });
  Child<QPushButton>("CmdBasla")->click();
  EXPECT_EQ(ended, std::vector<bool>{true});
  EXPECT_EQ(boxes.back(),
            "question: Kopyalama İşlemi Henüz Tamamlanmadı.\r\nYine de Çıkmak İstiyor musunuz?...");
  EXPECT_EQ(settings.values["HedefDizin"], dir / "h");
}

// A folder may be named like markup. Every place that shows a path shows
// it as written: the confirmation's real box, the folder fields.
TEST_F(WindowTest, AFolderNamedLikeMarkupIsShownAsWritten) {
  const std::string source = dir / "<b>x</b>";
  const std::string target = dir / "<i>y</i><br>";
  testing::MakeFolder(source);
  settings.values = {{"KaynakDizin", source}, {"HedefDizin", target}};
  Open();
  SetAnswerHook(nullptr);  // the real box this time
  QString shown;
  Qt::TextFormat format = Qt::AutoText;
  QTimer::singleShot(0, window.get(), [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr) << "no question open";
    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(label, nullptr);
    shown = label->text();
    format = label->textFormat();
    for (QAbstractButton* button : box->buttons()) {
      if (button->text() == QStringLiteral("Hayır")) button->click();
    }
  });
  Child<QPushButton>("CmdBasla")->click();
  EXPECT_TRUE(shown.contains(QString::fromStdString(source))) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QString::fromStdString(target))) << shown.toStdString();
  // Rich text would make the name bold and drop its tags.
  EXPECT_EQ(format, Qt::PlainText);
  EXPECT_FALSE(testing::Exists(target)) << "the question was answered No";
  EXPECT_EQ(Child<QLineEdit>("TxtKaynak")->text(), QString::fromStdString(source));
  EXPECT_EQ(Child<QLineEdit>("TxtHedef")->text(), QString::fromStdString(target));
  for (auto* label : window->findChildren<QLabel*>()) {
    if (!label->text().isEmpty()) {
      EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
    }
  }
}

// The preparing line shows before the count, which does not yield: adding
// a line waits for the event loop, Refresh paints at once.
TEST_F(WindowTest, RefreshPaintsANewLineAtOnce) {
  Open();
  auto* list = Child<ui::QtStatusList>("LstDurum");
  struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
      paints += event->type() == QEvent::Paint;
      return false;
    }
  } counter;
  list->viewport()->installEventFilter(&counter);
  list->AddItem("Kopyalama İçin Hazırlanıyor..");
  EXPECT_EQ(counter.paints, 0);
  list->Refresh();
  EXPECT_EQ(counter.paints, 1);
}

// Rows of a list's picture, from `from` to its bottom, that hold anything
// but the list's background.
int PaintedRowsFrom(ui::QtStatusList* list, int from) {
  const QImage picture = list->viewport()->grab().toImage();
  const QRgb background = QColor(0, 0, 64).rgb();
  int painted = 0;
  for (int y = from; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      if (picture.pixel(x, y) != background) {
        ++painted;
        break;
      }
    }
  }
  return painted;
}

// After a run the list shows its newest lines by itself: the closing line
// in view with the last copied file still selected above it, and only whole
// lines (nothing painted below the last whole line).
TEST_F(WindowTest, AfterARunTheClosingLineIsInViewAndNoLineIsCut) {
  testing::MakeFolder(dir / "k");
  for (int i = 0; i < 40; ++i) testing::WriteFile(dir / ("k/dosya" + std::to_string(100 + i)), "x");
  settings.values = {{"KaynakDizin", dir / "k"}, {"HedefDizin", dir / "h"}};
  Open();
  Child<QPushButton>("CmdBasla")->click();
  auto* list = Child<ui::QtStatusList>("LstDurum");
  const int last_copied = list->ListCount() - 3;
  const int closing = list->ListCount() - 1;
  EXPECT_EQ(list->Line(closing), QStringLiteral("Kopyalama İşlemi Tamamlandı.."));
  EXPECT_EQ(list->CurrentRow(), last_copied);
  const int row_height = list->fontMetrics().height();
  const int in_view = list->viewport()->height() / row_height;
  ASSERT_GT(list->viewport()->height() % row_height, 0) << "the test needs a cut line's room";
  EXPECT_TRUE(WaitUntil([&] {
    return list->ShownTopRow() <= last_copied && closing < list->ShownTopRow() + in_view;
  })) << "top line "
      << list->ShownTopRow();
  EXPECT_EQ(PaintedRowsFrom(list, in_view * row_height), 0) << "a cut line is painted";
  EXPECT_GT(PaintedRowsFrom(list, (in_view - 1) * row_height), 0) << "the closing line is not";
}

// When the bar goes at a run's end the list grows; the first picture after
// that shows the lines added since the list last settled, not a position
// they have left behind.
TEST_F(WindowTest, ResizingTheListShowsItsLatestLinesAtOnce) {
  Open();
  auto* list = Child<ui::QtStatusList>("LstDurum");
  for (int i = 0; i < 300; ++i) list->AddItem("satır " + std::to_string(i));
  list->SetListIndex(299);
  list->TopRow();  // settled
  for (int i = 300; i < 340; ++i) {
    list->AddItem("satır " + std::to_string(i));
    list->SetListIndex(i);
  }
  list->resize(list->width(), list->height() + Px(400));
  const int in_view = list->viewport()->height() / list->fontMetrics().height();
  EXPECT_EQ(list->ShownTopRow(), 340 - in_view);
}

// The list has the focus when the window opens and shows it with a dotted
// frame around the first line's place; the frame goes with the focus.
TEST_F(WindowTest, TheListShowsAFocusMark) {
  Open();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  auto* list = Child<ui::QtStatusList>("LstDurum");
  ASSERT_TRUE(WaitUntil([&] { return list->hasFocus(); }));
  const auto marked = [&] {
    const QImage picture = list->viewport()->grab().toImage();
    int yellow = 0;
    for (int x = 0; x < picture.width(); ++x) yellow += picture.pixel(x, 0) == qRgb(255, 255, 0);
    return yellow;
  };
  EXPECT_GT(marked(), list->width() / 4) << "no dotted frame on the focused list";
  Child<QPushButton>("CmdBasla")->setFocus();
  ASSERT_TRUE(WaitUntil([&] { return !list->hasFocus(); }));
  EXPECT_EQ(marked(), 0);
}

// The selected line is always in view: the list scrolls by whole lines.
TEST_F(WindowTest, ListKeepsTheSelectedLineInView) {
  Open();
  auto* list = Child<ui::QtStatusList>("LstDurum");
  for (int i = 0; i < 200; ++i) list->AddItem("satır " + std::to_string(i));
  list->SetListIndex(150);
  const int in_view = list->viewport()->height() / list->fontMetrics().height();
  EXPECT_LE(list->TopRow(), 150);
  EXPECT_GT(list->TopRow() + in_view, 150);
  list->SetListIndex(3);
  EXPECT_EQ(list->TopRow(), 3);
  QTest::keyClick(list, Qt::Key_End);
  EXPECT_EQ(list->CurrentRow(), 199);
  EXPECT_EQ(list->TopRow() + in_view - 1, 199);
  list->Clear();
  EXPECT_EQ(list->ListCount(), 0);
  EXPECT_EQ(list->CurrentRow(), -1);
}

TEST_F(WindowTest, TitleLinesChangeColorWithTheTimerAndFollowTheWidth) {
  QtFrmDirar& frm = Open();
  auto* line = Child<QtColorLine>("LineSpek0");
  const QColor first = line->Color();
  EXPECT_EQ(first, QColor(255, 0, 0));
  EXPECT_TRUE(WaitUntil([&] { return line->Color() != first; }));
  EXPECT_EQ(line->Color(), QColor(255, 0, 46));

  frm.resize(Px(12000), Px(9000));
  auto* exit = Child<QPushButton>("CmdCikis");
  EXPECT_TRUE(WaitUntil([&] { return exit->geometry().right() + 1 == frm.width() - Px(30); }))
      << exit->geometry().right() + 1 << " vs " << frm.width() - Px(30);
  EXPECT_EQ(line->geometry().right() + 1, Px(12000 - 60 - 3850));
}

// The title's white letters stand clear of the coloured lines, with room
// between, at the opening width and at a wide one; the lines never reach
// into the "V".
TEST_F(WindowTest, TitleTextStandsClearOfTheLines) {
  QtFrmDirar& frm = Open();
  for (const int width : {kOpeningWidth, 14000}) {
    frm.resize(Px(width), frm.height());
    auto* band = Child<QLabel>("LblBaslik");
    ASSERT_TRUE(WaitUntil([&] { return band->width() == Px(width - 60); }));
    int lines_end = 0;
    for (int i = 0; i < kLineCount; ++i) {
      const QString name = QStringLiteral("LineSpek%1").arg(i);
      lines_end = std::max(lines_end, frm.findChild<QtColorLine*>(name)->geometry().right());
    }
    const QImage picture = frm.grab().toImage();
    int text_left = picture.width();
    int text_right = -1;
    // Inside the band's white border.
    for (int y = band->geometry().top() + 2; y <= band->geometry().bottom() - 2; ++y) {
      for (int x = Px(900); x < band->geometry().right() - 1; ++x) {
        const QColor pixel = picture.pixelColor(x, y);
        if (pixel.red() > 150 && pixel.green() > 150 && pixel.blue() > 150) {
          text_left = std::min(text_left, x);
          text_right = std::max(text_right, x);
        }
      }
    }
    ASSERT_GE(text_right, 0) << "no title text at width " << width;
    EXPECT_GE(text_left - lines_end, Px(300)) << "at width " << width;
    EXPECT_LT(text_right, band->geometry().right() - 1) << "at width " << width;
  }
}

// The main window's bar with its stored colours, as the window shows it
// during a run, at half and at full value. The pictures are written into the
// build tree (progressbar-50.png, progressbar-100.png) for anyone to look at.
TEST_F(WindowTest, TheBarsPicturesAtHalfAndFull) {
  QtFrmDirar& frm = Open();
  frm.Presenter().ToggleProgressBar();
  auto* bar = Child<QtProgBar>("PBar");
  ASSERT_TRUE(bar->isVisible());
  ASSERT_EQ(bar->size(), QSize(531, 24));
  EXPECT_EQ(bar->Control().MaxValue(), 1000);
  for (const int percent : {50, 100}) {
    bar->Control().SetValue(10 * percent);
    const QImage picture = bar->grab().toImage();
    ASSERT_EQ(picture.size(), QSize(531, 24));
    const QString file = QStringLiteral(VELUNAR_PICTURE_DIR "/progressbar-%1.png").arg(percent);
    EXPECT_TRUE(picture.save(file)) << file.toStdString();
    // Along a row below the text: the green bar from the left, then the navy well.
    const int y = 20;
    int green = 0;
    int navy = 0;
    for (int x = 0; x < picture.width(); ++x) {
      green += picture.pixel(x, y) == qRgb(0, 128, 0);
      navy += picture.pixel(x, y) == qRgb(0, 0, 128);
    }
    EXPECT_NEAR(green, picture.width() * percent / 100, 12) << percent << "%";
    EXPECT_NEAR(navy, picture.width() * (100 - percent) / 100, 12) << percent << "%";
  }
}

}  // namespace
}  // namespace velunar::ui
