#include "ui/window/dirar_presenter.h"

#include <deque>
#include <functional>

#include <gtest/gtest.h>

#include "tests/controls/recording_surface.h"
#include "tests/support/memory_settings.h"
#include "tests/support/recording_file_system.h"
#include "tests/support/recording_targets.h"
#include "tests/support/status_lines.h"
#include "tests/support/temp_folder.h"

namespace velunar::ui {
namespace {

using testing::MakeFolder;
using testing::Native;
using testing::TempFolder;
using testing::WriteFile;
using Lines = std::vector<std::string>;
namespace lines = testing::lines;

// A window that records what it is told and answers from scripts.
class FakeView final : public DirarView {
 public:
  void ShowNotice(const std::string& text) override { boxes.push_back("notice: " + text); }
  bool AskYesNo(const std::string& text) override {
    boxes.push_back("question: " + text);
    const bool yes = !answers.empty() && answers.front();
    if (!answers.empty()) answers.pop_front();
    return yes;
  }
  std::string BrowseForFolder(const std::string& start, const std::string& title) override {
    browsed.push_back(start + " | " + title);
    std::string chosen = folders.empty() ? "" : folders.front();
    if (!folders.empty()) folders.pop_front();
    return chosen;
  }
  void SetCaption(const std::string& text) override { caption = text; }
  void ShowSourceFolder(const std::string& folder) override { source_box = folder; }
  void ShowTargetFolder(const std::string& folder) override { target_box = folder; }
  void SetStartEnabled(bool enabled) override { start_enabled = enabled; }
  void SetProgressVisible(bool visible) override { progress_visible = visible; }
  void ApplyLayout(const WindowLayout& l) override { layout = l; }
  void SetLineColor(int line, portable::Color color) override {
    lines[static_cast<std::size_t>(line)] = color;
  }
  void ToggleMaximized() override { maximized = !maximized; }
  controls::CtlProgBar& ProgressBar() override { return bar; }
  portable::StatusTarget& StatusList() override { return list; }
  void ProcessEvents() override {
    ++turns;
    if (during_run) during_run();
  }

  std::vector<std::string> boxes;
  std::deque<bool> answers;
  std::deque<std::string> folders;
  std::vector<std::string> browsed;
  std::string caption, source_box, target_box;
  bool start_enabled = true;
  bool progress_visible = false;
  bool maximized = false;
  WindowLayout layout;
  std::array<portable::Color, kLineCount> lines{};
  testing::RecordingSurface surface{531, 24};
  controls::CtlProgBar bar{surface};
  testing::RecordingList list;
  int turns = 0;
  std::function<void()> during_run;
};

class PresenterTest : public ::testing::Test {
 protected:
  // An ended window closes at once when asked again, without a question.
  void ExpectEnded() {
    const std::size_t asked = view.boxes.size();
    EXPECT_TRUE(presenter.CloseRequested());
    EXPECT_EQ(view.boxes.size(), asked);
  }
  void SetUp() override {
    MakeFolder(dir / "kaynak");
    WriteFile(dir / "kaynak/a.txt", "a");
  }
  void LoadWith(const std::string& source, const std::string& target) {
    settings.values = {{"KaynakDizin", source}, {"HedefDizin", target}};
    presenter.Load();
  }

