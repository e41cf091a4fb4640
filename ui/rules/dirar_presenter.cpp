#include "ui/rules/dirar_presenter.h"

#include <cstdio>
#include <cstdlib>

namespace velunar::ui {
namespace {

bool IsBlank(const std::string& text) {
  return text.find_first_not_of(' ') == std::string::npos;
}

}  // namespace

DirarPresenter::DirarPresenter(DirarView& view, FolderSettings& settings, platform::FileSystem& fs,
                               SteadyClock clock)
    : view_(view),
      settings_(settings),
      clock_(std::move(clock)),
      engine_(fs, [this] { YieldToWindow(); }) {}

void DirarPresenter::Load() {
  source_folder_ = settings_.ReadSourceFolder();
  target_folder_ = settings_.ReadTargetFolder();
  view_.ShowSourceFolder(source_folder_);
  view_.ShowTargetFolder(target_folder_);
  InitWindow();
}

void DirarPresenter::InitWindow() {
  view_.SetCaption(texts::kCaption);
  view_.ProgressBar().SetValue(0);
  FillRainbowColors(animation_.colors());
  ArrangeControls();
  TimerStep();
}

void DirarPresenter::Resize(double inner_width, double inner_height) {
  inner_width_ = inner_width;
  inner_height_ = inner_height;
  ArrangeControls();
}

void DirarPresenter::ArrangeControls() {
  ui::ArrangeControls(layout_, inner_width_, inner_height_, progress_visible_);
  const auto places = ControlPlaces(layout_, view_.Dpi());
  for (int i = 0; i < kControlCount; ++i) {
    view_.PlaceControl(static_cast<Control>(i), places[static_cast<std::size_t>(i)]);
  }
}

void DirarPresenter::TimerStep() {
  for (int line = 0; line < kLineCount; ++line)
    view_.SetLineColor(line, animation_.LineColor(line));
  animation_.Step();
}

void DirarPresenter::ToggleProgressBar() {
  progress_visible_ = !progress_visible_;
  if (run_progress_) run_progress_->Flush();
  view_.SetProgressVisible(progress_visible_);
  ArrangeControls();
}

void DirarPresenter::ChooseFolder(const char* title, std::string& folder, bool source) {
  const std::string chosen = view_.BrowseForFolder(texts::kBrowseStart, title);
  if (IsBlank(chosen)) return;
  folder = chosen;
  if (source) {
    view_.ShowSourceFolder(folder);
  } else {
    view_.ShowTargetFolder(folder);
  }
}

void DirarPresenter::OnSourceClicked() {
  ChooseFolder(texts::kSourceBrowseTitle, source_folder_, true);
}
void DirarPresenter::OnTargetClicked() {
  ChooseFolder(texts::kTargetBrowseTitle, target_folder_, false);
}

bool DirarPresenter::ValidateFolders() {
  if (source_folder_.empty()) {
    if (target_asked_) {
      view_.ShowNotice(texts::kSourceToo);
    } else {
      view_.ShowNotice(texts::kChooseSource);
      source_asked_ = true;
    }
    return false;
  }
  if (target_folder_.empty()) {
    if (source_asked_) {
      view_.ShowNotice(texts::kTargetToo);
    } else {
      view_.ShowNotice(texts::kChooseTarget);
      target_asked_ = true;
    }
    return false;
  }
  source_asked_ = false;
  target_asked_ = false;
  return true;
}

void DirarPresenter::OnStartClicked() {
  if (copy_running_ || ended_) return;  // the disabled button cannot be pressed
  if (!ValidateFolders()) return;
  if (!view_.AskYesNo(texts::RunConfirmation(source_folder_, target_folder_))) return;
  copy_running_ = true;
  view_.SetStartEnabled(false);
  ToggleProgressBar();
  RunCopy();
  if (ended_) return;
  ToggleProgressBar();
  view_.SetStartEnabled(true);
  copy_running_ = false;
}

// The run works on copies of the folders: a folder chosen during the run
// changes the window, not the run under way.
void DirarPresenter::RunCopy() {
  const std::string source = source_folder_;
  const std::string target = target_folder_;
  run_progress_.emplace(view_.ProgressBar(), kEventTurnInterval, clock_);
  try {
    engine_.RunCopy(source, target, {.progress = &*run_progress_, .status = &view_.StatusList()});
    run_progress_->Flush();
  } catch (const engine::CopyError& error) {
    run_progress_->Flush();
    view_.StatusList().RunStopped(error.path(), error.code());
    view_.ShowNotice(texts::RunFailure(error.path(), error.reason()));
  }
  run_progress_.reset();
}

// The copy yields after every file and every block of a large one. A turn
// of the event loop costs more than the copy of a small file, so it turns
// only when some milliseconds have passed since its last turn.
void DirarPresenter::YieldToWindow() {
  const auto now = clock_();
  if (now - last_turn_ < kEventTurnInterval) return;
  last_turn_ = now;
  if (run_progress_) run_progress_->Flush();  // the bar shows the latest count at this turn
  view_.ProcessEvents();
}

void DirarPresenter::KeyDown(char32_t key) {
  switch (key) {
    case U'K':
    case U'k':
      if (!copy_running_) OnSourceClicked();
      break;
    case U'H':
    case U'h':
      if (!copy_running_) OnTargetClicked();
      break;
    case U'B':
    case U'b':
      if (!copy_running_) OnStartClicked();
      break;
    case U'M':
    case U'm':
      view_.ToggleMaximized();
      break;
    default:
      break;
  }
}

Button DirarPresenter::EnterButton(Button focused) {
  return focused == Button::kNone ? Button::kStart : focused;
}

bool DirarPresenter::PreviewKeyDown(PreviewKey key, Button focused) {
  switch (key.kind) {
    case PreviewKey::kEnter:
      Press(EnterButton(focused));
      return true;
    case PreviewKey::kEscape:
      Press(Button::kExit);
      return true;
    case PreviewKey::kLetter:
      KeyDown(key.letter);
      return false;
  }
  return false;
}

// A button acts as clicked; CmdBasla only while it is enabled.
void DirarPresenter::Press(Button button) {
  switch (button) {
    case Button::kSource:
      OnSourceClicked();
      break;
    case Button::kTarget:
      OnTargetClicked();
      break;
    case Button::kStart:
      OnStartClicked();
      break;
    case Button::kExit:
      view_.RequestClose();
      break;
    case Button::kNone:
      break;
  }
}

bool DirarPresenter::ConfirmExit() {
  return view_.AskYesNo(copy_running_ ? texts::kConfirmExitRunning : texts::kConfirmExit);
}

bool DirarPresenter::CloseRequested() {
  if (ended_) return true;
  if (!ConfirmExit()) return false;
  settings_.WriteSourceFolder(source_folder_);
  settings_.WriteTargetFolder(target_folder_);
  ended_ = true;
  End(copy_running_);
  return true;
}

// During a run the copy is inside the very event's handling that asked, so
// the program ends here and now: the folders are saved already, and a file
// being copied was never given its name.
void DirarPresenter::End(bool run_under_way) {
  if (end_program_) {
    end_program_(run_under_way);
  } else if (run_under_way) {
    std::fflush(nullptr);
    std::_Exit(0);
  } else {
    view_.Quit();
  }
}

}  // namespace velunar::ui
