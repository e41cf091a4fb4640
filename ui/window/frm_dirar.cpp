/*
 * The Qt window behind DirarView: it builds the widgets, forwards clicks, letter keys, resizes,
 * timer ticks and close requests to DirarPresenter, and carries out what the presenter asks for.
 * The presenter's requests include showing folders, applying a layout, line colours, the progress
 * bar, dialogs and turning the event loop. Every position arrives in twips and is converted to
 * pixels with the widget's logical DPI. The constructor's order matters: the controls exist and
 * the opening geometry is set before presenter_.Load drives them, and only then is resizing
 * forwarded and the animation timer started.
 */
#include "ui/window/frm_dirar.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "ui/controls/font_mapping.h"
#include "ui/controls/prog_bar_widget.h"
#include "ui/controls/qt_color.h"
#include "ui/window/color_line.h"
#include "ui/window/folder_picker.h"
#include "ui/window/main_window_pbar.h"
#include "ui/window/message_box.h"
#include "ui/window/status_list.h"
#include "ui/window/twips.h"
#include "ui/window/window_look.h"

// The window's pictures live in a library; Qt must be told of them.
static void InitWindowResources() {
  // The macro is called from outside any namespace, as Qt requires; it registers the resources
  // compiled under the name velunar so that ":/velunar/logo.png" can load.
  Q_INIT_RESOURCE(velunar);
}

namespace velunar::ui {
namespace {

// A function-local static, so the hook is ready on first use; while empty, EndProgram uses its own
// two endings.
EndProgramHook& EndHook() {
  static EndProgramHook hook;
  return hook;
}

// Ends the program after a confirmed close. During a run the copy is inside
// this very event's handler, so the program ends here and now: the folders
// are saved already, and a file being copied was never given its name.
void EndProgram(bool run_under_way) {
  // A set hook takes over completely: the program then neither quits nor exits here.
  if (EndHook()) {
    EndHook()(run_under_way);
    return;
  }
  if (run_under_way) {
    // _Exit runs no destructors or exit handlers and flushes nothing, so every C stream is flushed
    // first.
    std::fflush(nullptr);
    std::_Exit(0);
  }
  // With no run under way the event loop is asked to stop, and QApplication::exec in main returns.
  QApplication::quit();
}

QFont Font(const controls::StdFont& font) {
  return MapWindowsFont(font.name, font.size, font.bold, font.italic);
}

// Works on a copy of the palette and sets one role only, so the widget's other colours stay as
// they were.
void Paint(QWidget* widget, QPalette::ColorRole role, const QColor& color) {
  QPalette palette = widget->palette();
  palette.setColor(role, color);
  widget->setPalette(palette);
}

QLabel* BorderedLabel(QWidget* parent, const char* name, const QString& text, const QColor& back,
                      const QFont& font) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  // Without auto-fill the label would not paint its Window colour behind the text.
  label->setAutoFillBackground(true);
  Paint(label, QPalette::Window, back);
  Paint(label, QPalette::WindowText, Qt::white);
  label->setFrameStyle(QFrame::Box | QFrame::Plain);
  label->setLineWidth(1);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label->setFont(font);
  return label;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& text, const QFont& font) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setFont(font);
  Paint(button, QPalette::Button, ToQColor(look::kFace));
  // With auto-default off, a focused button does not take over Enter; eventFilter decides what
  // Enter presses.
  button->setAutoDefault(false);
  return button;
}

QLineEdit* LockedText(QWidget* parent, const char* name) {
  auto* text = new QLineEdit(parent);
  text->setObjectName(QString::fromLatin1(name));
  // Read-only, so a folder changes only through the browse buttons and the presenter.
  text->setReadOnly(true);
  text->setFont(Font(look::kFolderTextFont));
  return text;
}

// Narrows the font's stretch from 100 down to 50 in steps of 2 and stops at the first width that
// fits the room; if none fits, stretch stays at 50, the last value tried.
QFont FitTitleFont(QFont font, const QString& text, int room_pixels) {
  for (int stretch = 100; stretch >= 50; stretch -= 2) {
    font.setStretch(stretch);
    if (QFontMetrics(font).horizontalAdvance(text) <= room_pixels) break;
  }
  return font;
}

}  // namespace

void SetEndProgramHook(EndProgramHook hook) {
  EndHook() = std::move(hook);
}

