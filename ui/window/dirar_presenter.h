// FrmDirar's rules apart from any widget: the folders, the checks before a
// run, the run itself, the keyboard shortcuts, the title animation and the
// close handling. The window forwards its events here.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/copy_engine.h"
#include "ui/window/dirar_texts.h"
#include "ui/window/dirar_view.h"
#include "ui/window/paced_progress.h"
#include "ui/window/title_animation.h"
#include "ui/window/window_layout.h"

namespace velunar::ui {

class DirarPresenter {
 public:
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

  // The window is asked to close. True when the user confirmed: the folders
  // are then saved and the window must end the program at once.
  bool CloseRequested();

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
  // The copy's yield: turns the window's event loop when a turn is due.
  void YieldToWindow();

  DirarView& view_;
  FolderSettings& settings_;
  SteadyClock clock_;
  engine::CopyEngine engine_;
  std::optional<PacedProgress> run_progress_;  // PBar as the run under way counts
  std::chrono::steady_clock::time_point last_turn_;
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
