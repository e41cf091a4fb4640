/*
 * Builds the main window's widgets and wires them to the presenter, which holds the window's logic
 * and calls back through the view methods here. The constructor builds the controls, places the
 * window at its opening rectangle in twips, loads the presenter, and only then marks the window
 * loaded and starts the 350 ms timer. placed_ maps each Control value to its widget so that
 * PlaceControl can position any of them. Key preview is an event filter on the native window
 * handle, and it hands Enter, Escape and letters to the presenter before the focused control sees
 * them.
 */
#include "ui/qt/qt_frm_dirar.h"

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
#include <utility>

#include "ui/qt/controls/qt_color.h"
#include "ui/qt/controls/qt_fonts.h"
#include "ui/qt/controls/qt_prog_bar.h"
#include "ui/qt/qt_color_line.h"
#include "ui/qt/qt_folder_picker.h"
#include "ui/qt/qt_message_box.h"
#include "ui/qt/qt_status_list.h"
#include "ui/rules/main_window_pbar.h"
#include "ui/rules/twips.h"
#include "ui/rules/window_look.h"

// The window's pictures live in a library; Qt must be told of them.
static void InitWindowResources() {
  // Q_INIT_RESOURCE cannot be used inside a namespace, so it is called from this function at file
  // scope.
  Q_INIT_RESOURCE(velunar);
}

namespace velunar::ui {
namespace {

QFont Font(const controls::StdFont& font) {
  // Only the name, size, bold and italic are carried over; underline and strikeout stay off.
  return MapWindowsFont(font.name, font.size, font.bold, font.italic);
}

void Paint(QWidget* widget, QPalette::ColorRole role, const QColor& color) {
  QPalette palette = widget->palette();
  palette.setColor(role, color);
  widget->setPalette(palette);
}

QLabel* BorderedLabel(QWidget* parent, const char* name, const QString& text, const QColor& back,
                      const QFont& font) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setTextFormat(Qt::PlainText);
  label->setAutoFillBackground(true);
  // The background colour shows only because autoFillBackground is on.
  Paint(label, QPalette::Window, back);
  Paint(label, QPalette::WindowText, Qt::white);
  label->setFrameStyle(QFrame::Box | QFrame::Plain);
  label->setLineWidth(1);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label->setFont(font);
  return label;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text, const QFont& font) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setFont(font);
  Paint(button, QPalette::Button, ToQColor(look::kFace));
  // Not auto-default: of the buttons, only CmdBasla is made the default button later.
  button->setAutoDefault(false);
  return button;
}

QLineEdit* LockedText(QWidget* parent, const char* name) {
  auto* text = new QLineEdit(parent);
  text->setObjectName(QString::fromLatin1(name));
  // Read-only: the path changes only through ShowSourceFolder and ShowTargetFolder, not by typing.
  text->setReadOnly(true);
  text->setFont(Font(look::kFolderTextFont));
  return text;
}

QFont FitTitleFont(QFont font, const QString& text, int room_pixels) {
  // Narrows the font in steps of 2 percent, from 100 down to 50, and keeps the first stretch at
  // which the text fits in room_pixels. If nothing fits, the loop ends at 50 and that font is
  // returned.
  for (int stretch = 100; stretch >= 50; stretch -= 2) {
    font.setStretch(stretch);
    if (QFontMetrics(font).horizontalAdvance(text) <= room_pixels) break;
  }
  return font;
}

}  // namespace

QtFrmDirar::QtFrmDirar(FolderSettings& settings) : presenter_(*this, settings) {
  setObjectName(QStringLiteral("FrmDirar"));
  InitWindowResources();
  setAutoFillBackground(true);
  Paint(this, QPalette::Window, ToQColor(look::kFace));
  BuildControls();

  // The opening rectangle is in twips and is converted to pixels at the window's logical dpi.
  setGeometry(Pixels({kOpeningLeft, kOpeningTop, kOpeningWidth, kOpeningHeight}));

  presenter_.Load();
  // Until this flag is set, resizeEvent passes nothing on, so the presenter is told of sizes only
  // after Load.
  loaded_ = true;
  timer1_ = new QTimer(this);
  timer1_->setObjectName(QStringLiteral("Timer1"));
  connect(timer1_, &QTimer::timeout, this, [this] { presenter_.TimerStep(); });
  // The timer starts only after Load and calls TimerStep every 350 ms.
  timer1_->start(350);
}

