// What the main window's rules need of a window: the Qt window fills it on
// Linux, the Win32 window on Windows, and a recording fake in the tests.
#pragma once

#include <chrono>
#include <string>

#include "controls/ctl_prog_bar.h"
#include "portable/targets.h"
#include "ui/rules/title_animation.h"
#include "ui/rules/window_layout.h"

namespace velunar::ui {

// How often at most the copy's yields turn a window's event loop and pass
// the bar its latest count: a turn costs more than the copy of a small file,
// and the window still paints, animates and answers a key or the close box
// within this time.
inline constexpr std::chrono::milliseconds kEventTurnInterval{8};

class DirarView {
 public:
  virtual ~DirarView() = default;

  // A notice titled "Velunar" with the single button OK.
  virtual void ShowNotice(const std::string& text) = 0;
  // A question titled "Velunar" with Yes (the default) and No; true for Yes.
  virtual bool AskYesNo(const std::string& text) = 0;
  // The folder chooser; empty text when the user cancels.
  virtual std::string BrowseForFolder(const std::string& start_folder,
                                      const std::string& title) = 0;

  virtual void SetCaption(const std::string& caption) = 0;
  virtual void ShowSourceFolder(const std::string& folder) = 0;
  virtual void ShowTargetFolder(const std::string& folder) = 0;
  virtual void SetStartEnabled(bool enabled) = 0;
  virtual void SetProgressVisible(bool visible) = 0;
  // The screen's dots per inch, at which the controls are placed.
  virtual double Dpi() const = 0;
  // Moves one control to its place (ControlPlaces): a host whose frame holds
  // its children takes the place in the container, one whose controls are
  // all the window's children the place in the window.
  virtual void PlaceControl(Control control, const ControlPlace& place) = 0;
  virtual void SetLineColor(int line, portable::Color color) = 0;
  // Normal becomes maximised; maximised or minimised becomes normal.
  virtual void ToggleMaximized() = 0;
  // Asks the window to close, as its close box does (CloseRequested follows).
  virtual void RequestClose() = 0;
  // Ends the program the toolkit's usual way after a confirmed close.
  virtual void Quit() = 0;

  // PBar, the run's progress bar, and LstDurum, its status list.
  virtual controls::CtlProgBar& ProgressBar() = 0;
  virtual portable::StatusTarget& StatusList() = 0;
  // Lets pending window events run, then returns. The presenter calls it
  // from the copy's yields, at most once every kEventTurnInterval.
  virtual void ProcessEvents() = 0;
};

// Where the two folders are kept between runs.
class FolderSettings {
 public:
  virtual ~FolderSettings() = default;
  virtual std::string ReadSourceFolder() = 0;
  virtual std::string ReadTargetFolder() = 0;
  virtual void WriteSourceFolder(const std::string& folder) = 0;
  virtual void WriteTargetFolder(const std::string& folder) = 0;
};

}  // namespace velunar::ui
