// QtFrmDirar: FrmDirar, the program's window. It builds the controls, shows what the
// presenter decides and forwards the window's events to it.
#pragma once

#include <QPointer>
#include <QWidget>
#include <array>
#include <memory>

#include "ui/rules/dirar_presenter.h"
#include "ui/rules/dirar_view.h"

// Forward declarations are enough here because the header holds these types only as pointers, so
// their Qt headers stay out of every includer.
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QWindow;

namespace velunar::ui {

class QtColorLine;
class QtStatusList;
class QtProgBar;

// Being both a QWidget and a DirarView, the window is itself the view that its own presenter_
// drives; Presenter() hands that presenter out by reference.
class QtFrmDirar final : public QWidget, public DirarView {
 public:
  explicit QtFrmDirar(FolderSettings& settings);
  ~QtFrmDirar() override;

  DirarPresenter& Presenter() { return presenter_; }

  // DirarView
  void ShowNotice(const std::string& text) override;
  bool AskYesNo(const std::string& text) override;
  std::string BrowseForFolder(const std::string& start_folder, const std::string& title) override;
  void SetCaption(const std::string& caption) override;
  void ShowSourceFolder(const std::string& folder) override;
  void ShowTargetFolder(const std::string& folder) override;
  void SetStartEnabled(bool enabled) override;
  void SetProgressVisible(bool visible) override;
  double Dpi() const override;
  void PlaceControl(Control control, const ControlPlace& place) override;
  void SetLineColor(int line, portable::Color color) override;
  void ToggleMaximized() override;
  void RequestClose() override;
  void Quit() override;
  controls::CtlProgBar& ProgressBar() override;
  portable::StatusTarget& StatusList() override;
  void ProcessEvents() override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  // Qt passes this method the events of each object this widget is installed on as a filter,
  // before those events reach the object.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  // Turns a rectangle given in twips into a QRect.
  QRect Pixels(const TwipRect& rect) const;
  Button FocusedButton() const;

  QLabel* lbl_baslik_ = nullptr;
  QLabel* image1_ = nullptr;
  // Holds kLineCount colour lines; the empty braces start every entry as nullptr.
  std::array<QtColorLine*, kLineCount> line_spek_{};
  QGroupBox* frm_klasor_ = nullptr;
  QLabel* label2_ = nullptr;
  QLineEdit* txt_kaynak_ = nullptr;
  QPushButton* cmd_kaynak_ = nullptr;
  QLabel* label4_ = nullptr;
  QLineEdit* txt_hedef_ = nullptr;
  QPushButton* cmd_hedef_ = nullptr;
  ui::QtStatusList* lst_durum_ = nullptr;
  QtProgBar* pbar_ = nullptr;
  QPushButton* cmd_basla_ = nullptr;
  QPushButton* cmd_cikis_ = nullptr;
  QTimer* timer1_ = nullptr;
  // Has kControlCount entries and starts all nullptr, so an entry stays null until a widget is
  // stored for that Control.
  std::array<QWidget*, kControlCount> placed_{};  // every control, by Control
  // A QPointer reads as null once its QWindow is destroyed, so a window that has gone is not
  // reached through this member.
  QPointer<QWindow> key_window_;                  // where key preview watches
  // Declared after every control pointer, so by the language's member order it is constructed
  // after them and destroyed before them.
  DirarPresenter presenter_;
  bool loaded_ = false;
};

}  // namespace velunar::ui