QtFrmDirar::~QtFrmDirar() = default;

void QtFrmDirar::BuildControls() {
  const QString title = QStringLiteral("VELUNAR  ");
  lbl_baslik_ =
      BorderedLabel(this, "LblBaslik", title, ToQColor(look::kTitleBack), Font(look::kTitleFont));
  // The text ends at the border, as a right-aligned label's does on Windows.
  lbl_baslik_->setIndent(0);
  lbl_baslik_->setMargin(0);
  // The room is kTitleRoom twips at the window's dpi, less the label's frame width, so the
  // narrowed title ends at the border.
  lbl_baslik_->setFont(FitTitleFont(lbl_baslik_->font(), title,
                                    TwipsToPixels(kTitleRoom, Dpi()) - lbl_baslik_->frameWidth()));

  image1_ = new QLabel(this);
  image1_->setObjectName(QStringLiteral("Image1"));
  image1_->setPixmap(QPixmap(QStringLiteral(":/velunar/logo.png")));
  // The logo's transparent parts let the title band behind it show through.
  image1_->setAttribute(Qt::WA_TranslucentBackground);

  for (int i = 0; i < kLineCount; ++i) {
    auto* line = new QtColorLine(this);
    line->setObjectName(QStringLiteral("LineSpek%1").arg(i));
    // line_spek_ holds the lines in order, indexed 0 to kLineCount - 1, as SetLineColor expects.
    line_spek_[static_cast<std::size_t>(i)] = line;
  }

  frm_klasor_ = new QGroupBox(QStringLiteral("Senkronize Edilecek Klasörleri Seçiniz"), this);
  frm_klasor_->setObjectName(QStringLiteral("FrmKlasor"));
  frm_klasor_->setFont(Font(look::kFrameFont));
  label2_ = BorderedLabel(frm_klasor_, "Label2", QStringLiteral("Kaynak Klasör "),
                          ToQColor(look::kSourceLabelBack), Font(look::kFolderLabelFont));
  txt_kaynak_ = LockedText(frm_klasor_, "TxtKaynak");
  cmd_kaynak_ =
      MakeButton(frm_klasor_, "CmdKaynak", QStringLiteral("···"), Font(look::kBrowseButtonFont));
  label4_ = BorderedLabel(frm_klasor_, "Label4", QStringLiteral("Hedef Klasör "),
                          ToQColor(look::kTargetLabelBack), Font(look::kFolderLabelFont));
  txt_hedef_ = LockedText(frm_klasor_, "TxtHedef");
  cmd_hedef_ =
      MakeButton(frm_klasor_, "CmdHedef", QStringLiteral("···"), Font(look::kBrowseButtonFont));

  lst_durum_ = new QtStatusList(this);
  lst_durum_->setObjectName(QStringLiteral("LstDurum"));
  lst_durum_->setFont(Font(look::kStatusListFont));
  Paint(lst_durum_, QPalette::Base, ToQColor(look::kStatusListBack));
  Paint(lst_durum_, QPalette::Text, ToQColor(look::kStatusListText));

  pbar_ = new QtProgBar(MainWindowPBarProperties(), this);
  pbar_->setObjectName(QStringLiteral("PBar"));
  pbar_->hide();

  cmd_basla_ =
      MakeButton(this, "CmdBasla", QStringLiteral("Başla!.."), Font(look::kCommandButtonFont));
  cmd_basla_->setDefault(true);
  cmd_cikis_ =
      MakeButton(this, "CmdCikis", QStringLiteral("Çıkış"), Font(look::kCommandButtonFont));

  connect(cmd_kaynak_, &QPushButton::clicked, this, [this] { presenter_.OnSourceClicked(); });
  connect(cmd_hedef_, &QPushButton::clicked, this, [this] { presenter_.OnTargetClicked(); });
  connect(cmd_basla_, &QPushButton::clicked, this, [this] { presenter_.OnStartClicked(); });
  connect(cmd_cikis_, &QPushButton::clicked, this, [this] { close(); });

  // The title label and the logo fill placed_'s first two slots. Each line then goes into the slot
  // LineSpek(i) gives, and every other widget into the slot of its Control value.
  placed_ = {lbl_baslik_, image1_};
  for (int i = 0; i < kLineCount; ++i) {
    placed_[static_cast<std::size_t>(LineSpek(i))] = line_spek_[static_cast<std::size_t>(i)];
  }
  const std::pair<Control, QWidget*> rest[] = {{Control::kFrmKlasor, frm_klasor_},
                                               {Control::kLabel2, label2_},
                                               {Control::kTxtKaynak, txt_kaynak_},
                                               {Control::kCmdKaynak, cmd_kaynak_},
                                               {Control::kLabel4, label4_},
                                               {Control::kTxtHedef, txt_hedef_},
                                               {Control::kCmdHedef, cmd_hedef_},
                                               {Control::kLstDurum, lst_durum_},
                                               {Control::kPBar, pbar_},
                                               {Control::kCmdBasla, cmd_basla_},
                                               {Control::kCmdCikis, cmd_cikis_}};
  for (const auto& [control, widget] : rest) placed_[static_cast<std::size_t>(control)] = widget;

  // The logo and the lines lie over the title band.
  image1_->raise();
  // The lines are raised after the logo, so they lie above it as well as above the title label.
  for (QtColorLine* line : line_spek_) line->raise();

  // Tab moves from LstDurum to TxtHedef, TxtKaynak, CmdKaynak, CmdHedef, CmdCikis and CmdBasla, in
  // that order, and the list gets the first focus.
  setTabOrder(lst_durum_, txt_hedef_);
  setTabOrder(txt_hedef_, txt_kaynak_);
  setTabOrder(txt_kaynak_, cmd_kaynak_);
  setTabOrder(cmd_kaynak_, cmd_hedef_);
  setTabOrder(cmd_hedef_, cmd_cikis_);
  setTabOrder(cmd_cikis_, cmd_basla_);
  lst_durum_->setFocus();
}

