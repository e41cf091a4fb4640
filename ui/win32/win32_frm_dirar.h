// Win32FrmDirar: FrmDirar on Windows, the program's window with native Win32 controls. It
// builds the controls, shows what the presenter decides and forwards the
// window's events to it, as the Qt window does on Linux.
//
// Key preview: the message loop (and the copy's yields) hand every key that
// goes down in this window or one of its controls to the presenter before
// the control with the focus gets it. Keys typed into a message box or the
// folder browser go through their own loops and never arrive here, so each
// key acts once. While a folder browser is open (it has no owner, so this
// window stays usable), the browser's loop hands this window's keys back to
// ours. A letter typed with Alt held acts once Alt is released, so that the
// release never reaches a dialog that the letter opened.
#pragma once

#include <windows.h>
// An obsolete no-op of 16-bit Windows, which would replace the copy
// engine's Yield.
#undef Yield

#include <array>
#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "ui/rules/dirar_presenter.h"
#include "ui/rules/dirar_view.h"

namespace velunar::system {
class Win32WindowService;
}

namespace velunar::ui {

class Win32ProgBar;
class Win32StatusList;

class Win32FrmDirar final : public DirarView {
 public:
  // Creates the window hidden, with its controls, and loads it (the folders,
  // the caption, the layout, the first colours). `services`, the system
  // routines' window service installed while the window runs, decides the
  // mouse pointer over the window (the routines' hourglass).
  Win32FrmDirar(HINSTANCE instance, FolderSettings& settings,
                const system::Win32WindowService* services = nullptr);
  ~Win32FrmDirar() override;
  Win32FrmDirar(const Win32FrmDirar&) = delete;
  Win32FrmDirar& operator=(const Win32FrmDirar&) = delete;

  HWND Window() const { return window_; }
  DirarPresenter& Presenter() { return presenter_; }

  // Shows the window, the list box with the focus.
  void Show(int show_command);
  // The message loop, until the window has ended; the program's exit code.
  int Run();

  // DirarView
  void ShowNotice(const std::string& text) override;
  bool AskYesNo(const std::string& text) override;
  std::string BrowseForFolder(const std::string& start_folder, const std::string& title) override;
  void SetCaption(const std::string& caption) override;
  void ShowSourceFolder(const std::string& folder) override;
  void ShowTargetFolder(const std::string& folder) override;
  void SetStartEnabled(bool enabled) override;
  void SetProgressVisible(bool visible) override;
  double Dpi() const override { return dpi_; }
  void PlaceControl(Control control, const ControlPlace& place) override;
  void SetLineColor(int line, portable::Color color) override;
  void ToggleMaximized() override;
  void RequestClose() override;
  void Quit() override;
  controls::CtlProgBar& ProgressBar() override;
  portable::StatusTarget& StatusList() override;
  void ProcessEvents() override;

 private:
  struct Colors {
    HWND control;
    COLORREF back;
    COLORREF text;
    HBRUSH brush;
  };

  // A font made for the screen's dots per inch, and the controls that wear it.
  struct FontUse {
    std::function<HFONT(int dpi)> make;
    std::vector<HWND> controls;
    HFONT font = nullptr;
  };

  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM w, LPARAM l);
  static LRESULT CALLBACK FrameProc(HWND frame, UINT message, WPARAM w, LPARAM l);
  static LRESULT CALLBACK BrowsingKeyHook(int code, WPARAM w, LPARAM l);
  LRESULT Handle(HWND window, UINT message, WPARAM w, LPARAM l);
  void BuildControls();
  // FrmKlasor: the frame's inside in the face colour, its line and its whole
  // caption, all painted here (the window clips its children, and a group box
  // paints no inside of its own).
  void PaintFrame(HWND frame) const;
  // A new dots per inch (the window moved to another monitor): new fonts,
  // and the window at the place the system suggests, which places the
  // controls again.
  void ChangeDpi(int dpi, const RECT& suggested);
  HWND Child(const wchar_t* window_class, const std::string& text, DWORD style, int id,
             DWORD ex_style = 0);
  // The font (which the window keeps until it ends, or until the dots per inch
  // change) for these controls.
  void SetFont(std::function<HFONT(int dpi)> make, std::initializer_list<HWND> controls);
  void Paint(HWND control, portable::Color back, portable::Color text);
  int Pixels(int twips) const;
  // One message, through key preview and the controls' keyboard rules.
  void Dispatch(MSG& message);
  bool PreviewKeyMessage(const MSG& message);
  // A button acts as clicked.
  void Click(int id);
  Button FocusedButton() const;
  // The focus back to the control that had it when the window was last
  // deactivated (the list if that one cannot take it).
  void RestoreFocus();
  HWND ButtonWindow(Button button) const;

  HINSTANCE instance_;
  const system::Win32WindowService* services_;
  HWND window_ = nullptr;
  WNDPROC frame_proc_ = nullptr;  // the group box's own
  int dpi_ = 96;
  HBRUSH window_brush_ = nullptr;
  HWND lbl_baslik_ = nullptr;
  HWND image1_ = nullptr;
  HBITMAP logo_ = nullptr;
  std::array<HWND, kLineCount> line_spek_{};
  HWND frm_klasor_ = nullptr;
  HWND label2_ = nullptr;
  HWND txt_kaynak_ = nullptr;
  HWND cmd_kaynak_ = nullptr;
  HWND label4_ = nullptr;
  HWND txt_hedef_ = nullptr;
  HWND cmd_hedef_ = nullptr;
  std::unique_ptr<Win32StatusList> lst_durum_;
  std::unique_ptr<Win32ProgBar> pbar_;
  HWND cmd_basla_ = nullptr;
  HWND cmd_cikis_ = nullptr;
  std::vector<FontUse> fonts_;
  // The control that had the focus when the window was last deactivated.
  HWND last_focus_ = nullptr;
  // A letter typed with Alt held, which acts when Alt is released; 0: none.
  WPARAM alt_letter_ = 0;
  // Keys of this window that a folder browser's loop took, in order, for
  // this window's own handling (kDeferredKeys).
  std::deque<MSG> deferred_keys_;
  HHOOK browsing_hook_ = nullptr;
  int browsers_open_ = 0;
  std::vector<Colors> colors_;
  std::array<HWND, kControlCount> placed_{};  // every control, by Control
  DirarPresenter presenter_;
  bool loaded_ = false;
};

}  // namespace velunar::ui
