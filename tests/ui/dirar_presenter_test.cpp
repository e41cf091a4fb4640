/*
 * Drives DirarPresenter through a scripted FakeView, in-memory settings, and either the native or
 * a recording file system, checking the boxes, browsers, captions, layout and status lines it
 * produces. Load reads both folders from settings. Start validates them, asks for confirmation and
 * copies inside the same call, yielding to the view. FakeView::ProcessEvents runs the test's
 * during_run hook, which is how a test acts in the middle of a run. The fixture's clock advances
 * on every read; some tests freeze or script it to check the event-loop throttle. Closing asks
 * first, saves both folders on yes, and ends the program once.
 */
#include "ui/rules/dirar_presenter.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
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
using namespace std::chrono_literals;
using Places = std::array<ControlPlace, kControlCount>;

// A window that records what it is told and answers from scripts.
class FakeView final : public DirarView {
 public:
  // Each box is recorded with its kind as a prefix, so a test can compare the whole sequence of
  // notices and questions.
  void ShowNotice(const std::string& text) override { boxes.push_back("notice: " + text); }
  // Answers come from the front of the queue. Once the queue is empty the answer is No, so an
  // unscripted question declines.
  bool AskYesNo(const std::string& text) override {
    boxes.push_back("question: " + text);
    const bool yes = !answers.empty() && answers.front();
    if (!answers.empty()) answers.pop_front();
    return yes;
  }
  // Records the start folder and title, then returns the next scripted folder. When the queue is
  // empty it returns the empty text, which the presenter treats as a cancelled browse.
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
  double Dpi() const override { return dpi; }
  // Stores the place by control index and records the order, so a test can check that every
  // control is placed once and in enum order.
  void PlaceControl(Control control, const ControlPlace& place) override {
    places[static_cast<std::size_t>(control)] = place;
    placed.push_back(control);
  }
  void SetLineColor(int line, portable::Color color) override {
    lines[static_cast<std::size_t>(line)] = color;
  }
  void ToggleMaximized() override { maximized = !maximized; }
  void RequestClose() override { boxes.push_back("close requested"); }
  void Quit() override { ++quits; }
  controls::CtlProgBar& ProgressBar() override { return bar; }
  portable::StatusTarget& StatusList() override { return list; }
  // Each call counts one turn of the event loop and runs during_run. Hooks usually clear
  // themselves so they act only at the first turn.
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
  int quits = 0;
  double dpi = 96;
  Places places{};
  std::vector<Control> placed;
  std::array<portable::Color, kLineCount> lines{};
  // The bar draws on a 531 by 24 recording surface, the same pixel size the bar gets in the run
  // layout.
  testing::RecordingSurface surface{531, 24};
  controls::CtlProgBar bar{surface};
  testing::RecordingList list;
  int turns = 0;
  std::function<void()> during_run;
};

// Each test gets a temporary folder holding kaynak/a.txt, a presenter on the native file system
// and the fixture's stepping clock, and an ending hook that records each ending.
class PresenterTest : public ::testing::Test {
 protected:
  // An ended window closes at once when asked again, without a question.
  void ExpectEnded() {
    // Counts the boxes before asking again, so any new question would show up as a difference.
    const std::size_t asked = view.boxes.size();
    EXPECT_TRUE(presenter.CloseRequested());
    EXPECT_EQ(view.boxes.size(), asked);
  }
  void SetUp() override {
    MakeFolder(dir / "kaynak");
    WriteFile(dir / "kaynak/a.txt", "a");
  }
  // Replaces the stored settings before Load, so the presenter reads exactly these two folders.
  void LoadWith(const std::string& source, const std::string& target) {
    settings.values = {{"KaynakDizin", source}, {"HedefDizin", target}};
    presenter.Load();
  }

  // The window's clock moves on by the event loop's interval each time it is
  // read, so every yield of a run turns the loop; a test may stop it.
  std::chrono::steady_clock::time_point Now() {
    // Returns the time before stepping, so the first read sees the starting time.
    const auto now = now_;
    now_ += clock_step;
    return now;
  }

  TempFolder dir;
  FakeView view;
  testing::MemorySettings settings;
  std::chrono::steady_clock::time_point now_ = std::chrono::steady_clock::time_point{} + 1h;
  std::chrono::milliseconds clock_step = kEventTurnInterval;
  // Declared after view, settings and the clock fields, because members are built in declaration
  // order and the presenter needs them to exist first.
  DirarPresenter presenter{view, settings, platform::NativeFileSystem(), [this] { return Now(); }};
  std::vector<bool> ended;  // each ending: true when it ended a run
  PresenterTest() {
    // Replaces the default ending, which would otherwise quit through the view, as
    // PresenterEndingTest shows.
    presenter.SetEndProgram([this](bool running) { ended.push_back(running); });
  }
};

