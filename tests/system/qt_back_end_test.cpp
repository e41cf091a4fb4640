// The Qt back end acting on real widgets, through the routines themselves.
#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <memory>

#include "lib/system/control_lookup.h"
#include "lib/system/key_combination.h"
#include "lib/system/tray_icon.h"
#include "lib/system/window_routines.h"
#include "ui/qt/system/qt_form.h"
#include "ui/qt/system/qt_handles.h"
#include "ui/qt/system/qt_services.h"

namespace velunar::system {
namespace {

// A window that counts its repaints, records the messages it receives and
// whether each show was one without activation.
class Probe final : public QWidget {
 public:
  // The repaint tests read this counter only after processing events, so a repaint that the
  // routines merely queue is still counted.
  int paints = 0;
  // One entry per WindowMessageEvent, in arrival order, as {message, wparam, lparam}; texts holds
  // the text of the same event at the same index.
  std::vector<std::vector<std::int32_t>> messages;
  std::vector<QString> texts;
  // One entry per showEvent, true when WA_ShowWithoutActivating was set at that moment; the
  // placing test reads the first entry after a flag change has shown the window again.
  std::vector<bool> quiet_shows;

 protected:
  void paintEvent(QPaintEvent*) override { ++paints; }
  void showEvent(QShowEvent*) override {
    quiet_shows.push_back(testAttribute(Qt::WA_ShowWithoutActivating));
  }
  // Each WindowMessageEvent is answered here with result 77 and reported as handled, so Qt does
  // not pass it on; the message test expects 77 back from the send routine as proof that the
  // window itself received it.
  bool event(QEvent* e) override {
    if (e->type() == WindowMessageEvent::Kind()) {
      auto* m = static_cast<WindowMessageEvent*>(e);
      messages.push_back({static_cast<std::int32_t>(m->message), m->wparam, m->lparam});
      texts.push_back(m->text);
      m->result = 77;
      return true;
    }
    return QWidget::event(e);
  }
};

// window_ is declared after services_, so it is destroyed first, while the services still exist.
class QtBackEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = std::make_unique<Probe>();
    window_->setWindowTitle("Velunar Deneme");
    window_->resize(300, 200);
    window_->show();
    // Lets the show be handled before any test reads the window's flags, visibility or counters.
    QApplication::processEvents();
  }
  // Looked up on each call rather than stored, and repeated lookups for one widget must give the
  // same number, as the first test checks.
  WindowHandle Handle() { return Handles().HandleOf(window_.get()); }

  QtSystemServices services_;
  std::unique_ptr<Probe> window_;
};

// A handle is positive, stays the same for its widget and maps back to it; the desktop has the
// fixed handle 0x0010.
TEST_F(QtBackEndTest, HandlesNameLiveWidgetsOnly) {
  const WindowHandle handle = Handle();
  EXPECT_GT(handle, 0);
  EXPECT_EQ(Handles().HandleOf(window_.get()), handle);
  EXPECT_EQ(Handles().WidgetOf(handle), window_.get());
  // Once the Probe is destroyed, WidgetOf must give nullptr for its old handle instead of a
  // pointer to a widget that no longer exists.
  window_.reset();
  EXPECT_EQ(Handles().WidgetOf(handle), nullptr);
  EXPECT_EQ(DesktopWindowHandle(), 0x0010);
}

TEST_F(QtBackEndTest, FindsAndRepaintsWindowsByCaptionOrHandle) {
  QWidget other;
  other.setWindowTitle("Başka Pencere");
  EXPECT_EQ(FindWindowByCaption("Velunar Deneme"), Handle());
  // "other" is never shown, so the search must cover hidden top-level widgets as well.
  EXPECT_EQ(FindWindowByCaption("Başka Pencere"), Handles().HandleOf(&other));  // hidden ones too
  EXPECT_EQ(FindWindowByCaption("Yok"), 0);
  // Letter case is ignored, as the system's own search does.
  EXPECT_EQ(FindWindowByCaption("velunar deneme"), Handle());
  EXPECT_EQ(FindWindowByCaption("BAŞKA PENCERE"), Handles().HandleOf(&other));
  // Ş lowers to ş, not to a plain s, so the search folds letter case per Unicode letter and keeps
  // the marks: "velunar probe ş" matches and "velunar probe s" does not.
  other.setWindowTitle("Velunar Probe Ş");
  EXPECT_EQ(FindWindowByCaption("velunar probe ş"), Handles().HandleOf(&other));
  EXPECT_EQ(FindWindowByCaption("velunar probe s"), 0);

  // The caption is given in a different letter case; each repaint, by caption and then by handle,
  // must raise the paint count once events are processed.
  const int before = window_->paints;
  InvalidateWindow("VELUNAR deneme");
  QApplication::processEvents();
  EXPECT_GT(window_->paints, before);
  const int after_caption = window_->paints;
  InvalidateWindow(Handle());
  QApplication::processEvents();
  EXPECT_GT(window_->paints, after_caption);
}

