// The lines of every kind of run as the window's list shows them, started
// with the Start button of the real window.
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "tests/support/memory_settings.h"
#include "tests/support/run_lines_table.h"
#include "ui/qt/qt_frm_dirar.h"
#include "ui/qt/qt_message_box.h"
#include "ui/qt/qt_status_list.h"

namespace velunar::ui {
namespace {

using testing::MemorySettings;
using testing::RunLinesCase;

// The hook answers every message box the window raises with true, so a run never waits on a
// person. TearDown removes the hook so no later test inherits it.
class WindowRunLinesTest : public ::testing::TestWithParam<RunLinesCase> {
 protected:
  void SetUp() override {
    SetAnswerHook([](BoxKind, const std::string&) { return true; });
  }
  void TearDown() override { SetAnswerHook(nullptr); }
};

TEST_P(WindowRunLinesTest, ListShowsTheLinesWordForWord) {
  const RunLinesCase& c = GetParam();
  testing::TempFolder dir;
  c.arrange(dir);
  MemorySettings settings;
  // The case's source and target are placed inside the temporary folder and handed to the window
  // through in-memory settings under these two keys.
  settings.values = {{"KaynakDizin", testing::InFolder(c.source, dir)},
                     {"HedefDizin", testing::InFolder(c.target, dir)}};
  QtFrmDirar window(settings);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // The list is read as soon as click returns, so the lines compared are those the run has written
  // by then.
  window.findChild<QPushButton*>(QStringLiteral("CmdBasla"))->click();
  const auto* list = window.findChild<QtStatusList*>(QStringLiteral("LstDurum"));
  ASSERT_NE(list, nullptr);
  std::vector<std::string> shown;
  for (int i = 0; i < list->ListCount(); ++i) shown.push_back(list->Line(i).toStdString());
  EXPECT_EQ(shown, testing::ExpectedLines(c, dir));
}

INSTANTIATE_TEST_SUITE_P(Runs, WindowRunLinesTest, ::testing::ValuesIn(testing::RunLinesCases()),
                         [](const auto& run) { return std::string(run.param.name); });

}  // namespace
}  // namespace velunar::ui