// The bar is set to 600 first, so the later check that Load resets it to 0 proves something.
TEST_F(PresenterTest, LoadShowsTheStoredFoldersAndPreparesTheWindow) {
  view.bar.SetValue(600);
  LoadWith("/veri", "/yedek");
  EXPECT_EQ(view.source_box, "/veri");
  EXPECT_EQ(view.target_box, "/yedek");
  EXPECT_EQ(view.caption, "Velunar");
  EXPECT_EQ(view.bar.Value(), 0);
  EXPECT_EQ(presenter.Layout().lst_durum, (TwipRect{30, 2160, 7995, 2870}));
  // At the default 96 dpi a pixel is 15 twips: 30→2, 2160→144, 7995→533 and 2870→191, since
  // 2870/15 is about 191.3.
  EXPECT_EQ(view.places[static_cast<std::size_t>(Control::kLstDurum)].in_window,
            (PixelRect{2, 144, 533, 191}));
  LineColors rainbow{};
  FillRainbowColors(rainbow);
  EXPECT_EQ(view.lines[0], rainbow[0]);
  EXPECT_EQ(view.lines[6], rainbow[6]);
  EXPECT_EQ(presenter.Animation().ColorStep(), 1);
  EXPECT_FALSE(presenter.CopyRunning());
}

// Start with no source gives the source notice each time. With only the source chosen it gives the
// target notice. With both chosen it asks, and the empty answer queue means No, so no copy runs.
// Every browser opens at C:\.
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
  // Each inner list runs on a fresh presenter, reloading settings between steps. In these steps
  // the "de" form of a notice appears when the previous check failed on the other folder. A first
  // failure, or one after a pass, uses the plain form.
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
  // Checked at the first turn only. During a run Start is off, the bar shows, and the status list
  // shrinks from 2870 to 2470 twips to make room for the bar.
  view.during_run = [&] {
    if (checked) return;
    checked = true;
    EXPECT_TRUE(presenter.CopyRunning());
    EXPECT_FALSE(view.start_enabled);
    EXPECT_TRUE(view.progress_visible);
    EXPECT_EQ(presenter.Layout().lst_durum.height, 2470);
    EXPECT_EQ(presenter.Layout().pbar, (TwipRect{45, 4645, 7965, 360}));
    EXPECT_EQ(view.places[static_cast<std::size_t>(Control::kPBar)].in_window,
              (PixelRect{3, 310, 531, 24}));
  };
  // Returns only after the run has finished, because the copy runs inside this call and yields
  // through ProcessEvents.
  presenter.OnStartClicked();
  EXPECT_TRUE(checked) << "the run yields to the window";
  EXPECT_EQ(view.list.lines,
            (Lines{lines::kPreparing, lines::kStarted, "",
                   lines::Copied(dir / Native("kaynak/a.txt")), "", lines::kCompleted}));
  EXPECT_EQ(testing::ReadFile(dir / "hedef/a.txt"), "a");
  EXPECT_FALSE(presenter.CopyRunning());
  EXPECT_TRUE(view.start_enabled);
  EXPECT_FALSE(view.progress_visible);
  EXPECT_EQ(presenter.Layout().lst_durum.height, 2870);
}