// The presenter gets this window as its view before any control exists; it must not call into the
// view until Load.
FrmDirar::FrmDirar(FolderSettings& settings) : presenter_(*this, settings) {
  setObjectName(QStringLiteral("FrmDirar"));
  InitWindowResources();
  setAutoFillBackground(true);
  Paint(this, QPalette::Window, ToQColor(look::kFace));
  BuildControls();

  // The opening rectangle is given in twips and placed in pixels at the current DPI.
  setGeometry(Pixels({kOpeningLeft, kOpeningTop, kOpeningWidth, kOpeningHeight}));

  // Load drives the view (folders, layout, colours), so it must follow BuildControls and the
  // geometry.
  presenter_.Load();
  // Resize events raised before this point, such as the one from setGeometry, are not forwarded to
  // the presenter.
  loaded_ = true;
  timer1_ = new QTimer(this);
  timer1_->setObjectName(QStringLiteral("Timer1"));
  connect(timer1_, &QTimer::timeout, this, [this] { presenter_.TimerStep(); });
  // One animation step every 350 ms.
  timer1_->start(350);
}

FrmDirar::~FrmDirar() = default;

void FrmDirar::BuildControls() {
  // The two trailing spaces belong to the text that is measured and shown, keeping a gap before
  // the right border.
  const QString title = QStringLiteral("VELUNAR  ");
  lbl_baslik_ =
      BorderedLabel(this, "LblBaslik", title, ToQColor(look::kTitleBack), Font(look::kTitleFont));
  // The text ends at the border, as a right-aligned label's does on Windows.
  lbl_baslik_->setIndent(0);
  lbl_baslik_->setMargin(0);
  // The room is kTitleRoom twips in pixels less the frame's width, so the fitted text stays inside
  // the border.
  lbl_baslik_->setFont(FitTitleFont(lbl_baslik_->font(), title,
                                    TwipsToPixels(kTitleRoom, Dpi()) - lbl_baslik_->frameWidth()));

  image1_ = new QLabel(this);
  image1_->setObjectName(QStringLiteral("Image1"));
  image1_->setPixmap(QPixmap(QStringLiteral(":/velunar/logo.png")));
  image1_->setAttribute(Qt::WA_TranslucentBackground);

  // The index in line_spek_ matches the number in each line's object name and the presenter's line
  // numbers.
  for (int i = 0; i < kLineCount; ++i) {
    auto* line = new ColorLine(this);
    line->setObjectName(QStringLiteral("LineSpek%1").arg(i));
    line_spek_[static_cast<std::size_t>(i)] = line;
  }

  frm_klasor_ = new QGroupBox(QStringLiteral("Senkronize Edilecek Klasörleri Seçiniz"), this);
  frm_klasor_->setObjectName(QStringLiteral("FrmKlasor"));
  frm_klasor_->setFont(Font(look::kFrameFont));
  label2_ = BorderedLabel(frm_klasor_, "Label2", QStringLiteral("Kaynak Klasör "),
                          ToQColor(look::kSourceLabelBack), Font(look::kFolderLabelFont));
  txt_kaynak_ = LockedText(frm_klasor_, "TxtKaynak");
  cmd_kaynak_ =
      Button(frm_klasor_, "CmdKaynak", QStringLiteral("···"), Font(look::kBrowseButtonFont));
  label4_ = BorderedLabel(frm_klasor_, "Label4", QStringLiteral("Hedef Klasör "),
                          ToQColor(look::kTargetLabelBack), Font(look::kFolderLabelFont));
  txt_hedef_ = LockedText(frm_klasor_, "TxtHedef");
  cmd_hedef_ =
      Button(frm_klasor_, "CmdHedef", QStringLiteral("···"), Font(look::kBrowseButtonFont));

  lst_durum_ = new ui::StatusList(this);
  lst_durum_->setObjectName(QStringLiteral("LstDurum"));
  lst_durum_->setFont(Font(look::kStatusListFont));
  Paint(lst_durum_, QPalette::Base, ToQColor(look::kStatusListBack));
  Paint(lst_durum_, QPalette::Text, ToQColor(look::kStatusListText));

  pbar_ = new ProgBarWidget(MainWindowPBarProperties(), this);
  pbar_->setObjectName(QStringLiteral("PBar"));
  // Hidden at first; SetProgressVisible shows it when the presenter asks.
  pbar_->hide();

  cmd_basla_ = Button(this, "CmdBasla", QStringLiteral("Başla!.."), Font(look::kCommandButtonFont));
  // Marked as the default button; eventFilter also falls back to it for Enter when no button of
  // this window has the focus.
  cmd_basla_->setDefault(true);
  cmd_cikis_ = Button(this, "CmdCikis", QStringLiteral("Çıkış"), Font(look::kCommandButtonFont));

  connect(cmd_kaynak_, &QPushButton::clicked, this, [this] { presenter_.OnSourceClicked(); });
  connect(cmd_hedef_, &QPushButton::clicked, this, [this] { presenter_.OnTargetClicked(); });
  connect(cmd_basla_, &QPushButton::clicked, this, [this] { presenter_.OnStartClicked(); });
  // Exit goes through close(), so the same confirmation in closeEvent applies as for the window's
  // own close button.
  connect(cmd_cikis_, &QPushButton::clicked, this, [this] { close(); });

  // The logo and the lines lie over the title band.
  image1_->raise();
  for (ColorLine* line : line_spek_) line->raise();

  // Tab order runs from the list through the target and source texts and their buttons to Exit and
  // then Start.
  setTabOrder(lst_durum_, txt_hedef_);
  setTabOrder(txt_hedef_, txt_kaynak_);
  setTabOrder(txt_kaynak_, cmd_kaynak_);
  setTabOrder(cmd_kaynak_, cmd_hedef_);
  setTabOrder(cmd_hedef_, cmd_cikis_);
  setTabOrder(cmd_cikis_, cmd_basla_);
  lst_durum_->setFocus();
}