double QtFrmDirar::Dpi() const {
  // A logical dpi of zero or less falls back to 96.
  return logicalDpiX() > 0 ? logicalDpiX() : 96.0;
}

QRect QtFrmDirar::Pixels(const TwipRect& rect) const {
  const double dpi = Dpi();
  // Each of the four values is converted on its own, so the width and height are not derived from
  // rounded edges.
  return QRect(TwipsToPixels(rect.left, dpi), TwipsToPixels(rect.top, dpi),
               TwipsToPixels(rect.width, dpi), TwipsToPixels(rect.height, dpi));
}

void QtFrmDirar::ShowNotice(const std::string& text) {
  ui::ShowNotice(this, text);
}
bool QtFrmDirar::AskYesNo(const std::string& text) {
  return ui::AskYesNo(this, text);
}

std::string QtFrmDirar::BrowseForFolder(const std::string& start_folder, const std::string& title) {
  // The owner is 0, and new_style true gives the chooser a size grip.
  return ui::BrowseForFolder(0, start_folder, title, true);
}

void QtFrmDirar::SetCaption(const std::string& caption) {
  setWindowTitle(QString::fromStdString(caption));
}
void QtFrmDirar::ShowSourceFolder(const std::string& folder) {
  txt_kaynak_->setText(QString::fromStdString(folder));
}
void QtFrmDirar::ShowTargetFolder(const std::string& folder) {
  txt_hedef_->setText(QString::fromStdString(folder));
}
void QtFrmDirar::SetStartEnabled(bool enabled) {
  cmd_basla_->setEnabled(enabled);
}
void QtFrmDirar::SetProgressVisible(bool visible) {
  pbar_->setVisible(visible);
}

// The frame's children are placed inside the frame.
void QtFrmDirar::PlaceControl(Control control, const ControlPlace& place) {
  const PixelRect& rect = place.in_container;
  // The presenter computes place.in_container; it is applied as given, in the coordinates of the
  // widget's own parent.
  placed_[static_cast<std::size_t>(control)]->setGeometry(rect.left, rect.top, rect.width,
                                                          rect.height);
}