// The copy yields after every file, but the window's loop turns at most once
// every 8 ms, and at each turn the bar shows every file done so far. Here
// each file's copy takes 5 ms of the test's clock.
TEST_F(PresenterTest, TheWindowTurnsAtMostEveryEightMillisecondsWithTheBarCurrent) {
  for (const char* name : {"b.txt", "c.txt", "d.txt", "e.txt"})
    WriteFile(dir / "kaynak" + "/" + name, name);
  std::chrono::steady_clock::time_point now{std::chrono::hours(1)};
  testing::RecordingFileSystem fs;
  // Each file's copy moves the clock 5 ms. With an 8 ms interval the first yield turns the loop at
  // 5 ms (bar 1), 10 ms has too little gap, 15 ms turns (bar 3), 20 ms does not, and 25 ms turns
  // (bar 5).
  fs.before = [&](std::string_view operation, const std::string&) {
    if (operation == "CreatePendingAt") now += std::chrono::milliseconds(5);
  };
  settings.values = {{"KaynakDizin", dir / "kaynak"}, {"HedefDizin", dir / "hedef"}};
  // A second presenter uses the recording file system and a clock the test holds, so the fixture's
  // presenter stays unused here.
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
  // Inside the run, K, h and B change nothing, m still toggles maximised, and browsing for a
  // target updates the stored folder and its box. The running copy keeps writing to the old
  // target.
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
  // Three browse answers are queued. k takes dir/k, H gets the empty answer and changes nothing,
  // and K replaces the source with dir/h, while x is ignored. M twice toggles back to normal. b
  // with a source but no target gives the target notice.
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
  // The first close is declined, so nothing is written and the program does not end. The second is
  // accepted and saves both folders, the empty target as "HedefDizin=".
  EXPECT_FALSE(presenter.CloseRequested());
  EXPECT_TRUE(settings.writes.empty());
  EXPECT_TRUE(ended.empty());
  EXPECT_TRUE(presenter.CloseRequested());
  EXPECT_EQ(view.boxes, (Lines{"question: Programdan Çıkmak İstediğinize Emin misiniz?",
                               "question: Programdan Çıkmak İstediğinize Emin misiniz?"}));
  EXPECT_EQ(settings.writes, (Lines{"KaynakDizin=/k", "HedefDizin="}));
  // The ending gets false because no run was going when it happened.
  EXPECT_EQ(ended, std::vector<bool>{false});
  ExpectEnded();
  EXPECT_EQ(ended, std::vector<bool>{false}) << "the program ends once";
}

TEST_F(PresenterTest, ClosingDuringARunAsksTheRunningQuestionAndNoLetsTheRunFinish) {
  LoadWith(dir / "kaynak", dir / "hedef");
  view.answers = {true, false};
  // The question during a run uses the running wording. No lets the copy finish with the completed
  // line, and the program does not end.
  view.during_run = [&] {
    view.during_run = nullptr;
    EXPECT_FALSE(presenter.CloseRequested());
  };
  presenter.OnStartClicked();
  EXPECT_EQ(view.boxes.back(),
            "question: Kopyalama İşlemi Henüz Tamamlanmadı.\r\nYine de Çıkmak İstiyor musunuz?...");
  EXPECT_EQ(view.list.lines.back(), lines::kCompleted);
  EXPECT_FALSE(presenter.CopyRunning());
  EXPECT_TRUE(ended.empty());
}

TEST_F(PresenterTest, ConfirmedCloseDuringARunSavesAndEndsTheRun) {
  LoadWith(dir / "kaynak", dir / "hedef");
  view.answers = {true, true};
  // Yes during a run saves both folders and ends with true, cutting the run short.
  view.during_run = [&] {
    view.during_run = nullptr;
    EXPECT_TRUE(presenter.CloseRequested());
  };
  presenter.OnStartClicked();
  ExpectEnded();
  EXPECT_EQ(settings.writes.size(), 2U);
  EXPECT_EQ(ended, std::vector<bool>{true});
}