double FrmDirar::Dpi() const {
  // A logical DPI of 0 or less falls back to 96.
  return logicalDpiX() > 0 ? logicalDpiX() : 96.0;
}

QRect FrmDirar::Pixels(const TwipRect& rect) const {
  const double dpi = Dpi();
  return QRect(TwipsToPixels(rect.left, dpi), TwipsToPixels(rect.top, dpi),
               TwipsToPixels(rect.width, dpi), TwipsToPixels(rect.height, dpi));
}

void FrmDirar::ShowNotice(const std::string& text) {
  ui::ShowNotice(this, text);
}
bool FrmDirar::AskYesNo(const std::string& text) {
  return ui::AskYesNo(this, text);
}

std::string FrmDirar::BrowseForFolder(const std::string& start_folder, const std::string& title) {
  // No owner handle is passed, and the new style gives the chooser a size grip.
  return ui::BrowseForFolder(0, start_folder, title, true);
}

void FrmDirar::SetCaption(const std::string& caption) {
  setWindowTitle(QString::fromStdString(caption));
}
void FrmDirar::ShowSourceFolder(const std::string& folder) {
  txt_kaynak_->setText(QString::fromStdString(folder));
}
void FrmDirar::ShowTargetFolder(const std::string& folder) {
  txt_hedef_->setText(QString::fromStdString(folder));
}
void FrmDirar::SetStartEnabled(bool enabled) {
  cmd_basla_->setEnabled(enabled);
}
void FrmDirar::SetProgressVisible(bool visible) {
  pbar_->setVisible(visible);
}

void FrmDirar::ApplyLayout(const WindowLayout& layout) {
  lbl_baslik_->setGeometry(Pixels(layout.lbl_baslik));
  image1_->setGeometry(Pixels(layout.image1));
  const double dpi = Dpi();
  // thickness / 2 is 1 in integer division, so each 3-pixel line covers y - 1 to y + 1.
  const int thickness = 3;  // pixels, as the design asks
  for (int i = 0; i < kLineCount; ++i) {
    const TwipLine& line = layout.line_spek[static_cast<std::size_t>(i)];
    const int x1 = TwipsToPixels(line.x1, dpi);
    const int x2 = TwipsToPixels(line.x2, dpi);
    line_spek_[static_cast<std::size_t>(i)]->setGeometry(
        x1, TwipsToPixels(line.y, dpi) - thickness / 2, std::max(x2 - x1, 0), thickness);
  }
  frm_klasor_->setGeometry(Pixels(layout.frm_klasor));
  label2_->setGeometry(Pixels(layout.label2));
  txt_kaynak_->setGeometry(Pixels(layout.txt_kaynak));
  cmd_kaynak_->setGeometry(Pixels(layout.cmd_kaynak));
  label4_->setGeometry(Pixels(layout.label4));
  txt_hedef_->setGeometry(Pixels(layout.txt_hedef));
  cmd_hedef_->setGeometry(Pixels(layout.cmd_hedef));
  lst_durum_->setGeometry(Pixels(layout.lst_durum));
  pbar_->setGeometry(Pixels(layout.pbar));
  cmd_basla_->setGeometry(Pixels(layout.cmd_basla));
  cmd_cikis_->setGeometry(Pixels(layout.cmd_cikis));
}