void QtFrmDirar::SetLineColor(int line, portable::Color color) {
  // line is an index into line_spek_, from 0 to kLineCount - 1.
  line_spek_[static_cast<std::size_t>(line)]->SetColor(ToQColor(color));
}

void QtFrmDirar::ToggleMaximized() {
  // A maximized or minimized window goes back to normal; only a normal window is maximized.
  if (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)) {
    showNormal();
  } else {
    showMaximized();
  }
}

void QtFrmDirar::RequestClose() {
  // close() goes through closeEvent, so the presenter can still refuse.
  close();
}
void QtFrmDirar::Quit() {
  QApplication::quit();
}

controls::CtlProgBar& QtFrmDirar::ProgressBar() {
  return pbar_->Control();
}
portable::StatusTarget& QtFrmDirar::StatusList() {
  return *lst_durum_;
}
void QtFrmDirar::ProcessEvents() {
  // Runs pending events, paints and clicks included, while the presenter is busy; a handler run
  // here can call into the presenter again.
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void QtFrmDirar::closeEvent(QCloseEvent* event) {
  // The presenter decides; an ignored event leaves the window open.
  if (presenter_.CloseRequested()) {
    event->accept();
  } else {
    event->ignore();
  }
}

// Key preview watches the window's own window-system window: each key the
// user types into this window arrives there exactly once, before Qt hands it
// to the control with the focus (and, ignored there, on to its parents).
// Keys typed into a dialog arrive at the dialog's window, never here.
void QtFrmDirar::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  QWindow* window = windowHandle();
  // A window that is shown again may have a new native handle, so the filter moves from the old
  // handle to the new one and is never installed twice.
  if (window && window != key_window_) {
    if (key_window_) key_window_->removeEventFilter(this);
    window->installEventFilter(this);
    key_window_ = window;
  }
}

void QtFrmDirar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (!loaded_) return;
  const double dpi = Dpi();
  presenter_.Resize(PixelsToTwips(width(), dpi), PixelsToTwips(height(), dpi));
}

// Key preview: every key pressed in this window comes here first and then
// goes on to the control that has the focus, unless the presenter ends it
// here. A dialog that a key opens runs inside this call; when it closes, the
// key goes on to the focused control only, and this window does not see it
// again.
bool QtFrmDirar::eventFilter(QObject* watched, QEvent* event) {
  // Only key presses on the watched native window are previewed; everything else passes on
  // untouched.
  if (!key_window_ || watched != key_window_.data() || event->type() != QEvent::KeyPress)
    return false;
  const int key = static_cast<QKeyEvent*>(event)->key();
  // Return and keypad Enter both count as Enter. A true answer from the presenter ends the key
  // here; false lets it go on.
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    return presenter_.PreviewKeyDown({PreviewKey::kEnter}, FocusedButton());
  }
  if (key == Qt::Key_Escape)
    return presenter_.PreviewKeyDown({PreviewKey::kEscape}, FocusedButton());
  // Qt::Key_A to Qt::Key_Z are the upper-case codes 'A' to 'Z' whatever the Shift state, so the
  // presenter always gets an upper-case letter. Digits and every other key are not previewed.
  if (key >= Qt::Key_A && key <= Qt::Key_Z) {
    return presenter_.PreviewKeyDown({PreviewKey::kLetter, static_cast<char32_t>(key)},
                                     FocusedButton());
  }
  return false;
}

Button QtFrmDirar::FocusedButton() const {
  // The focus is taken application-wide, so a widget outside these four buttons, including one in
  // another window, gives kNone.
  const QWidget* focus = QApplication::focusWidget();
  if (focus == cmd_kaynak_) return Button::kSource;
  if (focus == cmd_hedef_) return Button::kTarget;
  if (focus == cmd_basla_) return Button::kStart;
  if (focus == cmd_cikis_) return Button::kExit;
  return Button::kNone;
}

}  // namespace velunar::ui
