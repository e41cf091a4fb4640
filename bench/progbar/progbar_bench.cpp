// One assignment to the progress bar's Value, with its redraw and its repaint
// on the screen, against its peer: the copy of one small file, which is what
// the copy run does between two assignments.
//
//   progbar_bench [--benchmark_filter=...]     (off-screen platform unless
//                                                QT_QPA_PLATFORM says otherwise)
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/copy_engine.h"
#include "ui/qt/controls/qt_prog_bar.h"
#include "ui/rules/main_window_pbar.h"

namespace {

using velunar::ui::MainWindowPBarProperties;
using velunar::ui::QtProgBar;

// The main window's bar: 7965 x 360 twips, 531 x 24 pixels.
constexpr int kWidth = 531;
constexpr int kHeight = 24;

// Each iteration is one step of a run of 20,000 files: the bar advances by
// one file; the scale restarts when it is full.
void Steps(benchmark::State& state, QtProgBar& bar) {
  auto& target = bar.Control();
  target.Begin(20000);
  for (auto _ : state) {
    if (target.Value() == target.MaxValue()) target.Begin(20000);
    target.AdvanceFiles(1);
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_AssignValueShown(benchmark::State& state) {
  QWidget window;
  window.resize(kWidth + 20, kHeight + 20);
  auto* bar = new QtProgBar(MainWindowPBarProperties(), &window);
  bar->setGeometry(10, 10, kWidth, kHeight);
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) state.SkipWithError("window not exposed");
  Steps(state, *bar);
}
BENCHMARK(BM_AssignValueShown);

// The drawing alone: a hidden bar draws into its image but paints nothing.
void BM_AssignValueHidden(benchmark::State& state) {
  QtProgBar bar(MainWindowPBarProperties());
  bar.resize(kWidth, kHeight);
  bar.show();
  bar.hide();
  Steps(state, bar);
}
BENCHMARK(BM_AssignValueHidden);

// The peer: one small file copied into the target folder, as the run copies
// it (temporary file, blocks, rename into place).
void BM_CopySmallFile(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / "velunar-progbar-bench";
  fs::remove_all(root);
  fs::create_directories(root / "source");
  fs::create_directories(root / "target");
  const std::string source = (root / "source" / "file.txt").string();
  std::ofstream(source) << std::string(static_cast<std::size_t>(state.range(0)), 'x');
  velunar::engine::CopyEngine engine;
  int n = 0;
  for (auto _ : state) {
    const std::string target = (root / "target" / ("f" + std::to_string(n++ % 1000))).string();
    if (!engine.CopyFileBlocks(source, target)) state.SkipWithError("copy failed");
  }
  state.SetItemsProcessed(state.iterations());
  fs::remove_all(root);
}
BENCHMARK(BM_CopySmallFile)->Arg(1024);

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