  TempFolder dir;
  FakeView view;
  testing::MemorySettings settings;
  DirarPresenter presenter{view, settings};
};

TEST_F(PresenterTest, LoadShowsTheStoredFoldersAndPreparesTheWindow) {
  view.bar.SetValue(600);
  LoadWith("/veri", "/yedek");
  EXPECT_EQ(view.source_box, "/veri");
  EXPECT_EQ(view.target_box, "/yedek");
  EXPECT_EQ(view.caption, "Velunar");
  EXPECT_EQ(view.bar.Value(), 0);
  EXPECT_EQ(view.layout.lst_durum, (TwipRect{30, 2160, 7995, 2870}));
  LineColors rainbow{};
  FillRainbowColors(rainbow);
  EXPECT_EQ(view.lines[0], rainbow[0]);
  EXPECT_EQ(view.lines[6], rainbow[6]);
  EXPECT_EQ(presenter.Animation().ColorStep(), 1);
  EXPECT_FALSE(presenter.CopyRunning());
}

TEST_F(PresenterTest, MissingFoldersGetTheirNoticesInTurn) {
  LoadWith("", "");
  presenter.OnStartClicked();
  presenter.OnStartClicked();
  view.folders = {dir / "kaynak"};
  presenter.OnSourceClicked();
  presenter.OnStartClicked();
  view.folders = {dir / "hedef"};
  presenter.OnTargetClicked();
  presenter.OnStartClicked();  // answered No
  EXPECT_EQ(
      view.boxes,
      (Lines{"notice: Lütfen, Kaynak Klasörü Seçiniz...",
             "notice: Lütfen, Kaynak Klasörü Seçiniz...", "notice: Hedef Klasörü de Seçmelisiniz.",
             "question: Kaynak Dizin : \"" + dir / "kaynak" + "\"\r\nHedef Dizin   : \"" +
                 dir / "hedef" + "\"\r\n\r\nDevam Etmek İstiyor musunuz?"}));
  EXPECT_EQ(view.browsed,
            (Lines{"C:\\ | Kaynak Klasörü Seçiniz...", "C:\\ | Hedef Klasörü Seçiniz..."}));
  EXPECT_TRUE(view.list.lines.empty()) << "No starts nothing";
}

// The window can never empty a chosen folder again, so the rule for the
// source's "too" notice is reached here by loading other folders.
TEST_F(PresenterTest, ValidateFoldersKeepsItsRuleForBothSides) {
  struct Step {
    const char* source;
    const char* target;
    const char* notice;  // nullptr: the check passes
  };
  const std::vector<std::vector<Step>> cases = {
      {{"/k", "", "notice: Lütfen, Hedef Klasörü Seçiniz..."},
       {"", "/h", "notice: Kaynak Klasörü de Seçmelisiniz."}},
      {{"", "", "notice: Lütfen, Kaynak Klasörü Seçiniz..."},
       {"/k", "", "notice: Hedef Klasörü de Seçmelisiniz."},
       {"/k", "/h", nullptr},
       {"/k", "", "notice: Lütfen, Hedef Klasörü Seçiniz..."}},
  };
  for (const std::vector<Step>& steps : cases) {
    FakeView case_view;
    testing::MemorySettings case_settings;
    DirarPresenter case_presenter(case_view, case_settings);
    for (const Step& step : steps) {
      case_settings.values = {{"KaynakDizin", step.source}, {"HedefDizin", step.target}};
      case_presenter.Load();
      case_view.boxes.clear();
      EXPECT_EQ(case_presenter.ValidateFolders(), step.notice == nullptr);
      EXPECT_EQ(case_view.boxes, step.notice ? Lines{step.notice} : Lines{});
    }
  }
}

TEST_F(PresenterTest, ConfirmedRunShowsTheBarAndReturnsToIdle) {
  LoadWith(dir / "kaynak", dir / "hedef");
  view.answers = {true};
  bool checked = false;
  view.during_run = [&] {
    if (checked) return;
    checked = true;
    EXPECT_TRUE(presenter.CopyRunning());
    EXPECT_FALSE(view.start_enabled);
    EXPECT_TRUE(view.progress_visible);
    EXPECT_EQ(view.layout.lst_durum.height, 2470);
    EXPECT_EQ(view.layout.pbar, (TwipRect{45, 4645, 7965, 360}));
  };
  presenter.OnStartClicked();
  EXPECT_TRUE(checked) << "the run yields to the window";
  EXPECT_EQ(view.list.lines,
            (Lines{lines::kPreparing, lines::kStarted, "",
                   lines::Copied(dir / Native("kaynak/a.txt")), "", lines::kCompleted}));
  EXPECT_EQ(testing::ReadFile(dir / "hedef/a.txt"), "a");
  EXPECT_FALSE(presenter.CopyRunning());
  EXPECT_TRUE(view.start_enabled);
  EXPECT_FALSE(view.progress_visible);
  EXPECT_EQ(view.layout.lst_durum.height, 2870);
}

// The copy yields after every file, but the window's loop turns at most once
// every 8 ms, and at each turn the bar shows every file done so far. Here
// each file's copy takes 5 ms of the test's clock.
TEST_F(PresenterTest, TheWindowTurnsAtMostEveryEightMillisecondsWithTheBarCurrent) {
  for (const char* name : {"b.txt", "c.txt", "d.txt", "e.txt"})
    WriteFile(dir / "kaynak" + "/" + name, name);
  std::chrono::steady_clock::time_point now{std::chrono::hours(1)};
  testing::RecordingFileSystem fs;
  fs.before = [&](std::string_view operation, const std::string&) {
    if (operation == "CreatePendingAt") now += std::chrono::milliseconds(5);
  };
  settings.values = {{"KaynakDizin", dir / "kaynak"}, {"HedefDizin", dir / "hedef"}};
  DirarPresenter timed(view, settings, fs, [&] { return now; });
  timed.Load();
  view.answers = {true};
  std::vector<int> bar_at_turns;
  view.during_run = [&] { bar_at_turns.push_back(view.bar.Value()); };
  timed.OnStartClicked();
  EXPECT_EQ(bar_at_turns, (std::vector<int>{1, 3, 5}));
  EXPECT_EQ(view.bar.Value(), 5);
  EXPECT_EQ(view.bar.MaxValue(), 5);
}

TEST_F(PresenterTest, DuringARunKHBDoNothingMStillWorksAndFoldersChangeOnlyTheWindow) {
  LoadWith(dir / "kaynak", dir / "hedef");
  view.answers = {true};
  view.during_run = [&] {
    view.during_run = nullptr;
    for (const char32_t key : {U'K', U'h', U'B'}) presenter.KeyDown(key);
    presenter.KeyDown(U'm');
    view.folders = {dir / "başka"};
    presenter.OnTargetClicked();  // the mouse can still browse
  };
  presenter.OnStartClicked();
  EXPECT_EQ(view.browsed.size(), 1U);
  EXPECT_TRUE(view.maximized);
  EXPECT_EQ(view.boxes.size(), 1U) << "no second confirmation";
  EXPECT_EQ(presenter.TargetFolder(), dir / "başka");
  EXPECT_EQ(view.target_box, dir / "başka");
  EXPECT_EQ(testing::ReadFile(dir / "hedef/a.txt"), "a") << "the run kept its own target";
  EXPECT_FALSE(testing::Exists(dir / "başka"));
}

TEST_F(PresenterTest, ShortcutsWhileIdle) {
  LoadWith("", "");
  view.folders = {dir / "k", "", dir / "h"};
  presenter.KeyDown(U'k');
  presenter.KeyDown(U'H');  // cancelled: nothing changes
  presenter.KeyDown(U'K');
  presenter.KeyDown(U'x');
  EXPECT_EQ(presenter.SourceFolder(), dir / "h");
  EXPECT_EQ(presenter.TargetFolder(), "");
  presenter.KeyDown(U'M');
  presenter.KeyDown(U'M');
  EXPECT_FALSE(view.maximized);
  presenter.KeyDown(U'b');
  EXPECT_EQ(view.boxes, Lines{"notice: Lütfen, Hedef Klasörü Seçiniz..."});
}

TEST_F(PresenterTest, ClosingAsksAndSavesBothFoldersOnYes) {
  LoadWith("/k", "");
  view.answers = {false, true};
  EXPECT_FALSE(presenter.CloseRequested());
  EXPECT_TRUE(settings.writes.empty());
  EXPECT_TRUE(presenter.CloseRequested());
  EXPECT_EQ(view.boxes, (Lines{"question: Programdan Çıkmak İstediğinize Emin misiniz?",
                               "question: Programdan Çıkmak İstediğinize Emin misiniz?"}));
  EXPECT_EQ(settings.writes, (Lines{"KaynakDizin=/k", "HedefDizin="}));
  ExpectEnded();
}

TEST_F(PresenterTest, ClosingDuringARunAsksTheRunningQuestionAndNoLetsTheRunFinish) {
  LoadWith(dir / "kaynak", dir / "hedef");
  view.answers = {true, false};
  view.during_run = [&] {
    view.during_run = nullptr;
    EXPECT_FALSE(presenter.CloseRequested());
  };
  presenter.OnStartClicked();
  EXPECT_EQ(view.boxes.back(),
            "question: Kopyalama İşlemi Henüz Tamamlanmadı.\r\nYine de Çıkmak İstiyor musunuz?...");
  EXPECT_EQ(view.list.lines.back(), lines::kCompleted);
  EXPECT_FALSE(presenter.CopyRunning());
}

TEST_F(PresenterTest, ConfirmedCloseDuringARunSavesAndEndsTheRun) {
  LoadWith(dir / "kaynak", dir / "hedef");
  view.answers = {true, true};
  view.during_run = [&] {
    view.during_run = nullptr;
    EXPECT_TRUE(presenter.CloseRequested());
  };
  presenter.OnStartClicked();
  ExpectEnded();
  EXPECT_EQ(settings.writes.size(), 2U);
}

TEST_F(PresenterTest, AFailureThatStopsTheRunIsShownAndTheWindowReturnsToIdle) {
  MakeFolder(dir / "kaynak/Alt");
  WriteFile(dir / "dosya", "not a folder");
  LoadWith(dir / "kaynak", dir / Native("dosya/hedef"));
  view.answers = {true};
  presenter.OnStartClicked();
  EXPECT_EQ(view.list.lines.back(), lines::kStoppedByError);
  EXPECT_EQ(view.list.lines.at(view.list.lines.size() - 2), "");
  EXPECT_EQ(view.boxes.back().rfind("notice: \"" + dir / Native("dosya/hedef/") + "\"\r\n", 0), 0U)
      << view.boxes.back();
  EXPECT_FALSE(presenter.CopyRunning());
  EXPECT_TRUE(view.start_enabled);
  EXPECT_FALSE(view.progress_visible);
}

}  // namespace
}  // namespace velunar::ui
