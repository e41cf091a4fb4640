// Times a copy run started from the window (off-screen unless the
// environment names a platform) against the same run of the engine without
// a window, interleaved, and prints the medians and their ratio: what the
// list, the bar and the event loop add to a run.
//
//   window_run_bench SOURCE WORKFOLDER [RUNS]
//
// Each run copies SOURCE into a fresh folder under WORKFOLDER (a first copy);
// then the same again onto the finished copy (nothing to copy).
#include <QApplication>
#include <QPushButton>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/copy_engine.h"
#include "ui/qt/qt_frm_dirar.h"
#include "ui/qt/qt_message_box.h"

namespace {

using velunar::ui::FolderSettings;

class FixedFolders final : public FolderSettings {
 public:
  FixedFolders(std::string source, std::string target)
      : source_(std::move(source)), target_(std::move(target)) {}
  std::string ReadSourceFolder() override { return source_; }
  std::string ReadTargetFolder() override { return target_; }
  void WriteSourceFolder(const std::string&) override {}
  void WriteTargetFolder(const std::string&) override {}

 private:
  std::string source_, target_;
};

double Milliseconds(std::chrono::steady_clock::duration elapsed) {
  return std::chrono::duration<double, std::milli>(elapsed).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The longest time during the window's runs in which the progress bar was
// not painted on the screen (from the start of a run to its first paint,
// between two paints, and from the last paint to the run's end).
double longest_unpainted = 0;

class PaintClock final : public QObject {
 public:
  std::chrono::steady_clock::time_point last;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) Tick();
    return false;
  }
  void Tick() {
    const auto now = std::chrono::steady_clock::now();
    longest_unpainted = std::max(longest_unpainted, Milliseconds(now - last));
    last = now;
  }
};

double WindowRun(const std::string& source, const std::string& target) {
  FixedFolders folders(source, target);
  velunar::ui::QtFrmDirar window(folders);
  window.show();
  QApplication::processEvents();
  PaintClock clock;
  window.findChild<QWidget*>(QStringLiteral("PBar"))->installEventFilter(&clock);
  const auto start = std::chrono::steady_clock::now();
  clock.last = start;
  window.findChild<QPushButton*>(QStringLiteral("CmdBasla"))->click();
  const auto end = std::chrono::steady_clock::now();
  clock.Tick();
  return Milliseconds(end - start);
}

double EngineRun(const std::string& source, const std::string& target) {
  velunar::engine::CopyEngine engine;
  const auto start = std::chrono::steady_clock::now();
  engine.RunCopy(source, target);
  return Milliseconds(std::chrono::steady_clock::now() - start);
}

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc < 3) {
    std::fprintf(stderr, "usage: window_run_bench SOURCE WORKFOLDER [RUNS]\n");
    return 2;
  }
  const std::string source = argv[1];
  const std::filesystem::path work = argv[2];
  const int runs = argc > 3 ? std::max(std::atoi(argv[3]), 1) : 5;
  velunar::ui::SetAnswerHook([](velunar::ui::BoxKind, const std::string&) { return true; });

  std::vector<double> window_first, engine_first, window_again, engine_again;
  for (int run = 0; run < runs; ++run) {
    const std::string by_window = (work / "pencere").string();
    const std::string by_engine = (work / "motor").string();
    std::filesystem::remove_all(by_window);
    std::filesystem::remove_all(by_engine);
    window_first.push_back(WindowRun(source, by_window));
    engine_first.push_back(EngineRun(source, by_engine));
    window_again.push_back(WindowRun(source, by_window));
    engine_again.push_back(EngineRun(source, by_engine));
  }
  std::printf("%-16s %12s %12s %8s\n", "run", "window ms", "engine ms", "ratio");
  std::printf("%-16s %12.1f %12.1f %8.2f\n", "first copy", Median(window_first),
              Median(engine_first), Median(window_first) / Median(engine_first));
  std::printf("%-16s %12.1f %12.1f %8.2f\n", "nothing to copy", Median(window_again),
              Median(engine_again), Median(window_again) / Median(engine_again));
  std::printf("longest time the window's bar went unpainted during a run: %.1f ms\n",
              longest_unpainted);
  return 0;
}
