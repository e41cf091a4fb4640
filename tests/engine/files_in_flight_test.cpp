// Several files copied at once, one folder to each thread: the user sees
// what a copy of one file after another shows. The threads finish in
// whatever order they like; each case makes the early files the slow ones,
// so that the files of later folders are done first, and checks that
// nothing of it shows.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/errors.h"
#include "tests/engine/walk_fixture.h"
#include "tests/support/scoped_environment.h"

namespace velunar::engine {
namespace {

constexpr int kFiles = 12;

// File i is named "fNN", in folder "kM" with three files to a folder.
std::string Name(int i) {
  return "f" + std::string(i < 10 ? "0" : "") + std::to_string(i);
}
std::string Path(int i) {
  return testing::Native("k" + std::to_string(i / 3) + "/") + Name(i);
}

// Notes, at every step of the bar, how many lines the list held then.
class StepsAgainstLines final : public ProgressTarget {
 public:
  explicit StepsAgainstLines(const testing::RecordingList& list) : list_(list) {}
  void Begin(std::int32_t) override {}
  void AdvanceFiles(std::int32_t files) override {
    for (std::int32_t i = 0; i < files; ++i) lines_at_step.push_back(list_.lines.size());
  }
  std::vector<std::size_t> lines_at_step;

 private:
  const testing::RecordingList& list_;
};

class FilesInFlightTest : public WalkTest {
 protected:
  void SetUp() override {
    WalkTest::SetUp();
    for (int i = 0; i < kFiles; i += 3) MakeFolder(src + Path(i).substr(0, 3));
    for (int i = 0; i < kFiles; ++i) WriteFile(src + Path(i), "içerik " + Name(i));
    // The earlier a file comes, the longer its commit waits; the very first
    // waits until a file of another folder is done (for five seconds at
    // most, which only a pool that copies one file at a time would need).
    fs.before = [this](std::string_view operation, const std::string& name) {
      if (operation != "CommitPendingAt" || name.size() != 3) return;
      const int i = std::stoi(name.substr(1));
      std::this_thread::sleep_for(std::chrono::milliseconds(2 * (kFiles - i)));
      std::unique_lock lock(committed_mutex);
      if (i == 0) {
        other_folder_done.wait_for(lock, std::chrono::seconds(5), [this] {
          return std::any_of(committed.begin(), committed.end(), [](int j) { return j >= 3; });
        });
      }
      committed.push_back(i);
      other_folder_done.notify_all();
    };
  }

  std::mutex committed_mutex;
  std::condition_variable other_folder_done;
  std::vector<int> committed;  // the files in the order their commits began

