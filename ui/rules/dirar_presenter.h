// FrmDirar's rules apart from any widget: the folders, the checks before a
// run, the run itself, the key preview, the pace of the event loop during a
// run, the controls' places, the title animation and the close handling.
// The window forwards its events here.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/copy_engine.h"
#include "ui/rules/dirar_texts.h"
#include "ui/rules/dirar_view.h"
#include "ui/rules/paced_progress.h"
#include "ui/rules/title_animation.h"
#include "ui/rules/window_layout.h"

namespace velunar::ui {

// The window's buttons, as key preview names the one with the focus.
enum class Button { kNone, kSource, kTarget, kStart, kExit };

// A key that goes down in the window, as key preview sees it: Enter, Esc, or
// a letter A to Z (upper case, whatever the modifiers).
struct PreviewKey {
  enum Kind { kEnter, kEscape, kLetter } kind;
  char32_t letter = 0;
};

// How the program ends after a confirmed close; `run_under_way` when it ends
// in the middle of a run.
using EndProgram = std::function<void(bool run_under_way)>;

class DirarPresenter {
 public:
  // `clock` paces the event loop's turns and the bar during a run.
  DirarPresenter(DirarView& view, FolderSettings& settings,
                 platform::FileSystem& fs = platform::NativeFileSystem(),
                 SteadyClock clock = std::chrono::steady_clock::now);

  // The window loads: reads the folders, then InitWindow.
  void Load();
  // Caption, progress value, colours, layout and the first animation step.
  void InitWindow();

  // The window's inner size changed (twips).
  void Resize(double inner_width, double inner_height);
  // Timer1: one step of the title animation.
  void TimerStep();

  // CmdKaynak, CmdHedef and CmdBasla were clicked (or act as clicked).
  void OnSourceClicked();
  void OnTargetClicked();
  void OnStartClicked();
  // A key went down while the window is active: K, H, B and M act, whatever
  // the case and the modifier keys.
  void KeyDown(char32_t key);

  // Key preview: every key that goes down in the window comes here before
  // the control with the focus. Enter presses the focused button, or else
  // CmdBasla (the default button) while it is enabled; Esc presses CmdCikis
  // (the cancel button); both end here (true). A letter goes to KeyDown and
  // on to the focused control.
  bool PreviewKeyDown(PreviewKey key, Button focused);
  // The button that Enter would press, which wears the default button's
  // outline: the focused button, or else CmdBasla.
  static Button EnterButton(Button focused);

  // The copy's yield: turns the window's event loop (ProcessEvents) when
  // kEventTurnInterval has passed since its last turn, the bar first brought
  // up to the run's latest value. A turn costs more than the copy of a small
  // file, and the window still paints and answers a key within this time.
  void YieldToWindow();

  // The window is asked to close. True when the user confirmed: the folders
  // are then saved and the program ends (EndProgram): during a run at once,
  // for the copy is inside this very event's handling; else the toolkit's
  // usual way (DirarView::Quit).
  bool CloseRequested();
  // Puts another ending in place of the process's (tests).
  void SetEndProgram(EndProgram end) { end_program_ = std::move(end); }

  bool ValidateFolders();
  bool ConfirmExit();
  void ToggleProgressBar();

  const std::string& SourceFolder() const { return source_folder_; }
  const std::string& TargetFolder() const { return target_folder_; }
  bool CopyRunning() const { return copy_running_; }
  const WindowLayout& Layout() const { return layout_; }
  const TitleAnimation& Animation() const { return animation_; }

 private:
  void ArrangeControls();
  void ApplyLineColors();
  void ChooseFolder(const char* title, std::string& folder, bool source);
  void RunCopy();
  void Press(Button button);
  void End(bool run_under_way);

  DirarView& view_;
  FolderSettings& settings_;
  SteadyClock clock_;
  std::chrono::steady_clock::time_point last_turn_{};
  std::optional<PacedProgress> run_progress_;  // PBar as the run under way counts
  EndProgram end_program_;
  engine::CopyEngine engine_;
  WindowLayout layout_;
  TitleAnimation animation_;
  double inner_width_ = kOpeningWidth;
  double inner_height_ = kOpeningHeight;
  std::string source_folder_;
  std::string target_folder_;
  bool copy_running_ = false;
  bool progress_visible_ = false;
  bool source_asked_ = false;
  bool target_asked_ = false;
  bool ended_ = false;
};

}  // namespace velunar::ui