TEST_F(PresenterTest, AFailureThatStopsTheRunIsShownAndTheWindowReturnsToIdle) {
  // The target lies under a plain file, so creating it fails. The run stops with a blank line,
  // then the stopped-by-error line, and a notice naming the target with a trailing separator.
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

// Without an ending of its own the presenter quits the toolkit's way after
// a close confirmed while idle.
TEST(PresenterEndingTest, ConfirmedCloseWhileIdleQuitsTheToolkitsWay) {
  FakeView view;
  testing::MemorySettings settings;
  // No SetEndProgram here, so on the confirmed close the presenter ends by calling the view's Quit
  // exactly once.
  DirarPresenter presenter(view, settings);
  presenter.Load();
  view.answers = {false, true};
  EXPECT_FALSE(presenter.CloseRequested());
  EXPECT_EQ(view.quits, 0);
  EXPECT_TRUE(presenter.CloseRequested());
  EXPECT_EQ(view.quits, 1);
}

// Writes to `note`, then confirms a close in the middle of a run; were the
// run to go on, the note would grow and the process end with status 3.
void CloseDuringARunWithTheProcesssEnding(const std::string& source, const std::string& target,
                                          const std::string& note) {
  FakeView view;
  testing::MemorySettings settings;
  settings.values = {{"KaynakDizin", source}, {"HedefDizin", target}};
  DirarPresenter presenter(view, settings);
  presenter.Load();
  view.answers = {true, true};
  // Opened before the run, so whether its buffered text reaches the file shows whether the process
  // ending flushed C streams.
  std::FILE* file = std::fopen(note.c_str(), "w");
  if (!file) std::exit(4);
  std::fputs("yazıldı", file);
  // Confirms the close at the first turn. The caller expects the process to end inside
  // OnStartClicked, so the lines after it should never run.
  view.during_run = [&] { presenter.CloseRequested(); };
  presenter.OnStartClicked();
  std::fputs(" ve sürdü", file);
  std::fclose(file);
  // Reached only if the run went on, and status 3 fails the expected exit status of 0.
  std::exit(3);
}

// A close confirmed during a run ends the process at once, with status 0,
// after everything written so far has reached its file.
TEST(PresenterEndingDeathTest, ConfirmedCloseDuringARunEndsTheProcessAtOnceAfterFlushing) {
  TempFolder dir;
  MakeFolder(dir / "kaynak");
  WriteFile(dir / "kaynak/a.txt", "a");
  // The note is named the same in every process: where death tests run
  // the test again in a process of their own (Windows), that one makes a
  // temporary folder of its own.
  const std::string note =
      (std::filesystem::temp_directory_path() / "velunar-ending-note.txt").string();
  // Removed first so a note left by an earlier run cannot satisfy the check.
  std::filesystem::remove(note);
  EXPECT_EXIT(CloseDuringARunWithTheProcesssEnding(dir / "kaynak", dir / "hedef", note),
              ::testing::ExitedWithCode(0), "");
  // Only the first write reached the file, so the process ended after flushing and before the run
  // resumed.
  EXPECT_EQ(testing::ReadFile(note), "yazıldı");
  std::filesystem::remove(note);
}

TEST_F(PresenterTest, KeyPreviewPressesTheButtonsAndPassesLettersOn) {
  struct Case {
    PreviewKey key;
    Button focused;
    bool ends_here;
    Lines happened;  // the view's boxes, browsers and requests
  };
  const std::string start_notice = "notice: Lütfen, Kaynak Klasörü Seçiniz...";
  const std::string source_browser = "C:\\ | Kaynak Klasörü Seçiniz...";
  const std::string target_browser = "C:\\ | Hedef Klasörü Seçiniz...";
  // Enter presses the focused button, or Start when none has focus, and Escape always requests a
  // close; both end handling there. Letters act whatever has focus and are passed on, as is an
  // unknown letter. On a fresh presenter with no folders, Start gives the source notice.
  const std::vector<Case> cases = {
      {{PreviewKey::kEnter}, Button::kNone, true, {start_notice}},
      {{PreviewKey::kEnter}, Button::kStart, true, {start_notice}},
      {{PreviewKey::kEnter}, Button::kSource, true, {source_browser}},
      {{PreviewKey::kEnter}, Button::kTarget, true, {target_browser}},
      {{PreviewKey::kEnter}, Button::kExit, true, {"close requested"}},
      {{PreviewKey::kEscape}, Button::kNone, true, {"close requested"}},
      {{PreviewKey::kEscape}, Button::kSource, true, {"close requested"}},
      {{PreviewKey::kLetter, U'K'}, Button::kExit, false, {source_browser}},
      {{PreviewKey::kLetter, U'H'}, Button::kNone, false, {target_browser}},
      {{PreviewKey::kLetter, U'B'}, Button::kSource, false, {start_notice}},
      {{PreviewKey::kLetter, U'X'}, Button::kStart, false, {}},
  };
  for (const Case& c : cases) {
    FakeView case_view;
    testing::MemorySettings case_settings;
    DirarPresenter case_presenter(case_view, case_settings);
    case_presenter.Load();
    EXPECT_EQ(case_presenter.PreviewKeyDown(c.key, c.focused), c.ends_here)
        << c.key.kind << " " << static_cast<int>(c.focused);
    Lines happened = case_view.boxes;
    happened.insert(happened.end(), case_view.browsed.begin(), case_view.browsed.end());
    EXPECT_EQ(happened, c.happened) << c.key.kind << " " << static_cast<int>(c.focused);
  }
  // The fixture's presenter checks that M through the preview toggles maximised and is still
  // passed on.
  LoadWith("", "");
  EXPECT_FALSE(presenter.PreviewKeyDown({PreviewKey::kLetter, U'M'}, Button::kNone));
  EXPECT_TRUE(view.maximized);
}

// The button that Enter presses wears the default button's outline.
TEST(PresenterKeysTest, EnterPressesTheFocusedButtonElseStart) {
  EXPECT_EQ(DirarPresenter::EnterButton(Button::kNone), Button::kStart);
  EXPECT_EQ(DirarPresenter::EnterButton(Button::kStart), Button::kStart);
  EXPECT_EQ(DirarPresenter::EnterButton(Button::kSource), Button::kSource);
  EXPECT_EQ(DirarPresenter::EnterButton(Button::kTarget), Button::kTarget);
  EXPECT_EQ(DirarPresenter::EnterButton(Button::kExit), Button::kExit);
}

// During a run the disabled Start does not act on Enter, K, H and B do
// nothing, a focused browse button still opens its browser, and Esc still
// asks to close.
TEST_F(PresenterTest, KeyPreviewDuringARun) {
  LoadWith(dir / "kaynak", dir / "hedef");
  view.answers = {true, false};
  // Enter on Start, or with nothing focused, is consumed without a second confirmation. K, H and B
  // are passed on but do nothing. Enter on the target button opens its browser, and Escape only
  // asks the view to close.
  view.during_run = [&] {
    view.during_run = nullptr;
    EXPECT_TRUE(presenter.PreviewKeyDown({PreviewKey::kEnter}, Button::kNone));
    EXPECT_TRUE(presenter.PreviewKeyDown({PreviewKey::kEnter}, Button::kStart));
    for (const char32_t key : {U'K', U'H', U'B'}) {
      EXPECT_FALSE(presenter.PreviewKeyDown({PreviewKey::kLetter, key}, Button::kNone));
    }
    view.folders = {dir / "başka"};
    EXPECT_TRUE(presenter.PreviewKeyDown({PreviewKey::kEnter}, Button::kTarget));
    EXPECT_TRUE(presenter.PreviewKeyDown({PreviewKey::kEscape}, Button::kNone));
  };
  presenter.OnStartClicked();
  EXPECT_EQ(view.browsed, Lines{"C:\\ | Hedef Klasörü Seçiniz..."});
  EXPECT_EQ(view.boxes.size(), 2U) << "one run confirmation, then the close request";
  EXPECT_EQ(view.boxes.back(), "close requested");
  EXPECT_EQ(presenter.TargetFolder(), dir / "başka");
  EXPECT_EQ(view.list.lines.back(), lines::kCompleted);
}

// A yield turns the event loop when the interval has passed since the last
// turn, and not before.
TEST_F(PresenterTest, AYieldTurnsTheEventLoopOnceTheIntervalHasPassed) {
  LoadWith("", "");
  // With the clock frozen the test moves it by hand. 1 ms short of the interval gives no turn,
  // reaching it gives one, and a second yield at the same moment gives none.
  clock_step = 0ms;
  presenter.YieldToWindow();
  EXPECT_EQ(view.turns, 1) << "the first yield turns the loop";
  presenter.YieldToWindow();
  now_ += kEventTurnInterval - 1ms;
  presenter.YieldToWindow();
  EXPECT_EQ(view.turns, 1);
  now_ += 1ms;
  presenter.YieldToWindow();
  presenter.YieldToWindow();
  EXPECT_EQ(view.turns, 2);
}

// The throttle sits in the run's own yield: a run whose clock stands still
// turns the loop once, however many files it copies, and the bar still ends
// at the run's count.
TEST_F(PresenterTest, ARunOnAStillClockTurnsTheLoopOnce) {
  // Four files are copied on a frozen clock, so only the first yield turns the loop, yet the bar
  // still ends at 4.
  for (const char* name : {"b.txt", "c.txt", "d.txt"}) {
    WriteFile(dir / ("kaynak/" + std::string(name)), name);
  }
  LoadWith(dir / "kaynak", dir / "hedef");
  clock_step = 0ms;
  view.answers = {true};
  presenter.OnStartClicked();
  EXPECT_EQ(testing::ReadFile(dir / "hedef/d.txt"), "d.txt");
  EXPECT_EQ(view.turns, 1);
  EXPECT_EQ(view.bar.Value(), 4);
}

// The presenter places every control, in order, where ControlPlaces puts it
// at the view's dots per inch.
TEST_F(PresenterTest, ControlsArePlacedAtTheViewsDotsPerInch) {
  // At 120 dpi a pixel is 12 twips rather than 15. After clearing the record, one Resize must
  // place each control once, in enum order.
  view.dpi = 120;
  LoadWith("", "");
  view.placed.clear();
  presenter.Resize(9000, 6000);
  ASSERT_EQ(view.placed.size(), static_cast<std::size_t>(kControlCount));
  for (int i = 0; i < kControlCount; ++i)
    EXPECT_EQ(view.placed[static_cast<std::size_t>(i)], static_cast<Control>(i));
  EXPECT_EQ(view.places, ControlPlaces(presenter.Layout(), 120));
  EXPECT_EQ(view.places[static_cast<std::size_t>(Control::kCmdCikis)].in_window,
            (PixelRect{630, 463, 118, 35}));
}

}  // namespace
}  // namespace velunar::ui