// Mode 0 sets the stay-on-top hint, 2 keeps it, 1 clears it, and the window must stay visible
// after each change, because changing Qt window flags hides a widget until it is shown again.
TEST_F(QtBackEndTest, TopmostStateFollowsTheMode) {
  QtForm form(window_.get());
  SetFormTopmost(form, 0);
  EXPECT_TRUE(window_->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(window_->isVisible());
  SetFormTopmost(form, 2);  // to the top, still topmost
  EXPECT_TRUE(window_->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  SetFormTopmost(form, 1);
  EXPECT_FALSE(window_->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(window_->isVisible());
  // A z-order of -1 makes the window stay on top again.
  SetWindowZOrder(Handle(), -1);
  EXPECT_TRUE(window_->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

// With kZOrderFlags the window is shown again without activation even when it was set to activate;
// with 1 | 2 | 64 it is shown activating even when it was set to be quiet. Either way its own
// attribute is put back to what it was before the call.
TEST_F(QtBackEndTest, PlacingShowsWithoutActivationAndLeavesTheWindowsSettingAlone) {
  struct Case {
    bool quiet_before;
    WindowHandle place;
    std::uint32_t flags;
    bool quiet_show;  // how the window is shown again after the flag change
  };
  const Case cases[] = {
      {false, kPlaceTopmost, kZOrderFlags, true},
      {false, kPlaceNotTopmost, kZOrderFlags, true},
      {true, kPlaceTopmost, 1 | 2 | 64, false},  // activating
      {true, kPlaceNotTopmost, 1 | 2 | 64, false},
  };
  for (const Case& c : cases) {
    window_->setAttribute(Qt::WA_ShowWithoutActivating, c.quiet_before);
    window_->quiet_shows.clear();
    EXPECT_TRUE(services_.windows.SetWindowPos(Handle(), c.place, 0, 0, 0, 0, c.flags));
    // Stops this test if no show happened, so front() is never read from an empty vector.
    ASSERT_FALSE(window_->quiet_shows.empty()) << c.place;
    EXPECT_EQ(window_->quiet_shows.front(), c.quiet_show) << c.place;
    EXPECT_EQ(window_->testAttribute(Qt::WA_ShowWithoutActivating), c.quiet_before) << c.place;
    EXPECT_TRUE(window_->isVisible());
  }
  // Placing after another window is refused and changes nothing.
  window_->setAttribute(Qt::WA_ShowWithoutActivating, false);
  // 0x300 is neither placement constant, so the call returns false and leaves the attribute as it
  // was.
  EXPECT_FALSE(services_.windows.SetWindowPos(Handle(), 0x300, 0, 0, 0, 0, kZOrderFlags));
  EXPECT_FALSE(window_->testAttribute(Qt::WA_ShowWithoutActivating));
}

// Removing the item leaves six entries in the window's system menu and clears only the
// close-button hint, while the window stays shown.
TEST_F(QtBackEndTest, RemovingTheCloseItemTakesAwayTheCloseButtonOnly) {
  RemoveCloseMenuItem(Handle());
  const SystemMenu* menu = services_.windows.MenuOf(Handle());
  ASSERT_NE(menu, nullptr);
  EXPECT_FALSE(menu->Has(kCommandClose));
  EXPECT_EQ(menu->Items().size(), 6u);
  EXPECT_FALSE(window_->windowFlags().testFlag(Qt::WindowCloseButtonHint));
  EXPECT_TRUE(window_->isVisible());
  // Position 6 is gone now, so a second call removes nothing.
  RemoveCloseMenuItem(Handle());
  EXPECT_EQ(menu->Items().size(), 6u);
  // The program itself can still close the window.
  EXPECT_TRUE(window_->close());

  // A dialog keeps the buttons it has (no minimise or maximise), also after
  // the menu is put back, which brings the close button back.
  QDialog dialog;
  dialog.show();
  QApplication::processEvents();
  const WindowHandle handle = Handles().HandleOf(&dialog);
  // Reads the minimise, maximise and close hints, in that order.
  const auto buttons = [&dialog] {
    const Qt::WindowFlags flags = dialog.windowFlags();
    return std::vector<bool>{flags.testFlag(Qt::WindowMinimizeButtonHint),
                             flags.testFlag(Qt::WindowMaximizeButtonHint),
                             flags.testFlag(Qt::WindowCloseButtonHint)};
  };
  // Saved so the test can check that putting the menu back restores these exact flags, not a
  // default set that would add minimise and maximise buttons to the dialog.
  const Qt::WindowFlags before = dialog.windowFlags();
  EXPECT_EQ(buttons(), (std::vector<bool>{false, false, true}));
  RemoveCloseMenuItem(handle);
  EXPECT_EQ(buttons(), (std::vector<bool>{false, false, false}));
  EXPECT_TRUE(dialog.isVisible());
  // GetSystemMenu with true puts the menu back and returns 0; the close button and the close
  // command must both return.
  EXPECT_EQ(services_.windows.GetSystemMenu(handle, true), 0);
  EXPECT_EQ(buttons(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(dialog.windowFlags(), before);
  EXPECT_TRUE(dialog.isVisible());
  ASSERT_NE(services_.windows.MenuOf(handle), nullptr);
  EXPECT_TRUE(services_.windows.MenuOf(handle)->Has(kCommandClose));
}

// Positive 16-bit values reach 0x7FFF = 32767; from 0x0104 = 260 in steps of 4 that gives (32767 -
// 260) / 4 + 1 = 8127 handles, fewer than 8300. The loop can only pass if handles are reused once
// each passing widget is destroyed at the end of its turn.
TEST_F(QtBackEndTest, MenuHandlesKeepWorkingAfterManyWindows) {
  // More windows than 16-bit menu handles from 0x0104 in steps of 4 allow,
  // one at a time, as a long session opens and closes its dialogs.
  for (int made = 0; made < 8300; ++made) {
    QWidget passing;
    const WindowHandle handle = Handles().HandleOf(&passing);
    const MenuHandle menu = services_.windows.GetSystemMenu(handle, false);
    // The handle must stay above zero and fit a signed 16-bit value on every turn; the turn number
    // is printed on failure.
    ASSERT_GT(menu, 0) << made;
    ASSERT_EQ(static_cast<std::int16_t>(menu), menu) << made;
  }
  // After all that turnover, the fixture's own window must still get a working menu.
  RemoveCloseMenuItem(Handle());
  const SystemMenu* menu = services_.windows.MenuOf(Handle());
  ASSERT_NE(menu, nullptr);
  EXPECT_FALSE(menu->Has(kCommandClose));
  EXPECT_FALSE(window_->windowFlags().testFlag(Qt::WindowCloseButtonHint));
}

// The width goes in as twips and must reach the window as pixels: at 15 twips per pixel, 3000
// twips arrives as wparam 200. Message 1045, lparam 0 and text "0" go with it, and 77 is the
// Probe's own answer.
TEST_F(QtBackEndTest, MessagesReachTheWindowWithTheirParameters) {
  const double fx = services_.windows.TwipsPerPixelX();
  EXPECT_EQ(SendPixelWidthMessage(Handle(), static_cast<std::int32_t>(200 * fx)), 77);
  ASSERT_EQ(window_->messages.size(), 1u);
  EXPECT_EQ(window_->messages[0], (std::vector<std::int32_t>{1045, 200, 0}));
  EXPECT_EQ(window_->texts[0], "0");
  // A handle that names no widget delivers nothing and gives 0.
  EXPECT_EQ(SendPixelWidthMessage(0x7FFFFFF0, 100), 0);  // no such window
}

// Names are matched without regard to letter case. The two LineSpek labels carry index 0 and 3 and
// the call reports 3; a control with no index reports -1. With the last argument true a hidden
// control is not found, with false it is.
TEST_F(QtBackEndTest, FindControlByNameOnRealChildren) {
  auto* button = new QPushButton(window_.get());
  button->setObjectName("CmdBasla");
  button->show();
  for (const int index : {0, 3}) {
    auto* line = new QLabel(window_.get());
    line->setObjectName("LineSpek");
    line->setProperty("index", index);
    line->show();  // children made after their window was shown start hidden
  }
  auto* hidden = new QLabel(window_.get());
  hidden->setObjectName("LblGizli");
  hidden->hide();
  const QtForm form(window_.get());
  std::int16_t index = 0;
  EXPECT_TRUE(FindControlByName(form, "linespek", index, true));
  EXPECT_EQ(index, 3);
  EXPECT_TRUE(FindControlByName(form, "CMDBASLA", index, false));
  EXPECT_EQ(index, -1);
  EXPECT_FALSE(FindControlByName(form, "LblGizli", index, true));
  EXPECT_TRUE(FindControlByName(form, "LblGizli", index, false));
  EXPECT_FALSE(FindControlByName(form, "TxtYok", index, false));
}

// Skipped on X11, where these calls can succeed. Elsewhere confining the cursor still sets the
// form's scaleMode property to 3, but it records a reason that mentions X11, sends no key events
// and refuses to clip the cursor.
TEST_F(QtBackEndTest, CursorAndKeysAreRefusedWithAReasonOffX11) {
  if (QGuiApplication::platformName() == QLatin1String("xcb")) GTEST_SKIP() << "runs on X11";
  QtForm form(window_.get());
  ConfineCursorToForm(form);
  EXPECT_EQ(window_->property("scaleMode").toInt(), 3);
  EXPECT_NE(services_.windows.LastInputProblem().find("not X11"), std::string::npos);
  const auto events = KeyCombinationEvents('A', 7);
  EXPECT_EQ(services_.windows.SendInput(events, 28), 0u);
  EXPECT_FALSE(services_.windows.ClipCursor({0, 0, 10, 10}));
  EXPECT_FALSE(services_.windows.LastInputProblem().empty());
}

// Only the first argument differs between the two calls: 8 is accepted and 4 refused.
TEST_F(QtBackEndTest, CommonControlsPointerAndScreen) {
  EXPECT_TRUE(services_.windows.InitCommonControlsEx(8, 512));
  EXPECT_FALSE(services_.windows.InitCommonControlsEx(4, 512));
  services_.windows.SetMousePointer(11);
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
  // Qt override cursors stack, so the single call with 0 must clear whatever the two calls with 11
  // set; otherwise a wait cursor would remain.
  services_.windows.SetMousePointer(11);
  services_.windows.SetMousePointer(0);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_GT(services_.windows.ScreenWidthTwips(), 0);
}

// ShowTraceCount must run a nested event loop for its box. The zero-delay timer fires inside that
// loop, reads the box and clicks OK so the call can return. If TraceCount() was 4 before the call,
// the box must say 5.
TEST_F(QtBackEndTest, TraceCountShowsAnOkOnlyNoticeTitledVelunar) {
  QString title;
  QString text;
  QMessageBox::StandardButtons buttons;
  // Starts as Warning, and the title starts empty, so the checks fail if no visible box was found.
  QMessageBox::Icon icon = QMessageBox::Warning;
  QTimer::singleShot(0, [&] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
        title = box->windowTitle();
        text = box->text();
        buttons = box->standardButtons();
        icon = box->icon();
        box->button(QMessageBox::Ok)->click();
      }
    }
  });
  const std::int32_t before = TraceCount();
  ShowTraceCount();
  EXPECT_EQ(title, "Velunar");
  EXPECT_EQ(text, QString::number(before + 1));
  EXPECT_EQ(buttons, QMessageBox::Ok);
  EXPECT_EQ(icon, QMessageBox::NoIcon);
}

TEST_F(QtBackEndTest, TrayIconFollowsTheRecordAndReportsMouseActivity) {
  // The record is shared by all tray routines, so it is cleared first and again at the end to keep
  // other tests unaffected.
  TrayIconRecord() = NotifyIconData{};
  const IconHandle icon = Handles().RegisterIcon(QIcon());
  TrayIconAdd(Handle(), icon, "Velunar çalışıyor");
  QSystemTrayIcon* shown = services_.tray.IconOf(Handle(), 1);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->toolTip(), "Velunar çalışıyor");
  // Window 0 and icon 0 keep the record's window and icon, so only the tip of the same icon
  // changes.
  TrayIconModify(0, "Kopyalanıyor", 0);
  EXPECT_EQ(shown->toolTip(), "Kopyalanıyor");

  // Each activation arrives as two messages with message 513 and wparam 1: Trigger as 0x201 then
  // 0x202, Context as 0x204 then 0x205.
  services_.tray.DeliverActivation(Handle(), 1, QSystemTrayIcon::Trigger);
  services_.tray.DeliverActivation(Handle(), 1, QSystemTrayIcon::Context);
  EXPECT_EQ(window_->messages,
            (std::vector<std::vector<std::int32_t>>{
                {513, 1, 0x201}, {513, 1, 0x202}, {513, 1, 0x204}, {513, 1, 0x205}}));
  // Window 0 again means the record's window, so the icon shown for it goes away.
  TrayIconDelete(0);
  EXPECT_EQ(services_.tray.IconOf(Handle(), 1), nullptr);
  // Without an icon, modifying shows nothing.
  TrayIconModify(0, "yok", 0);
  EXPECT_EQ(services_.tray.IconOf(Handle(), 1), nullptr);
  // Window 0 keeps the window that the shared record holds: the icon comes
  // back for it, with the record's last tip. A second add for it adds nothing.
  TrayIconAdd(0, 0, "");
  shown = services_.tray.IconOf(Handle(), 1);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->toolTip(), "yok");
  TrayIconAdd(0, 0, "ikinci");
  EXPECT_EQ(services_.tray.IconOf(Handle(), 1), shown);
  EXPECT_EQ(shown->toolTip(), "yok");
  TrayIconDelete(0);
  TrayIconRecord() = NotifyIconData{};
}

}  // namespace
}  // namespace velunar::system