  std::int32_t CopyInFlight(ProgressTarget& bar) {
    return engine.WalkFolderTree(0, src, dst,
                                 {.progress = &bar, .status = &list, .files_in_flight = 4});
  }
};

TEST_F(FilesInFlightTest, LinesAndBarFollowTheWalksOrder) {
  StepsAgainstLines bar(list);
  EXPECT_EQ(CopyInFlight(bar), kFiles);
  Lines expected;
  std::vector<std::size_t> steps;
  for (int i = 0; i < kFiles; ++i) {
    expected.push_back(lines::Copied(src + Path(i)));
    steps.push_back(static_cast<std::size_t>(i));  // the file's step comes right before its line
  }
  EXPECT_EQ(list.lines, expected);
  EXPECT_EQ(bar.lines_at_step, steps);
  // The folders were copied at once, the files of one folder in order.
  ASSERT_EQ(committed.size(), static_cast<std::size_t>(kFiles));
  EXPECT_NE(committed.front(), 0) << "a later folder's file was done first";
  for (int folder = 0; folder < kFiles / 3; ++folder) {
    std::vector<int> in_folder;
    for (int i : committed) {
      if (i / 3 == folder) in_folder.push_back(i);
    }
    EXPECT_TRUE(std::is_sorted(in_folder.begin(), in_folder.end())) << folder;
  }
  EXPECT_GT(yields, kFiles) << "the window got turns while the walk waited";
  for (int i = 0; i < kFiles; ++i) EXPECT_EQ(ReadFile(dst + Path(i)), "içerik " + Name(i));
  EXPECT_EQ(testing::ListHidden(dst), "");
  EXPECT_FALSE(engine.CopyFailed());
}

// The walk goes on into the next folders while files are in flight; a
// folder's own line (here one that cannot be read) still comes after the
// lines of every file before it in the walk.
TEST_F(FilesInFlightTest, FilesOfSeveralFoldersAndAFolderLineKeepTheWalksOrder) {
  for (const char* folder : {"a/", "b/", "c/"}) {
    MakeFolder(src + folder);
    for (int i = 0; i < 3; ++i) WriteFile(src + folder + "g" + std::to_string(i), "içerik");
  }
  fs.failures["OpenFolderAt:b"] = std::make_error_code(std::errc::permission_denied);
  StepsAgainstLines bar(list);
  EXPECT_EQ(CopyInFlight(bar), kFiles + 6);
  Lines expected;
  for (const char* folder : {"a/", "c/"}) {
    for (int i = 0; i < 3; ++i)
      expected.push_back(lines::Copied(src + Native(folder) + "g" + std::to_string(i)));
    if (*folder == 'a') expected.push_back(lines::Unreadable(src + Native("b/")));
  }
  for (int i = 0; i < kFiles; ++i) expected.push_back(lines::Copied(src + Path(i)));
  EXPECT_EQ(list.lines, expected);
  EXPECT_EQ(bar.lines_at_step.size(), static_cast<std::size_t>(kFiles + 6));
  EXPECT_EQ(fs.open_folders, 0) << "every folder held for a file in flight is closed";
  EXPECT_EQ(testing::ListHidden(dst), "");
}

// A file that fails in the middle of a batch gets its line in its place;
// the files after it are copied.
TEST_F(FilesInFlightTest, AFailureInTheMiddleOfABatchIsReportedInItsPlace) {
  fs.failures["CommitPendingAt:" + Name(5)] = std::make_error_code(std::errc::no_space_on_device);
  StepsAgainstLines bar(list);
  EXPECT_EQ(CopyInFlight(bar), kFiles);
  Lines expected;
  for (int i = 0; i < kFiles; ++i)
    expected.push_back(i == 5 ? lines::Failed(src + Path(i)) : lines::Copied(src + Path(i)));
  EXPECT_EQ(list.lines, expected);
  EXPECT_EQ(bar.lines_at_step.size(), static_cast<std::size_t>(kFiles));
  EXPECT_FALSE(Exists(dst + Path(5)));
  EXPECT_EQ(ReadFile(dst + Path(6)), "içerik " + Name(6));
  EXPECT_TRUE(engine.CopyFailed());
  EXPECT_EQ(testing::ListHidden(dst), "");
}

// A share that goes away while files are in flight ends the run with its
// reason, once every file under way has ended: the files before it have
// their lines, in order, and nothing is left half written.
TEST_F(FilesInFlightTest, ATargetThatGoesAwayEndsTheRunAfterTheFilesInFlight) {
  fs.failures["CommitPendingAt:" + Name(3)] = std::make_error_code(std::errc::not_connected);
  StepsAgainstLines bar(list);
  try {
    CopyInFlight(bar);
    ADD_FAILURE() << "the run went on";
  } catch (const CopyError& error) {
    EXPECT_EQ(error.code(), std::errc::not_connected);
  }
  Lines expected;
  for (int i = 0; i < 3; ++i) expected.push_back(lines::Copied(src + Path(i)));
  EXPECT_EQ(list.lines, expected);
  EXPECT_EQ(testing::ListHidden(dst), "");
  for (int i = 0; i < kFiles; ++i) {
    if (Exists(dst + Path(i))) {
      EXPECT_EQ(ReadFile(dst + Path(i)), "içerik " + Name(i));
    }
  }
}

// The user ends the program (Esc, then Yes) while files are in flight: the
// program ends at once, and every file under its real name in the target
// is whole; what was under way is at most a hidden temporary file.
TEST_F(FilesInFlightTest, EndingTheProgramWithFilesInFlightLeavesNoPartFile) {
  // On Windows the program that dies is this test program started anew,
  // with a fixture of its own: it takes this one's folders from the
  // environment.
  constexpr const char* kShared = "VELUNAR_IN_FLIGHT_FOLDER";
  const std::string big(300000, 'x');
  std::optional<testing::ScopedEnvironment> pass_on;
  if (const char* shared = std::getenv(kShared); shared != nullptr && *shared != '\0') {
    src = std::string(shared) + Native("kaynak/");
    dst = std::string(shared) + Native("hedef/");
  } else {
    pass_on.emplace(kShared, dir.path().c_str());
  }
  for (int i = 0; i < kFiles; ++i) WriteFile(src + Path(i), big + Name(i));
  const auto end_midway = [&] {
    on_yield = [&] {
      if (list.lines.size() == 2) std::_Exit(0);
    };
    StepsAgainstLines bar(list);
    CopyInFlight(bar);
    std::_Exit(1);
  };
  EXPECT_EXIT(end_midway(), ::testing::ExitedWithCode(0), "");
  int whole = 0;
  for (int i = 0; i < kFiles; ++i) {
    if (!Exists(dst + Path(i))) continue;
    EXPECT_EQ(ReadFile(dst + Path(i)), big + Name(i)) << Name(i);
    ++whole;
  }
  EXPECT_GE(whole, 2);
  EXPECT_LT(whole, kFiles) << "the program ended before the walk was done";
}

}  // namespace
}  // namespace velunar::engine
