// The bar as Qt draws it: pixels read back from the retained image.
#include <QEvent>
#include <QImage>
#include <QObject>
#include <QTest>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/pixel_map.h"
#include "ui/qt/controls/qt_color.h"
#include "ui/qt/controls/qt_fonts.h"
#include "ui/qt/controls/qt_prog_bar.h"
#include "ui/rules/main_window_pbar.h"

namespace velunar::ui {
namespace {

using portable::Rgb;

QRgb Pixel(const QImage& image, int x, int y) {
  return image.pixel(x, y) & 0xFFFFFFu;
}
QRgb Q(portable::Color c) {
  return ToQColor(c).rgb() & 0xFFFFFFu;
}
const QRgb kWhite = 0xFFFFFF;
const QRgb kBlack = 0x000000;

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
  int paints = 0;
};

TEST(QtProgBarTest, DefaultBarPixelsOn200By20) {
  QtProgBar bar;
  bar.resize(200, 20);
  bar.show();
  const QImage image = bar.Image();
  ASSERT_EQ(image.size(), QSize(200, 20));
  struct Expect {
    int x, y;
    QRgb colour;
    const char* what;
  };
  const Expect expects[] = {
      {0, 0, kWhite, "frame top left, lit"},
      {0, 19, kWhite, "frame bottom left, the left edge's start"},
      {199, 0, kBlack, "frame top right"},
      {199, 19, kBlack, "frame bottom right"},
      {100, 0, kWhite, "frame top edge"},
      {100, 19, kBlack, "frame bottom edge"},
      {2, 10, Q(Rgb(50, 140, 205)), "frame band"},
      {5, 5, kBlack, "well top left, shaded"},
      {194, 14, kWhite, "well bottom right, lit"},
      {194, 5, kWhite, "well right edge"},
      {5, 14, kBlack, "well bottom left"},
      {150, 10, Q(Rgb(0, 90, 155)), "well inside"},
      {195, 10, Q(Rgb(50, 140, 205)), "just outside the well"},
      {6, 6, kWhite, "bar top left"},
      {6, 13, kWhite, "bar bottom left"},
      {100, 6, kBlack, "bar top right"},
  };
  for (const Expect& e : expects) {
    EXPECT_EQ(Pixel(image, e.x, e.y), e.colour) << e.what << " at " << e.x << "," << e.y;
  }
  // A bar end away from the text: R(200 x 187 / 1000) = 37, so it ends at x 43.
  bar.Control().SetValue(200);
  EXPECT_EQ(Pixel(bar.Image(), 43, 9), kBlack);
  EXPECT_EQ(Pixel(bar.Image(), 42, 9), kBlack);  // bar colour, black by default
  EXPECT_EQ(Pixel(bar.Image(), 44, 9), Q(Rgb(0, 90, 155)));
}

TEST(QtProgBarTest, MainWindowBarHasNavyWellGreenBarAndNoBorderBand) {
  QtProgBar bar(MainWindowPBarProperties());
  bar.resize(531, 24);
  bar.show();
  const QImage image = bar.Image();
  const QRgb navy = Q(Rgb(0, 0, 128));
  const QRgb green = Q(Rgb(0, 128, 0));
  // The sunken well lies on the control's edge: no BorderColor anywhere there.
  EXPECT_EQ(Pixel(image, 0, 0), kBlack);
  EXPECT_EQ(Pixel(image, 0, 23), kBlack);
  EXPECT_EQ(Pixel(image, 530, 0), kWhite);
  EXPECT_EQ(Pixel(image, 530, 23), kWhite);
  EXPECT_EQ(Pixel(image, 265, 23), kWhite);
  // 600 of 1000: the bar ends at x 318, one inside a navy well.
  EXPECT_EQ(Pixel(image, 1, 1), kWhite);
  EXPECT_EQ(Pixel(image, 100, 4), green);
  EXPECT_EQ(Pixel(image, 318, 4), kBlack);
  EXPECT_EQ(Pixel(image, 319, 4), navy);
  EXPECT_EQ(Pixel(image, 400, 12), navy);
  EXPECT_EQ(Pixel(image, 200, 22), kBlack);
  EXPECT_EQ(bar.Control().ForeColor(), Rgb(0, 128, 0));

  // The text "% 60": white glyphs with black shadow, centred on the control.
  int left = 531, right = -1, whites = 0;
  for (int y = 2; y < 22; ++y) {
    for (int x = 150; x < 380; ++x) {
      if (Pixel(image, x, y) != kWhite) continue;
      ++whites;
      left = std::min(left, x);
      right = std::max(right, x);
    }
  }
  EXPECT_GT(whites, 20);
  EXPECT_NEAR((left + right) / 2.0, 265.5, 4.0);
}

TEST(QtProgBarTest, FullAndEmptyBarEnds) {
  QtProgBar bar;
  bar.resize(200, 20);
  bar.show();
  bar.Control().SetForeColor(Rgb(0, 128, 0));
  bar.Control().SetValue(1000);
  EXPECT_EQ(Pixel(bar.Image(), 193, 9), kBlack);  // bar end, W - 2 - B
  EXPECT_EQ(Pixel(bar.Image(), 194, 9), kWhite);  // well edge, W - 1 - B
  EXPECT_EQ(Pixel(bar.Image(), 190, 8), Q(Rgb(0, 128, 0)));
  bar.Control().SetValue(0);
  // Width 0: the box collapses onto the column x 6, the rest is well.
  EXPECT_NE(Pixel(bar.Image(), 6, 9), Q(Rgb(0, 90, 155)));
  EXPECT_EQ(Pixel(bar.Image(), 7, 9), Q(Rgb(0, 90, 155)));
}

TEST(QtProgBarTest, AssignmentRepaintsTheShownWidgetAtOnce) {
  QWidget window;
  window.resize(600, 100);
  auto* bar = new QtProgBar(&window);
  bar->setGeometry(10, 10, 531, 24);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  PaintCounter counter;
  bar->installEventFilter(&counter);
  bar->Control().SetValue(100);  // no event loop turn in between
  EXPECT_EQ(counter.paints, 1);
  bar->Control().SetValue(100);  // an equal value repaints too
  EXPECT_EQ(counter.paints, 2);
  bar->hide();
  bar->Control().SetValue(5);  // a hidden bar is drawn, and painted when shown
  EXPECT_EQ(counter.paints, 2);
  // The image is current all the same: a bar of width R(5 x 518 / 1000) = 3 ends at x 9.
  EXPECT_EQ(Pixel(bar->Image(), 9, 8), kBlack);
  EXPECT_EQ(Pixel(bar->Image(), 10, 8), Q(Rgb(0, 90, 155)));
}

TEST(QtProgBarTest, ResizeDrawsAtTheNewSize) {
  QtProgBar bar;
  bar.resize(200, 20);
  bar.show();  // a hidden widget gets its size when it is shown
  bar.resize(300, 30);
  ASSERT_EQ(bar.Image().size(), QSize(300, 30));
  EXPECT_EQ(Pixel(bar.Image(), 299, 29), kBlack);
  EXPECT_EQ(Pixel(bar.Image(), 294, 24), kWhite);
}

TEST(QtProgBarTest, NoSizeDrawsNothingAndComplainsOfNothing) {
  static int messages = 0;
  const QtMessageHandler previous = qInstallMessageHandler(
      [](QtMsgType, const QMessageLogContext&, const QString&) { ++messages; });
  QtProgBar bar;
  bar.show();
  bar.resize(0, 0);
  bar.Control().SetValue(10);
  qInstallMessageHandler(previous);
  EXPECT_TRUE(bar.Image().isNull());
  EXPECT_EQ(messages, 0);
}

TEST(QtProgBarTest, SavedPropertiesLoadIntoTheSamePicture) {
  QtProgBar first(MainWindowPBarProperties());
  first.resize(531, 24);
  first.show();
  first.Control().SetValue(250);
  QtProgBar second(first.WriteProperties());
  second.resize(531, 24);
  second.show();
  EXPECT_EQ(second.Control().Value(), 250);
  EXPECT_EQ(second.Image(), first.Image());
}

TEST(QtProgBarTest, NewInstanceTakesItsHostsFont) {
  QWidget window;
  window.setFont(QFont("DejaVu Sans", 11));
  QtProgBar bar(&window);
  EXPECT_EQ(bar.Control().Font()->name, "DejaVu Sans");
  EXPECT_EQ(bar.Control().Font()->size, 11);
}

TEST(FontMapping, WindowsFontsMapOntoInstalledOnesAtTheSameSize) {
  struct Case {
    const char* windows;
    const char* installed;
  };
  for (const Case& c :
       {Case{"MS Sans Serif", "Liberation Sans"}, Case{"Arial", "Liberation Sans"},
        Case{"Courier New", "Liberation Mono"}, Case{"Verdana", "DejaVu Sans"},
        Case{"DejaVu Serif", "DejaVu Serif"}, Case{"No Such Face", "DejaVu Sans"}}) {
    const QFont font = MapWindowsFont(c.windows, 8.25, true);
    EXPECT_EQ(font.family(), QString::fromLatin1(c.installed)) << c.windows;
    EXPECT_EQ(font.pointSizeF(), 8.25) << c.windows;
    EXPECT_TRUE(font.bold()) << c.windows;
  }
}

TEST(QtDrawingSurface, LinesLeaveOutTheirEndPointAndFillsCoverBothCorners) {
  QtDrawingSurface surface(10, 10);
  surface.SetBackColor(portable::kBlack);
  surface.Clear();
  surface.Line(1, 1, 4, 1, portable::kWhite);
  surface.LineTo(4, 3, Rgb(255, 0, 0));
  surface.FillRect(7, 7, 6, 6, Rgb(0, 0, 255));
  surface.Line(-50, 8, 50, 8, portable::kWhite);  // runs off both sides
  surface.Line(9, 0, 6, 6, Rgb(0, 255, 0));       // slanted, ending in the filled box
  const QImage& image = surface.Image();
  EXPECT_EQ(Pixel(image, 1, 1), kWhite);
  EXPECT_EQ(Pixel(image, 3, 1), kWhite);
  EXPECT_EQ(Pixel(image, 4, 1), 0xFF0000u);  // the second line's start
  EXPECT_EQ(Pixel(image, 4, 2), 0xFF0000u);
  EXPECT_EQ(Pixel(image, 4, 3), kBlack);  // its end point is left out
  for (const QPoint p : {QPoint(6, 6), QPoint(7, 6), QPoint(6, 7), QPoint(7, 7)}) {
    EXPECT_EQ(Pixel(image, p.x(), p.y()), 0x0000FFu);
  }
  EXPECT_EQ(Pixel(image, 8, 7), kBlack);
  EXPECT_EQ(Pixel(image, 0, 8), kWhite);
  EXPECT_EQ(Pixel(image, 9, 8), kWhite);
  // (9,0) to (6,6): x = 9 - y / 2, rounded half up; the end point stays blue.
  for (const QPoint p :
       {QPoint(9, 0), QPoint(9, 1), QPoint(8, 2), QPoint(8, 3), QPoint(7, 4), QPoint(7, 5)}) {
    EXPECT_EQ(Pixel(image, p.x(), p.y()), 0x00FF00u) << p.x() << "," << p.y();
  }
  EXPECT_EQ(Pixel(image, 6, 6), 0x0000FFu);
}

TEST(QtDrawingSurface, WholeImageFillsAndClearsShowInOrder) {
  QtDrawingSurface surface(40, 20);
  surface.SetBackColor(portable::kBlack);
  surface.FillRect(0, 0, 39, 19, Rgb(255, 0, 0));
  EXPECT_EQ(Pixel(surface.Image(), 39, 19), 0xFF0000u);
  surface.Clear();
  EXPECT_EQ(Pixel(surface.Image(), 0, 0), kBlack);

  // Text over a clear that was not yet written lands on the cleared picture.
  surface.FillRect(0, 0, 39, 19, Rgb(255, 0, 0));
  surface.Clear();
  surface.SetForeColor(portable::kWhite);
  surface.Print("%", 2, 2);
  const QImage with_text = surface.Image();
  int whites = 0;
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 40; ++x) {
      EXPECT_NE(Pixel(with_text, x, y), 0xFF0000u);
      whites += Pixel(with_text, x, y) == kWhite ? 1 : 0;
    }
  }
  EXPECT_GT(whites, 5);
  // A later whole fill covers the text.
  surface.FillRect(39, 19, 0, 0, Rgb(0, 0, 255));
  surface.Line(0, 0, 1, 0, portable::kWhite);
  EXPECT_EQ(Pixel(surface.Image(), 5, 6), 0x0000FFu);
  EXPECT_EQ(Pixel(surface.Image(), 0, 0), kWhite);
}

// The main window's bar (531 x 24 pixels at 96 dots per inch, its stored
// properties) at half and at full value is, pixel for pixel, the picture kept
// in tests/controls/pictures. The Windows build checks its GDI drawing
// against the same pictures, so both systems show the same bar. The pictures
// drawn here are left in the build tree (progressbar-50-qt.ppm, ...).
TEST(QtProgBarTest, MainWindowBarIsTheReferencePicture) {
  QtProgBar bar(MainWindowPBarProperties());
  bar.resize(531, 24);
  bar.show();
  for (const int percent : {50, 100}) {
    bar.Control().SetValue(10 * percent);
    const QImage image = bar.Image();
    testing::PixelMap drawn(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QRgb pixel = image.pixel(x, y);
        drawn.At(x, y) = Rgb(qRed(pixel), qGreen(pixel), qBlue(pixel));
      }
    }
    EXPECT_EQ(
        testing::DifferenceFromReference(drawn, "progressbar-" + std::to_string(percent), "qt"),
        "");
  }
}

}  // namespace
}  // namespace velunar::ui