// line must lie in 0 to kLineCount - 1; it indexes line_spek_ unchecked.
void FrmDirar::SetLineColor(int line, portable::Color color) {
  line_spek_[static_cast<std::size_t>(line)]->SetColor(ToQColor(color));
}

void FrmDirar::ToggleMaximized() {
  // Maximized or minimized both return to normal size; any other state maximizes.
  if (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)) {
    showNormal();
  } else {
    showMaximized();
  }
}

controls::CtlProgBar& FrmDirar::ProgressBar() {
  return pbar_->Control();
}
portable::StatusTarget& FrmDirar::StatusList() {
  return *lst_durum_;
}
void FrmDirar::ProcessEvents() {
  // Handles pending events right here, inside whatever call is running; the presenter's yield uses
  // this during a run.
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void FrmDirar::closeEvent(QCloseEvent* event) {
  // Captured before CloseRequested, so the ending chosen follows whether a run was under way when
  // the close was asked for.
  const bool running = presenter_.CopyRunning();
  if (!presenter_.CloseRequested()) {
    // Ignoring the event keeps the window open.
    event->ignore();
    return;
  }
  event->accept();
  EndProgram(running);
}

// Key preview watches the window's own window-system window: each key the
// user types into this window arrives there exactly once, before Qt hands it
// to the control with the focus (and, ignored there, on to its parents).
// Keys typed into a dialog arrive at the dialog's window, never here.
void FrmDirar::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The window-system handle may not exist before the first show; if it changes, the filter moves
  // off the old handle and onto the new one.
  QWindow* window = windowHandle();
  if (window && window != key_window_) {
    if (key_window_) key_window_->removeEventFilter(this);
    window->installEventFilter(this);
    key_window_ = window;
  }
}

void FrmDirar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Before Load has finished, the presenter is not told of sizes.
  if (!loaded_) return;
  const double dpi = Dpi();
  // The presenter works in twips; at 96 DPI a 600-pixel width is 9000 twips.
  presenter_.Resize(PixelsToTwips(width(), dpi), PixelsToTwips(height(), dpi));
}

// Key preview: every key pressed in this window comes here first and then
// goes on to the control that has the focus. Enter presses the default
// button (or the focused button), Esc the cancel button; both end here.
// A dialog that a key opens runs inside this call; when it closes, the key
// goes on to the focused control only, and this window does not see it again.
bool FrmDirar::eventFilter(QObject* watched, QEvent* event) {
  // Only key presses on this window's own handle are handled; everything else passes on untouched.
  if (!key_window_ || watched != key_window_.data() || event->type() != QEvent::KeyPress)
    return false;
  const int key = static_cast<QKeyEvent*>(event)->key();
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    auto* focused_button = qobject_cast<QPushButton*>(QApplication::focusWidget());
    // A focused button in another window, such as a dialog, does not count.
    if (focused_button && focused_button->window() != this) focused_button = nullptr;
    QPushButton* button = focused_button ? focused_button : cmd_basla_;
    // A disabled button swallows Enter without acting, for instance Start while it is switched
    // off.
    if (button->isEnabled()) button->click();
    return true;
  }
  if (key == Qt::Key_Escape) {
    cmd_cikis_->click();
    return true;
  }
  // For A to Z, Qt's key codes are the uppercase ASCII letters whatever the case typed; returning
  // false lets the key reach the focused control as well.
  if (key >= Qt::Key_A && key <= Qt::Key_Z) presenter_.KeyDown(static_cast<char32_t>(key));
  return false;
}

}  // namespace velunar::ui
